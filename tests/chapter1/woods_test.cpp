// The road and the woods as they are laid out: their borders and the cabin door lead on.
#include "chapter1/woods/grid.hpp"
#include "chapter1/woods/props.hpp"
#include "chapter1/woods/twins.hpp"

#include "chapter1/chapter1_fixture.hpp"

#include "assets/chapter1/rooms.hpp"

#include <gtest/gtest.h>

namespace {

using namespace chapter1;
using engine::Key;
using fixture::Chapter1Test;
using fixture::holding;

struct Woods : Chapter1Test {
    /// Walks John with the keys held until the room changes; the steps it took.
    int walkUntilRoomChanges(std::initializer_list<Key> keys, int limit = 60) {
        const auto from = world->room();
        for (int n = 1; n <= limit; ++n) {
            step(holding(keys));
            if (world->room() != from) return n;
        }
        return -1;
    }
};

TEST_F(Woods, WalkingOffTheRoadsBordersCrossesToTheNextCell) {
    const struct {
        Key key;
        double x, y;
        engine::RoomId to;
        double arriveX, arriveY;
    } cases[] = {
        {Key::right, 1200, 612, rm_CH1_roadEAST, 36, -1},
        {Key::left, 100, 612, rm_CH1_roadWEST, 1260, -1},
    };
    for (const auto& c : cases) {
        SetUp();
        enterWithJohn(rm_CH1_START, c.x, c.y);
        ASSERT_TRUE(world->exists<CH1_woodsnavHANDLER>());
        ASSERT_GT(walkUntilRoomChanges({c.key}), 0) << roomName() << " at " << john()->x;
        EXPECT_EQ(world->room(), c.to);
        EXPECT_EQ(john()->x, c.arriveX);
    }
}

TEST_F(Woods, TheCabinDoorLeadsInAndOut) {
    ch1().CH1_HASKEY = 1; // no key waiting inside, and so no chase
    enterWithJohn(rm_CH1_cabinEXT, 675, 640);
    ASSERT_GT(walkUntilRoomChanges({Key::up}), 0);
    EXPECT_EQ(world->room(), rm_CH1_cabinINSIDE);
    EXPECT_EQ(john()->y, 800);
    ASSERT_GT(walkUntilRoomChanges({Key::down}), 0);
    EXPECT_EQ(world->room(), rm_CH1_cabinEXT);
    EXPECT_EQ(john()->y, 558);
    EXPECT_EQ(world->first<CH1_woodsnavHANDLER>()->roomrow, 2);
}

TEST_F(Woods, TheClearingBeforeTheDarkHouseOpensTheFinalActsWoods) {
    enterWithJohn(rm_CH1_houseEXT, 640, 1000);
    ASSERT_TRUE(world->exists<CH1_woodsnavHANDLER>());
    world->enter(rm_CH1_woods_house);
    EXPECT_EQ(ch1().CH1_ENDDEMO, 1);
    EXPECT_FALSE(world->exists<CH1_woodsnavHANDLER>());
    auto* grid = world->first<CH1_ENDDEMO_woodsnavHANDLER>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(std::make_pair(grid->roomrow, grid->roomcol), std::make_pair(0, 2));

    // Every cell of the block and the road holds a room, and none outside them.
    for (int row = 0; row < gridRows; ++row)
        for (int col = 0; col < gridCols; ++col) {
            const bool inGrid =
                (row == 0 && col == 2) || (row >= 1 && row <= 5 && col <= 4) || row == 6;
            EXPECT_EQ(grid->woods[row][col].has_value(), inGrid) << row << "," << col;
        }

    // The twins never show the way here, and the road's end is the east road.
    ch1().CH1_SPAWNBOYS = 1;
    grid->roomrow = 1;
    grid->roomcol = 2;
    ASSERT_GT(walkUntilRoomChanges({Key::down}, 120), 0);
    EXPECT_FALSE(world->exists<CH1_runningBoy>());
    EXPECT_EQ(grid->woods[6][7], rm_CH1_roadEAST);
}

TEST_F(Woods, TheHouseAndTheCabinAreSeen) {
    const struct {
        engine::RoomId room;
        engine::Type piece;
    } cases[] = {
        {rm_CH1_houseEXT, engine::Type::of<CH1_houseEXT>()},
        {rm_CH1_houseEXT, engine::Type::of<CH1_door>()},
        {rm_CH1_cabinEXT, engine::Type::of<CH1_shedbox>()},
        {rm_CH1_cabinINSIDE, engine::Type::of<CH1_shedINSIDE>()},
        {rm_CH1_cabinINSIDE, engine::Type::of<CH1_cabinINSIDEoverlaycoll>()},
    };
    for (const auto& c : cases) {
        world->enter(c.room);
        const auto* piece = world->first(c.piece);
        ASSERT_NE(piece, nullptr) << roomName();
        EXPECT_NE(world->sprite(piece->sprite), nullptr) << roomName();
    }
}

} // namespace
