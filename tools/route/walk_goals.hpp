#pragma once
// The routes of the calm walk and of the clinic's street, played from power-on as a person plays
// them.

#include "tools/route/route.hpp"

#include "engine/object.hpp"

#include <functional>
#include <vector>

namespace route {

/// The calm walk from the main menu with the demons switched off, and out of it again.
std::vector<Route> walkRoutes(const std::vector<Goal>& fromPowerOn);

/// Chapter 3 continued outside the clinic: run over in the street, and the stretch of road that
/// goes on and on.
std::vector<Route> streetRoutes(const std::vector<Goal>& fromPowerOn);

/// What the game writes as John's car pulls in at the clinic on the first day: the street's
/// save, with John where the drive put him, the cross in his hands, the clinic's sounds.
std::string savedAtTheClinic();

/// Walks the chapter's John into a thing the picture shows drawn as `thing`.
std::function<void(Run&)> johnInto(engine::SpriteId thing);

} // namespace route
