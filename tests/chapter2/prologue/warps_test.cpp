// The prologue's ways from room to room: where each side leads and where John comes in, by the
// class of the room he leaves; the first exits that score; the corn demon's field until he is
// driven off three times; the commandment walked in its one order; and the hell rooms' loops.

#include "chapter2/prologue/cinematics.hpp"
#include "chapter2/prologue/overlays.hpp"

#include "prologue_fixture.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/prologue.hpp"
#include "assets/chapter2/tunes.hpp"

using namespace fixture;
using namespace chapter2::prologue;

namespace {

struct PrologueWarps : PrologueTest {
    /// Crosses a side of the room John is in, standing at (x, y); the step ends the change.
    void cross(RoomId room, Side side, double x = 600, double y = 600) {
        auto& j = enterWithJohn(room, x, y);
        crossSide(*world, side, j);
        step();
    }
};

TEST_F(PrologueWarps, EachSideLeadsOnAndJohnComesInByTheClassOfTheRoomHeLeaves) {
    struct Case {
        RoomId from;
        Side side;
        RoomId to;
        double x, y;
    };
    // From (600, 600) in a room of 1296 by 1080.
    const Case cases[] = {
        {rm_CH2P_L_emptyRoad, Side::right, rm_CH2P_demoSTART, 36, 600},
        {rm_CH2P_R_emptyRoad, Side::left, rm_CH2P_thrallWreck, 1260, 600},
        {rm_CH2P_cornField01, Side::up, rm_CH2P_scarecrow, 600, 1038},
        {rm_CH2P_E_churchGrounds, Side::down, rm_CH2P_scarecrow, 600, 42},
        {rm_CH2P_churchEntrance, Side::left, rm_CH2P_loreDemonRoom, 1120, 600},
        {rm_CH2P_loreDemonRoom, Side::right, rm_CH2P_churchEntrance, 174, 600},
        {rm_CH2P_crossRoom, Side::down, rm_CH2P_churchEntrance, 600, 216},
        {rm_CH2P_churchEntrance, Side::up, rm_CH2P_crossRoom, 600, 864},
        {rm_CH2P_basement, Side::down, rm_CH2P_finalDemon, 600, 216},
        {rm_CH2P_basement, Side::up, rm_CH2P_killRoom, 648, 864},
        {rm_CH2P_hell01, Side::down, rm_CH2P_hell02, 600, 36},
        {rm_CH2P_hell02, Side::right, rm_CH2P_hell03, 36, 600},
        {rm_CH2P_hell03, Side::up, rm_CH2P_demoFinal, 600, 1044},
        // No room on that side: he wraps round within the room, by its class.
        {rm_CH2P_hell01, Side::right, rm_CH2P_hell01, 36, 600},
        {rm_CH2P_hell02, Side::left, rm_CH2P_hell02, 1260, 600},
        {rm_CH2P_oldChurchEXT, Side::left, rm_CH2P_oldChurchEXT, 1260, 600},
        {rm_CH2P_notRoom, Side::up, rm_CH2P_notRoom, 600, 864},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from.name) + " to " + std::string(c.to.name));
        cross(c.from, c.side);
        EXPECT_EQ(world->room(), c.to);
        EXPECT_EQ(john()->x, c.x);
        EXPECT_EQ(john()->y, c.y);
    }
    EXPECT_TRUE(world->exists<CH2P_blackScrn>()) << "up out of the basement behind a wipe";
}

// The roads below the corn reach wider than the field between its side walls: walked up out of
// a road's far corner, John comes in beside the wall, not in it. The rooms as the game lays them.
struct PrologueLaidOut : ShellTest {};

