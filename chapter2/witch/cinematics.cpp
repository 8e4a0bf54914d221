/*
 * Plays full-screen picture scenes and ties sound, pad rumble and John's freedom to move to their
 * frames. In each scene created sets the sound and shows the picture through the shared base,
 * reached fires effects at given frames, and finish clears up and hands over to what comes next. A
 * skip can bring finish before the later frames are reached, so it also stops sounds that may not
 * have started. Two scenes set the rumble on each step from whether a sound is playing; the last
 * switches it on and off by frame.
 */
#include "chapter2/witch/cinematics.hpp"

#include "chapter2/garcia/garcia.hpp"
#include "chapter2/lines.hpp"
#include "chapter2/music.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/pause.hpp"
#include "chapter2/state.hpp"
#include "chapter2/witch/sounds.hpp"
#include "chapter2/witch/witch.hpp"

#include "kit/player.hpp"
#include "shell/pad.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/prologue.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/tunes.hpp"
#include "assets/chapter2/clearing.hpp"
#include "assets/chapter2/witch.hpp"

namespace chapter2 {

namespace {

/// Garcia comes in where John came up from.
constexpr double garciaArrives = 760;

void rumbleWhile(engine::World& w, bool shaking) { shell::ZQ_rumble(w, shaking ? 1 : 0); }

} // namespace

void CH2_witchCinematic::show(engine::SpriteId picture) { begin(picture, scale, cineDepth); }

void CH2_witchCinematic::step() {
    depth = cineDepth;
    cineObject::step();
}

// ---- The encounter --------------------------------------------------------------------------

void CH2_cine_witchEncounter::created() {
    auto& w = world();
    // Paired with the activate in finish, which has to run for pausing to work again.
    w.deactivate<CH2_pauseHANDLER>();
    play(tunes_haunter);
    w.create<CH2_blackScrn>(0, 0);
    show(spr_CH2_cine_witchEncounter);
}

void CH2_cine_witchEncounter::step() {
    CH2_witchCinematic::step();
    // The base step may have ended the scene, and finish has then put the rumble to 0; going on
    // could start it again.
    if (!alive()) return;
    // voiceOf stays 0 until the line is spoken, so there is no rumble before that. It names this
    // one playing of the voice.
    rumbleWhile(world(), voiceOf != 0 && world().sound().playing(engine::VoiceId{voiceOf}));
}

void CH2_cine_witchEncounter::reached(int f) {
    auto& w = world();
    constexpr int speaks = 8, firstWound = 44, lastWound = 55, crash = 56;
    if (f == speaks) voiceOf = play(voice(w, slot));
    // A fresh hiss of the burning every step: she catches fire in the light.
    if (f >= firstWound && f <= lastWound) play(sfx_CH2_girlDamage, true);
    if (f == crash) {
        stop(tunes_haunter);
        if (!playing(sfx_CH2_carCrash)) play(sfx_CH2_carCrash);
        stop(sfx_CH2_girlDamage);
    }
}

void CH2_cine_witchEncounter::finish() {
    auto& w = world();
    stop(voice(w, slot));
    stop(sfx_CH2_girlDamage);
    stop(tunes_haunter);
    stop(sfx_CH2_carCrash);
    w.activate<CH2_pauseHANDLER>();
    shell::ZQ_rumble(w, 0);
    w.create<CH2_blackScrn>(0, 0);
    w.create<CH2_coopGarcia>(w.roomWidth() / 2.0, garciaArrives);
}

// ---- The battle start -----------------------------------------------------------------------

void CH2_cineDemoEnding02::created() {
    world().sound().stopAll();
    show(spr_CH2_cine_demoEnding02);
}

void CH2_cineDemoEnding02::step() {
    auto& w = world();
    // Comes before the base step, so that if the scene ends in that step, the unfreezing in finish
    // has the last word.
    shell::ZQ_freezeJohn<kit::Player>(w, true);
    CH2_witchCinematic::step();
    if (!alive()) return;
    rumbleWhile(w, playing(witchEnding));
}

void CH2_cineDemoEnding02::reached(int f) {
    auto& w = world();
    if (f == cue("wakes")) play(tunes_CH2_wretch02);
    if (f == cue("scream")) {
        // Cuts the waking tune, and must come before the scream or it would silence that too.
        w.sound().stopAll();
        play(witchEnding);
        setGain(witchEnding, 0.75);
    }
}

void CH2_cineDemoEnding02::finish() {
    auto& w = world();
    stop(witchEnding);
    stop(tunes_CH2_wretch02);
    shell::ZQ_unfreezeJohn<kit::Player>(w);
    // The scene's own sounds are stopped above, before the battle begins. If no witch is in the
    // room, no battle starts.
    if (auto* witch = w.first<CH2_witch>()) witch->beginBattleOne();
    keepPlaying(w, basementDemonTune);
    setGain(basementDemonTune, 0.5);
    shell::ZQ_rumble(w, 0);
}

// ---- Her end --------------------------------------------------------------------------------

void CH2_cine_witchDefeated::created() {
    auto& w = world();
    if (auto* p = kit::player(w)) p->canmove = 0;
    w.destroy<CH2_pauseHANDLER>();
    w.sound().stopAll();
    play(sfx_CH2_witchShort07);
    play(sfx_CH2_knife);
    play(tunes_haunter);
    show(spr_CH2_cine_witchDefeated);
}

void CH2_cine_witchDefeated::reached(int f) {
    auto& w = world();
    constexpr int agony = 42, wakes = 65;
    if (f == tearsFrom) {
        // Set once here and left on until frame 65, as this scene has no step of its own to renew
        // it.
        shell::ZQ_rumble(w, 1);
        play(sfx_CH2_witchLong01);
        play(sfx_CH2_handReveal);
        play(tunes_mikescreen);
        setGain(tunes_mikescreen, 0.3);
    }
    if (f == agony) play(sfx_CH2_johnInAgony);
    if (f == wakes) {
        shell::ZQ_rumble(w, 0);
        w.sound().stopAll();
        play(sfx_CH2_wakeUpJohn);
    }
}

void CH2_cine_witchDefeated::finish() {
    auto& w = world();
    w.sound().stopAll();
    shell::ZQ_rumble(w, 0);
    // Read before goTo, while the current room is still the one she died in.
    ch2(w).CH2_LASTROOM = std::string(w.room().name);
    w.goTo(rm_CH2_MM);
    // Undoes the 0.3 set when the picture tears, so the tune is not left quiet for its next use.
    setGain(tunes_mikescreen, 1);
}

VORSA_OBJECT(CH2_cine_witchEncounter);
VORSA_OBJECT(CH2_cineDemoEnding02);
VORSA_OBJECT(CH2_cine_witchDefeated);

} // namespace chapter2
