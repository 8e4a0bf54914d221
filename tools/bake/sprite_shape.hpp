#pragma once
// Collision shapes of sprites, shared by pixel sprites, pictures and font atlases.

#include "engine/assets.hpp"

#include <optional>

namespace bake {

/// The smallest box holding every solid pixel of every frame; nothing when all are empty.
std::optional<engine::IntRect> solidBounds(const engine::SpriteData& sprite);

/// "box": the bounds of the solid pixels; "mask": the same plus one mask per frame.
void shapeFromPixels(engine::SpriteData& sprite, engine::ShapeKind kind);

} // namespace bake
