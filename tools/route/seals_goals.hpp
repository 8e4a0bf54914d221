#pragma once
// The routes of the seal of Alu in the Harrow Building, played as a person plays them.

#include "tools/route/route.hpp"

#include "chapter3/core/state.hpp"

#include <string>
#include <vector>

namespace route {

/// From the save in Lisa's front room with the seal awake, the lights back and the basement's
/// thing beaten: down the stairwells to 2A and its knife, to the basement's mask, each half
/// broken at the door, and back up to find the door of the back room gone.
std::vector<Route> sealsRoutes(const std::vector<Goal>& fromPowerOn);

/// The save in Lisa's front room with the seal awake, the lights back and the basement's thing
/// beaten, for the routes that start there or near it.
chapter3::CH3Save withTheSealAwake();
/// What the game writes on the first way into the building, as the dark room passes John on to
/// the lobby.
std::string savedAtTheEntry();
/// From the lobby on the first way in: up the stairwells to the Mercers' flat and the key, 3B
/// saved with it, door 5A opened, the seal woken in Lisa's front room and the maintenance key
/// taken from her bedroom.
std::vector<Goal> toTheMaintenanceKey();
/// The same from the third floor's B corridor, before the Mercers' door.
std::vector<Goal> theKeysFrom3B();
/// From Lisa's bedroom with the maintenance key: out to the fifth floor's hall, up by the lift
/// to the top floor and in at the maintenance door.
std::vector<Goal> toTheMaintenanceDoor();

} // namespace route
