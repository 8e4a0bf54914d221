// Chapter 3's ways from room to room: a crossing works the first group's row, puts the
// companions down behind John and resets the darkness finder, then the second group's; a room
// without a row changes nothing else; the zones go once a body lies in the room; a barrier
// leads nowhere and blocks; a zone crosses by the rows that hold for its own place.

#include "chapter3_fixture.hpp"

#include "chapter3/core/death.hpp"
#include "chapter3/core/warps.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/rooms.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

// The rows of two areas, as they would add them: the house's front in the first group, the
// road in the second, with the arrival 174 px in from the side crossed.
constexpr kit::ArrivalRule indoors{.afterUp = kit::far(216),
                                   .afterDown = kit::near(216),
                                   .afterLeft = kit::far(176),
                                   .afterRight = kit::near(174)};
bool stairDown(double, double y, double, double) { return y > 300; }
constexpr kit::WarpRow frontRows[] = {
    {.room = rm_1986_houseEXT, .right = kit::WarpCell(rm_1986road)},
    {.room = rm_mortem, .through = &stairDown, .up = kit::WarpCell(rm_1986road).at(50, 60)},
};
constexpr kit::WarpRow roadRows[] = {
    {.room = rm_1986road, .left = kit::WarpCell(rm_1986_houseEXT).at(900, 700)},
};
constexpr kit::WarpTable front{.rows = frontRows, .arrival = indoors, .moveWithoutRow = false};
constexpr kit::WarpTable road{.rows = roadRows, .arrival = indoors, .moveWithoutRow = false};
const WarpFill frontFill{WarpGroup::first, front};
const WarpFill roadFill{WarpGroup::second, road};

/// A companion as an area adds one: where it would be put down.
double companionX = 0, companionY = 0;
int companionPlaced = 0;
const CompanionFill follows{[](engine::World&, Side side, const john& j) {
    behindJohn(side, j, companionX, companionY);
    ++companionPlaced;
}};

struct Ways3 : Chapter3Test {
    void SetUp() override {
        Chapter3Test::SetUp();
        companionPlaced = 0;
    }
};

TEST_F(Ways3, AFirstGroupRowLeadsOnAndTheCompanionFollowsBehind) {
    auto& j = enterWithJohn(rm_1986_houseEXT, 1280, 700);
    ch3().DARKNESS = 1;
    EXPECT_TRUE(crossChapter(*world, Side::right, j));
    EXPECT_EQ(j.x, 174) << "measured from the side he enters by";
    EXPECT_EQ(j.y, 700);
    EXPECT_EQ(companionPlaced, 1);
    EXPECT_EQ(companionX, 174 - companionBehind) << "after the first group's row";
    EXPECT_EQ(companionY, 700);
    EXPECT_EQ(ch3().DARKNESS, 0);
    step();
    EXPECT_EQ(world->room(), rm_1986road);
}

TEST_F(Ways3, ASecondGroupRowMovesJohnAfterTheCompanionIsPlaced) {
    auto& j = enterWithJohn(rm_1986road, 10, 600);
    EXPECT_TRUE(crossChapter(*world, Side::left, j));
    EXPECT_EQ(companionX, 10 + companionBehind) << "from where he stood";
    EXPECT_EQ(j.x, 900);
    EXPECT_EQ(j.y, 700);
}

TEST_F(Ways3, ARoomWithoutARowOnlyPlacesTheCompanionAndResetsTheDarkness) {
    auto& j = enterWithJohn(rm_mortem, 600, 600);
    ch3().DARKNESS = 1;
    EXPECT_FALSE(crossChapter(*world, Side::up, j));
    EXPECT_EQ(j.x, 600);
    EXPECT_EQ(j.y, 600);
    EXPECT_EQ(companionPlaced, 1);
    EXPECT_EQ(ch3().DARKNESS, 0);
    step();
    EXPECT_EQ(world->room(), rm_mortem);
}

TEST_F(Ways3, TheZonesGoOnceABodyLiesThereAndABarrierLeadsNowhere) {
    auto& j = enterWithJohn(rm_1986_houseEXT, 600, 600);
    auto& zone = world->create<scrnwarpRIGHT>(700, 0);
    zone.xscale = 40;
    zone.yscale = 1080;
    auto& shut = world->create<barrierUP>(0, 0);
    shut.xscale = 1296;
    shut.yscale = 40;
    j.y = 20;
    step();
    EXPECT_EQ(world->room(), rm_1986_houseEXT) << "a barrier leads nowhere";
    world->create<johnkill>(600, 600);
    step();
    EXPECT_FALSE(world->exists<scrnwarp>());
}

TEST_F(Ways3, AZoneCrossesByTheRowsThatHoldForItsPlace) {
    for (const double zoneY : {400.0, 300.0}) {
        SCOPED_TRACE(zoneY);
        auto& j = enterWithJohn(rm_mortem, 600, zoneY);
        auto& zone = world->create<scrnwarpUP>(560, zoneY - 20);
        zone.xscale = 80;
        zone.yscale = 40;
        step();
        const bool down = zoneY > 300;
        EXPECT_EQ(world->room(), down ? rm_1986road : rm_mortem);
        EXPECT_EQ(j.x, down ? 50 : 600);
        world->destroy<chapter3::john>();
    }
}

} // namespace
