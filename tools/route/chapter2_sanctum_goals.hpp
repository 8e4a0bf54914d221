#pragma once
// The goals of the sanctum's route: its first halls walked from the save at their foot, as the
// picture shows them, to the door of her room.

#include "tools/route/goals.hpp"

#include <string>
#include <vector>

namespace route {

/// The save made where John comes up into the sanctum out of the last drain, the flashlight in
/// his hand and the tomb's key long since left in the little gate.
std::string savedAtTheSanctum();
/// From the main menu: continue there, try the goat door and hear it is locked, open the blind
/// ones' hall by cleansing her image, take the key, read the ritual room's book, come back, open
/// the goat door and climb to the door of her room.
std::vector<Goal> throughTheSanctum();
/// What the play must have left: an empty text when all is there.
std::string sanctumCrossed(const Judge& judge);

} // namespace route
