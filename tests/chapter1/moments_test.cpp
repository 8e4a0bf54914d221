// The picture jitters while Mike hunts or his face fills the screen, and only then.
#include "chapter1/woods/chaser.hpp"

#include "chapter1/chapter1_fixture.hpp"

#include "shell/filters.hpp"

#include "assets/chapter1.hpp"

#include <gtest/gtest.h>

namespace {

using namespace chapter1;
using fixture::Chapter1Test;

using Moments = Chapter1Test;

TEST_F(Moments, MikeAndHisScreensAreScaryWithJohnAboutOrFrozenAway) {
    const struct {
        const char* what;
        void (*make)(engine::World&);
        bool frozen, scary;
    } cases[] = {
        {"a quiet road", [](engine::World&) {}, false, false},
        {"Mike hunting", [](engine::World& w) { w.create<CH1_abe>(100, 100); }, false, true},
        {"the catch", [](engine::World& w) { w.create<CH1_mikeKillScreen>(); }, false, true},
        {"the refused pause", [](engine::World& w) { w.create<CH1_mikeScrn>(); }, true, true},
        {"its music alone", [](engine::World& w) { w.sound().play(tunes_mikescreen); }, true, true},
        {"a frozen quiet road", [](engine::World&) {}, true, false},
    };
    for (const auto& c : cases) {
        SetUp();
        enterWithJohn(rm_CH1_roadEAST, 600, 600).debugInvincible = 1;
        c.make(*world);
        if (c.frozen) world->deactivate<CH1_john>();
        EXPECT_EQ(shell::scaryMoment(*world), c.scary) << c.what;
    }
}

} // namespace
