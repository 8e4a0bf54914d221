/*
 * Brings a pack folder up to date and makes the text of the generated headers. The manifest ties
 * one bake to the next: writePackFolder reads the old one, compares hashes to decide which files
 * to replace or remove, and then writes the new one in the format readManifest parses, so the two
 * must change together. The header functions only build strings, with constantName giving the C++
 * names, and writeIfChanged puts such a string on disk.
 */
#include "tools/bake/output_files.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

namespace bake {

namespace {
constexpr const char* manifestName = "bake-manifest.txt";
}

Manifest readManifest(const fs::path& pack) {
    Manifest m;
    std::string text;
    try {
        text = readFile(pack / manifestName);
    } catch (const Failure&) {
        // No readable manifest counts as an empty one, so a first bake takes the same path as
        // later ones.
        return m;
    }
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        std::string a, b;
        if (word == "run") {
            in >> a;
            m.run = std::stoull(a, nullptr, 16);
        } else if (word == "ext" || word == "file") {
            in >> a;
            // The path is the rest of the line and may hold spaces: "file 1f a b.png" sets
            // files["a b.png"] to 0x1f.
            std::getline(in >> std::ws, b);
            (word == "ext" ? m.external : m.files)[b] = std::stoull(a, nullptr, 16);
        } else if (word == "header") {
            std::getline(in >> std::ws, b);
            m.headers.push_back(b);
        } else {
            // One unknown word discards all that was read. The pack files are then put in place
            // again, and none is removed as stale.
            return {};
        }
    }
    return m;
}

void writePackFolder(const fs::path& pack, const Cache& cache, Manifest next,
                     const std::map<std::string, std::string>& written) {
    const auto old = readManifest(pack);
    fs::create_directories(pack);
    // The written texts join next.files, so the loops below compare, keep and list them like the
    // cached files.
    for (const auto& [path, bytes] : written) next.files[path] = hashBytes(bytes, 7);
    for (const auto& [path, hash] : next.files) {
        const auto target = pack / path;
        auto was = old.files.find(path);
        // The hash alone is not enough: a file deleted by hand is still in the old manifest and
        // must be put back.
        if (was != old.files.end() && was->second == hash && fs::exists(target)) continue;
        if (auto w = written.find(path); w != written.end()) {
            writeFileAtomic(target, w->second);
            continue;
        }
        // Pack files are the cache's own, linked rather than copied where the disk allows.
        fs::create_directories(target.parent_path());
        // The temporary name lies in the target's own folder, so the rename stays on one file
        // system and swaps the file in a single step. A leftover is removed first, because a hard
        // link cannot be made over an existing name.
        const auto temp = target.parent_path() / ("." + target.filename().string() + ".new");
        std::error_code ec;
        fs::remove(temp, ec);
        // A linked pack file shares its data with the cache blob, so it must be replaced by rename
        // and not edited in place.
        fs::create_hard_link(cache.blob(hash), temp, ec);
        if (ec) fs::copy_file(cache.blob(hash), temp, fs::copy_options::overwrite_existing);
        fs::rename(temp, target);
    }
    // Only files the old manifest lists are candidates, so anything else in the folder stays.
    for (const auto& [path, hash] : old.files) {
        std::error_code ec;
        if (!next.files.contains(path)) fs::remove(pack / path, ec);
    }
    std::string text = fmt::format("run {}\n", hex(next.run));
    for (const auto& [path, hash] : next.external)
        text += fmt::format("ext {} {}\n", hex(hash), path);
    for (const auto& h : next.headers) text += fmt::format("header {}\n", h);
    for (const auto& [path, hash] : next.files)
        text += fmt::format("file {} {}\n", hex(hash), path);
    // If the bake stops earlier, the old manifest is still there, and files already replaced no
    // longer match its hashes and are done again.
    writeFileAtomic(pack / manifestName, text);
}

std::optional<std::string> constantName(const std::string& kind, const std::string& name) {
    // A text named "notes.csv" becomes txt_notes.
    std::string c = kind == "text" ? "txt_" + fs::path(name).stem().string() : name;
    if (!isIdentifier(c)) c = "obj_" + c;
    // The prefix mends a bad first character, as in "2x", but a name still unfit after it has no
    // constant.
    if (!isIdentifier(c)) return std::nullopt;
    return c;
}

std::string headerText(const std::string& folder, std::vector<HeaderEntry> entries) {
    static const std::map<std::string, std::string> types = {
        {"sprite", "SpriteId"}, {"sound", "SoundId"},   {"room", "RoomId"},    {"font", "FontId"},
        {"path", "PathId"},     {"shader", "ShaderId"}, {"text", "TextFileId"}};
    std::sort(entries.begin(), entries.end(), [](const HeaderEntry& a, const HeaderEntry& b) {
        return std::tie(a.kind, a.name) < std::tie(b.kind, b.name);
    });
    std::string text = fmt::format("#pragma once\n// The assets of data/{}, named by the bake. "
                                   "Made at build time; edit data/, not this.\n\n"
                                   "#include \"engine/asset_id.hpp\"\n",
                                   folder);
    std::string kind;
    // The sort puts equal kinds together, so each change of kind starts a new group after a blank
    // line.
    for (const auto& e : entries) {
        if (e.kind != kind) {
            text += "\n";
            kind = e.kind;
        }
        // Callers must pass kinds from the table and names that constantName accepts: at throws on
        // an unknown kind, and the optional is read unchecked.
        text += fmt::format("inline constexpr engine::{} {}{{\"{}\"}};\n", types.at(e.kind),
                            *constantName(e.kind, e.name), e.name);
    }
    return text;
}

std::string umbrellaText(const std::string& part, const std::vector<std::string>& subfolders) {
    std::string text =
        fmt::format("#pragma once\n// The assets of every folder of data/{}, named by "
                    "the bake. Made at build time; edit data/, not this.\n\n",
                    part);
    for (const auto& sub : subfolders) text += fmt::format("#include \"assets/{}.hpp\"\n", sub);
    return text;
}

std::string roomSetText(const std::string& part, std::vector<std::string> rooms) {
    std::sort(rooms.begin(), rooms.end());
    std::string text =
        fmt::format("#pragma once\n// Every room of data/{}, named by the bake. Made at "
                    "build time; edit data/, not this.\n\n"
                    "#include \"engine/asset_id.hpp\"\n\nnamespace assets {{\n\n"
                    "inline constexpr engine::RoomId {}Rooms[] = {{\n",
                    part, part);
    for (const auto& r : rooms) text += fmt::format("    engine::RoomId{{\"{}\"}},\n", r);
    // An array may not be empty: a part without rooms holds the empty id, which names none.
    if (rooms.empty()) text += "    engine::RoomId{},\n";
    return text + "};\n\n} // namespace assets\n";
}

bool writeIfChanged(const fs::path& path, const std::string& text) {
    try {
        // A file that cannot be read counts as different and is written.
        if (readFile(path) == text) return false;
    } catch (const Failure&) {
    }
    writeFileAtomic(path, text);
    return true;
}

} // namespace bake
