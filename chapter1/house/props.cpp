/*
 * Sets up the scenery of the house: created() picks sprite, depth and animation speed, and the
 * things that change do so in step(). A lower depth lies nearer the viewer, so the clock and the
 * attic door take theirs from y to sort with John. The attic door, the wall crosses and the attic
 * picture also read CH1_BOSSWIN from the chapter state.
 */
#include "chapter1/house/props.hpp"

#include "chapter1/state.hpp"

#include "kit/zone.hpp"

#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"

namespace chapter1 {

void CH1_driptrig::created() { kit::takeZoneShape(*this); }

void CH1_dripper::created() {
    sprite = spr_CH1_dripper;
    frameSpeed = 0;
    period = choose({39, 45, 67});
    // The extra step delays just the first drop: with a period of 39 it falls on step 40, then one
    // follows every 39 steps.
    untilDrop = period + 1;
}

void CH1_dripper::step() {
    if (--untilDrop > 0) return;
    create<CH1_drip>(x, y, -2000);
    untilDrop = period;
}

void CH1_drip::created() {
    sprite = spr_CH1_drip;
    depth = -2000;
    setMotion(fall, 270);
}

void CH1_clock::created() {
    sprite = spr_CH1_clock;
    frameSpeed = pendulum;
    // Sorts the clock before its first step. At y 300 the depth is -290, so a figure at y 291 or
    // further down the screen covers it.
    step();
}

/// Drawn a little behind the place it stands, so John in front of it is never hidden by it.
void CH1_clock::step() { depth = -y + 10; }

void CH1_candle::created() {
    sprite = spr_CH1_candle;
    depth = -5;
}

void CH1_candle::step() { frameSpeed = choose({1.0, 0.5, 0.25, 0.125}); }

void CH1_underKitchenDoll::created() {
    sprite = spr_CH1_underKitchenDoll;
    depth = -5;
    frameSpeed = 0;
}

void CH1_atticdoor::created() {
    sprite = spr_CH1_atticdoor;
    frameSpeed = 0;
    depth = -y;
    // The upper landing sets the door out by CH1_GIRLSCORE alone, so a won attic has to be tested
    // here.
    if (ch1(world()).CH1_BOSSWIN == 1) destroy();
}

void CH1_atticdoor::destroyed() { play(sfx_creepyReveal); }

void CH1_wallcross::created() {
    sprite = spr_CH1_wallcross;
    depth = -50;
}

void CH1_wallcross::step() {
    auto& w = world();
    if (!spinning && ch1(w).CH1_BOSSWIN == 0) {
        const kit::Player* john = w.first<kit::Player>();
        if (john && john->y < upperPart) {
            spinning = true;
            play(sfx_CH1_spinningCrosses);
        }
    }
    if (!spinning) return;
    // The crosses of the left half turn one way, those of the right half the other.
    const bool leftHalf = x < w.roomWidth() / 2.0;
    // Twelve steps of 30 make a full turn. A cross exactly on the middle line turns with the right
    // half.
    angle += leftHalf ? -spin : spin;
}

void CH1_atticentrance::created() {
    sprite = spr_CH1_atticentrance;
    depth = -100;
}

void CH1_BEAUT_1F_entrance::created() {
    sprite = spr_CH1_BEAUT_1F_entrance;
    depth = 0;
}

void CH1_BEAUT_ATTIC_boss::created() {
    sprite = spr_CH1_BEAUT_ATTIC_boss;
    depth = 0;
    frameSpeed = 0;
    step();
}

void CH1_BEAUT_ATTIC_boss::step() { frame = ch1(world()).CH1_BOSSWIN == 1 ? 1 : 0; }

void CH1_WALLS_hellzone::created() {
    sprite = spr_CH1_WALLS_hellzone;
    depth = -3500;
}

VORSA_OBJECT(CH1_driptrig);
VORSA_OBJECT(CH1_dripper);
VORSA_OBJECT(CH1_drip);
VORSA_OBJECT(CH1_clock);
VORSA_OBJECT(CH1_candle);
VORSA_OBJECT(CH1_underKitchenDoll);
VORSA_OBJECT(CH1_atticdoor);
VORSA_OBJECT(CH1_wallcross);
VORSA_OBJECT(CH1_atticentrance);
VORSA_OBJECT(CH1_BEAUT_1F_entrance);
VORSA_OBJECT(CH1_BEAUT_ATTIC_boss);
VORSA_OBJECT(CH1_WALLS_hellzone);

} // namespace chapter1
