#pragma once
// The Harrow Building with its lights out, played as a player plays it in the dark: by the
// picture of himself over the black, the flash of the camera and the map he has of the floors.

#include "tools/route/route.hpp"

#include <vector>

namespace route {

/// The camera taken up on the fourth floor after the forced ride, the lights out, the stairs
/// down in the dark to the basement, the cross, and the lights back; and the laundry's dark,
/// which kills him there without the camera, continued from.
std::vector<Route> darkRoutes(const std::vector<Goal>& fromPowerOn);

} // namespace route
