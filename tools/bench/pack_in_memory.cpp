/*
 * Walks a folder tree once and keeps the bytes of each regular file under its path relative to the
 * root, so read() answers from the map and finds nothing until load() has run.
 */
#include "tools/bench/pack_in_memory.hpp"

#include <fstream>
#include <sstream>

namespace bench {

namespace fs = std::filesystem;

bool PackInMemory::load(const fs::path& root, std::string& error) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; it != end; it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file(ec)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (!in) {
            error = "cannot read " + it->path().string();
            return false;
        }
        // Counted before the move below empties the buffer.
        bytes_ += bytes.view().size();
        files_[fs::relative(it->path(), root).generic_string()] = std::move(bytes).str();
    }
    // A failed increment ends the iteration, so its error is picked up here.
    if (ec) {
        error = root.string() + ": " + ec.message();
        return false;
    }
    return true;
}

std::optional<std::string> PackInMemory::read(std::string_view path) {
    const auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

} // namespace bench
