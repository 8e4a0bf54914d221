#include "chapter2/cemetery/cinematics.hpp"

#include "chapter2/cemetery/props.hpp"
#include "chapter2/cleansable.hpp"
#include "chapter2/cemetery/tomb.hpp"
#include "chapter2/demons/guardians.hpp"
#include "chapter2/lines.hpp"
#include "chapter2/music.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/pause.hpp"
#include "chapter2/state.hpp"

#include "kit/player.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/cemetery.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/tunes.hpp"

#include <algorithm>

namespace chapter2 {

namespace {

constexpr double chaseFadeMs = 4000;
constexpr int c1SceneVoice = 73;

void holdPlayer(engine::World& w, int canmove) {
    if (auto* p = kit::player(w)) p->canmove = canmove;
}

/// The demon this scene shows, still waiting for it to end.
bool demonWaits(const engine::World& w) {
    bool waits = false;
    w.each<CH2_c1demon>([&](const CH2_c1demon& d) { waits = waits || d.phase == Phase::intro; });
    return waits;
}

} // namespace

void CH2_cemCinematic::created() {
    auto& w = world();
    holdPlayer(w, 0);
    w.deactivate<CH2_pauseHANDLER>();
    opening();
    begin(picture(), scale, cineDepth);
}

void CH2_cemCinematic::handBack() {
    auto& w = world();
    holdPlayer(w, 1);
    w.activate<CH2_pauseHANDLER>();
}

// ---- The first mirror scene -----------------------------------------------------------------

engine::SpriteId CH2_cine_mirrorJohn01::picture() const { return spr_CH2_cine_mirrorJohn01; }

void CH2_cine_mirrorJohn01::opening() {
    world().sound().stopAll();
    play(sfx_CH2_mannequins);
}

void CH2_cine_mirrorJohn01::finish() {
    auto& w = world();
    w.sound().stopAll();
    play(sfx_CH2_spinningCrosses);
    int released = 0;
    w.each<CH2_seatedThrall>([&](CH2_seatedThrall& thrall) {
        w.create<CH2_loreSpook>(thrall.x, thrall.y);
        ++released;
    });
    w.activate<CH2_pauseHANDLER>();
    // The spirits free him as they go. With every thrall already gone nothing would: he is let
    // go here, and the score stands at least where a spirit would have put it.
    if (released > 0) return;
    holdPlayer(w, 1);
    auto& score = ch2(w).CH2_CEMSCORE;
    score = std::max(score, 1);
    showTombScore(w);
}

// ---- The second mirror scene ----------------------------------------------------------------

engine::SpriteId CH2_cine_mirrorJohn02::picture() const { return spr_CH2_cine_mirrorJohn02; }

void CH2_cine_mirrorJohn02::opening() {
    world().sound().stopAll();
    world().sound().play(tunes_haunter, true);
}

void CH2_cine_mirrorJohn02::reached(int f) {
    if (f == cue("knife")) play(sfx_CH2_knife);
}

void CH2_cine_mirrorJohn02::finish() {
    auto& w = world();
    w.sound().stopAll();
    w.create<CH2_blackScrn>(0, 0);
    w.create<CH2_key>(w.roomWidth() / 2.0, CH2_key::inTomb);
    handBack();
    w.create<CH2_bloodEmitter>(0, 0);
    w.each<CH2_BEAUT_TOMB>([](CH2_BEAUT_TOMB& b) { b.frame = CH2_BEAUT_TOMB::wounded; });
}

// ---- The C1 demon's scene -------------------------------------------------------------------

engine::SpriteId CH2_cine_c1demon::picture() const { return spr_CH2_cine_c1demon; }

void CH2_cine_c1demon::opening() {
    auto& w = world();
    w.sound().stopAll();
    w.sound().play(tunes_haunter, true);
    w.sound().play(voice(w, c1SceneVoice));
}

void CH2_cine_c1demon::reached(int f) {
    // Two frames before the end the chase music starts under the scene, still silent, but only
    // for a demon still there to chase.
    if (f == frames() - 3 && demonWaits(world())) world().sound().play(tunes_haunterLoop, true);
}

void CH2_cine_c1demon::finish() {
    auto& w = world();
    if (playing(tunes_haunter)) stop(tunes_haunter);
    stop(voice(w, c1SceneVoice));
    // Worn out while it waited unseen, the demon may already be dying: then there is no chase
    // to start, and its death must not be undone.
    if (demonWaits(w)) {
        keepPlaying(w, tunes_haunterLoop);
        setGain(tunes_haunterLoop, 1, chaseFadeMs);
    }
    w.create<CH2_blackScrn>(0, 0);
    handBack();
    w.each<CH2_c1demon>([](CH2_c1demon& d) {
        if (d.phase == Phase::intro) d.phase = Phase::attack;
    });
}

VORSA_OBJECT(CH2_cine_mirrorJohn01);
VORSA_OBJECT(CH2_cine_mirrorJohn02);
VORSA_OBJECT(CH2_cine_c1demon);

namespace {
const shell::Fill c1Scene{guardianScenes(),
                          GuardianScenes{.c1Intro = engine::Type::of<CH2_cine_c1demon>()}};
} // namespace

} // namespace chapter2
