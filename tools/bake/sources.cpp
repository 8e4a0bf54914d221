/*
 * Loads a data folder into memory once and answers later questions from that copy. The constructor
 * reads and hashes the files; readPalette and readTexts then derive colours, lines and characters
 * from the stored text. depHash answers from the same state, so its line and character hashes need
 * readTexts to have run first. Once loading is done, lookups change nothing but the cache of
 * external hashes, which has its own lock.
 */
#include "tools/bake/sources.hpp"

#include "tools/bake/toml_source.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace bake {

Sources::Sources(fs::path root) : root_(fs::absolute(root).lexically_normal()) {
    if (!fs::is_directory(root_)) fail(root_, 0, "is not a folder");
    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
        if (!entry.is_regular_file()) continue;
        const auto rel = entry.path().lexically_relative(root_);
        const auto name = rel.filename().string();
        // Editors' swap and backup files are not sources.
        if (name.starts_with('.') || name.ends_with('~')) continue;
        paths.push_back(rel);
    }
    // Directory iteration has no fixed order; sorting makes file indices, and which of two
    // clashing text files is reported, the same on every machine.
    std::sort(paths.begin(), paths.end());
    for (auto& rel : paths) {
        SourceFile f;
        f.text = readFile(root_ / rel);
        f.hash = hashBytes(f.text);
        f.rel = std::move(rel);
        // Taken before the push, the size is the index this file is about to get. Indices stay
        // right while files_ grows, where pointers would not.
        byPath_[f.rel] = files_.size();
        files_.push_back(std::move(f));
    }
}

const SourceFile* Sources::find(const fs::path& rel) const {
    // Keys are normal paths relative to the root, so "a/../palette.toml" finds the same file as
    // "palette.toml".
    auto it = byPath_.find(rel.lexically_normal());
    return it == byPath_.end() ? nullptr : &files_[it->second];
}

