/*
 * Carries out what a mode's rules hand to its player and keeps the cross on its bearer. In its
 * step the cross copies the bearer's place and facing, then settles lit, which lightOf reads and
 * lowerCross clears.
 */
#include "kit/player.hpp"

#include "kit/death.hpp"

#include "engine/world.hpp"

#include <tuple>
#include <utility>

namespace kit {

void Player::kill() {
    if (const KillRoad* road = rules().killRoad) runKillRoad(world(), *road);
}

engine::SpriteId FacingSprites::of(const Way& way) const {
    // Sideways wins over vertical: a way of (1, -1) gives right, and (0, 0) falls through to down.
    if (way.dx > 0) return right;
    if (way.dx < 0) return left;
    return way.dy < 0 ? up : down;
}

std::optional<std::pair<double, double>>
nearestAlongAxes(double x, double y, int farthest,
                 const std::function<bool(double x, double y)>& clear) {
    if (clear(x, y)) return std::pair{x, y};
    // From (100, 100) the order is (100, 101), (100, 99), (101, 100), (99, 100), then two pixels
    // off; diagonals are not tried.
    for (int d = 1; d <= farthest; ++d)
        for (const auto& [dx, dy] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}})
            if (clear(x + dx * d, y + dy * d)) return std::pair{x + dx * d, y + dy * d};
    return std::nullopt;
}

void placeClear(Player& player, double x, double y, int reach) {
    auto& w = player.world();
    const engine::Type walls = player.rules().walls;
    const auto at = nearestAlongAxes(
        x, y, reach, [&](double px, double py) { return !w.placeMeeting(player, px, py, walls); });
    std::tie(player.x, player.y) = at.value_or(std::pair{x, y});
}

// Settles the flag ahead of step(), so a release lowers it before a new press may raise it.
void Cross::beginStep() { lit = whenUp(lit, crossHeld(world()), crossReleased(world())); }

void Cross::step() {
    engine::Instance* followed = world().first(myJohn);
    const Player* bearer = followed ? followed->as<Player>() : nullptr;
    if (bearer) {
        depth = bearer->depth + 1;
        x = bearer->x;
        y = bearer->y;
        if (const auto way = bearer->way()) {
            if (const FacingSprites* sprites = facingSprites())
                sprite = sprites->of(*way);
            else
                angle = way->angle + angleFromHeading;
        }
        if (bearer->canmove == 1 && crossPressed(world())) lit = 1;
    }
    // Runs with no bearer too, and after the press, so by the default rule a press no longer held
    // ends at 0.
    lit = whenUp(lit, crossHeld(world()), crossReleased(world()));
}

Player* player(const engine::World& world) { return world.first<Player>(); }
Cross* cross(const engine::World& world) { return world.first<Cross>(); }

int lightOf(const engine::World& world) {
    const Cross* c = cross(world);
    return c ? c->lit : 0;
}

void lowerCross(engine::World& world) {
    world.each<Cross>([](Cross& c) { c.lit = 0; });
}

} // namespace kit