TEST_F(PrologueLaidOut, UpFromTheRoadsCornersJohnComesIntoTheCornBesideItsWalls) {
    const auto walls = engine::Type::of<CH2P_COLL>();
    for (const RoomId road :
         {rm_CH2P_L_emptyRoad, rm_CH2P_R_emptyRoad, rm_CH2P_demoSTART, rm_CH2P_thrallWreck}) {
        for (const double x : {8.0, 30.0, 1266.0, 1288.0}) {
            SCOPED_TRACE(std::string(road.name) + " at " + std::to_string(x));
            world->enter(road);
            world->destroyWithInactive<CH2P_john>();
            auto& j = world->create<CH2P_john>(x, 20);
            j.persistent = true;
            crossSide(*world, Side::up, j);
            step();
            ASSERT_EQ(world->room(), rm_CH2P_cornField01);
            EXPECT_FALSE(world->placeMeeting(j, j.x, j.y, walls)) << j.x << ", " << j.y;
            EXPECT_TRUE(world->placeMeeting(j, j.x + (x < 648 ? -1 : 1), j.y, walls))
                << "right beside it: " << j.x << " from " << x;
            EXPECT_EQ(j.y, 1038) << "at the field's foot as ever";
        }
    }
}

TEST_F(PrologueWarps, TheFirstWayOffTheRoadAndOffTheWreckScoresTenOnce) {
    cross(rm_CH2P_demoSTART, Side::up);
    EXPECT_EQ(ch2p().CH2P_CARONFIRE, 1);
    cross(rm_CH2P_demoSTART, Side::left);
    cross(rm_CH2P_thrallWreck, Side::right);
    cross(rm_CH2P_thrallWreck, Side::up);
    EXPECT_EQ(ch2p().CH2P_THRALLWRECK, 1);
    EXPECT_EQ(ch2p().CH2P_CURRENTSCORE, 20);
    cross(rm_CH2P_cornField01, Side::down);
    EXPECT_EQ(world->room(), rm_CH2P_demoSTART) << "the corn's way down leads back to the car";
}

TEST_F(PrologueWarps, TheScarecrowsWaysLeadIntoTheDemonsFieldUntilHeIsDrivenOffThrice) {
    for (const Side side : {Side::up, Side::down, Side::left, Side::right}) {
        cross(rm_CH2P_scarecrow, side);
        EXPECT_EQ(world->room(), rm_CH2P_demonCornField);
    }
    // The field sends him on, to one of two corn rooms at random; both lead up to the scarecrow.
    bool first = false, second = false;
    for (int k = 0; k < 20; ++k) {
        cross(rm_CH2P_demonCornField, Side::left);
        first = first || world->room() == rm_CH2P_cornDetour01;
        second = second || world->room() == rm_CH2P_cornDetour02;
        ASSERT_TRUE(world->room() == rm_CH2P_cornDetour01 || world->room() == rm_CH2P_cornDetour02);
    }
    EXPECT_TRUE(first && second);
    cross(rm_CH2P_cornDetour02, Side::up);
    EXPECT_EQ(world->room(), rm_CH2P_scarecrow);

    ch2p().CH2P_CORNDEMONSCORE = 3;
    cross(rm_CH2P_scarecrow, Side::up);
    EXPECT_EQ(world->room(), rm_CH2P_E_churchGrounds);
    cross(rm_CH2P_scarecrow, Side::down);
    EXPECT_EQ(world->room(), rm_CH2P_cornField01);
    cross(rm_CH2P_scarecrow, Side::right);
    EXPECT_EQ(world->room(), rm_CH2P_scarecrow);
    EXPECT_EQ(john()->x, 36) << "the sides wrap round";
    cross(rm_CH2P_demonCornField, Side::up);
    EXPECT_EQ(world->room(), rm_CH2P_scarecrow);
}

TEST_F(PrologueWarps, FleeingARoomBringsTheCornBackAndSilencesTheDemon) {
    auto& sound = world->sound();
    sound.play(tunes_CH2_cornfieldA, true);
    sound.play(tunes_CH2_cornfieldB, true);
    sound.pauseAll();
    sound.play(tunes_haunter);
    cross(rm_CH2P_demonCornField, Side::down);
    EXPECT_FALSE(sound.playing(tunes_haunter));
    EXPECT_TRUE(sound.playing(tunes_CH2_cornfieldA));
    EXPECT_TRUE(sound.playing(tunes_CH2_cornfieldB));
}

