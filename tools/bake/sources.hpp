#pragma once
// The data folder as the bake sees it: every file read once and hashed, the palette, the text
// files' lines, and the names that sources use to find each other (rooms, props, parts).

#include "tools/bake/common.hpp"

#include "engine/assets.hpp"

#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace bake {

struct SourceFile {
    fs::path rel; ///< relative to the data folder
    std::string text;
    std::uint64_t hash = 0;
};

/// The one palette, and the letters that name its colours in pixel sprites.
struct PaletteMap {
    engine::Palette palette;
    std::map<char, std::uint8_t> index; ///< '.' is 0, transparent
};

class Sources {
public:
    /// Reads every file below `root`. Fails on a file that cannot be read.
    explicit Sources(fs::path root);

    const fs::path& root() const { return root_; }
    const std::vector<SourceFile>& files() const { return files_; }
    const SourceFile* find(const fs::path& rel) const;
    fs::path full(const fs::path& rel) const { return root_ / rel; }

    /// Parses data/palette.toml; fails with its line on a bad entry.
    void readPalette();
    const PaletteMap& palette() const { return palette_; }

    /// Lines of every text/NAME.csv, by file name ("EN_UITEXT.csv").
    void readTexts();
    const std::vector<std::string>* textFile(std::string_view fileName) const;
    const fs::path* textFilePath(std::string_view fileName) const;
    /// Every character of every text file, and printable ASCII.
    const std::u32string& characters() const { return characters_; }

    /// A hash of what a dependency is now. A dependency is written as "file:REL" (a data file),
    /// "line:FILE.csv:N" (one text line), "chars" (the characters of all text) or "ext:PATH" (a
    /// file outside data/, such as a system font). Something that is gone hashes to 0.
    std::uint64_t depHash(const std::string& dep) const;

private:
    fs::path root_;
    std::vector<SourceFile> files_;
    std::map<fs::path, std::size_t> byPath_;
    PaletteMap palette_;
    std::map<std::string, std::vector<std::string>, std::less<>> texts_;
    std::map<std::string, fs::path, std::less<>> textPaths_;
    std::u32string characters_;
    mutable std::mutex externalLock_;
    mutable std::map<std::string, std::uint64_t> external_;
};

/// The lines of a text file: "\n" or "\r\n" separated; a last newline ends the last line.
std::vector<std::string> splitLines(std::string_view text);
/// UTF-8 to code points; invalid bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);

} // namespace bake
