#pragma once
// The daycare of the third day, played as a person plays it: from the October 30 card to the
// car, the drive, the lot, round past the police to the back door and in, the song of the four
// drawn on the play room's wall, the boards turned to its colours with the cross, the stair
// down to the gates and back up; and the front door, which leads into the police's fire.

#include "tools/route/route.hpp"

#include <vector>

namespace route {

std::vector<Route> daycareRoutes(const std::vector<Goal>& fromPowerOn);

} // namespace route
