#include "chapter1/finale/targets.hpp"

#include "chapter1/finale/gun.hpp"
#include "chapter1/john.hpp"
#include "chapter1/state.hpp"

#include "kit/player.hpp"
#include "kit/zone.hpp"

#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"

namespace chapter1 {

namespace {

enum Ending { girl = 1, clown = 2, fox = 3 };
constexpr int hitPriority = 20;
constexpr double clownDepth = 5, foxDepth = 15;

/// Sets a target out in its room with its still picture; once the bullet has chosen, the three
/// stay away from the rooms built after, and this is false.
bool setOut(engine::Instance& target, engine::SpriteId picture) {
    if (ch1(target.world()).CH1_ENDING > 0) {
        target.destroy();
        return false;
    }
    target.sprite = picture;
    target.frameSpeed = 0;
    return true;
}

} // namespace

void takeTheShot(engine::World& w, CH1_bullet& bullet, int ending) {
    w.sound().play(sfx_CH1_killed, false, hitPriority);
    bullet.destroy();
    ch1(w).CH1_ENDING = ending;
}

void CH1_endGirl::created() {
    if (setOut(*this, spr_CH1_girlNME)) depth = -y;
}

void CH1_endGirl::step() { depth = -y; }

void CH1_endGirl::touch(kit::Player& john) {
    // He backs away from her, against the way he faces.
    if (const auto way = john.way()) {
        john.x -= push * way->dx;
        john.y -= push * way->dy;
    }
    if (!playing(sfx_CH1_backUp)) play(sfx_CH1_backUp);
}

void CH1_endGirl::touch(CH1_bullet& bullet) {
    takeTheShot(world(), bullet, girl);
    create<CH1_deadGirl>(x, y);
    destroy();
}

void CH1_endClown::created() {
    if (setOut(*this, spr_CH1_clown)) depth = -y;
}

void CH1_endClown::step() {
    depth = -y;
    if (approach == 0) {
        sprite = spr_CH1_clown;
        setSpeed(0);
        return;
    }
    sprite = spr_CH1_clownrun;
    if (++runframe >= stepsAFrame) {
        runframe = 0;
        frame += 1;
    }
    const bool rightward = approach == 1 || approach == 4;
    setHspeed(rightward ? runPace : -runPace);
}

void CH1_endClown::touch(CH1_bullet& bullet) {
    takeTheShot(world(), bullet, clown);
    create<CH1_deadClown>(x, y, clownDepth);
    destroy();
}

void CH1_endClownTrig::created() {
    kit::takeZoneShape(*this);
    if (!exists<CH1_endClown>()) destroy();
}

// The quarter John comes from is told against the ring's middle: a room lays the ring out from
// its corner.
void CH1_endClownTrig::touch(kit::Player& john) {
    const auto b = bounds();
    const double midX = (b.left + b.right) / 2, midY = (b.top + b.bottom) / 2;
    const bool left = john.x <= midX, above = john.y <= midY;
    const int from = left ? (above ? 1 : 4) : (above ? 2 : 3);
    each<CH1_endClown>([from](CH1_endClown& c) { c.approach = from; });
    play(sfx_CH1_clownlaugh);
    destroy();
}

void CH1_endFox::created() {
    if (!setOut(*this, spr_CH1_fox)) return;
    frame = alive;
    depth = foxDepth;
}

void CH1_endFox::touch(CH1_bullet& bullet) {
    takeTheShot(world(), bullet, fox);
    frame = dead;
}

void CH1_deadGirl::created() {
    sprite = spr_CH1_deadGirl;
    frameSpeed = 0;
    depth = -y;
}

void CH1_deadClown::created() {
    sprite = spr_CH1_deadClown;
    frameSpeed = 0;
}

VORSA_OBJECT(CH1_endGirl);
VORSA_OBJECT(CH1_endClown);
VORSA_OBJECT(CH1_endClownTrig);
VORSA_OBJECT(CH1_endFox);
VORSA_OBJECT(CH1_deadGirl);
VORSA_OBJECT(CH1_deadClown);

} // namespace chapter1
