// A new chapter opens on the road: the car drives in and stops, and John is given to the player
// where it stopped; the opening saves first, so continuing that save plays it again.
#include "chapter1/overlays.hpp"
#include "chapter1/road/start.hpp"
#include "chapter1/woods/grid.hpp"

#include "chapter1/chapter1_fixture.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/tunes.hpp"

#include <gtest/gtest.h>

namespace {

using namespace chapter1;
using fixture::Chapter1Test;

struct Opening : Chapter1Test {
    void newGame(int gameMode) {
        CH1_initGlobals(*world);
        ch1().CH1_GAMEMODE = gameMode;
        ch1().CH1_TURBO = 1;
        world->enter(rm_CH1_STARTINTRO);
    }
};

TEST_F(Opening, TheOldMenuMusicKeeperAndItsHymnEndWhereTheChapterBegins) {
    world->create<CH1_mainMenuMusicHANDLER>(0, 0);
    ASSERT_TRUE(world->sound().playing(tunes_CH1_beThouMyVision));
    newGame(0);
    EXPECT_FALSE(world->exists<CH1_mainMenuMusicHANDLER>());
    EXPECT_FALSE(world->sound().playing(tunes_CH1_beThouMyVision));
}

TEST_F(Opening, ANewGameSavesDrivesInAndGivesJohnTheRoadAt864By612) {
    ch1().CH1_MIKESPEED = 30;
    ch1().CH1_FOUNDCLOWN = 1;
    newGame(1);
    const auto save = user.lines(saveFile);
    ASSERT_EQ(save.size(), static_cast<std::size_t>(saveLines));
    EXPECT_EQ(save[2], "rm_CH1_STARTINTRO");
    EXPECT_EQ(save[3], "-100");
    EXPECT_EQ(save[4], "-100");
    EXPECT_EQ(ch1().CH1_MIKESPEED, 18);
    EXPECT_EQ(ch1().CH1_FOUNDCLOWN, 0);

    // Through both shots John is hidden and still, and so is the flashlight's darkness.
    int shown = 0, moved = 0, lit = 0;
    for (int n = 0; world->room() != rm_CH1_START && n < 400; ++n) {
        step(fixture::holding({engine::Key::right}));
        if (world->room() == rm_CH1_START) break;
        const auto* j = john();
        ASSERT_NE(j, nullptr);
        shown += j->alpha != 0;
        moved += j->x != -100;
        world->each<CH1_lightOverlay>([&](CH1_lightOverlay& o) { lit += o.alpha != 0; });
    }
    ASSERT_EQ(world->room(), rm_CH1_START);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(lit, 0);

    const auto* j = john();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->x, roadStartX);
    EXPECT_EQ(j->y, roadStartY);
    EXPECT_EQ(j->canmove, 1);
    EXPECT_EQ(j->alpha, 1);
    step();
    const auto* light = world->first<CH1_lightOverlay>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->alpha, 1) << "the darkness of the game mode comes with the road";
}

TEST_F(Opening, TheCarRollsFiftyStepsToItsStopAndTheShotChangesInTheNext) {
    newGame(0);
    CH1_car* car = nullptr;
    for (int n = 0; !car && n < 400; ++n) {
        step();
        car = world->first<CH1_car>();
    }
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->x, 1344);
    EXPECT_EQ(car->y, 576);
    // The car goes with its room: keep where it was last seen, never the car itself.
    double lastX = car->x, lastY = car->y;
    int rolling = 0;
    for (int n = 0; n < 60 && world->room() == rm_CH1_STARTINTRO; ++n) {
        step();
        if (world->room() != rm_CH1_STARTINTRO) break;
        rolling += car->x != lastX;
        lastX = car->x;
        lastY = car->y;
        EXPECT_LE(car->depth, 10);
    }
    EXPECT_EQ(rolling, 50);
    EXPECT_NEAR(lastX, CH1_car::stopX, 1);
    EXPECT_NEAR(lastY, CH1_car::stopY, 1);
    step();
    EXPECT_EQ(world->room(), rm_CH1_STARTINTRO2);
}

TEST_F(Opening, ContinuingTheOpeningsSavePlaysItAgain) {
    newGame(0);
    step();
    ch1().CH1_MIKESPEED = 26;
    CH1_loadSave(*world);
    step();
    ASSERT_EQ(world->room(), rm_CH1_STARTINTRO);
    EXPECT_EQ(ch1().CH1_MIKESPEED, 18);
    EXPECT_EQ(john()->alpha, 0);
    EXPECT_GT(stepsUntil(rm_CH1_START), 100);
    EXPECT_EQ(john()->x, roadStartX);
}

} // namespace
