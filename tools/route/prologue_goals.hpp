#pragma once
// The routes of chapter 2's prologue, played from power-on as a person plays them.

#include "tools/route/route.hpp"

#include <vector>

namespace route {

/// The prologue's routes; `fromPowerOn` is the way from power-on to the main menu.
std::vector<Route> prologueRoutes(const std::vector<Goal>& fromPowerOn);

} // namespace route
