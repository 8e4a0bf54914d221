#pragma once
// What the bake leaves behind: the pack folder, its listing, and the headers of typed names.

#include "tools/bake/cache.hpp"

namespace bake {

/// What the last bake into a pack folder left there, kept in the folder beside the pack files.
struct Manifest {
    std::uint64_t run = 0;                         ///< the data and recipes it was baked from
    std::map<std::string, std::uint64_t> external; ///< files outside data/ it read
    std::map<std::string, std::uint64_t> files;    ///< pack files by content
    std::vector<std::string> headers;              ///< headers it wrote
};

Manifest readManifest(const fs::path& pack);

/// Puts the pack in place: files whose content changed are linked (or copied) from the cache,
/// the index and listing are rewritten when they differ, and files no asset makes any more are
/// removed. The manifest is written last.
void writePackFolder(const fs::path& pack, const Cache& cache, Manifest next,
                     const std::map<std::string, std::string>& written);

struct HeaderEntry {
    std::string kind, name;
};
/// The header of one subfolder of a part ("chapter1/woods"). Constants are sorted so the text
/// only changes with the names.
std::string headerText(const std::string& folder, std::vector<HeaderEntry> entries);
/// A part's own header, for code that needs the names of many of its subfolders: it includes
/// the header of each ("chapter1/woods").
std::string umbrellaText(const std::string& part, const std::vector<std::string>& subfolders);
/// The rooms of a part, every subfolder's, as one array (`chapter3Rooms`), for code that asks
/// whether a room belongs to the part ("assets/chapter3_rooms.hpp"). Sorted, so the text only
/// changes with the names.
std::string roomSetText(const std::string& part, std::vector<std::string> rooms);
/// The C++ name of an asset: its registered name, "obj_" before one that is no identifier,
/// "txt_" and the stem for text files.
std::optional<std::string> constantName(const std::string& kind, const std::string& name);
/// Writes `text` unless the file already holds it, so nothing that includes it rebuilds.
bool writeIfChanged(const fs::path& path, const std::string& text);

} // namespace bake
