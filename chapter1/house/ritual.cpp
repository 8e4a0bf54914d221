/*
 * Runs the girl's first approach to John. Crossing the trigger creates CH1_cinegirl at the top of
 * the room; she steers at him on each step while her StalkTrail drops marks and drives the pad,
 * and her touch changes to the nightmare room. The registrations at the end add her to the area
 * moments and the blocker types.
 */
#include "chapter1/house/ritual.hpp"

#include "chapter1/john.hpp"
#include "chapter1/state.hpp"
#include "chapter1/moments.hpp"
#include "chapter1/notes.hpp"

#include "kit/player.hpp"
#include "kit/zone.hpp"

#include "shell/pad.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"

#include <cmath>

namespace chapter1 {

namespace {

constexpr int symbolFrames = 21;
constexpr int scatter = 50; ///< px round her that a mark may fall
constexpr double markDepth = -2000;
constexpr int pulseCycle = 30;

} // namespace

void CH1_symbols::created() {
    sprite = spr_CH1_symbols;
    frameSpeed = 0;
    frame = randomInt(0, symbolFrames - 1);
    depth = markDepth;
}

void CH1_symbols::step() {
    if (++age >= lasts) destroy();
}

double StalkTrail::pulse(int at) {
    const double t = at;
    // The beats reach about 0.79 at t 4 and 0.34 at t 16. The falling term takes the curve below
    // zero between and after them, so the caller passes on negative values too.
    return -0.6 * std::cos(0.6 * t) - 0.05 * (t + 1) + 0.6;
}

void StalkTrail::start(engine::Instance& girl, int firstMost) {
    symbolspawn = girl.randomInt(8, firstMost);
}

void StalkTrail::step(engine::Instance& girl) {
    // Counts down before testing, so a draw of 8 leaves a mark on the eighth step. Without start()
    // the very first step would leave one.
    if (--symbolspawn <= 0) {
        girl.create<CH1_symbols>(std::round(girl.x) + girl.randomInt(-scatter, scatter),
                                 std::round(girl.y) + girl.randomInt(-scatter, scatter), markDepth);
        symbolspawn = girl.randomInt(8, 15);
    }
    shell::ZQ_rumble(girl.world(), pulse(t));
    t += 2;
    if (t >= pulseCycle) t = 0;
}

void CH1_TRIG_ritualroom::created() {
    kit::takeZoneShape(*this);
    const CH1State& s = ch1(world());
    if (s.CH1_GIRLUP == 1 || s.CH1_GIRLBOSS == 1 || s.CH1_BOSSWIN == 1) destroy();
}

void CH1_TRIG_ritualroom::touch(kit::Player&) {
    // The zone stays after the first contact, so this latch keeps further contact from making a
    // second girl.
    if (collide != 0) return;
    collide = 1;
    create<CH1_cinegirl>(world().roomWidth() / 2.0, 0);
}

void CH1_cinegirl::created() {
    sprite = spr_CH1_cinegirl;
    trail.start(*this);
    play(sfx_CH1_cinegirl, true);
    // Silenced first, so that the swell climbs from 0.
    setGain(sfx_CH1_cinegirl, 0);
    setGain(sfx_CH1_cinegirl, 1, swellMs);
}

void CH1_cinegirl::step() {
    depth = -y;
    if (const kit::Player* john = first<kit::Player>()) moveToward(john->x, john->y, pace);
    trail.step(*this);
}

void CH1_cinegirl::touch(kit::Player&) {
    auto& w = world();
    stop(sfx_CH1_cinegirl);
    // Her trail sends no more pulses once she is gone, so the last one is ended here.
    shell::ZQ_rumble(w, 0);
    w.goTo(rm_CH1_NIGHTMARE_house);
}

VORSA_OBJECT(CH1_symbols);
VORSA_OBJECT(CH1_TRIG_ritualroom);
VORSA_OBJECT(CH1_cinegirl);

namespace {
const shell::Fill ritualScare{areaMoments(), Moment{[](const engine::World& w) {
                                  return w.room() == rm_CH1_ritualroom && w.exists<CH1_cinegirl>();
                              }}};
const shell::Fill ritualBlocks{blockerTypes(),
                               BlockerType{Blocker::cinegirl, engine::Type::of<CH1_cinegirl>()}};
} // namespace

} // namespace chapter1
