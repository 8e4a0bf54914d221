#pragma once
// What the chapter's rooms share as they start: the screen's own layers (the scanlines and the
// chosen filter), made again where a room finds them missing.

#include "engine/world.hpp"

namespace chapter3 {

/// Makes the current screen filter, the scanlines and the white scanlines, each only when none
/// is there.
void screenLayers(engine::World& world);

} // namespace chapter3
