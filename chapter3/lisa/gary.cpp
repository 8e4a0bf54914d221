// Gary's face coming out of the dark to John, and his two first words to him; and the end of the
// second day when his seal does not break, the empty lift going down.

#include "chapter3/lisa/lisa.hpp"

#include "chapter3/apartments/elevator.hpp"
#include "chapter3/house/house.hpp"
#include "chapter3/seals/seals.hpp"

#include "chapter3/core/state.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"

#include "engine/assets.hpp"
#include "engine/world.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/lisa.hpp"
#include "assets/shell/sfx.hpp"

#include <cmath>
#include <numbers>

namespace chapter3 {

namespace {

constexpr double scale = 6.75;
constexpr int effectPriority = 10, musicPriority = 2;

/// Where the days go on after Gary's greeting.
constexpr engine::RoomId fifthFlashback{"rm_FB5_angel"};
/// The sounds of the fifth flashback.
constexpr int angelGroup = 14;

/// The lift going down: John is held out of sight, and no lift runs in it.
const engine::RoomStart outro{rm_outroElevator, [](engine::World& w) {
                                  shell::views(w);
                                  w.create<shell::fadeFromBlack>(0, 0).unfreeze = 0;
                                  w.destroy<elevatorHANDLER>();
                              }};

/// Gary in the dark: the fade in holds John where he is, and Gary speaks a while after.
const engine::RoomStart greeting{rm_CINE_helloJohn, [](engine::World& w) {
                                     shell::views(w);
                                     w.input().clear();
                                     w.create<shell::fadeFromBlack>(0, 0).unfreeze = 0;
                                 }};

} // namespace

// ---- Gary comes -----------------------------------------------------------------------------

void demoEnding1Trig::step() {
    auto& w = world();
    const kit::Player* j = w.first<kit::Player>();
    if (!j || w.exists<lisa>() || ch3(w).ALU != 1) return;
    if (j->x <= fromX || j->x >= toX || j->y <= y) return;
    w.sound().play(sfx_demon, false, effectPriority);
    ZQ_freezeJohn(w, false);
    constexpr double garyX = 637, garyY = 705;
    w.create<demoEnding1Gary>(garyX, garyY);
    destroy();
}

void demoEnding1Gary::created() {
    sprite = spr_demoEnding1Gary;
    xscale = yscale = scale;
    frameSpeed = 0;
    depth = -7;
}

void demoEnding1Gary::step() {
    if (--t > 0) return;
    auto& w = world();
    // John is held out of sight, not taken away: what follows Gary's greeting needs him.
    ZQ_freezeJohn(w, true);
    w.create<CINE_demoEnding01Gary>(0, 0);
    destroy();
}

void CINE_demoEnding01Gary::created() {
    sprite = spr_CINE_demoEnding01Gary;
    xscale = yscale = scale;
    depth = -6000;
    frameSpeed = 1;
    world().sound().play(tunes_haunter, false, musicPriority);
    armSkip();
}

void CINE_demoEnding01Gary::step() {
    auto& w = world();
    if (skipHeld()) {
        w.sound().stopAll();
        goOnToComing(w, rm_CINE_helloJohn);
        destroy();
        return;
    }
    // At his last look the picture all but stops, and eases back to its pace.
    constexpr double easeUntil = 5 * std::numbers::pi, ease = 0.2;
    if (frame >= slowsFrom && t < easeUntil) {
        ++t;
        frameSpeed = 0.5 - 0.5 * std::cos(ease * t);
    }
    ++i;
    if (i >= musicFrom && !w.sound().playing(sfx_ending01))
        w.sound().play(sfx_ending01, false, effectPriority);
    if (i == leavesAt) {
        if (w.sound().playing(tunes_haunter)) w.sound().stop(tunes_haunter);
        goOnToComing(w, rm_CINE_helloJohn);
        destroy();
    }
}

namespace {

constexpr kit::LineRules garyLine(int n, double steps) {
    kit::LineRules r = spokenLine(n, garyColour, kit::LineEnd::immediate, kit::lineSteps(steps));
    r.depth = -5000;
    r.waitsFor = {};
    r.box = false;
    r.voiceGated = true;
    return r;
}

} // namespace

const kit::LineRules& gary_helloJohn::rules() const {
    static constexpr auto r = garyLine(121, 39);
    return r;
}
void gary_helloJohn::ended() { world().create<gary_niceToMeetYou>(0, 0); }

const kit::LineRules& gary_niceToMeetYou::rules() const {
    static constexpr auto r = garyLine(122, 84.45);
    return r;
}
void gary_niceToMeetYou::began() {
    ch3(world()).CH3_AUDIOGROUP = angelGroup;
    loadAudioGroup(world(), angelGroup);
}
void gary_niceToMeetYou::ended() { goOnToComing(world(), fifthFlashback); }

void GL_helloJohn::step() {
    if (++t == speaksAfter) world().create<gary_helloJohn>(0, 0);
}

// ---- The lift going down ----------------------------------------------------------------------

void OutroElevatorHANDLER::step() {
    auto& w = world();
    ++t;
    if (t == fadesAt) w.create<shell::fadeToBlack>(0, 0);
    if (t < endsAt) {
        ZQ_freezeJohn(w, true);
        return;
    }
    if (t > endsAt) return;
    intoTheThirdDay(w);
}

/// Gary's two lines.
constexpr shell::VoiceLine garyRecordings[] = {
    {121, vo_CH3_121, vo_JP_CH3_121},
    {122, vo_CH3_122, vo_JP_CH3_122},
};
const VoiceFill garyVoices{garyRecordings};

VORSA_OBJECT(demoEnding1Trig);
VORSA_OBJECT(demoEnding1Gary);
VORSA_OBJECT(CINE_demoEnding01Gary);
VORSA_OBJECT(GL_helloJohn);
VORSA_OBJECT(gary_helloJohn);
VORSA_OBJECT(gary_niceToMeetYou);
VORSA_OBJECT(OutroElevatorHANDLER);

} // namespace chapter3
