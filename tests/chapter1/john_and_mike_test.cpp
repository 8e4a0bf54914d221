// John slides along walls and lowers his cross with the button; Mike's repels count and speed
// him up by the rules; the pause key is refused while he hunts; every death takes the same road.
#include "chapter1/death.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/pause.hpp"
#include "chapter1/woods/chaser.hpp"
#include "chapter1/woods/grid.hpp"
#include "chapter1/woods/props.hpp"

#include "chapter1/chapter1_fixture.hpp"

#include "assets/chapter1/pictures.hpp"
#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sprites.hpp"

#include <gtest/gtest.h>

namespace {

using namespace chapter1;
using engine::Key;
using fixture::Chapter1Test;
using fixture::Frame;
using fixture::holding;

/// A bare stretch of road: its own walls, warps and truck lane taken away.
struct BareRoad : Chapter1Test {
    CH1_john& bareRoad(double x, double y) {
        auto& j = enterWithJohn(rm_CH1_roadEAST, x, y);
        world->destroy<CH1_COLL>();
        world->destroy<CH1_scrnwarp>();
        return j;
    }
    CH1_COLL& wall(double left, double top, double right, double bottom) {
        auto& w = world->create<CH1_COLL>(left, top);
        w.setBox(0, 0, right - left, bottom - top);
        return w;
    }
};

TEST_F(BareRoad, AWallStopsOnlyTheMotionThatRunsIntoIt) {
    constexpr double diag = 10 / 1.4142135623730951; // one axis of a diagonal step at 10
    const struct {
        const char* wallAt;
        double left, top, right, bottom;
        double dx, dy;
    } cases[] = {
        {"right", 0, -200, 40, 200, 0, diag}, // slides down along it
        {"below", -200, 0, 200, 40, diag, 0}, // slides right along it
        {"corner", 0, 0, 40, 40, diag, diag}, // a corner touched by neither axis alone
        {"none", 2000, 2000, 2010, 2010, diag, diag},
    };
    for (const auto& c : cases) {
        SetUp();
        auto& j = bareRoad(600, 600);
        const auto b = j.bounds();
        // Each wall starts one pixel beyond John's box on its side.
        wall(b.right + 1 + c.left, b.bottom + 1 + c.top, b.right + 1 + c.right,
             b.bottom + 1 + c.bottom);
        step(holding({Key::right, Key::down}));
        EXPECT_NEAR(j.x - 600, c.dx, 1e-6) << c.wallAt;
        EXPECT_NEAR(j.y - 600, c.dy, 1e-6) << c.wallAt;
    }
}

TEST_F(BareRoad, TheCrossIsLitOnlyWhileItsButtonIsHeld) {
    bareRoad(600, 600);
    step(Frame{}.press(Key::space));
    EXPECT_EQ(chapter1::CH1_HOLYON(*world), 1);
    step(holding({Key::space}));
    EXPECT_EQ(chapter1::CH1_HOLYON(*world), 1);
    step(Frame{}.release(Key::space));
    EXPECT_EQ(chapter1::CH1_HOLYON(*world), 0);

    // A press while John is frozen lights nothing.
    john()->canmove = 0;
    step(Frame{}.press(Key::space));
    EXPECT_EQ(chapter1::CH1_HOLYON(*world), 0);
}

TEST_F(BareRoad, AReleaseMissedWhileTheWorldStoodFrozenStillLowersTheCross) {
    bareRoad(600, 600);
    step(Frame{}.press(Key::space));
    ASSERT_EQ(chapter1::CH1_HOLYON(*world), 1);
    world->deactivateAll();
    step(holding({Key::space}));
    step(Frame{}.release(Key::space));
    step();
    world->activateAll();
    step();
    EXPECT_EQ(chapter1::CH1_HOLYON(*world), 0);
}

TEST_F(BareRoad, TheFlagReadsDownWhereNoCrossStands) {
    bareRoad(600, 600);
    step(Frame{}.press(Key::space));
    ASSERT_EQ(chapter1::CH1_HOLYON(*world), 1);
    world->destroy<CH1_holy>();
    EXPECT_EQ(chapter1::CH1_HOLYON(*world), 0);
}

/// Mike on a bare road, and John with his cross raised facing up.
struct Repel : BareRoad {
    CH1_abe& mikeAtJohn() {
        auto& j = *john();
        auto& m = world->create<CH1_abeWoods>(j.x, j.y - 5);
        return m;
    }
    /// One step of the raised cross touching Mike, Mike kept from reaching John.
    void repelOnce(CH1_abe& mike) {
        auto& j = *john();
        j.debugInvincible = 1;
        j.lastdir = spr_CH1_johnUP;
        mike.x = j.x;
        mike.y = j.y - 5;
        step(Frame{}.press(Key::space));
    }
};

TEST_F(Repel, EachRepelCountsOnceAndMakesTheNextMikeFaster) {
    bareRoad(600, 600);
    world->create<CH1_scrnwarpUP>(0, -40).setBox(0, 0, 1296, 40);
    // The note of the tenth repel is the notes' business; here it was taken long ago.
    ch1().CH1_LORE_MIKE = 1;
    const struct {
        int score, speedBefore, speedAfter;
        bool endsChasers;
    } cases[] = {
        {0, 18, 20, false},
        {1, 20, 22, false},
        {8, 34, 36, false},
        {9, 36, 38, true},
    };
    for (const auto& c : cases) {
        ch1().CH1_MIKESCORE = c.score;
        ch1().CH1_MIKESPEED = c.speedBefore;
        auto& mike = mikeAtJohn();
        repelOnce(mike);
        EXPECT_EQ(ch1().CH1_MIKESCORE, c.score + 1);
        EXPECT_EQ(ch1().CH1_MIKESPEED, c.speedAfter);
        EXPECT_EQ(mike.repel, 1);
        EXPECT_TRUE(mike.target == engine::Type::of<CH1_scrnwarpUP>()) << "he runs for the top";
        EXPECT_EQ(chapter1::CH1_HOLYON(*world), 0) << "a repel lowers the cross";

        // Touching him again while he flees adds nothing.
        repelOnce(mike);
        EXPECT_EQ(ch1().CH1_MIKESCORE, c.score + 1);
        EXPECT_EQ(ch1().CH1_MIKESPEED, c.speedAfter);
        world->destroy<CH1_abe>();
        step();

        world->create<CH1_abeWoods>(100, 100);
        EXPECT_EQ(world->exists<CH1_abe>(), !c.endsChasers) << c.score;
        world->destroy<CH1_abe>();
        auto& spawner = world->create<CH1_abeHANDLER>();
        EXPECT_EQ(spawner.alive(), !c.endsChasers);
        world->destroy<CH1_abeHANDLER>();
    }
}

TEST_F(Repel, AFleeingMikeRunsAtTheSpeedOfHisRepelAndStillCatches) {
    bareRoad(600, 600);
    world->create<CH1_scrnwarpUP>(0, -40).setBox(0, 0, 1296, 40);
    ch1().CH1_MIKESPEED = 18;
    auto& mike = mikeAtJohn();
    repelOnce(mike);
    const double x0 = mike.x, y0 = mike.y;
    john()->x = 600; // out of his way, well below
    john()->y = 1000;
    step();
    EXPECT_NEAR(std::hypot(mike.x - x0, mike.y - y0), 20, 1e-6)
        << "he flees at the speed his repel gave him";

    john()->debugInvincible = 0;
    john()->x = mike.x;
    john()->y = mike.y;
    step();
    EXPECT_TRUE(world->exists<CH1_mikeKillScreen>());
}

TEST_F(Repel, MikeWaitingWhereJohnArrivesCannotCatchHimInTheStepHeCrosses) {
    // Mike stands just inside the left border of the road; John crosses the right one, and in
    // the step of his crossing he is put down on Mike's side, 36 px in, before the room changes.
    enterWithJohn(rm_CH1_START, 1250, 612);
    ch1().CH1_MIKESPEED = 0;
    world->create<CH1_abeWoods>(36, 612);
    for (int n = 0; n < 10 && world->room() == rm_CH1_START; ++n) step(holding({Key::right}));
    ASSERT_EQ(world->room(), rm_CH1_roadEAST);
    EXPECT_FALSE(world->exists<CH1_mikeKillScreen>());
    EXPECT_EQ(john()->canmove, 1) << "not left frozen in the next room";
    EXPECT_EQ(john()->alpha, 1);
    EXPECT_TRUE(world->exists<CH1_holy>()) << "the world is not left stopped";
}

TEST_F(Repel, TheCabinChaseCountsNothingAndRunsAt12) {
    enterWithJohn(rm_CH1_cabinINSIDE, 546, 300);
    ch1().CH1_MIKESCORE = 10;
    ch1().CH1_MIKESPEED = 30;
    auto& spawner = world->create<CH1_abeHANDLER>();
    ASSERT_TRUE(spawner.alive()) << "the cabin chase comes whatever the score";
    steps(27);
    auto* mike = world->first<CH1_abe>();
    ASSERT_NE(mike, nullptr);
    const double x0 = mike->x, y0 = mike->y;
    step();
    EXPECT_NEAR(std::hypot(mike->x - x0, mike->y - y0), 12, 1e-6);

    repelOnce(*mike);
    EXPECT_EQ(ch1().CH1_MIKESCORE, 10);
    EXPECT_EQ(ch1().CH1_MIKESPEED, 30);
    EXPECT_EQ(mike->repel, 0);
    EXPECT_TRUE(mike->target == engine::Type::of<CH1_shedwarp>());
    EXPECT_EQ(chapter1::CH1_HOLYON(*world), 1) << "the cabin leaves the cross raised";
}

TEST_F(Repel, PauseIsRefusedWhileAnUnrepelledMikeHunts) {
    bareRoad(600, 600);
    addPauseMenu(*world);
    world->create<CH1_scrnwarpUP>(0, -40).setBox(0, 0, 1296, 40);
    john()->debugInvincible = 1;
    auto& mike = world->create<CH1_abeWoods>(600, 100);
    step();

    step(Frame{}.press(Key::escape));
    ASSERT_TRUE(world->exists<CH1_mikeScrn>());
    EXPECT_EQ(world->first<CH1_mikeScrn>()->sprite, spr_CH1_mikeScrn) << "his face, not the catch";
    EXPECT_EQ(world->first<CH1_pauseHANDLER>(), nullptr) << "the menu is frozen, not open";
    const double frozenAt = mike.y;
    step();
    EXPECT_EQ(mike.y, frozenAt) << "the world stands still under the scare";
    step(Frame{}.press(Key::escape));
    step();
    EXPECT_FALSE(world->exists<CH1_mikeScrn>());
    EXPECT_NE(mike.y, frozenAt);

    // Once he has been driven off, the menu opens.
    repelOnce(mike);
    ASSERT_EQ(mike.repel, 1);
    step(Frame{}.press(Key::escape));
    EXPECT_FALSE(world->exists<CH1_mikeScrn>());
    auto* menu = world->first<CH1_pauseHANDLER>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->pausestate, 1);
}

