#pragma once
// One named background layer of a room, as the room's code hides, swaps, fades and scrolls it.

#include "engine/asset_id.hpp"

#include <string>

namespace engine {

struct BackgroundLayer {
    std::string name;
    SpriteId sprite;
    bool visible = true, tiledX = false, tiledY = false;
    double x = 0, y = 0, hspeed = 0, vspeed = 0, alpha = 1;
    int depth = 0;
    /// The frame of its sprite that is shown, one of its frames; it never advances by itself.
    int frame = 0;
};

} // namespace engine
