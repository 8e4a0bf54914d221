/*
 * Puts the wretch in John's place: he goes on moving unseen, and at the end of each step the
 * wretch copies his position, facing and movement, from which its picture, music and rumble
 * follow. The fields overpass and dead carry which way it climbed out and whether it was run over.
 * The truck's touch kills John and leaves the smear, while a mark's touch destroys the wretch,
 * which shows John again.
 */
#include "chapter2/clearing/wretch.hpp"

#include "chapter2/clearing/road.hpp"
#include "chapter2/death.hpp"
#include "chapter2/john.hpp"
#include "chapter2/state.hpp"
#include "chapter2/warps.hpp"

#include "kit/player.hpp"

#include "shell/pad.hpp"
#include "shell/progress.hpp"
#include "shell/state.hpp"
#include "shell/store.hpp"

#include "assets/chapter2/clearing.hpp"
#include "assets/chapter2/sprites.hpp"

namespace chapter2 {

namespace {

constexpr std::string_view runOverStat = "STAT_GLOB_pendejo";

// Climbing out of the ditch's foot, the wretch remembers which way it took.
const HookFill climbsOut{CrossingHook::wretchOverpass, [](kit::Crossing& c) {
                             // At x 415 this writes 1, at x 416 it writes 0; with no wretch in the
                             // world nothing is written.
                             if (auto* w = c.world.first<CH2_wretch>())
                                 w->overpass = w->x <= CH2_wretch::overpassLane ? 1 : 0;
                         }};

} // namespace

VORSA_OBJECT(CH2_wretch);
VORSA_OBJECT(CH2_wretchOverpassTrig);

void CH2_wretch::created() {
    auto& w = world();
    w.input().clear();
    sprite = spr_CH2_wretch;
    frameSpeed = 0;
    if (auto* john = kit::player(w)) {
        john->alpha = 0;
        x = john->x;
        y = john->y;
    }
    setGain(tunes_CH2_wretch, 0);
    play(tunes_CH2_wretch, true);
    overpass = 0;
    dead = 0;
    state = State::crouched;
}

void CH2_wretch::endStep() {
    // follow() uses the player unchecked, so it needs this test. lie() comes second so that its
    // picture and still pad win over what follow() set in the same step.
    if (kit::player(world())) follow();
    if (dead == 1) lie();
}

void CH2_wretch::follow() {
    auto& w = world();
    const auto& john = *kit::player(w);
    if (!playing(tunes_CH2_wretch)) play(tunes_CH2_wretch, true);
    depth = -y;
    x = john.x;
    y = john.y;
    face(john.lastdir);
    state = john.moving > 0 ? State::loping : State::crouched;
    const bool loping = state == State::loping;
    frameSpeed = loping ? 1 : 0;
    shell::ZQ_rumble(w, loping ? tremble : 0);
    // Standing still mutes the tune without stopping it, so moving again brings it back wherever
    // it has got to.
    setGain(tunes_CH2_wretch, loping ? 1 : 0);
}

void CH2_wretch::face(engine::SpriteId johnFacing) {
    // Its picture for the way he faces; his cross pose leaves it as it was.
    struct Look {
        engine::SpriteId john, wretch;
        double xscale;
    };
    // Left and right share one picture, mirrored by an xscale of -1.
    const Look looks[] = {{spr_CH2_johnDOWN, spr_CH2_wretchDOWN, 1},
                          {spr_CH2_johnUP, spr_CH2_wretchUP, 1},
                          {spr_CH2_johnRIGHT, spr_CH2_wretch, 1},
                          {spr_CH2_johnLEFT, spr_CH2_wretch, -1}};
    for (const Look& l : looks)
        if (l.john == johnFacing) {
            sprite = l.wretch;
            xscale = l.xscale;
        }
}

void CH2_wretch::lie() {
    auto& w = world();
    state = State::dead;
    w.each<CH2_johnkill>([](CH2_johnkill& body) { body.alpha = 0; });
    sprite = spr_CH2_mikeSplat;
    frameSpeed = 0;
    frame = 0;
    xscale = 1;
    shell::ZQ_rumble(w, 0);
}

void CH2_wretch::touch(CH2_truck&) {
    // The truck can overlap the smear for several steps; only the first touch may count and kill.
    if (dead == 1) return;
    auto& w = world();
    // The store counts the players who were ever run over here, once each.
    auto& sp = shell::globals(w).endings;
    if (sp.SP_PENDEJO2 == 0) shell::ZQ_countStat(w, runOverStat);
    sp.SP_PENDEJO2 = 1;
    shell::ZQ_writeSP(w);
    dead = 1;
    // The death room's start reads this to choose the wretch's own picture and tune.
    ch2(w).CH2_WRETCHMORTIS = 1;
    CH2_killJohn(w);
    w.each<CH2_johnkill>([](CH2_johnkill& body) { body.alpha = 0; });
    shell::ZQ_rumble(w, 0);
}

void CH2_wretch::touch(CH2_wretchOverpassTrig&) {
    stop(tunes_CH2_wretch);
    world().destroy<CH2_wretchOverpassTrig>();
    destroy();
}

void CH2_wretch::destroyed() {
    auto& w = world();
    shell::ZQ_rumble(w, 0);
    // After a death there may be no player left to show.
    if (auto* john = kit::player(w)) john->alpha = 1;
}

bool wretchScare(const engine::World& world) {
    const auto* john = kit::player(world);
    return world.exists<CH2_wretch>() && john && john->moving > 0;
}

} // namespace chapter2
