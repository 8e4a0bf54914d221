#pragma once
// The routes of the clinic on John's first day, from the save made as his car pulls in.

#include "tools/route/route.hpp"

#include <vector>

namespace route {

/// The clinic from its door: the boards, the crowbar, Jeffrey, the capture, the gurney and the
/// hiding from his round in two rooms of the basement.
std::vector<Route> clinicRoutes(const std::vector<Goal>& fromPowerOn);

} // namespace route
