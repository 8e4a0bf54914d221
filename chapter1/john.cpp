/*
 * Drives John through chapter 1: his walk, the woods music around him, and his way into the house.
 * Two objects share that entry. On contact with the key in hand, John's touch() freezes him and
 * fades the music, while the door's touch() destroys the door; its destroyed() then sets John's
 * alarm, which moves him to the hall.
 */
#include "chapter1/john.hpp"

#include "chapter1/death.hpp"
#include "chapter1/lines.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/pause.hpp"
#include "chapter1/state.hpp"

#include "kit/player.hpp"

#include "shell/mode.hpp"
#include "shell/progress.hpp"
#include "shell/state.hpp"
#include "shell/store.hpp"
#include "shell/voices.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"

#include <cmath>

namespace chapter1 {

using engine::SoundId;

const kit::Facings& johnFacings() {
    static const kit::Facings f{spr_CH1_johnDOWN, spr_CH1_johnUP, spr_CH1_johnRIGHT,
                                spr_CH1_johnLEFT, spr_CH1_johnCROSS};
    return f;
}

namespace {

/// The lines of the locked door and of the message on the wall, under which the woods go quiet.
constexpr int duckingSlots[] = {4, 5};
/// The hue of the invincible flicker, on a 0 to 255 scale.
constexpr engine::Colour invincibleTint = 0x00FF80; // hue 60, full saturation and value

// Constant-initialised, so that start-up registrations in other files can add to it in whatever
// order they run.
constinit shell::HookList<engine::Type> company{"what keeps John company in chapter 1"};
const shell::Needed companyNeeded{company};

} // namespace

shell::HookList<engine::Type>& johnsCompany() { return company; }

const kit::PlayerRules& johnRules() {
    static const kit::PlayerRules rules{.facings = johnFacings(),
                                        .walls = engine::Type::of<CH1_COLL>(),
                                        .blocked = &CH1_coldircheck,
                                        .killRoad = &killRoad(Death::general)};
    return rules;
}

void CH1_coldircheck(engine::Instance&) {}

void CH1_john::created() {
    lastdir = spr_CH1_johnDOWN;
    sprite = spr_CH1_johnDOWN;
    frameSpeed = 0;
    setDirection(270);
    for (const engine::Type type : company.entries())
        if (!world().exists(type)) world().create(type, 0, 0);
    addLightOverlay(world());
}

void CH1_john::destroyed() {
    for (const engine::Type type : company.entries()) world().destroyWithInactive(type);
}

void CH1_john::step() {
    auto& w = world();
    CH1State& s = ch1(w);
    walkOn(s.CH1_HASGUN == 0);
    depth = -y;

    // The override flag keeps this block from undoing the fade that touch(CH1_door&) starts. The
    // resume() below sits inside the playing() test, so it depends on a paused track still
    // counting as playing.
    if (w.sound().playing(tunes_CH1_moonlight) && s.CH1_AUDIOOVERRIDE == 0) {
        bool quiet = w.sound().playing(sfx_CH1_itempickup);
        for (int slot : duckingSlots)
            quiet = quiet || (voice(w, slot).valid() && w.sound().playing(voice(w, slot)));
        // Muted, the track runs on unheard; the clown's laugh instead holds it at its place.
        w.sound().setGain(tunes_CH1_moonlight, quiet ? 0 : 1);
        if (w.sound().playing(sfx_CH1_clownlaugh))
            w.sound().pause(tunes_CH1_moonlight);
        else
            w.sound().resume(tunes_CH1_moonlight);
    }

    // Comes after walkOn() so that it cancels this step's sideways speed; motion up and down is
    // left alone.
    if (w.room() == rm_CH1_houseEXT && (x <= 0 || x >= w.roomWidth())) setHspeed(0);
    stopAtWalls();

    colour = engine::white;
    if (debugInvincible && w.steps() % 2 == 1) colour = invincibleTint;
}

void CH1_john::touch(CH1_door&) {
    CH1State& s = ch1(world());
    // Keep this test equal to the one in CH1_door::touch. If only the door's passed, John could
    // walk on during the 15 steps before his alarm.
    if (s.CH1_HASKEY != 1 || s.CH1_ENDING != 0) return;
    canmove = 0;
    s.CH1_AUDIOOVERRIDE = 1;
    setGain(tunes_CH1_moonlight, 0, 1000);
}

void CH1_john::alarm(int n) {
    if (n != houseEntryAlarm) return;
    auto& w = world();
    w.sound().stopAll();
    // John persists between rooms, so he carries this position into the hall, where the room start
    // gives him back canmove.
    x = 516;
    y = 850;
    w.goTo(rm_CH1_1F_entrance);
    w.create<CH1_blackScrn>(0, 0);
    shell::ZQ_gimmeCheev(w, "CHEEV_CH1_house");
}

void CH1_holy::created() {
    lit = 0;
    sprite = spr_CH1_holy;
}

void CH1_holy::draw() {
    if (lit == 1) drawSelf();
}

void CH1_door::created() {
    sprite = spr_CH1_door;
    depth = 10;
}

void CH1_door::touch(CH1_john&) {
    CH1State& s = ch1(world());
    // With the key held but CH1_ENDING set, neither branch runs and the door stays. The exists()
    // test below keeps lasting contact from stacking up lines.
    if (s.CH1_HASKEY == 1 && s.CH1_ENDING == 0) {
        play(sfx_curtain);
        destroy();
    } else if (s.CH1_HASKEY != 1 && !exists<CH1_itslocked>()) {
        create<CH1_itslocked>(0, 0, kit::lineDepth);
    }
}

void CH1_door::destroyed() {
    each<CH1_john>([](CH1_john& j) { j.alarms[CH1_john::houseEntryAlarm] = 15; });
}

VORSA_OBJECT(CH1_COLL);
VORSA_OBJECT(CH1_john);
VORSA_OBJECT(CH1_holy);
VORSA_OBJECT(CH1_door);

} // namespace chapter1