/// Each way to die, with the grids in place and the woods warps about.
struct DeathRoad : BareRoad {
    void gridsAndWarps() {
        world->create<CH1_woodsnavHANDLER>();
        world->create<CH1_ENDDEMO_woodsnavHANDLER>();
        world->create<CH1_scrnwarpLEFT>(-40, 0).setBox(0, 0, 40, 1080);
    }
};

TEST_F(DeathRoad, EveryDeathRemovesBothGridsAndReachesTheDeathRoomAfter45Steps) {
    const struct {
        const char* how;
        void (*kill)(engine::World&);
        bool removesWarps;
    } cases[] = {
        {"the general kill", &CH1_killJohn, true},
        {"Mike's catch",
         [](engine::World& w) {
             w.create<CH1_abeWoods>(300, 300);
             CH1_mikeyKillJohn(w);
         },
         false},
        {"Mike's catch with no Mike", &CH1_mikeyKillJohn, false},
        {"the truck",
         [](engine::World& w) {
             auto* j = w.first<CH1_john>();
             w.create<CH1_truck>(j->x, j->y).touch(*j);
         },
         false},
    };
    for (const auto& c : cases) {
        SetUp();
        bareRoad(600, 600);
        addPauseMenu(*world);
        gridsAndWarps();
        c.kill(*world);
        EXPECT_FALSE(world->exists<CH1_woodsnavHANDLER>()) << c.how;
        EXPECT_FALSE(world->exists<CH1_ENDDEMO_woodsnavHANDLER>()) << c.how;
        EXPECT_FALSE(world->exists<CH1_john>()) << c.how;
        EXPECT_FALSE(world->exists<CH1_holy>()) << c.how;
        EXPECT_FALSE(world->exists<CH1_pauseHANDLER>()) << c.how;
        EXPECT_FALSE(world->exists<CH1_abe>()) << c.how;
        EXPECT_EQ(world->exists<CH1_scrnwarp>(), !c.removesWarps) << c.how;
        const int taken = stepsUntil(rm_CH1_mortem, 100);
        EXPECT_EQ(taken, 45) << c.how;
    }
}

