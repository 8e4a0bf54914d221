#pragma once
// A prop that stands in a room (a tree, a sign, a stone) is sorted with the figures by its foot,
// and its wall must lie where that foot is drawn: else John walks through the picture, or is
// stopped by nothing that he sees.

#include "engine/assets.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace devtool {

/// A footprint rectangle in room art pixels from the prop's origin: left, top, right, bottom.
using Footprint = std::array<double, 4>;

/// Empty when the walls stand on the drawn foot of the sprite's first frame (`pixels`, one
/// palette index a pixel, 0 for none), else why not.
std::string footFault(const engine::SpriteInfo& sprite, const std::vector<std::uint8_t>& pixels,
                      const std::vector<Footprint>& footprint);

} // namespace devtool
