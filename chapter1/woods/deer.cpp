/*
 * Runs the deer through resting, bolting and lying dead, and sends a running one across a room as
 * a stampede. Each step tests John first and then Mike. Nothing here clears startled or dead, so a
 * deer that has bolted keeps its heading until it falls. Frame and depth are worked out from those
 * two flags, which is why fall only sets its flag and leaves the next step to lay the deer down.
 */
#include "chapter1/woods/deer.hpp"

#include "chapter1/john.hpp"
#include "chapter1/state.hpp"
#include "chapter1/woods/chaser.hpp"

#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"

#include <cmath>

namespace chapter1 {

namespace {

constexpr int stepsPerRunFrame = 2;

double distance(const engine::Instance& a, const engine::Instance& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

void runFrames(engine::Instance& deer, int& cycle) {
    // With two steps per frame, cycle goes 0, 1, then back to 0 with a change of picture. A frame
    // that is neither running one becomes runA.
    if (++cycle >= stepsPerRunFrame) {
        cycle = 0;
        deer.frame = deer.frame == CH1_deer::runA ? CH1_deer::runB : CH1_deer::runA;
    }
}

void CH1_deer::created() {
    sprite = spr_CH1_deer;
    frameSpeed = 0;
    frame = resting;
}

void CH1_deer::boltFrom(const engine::Instance& threat) {
    if (dead || startled || distance(*this, threat) >= boltWithin) return;
    // Away from the threat, into the quarter opposite it (90 is up).
    const bool right = threat.x >= x, above = threat.y < y;
    // These first bounds serve a threat at the lower left. They and the cases below stay clear of
    // 0, 90, 180 and 270, so the run is never straight along an axis.
    int from = 1, to = 89;
    if (right && above)
        from = 181, to = 269;
    else if (right)
        from = 91, to = 179;
    else if (above)
        from = 271, to = 359;
    setMotion(runspeed, randomInt(from, to));
    startled = 1;
    frame = runA;
}

void CH1_deer::step() {
    depth = -y;
    const kit::Player* john = first<kit::Player>();
    const CH1_abe* mike = first<CH1_abe>();
    if (john) boltFrom(*john);
    if (mike) boltFrom(*mike);

    if (!dead && !startled) {
        frame = john && distance(*this, *john) < watchWithin ? watching : resting;
        // Mike can raise a resting head but never lowers one that John has raised.
        if (mike && frame == resting && distance(*this, *mike) < watchWithin) frame = watching;
    } else if (!dead) {
        const double d = direction();
        if (d > 91 && d < 269)
            xscale = std::abs(xscale);
        else if (d < 89 || d > 271)
            xscale = -std::abs(xscale);
        runFrames(*this, runCycle);
    } else {
        frame = lying;
        depth = deadDepth;
    }
    setGain(tunes_CH1_moonlight, playing(sfx_CH1_killed) ? 0 : 1);
}

void CH1_deer::fall() {
    // Without this test a second touch would play the sound again.
    if (dead) return;
    play(sfx_CH1_killed);
    dead = 1;
    setSpeed(0);
}

void CH1_deer::touch(CH1_abe&) { fall(); }

void CH1_deerHANDLER::created() {
    if (ch1(world()).CH1_ENDDEMO == 1) {
        destroy();
        return;
    }
    spawnchance = randomInt(1, 3);
    if (spawnchance == 1) create<CH1_deer>(x, y);
}

void CH1_stampede::created() {
    sprite = spr_CH1_deer;
    frameSpeed = 0;
    frame = CH1_deer::runA;
    xscale = -1; // facing right
    setMotion(runspeed, 0);
}

void CH1_stampede::step() {
    depth = -y;
    runFrames(*this, runCycle);
    if (x > world().roomWidth() + gonePast) destroy();
}

VORSA_OBJECT(CH1_deer);
VORSA_OBJECT(CH1_ending4Deer);
VORSA_OBJECT(CH1_deerHANDLER);
VORSA_OBJECT(CH1_stampede);

} // namespace chapter1
