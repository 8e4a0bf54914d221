/*
 * Keeps John's reflection in step with him, with the girl and the gun placed from the reflection
 * and not from John. Bullets crack the glass, and the count is kept both in its frame and in
 * CH1_MIRRORSTATE, from which a newly created glass takes it up again. The third crack removes the
 * reflection and lets the glass call the hand, which either goes back empty or carries John up and
 * on to the pit. CH1_MIRRORTRICK, set as the hand appears, makes reflection and glass destroy
 * themselves when they are next created.
 */
#include "chapter1/mirror/mirror.hpp"

#include "chapter1/finale/gun.hpp"
#include "chapter1/john.hpp"
#include "chapter1/state.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"

#include <cmath>

#include "kit/reflection.hpp"
#include "kit/player.hpp"

namespace chapter1 {

namespace {

constexpr double girlDepth = 501, frameDepth = -1, glassDepth = -1;
constexpr double coverX = 769, coverY = 148, coverDepth = -10;
constexpr double handX = 806, handY = 192, handDepth = -5;
/// The gun's pictures: side on, and along its barrel.
constexpr double sideOn = 0, alongBarrel = 1;
/// The pit behind the glass is one screen wide.
constexpr double pitWidth = 1296;

bool shatteredState(const CH1State& s) { return s.CH1_MIRRORSTATE >= 3; }

} // namespace

// The gun and the girl are created from here because they follow the reflection. The early return
// matters: without it a reflection that has just been destroyed would still bring them along.
void CH1_mirrorjohn::created() {
    const CH1State& s = ch1(world());
    if (s.CH1_MIRRORTRICK == 1 || shatteredState(s)) {
        destroy();
        return;
    }
    frameSpeed = 0;
    depth = ownDepth;
    if (const kit::Player* john = first<kit::Player>()) {
        kit::standAcross(*this, *john, mirrorLine);
        sprite = john->sprite;
    }
    if (s.CH1_HASGUN == 1) create<CH1_mirrorGun>(x, y);
    if (s.CH1_MIRRORDEMON == 0) create<CH1_mirrorGirl>(x, y - CH1_mirrorGirl::behind, girlDepth);
}

void CH1_mirrorjohn::step() {
    const kit::Player* john = first<kit::Player>();
    if (!john) {
        destroy();
        return;
    }
    kit::standAcross(*this, *john, mirrorLine);
    depth = ownDepth;
    kit::reflect(*this, *john);
}

void CH1_mirrorGirl::created() {
    sprite = spr_CH1_mirrorGirl;
    frameSpeed = 0;
    if (!exists<kit::Player>() || (sprite == spr_CH1_mirrorGirl && ch1(world()).CH1_GIRLUP > 0))
        destroy();
}

void CH1_mirrorGirl::step() {
    if (!exists<kit::Player>()) return;
    if (const CH1_mirrorjohn* reflection = first<CH1_mirrorjohn>()) {
        x = reflection->x;
        y = reflection->y - behind;
        // A greater depth lies farther back, so at 501 the girl stands behind the reflection at
        // 500.
        depth = reflection->depth + 1;
    }
}

void CH1_mirrorGun::created() {
    sprite = spr_CH1_gun;
    frameSpeed = 0;
    if (!exists<CH1_mirrorjohn>()) destroy();
}

void CH1_mirrorGun::step() {
    const CH1_mirrorjohn* reflection = first<CH1_mirrorjohn>();
    if (!reflection || !exists<CH1_gun>()) {
        destroy();
        return;
    }
    x = reflection->x;
    y = reflection->y;
    const auto& f = johnFacings();
    xscale = 1;
    angle = 0;
    frame = sideOn;
    depth = reflection->depth - 1;
    if (reflection->sprite == f.left) {
        xscale = -1;
    } else if (reflection->sprite == f.down) {
        frame = alongBarrel;
        angle = 270;
    } else if (reflection->sprite == f.up) {
        frame = alongBarrel;
        angle = 90;
        // Facing up, his body hides the gun: 500 + 10 puts it at 510, behind the girl at 501 as
        // well. In the other facings it stays in front, at 499.
        depth = reflection->depth + 10;
    }
}

void CH1_mirrorGun::draw() { drawAtHand(*this); }

void CH1_mirror::created() {
    sprite = spr_CH1_mirror;
    frameSpeed = 0;
    depth = frameDepth;
}

void CH1_brokenMirror::created() {
    const CH1State& s = ch1(world());
    if (s.CH1_MIRRORTRICK == 1) {
        destroy();
        return;
    }
    sprite = spr_CH1_brokenMirror;
    frameSpeed = 0;
    depth = glassDepth;
    frame = s.CH1_MIRRORSTATE;
    broken = frame == shattered ? 1 : 0;
}

// Only a bullet flying straight up (90) counts, and it is used up even on glass already shattered.
// The sound follows the frame before the crack: 0 and 1 give the breaking sound, and the third
// shot, from 2 to 3, gives the shattering one alone.
void CH1_brokenMirror::touch(CH1_bullet& bullet) {
    if (bullet.direction() != 90) return;
    bullet.destroy();
    auto& w = world();
    if (frame < 2) play(sfx_CH1_mirrorBreak);
    if (frame >= shattered) return;
    frame += 1;
    ch1(w).CH1_MIRRORSTATE += 1;
    if (frame == shattered) {
        play(sfx_CH1_mirrorShatter);
        w.destroy<CH1_mirrorGirl>();
        w.destroy<CH1_mirrorjohn>();
        broken = 1;
    }
}

// Only John's x is measured. With the glass's middle at 800, he brings the hand at 771 but not at
// 770. The exists tests keep it to one hand and one cover, since this runs in every step he stands
// there.
void CH1_brokenMirror::step() {
    if (broken != 1) return;
    const kit::Player* john = first<kit::Player>();
    if (!john) return;
    const auto b = bounds();
    if (std::abs(john->x - (b.left + b.right) / 2) >= reach) return;
    auto& w = world();
    if (!w.exists<CH1_mirrorHandCover>()) w.create<CH1_mirrorHandCover>(coverX, coverY, coverDepth);
    if (!w.exists<CH1_mirrorHand>()) w.create<CH1_mirrorHand>(handX, handY, handDepth);
}

void CH1_mirrorHand::created() {
    sprite = spr_CH1_mirrorHand;
    auto& w = world();
    each<kit::Player>([](kit::Player& j) { j.canmove = 0; });
    ch1(w).CH1_MIRRORTRICK = 1;
    play(sfx_CH1_demonDeer);
    setMotion(pace, 270);
    grabJohn = 0;
}

void CH1_mirrorHand::touch(kit::Player&) {
    setMotion(pace, 90);
    grabJohn = 1;
}

// Reaching the floor without him, it goes back up empty, and lets him go: he stands free until
// he steps into the band before the glass again.
void CH1_mirrorHand::turnBack() {
    setMotion(pace, 90);
    each<kit::Player>([](kit::Player& j) { j.canmove = 1; });
}

// The hand starts at y 192 and moves 15 at a time, so an empty one turns at 897, the first place
// past 882, and ends at 12, the first above 20.
void CH1_mirrorHand::step() {
    // Holding him, it carries him along.
    if (grabJohn == 1)
        each<kit::Player>([&](kit::Player& j) {
            j.depth = depth;
            j.x = x;
            j.y = y;
            j.canmove = 0;
        });
    if (grabJohn == 0 && y > lowest && direction() == 270) turnBack();
    if (y >= gone) return;
    if (grabJohn == 1) {
        // This has to come after the carrying above, which in the same step put John at the hand
        // and set his canmove to 0. He ends at (648, 735), free to move.
        each<kit::Player>([](kit::Player& j) {
            j.x = pitWidth / 2;
            j.y = pitY;
            j.canmove = 1;
        });
        world().goTo(rm_CH1_hellzone);
        return;
    }
    destroy();
}

void CH1_mirrorHandCover::created() {
    sprite = spr_CH1_mirrorHandCover;
    frameSpeed = 0;
}

VORSA_OBJECT(CH1_mirrorjohn);
VORSA_OBJECT(CH1_mirrorGirl);
VORSA_OBJECT(CH1_mirrorGun);
VORSA_OBJECT(CH1_mirror);
VORSA_OBJECT(CH1_brokenMirror);
VORSA_OBJECT(CH1_mirrorHand);
VORSA_OBJECT(CH1_mirrorHandCover);

} // namespace chapter1
