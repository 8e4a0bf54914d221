/*
 * Decodes UTF-8 text, breaks it into lines and measures it with a font's glyph advances. Both
 * measuring functions first pass the text through wrapLines, then take the widest line as the
 * width; they differ in height, one counting whole lines and the other going down to the lowest
 * picture in the last line. Nothing is kept between calls.
 */
#include "engine/text.hpp"

#include <algorithm>

namespace engine {

// The caller must make sure that pos < text.size(). At least one byte is consumed each time, so
// loops that run pos to the end finish even on broken text.
char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    constexpr char32_t broken = 0xFFFD;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos++);
    if (lead < 0x80) return lead;
    int extra;
    char32_t cp;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return broken;
    }
    for (int i = 0; i < extra; ++i) {
        // The byte that does not fit is not consumed; the next call reads it as a lead byte, so a
        // cut-off letter does not swallow the one after it.
        if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80) return broken;
        // Each following byte adds six bits: C3 A9 starts as 3, and 3 << 6 | 0x29 gives 0xE9.
        cp = (cp << 6) | (byte(pos++) & 0x3F);
    }
    return cp;
}

namespace {
double advanceOf(const FontInfo& font, char32_t c) {
    const auto it = font.glyphs.find(c);
    // A letter the font lacks takes no width.
    return it == font.glyphs.end() ? 0 : it->second.advance;
}

/// Lines wrap at spaces; Japanese text, which has none, wraps between any two letters.
bool breaksBetweenLetters(char32_t c) { return c >= 0x3000; }
} // namespace

double lineWidth(const FontInfo& font, std::string_view line) {
    double w = 0;
    for (std::size_t pos = 0; pos < line.size();) w += advanceOf(font, nextCodePoint(line, pos));
    return w;
}

// Gives at least one line, even for empty text, and a closing newline adds an empty one. With
// letters 10 wide and a wrapWidth of 40, "aa bb" overflows at the last b, goes back to the space
// and gives "aa" and "bb".
std::vector<std::string> wrapLines(const FontInfo& font, std::string_view text, double wrapWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view para = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (wrapWidth <= 0) {
            // Unwrapped lines keep their trailing spaces, which then count in the width; wrapped
            // lines lose them.
            lines.emplace_back(para);
        } else {
            // Greedy: take letters while they fit; on overflow go back to the last break point.
            std::string line;
            double width = 0;
            std::size_t lastBreak = std::string::npos; // in `line`: where a break may go
            for (std::size_t pos = 0; pos < para.size();) {
                const std::size_t at = pos;
                const char32_t c = nextCodePoint(para, pos);
                const std::string_view letter = para.substr(at, pos - at);
                const double a = advanceOf(font, c);
                // A space never starts a new line, even past the limit, since spaces at a line's
                // end are trimmed. The break is noted before it, as a byte offset between whole
                // letters, so cutting there cannot split one.
                if (c == U' ') {
                    lastBreak = line.size();
                    line += letter;
                    width += a;
                    continue;
                }
                // The test for an empty line lets a letter wider than wrapWidth stand on a line by
                // itself.
                if (width + a > wrapWidth && !line.empty()) {
                    std::string rest;
                    // Without a break point the word is cut right here: the whole line goes out
                    // and the next starts with this letter.
                    if (lastBreak != std::string::npos) {
                        rest = line.substr(lastBreak);
                        line.resize(lastBreak);
                        rest.erase(0, rest.find_first_not_of(' '));
                        if (rest.find_first_not_of(' ') == std::string::npos) rest.clear();
                    }
                    while (!line.empty() && line.back() == ' ') line.pop_back();
                    lines.push_back(line);
                    line = rest;
                    width = lineWidth(font, line);
                    lastBreak = std::string::npos;
                }
                if (breaksBetweenLetters(c)) lastBreak = line.size();
                line += letter;
                width += a;
                if (breaksBetweenLetters(c)) lastBreak = line.size();
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            lines.push_back(line);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

TextSize measureText(const FontInfo& font, std::string_view text, double wrapWidth,
                     double lineSpacing) {
    const auto lines = wrapLines(font, text, wrapWidth);
    TextSize size;
    for (const auto& l : lines) size.width = std::max(size.width, lineWidth(font, l));
    // A spacing of 0 or less means the font's own line height.
    const double pitch = lineSpacing > 0 ? lineSpacing : font.lineHeight;
    size.height = pitch * static_cast<double>(lines.size());
    return size;
}

TextSize inkSize(const FontInfo& font, std::string_view text) {
    const auto lines = wrapLines(font, text);
    TextSize size;
    if (lines.empty()) return size;
    for (const auto& l : lines) size.width = std::max(size.width, lineWidth(font, l));
    // A letter's offsets are world pixels; its picture is atlas pixels.
    double lowest = 0;
    const std::string& last = lines.back();
    for (std::size_t pos = 0; pos < last.size();) {
        const auto g = font.glyphs.find(nextCodePoint(last, pos));
        if (g != font.glyphs.end() && g->second.height > 0)
            lowest = std::max(lowest, g->second.offsetY +
                                          g->second.height * static_cast<double>(font.atlasPixel));
    }
    // Lines above the last count in full. With a lineHeight of 20, two lines and a lowest point of
    // 16, the height is 36; a last line without pictures adds 0.
    size.height = font.lineHeight * static_cast<double>(lines.size() - 1) + lowest;
    return size;
}

} // namespace engine
