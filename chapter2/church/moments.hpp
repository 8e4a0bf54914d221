#pragma once
// The moments of the church that make the aberration filter jitter, for the chapter's list.

#include "engine/world.hpp"

namespace chapter2 {

/// The unseen ghost close to John, the floor's count past its first third, the charger, the
/// box's demon close, and its hand out of the box.
bool churchScare(const engine::World& world);

} // namespace chapter2
