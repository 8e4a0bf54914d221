// The settings screen opened from a paused chapter: it lies over the frozen world, and leaving it,
// kept or undone, brings back the pause menu still paused.
#include "chapter1/pause.hpp"

#include "chapter1/chapter1_fixture.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"
#include "shell/settings_screen.hpp"

#include "assets/chapter1/rooms.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace chapter1;
using engine::Key;
using fixture::Chapter1Test;
using fixture::Frame;
using shell::configsHANDLER;

struct PauseSettings : Chapter1Test {
    void tap(Key k) {
        step(Frame().press(k));
        steps(8); // past every cursor's wait
    }
    CH1_pauseHANDLER* menu() { return world->first<CH1_pauseHANDLER>(); }
};

TEST_F(PauseSettings, TheOptionsRowOpensTheSettingsOverTheFrozenChapterAndLeavingThemPausesAgain) {
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "saved" : "backed out of");
        SetUp();
        enterWithJohn(rm_CH1_roadEAST, 600, 600);
        world->destroy<CH1_pauseHANDLER>();
        addPauseMenu(*world);
        const double volume = g().settings.ZQ_CONFIG_MASTERVOL;
        tap(Key::escape);
        tap(Key::down); // from resume to the notes row
        tap(Key::down); // and on to the options
        tap(Key::space);

        auto* screen = world->first<configsHANDLER>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(menu(), nullptr) << "the pause menu waits, put away";
        EXPECT_EQ(john(), nullptr) << "the chapter stays frozen";
        EXPECT_TRUE(world->exists<shell::plainBlack>());

        screen->menu = {configsHANDLER::volumeRow, 0};
        for (int i = 0; i < 5; ++i) step(Frame().hold(Key::left));
        step();
        EXPECT_NEAR(world->sound().masterGain(), volume - 0.05, 1e-9);
        if (keep) {
            screen->menu = {configsHANDLER::saveRow, 0};
            tap(Key::space); // arms
            tap(Key::space);
        } else {
            tap(Key::escape);
        }
        EXPECT_FALSE(world->exists<configsHANDLER>());
        EXPECT_FALSE(world->exists<shell::plainBlack>());
        const double kept = keep ? volume - 0.05 : volume;
        EXPECT_NEAR(g().settings.ZQ_CONFIG_MASTERVOL, kept, 1e-9);
        EXPECT_NEAR(world->sound().masterGain(), kept, 1e-9);
        EXPECT_EQ(user.exists(std::string(shell::settingsFile)), keep);

        ASSERT_NE(menu(), nullptr);
        EXPECT_EQ(menu()->pausestate, 1);
        EXPECT_EQ(john(), nullptr);
        tap(Key::escape);
        EXPECT_EQ(menu()->pausestate, 0);
        EXPECT_NE(john(), nullptr) << "resumed";
    }
}

TEST_F(PauseSettings, ATapInsideTheCooldownWaitsAndAHeldKeyRepeatsEveryThirdStep) {
    enterWithJohn(rm_CH1_roadEAST, 600, 600);
    world->destroy<CH1_pauseHANDLER>();
    addPauseMenu(*world);
    tap(Key::escape);
    step(Frame().press(Key::down));
    step();
    step(Frame().press(Key::down));
    step();
    EXPECT_EQ(menu()->menuPos, CH1_pauseHANDLER::notesRow) << "the second tap came too soon";
    step(Frame().press(Key::down));
    step();
    EXPECT_EQ(menu()->menuPos, CH1_pauseHANDLER::optionsRow);
    using Row = CH1_pauseHANDLER;
    std::vector<int> rows;
    for (int i = 0; i < 5; ++i) {
        step(Frame().hold(Key::up));
        rows.push_back(menu()->menuPos);
    }
    EXPECT_EQ(rows, (std::vector<int>{Row::optionsRow, Row::notesRow, Row::notesRow, Row::notesRow,
                                      Row::resumeRow}))
        << "a held key waits out the last tap's cooldown, then moves every third step";
}

} // namespace
