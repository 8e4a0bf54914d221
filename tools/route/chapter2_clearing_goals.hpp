#pragma once
// The goals of chapter 2 from the church's back stair to the candy tunnel: the clipping read in
// the clearing, hell walked through, the ditch crossed in the wretch's shape, and the killing on
// the overpass with the truck that follows it.

#include "tools/route/route.hpp"

#include <string>
#include <vector>

namespace route {

/// The save written as John comes up the church's back stair.
std::string savedAtTheBackStair();
/// The save written as John comes to in hell.
std::string savedInHell();

/// From the back stair to the clearing, the clipping read, and on into hell.
std::vector<Goal> toTheClearing();
/// From the first room of hell to the ditch at the road, in the wretch's shape.
std::vector<Goal> throughHell();
/// Down the ditch under the overpass, round its foot and up the bank onto the road, and the man
/// by the pickup killed.
std::vector<Goal> killOnTheOverpass();
/// After the killing, on down the south lane: the truck. Then the death room's continue.
std::vector<Goal> underTheTruck();
/// After the killing, west along the north lane while the truck goes by, down the bank, round
/// the ditch's foot and up the other way, under the overpass.
std::vector<Goal> dodgeTheTruck();
/// Up the ditch under the overpass, the wretch's shape left at its marks, to the candy tunnel
/// and in, to the tunnels' save.
std::vector<Goal> intoTheCandyTunnel();

} // namespace route
