// The church's door, its stair, the silver cross's one picture and the rule of the rooms that
// brings the charger.

#include "chapter2/church_fixture.hpp"

#include "chapter2/church/ghost.hpp"
#include "chapter2/church/props.hpp"
#include "chapter2/music.hpp"

#include "assets/chapter2/sprites.hpp"

#include <gtest/gtest.h>

namespace {

using namespace chapter2;

using ChurchProps = fixture::ChurchTest;

TEST_F(ChurchProps, TheChargerComesIntoTheFiveRoomsOfTheRuleButC1AndC2KeepTheGhostsOwnCharge) {
    struct Case {
        engine::RoomId room;
        bool charger;
    };
    const Case cases[] = {{rm_CH2_A2_thouRoom, true},      {rm_CH2_A3_shaltRoom, true},
                          {rm_CH2_B1_notRoom, true},       {rm_CH2_B2_killRoom, true},
                          {rm_CH2_B3_entrance, true},      {rm_CH2_C1_crossRoom, false},
                          {rm_CH2_C2_loreDemonRoom, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room.name);
        // The window and the freeze of the round before are cleared here. A John still held by the
        // charger of B3 would otherwise make the C1 case look as if a charger had come.
        world->destroy<CH2_screenSwitchHANDLER>();
        if (john()) john()->canmove = 1;
        arrive(rm_CH2_C1_crossRoom, 648, 600);
        auto& counter = world->create<CH2_screenSwitchHANDLER>(-10, -10);
        // A score of 2 set by hand stands for two quick crossings, so each room is tried by a
        // single entry.
        counter.switchScore = 2;
        arrive(c.room, 648, 600);
        EXPECT_EQ(world->exists<CH2_churchDemonKamikaze>(), c.charger);
        EXPECT_EQ(john()->canmove == 0, c.charger);
    }
    // The window of the last case, C2, is still there. With its score raised to 3 a ghost made now
    // begins in its charge instead of hidden.
    world->first<CH2_screenSwitchHANDLER>()->switchScore = 3;
    auto& ghost = world->create<CH2_churchDemon>(400, 400);
    EXPECT_EQ(ghost.phase, CH2_churchDemon::Phase::charge) << "a third crossing: it comes charging";
}

TEST_F(ChurchProps, TheDoorGoesThroughTheCardOnlyTheFirstTimeAndLeavingEndsTheHaunting) {
    arrive(rm_CH2_churchEXT2, 648, 800);
    // The touch only asks for the change of room; it is the step after it that carries John
    // through.
    world->first<CH2_churchEnterExit>()->touch(*john());
    step();
    EXPECT_EQ(world->room(), rm_CH2_MM);
    EXPECT_EQ(ch2().CH2_LASTROOM, "rm_CH2_churchEXT2");
    for (int n = 0; n < 1000 && world->room() == rm_CH2_MM; ++n) step();
    ASSERT_EQ(world->room(), rm_CH2_B3_entrance);
    EXPECT_TRUE(john()->visible && john()->alpha > 0) << "the card's end shows him again";
    EXPECT_EQ(john()->canmove, 1);

    // With this flag at 1 the door leads into B3 within a single step, where the first time it led
    // to the card's room.
    ch2().CH2_ENTERCHURCH = 1;
    arrive(rm_CH2_churchEXT2, 648, 800);
    john()->visible = true;
    john()->canmove = 1;
    world->first<CH2_churchEnterExit>()->touch(*john());
    step();
    ASSERT_EQ(world->room(), rm_CH2_B3_entrance);
    EXPECT_TRUE(world->exists<CH2_church2HANDLER>());
    EXPECT_TRUE(world->exists<CH2_screenSwitchHANDLER>());

    // The door inside is of the same type as the one outside and leads the other way, so John must
    // be set down at the outside place and both the haunting and its window must go.
    world->first<CH2_churchEnterExit>()->touch(*john());
    step();
    ASSERT_EQ(world->room(), rm_CH2_churchEXT2);
    EXPECT_EQ(john()->x, CH2_churchEnterExit::outsideX);
    EXPECT_EQ(john()->y, CH2_churchEnterExit::outsideY);
    EXPECT_FALSE(world->exists<CH2_church2HANDLER>());
    EXPECT_FALSE(world->exists<CH2_screenSwitchHANDLER>());
    EXPECT_TRUE(world->sound().playing(cornfieldA));
    EXPECT_TRUE(world->sound().playing(cornfieldB));
}

TEST_F(ChurchProps, TheStairIsShutWhileTheGhostLivesAndOpenAfterAndWorksOnlyFullyOpen) {
    arrive(rm_CH2_B2_killRoom, 534, 624);
    auto* stair = world->first<CH2_hiddenStaircase>();
    ASSERT_NE(stair, nullptr);
    steps(10);
    EXPECT_EQ(stair->frame, 0) << "it closes as the room is entered";
    stair->touch(*john());
    step();
    EXPECT_EQ(world->room(), rm_CH2_B2_killRoom);

    ch2().CH2_CHURCHDEMON = 1;
    arrive(rm_CH2_B2_killRoom, 534, 624);
    // Entering the room again makes a new stair, so the pointer from the earlier visit must not be
    // used any longer.
    stair = world->first<CH2_hiddenStaircase>();
    step();
    stair->touch(*john());
    step();
    EXPECT_EQ(world->room(), rm_CH2_B2_killRoom) << "not yet open";
    // One step after the entry the stair was still opening and the touch did nothing. Ten more
    // bring its frame to open, and the same touch now works.
    steps(10);
    stair = world->first<CH2_hiddenStaircase>();
    EXPECT_EQ(stair->frame, CH2_hiddenStaircase::open);
    stair->touch(*john());
    step();
    EXPECT_EQ(world->room(), rm_CH2_darknessSurroundsThee) << "the first time, the card";
    for (int n = 0; n < 1000 && world->room() == rm_CH2_darknessSurroundsThee; ++n) step();
    ASSERT_EQ(world->room(), rm_CH2_basement);
    EXPECT_TRUE(john()->visible && john()->alpha > 0) << "he comes down into the cellar shown";
}

TEST_F(ChurchProps, TheSilverCrossShowsWhileEitherItsOwnZoneOrItsTriggerHolds) {
    arrive(rm_CH2_B3_entrance, 900, 300);
    const auto* cross = world->first<CH2_silverCross>();
    const auto* trig = world->first<CH2_silverCrossTrig>();
    ASSERT_TRUE(cross && trig);
    struct Case {
        const char* where;
        double x, y;
        bool shown;
    };
    // The far place comes first and last, so the picture has to appear from nothing and also go
    // away once neither zone holds.
    const Case cases[] = {
        {"far off", 900, 300, false},
        {"just below the cross", cross->x, cross->y + 40, true},
        {"in the trigger, out of the cross's own zone", cross->x + 32, trig->y + 10, true},
        {"far off again", 900, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        john()->x = c.x;
        john()->y = c.y;
        john()->canmove = 0;
        steps(3);
        // The count matters here, not just existence: the cross and its trigger can each call for
        // the picture, and together they must still make only one.
        EXPECT_EQ(world->count<CH2_CL_silverCross>(), c.shown ? 1 : 0);
        // Every one of the next four steps is checked, so a picture removed and made again on
        // alternate steps would be caught.
        for (int n = 0; n < 4 && c.shown; ++n) {
            step();
            EXPECT_TRUE(world->exists<CH2_CL_silverCross>()) << "and it holds without a flicker";
        }
    }
}

TEST_F(ChurchProps, AWindowShowsItsPictureToJohnStandingUnderItUnlessHeFacesDown) {
    arrive(rm_CH2_B2_killRoom, 648, 800);
    const auto* window = world->first<CH2_doveStainedGlassTrig>();
    ASSERT_NE(window, nullptr);
    const auto b = window->bounds();
    john()->canmove = 0;
    john()->x = (b.left + b.right) / 2;
    john()->y = (b.top + b.bottom) / 2;
    // Facing up is tried first, so the turn downward has to take away a picture already on show
    // and not merely keep one from coming.
    for (const auto& [facing, shown] :
         {std::pair{spr_CH2_johnUP, true}, std::pair{spr_CH2_johnDOWN, false}}) {
        john()->sprite = facing;
        steps(3);
        EXPECT_EQ(world->exists<CH2_CL_doveStainedGlass>(), shown) << facing.name;
    }
}

} // namespace
