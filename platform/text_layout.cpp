/*
 * Turns a UTF-8 string into lines of placed glyphs. The bytes become code points, the code points
 * are split into rows by their advances, and a last pass gives each glyph its pen position.
 * Measuring and placing use the same lookup, so a letter takes the same width in both.
 */
#include "platform/text_layout.hpp"

namespace platform {

// A broken sequence gives one U+FFFD for its first byte, and reading goes on at the very next
// byte, so a good letter after it survives: E3 81 41 reads as U+FFFD, U+FFFD, 'A'.
std::vector<char32_t> decodeUtf8(std::string_view text) {
    constexpr char32_t bad = 0xFFFD;
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t c = lead;
        if (lead >= 0x80) {
            if ((lead >> 5) == 6) {
                extra = 1, c = lead & 0x1F;
            } else if ((lead >> 4) == 14) {
                extra = 2, c = lead & 0x0F;
            } else if ((lead >> 3) == 30) {
                extra = 3, c = lead & 0x07;
            } else {
                out.push_back(bad);
                ++i;
                continue;
            }
        }
        // False at once when the sequence would run past the end of the text; the loop tests it
        // before reading a byte.
        bool whole = i + extra < text.size();
        for (std::size_t k = 1; whole && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0) == 0x80;
            // For E3 81 82, c goes from 3 to 3 * 64 + 1 = 193, then to 193 * 64 + 2 = 12354, which
            // is U+3042.
            c = (c << 6) | (next & 0x3F);
        }
        if (!whole) {
            out.push_back(bad);
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

namespace {

// Japanese has no spaces: a line may break before any of its letters.
bool breaksAnywhere(char32_t c) { return c >= 0x2E80; }

// Null only when the font has neither the letter nor '?'. The pointer leads into the font's own
// map.
const engine::Glyph* glyphOf(const engine::FontInfo& font, char32_t c) {
    if (auto it = font.glyphs.find(c); it != font.glyphs.end()) return &it->second;
    if (auto it = font.glyphs.find(U'?'); it != font.glyphs.end()) return &it->second;
    return nullptr;
}

double advanceOf(const engine::FontInfo& font, char32_t c) {
    const auto* g = glyphOf(font, c);
    return g ? g->advance : 0;
}

} // namespace

// The lines point into `font`, which must outlive them. Even empty text gives one line, and two
// line breaks in a row leave an empty line between.
std::vector<TextLine> layoutText(const engine::FontInfo& font, std::string_view utf8,
                                 double wrapWidth) {
    const auto letters = decodeUtf8(utf8);
    std::vector<std::vector<char32_t>> rows(1);

    // First the breaks: each row is a run of letters without its trailing blanks.
    double rowWidth = 0;
    bool wrapped = false; // the current row began at a wrap, not at a line break
    const auto newRow = [&](bool byWrap) {
        while (!rows.back().empty() && rows.back().back() == U' ') rows.back().pop_back();
        rows.emplace_back();
        rowWidth = 0;
        wrapped = byWrap;
    };
    for (std::size_t i = 0; i < letters.size();) {
        const char32_t c = letters[i];
        if (c == U'\n') {
            newRow(false);
            ++i;
            continue;
        }
        if (c == U'\r') {
            ++i;
            continue;
        }
        // The next unit that must stay together: a word, a blank, or one Japanese letter.
        std::size_t end = i + 1;
        if (c != U' ' && !breaksAnywhere(c))
            while (end < letters.size() && letters[end] != U' ' && letters[end] != U'\n' &&
                   letters[end] != U'\r' && !breaksAnywhere(letters[end]))
                ++end;
        double unit = 0;
        for (std::size_t k = i; k < end; ++k) unit += advanceOf(font, letters[k]);

        // A blank never starts a new row: it may pass the width, and newRow drops it later. With
        // letters and blanks 10 wide and a width of 50, "aaa bbb" stands at 40 before the second
        // word, and 40 + 30 breaks it there.
        if (wrapWidth > 0 && rowWidth + unit > wrapWidth && c != U' ') {
            if (!rows.back().empty()) newRow(true);
            if (unit > wrapWidth) {
                // Wider than a whole row: it breaks between letters.
                for (std::size_t k = i; k < end; ++k) {
                    const double a = advanceOf(font, letters[k]);
                    // A row takes at least one letter, even one wider than the row, so no empty
                    // row is put before it.
                    if (rowWidth + a > wrapWidth && !rows.back().empty()) newRow(true);
                    rows.back().push_back(letters[k]);
                    rowWidth += a;
                }
                i = end;
                continue;
            }
        }
        if (c == U' ' && rows.back().empty() && wrapped) {
            ++i; // a wrapped row does not begin with the blank it broke at
            continue;
        }
        for (std::size_t k = i; k < end; ++k) rows.back().push_back(letters[k]);
        rowWidth += unit;
        i = end;
    }
    while (!rows.back().empty() && rows.back().back() == U' ') rows.back().pop_back();

    std::vector<TextLine> lines;
    lines.reserve(rows.size());
    for (const auto& row : rows) {
        TextLine line;
        double pen = 0;
        for (char32_t c : row) {
            const auto* g = glyphOf(font, c);
            if (!g) continue;
            line.glyphs.push_back({g, pen});
            pen += g->advance;
        }
        line.width = pen;
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace platform