TEST_F(PrologueWarps, TheCommandmentIsWalkedRightLeftUpAndAnyOtherWayUndoesIt) {
    const auto steps = [&] {
        return std::array{ch2p().CH2P_THOU, ch2p().CH2P_SHALT, ch2p().CH2P_NOT};
    };
    using Steps = std::array<int, 3>;
    // Wrong ways: each resets what was done.
    ch2p().CH2P_THOU = 1;
    cross(rm_CH2P_killRoom, Side::right);
    EXPECT_EQ(steps(), (Steps{0, 0, 0})) << "right again with step 1 done";
    ch2p().CH2P_THOU = 1;
    cross(rm_CH2P_killRoom, Side::down);
    EXPECT_EQ(steps(), (Steps{0, 0, 0}));
    ch2p().CH2P_THOU = 1;
    cross(rm_CH2P_crossRoom, Side::up);
    EXPECT_EQ(steps(), (Steps{0, 0, 0})) << "entering from the cross room";
    cross(rm_CH2P_killRoom, Side::left);
    EXPECT_EQ(steps(), (Steps{0, 0, 0}));

    // The one way: right (step 1 done there), back, left (step 2), back, up (step 3), back.
    cross(rm_CH2P_killRoom, Side::right);
    ch2p().CH2P_THOU = 1; // Our Lady cleansed
    cross(rm_CH2P_thouRoom, Side::left);
    cross(rm_CH2P_killRoom, Side::left);
    ch2p().CH2P_SHALT = 1; // the relic
    cross(rm_CH2P_shaltRoom, Side::right);
    cross(rm_CH2P_killRoom, Side::up);
    ch2p().CH2P_NOT = 1; // the second death
    EXPECT_EQ(steps(), (Steps{1, 1, 1}));
    EXPECT_EQ(ch2p().CH2P_CURRENTSCORE, 0);
    cross(rm_CH2P_notRoom, Side::down);
    EXPECT_EQ(world->room(), rm_CH2P_killRoom);
    EXPECT_EQ(ch2p().CH2P_SECRETSTAIR, 1);
    EXPECT_EQ(ch2p().CH2P_CURRENTSCORE, 60);
    enterWithJohn(rm_CH2P_killRoom, 600, 600);
    EXPECT_EQ(ch2p().CH2P_CURRENTSCORE, 60) << "solved once";
    cross(rm_CH2P_killRoom, Side::down);
    EXPECT_EQ(steps(), (Steps{1, 1, 1})) << "once solved, nothing undoes it";
}

TEST_F(PrologueWarps, UpOutOfTheBeatenDemonsRoomTheWitchShowsHerselfOnce) {
    ch2p().CH2P_FINALDEMON = 1;
    auto& j = enterWithJohn(rm_CH2P_finalDemon, 600, 300);
    crossSide(*world, Side::up, j);
    EXPECT_EQ(ch2p().CH2P_SAVEENDGAME, 1);
    EXPECT_EQ(j.canmove, 0);
    EXPECT_EQ(j.y, 864);
    EXPECT_TRUE(world->exists<CH2P_witchCine>());
    EXPECT_TRUE(world->sound().playing(sfx_CH2P_mannequins)) << "the running on the stair";
    // At its end he is free, in the basement.
    EXPECT_LT(stepsUntil(rm_CH2P_basement, 200), 200);
    EXPECT_EQ(j.canmove, 1);
    cross(rm_CH2P_finalDemon, Side::up, 600, 300);
    EXPECT_EQ(world->room(), rm_CH2P_basement);
    EXPECT_FALSE(world->exists<CH2P_witchCine>());
}

} // namespace
