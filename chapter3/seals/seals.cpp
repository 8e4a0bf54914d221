#include "chapter3/seals/seals.hpp"

#include "chapter3/house/house.hpp"

#include "chapter3/core/john.hpp"

#include "shell/overlays.hpp"
#include "shell/pad.hpp"
#include "shell/settings.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/seals.hpp"

namespace chapter3 {

namespace {

constexpr double scale = 6.75;

/// The seals are seen with John held out of sight; the fade in does not let him go.
const engine::RoomStart sealsRoom{rm_GarySeals1, [](engine::World& w) {
                                      shell::views(w);
                                      ZQ_freezeJohn(w, true);
                                      w.create<shell::fadeFromBlack>(0, 0).unfreeze = 0;
                                  }};

/// The first seal's end: the first day is over, and the night of the rite is dreamt.
void intoTheSecondDay(engine::World& w) {
    w.sound().stopAll();
    ZQ_unfreezeJohn(w);
    constexpr double dreamX = 640, dreamY = 640;
    if (john* j = w.first<john>()) {
        j->x = dreamX;
        j->y = dreamY;
    }
    w.goTo(rm_1986_ritualroom2);
    ch3(w).DAY = 2;
    CH3_writeSave(w, false);
}

bool never(const CH3State&) { return false; }

} // namespace

void GarySeal::created() {
    if (row().gone(ch3(world()))) {
        destroy();
        return;
    }
    sprite = row().picture;
    xscale = yscale = scale;
    frameSpeed = 0;
    depth = -y;
}

void GarySeal::step() {
    auto& w = world();
    if (!row().breaks(ch3(w)) || !row().after) return;
    // Nothing counts until the fade in is over.
    if (w.exists<shell::fadeFromBlack>()) return;
    ++t;
    if (t <= blinksUntil) alpha = -alpha;
    if (t == breaksAt) {
        constexpr int crashPriority = 10;
        w.sound().play(sfx_carCrash, false, crashPriority);
        w.create<shell::ZQ_rumbleFade>(x, y);
        alpha = 1;
        visible = false;
    }
    if (t == fadesAt) w.create<shell::fadeToBlack>(0, 0);
    if (t == endsAt) row().after(w);
}

void intoTheThirdDay(engine::World& w) {
    w.create<shell::blackScrn>(0, 0).persistent = true;
    constexpr double houseX = 640, houseY = 640;
    if (john* j = w.first<john>()) {
        j->x = houseX;
        j->y = houseY;
    }
    ZQ_unfreezeJohn(w);
    w.sound().stopAll();
    ch3(w).DAY = 3;
    constexpr engine::RoomId thirdFlashback{"rm_FB3_ritualroom"};
    goOnToComing(w, thirdFlashback);
}

const GarySeal::Row& CINE_GarySeal1::row() const {
    static constexpr Row first{
        .picture = spr_GarySeal1,
        .gone = [](const CH3State& s) { return s.MOMMY == 1 && (s.DAY == 2 || s.DAY == 3); },
        .breaks = [](const CH3State& s) { return s.DAY == 1 && s.MOMMY == 1; },
        .after = &intoTheSecondDay};
    return first;
}
const GarySeal::Row& CINE_GarySeal2::row() const {
    static constexpr Row second{
        .picture = spr_GarySeal2,
        .gone = [](const CH3State& s) { return s.TIFFANYDEFEATED == 1 && s.DAY == 3; },
        .breaks = [](const CH3State& s) { return s.DAY == 2 && s.TIFFANYDEFEATED == 1; },
        .after = &chapter3::intoTheThirdDay};
    return second;
}
// The third stands unbroken here; what follows its breaking, the way back under the daycare, is
// not yet in the game.
const GarySeal::Row& CINE_GarySeal3::row() const {
    static constexpr Row third{
        .picture = spr_GarySeal3, .gone = &never, .breaks = &never, .after = nullptr};
    return third;
}

VORSA_OBJECT(GarySeal);
VORSA_OBJECT(CINE_GarySeal1);
VORSA_OBJECT(CINE_GarySeal2);
VORSA_OBJECT(CINE_GarySeal3);

} // namespace chapter3
