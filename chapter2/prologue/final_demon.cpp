/*
 * Lights the basement once John takes the flashlight, sets the shared tunnel demon up as the final
 * demon, and drops figures around John while that fight lasts. The CH2P_FINALDEMON flag ties the
 * fight together: finalDemonFell sets it, finalDemonBeaten reports it through the demon's row, and
 * a spawner created after that destroys itself. The demon adds no behaviour of his own here, only
 * the row of data he returns. The spawner runs on its own countdown and reads John's position and
 * heading afresh at each turn.
 */
#include "chapter2/prologue/final_demon.hpp"

#include "chapter2/prologue/figures.hpp"
#include "chapter2/prologue/names.hpp"
#include "chapter2/prologue/overlays.hpp"
#include "chapter2/prologue/state.hpp"
#include "chapter2/prologue/warps.hpp"

#include "chapter2/lines.hpp"

#include "assets/chapter2/prologue.hpp"
#include "assets/chapter2/tunes.hpp"
#include "assets/chapter2/sprites.hpp"

#include <array>

namespace chapter2::prologue {

// ---- The flashlight and the rooms' art -------------------------------------------------------

void CH2P_flashlight::created() {
    auto& w = world();
    // The flag removes the flashlight in the basement only; created in another room it is set up
    // even with CH2P_HASLIGHT at 1.
    if (w.room() == rm_CH2P_basement && ch2p(w).CH2P_HASLIGHT == 1) {
        destroy();
        return;
    }
    holdPicture(*this, spr_CH2P_flashlight);
    depth = 0;
}

void CH2P_flashlight::touch(kit::Player&) {
    auto& w = world();
    w.create<CH2P_BEAUT_basement>(0, 0, 0);
    w.create<CH2P_WALLS_basement>(0, 0, -2000);
    w.create<CH2P_COLL_basement>(0, -69, 0);
    w.create<CH2P_potaThingy>(539, 843);
    w.create<CH2P_potaThingy>(766, 853);
    play(sfx_CH2P_itempickup);
    w.destroy<CH2P_barrierLEFT>();
    w.destroy<CH2P_barrierRIGHT>();
    w.destroy<CH2P_barrierDOWN>();
    // Must be set before addFlashlightCone, which returns without making a cone while this flag is
    // not 1.
    ch2p(w).CH2P_HASLIGHT = 1;
    addFlashlightCone(w);
    constexpr int points = 10;
    addScore(w, points);
    destroy();
}

void CH2P_roomArt::created() {
    // picture() is virtual, so this one set-up serves each art type and a new one needs only its
    // own picture.
    sprite = picture();
    frameSpeed = 0;
}

engine::SpriteId CH2P_BEAUT_basement::picture() const { return spr_CH2P_BEAUT_basement; }
engine::SpriteId CH2P_WALLS_basement::picture() const { return spr_CH2P_WALLS_basement; }
engine::SpriteId CH2P_BEAUT_finalDemon::picture() const { return spr_CH2P_BEAUT_finalDemon; }
engine::SpriteId CH2P_WALLS_finalDemon::picture() const { return spr_CH2P_WALLS_finalDemon; }

// ---- The final demon -------------------------------------------------------------------------

namespace {

const std::array<engine::Type, 3> finalDemonArt{engine::Type::of<CH2P_BEAUT_finalDemon>(),
                                                engine::Type::of<CH2P_WALLS_finalDemon>(),
                                                engine::Type::of<CH2P_COLL_finalDemon>()};

bool finalDemonBeaten(const engine::World& w) {
    // The const_cast is there for ch2p, which wants a mutable world; the flag is only read.
    return ch2p(const_cast<engine::World&>(w)).CH2P_FINALDEMON == 1;
}

void finalDemonFell(engine::World& w) {
    // The spawner has to go along with the barrier: its step puts up a new CH2P_barrierUP whenever
    // John is below y 320 and none stands, so left alive it would close the way again.
    w.destroy<CH2P_demoBossHANDLER>();
    w.destroy<CH2P_barrierUP>();
    auto& s = ch2p(w);
    s.CH2P_FINALDEMON = 1;
    constexpr int points = 50, afterTheDemon = 4;
    addScore(w, points);
    s.CH2P_CORNDEMONSCORE = afterTheDemon;
}

/// The prologue's demon was written apart from the tunnels', in every one of these ways.
const chapter2::TunnelDemonRow finalDemonRow{.plain = spr_CH2P_basementDemon,
                                             .wounded = spr_CH2P_basementDemonDamaged,
                                             .wakes = 114,
                                             .returns = 107,
                                             .dies = 108,
                                             .taunts = {111, 112, 113},
                                             .hides = {109, 110},
                                             .hurt = sfx_CH2P_girlDamage,
                                             .crash = sfx_CH2P_carCrash,
                                             .tune = tunes_basementDemon,
                                             .dark = engine::Type::of<CH2P_flashlightOverlay>(),
                                             .beaten = &finalDemonBeaten,
                                             .fell = &finalDemonFell,
                                             .clearedByKill = finalDemonArt,
                                             .manner = {.testsBeforeLowering = true,
                                                        .woundedAsleep = true,
                                                        .woundSeenInStep = true,
                                                        .woundBlinkRunsOn = true,
                                                        .reachesHisBox = true,
                                                        .depthBeforeStep = true,
                                                        .mirroredLevel = true,
                                                        .tuneWaitsByName = true}};

} // namespace

const chapter2::TunnelDemonRow& CH2P_basementDemon::row() const { return finalDemonRow; }

// ---- The spawner -----------------------------------------------------------------------------

void CH2P_demoBossHANDLER::created() {
    if (ch2p(world()).CH2P_FINALDEMON == 1) destroy();
}

void CH2P_demoBossHANDLER::step() {
    auto& w = world();
    kit::Player* j = kit::player(w);
    // Everything below works from John's position, so without him the spawner ends itself instead
    // of waiting for his return.
    if (!j) {
        destroy();
        return;
    }
    constexpr double cameDown = 320, barrierY = 132;
    // The barrier takes its x and its scales from the way up, so it is as wide as the warp it
    // blocks. If the room has no such warp, none is made and the test runs again next step.
    if (j->y > cameDown && !w.exists<CH2P_barrierUP>())
        if (const auto* way = w.first<CH2P_scrnwarpUP>()) {
            auto& barrier = w.create<CH2P_barrierUP>(way->x, barrierY);
            barrier.xscale = way->xscale;
            barrier.yscale = way->yscale;
        }
    // The timer is tested before it is lowered. Starting at 45, it lets the first turn come on the
    // 46th step; a reset to 30 drops to 29 in the same step and reaches 0 again 30 steps later.
    if (spookTimer == 0) {
        auto& r = w.random();
        const double s = r.range(0, 1) == 0 ? -1 : 1;
        const auto way = j->way();
        const double px = j->x, py = j->y;
        constexpr double behind = 270, ahead = 250, aside = 225;
        // Going up or down, or with no heading, which counts as down. John at (600, 600) going up
        // gives dy -1: the figure's point is (600, 870), behind him, and the child's is (375, 350)
        // or (825, 350), ahead and to one side.
        if (!way || way->dy != 0) {
            const double dy = way && way->dy < 0 ? -1 : 1;
            spawnx = px, spawny = py - dy * behind;
            runChildx = px + aside * s, runChildy = py + dy * ahead;
        } else {
            const double dx = way->dx > 0 ? 1 : -1;
            spawnx = px - dx * behind, spawny = py;
            runChildx = px + dx * ahead, runChildy = py + aside * s;
        }
        spawn = r.range(1, 5);
        const std::array<engine::Type, 5> spawnBois{
            engine::Type::of<CH2P_scarePair>(), engine::Type::of<CH2P_bossSymbols>(),
            engine::Type::of<CH2P_shadowcrawler>(), engine::Type::of<CH2P_potaThingy>(),
            engine::Type::of<CH2P_runningChild>()};
        // spawn runs from 1 to 5 and the array from 0 to 4. The child has to stay in the last
        // place, because childSlot picks it out by number for its own point and bounds.
        const engine::Type kind = spawnBois[static_cast<std::size_t>(spawn - 1)];
        constexpr int childSlot = 5;
        // One of each kind at a time. If the kind drawn is still about, or its point falls outside
        // the bounds, nothing is made and the turn is lost, as the timer is reset either way.
        if (!w.exists(kind)) {
            if (spawn == childSlot) {
                if (PlayBox::left < runChildx && runChildx < PlayBox::right &&
                    PlayBox::top < runChildy && runChildy < PlayBox::bottom)
                    w.create(kind, runChildx, runChildy);
            } else {
                constexpr double left = 230, right = 1066, top = 372, bottom = 924;
                // The right and bottom edges count as inside, the left and top do not. John at
                // (600, 600) going down puts the point at y 330, above 372, so no figure appears.
                if (left < spawnx && spawnx <= right && top < spawny && spawny <= bottom)
                    w.create(kind, spawnx, spawny);
            }
        }
        spookTimer = r.range(0, 2) * 15 + 30;
    }
    --spookTimer;
}

VORSA_OBJECT(CH2P_flashlight);
VORSA_OBJECT(CH2P_roomArt);
VORSA_OBJECT(CH2P_roomWalls);
VORSA_OBJECT(CH2P_BEAUT_basement);
VORSA_OBJECT(CH2P_WALLS_basement);
VORSA_OBJECT(CH2P_COLL_basement);
VORSA_OBJECT(CH2P_BEAUT_finalDemon);
VORSA_OBJECT(CH2P_WALLS_finalDemon);
VORSA_OBJECT(CH2P_COLL_finalDemon);
VORSA_OBJECT(CH2P_basementDemon);
VORSA_OBJECT(CH2P_demoBossHANDLER);

} // namespace chapter2::prologue
