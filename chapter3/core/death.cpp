/*
 * Ends John's life in chapter 3 and leads on to rm_mortem. killJohn() sends him down the shared
 * kill road, while layBody() lays a body of the caller's choice itself; the body types and the
 * thrall's knife give the kit their pictures and rules. Areas take part through DeathFill entries,
 * which name things that go with John, a depth for his body and things to clear afterwards.
 * Entries have to be registered before the first call of killRoad(), which builds its list once.
 */
#include "chapter3/core/death.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/state.hpp"

#include "kit/warp.hpp"

#include "shell/pad.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/voices.hpp"
#include "assets/chapter3/pictures.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/sfx.hpp"
#include "assets/hub/rooms.hpp"
#include "assets/hub/sfx.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace chapter3 {

namespace {

// The list is a local static, built on first use, so DeathFillIn objects in other source files can
// register during static initialization in any order.
std::vector<DeathFill>& fills() {
    static std::vector<DeathFill> list;
    return list;
}

constexpr kit::KillRules gurneyRules{.deathRoom = rm_mortem};
// These rules differ from the gurney's only in clearsInput; both lead to the same death room.
constexpr kit::KillRules splatRules{.deathRoom = rm_mortem, .clearsInput = false};

/// Every body lies this far above where John stood.
constexpr double bodyAbove = -14;
constexpr double roomScale = 6.75;

/// The knife's cry is the thrall's, of chapter 2's voice table.
constexpr int knifeCryPriority = 10;
constexpr int knifePriority = 2;
constexpr int killPriority = 1;

} // namespace

DeathFillIn::DeathFillIn(DeathFill fill) { fills().push_back(fill); }

const kit::DeathRoad& death() {
    static const kit::DeathRoad road{{.deathRoom = rm_mortem,
                                      .loadSave = &CH3_loadSave,
                                      .unreadable = rm_ZQ_CH3,
                                      .killed = sfx_killed,
                                      .removed = {engine::Type::of<pauseHANDLER>()},
                                      .body = spr_johnkill,
                                      .splat = spr_splat,
                                      .below = bodyAbove},
                                     engine::Type::of<johnkill>()};
    return road;
}

const kit::KillRoad& killRoad() {
    // The row's road, and the chapter's warps go with John, and what the areas send with him.
    static const kit::KillRoad road = [] {
        // This is a copy, so the removals added below do not change the road that death() holds.
        kit::KillRoad r = death().road();
        r.removeWarps = &kit::removeEdgeWarps;
        // Runs at the first call only. A fill added later is missed here, though the other loops
        // over fills() read the list afresh each time.
        for (const DeathFill& f : fills())
            if (f.goesWithJohn.valid()) r.removed.push_back(f.goesWithJohn);
        return r;
    }();
    return road;
}

void killJohn(engine::World& world) {
    const john* j = world.first<john>();
    // With no John, or while he is spared, nothing happens at all and even the input is kept, so
    // callers need no check of their own.
    if (!j || j->spared()) return;
    world.input().clear();
    kit::runKillRoad(world, killRoad());
}

// Returns the new body, or null when there is no John to lay down; in that case no sound is
// touched and nothing is destroyed.
engine::Instance* layBody(engine::World& world, engine::Type body) {
    john* j = world.first<john>();
    if (!j) return nullptr;
    // Silence comes first, because stopAll() after the next line would cut off the killed sound as
    // well.
    world.sound().stopAll();
    world.sound().play(sfx_killed, false, killPriority);
    // John at (100.4, 200.6) leaves a body at (100, 187): his position is rounded, then 14 is
    // taken off y. The body is made before he is destroyed because it needs that position.
    engine::Instance* laid = world.create(body, std::round(j->x), std::round(j->y) + bodyAbove);
    j->destroy();
    world.destroy<pauseHANDLER>();
    world.destroy<holy>();
    return laid;
}

void johnkill::created() {
    sprite = spr_johnkill;
    frameSpeed = 0;
    depth = -y;
    // In front of whatever darkness an area has laid over the room.
    for (const DeathFill& f : fills())
        if (f.bodyDepth)
            if (const auto d = f.bodyDepth(world())) {
                // A fill may have no depth to give at the moment. The first one that does wins and
                // later fills are not asked; if none does, -y stands.
                depth = *d;
                break;
            }
    KillBody::created();
}

// The leftBehind things are not on the kill road's list; they stay until this body has ended.
void johnkill::ended() {
    for (const DeathFill& f : fills())
        if (f.leftBehind.valid()) world().destroy(f.leftBehind);
}

// The rules come from the same road that killRoad() starts from, so the death room is set in one
// place for both. The other two bodies use the constants above instead.
const kit::KillRules& johnkill::ownRules() const { return death().rules(kit::BodyKind::fallen); }

void johnGurneyKill::created() {
    sprite = spr_johnGurneyKill;
    frameSpeed = 0;
    xscale = yscale = roomScale;
    depth = -y;
    KillBody::created();
}

const kit::KillRules& johnGurneyKill::ownRules() const { return gurneyRules; }

void splat::created() {
    sprite = spr_splat;
    frameSpeed = 0;
    depth = 0;
    KillBody::created();
}

const kit::KillRules& splat::ownRules() const { return splatRules; }

const kit::KnifeRow& thrallAttack::row() const {
    static const kit::KnifeRow knife{.picture = spr_thrallAttack,
                                     .pauseMenu = engine::Type::of<pauseHANDLER>(),
                                     .cry =
                                         [](const engine::World& w) {
                                             // The row is built once, but this runs whenever the
                                             // kit asks for the cry, so a changed voice language
                                             // is followed.
                                             const bool japanese =
                                                 shell::globals(w).languages.ZQ_VOICELANGUAGE ==
                                                 shell::japanese;
                                             return japanese ? vo_JP_CH2_87 : vo_CH2_87;
                                         },
                                     .cryPriority = knifeCryPriority,
                                     .blade = sfx_knife,
                                     .bladePriority = knifePriority,
                                     .stab = kit::Stab::eachBlow,
                                     .begins =
                                         [](engine::World& w) {
                                             // John is held and the areas' things are gone from
                                             // the start of the attack, before any kill.
                                             // killRoad() lists the same things again, for deaths
                                             // that come without the knife.
                                             ZQ_freezeJohn(w, true);
                                             for (const DeathFill& f : fills())
                                                 if (f.goesWithJohn.valid())
                                                     w.destroy(f.goesWithJohn);
                                         },
                                     .kills = &killJohn};
    return knife;
}

const engine::RoomStart mortemStart{rm_mortem, [](engine::World& w) {
                                        shell::views(w);
                                        w.input().clear();
                                        // Things that came along through the room change are
                                        // removed here, by type, if a fill names them.
                                        for (const DeathFill& f : fills())
                                            if (f.clearedFromDeathRoom.valid())
                                                w.destroy(f.clearedFromDeathRoom);
                                        w.sound().play(tunes_mortem, false, killPriority);
                                        kit::marathonDeath(w);
                                        // The check keeps a second mortemroom from being made when
                                        // one already exists.
                                        if (!w.exists<mortemroom>()) w.create<mortemroom>(0, 0);
                                    }};

VORSA_OBJECT(johnkill);
VORSA_OBJECT(johnGurneyKill);
VORSA_OBJECT(splat);
VORSA_OBJECT(thrallAttack);
VORSA_OBJECT(mortemroom);

} // namespace chapter3
