// The Other World: the seventh ride's doors open on its hall; its ring of three rooms, closed
// on itself once Tiffany is beaten; the rooms above the corridors leading back to the one left;
// the hall's doors back into the real car as if from the top floor, or into the cabin that is
// not the lift, and shut while Lisa is freed and the girl not beaten; the friend with the boy
// passing on the far side from John.

#include "chapter3_fixture.hpp"

#include "chapter3/otherworld/otherworld.hpp"

#include "chapter3/apartments/elevator.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/overlays.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/otherworld.hpp"
#include "assets/chapter3/sprites.hpp"

#include <string>

using namespace fixture;
using namespace chapter3;

namespace {

struct OtherWorld : Chapter3Test {
    void SetUp() override {
        Chapter3Test::SetUp();
        ch3() = CH3State{};
    }
    /// John crosses `side` of `room` from (x, y); the room he is in after the step.
    engine::RoomId cross(engine::RoomId room, Side side, double x, double y) {
        auto& j = enterWithJohn(room, x, y);
        crossChapter(*world, side, j);
        step();
        return world->room();
    }
};

TEST_F(OtherWorld, TheSeventhRideOpensOnItsHallWithTheGameClearedAtOnce) {
    for (int CH3State::*flag :
         {&CH3State::ELEVATORGAME0, &CH3State::ELEVATORGAME1, &CH3State::ELEVATORGAME2,
          &CH3State::ELEVATORGAME3, &CH3State::ELEVATORGAME4, &CH3State::ELEVATORGAME5,
          &CH3State::ELEVATORGAME6})
        ch3().*flag = 1;
    ch3().DESTINATION = "rm_10F";
    EXPECT_EQ(cross(rm_INTelevator, Side::up, 648, 150), rm_OWF);
    EXPECT_DOUBLE_EQ(john()->x, 648);
    EXPECT_DOUBLE_EQ(john()->y, 350);
    for (const int s : gameSteps(*world)) EXPECT_EQ(s, 0);
    // Back into the car before the girl and out again: the top floor, not this side.
    EXPECT_EQ(cross(rm_OWF, Side::up, 648, 170), rm_INTelevator);
    EXPECT_EQ(ch3().DESTINATION, "rm_10F");
    EXPECT_EQ(ch3().LASTROOM, "rm_10F");
    EXPECT_DOUBLE_EQ(john()->y, 360);
    EXPECT_EQ(john()->sprite, spr_johnDOWN);
    EXPECT_EQ(cross(rm_INTelevator, Side::up, 648, 150), rm_10F);
}

TEST_F(OtherWorld, TheRingRunsRoundUntilSheIsBeatenThenTheHallLeadsIntoItself) {
    const struct {
        engine::RoomId from;
        Side side;
        double x;
        int defeated;
        engine::RoomId to;
        double arriveX;
    } rows[] = {
        {rm_OWF, Side::right, 1250, 0, rm_OWBopen, 174},
        {rm_OWBopen, Side::right, 1250, 0, rm_OWBopenReversed, 174},
        {rm_OWBopenReversed, Side::right, 1250, 0, rm_OWF, 174},
        {rm_OWF, Side::left, 40, 0, rm_OWBopenReversed, 1296 - 176},
        {rm_OWBopenReversed, Side::left, 40, 0, rm_OWBopen, 1296 - 176},
        {rm_OWBopen, Side::left, 40, 0, rm_OWF, 1296 - 176},
        {rm_OWF, Side::right, 1250, 1, rm_OWF, 174},
        {rm_OWF, Side::left, 40, 1, rm_OWF, 1296 - 176},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.from.name) + " to " + std::string(r.to.name));
        ch3().TIFFANYDEFEATED = r.defeated;
        EXPECT_EQ(cross(r.from, r.side, r.x, 600), r.to);
        EXPECT_DOUBLE_EQ(john()->x, r.arriveX);
        EXPECT_DOUBLE_EQ(john()->y, 600);
    }
}

