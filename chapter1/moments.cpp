#include "chapter1/moments.hpp"

#include "chapter1/house/girl.hpp"
#include "chapter1/house/nightmare.hpp"
#include "chapter1/house/ritual.hpp"
#include "chapter1/woods/chaser.hpp"

#include "shell/road.hpp"

#include "assets/chapter1.hpp"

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

/// While John is about. The girl, the attic, the mirror and the final act add their rows as
/// they come into the chapter.
constexpr Moment withJohn[] = {
    [](const engine::World& w) { return w.exists<CH1_abe>(); },
    &mikeScreens,
    [](const engine::World& w) {
        return w.room() == rm_CH1_ritualroom && w.exists<CH1_cinegirl>();
    },
    [](const engine::World& w) { return w.exists<CH1_NIGHTMARE_girl>(); },
    &girlStrikes,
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
