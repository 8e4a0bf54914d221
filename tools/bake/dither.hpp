#pragma once
// Rendered pictures into the palette: ordered dithering between the two nearest colours.

#include "engine/assets.hpp"

#include <cstdint>
#include <vector>

namespace bake {

/// `rgba` holds straight (not premultiplied) colours, 4 bytes a pixel, row by row. A pixel
/// less than half covered is transparent (index 0); any other becomes the nearer of its two
/// nearest palette colours or the farther one, by a 4 x 4 ordered pattern and how far along
/// the line between the two it lies.
std::vector<std::uint8_t> ditherToPalette(const std::vector<std::uint8_t>& rgba, int width,
                                          int height, const engine::Palette& palette);

} // namespace bake