TEST_F(DeathRoad, MikesCatchLaysJohnWhereMikeStoodFacingHisWay) {
    bareRoad(600, 600);
    john()->lastdir = spr_CH1_johnLEFT;
    world->create<CH1_abeWoods>(300, 250);
    CH1_mikeyKillJohn(*world);
    auto* body = world->first<CH1_deadjohn>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->x, 300);
    EXPECT_EQ(body->y, 250);
    EXPECT_EQ(body->frame, 3);

    SetUp();
    bareRoad(600, 600);
    CH1_mikeyKillJohn(*world);
    body = world->first<CH1_deadjohn>();
    ASSERT_NE(body, nullptr) << "without a Mike John lies where he stood";
    EXPECT_EQ(body->x, 600);
    EXPECT_EQ(body->y, 600);
}

TEST_F(DeathRoad, AnInvincibleJohnIsNotKilled) {
    bareRoad(600, 600).debugInvincible = 1;
    gridsAndWarps();
    CH1_killJohn(*world);
    CH1_mikeyKillJohn(*world);
    EXPECT_TRUE(world->exists<CH1_john>());
    EXPECT_TRUE(world->exists<CH1_woodsnavHANDLER>());
}

/// The pool rooms, each of which may stand in any shuffled cell.
constexpr engine::RoomId poolRooms[] = {
    rm_CH1_woods01, rm_CH1_woods02, rm_CH1_woods03, rm_CH1_woods04, rm_CH1_woods05,
    rm_CH1_woods06, rm_CH1_woods07, rm_CH1_woods08, rm_CH1_woods09, rm_CH1_woods10};

