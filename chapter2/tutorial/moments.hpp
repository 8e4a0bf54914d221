#pragma once
// The scares of the opening, for the aberration filter: the boy's scream in the cellar, and the
// hallway from the moment he turns.

#include "engine/world.hpp"

namespace chapter2 {

bool tutorialScare(const engine::World& world);

} // namespace chapter2
