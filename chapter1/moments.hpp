#pragma once
// The moments of chapter 1 that make the aberration filter jitter.

#include "engine/world.hpp"

namespace chapter1 {

/// A scary moment holds while John is about.
bool scaryMoment(const engine::World& world);
/// One holds in a room where no player is about: Mike's face over a frozen world, and its music.
bool scaryWithoutJohn(const engine::World& world);

} // namespace chapter1
