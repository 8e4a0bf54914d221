#pragma once
// Measuring UTF-8 text in a font, for code that wraps, centres or boxes what it says. The
// renderer lays the letters out by the same rules.

#include "engine/assets.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The next code point of `text` from `pos`, moving `pos` past it. Broken bytes read as U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& pos);

/// Width of one line in world pixels at scale 1; letters the font lacks take no room.
double lineWidth(const FontInfo& font, std::string_view line);

/// Breaks text into lines at '\n' and, when `wrapWidth` is above 0, before a word that would
/// pass it. A word wider than the whole width is broken between letters (Japanese has no spaces).
std::vector<std::string> wrapLines(const FontInfo& font, std::string_view text,
                                   double wrapWidth = 0);

struct TextSize {
    double width = 0, height = 0;
};
/// The box that the wrapped text fills; `lineSpacing` 0 takes the font's own line height.
TextSize measureText(const FontInfo& font, std::string_view text, double wrapWidth = 0,
                     double lineSpacing = 0);
/// How far the letters reach, unwrapped: the widest line, and from the top of the first line
/// to the lowest ink of the last, in world pixels at scale 1.
TextSize inkSize(const FontInfo& font, std::string_view text);

} // namespace engine
