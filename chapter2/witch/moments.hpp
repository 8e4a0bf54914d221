#pragma once
// The moments of the witch's fight that make the aberration filter jitter.

#include "engine/world.hpp"

namespace chapter2 {

/// Her shape giving in battle 1, the dark of battles 2 and 3, the tearing of her end, and her
/// charging scream.
bool witchScare(const engine::World& world);

} // namespace chapter2
