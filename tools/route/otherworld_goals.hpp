#pragma once
// The routes of the world behind the Harrow Building's lift.

#include "tools/route/route.hpp"

#include <vector>

namespace route {

/// From a save in the building's lobby: the seven rides, out into the world behind the lift,
/// round to the girl's room and her talk heard to its end, into her fight.
std::vector<Route> otherWorldRoutes(const std::vector<Goal>& fromPowerOn);

} // namespace route
