#pragma once
// The cross that follows a player: it stands where he stands, just behind him, turned to his
// facing, and keeps the mode's light flag. The flag goes up on a press made while he can move and
// is down whenever the button is not held, so a release missed while the world stood frozen can
// never leave him walking about with the cross lit.

#include "kit/walker.hpp"

#include "engine/object.hpp"

namespace kit {

/// The cross's angle for each facing (down is 360, not 0: other code compares these values).
struct CrossAngles {
    double up = 180, down = 360, right = 90, left = 270;
};

/// Moves the cross onto its player and turns it to his facing.
void followPlayer(engine::Instance& cross, const engine::Instance& player, const Walker& walker,
                  const Facings& facings, const CrossAngles& angles = {});

/// The light flag's rule for one step: up on a press while the player can move, down whenever
/// the cross button is not held. `player` is null when the mode has none.
void keepLight(const engine::World& world, int& lightFlag, const Walker* player);

} // namespace kit
