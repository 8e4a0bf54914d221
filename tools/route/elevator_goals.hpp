#pragma once
// The route of the Harrow Building's elevator, from a save in its lobby.

#include "tools/route/route.hpp"

#include "engine/asset_id.hpp"

#include <string>
#include <vector>

namespace route {

/// Rides between floors, the friend at the seventh floor's button, and six steps of the game
/// undone by stepping out of the cabin and in again.
std::vector<Route> elevatorRoutes(const std::vector<Goal>& fromPowerOn);

/// From the hall he stands in: up into the cabin, the floor's button chosen on the panel, and
/// out onto the hall the ride comes to.
std::vector<Goal> byTheLift(int floor, engine::RoomId comesTo);

/// Out of the cabin's doors onto `hall`, clear of the woman of the fifth floor if she came in.
Goal outOfTheCabin(std::string name, engine::RoomId hall);

/// A save in the building's lobby on the second day, the cross carried.
std::string savedInTheLobby();

/// From the lobby: into the cabin and the seven rides of the game in their order, the woman of
/// the fifth floor kept clear of, and out of the cabin's doors into `comesTo`.
std::vector<Goal> theSevenRides(engine::RoomId comesTo);

} // namespace route
