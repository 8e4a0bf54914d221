#pragma once
// The route of the Harrow Building's elevator, from a save in its lobby.

#include "tools/route/route.hpp"

#include "engine/asset_id.hpp"

#include <vector>

namespace route {

/// Rides between floors, the friend at the seventh floor's button, and six steps of the game
/// undone by stepping out of the cabin and in again.
std::vector<Route> elevatorRoutes(const std::vector<Goal>& fromPowerOn);

/// From the hall he stands in: up into the cabin, the floor's button chosen on the panel, and
/// out onto the hall the ride comes to.
std::vector<Goal> byTheLift(int floor, engine::RoomId comesTo);

} // namespace route
