#include "chapter1/moments.hpp"

#include "chapter1/attic/boss_girl.hpp"
#include "chapter1/attic/cinematics.hpp"
#include "chapter1/attic/true_girl.hpp"
#include "chapter1/finale/road.hpp"
#include "chapter1/house/girl.hpp"
#include "chapter1/house/nightmare.hpp"
#include "chapter1/house/ritual.hpp"
#include "chapter1/mirror/hellzone.hpp"
#include "chapter1/woods/chaser.hpp"

#include "shell/filters.hpp"
#include "shell/road.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/tunes.hpp"

namespace chapter1 {

namespace {

using Moment = bool (*)(const engine::World&);

bool mikeScreens(const engine::World& w) {
    return w.sound().playing(tunes_mikescreen) || w.exists<CH1_mikeScrn>() ||
           w.exists<CH1_mikeKillScreen>();
}

/// The haunting girl on him, or rushing him.
bool girlStrikes(const engine::World& w) {
    bool strikes = false;
    w.each<CH1_girlNME>([&](const CH1_girlNME& g) {
        strikes =
            strikes || g.phase == CH1_girlNME::Phase::grab || g.phase == CH1_girlNME::Phase::lunge;
    });
    return strikes;
}

/// The attic girl's rush across where he stood, or her true form's lunge after her shot.
bool bossStrikes(const engine::World& w) {
    bool strikes = false;
    w.each<CH1_bossGirl>(
        [&](const CH1_bossGirl& g) { strikes = strikes || g.phase == CH1_bossGirl::Phase::rush; });
    w.each<CH1_trueGirl>(
        [&](const CH1_trueGirl& g) { strikes = strikes || g.phase == CH1_trueGirl::Phase::lunge; });
    return strikes;
}

/// While John is about.
constexpr Moment withJohn[] = {
    [](const engine::World& w) { return w.exists<CH1_abe>(); },
    &shell::titleOverItsIntro,
    &mikeScreens,
    [](const engine::World& w) {
        const CH1_endMike* mike = w.first<CH1_endMike>();
        return mike && mike->shot == 0;
    },
    [](const engine::World& w) {
        const CH1_mirrorDemon* demon = w.first<CH1_mirrorDemon>();
        return demon && demon->close == 1;
    },
    [](const engine::World& w) {
        return w.room() == rm_CH1_ritualroom && w.exists<CH1_cinegirl>();
    },
    [](const engine::World& w) { return w.exists<CH1_NIGHTMARE_girl>(); },
    &girlStrikes,
    &bossStrikes,
    [](const engine::World& w) { return w.exists<CH1_shadow2>(); },
    // The sheet coming off, the hand out of her and her true form falling apart.
    [](const engine::World& w) { return w.exists<CH1_bossCinematic>(); },
};

} // namespace

bool scaryMoment(const engine::World& world) {
    for (Moment m : withJohn)
        if (m(world)) return true;
    return false;
}

bool scaryWithoutJohn(const engine::World& world) {
    // Over the title intro only the title itself counts, and that is the hub's.
    return world.room() != shell::road::rm_CH1_intro && mikeScreens(world);
}

} // namespace chapter1