void Sources::readPalette() {
    const auto* f = find("palette.toml");
    if (!f) fail(root_ / "palette.toml", 0, "the palette is missing");
    TomlSource src(full(f->rel), f->text);
    src.only(src.root(), {"colours"});
    const auto* colours = src.table(src.root(), "colours");
    if (!colours) src.fail(1, "[colours] is missing");
    // The order of the file is the order of the palette, so read the entries by their lines.
    std::vector<std::pair<int, std::pair<char, std::string>>> entries;
    for (const auto& [key, value] : *colours) {
        const auto name = key.str();
        // The size counts bytes, so a letter outside ASCII fails here too. The dot is refused
        // because it already means transparent.
        if (name.size() != 1 || name == "." || static_cast<unsigned char>(name[0]) < 0x21 ||
            static_cast<unsigned char>(name[0]) > 0x7e)
            src.fail(value,
                     fmt::format("'{}' must be one printable character other than '.'", name));
        const auto* s = value.as_string();
        // A value that is not a string becomes empty text and so fails the length check below with
        // the same message.
        const std::string rgb = s ? std::string(s->get()) : "";
        if (rgb.size() != 6 || rgb.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            src.fail(value, fmt::format("colour '{}' must be six hex digits, as \"3a2410\"", name));
        entries.push_back({TomlSource::lineOf(value), {name[0], rgb}});
    }
    // Index 0 is taken by transparent, and 255 more fill the 256 values of the one-byte index.
    if (entries.size() > 255) src.fail(1, "a palette holds at most 255 colours");
    // Entries on the same line, as in an inline table, fall back to the order of their letters.
    std::sort(entries.begin(), entries.end());
    palette_ = {};
    palette_.palette.rgba.push_back(0);
    palette_.index['.'] = 0;
    for (const auto& [line, entry] : entries) {
        const auto v = static_cast<std::uint32_t>(std::stoul(entry.second, nullptr, 16));
        const std::uint32_t r = v >> 16, g = (v >> 8) & 0xff, b = v & 0xff;
        // The index is read before the colour is pushed, so the first entry gets 1.
        palette_.index[entry.first] = static_cast<std::uint8_t>(palette_.palette.rgba.size());
        // Red goes in the lowest byte and opaque alpha in the highest: "3a2410" becomes
        // 0xff10243a.
        palette_.palette.rgba.push_back(0xff000000u | (b << 16) | (g << 8) | r);
    }
}

// Empty text gives no lines, while empty lines inside the text are kept: "a\r\n\nb\n" gives "a",
// "" and "b".
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        auto line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the text is caught here, before the loop below could
        // read past it.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For C3 A9 that is 3, then (3 << 6) |
        // 0x29 gives U+00E9.
        char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((n & 0xc0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3f);
        }
        out.push_back(ok ? cp : char32_t{0xFFFD});
        // After a bad sequence only the lead byte is skipped, so the bytes C3 41 give U+FFFD and
        // then "A", not one lost letter.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

void Sources::readTexts() {
    std::set<char32_t> chars;
    for (char32_t c = 0x20; c < 0x7f; ++c) chars.insert(c);
    for (const auto& f : files_) {
        // The folder directly above must be called "text", at any depth below the root.
        if (f.rel.extension() != ".csv" || f.rel.parent_path().filename() != "text") continue;
        const auto name = f.rel.filename().string();
        if (auto it = textPaths_.find(name); it != textPaths_.end())
            fail(full(f.rel), 0,
                 fmt::format("text file names are unique across data/; {} has it too",
                             displayPath(full(it->second))));
        textPaths_[name] = f.rel;
        auto& lines = texts_[name] = splitLines(f.text);
        for (const auto& line : lines)
            for (char32_t c : decodeUtf8(line))
                if (c != U'#') chars.insert(c);
    }
    // The set leaves the characters unique and ascending, so their hash depends on which
    // characters occur, not on where or how often.
    characters_.assign(chars.begin(), chars.end());
}

const std::vector<std::string>* Sources::textFile(std::string_view fileName) const {
    auto it = texts_.find(fileName);
    return it == texts_.end() ? nullptr : &it->second;
}

const fs::path* Sources::textFilePath(std::string_view fileName) const {
    auto it = textPaths_.find(fileName);
    return it == textPaths_.end() ? nullptr : &it->second;
}

std::uint64_t Sources::depHash(const std::string& dep) const {
    const std::string_view d = dep;
    if (d.starts_with("file:")) {
        const auto* f = find(fs::path(d.substr(5)));
        return f ? f->hash : 0;
    }
    if (d.starts_with("line:")) {
        const auto rest = d.substr(5);
        // The last colon splits name from number. The number counts from 0: "line:EN_UITEXT.csv:3"
        // is the fourth line.
        const auto colon = rest.rfind(':');
        const auto* lines = textFile(rest.substr(0, colon));
        const auto n = static_cast<std::size_t>(std::stoul(std::string(rest.substr(colon + 1))));
        if (!lines || n >= lines->size()) return 0;
        return hashBytes((*lines)[n], 1);
    }
    if (d == "chars") {
        return hashBytes(std::string_view(reinterpret_cast<const char*>(characters_.data()),
                                          characters_.size() * sizeof(char32_t)),
                         2);
    }
    if (d.starts_with("ext:")) {
        // This const method writes the cache, so callers on several threads must take turns.
        // Holding the lock during the read also keeps two of them from reading one file twice.
        std::lock_guard guard(externalLock_);
        auto it = external_.find(dep);
        if (it != external_.end()) return it->second;
        std::uint64_t h = 0;
        try {
            h = hashBytes(readFile(fs::path(d.substr(4))), 3);
        } catch (const Failure&) {
        }
        // A failed read is cached as 0 as well, so a file that appears later still counts as gone
        // for the life of this object.
        return external_[dep] = h;
    }
    return 0;
}

} // namespace bake
