/*
 * Puts a companion behind the player at a room crossing, and walks another kind after him. Each
 * step settles target and pace, then steers, then picks the picture. The heading is measured
 * before the move, so he faces his target even when steering bends the path.
 */
#include "kit/follower.hpp"

#include "kit/player.hpp"

#include "engine/geometry.hpp"
#include "engine/world.hpp"

#include <cmath>
#include <numbers>

namespace kit {

void followAcross(Follower& follower, Side side, const Player& player) {
    const double gap = follower.trailing();
    follower.x = player.x;
    follower.y = player.y;
    switch (side) {
    case Side::right:
        follower.x -= gap;
        break;
    case Side::left:
        follower.x += gap;
        break;
    case Side::up:
        follower.y += gap;
        break;
    case Side::down:
        follower.y -= gap;
        break;
    }
}

void followerNPC::face(double heading) {
    const FollowerLooks& l = looks();
    // Only the magnitude is kept, so facing left twice running doesn't flip him back.
    const double width = std::abs(xscale);
    if (heading > 45 && heading <= 135) {
        sprite = l.up;
        xscale = width;
    } else if (heading > 135 && heading <= 225) {
        sprite = l.side;
        xscale = -width;
    } else if (heading > 225 && heading <= 315) {
        sprite = l.down;
        xscale = width;
    } else if (heading > 0) {
        sprite = l.side;
        xscale = width;
    }
}

void followerNPC::step() {
    depth = -y;
    const Player* p = player(world());
    if (!p) return;
    if (follow == 1) {
        targX = p->x;
        targY = p->y;
        const double gap = engine::World::boxDistance(*this, *p);
        if (gap < stopsWithin)
            moveSpeed = 0;
        else if (gap > walksPast)
            moveSpeed = walkingSpeed;
    }
    if (moveSpeed <= 0) {
        frameSpeed = 0;
        return;
    }
    // y grows downward, so the difference is reversed to make up 90; straight down gives -90,
    // which adding 360 turns into 270.
    double heading = std::atan2(y - targY, targX - x) * 180 / std::numbers::pi;
    if (heading < 0) heading += 360;
    stepToward(targX, targY, moveSpeed, following, obstacle());
    face(heading);
    frameSpeed = walkFrames;
}

VORSA_OBJECT(followerNPC);

} // namespace kit
