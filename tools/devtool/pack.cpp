/*
 * Opens the asset pack and reads its listing into rows that `find` searches. A catalog that does
 * not load fails the opening, with the root put before the error; a missing listing only leaves
 * the rows empty.
 */
#include "tools/devtool/pack.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace devtool {

namespace fs = std::filesystem;

// The first match wins. The pointer leads into `listed`, so it holds only while that list is
// unchanged.
const Listed* Pack::find(std::string_view kind, std::string_view name) const {
    for (const auto& l : listed)
        if (l.kind == kind && l.name == name) return &l;
    return nullptr;
}

std::optional<Pack> openPack(std::string& error) {
    fs::path root;
    // A variable set to nothing counts as unset.
    if (const char* env = std::getenv("VORSA_PACK"); env && *env) {
        root = env;
    } else {
        std::error_code ec;
        root = fs::read_symlink("/proc/self/exe", ec).parent_path() / "pack";
    }
    Pack pack;
    pack.files = std::make_unique<platform::FolderFiles>(root);
    pack.catalog = engine::AssetCatalog::load(*pack.files, error);
    if (!pack.catalog) {
        error = root.string() + ": " + error;
        return std::nullopt;
    }
    std::istringstream in(pack.files->read("listing.tsv").value_or(""));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::istringstream f(line);
        for (std::string field; std::getline(f, field, '\t');) fields.push_back(field);
        // `getline` gives no empty last field, so "a", tab, "b", tab counts as two and is dropped.
        if (fields.size() < 3) continue;
        Listed l{fields[0], fields[1], fields[2], {}};
        for (std::size_t i = 3; i < fields.size(); ++i) {
            // Split at the first sign: "k=a=b" stores "a=b" under "k".
            const auto eq = fields[i].find('=');
            if (eq != std::string::npos)
                l.extras[fields[i].substr(0, eq)] = fields[i].substr(eq + 1);
        }
        pack.listed.push_back(std::move(l));
    }
    return pack;
}

} // namespace devtool
