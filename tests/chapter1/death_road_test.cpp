// A death takes its whole road, whatever John was doing when it came: the body where he fell,
// then the death room.

#include "chapter1/death.hpp"
#include "chapter1/john.hpp"
#include "chapter1/woods/chaser.hpp"
#include "chapter1/woods/grid.hpp"

#include "chapter1/chapter1_fixture.hpp"

#include "assets/chapter1.hpp"

namespace {

using namespace fixture;
using namespace chapter1;

TEST_F(Chapter1Test, MikesCatchAtTheHouseDoorEndsInTheDeathRoomNotInTheHouse) {
    // John opens the door with the key and stands while it lets him in; Mike catches him on
    // the doorstep, at any step of that wait before its last, in which John is already gone.
    for (int caughtAfter = 0; caughtAfter < 14; caughtAfter += 2) {
        SetUp();
        ch1().CH1_HASKEY = 1;
        world->create<CH1_woodsnavHANDLER>();
        world->enter(rm_CH1_houseEXT);
        const CH1_door* door = world->first<CH1_door>();
        ASSERT_NE(door, nullptr);
        const auto b = door->bounds();
        enterWithJohn(rm_CH1_houseEXT, (b.left + b.right) / 2, b.bottom + 5);
        world->destroy<CH1_abeHANDLER>();
        step();
        ASSERT_EQ(john()->canmove, 0) << "the door holds him while it opens";
        steps(caughtAfter);
        world->create<CH1_abeWoods>(john()->x, john()->y);

        bool bodySeen = false;
        int n = 0;
        for (; n < 200 && world->room() != rm_CH1_mortem; ++n) {
            step();
            EXPECT_NE(world->room(), rm_CH1_1F_entrance) << "caught after " << caughtAfter;
            if (world->room() != rm_CH1_houseEXT) break;
            bodySeen = bodySeen || world->exists<CH1_deadjohn>();
        }
        EXPECT_EQ(world->room(), rm_CH1_mortem) << "caught after " << caughtAfter;
        EXPECT_TRUE(bodySeen) << "caught after " << caughtAfter;
    }
}

} // namespace
