/*
 * Puts the cross on its player, turned to his facing, and keeps the light flag.
 */
#include "kit/cross.hpp"

namespace kit {

void followPlayer(engine::Instance& cross, const engine::Instance& player, const Walker& walker,
                  const Facings& f, const CrossAngles& a) {
    cross.depth = player.depth + 1;
    cross.x = player.x;
    cross.y = player.y;
    // A lastdir that matches none of the four leaves the angle as it was.
    if (walker.lastdir == f.up)
        cross.angle = a.up;
    else if (walker.lastdir == f.down)
        cross.angle = a.down;
    else if (walker.lastdir == f.right)
        cross.angle = a.right;
    else if (walker.lastdir == f.left)
        cross.angle = a.left;
}

void keepLight(const engine::World& world, int& lightFlag, const Walker* player) {
    if (player && player->canmove == 1 && crossPressed(world)) lightFlag = 1;
    // Comes second, so not holding wins over a press; without a player the flag can still fall.
    if (!crossHeld(world)) lightFlag = 0;
}

} // namespace kit
