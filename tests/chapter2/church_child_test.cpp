// The lost child: whether he stays, how he keeps up, where crossings put him, the one placed
// child kept once, and the raised cross that frightens him off.

#include "chapter2/church_fixture.hpp"

#include "chapter2/church/child.hpp"

#include <gtest/gtest.h>

namespace {

using namespace chapter2;

// Both flags are set after the base SetUp, which puts a fresh CH2State in place and would wipe
// them. Without either one a created child does not stay, as the cases of the first test show.
struct Child : fixture::ChurchTest {
    void SetUp() override {
        ChurchTest::SetUp();
        ch2().CH2_CONFESSION = 1;
        ch2().CH2_CHURCHDEMON = 1;
    }
};

TEST_F(Child, HeStaysOnlyAfterTheConfessionAndTheGhostAndBeforeTheBoxHasHim) {
    struct Case {
        int confession, ghost, sacrifice;
        bool stays;
    };
    const Case cases[] = {{1, 1, 0, true}, {0, 1, 0, false}, {1, 0, 0, false}, {1, 1, 1, false}};
    arrive(rm_CH2_C2_loreDemonRoom, 600, 600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.confession * 100 + c.ghost * 10 + c.sacrifice);
        // Clears the child of the round before: the one who stays in the first case would
        // otherwise still answer exists in the second and hide that the new one was refused.
        world->destroy<CH2_followingChild>();
        ch2().CH2_CONFESSION = c.confession;
        ch2().CH2_CHURCHDEMON = c.ghost;
        ch2().CH2_CHILDSACRIFICE = c.sacrifice;
        world->create<CH2_followingChild>(300, 600);
        EXPECT_EQ(world->exists<CH2_followingChild>(), c.stays);
    }
}

TEST_F(Child, HisPaceFollowsHisDistanceFromJohn) {
    struct Case {
        double distance, speed;
    };
    // Each threshold is tried from both sides, so a bound off by one shows: 99 gives 0 and 100
    // gives 5, 199 gives 5 and 200 gives 10, 499 gives 10 and 500 gives 15.
    const Case cases[] = {{0, 0},    {99, 0},   {100, 5},  {199, 5},
                          {200, 10}, {499, 10}, {500, 15}, {900, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(CH2_followingChild::paceAt(c.distance).moveSpeed, c.speed);
    }
}

TEST_F(Child, ThePlacedChildIsCarried100PxBehindAndKeptOnceWhenHisRoomIsEnteredAgain) {
    arrive(rm_CH2_B1_notRoom, 648, 600);
    ASSERT_EQ(world->count<CH2_followingChild>(), 1) << "found by the altar";
    john()->y = 1000;
    cross(Side::down);
    ASSERT_EQ(world->room(), rm_CH2_B2_killRoom);
    auto* child = world->first<CH2_followingChild>();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->x, john()->x);
    EXPECT_EQ(child->y, john()->y - CH2_followingChild::trails);
    // Going back up turns the offset round: the child is set on the side John came from, so y +
    // trails here against y - trails after the downward crossing.
    john()->y = 40;
    cross(Side::up);
    ASSERT_EQ(world->room(), rm_CH2_B1_notRoom);
    EXPECT_EQ(world->count<CH2_followingChild>(), 1) << "the one who came with John, not a second";
    EXPECT_EQ(world->first<CH2_followingChild>()->y, john()->y + CH2_followingChild::trails);
}

TEST_F(Child, TheRaisedCrossFrightensHimOnlyInsideTheRoomAndTheNextCrossingLeavesHimBehind) {
    arrive(rm_CH2_B2_killRoom, 648, 600);
    auto& child = world->create<CH2_followingChild>(150, 600);
    aura()->lit = 0;
    child.touch(*aura());
    EXPECT_EQ(child.spooked, 0) << "the aura alone does not frighten him";
    child.touch(lit());
    EXPECT_EQ(child.spooked, 0) << "just carried in by the side";
    // The cross is lit as before, and only the child's x has changed, from 150 to 600, so his
    // place in the room decides whether the touch sets spooked.
    child.x = 600;
    child.touch(lit());
    EXPECT_EQ(child.spooked, 1);
    steps(3);
    EXPECT_LT(child.x, 600) << "he runs from John";
    john()->x = 1290;
    cross(Side::right);
    ASSERT_EQ(world->room(), rm_CH2_C2_loreDemonRoom);
    EXPECT_FALSE(world->exists<CH2_followingChild>());
}

} // namespace
