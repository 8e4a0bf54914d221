/*
 * Each step picks one of two depths from the first player's y; exactly on the line, or without a
 * player, far wins.
 */
#include "kit/depth_swap_decor.hpp"

#include "kit/player.hpp"

#include "engine/world.hpp"

namespace kit {

VORSA_OBJECT(depthSwapDecor);

bool depthSwapDecor::over() const {
    const Player* p = world().first<Player>();
    return p && p->y < line();
}

void depthSwapDecor::created() {
    sprite = picture();
    frameSpeed = 0;
    depth = farDepth();
}

void depthSwapDecor::step() { depth = over() ? nearDepth() : farDepth(); }

} // namespace kit
