// The floor of the third cellar: the nine stones in order open the far door, anything else
// starts the countdown, the foot stone calls it off, and at its end John dies.

#include "chapter2/church_fixture.hpp"

#include "chapter2/church/floor.hpp"
#include "chapter2/demons/family.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace chapter2;

struct Floor : fixture::ChurchTest {
    CH2_B3HANDLER* floor() { return world->first<CH2_B3HANDLER>(); }
    CH2_B3trig* stone(int n) {
        CH2_B3trig* found = nullptr;
        world->each<CH2_B3trig>([&](CH2_B3trig& t) {
            // Should several stones bear one number, the first visited is taken and the others are
            // passed over.
            if (!found && t.number() == n) found = &t;
        });
        return found;
    }
    // A failed ASSERT returns from walk alone and not from the test that called it, which is also
    // why this helper has to return void.
    void walk(const std::vector<int>& stones) {
        for (int n : stones) {
            ASSERT_NE(stone(n), nullptr) << n;
            stone(n)->touch(*john());
        }
    }
    void SetUp() override {
        ChurchTest::SetUp();
        arrive(rm_CH2_basement03, 200, 590);
    }
};

TEST_F(Floor, TheRoomHoldsTheStartTheNinePathStonesAndTheWrongOnesAndTheHandBarsTheFarDoor) {
    for (int n = 0; n <= 10; ++n) EXPECT_NE(stone(n), nullptr) << n;
    EXPECT_TRUE(world->exists<CH2_barrierRIGHT>());
    ASSERT_TRUE(world->exists<CH2_deadHand>());
    EXPECT_EQ(world->first<CH2_deadHand>()->alpha, 1);
}

TEST_F(Floor, StandingOnTheStonesWorksThemAsTheRoomLaysThemOut) {
    // Not a touch called by hand: John set down on each stone's middle, the room's own contact
    // counting it, from the foot stone to the ninth; then a wrong stone does nothing more.
    john()->canmove = 0;
    for (int n = 0; n <= CH2_B3trig::goal; ++n) {
        ASSERT_NE(stone(n), nullptr) << n;
        const auto b = stone(n)->bounds();
        john()->x = (b.left + b.right) / 2;
        john()->y = (b.top + b.bottom) / 2;
        steps(2);
        EXPECT_EQ(floor()->lastTrig, n) << "on stone " << n;
    }
    EXPECT_EQ(floor()->clear, CH2_B3HANDLER::solved);
    steps(2);
    EXPECT_FALSE(world->exists<CH2_deadHand>());
    EXPECT_FALSE(world->exists<CH2_barrierRIGHT>());
}

TEST_F(Floor, OnlyTheNineInOrderSolveItAndEveryOtherWayFails) {
    struct Case {
        const char* name;
        std::vector<int> stones;
        int clear;
    };
    // The second and third lists begin at 1, so the foot stone need not be touched first, and a
    // repeated stone or a 0 midway does no harm. In {1, 2, 4} the 4 comes where 3 was due and
    // fails.
    const Case cases[] = {
        {"in order", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, CH2_B3HANDLER::solved},
        {"standing on each as he goes",
         {1, 1, 2, 2, 3, 4, 4, 5, 6, 7, 8, 8, 9, 9},
         CH2_B3HANDLER::solved},
        {"the start touched midway changes nothing",
         {1, 2, 0, 3, 4, 5, 6, 7, 8, 9},
         CH2_B3HANDLER::solved},
        {"a later stone first", {2}, CH2_B3HANDLER::failed},
        {"a stone skipped", {1, 2, 4}, CH2_B3HANDLER::failed},
        {"a step back", {1, 2, 3, 2}, CH2_B3HANDLER::failed},
        {"the goal out of turn", {1, 2, 9}, CH2_B3HANDLER::failed},
        {"a wrong stone", {1, 2, 10}, CH2_B3HANDLER::failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A solved round leaves this at 1, and the room entered again would then hold no stones,
        // so the next walk would find nothing to touch.
        ch2().CH2_B3 = 0;
        arrive(rm_CH2_basement03, 200, 590);
        walk(c.stones);
        EXPECT_EQ(floor()->clear, c.clear);
        // The flag is checked before any step has run: the touch itself records the solution,
        // while the hand and the barriers are looked at only after the step that follows.
        EXPECT_EQ(ch2().CH2_B3, c.clear == CH2_B3HANDLER::solved ? 1 : 0);
        step();
        EXPECT_EQ(world->exists<CH2_deadHand>(), c.clear != CH2_B3HANDLER::solved);
        EXPECT_EQ(world->exists<CH2_barrierLEFT>(), c.clear == CH2_B3HANDLER::failed)
            << "the way back shut while the count runs";
    }
}

TEST_F(Floor, TheCountdownKillsOnItsSeventyFifthStepUnlessTheFootStoneCallsItOff) {
    john()->canmove = 0; // standing where he failed
    // Stone 3 is already out of turn, so the floor has failed before the wrong stone 10 is
    // touched.
    walk({3});
    walk({10});
    EXPECT_EQ(floor()->clear, CH2_B3HANDLER::failed);
    steps(40);
    // No step runs between this reading and the check after stone 5, so a difference could come
    // only from the touch.
    const int ran = floor()->deathTimer;
    walk({5});
    EXPECT_EQ(floor()->deathTimer, ran) << "a second failure neither restarts nor stops it";
    walk({0});
    EXPECT_EQ(floor()->clear, CH2_B3HANDLER::inProgress);
    EXPECT_EQ(floor()->lastTrig, 0);
    ASSERT_TRUE(world->exists<CH2_basementHorror>());
    EXPECT_EQ(world->first<CH2_basementHorror>()->frame, 1) << "cancelled at 40 of 75";
    EXPECT_FALSE(world->exists<CH2_barrierLEFT>());

    // A new failure starts a full count. Had the 40 steps from before been kept, John would be
    // dead 35 steps from here; instead he outlives all 75 and falls on the step after them.
    walk({2});
    steps(75);
    EXPECT_NE(john(), nullptr);
    step();
    EXPECT_EQ(john(), nullptr) << "dead on the count of 75";
}

TEST_F(Floor, ASolvedFloorIsOpenAndHarmlessOnEveryLaterVisit) {
    walk({1, 2, 3, 4, 5, 6, 7, 8, 9});
    // No step has run since the ninth stone, so the stones are still there to be touched, and
    // neither the wrong one nor one out of turn undoes the solution.
    walk({10, 3});
    EXPECT_EQ(floor()->clear, CH2_B3HANDLER::solved);
    arrive(rm_CH2_basement03, 200, 590);
    EXPECT_EQ(stone(0), nullptr);
    EXPECT_EQ(stone(10), nullptr);
    EXPECT_FALSE(world->exists<CH2_deadHand>());
    EXPECT_FALSE(world->exists<CH2_barrierRIGHT>());
}

} // namespace
