#pragma once
// The routes of the Harrow Building on John's second day, from the save of the October 29 card.

#include "tools/route/route.hpp"

#include <vector>

namespace route {

/// The morning's drive to the building, the car pulling in and its question, the front door and
/// the building's card, the entry, and the climb by both stairwells to the third floor.
std::vector<Route> apartmentsRoutes(const std::vector<Goal>& fromPowerOn);

} // namespace route
