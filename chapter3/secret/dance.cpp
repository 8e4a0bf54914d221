// Through the curtain: the dance, the gurney down the secret stair, and the crying in the two
// rooms below it.

#include "chapter3/secret/secret.hpp"

#include "chapter3/clinic/clinic.hpp"
#include "chapter3/clinic/gurney.hpp"

#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"

#include "shell/overlays.hpp"
#include "shell/pad.hpp"
#include "shell/settings.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/secret.hpp"

#include <array>

namespace chapter3 {

namespace {

constexpr double scale = 6.75;
constexpr int loud = 10, quiet = 1, musical = 2;

/// The rooms below the stair lay out the screen and the pause menu like the clinic's.
void roomBelow(engine::World& w) {
    shell::views(w);
    screenLayers(w);
    addPauseMenu(w);
}

/// The stair: John at its top after the dance, still hidden on the gurney that falls.
const engine::RoomStart secretStairs{rm_clinicSecretStairs, &roomBelow};
const engine::RoomStart danceRoom{rm_CINE_demonDance, &shell::views};

/// The cellar at the foot: the crying starts, and the first time in, the crash is saved.
const engine::RoomStart cellar{rm_clinicSecret01, [](engine::World& w) {
                                   roomBelow(w);
                                   auto& s = ch3(w);
                                   if (s.MOMMY == 0 && !w.exists<babyCryHANDLER>())
                                       w.create<babyCryHANDLER>(0, 0);
                                   if (s.GURNEYCRASH == 0) {
                                       s.GURNEYCRASH = 1;
                                       CH3_writeSave(w, true);
                                   }
                               }};
const engine::RoomStart nursery{rm_clinicSecret02, &roomBelow};

constexpr std::array<engine::SoundId, 12> cries{
    sfx_babyCry_a, sfx_babyCry_b, sfx_babyCry_c, sfx_babyCry_d, sfx_babyCry_e, sfx_babyCry_f,
    sfx_babyCry_g, sfx_babyCry_h, sfx_babyCry_i, sfx_babyCry_j, sfx_babyCry_k, sfx_babyCry_l};

} // namespace

std::span<const engine::SoundId> babyCries() { return cries; }

engine::SoundId babyCry(engine::World& world) {
    return cries[static_cast<std::size_t>(world.random().range(0, cries.size() - 1))];
}

// ---- The dance ------------------------------------------------------------------------------

void CINE_demonDance::created() {
    world().sound().play(bgm_CHIII_creepyClinic, false, loud);
    begin(spr_CINE_demonDance, scale, cineDepth);
}

void CINE_demonDance::reached(int shown) {
    auto& snd = world().sound();
    // He screams as their hands reach him, and the end comes in as the gurney goes over.
    const int agony = cue("agony"), fall = cue("fall");
    if (shown >= agony && shown < agony + 2 && !snd.playing(sfx_johnInAgony))
        snd.play(sfx_johnInAgony, false, loud);
    if (shown >= fall && shown < fall + 2 && !snd.playing(sfx_ending01))
        snd.play(sfx_ending01, false, musical);
}

void CINE_demonDance::finish() {
    auto& w = world();
    w.sound().stopAll();
    constexpr double atTheTop = 170;
    if (john* j = w.first<john>()) {
        j->x = w.roomWidth() / 2.0;
        j->y = atTheTop;
    }
    ZQ_freezeJohn(w, true);
    w.create<shell::blackScrn>(0, 0).persistent = true;
    w.goTo(rm_clinicSecretStairs);
}

// ---- Down the stair --------------------------------------------------------------------------

void secretStairGurney::created() {
    if (ch3(world()).GURNEYCRASH == 1) {
        destroy();
        return;
    }
    world().sound().play(sfx_john_goingDownStairs, false, loud);
    sprite = spr_JohnGurney_v;
    xscale = yscale = scale;
    frameSpeed = 0.5;
    setHspeed(0);
    depth = -y;
}

void secretStairGurney::beginStep() {
    if (y < foot) return;
    auto& w = world();
    w.sound().play(sfx_carCrash, false, loud);
    w.create<shell::ZQ_rumbleFade>(0, 0);
    constexpr double cellarX = 285, cellarY = 860;
    if (john* j = w.first<john>()) {
        j->x = cellarX;
        j->y = cellarY;
    }
    w.destroy<johnGurney>();
    ZQ_unfreezeJohn(w);
    w.create<shell::blackScrn>(0, 0).persistent = true;
    w.goTo(rm_clinicSecret01);
    destroy();
}

void secretStairGurney::step() {
    // It falls faster with every step it has run.
    setVspeed(origvspeed + t);
    ++t;
    depth = -y;
}

// ---- The crying ------------------------------------------------------------------------------

void babyCryHANDLER::created() {
    cry = babyCry(world());
    world().sound().play(cry, false, quiet);
}

void babyCryHANDLER::step() {
    auto& w = world();
    auto& snd = w.sound();
    if (!snd.playing(cry)) {
        cry = babyCry(w);
        snd.play(cry, false, quiet);
    }
    // Faint at the foot of the stair, louder one room deeper, gone anywhere else.
    constexpr double atTheFoot = 0.1, deeper = 0.25;
    if (w.room() == rm_clinicSecret01)
        snd.setGain(cry, atTheFoot);
    else if (w.room() == rm_clinicSecret02)
        snd.setGain(cry, deeper);
    else
        destroy();
}

VORSA_OBJECT(CINE_demonDance);
VORSA_OBJECT(secretStairGurney);
VORSA_OBJECT(babyCryHANDLER);

} // namespace chapter3
