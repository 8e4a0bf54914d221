#pragma once
// The routes of the calm walk and of the clinic's street, played from power-on as a person plays
// them.

#include "tools/route/route.hpp"

#include <vector>

namespace route {

/// The calm walk from the main menu with the demons switched off, and out of it again.
std::vector<Route> walkRoutes(const std::vector<Goal>& fromPowerOn);

/// Chapter 3 continued outside the clinic: run over in the street, and the stretch of road that
/// goes on and on.
std::vector<Route> streetRoutes(const std::vector<Goal>& fromPowerOn);

} // namespace route
