#include "chapter2/death.hpp"

#include "chapter2/church/ghost.hpp"
#include "chapter2/demons/stalker.hpp"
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

constexpr kit::KillRules johnkillRules{.deathRoom = rm_CH2_mortem};
constexpr kit::KillRules deadjohnRules{.deathRoom = rm_CH2_mortem, .quietsEveryStep = false};
constexpr kit::KillRules splatRules{
    .deathRoom = rm_CH2_mortem, .clearsInput = false, .quietsEveryStep = false};

/// The body lies this far above where he stood.
constexpr double bodyAbove = -14;

} // namespace

const kit::KillRoad& killRoad() {
    static const kit::KillRoad road{.body = engine::Type::of<CH2_johnkill>(),
                                    .dy = bodyAbove,
                                    .sound = sfx_CH2_killed,
                                    .removed = {engine::Type::of<CH2_pauseHANDLER>()},
                                    .rules = johnkillRules};
    return road;
}

void CH2_killJohn(engine::World& world) { kit::runKillRoad(world, killRoad()); }

void CH2_johnkill::created() {
    sprite = spr_CH2_johnkill;
    frameSpeed = 0;
    depth = -y;
    KillBody::created();
}

void CH2_johnkill::step() {
    if (!clock.step(world(), road ? road->rules : ownRules())) return;
    // The death room must not find the wretch over nobody, nor a companion at its side.
    world().destroy<kit::johnStandIn>();
}

const kit::KillRules& CH2_johnkill::ownRules() const { return johnkillRules; }

void CH2_deadjohn::created() {
    sprite = spr_CH2_johnkill;
    frameSpeed = 0;
    depth = -y;
    KillBody::created();
}

const kit::KillRules& CH2_deadjohn::ownRules() const { return deadjohnRules; }

void CH2_splat::created() {
    sprite = spr_CH2_splat;
    frameSpeed = 0;
    KillBody::created();
}

const kit::KillRules& CH2_splat::ownRules() const { return splatRules; }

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

void CH2_mortemroom::created() { kit::countDeath(world()); }

void CH2_mortemroom::step() {
    // A save that will not serve leaves the player on the chapter's page, the file kept.
    kit::continueFromDeath(world(), &CH2_loadSave, rm_ZQ_CH2);
}

const engine::RoomStart mortemStart{
    rm_CH2_mortem, [](engine::World& w) {
        shell::views(w);
        w.input().clear();
        w.destroy<CH2_stalkerDemon>(); // a death ends the summoning
        // and the church's haunting, whose count of screens would bring the charger again
        // on a quick return to a save by the church's door
        endHaunting(w);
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