TEST_F(Chapter1Test, EveryPoolRoomCanBeEnteredAnywhereAlongItsFourArrivalLines) {
    // A crossing keeps one coordinate, so any point that John can walk to along one pool room's
    // border must be clear where it lands in every other: the simplest way is that all four
    // arrival lines of every pool room are clear.
    constexpr double near = 36, farX = 1260, farY = 1044, every = 9;
    for (engine::RoomId room : poolRooms) {
        auto& j = enterWithJohn(room, 600, 600);
        std::vector<std::string> blocked;
        auto probe = [&](double x, double y) {
            if (world->placeMeeting(j, x, y, engine::Type::of<CH1_COLL>()))
                blocked.push_back("(" + std::to_string(int(x)) + ", " + std::to_string(int(y)) +
                                  ")");
        };
        for (double y = near; y <= farY; y += every) {
            probe(near, y);
            probe(farX, y);
        }
        for (double x = near; x <= farX; x += every) {
            probe(x, near);
            probe(x, farY);
        }
        EXPECT_TRUE(blocked.empty())
            << roomName() << " blocks " << blocked.size() << " arrival points, first "
            << blocked.front() << ", last " << blocked.back();
    }
}

TEST_F(Chapter1Test, BeforeTheKeyMikeCrossesTheClearingOnceAVisitAndIsGone) {
    for (int hasKey : {0, 1}) {
        SetUp();
        ch1().CH1_HASKEY = hasKey;
        auto& j = enterWithJohn(rm_CH1_landmark04, 100, 800);
        world->destroy<CH1_abeHANDLER>();
        // Somewhere clear just below the line, then a step up onto it.
        while (j.x < 1200 && world->placeMeeting(j, j.x, 740, engine::Type::of<CH1_COLL>()))
            j.x += 20;
        j.y = 775;
        for (int n = 0; n < 10 && world->exists<CH1_miketrig>(); ++n) step(holding({Key::up}));
        EXPECT_FALSE(world->exists<CH1_miketrig>());
        EXPECT_EQ(world->exists<CH1_eventmike>(), hasKey == 0);
        steps(80);
        EXPECT_FALSE(world->exists<CH1_eventmike>()) << "he runs off to the west";
        EXPECT_EQ(world->exists<CH1_miketarg>(), hasKey == 1);
        EXPECT_TRUE(world->exists<CH1_john>()) << "he pays John no mind";
    }
}

} // namespace
