#pragma once
// The routes of what the clinic hides below its basement: the empty gurney, the curtain, the
// dance and the fall, the crying rooms, Mommy's talk and her fight; and a death in it.

#include "tools/route/route.hpp"

#include <vector>

namespace route {

std::vector<Route> secretRoutes(const std::vector<Goal>& fromPowerOn);

} // namespace route
