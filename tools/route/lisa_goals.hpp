#pragma once
// The routes of the first possession on the stairs down and of Lisa's back room, played as a
// person plays them.

#include "tools/route/route.hpp"

#include <vector>

namespace route {

/// From 1A with the lights back: on to the stairs down, taken there by the spirit, and the
/// pictures watched or skipped until John stands free and the stairs have saved.
std::vector<Route> lisaRoutes(const std::vector<Goal>& fromPowerOn);

/// On the stairs down, on toward the flight until the spirit takes him; its pictures watched,
/// or skipped with a fresh hold of the skip control for each, until he stands free again.
Goal takenOnTheStairs(bool skip);

} // namespace route
