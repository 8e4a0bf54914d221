#pragma once
// The way home from the clinic on John's first day: his car at the kerb, "Leave?", the drive
// home by night, the lot where the day ends, and the dream of the rite that follows; and what the
// clinic's street and ward show a player who looks about him.

#include "tools/route/route.hpp"

#include "chapter3/core/state.hpp"

#include <string>
#include <vector>

namespace route {

/// From John free in the street outside the clinic with the riot over: across the road behind
/// a vehicle to his car, "Leave?" Yes, the drive home, the lot, the night of the rite and John's
/// bedroom on October 29.
std::vector<Goal> homeFromTheClinic();
/// What that way home leaves: the clinic's day counted as done, the drive and the lot come to
/// once with the crowbar left behind, and the night of the rite lived through to its card; an
/// empty text when so.
std::string cameHomeFromTheClinic(const Judge& judge);

/// Walks up to John's car outside the clinic and says Yes to "Leave?", crossing the road
/// behind a vehicle, until the drive home begins.
Goal leaveInTheCar();

/// The save of the street after the riot: the battle won, the boards off the doors, the riot
/// over, John at the top of the clinic's steps with the crowbar.
chapter3::CH3Save afterTheRiot();
std::string savedAfterTheRiot();

/// The car at once, the day ended with nothing done; the whole way home from the riot; the
/// clinic's things looked at and cleansed.
std::vector<Route> homewardRoutes(const std::vector<Goal>& fromPowerOn);

} // namespace route
