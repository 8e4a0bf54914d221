#pragma once
// The routes of the trip and of the dawn after the last night of 1986.

#include "tools/route/route.hpp"

#include <vector>

namespace route {

/// From a save in the trip room with the first gate shut: the twenty-four pictures watched, the
/// attic twice, the words and on into the attic house of the last night, down it to Amy's rush
/// and on to the stone of the second gates; and the trip skipped from its first picture, the
/// night ended by the dark at the front door.
/// From a save on Larch Road at dawn: the talk with the white thing, the walk past the police,
/// the October 31 card and Gary's table.
std::vector<Route> tripRoutes(const std::vector<Goal>& fromPowerOn);

} // namespace route
