/*
 * Plays the prologue's two cinematics and shows its close looks on top of the kit's classes. A
 * cinematic silences the game and begins its sprite in created(), may act on given frames in
 * reached(), and picks the next room in finish(). A close look only names its picture, which the
 * shared created() shows.
 */
#include "chapter2/prologue/cinematics.hpp"

#include "chapter2/prologue/figures.hpp"
#include "chapter2/prologue/john.hpp"
#include "chapter2/prologue/names.hpp"
#include "chapter2/prologue/overlays.hpp"
#include "chapter2/prologue/pause.hpp"
#include "chapter2/prologue/state.hpp"

#include "shell/pad.hpp"
#include "shell/state.hpp"

namespace chapter2::prologue {

void CH2P_witchCine::created() {
    world().sound().stopAll();
    play(sfx_CH2P_mannequins);
    begin(spr_CH2P_witchCine, cinematicScale, cinematicDepth);
}

void CH2P_witchCine::step() {
    depth = cinematicDepth;
    kit::cineObject::step();
}

void CH2P_witchCine::finish() {
    auto& w = world();
    if (auto* john = w.first<CH2P_john>()) john->canmove = 1;
    w.goTo(rm_CH2P_basement);
}

void CH2P_cineDemoEnding02::created() {
    auto& w = world();
    if (w.exists<CH2P_pauseHANDLER>()) {
        w.deactivate<CH2P_pauseHANDLER>();
        w.deactivate<CH2P_wretch>();
    }
    w.sound().stopAll();
    begin(spr_CH2P_cineDemoEnding02, cinematicScale, cinematicDepth);
}

void CH2P_cineDemoEnding02::step() {
    depth = cinematicDepth;
    kit::cineObject::step();
    // The base step may end the cinematic; going on would set the rumble again after finish() had
    // cleared it.
    if (!alive()) return;
    // The witch's scream shakes the pad for as long as it lasts.
    shell::ZQ_rumble(world(), world().sound().playing(sfx_CH2P_witchEnding02) ? 1 : 0);
}

// The wretch's music starts at frame 5 and is cut at frame 88 by stopAll(), which has to come
// before the scream is played or it would silence that too.
void CH2P_cineDemoEnding02::reached(int shown) {
    auto& sound = world().sound();
    if (shown == screamAt) {
        sound.stopAll();
        constexpr double screamGain = 0.75;
        sound.setGain(sound.play(sfx_CH2P_witchEnding02), screamGain);
    }
    if (shown == wretchMusicAt) play(tunes_CH2_wretch02);
}

void CH2P_cineDemoEnding02::finish() {
    auto& w = world();
    // A skip can fall in the middle of the scream, so both sound and rumble are ended here. A
    // cinematic that runs to its end leaves its sound alone.
    if (skipped) {
        w.sound().stopAll();
        shell::ZQ_rumble(w, 0);
    }
    w.goTo(rm_CH2P_demoEnding01);
}

// Calls the derived type's picture(), so a new close look needs only that override unless it has
// behaviour of its own.
void CH2P_closeLook::created() { show(picture(), scale, closeLookDepth); }

engine::SpriteId CH2P_CL_thrallWreck::picture() const { return spr_CH2P_CL_thrallWreck; }
engine::SpriteId CH2P_CL_silverCross::picture() const { return spr_CH2_CL_silverCross; }
engine::SpriteId CH2P_CL_secondDeath::picture() const { return spr_CH2P_CL_secondDeath; }
engine::SpriteId CH2P_CL_relic::picture() const { return spr_CH2P_CL_relic; }
engine::SpriteId CH2P_CL_doveStainedGlass::picture() const { return spr_CH2_CL_doveStainedGlass; }
engine::SpriteId CH2P_CL_saintStainedGlass::picture() const { return spr_CH2_CL_saintStainedGlass; }
engine::SpriteId CH2P_CL_crossStainedGlass::picture() const { return spr_CH2_CL_crossStainedGlass; }
engine::SpriteId CH2P_CL_scarecrow::picture() const { return spr_CH2P_CL_scarecrow; }
engine::SpriteId CH2P_CL_topScore::picture() const { return spr_CH2P_CL_topScore; }

void CH2P_CL_scarecrow::step() {
    kit::closeLook::step();
    // Set after the base step, so the score decides the frame shown even if the base has moved it
    // on.
    frame = ch2p(world()).CH2P_CORNDEMONSCORE;
}

void CH2P_CL_topScore::created() {
    CH2P_closeLook::created();
    // The sprite holds one frame for each text language, so the language number serves directly as
    // the frame.
    frame = shell::globals(world()).languages.ZQ_TEXTLANGUAGE;
    play(tunes_CH2P_topScore);
}

void CH2P_CL_topScore::step() {
    kit::closeLook::step();
    // Stops at 500 and stays there, so the count can be tested at any later time without running
    // on.
    if (counter < counterCap) ++counter;
}

VORSA_OBJECT(CH2P_witchCine);
VORSA_OBJECT(CH2P_cineDemoEnding02);
VORSA_OBJECT(CH2P_closeLook);
VORSA_OBJECT(CH2P_CL_thrallWreck);
VORSA_OBJECT(CH2P_CL_silverCross);
VORSA_OBJECT(CH2P_CL_secondDeath);
VORSA_OBJECT(CH2P_CL_relic);
VORSA_OBJECT(CH2P_CL_doveStainedGlass);
VORSA_OBJECT(CH2P_CL_saintStainedGlass);
VORSA_OBJECT(CH2P_CL_crossStainedGlass);
VORSA_OBJECT(CH2P_CL_scarecrow);
VORSA_OBJECT(CH2P_CL_topScore);

} // namespace chapter2::prologue
