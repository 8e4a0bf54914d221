#include "kit/follower.hpp"

#include "kit/player.hpp"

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

} // namespace kit
