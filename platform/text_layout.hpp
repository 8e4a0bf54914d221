#pragma once
// Laying out a line of UTF-8 text in one of the game's fonts: where each letter goes, before any
// scaling or alignment. Kept apart from drawing so it can be checked without a window.

#include "engine/assets.hpp"

#include <string_view>
#include <vector>

namespace platform {

/// The letters of a UTF-8 string; a broken sequence reads as U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text);

struct PlacedGlyph {
    const engine::Glyph* glyph = nullptr;
    double x = 0; ///< pen position from the line's left edge, world pixels at scale 1
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    double width = 0;
};

/// Breaks at '\n', and when `wrapWidth` is above 0 before the word that would pass it. A word
/// wider than the whole width, or a run of Japanese, breaks between letters. Letters the font
/// lacks are drawn as '?' when it has one, else skipped.
std::vector<TextLine> layoutText(const engine::FontInfo& font, std::string_view utf8,
                                 double wrapWidth);

} // namespace platform
