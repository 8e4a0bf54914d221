#pragma once
// The routes of the seal of Alu in the Harrow Building, played as a person plays them.

#include "tools/route/route.hpp"

#include <vector>

namespace route {

/// From the save in Lisa's front room with the seal awake, the lights back and the basement's
/// thing beaten: down the stairwells to 2A and its knife, to the basement's mask, each half
/// broken at the door, and back up to find the door of the back room gone.
std::vector<Route> sealsRoutes(const std::vector<Goal>& fromPowerOn);

} // namespace route
