/*
 * Sets up the prologue's John, the light of his cross and the road his death takes. johnRules and
 * CH2P_death each build one static object on first use and hand out the same one afterwards. The
 * rules point into the death object, so walking into something deadly and a call to CH2P_killJohn
 * share one road. That road leads to the death room, whose start clears the input before the
 * continue is made.
 */
#include "chapter2/prologue/john.hpp"

#include "chapter2/prologue/names.hpp"
#include "chapter2/prologue/pause.hpp"
#include "chapter2/prologue/state.hpp"

#include "shell/settings.hpp"

#include "assets/chapter2/prologue.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/hub/rooms.hpp"

namespace chapter2::prologue {

namespace {

/// The body lies this far below where he stood.
constexpr double bodyBelow = 32;

} // namespace

const kit::PlayerRules& johnRules() {
    // The prologue's John is chapter 2's, in the same coat, under sprites of his own.
    static const kit::Facings facings{spr_CH2P_johnDOWN, spr_CH2P_johnUP, spr_CH2P_johnRIGHT,
                                      spr_CH2P_johnLEFT, spr_CH2P_johnCROSS};
    // killRoad keeps an address inside the static that CH2P_death() returns; that object has to
    // stay static, or the pointer would dangle.
    static const kit::PlayerRules rules{.facings = facings,
                                        .walls = engine::Type::of<CH2P_COLL>(),
                                        .blocked = &CH2P_coldircheck,
                                        .killRoad = &CH2P_death().road()};
    return rules;
}

void CH2P_coldircheck(engine::Instance&) {}

// Picture, last facing and direction are set together so that they agree on down from the first
// step. The pace goes back to 10 for each John created.
void CH2P_john::created() {
    lastdir = spr_CH2P_johnDOWN;
    holdPicture(*this, spr_CH2P_johnDOWN);
    setDirection(270);
    walkspeed = ownPace;
}

void CH2P_john::step() {
    walkOn(true);
    // Taken after the walk, so the depth follows this step's y: at y 600 it is -600, and it falls
    // as he goes down the room.
    depth = -y;
    stopAtWalls();
}

void CH2P_holy::created() {
    sprite = spr_CH2_actualHolyDOWN;
    lit = 0;
}

void CH2P_holy::draw() {
    // The same test as shines(), so the light is seen exactly when it counts as shining.
    if (lit == 1) drawSelf();
}

const kit::DeathRoad& CH2P_death() {
    static const kit::DeathRoad death{{.deathRoom = rm_CH2P_mortem,
                                       .loadSave = &CH2P_loadSave,
                                       .unreadable = rm_ZQ_CH2,
                                       .killed = sfx_CH2P_killed,
                                       .removed = {engine::Type::of<CH2P_pauseHANDLER>()},
                                       .body = spr_CH2_johnkill,
                                       .splat = spr_CH2_splat,
                                       .below = bodyBelow,
                                       .continueHint = kit::lineRiseAgain},
                                      engine::Type::of<CH2P_johnkill>()};
    return death;
}

void CH2P_killJohn(engine::World& world) { CH2P_death().kill(world); }

/// The death room lays out its views and makes its continue, should the room not place one.
const engine::RoomStart mortemStart{rm_CH2P_mortem, [](engine::World& w) {
                                        shell::views(w);
                                        // Drops input left over from the room John died in, so
                                        // that an old press is not taken for the confirm that
                                        // reloads.
                                        w.input().clear();
                                        if (!w.exists<CH2P_mortemroom>())
                                            w.create<CH2P_mortemroom>(0, 0);
                                    }};

std::string_view CH2P_loreSpawnCheck(const kit::Cleansable& prop, const engine::World& world) {
    // first() gives null when there is no John, and that null is passed on as it is; the answer is
    // then "B".
    return kit::loreSpawnCheck(world.first<CH2P_john>(), prop);
}

void CH2P_loreSpook::created() {
    sprite = spr_CH2_loreSpook;
    startSpook(spookDepth, sfx_CH2P_spinningCrosses);
}

VORSA_OBJECT(CH2P_COLL);
VORSA_OBJECT(CH2P_john);
VORSA_OBJECT(CH2P_holy);
VORSA_OBJECT(CH2P_johnkill);
VORSA_OBJECT(CH2P_deadjohn);
VORSA_OBJECT(CH2P_splat);
VORSA_OBJECT(CH2P_mortemroom);
VORSA_OBJECT(CH2P_loreSpook);

} // namespace chapter2::prologue
