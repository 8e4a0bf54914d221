/*
 * Keeps false witches at fixed sides of John while the witch stays in her flank phase with
 * phaseOnePointTwoTimer above 0, and gives the star its picture and its tracing test. A decoy
 * stores no side: on each step it reads the side from where it stands, and surroundPoint() then
 * puts it back there at the reach for her shape. Its creator must therefore place it off John on
 * the side it is to hold.
 */
#include "chapter2/witch/decoys.hpp"

#include "chapter2/witch/witch.hpp"

#include "kit/player.hpp"

#include "assets/chapter2/witch.hpp"

namespace chapter2 {

double decoyReach(int morph) {
    constexpr double nearer = 125, farther = 200;
    return morph == 2 ? farther : nearer;
}

std::pair<double, double> surroundPoint(int side, double px, double py, double reach) {
    switch (side) {
    case 0:
        return {px, py - reach};
    case 1:
        return {px + reach, py};
    case 2:
        return {px, py + reach};
    default:
        return {px - reach, py};
    }
}

// The slack takes up John's movement between steps. A decoy on his right stands level with him, so
// if he goes down 6 the first test still fails and the answer stays 1.
int CH2_fakeWitch::side() const {
    const kit::Player* p = kit::player(world());
    if (!p) return 0;
    if (y < p->y - sideSlack) return 0;
    if (x > p->x + sideSlack) return 1;
    if (y > p->y + sideSlack) return 2;
    return 3;
}

void CH2_fakeWitch::created() {
    auto& w = world();
    if (!kit::player(w)) return destroy();
    frame = 0;
    frameSpeed = 0;
    sprite = spr_CH2_witch;
    if (const auto* witch = w.first<CH2_witch>()) sprite = witch->sprite;
    const int s = side();
    xscale = s >= 2 ? -1 : 1;
    depth = -y;
}

void CH2_fakeWitch::step() {
    auto& w = world();
    const kit::Player* p = kit::player(w);
    const auto* witch = w.first<CH2_witch>();
    if (!p || !witch || witch->phase != CH2_witch::Phase::flank ||
        witch->phaseOnePointTwoTimer <= 0)
        return destroy();
    const auto [sx, sy] = surroundPoint(side(), p->x, p->y, decoyReach(witch->morph));
    x = sx;
    y = sy;
    depth = -y;
}

bool CH2_witchPentagram::witchTracing() const {
    const auto* witch = world().first<CH2_witch>();
    return witch && witch->phase == CH2_witch::Phase::star;
}

engine::SpriteId CH2_witchPentagram::picture() const { return spr_CH2_witchPentagram; }

VORSA_OBJECT(CH2_fakeWitch);
VORSA_OBJECT(CH2_witchPentagram);

} // namespace chapter2
