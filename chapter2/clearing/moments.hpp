#pragma once
// The moments of the clearing and the ditch that make the aberration filter jitter.

#include "engine/world.hpp"

namespace chapter2 {

/// John's agony playing, or the wretch on the move.
bool clearingScare(const engine::World& world);

} // namespace chapter2
