/*
 * Derives a sprite's collision data from its pixels, where any palette index but 0 is solid.
 * shapeFromPixels takes its box from solidBounds, over all frames together, and adds masks when
 * asked.
 */
#include "tools/bake/sprite_shape.hpp"

#include <algorithm>

namespace bake {

std::optional<engine::IntRect> solidBounds(const engine::SpriteData& sprite) {
    const int w = sprite.info.width, h = sprite.info.height;
    // Starts inside out, so the first solid pixel sets all four sides. Right and bottom are
    // inclusive: a lone pixel at (3, 5) gives 3, 5, 3, 5.
    engine::IntRect r{w, h, -1, -1};
    for (const auto& frame : sprite.frames)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (frame[static_cast<std::size_t>(y * w + x)] != 0) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x);
                    r.bottom = std::max(r.bottom, y);
                }
    if (r.right < 0) return std::nullopt;
    return r;
}

void shapeFromPixels(engine::SpriteData& sprite, engine::ShapeKind kind) {
    auto& info = sprite.info;
    info.shape = kind;
    // A sprite with nothing solid collides with nothing much: a box of its first pixel.
    info.box = solidBounds(sprite).value_or(engine::IntRect{0, 0, 0, 0});
    // Clearing first keeps masks of an earlier shape from lingering.
    info.masks.clear();
    if (kind == engine::ShapeKind::mask) {
        for (const auto& frame : sprite.frames) {
            auto& m = info.masks.emplace_back(frame.size());
            std::transform(frame.begin(), frame.end(), m.begin(),
                           [](std::uint8_t p) { return p != 0 ? 1 : 0; });
        }
    }
}

} // namespace bake