TEST_F(OtherWorld, TheRoomsAboveLeadBackDownToTheCorridorLeftToReachThem) {
    EXPECT_EQ(cross(rm_OWBopen, Side::up, 650, 170), rm_OWTiffanyHallway);
    EXPECT_EQ(ch3().LASTROOM, "rm_OWBopen");
    EXPECT_EQ(cross(rm_OWTiffanyHallway, Side::up, 650, 170), rm_OWTiffany);
    EXPECT_DOUBLE_EQ(john()->y, 1080 - 216);
    EXPECT_EQ(cross(rm_OWTiffany, Side::down, 650, 1050), rm_OWTiffanyHallway);
    EXPECT_EQ(cross(rm_OWTiffanyHallway, Side::down, 650, 1050), rm_OWBopen);
    EXPECT_DOUBLE_EQ(john()->y, 216);
    EXPECT_EQ(cross(rm_OWBopenReversed, Side::up, 650, 170), rm_OWblankRoom);
    // A LASTROOM changed up there leads down to the new one.
    ch3().LASTROOM = "rm_OWBopen";
    EXPECT_EQ(cross(rm_OWblankRoom, Side::down, 650, 1050), rm_OWBopen);
}

TEST_F(OtherWorld, OnceSheIsBeatenTheDoorsOpenOnTheFakeCabinWithTheWaltzSlowed) {
    ch3().TIFFANYDEFEATED = 1;
    ch3().LASTROOM = ch3().DESTINATION = "rm_3F";
    world->sound().play(bgm_apartments_a, true);
    world->sound().play(bgm_CHIII_sad, true);
    EXPECT_EQ(cross(rm_OWF, Side::up, 700, 170), rm_OWfakeElevator);
    EXPECT_DOUBLE_EQ(john()->x, 648);
    EXPECT_DOUBLE_EQ(john()->y, 360);
    EXPECT_EQ(ch3().DESTINATION, "rm_3F");
    EXPECT_FALSE(world->sound().playing(bgm_apartments_a));
    EXPECT_TRUE(world->sound().playing(bgm_CHIII_sad));
    EXPECT_TRUE(world->sound().playing(bgm_elevator_a));
    EXPECT_DOUBLE_EQ(world->sound().pitch(bgm_elevator_a), 0.2);
    EXPECT_TRUE(world->exists<shell::blackDelay>());
}

TEST_F(OtherWorld, WithLisaFreedTheHallsDoorsAreAWallUntilTheGirlIsBeaten) {
    for (const int defeated : {0, 1}) {
        SCOPED_TRACE(defeated);
        ch3().ALU = 1;
        ch3().TIFFANYDEFEATED = defeated;
        enterWithJohn(rm_OWF, 648, 600);
        EXPECT_EQ(world->exists<barrierUP>(), defeated == 0);
        EXPECT_EQ(world->exists<scrnwarpUP>(), defeated == 1);
    }
}

TEST_F(OtherWorld, TheFriendComesOnTheFarSideAndWalksOffItUntilTheBoyIsFree) {
    const struct {
        double johnX;
        double x, y, hspeed;
    } sides[] = {{648, 243, 424, -6}, {174, 1000, 418, 6}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.johnX);
        elevatorFriendWithTimmy* f = nullptr;
        for (int tries = 0; tries < 200 && !f; ++tries) {
            enterWithJohn(rm_OWF, side.johnX, 600);
            f = world->first<elevatorFriendWithTimmy>();
        }
        ASSERT_NE(f, nullptr) << "one chance in five on each entry";
        EXPECT_DOUBLE_EQ(f->x, side.x);
        EXPECT_DOUBLE_EQ(f->y, side.y);
        EXPECT_DOUBLE_EQ(f->hspeed(), side.hspeed);
        EXPECT_LT(f->xscale * side.hspeed, 0) << "mirrored only going right";
        stepsUntil([&] { return !world->exists<elevatorFriendWithTimmy>(); }, 300);
        EXPECT_FALSE(world->exists<elevatorFriendWithTimmy>());
    }
    for (int CH3State::*freed : {&CH3State::TIMMY, &CH3State::ELEVATORFRIEND}) {
        ch3() = CH3State{};
        ch3().*freed = 1;
        for (int tries = 0; tries < 60; ++tries) {
            enterWithJohn(rm_OWF, 648, 600);
            EXPECT_FALSE(world->exists<elevatorFriendWithTimmy>());
        }
    }
}

} // namespace
