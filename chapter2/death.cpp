#include "chapter2/death.hpp"

#include "chapter2/pause.hpp"
#include "chapter2/state.hpp"

#include "kit/stand_in.hpp"

#include "shell/settings.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/pictures.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/chapter2/tunes.hpp"
#include "assets/hub/rooms.hpp"

namespace chapter2 {

namespace {

/// The body lies this far above where he stood.
constexpr double bodyAbove = -14;

constinit shell::HookList<DeathEnds> deathEnds{"what a death ends in chapter 2"};
const shell::Needed deathEndsNeeded{deathEnds};

} // namespace

shell::HookList<DeathEnds>& whatADeathEnds() { return deathEnds; }

const kit::DeathRoad& CH2_death() {
    // A save that will not serve leaves the player on the chapter's page, the file kept.
    static const kit::DeathRoad death{{.deathRoom = rm_CH2_mortem,
                                       .loadSave = &CH2_loadSave,
                                       .unreadable = rm_ZQ_CH2,
                                       .killed = sfx_CH2_killed,
                                       .removed = {engine::Type::of<CH2_pauseHANDLER>()},
                                       .body = spr_CH2_johnkill,
                                       .splat = spr_CH2_splat,
                                       .below = bodyAbove,
                                       .continueHint = kit::lineRiseAgain},
                                      engine::Type::of<CH2_johnkill>()};
    return death;
}

void CH2_killJohn(engine::World& world) { CH2_death().kill(world); }

void CH2_johnkill::ended() {
    // The death room must not find the wretch over nobody, nor a companion at its side.
    world().destroy<kit::johnStandIn>();
}

void CH2_bloodDrop::created() {
    sprite = spr_CH2_bloodDrop;
    frameSpeed = 0;
    depth = -y;
}

void CH2_bloodDrop::step() {
    if (hp == 0) {
        destroy();
        return;
    }
    --hp;
}

const engine::RoomStart mortemStart{
    rm_CH2_mortem, [](engine::World& w) {
        shell::views(w);
        w.input().clear();
        for (DeathEnds ends : deathEnds.entries()) ends(w);
        // The truck's victim gets a death of his own.
        const bool wretch = ch2(w).CH2_WRETCHMORTIS == 1;
        if (auto* picture = w.layer("picture"))
            picture->sprite = wretch ? spr_CH2_wretchMortem : spr_CH2_mortem;
        w.sound().play(wretch ? tunes_CH2_wretchMortem : tunes_mortem);
        kit::marathonDeath(w);
    }};

VORSA_OBJECT(CH2_johnkill);
VORSA_OBJECT(CH2_deadjohn);
VORSA_OBJECT(CH2_splat);
VORSA_OBJECT(CH2_bloodDrop);
VORSA_OBJECT(CH2_mortemroom);

} // namespace chapter2
