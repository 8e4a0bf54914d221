#pragma once
// The moments of chapter 2 that make the aberration filter jitter, gathered from its areas.

#include "engine/world.hpp"

namespace chapter2 {

/// Any of the areas' scares holds now.
bool scaryMoment(const engine::World& world);

} // namespace chapter2
