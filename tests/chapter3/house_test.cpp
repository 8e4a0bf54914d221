// John's house: its rooms lead where a person walking through it expects, the kitchen's floor
// splits between the cellar stairs and the living room's doorway, the front door and the front
// step carry him in and out under a wipe, and the morning tune goes on from room to room.

#include "chapter3_fixture.hpp"

#include "chapter3/core/warps.hpp"
#include "chapter3/house/foliage.hpp"
#include "chapter3/house/house.hpp"

#include "shell/overlays.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"

#include <tuple>

using namespace fixture;
using namespace chapter3;

namespace {

struct House3 : Chapter3Test {};

struct Way {
    RoomId from;
    double x, y;
    Side side;
    RoomId to;
    double toX, toY;
};

TEST_F(House3, EachWayLeadsWhereTheHouseLies) {
    constexpr double w = 1296, h = 1080;
    const Way ways[] = {
        {rm_CH3_johnRoom, 1290, 500, Side::right, rm_CH3_johnHall, 174, 500},
        {rm_CH3_johnHall, 6, 650, Side::left, rm_CH3_johnRoom, w - 176, 650},
        {rm_CH3_johnHall, 1290, 520, Side::right, rm_CH3_johnLiving, 174, 520},
        {rm_CH3_johnLiving, 6, 530, Side::left, rm_CH3_johnHall, w - 176, 530},
        {rm_CH3_johnLiving, 640, 4, Side::up, rm_CH3_johnKitchen, 640, h - 216},
        {rm_CH3_johnLiving, 1000, 1076, Side::down, rm_CH3_johnHouseEXT, 704, 448},
        // The kitchen's floor: the cellar stairs up to x 453, the doorway from x 454.
        {rm_CH3_johnKitchen, 453, 1076, Side::down, rm_CH3_JohnB1, 204, 216},
        {rm_CH3_johnKitchen, 600, 1076, Side::down, rm_CH3_johnLiving, 600, 216},
        {rm_CH3_JohnB1, 200, 4, Side::up, rm_CH3_johnKitchen, 268, h - 216},
        {rm_CH3_johnHouseEXT, 6, 700, Side::left, rm_CH3_W_houseEXT, w - 42, 700},
        {rm_CH3_johnHouseEXT, 1290, 700, Side::right, rm_CH3_E_houseEXT, 42, 700},
        {rm_CH3_W_houseEXT, 1290, 650, Side::right, rm_CH3_johnHouseEXT, 42, 650},
        {rm_CH3_E_houseEXT, 6, 650, Side::left, rm_CH3_johnHouseEXT, w - 42, 650},
    };
    // On the last day the yards lead to the night's front once it is in the game; until then
    // to the house as it is every morning.
    for (const int day : {1, 4}) {
        SCOPED_TRACE(day);
        for (const Way& way : ways) {
            world->destroy<shell::blackScrn>();
            ch3().DAY = day;
            auto& j = enterWithJohn(way.from, way.x, way.y);
            SCOPED_TRACE(std::string(world->roomName()) + " " + std::to_string(way.x));
            EXPECT_TRUE(crossChapter(*world, way.side, j));
            EXPECT_EQ(j.x, way.toX);
            EXPECT_EQ(j.y, way.toY);
            step();
            EXPECT_EQ(world->room(), way.to);
        }
    }
}

TEST_F(House3, TheLastNightsDoorsGiveWayToItsKey) {
    // Without the key the hall's door holds; with it, at the door, it opens and he keeps the key
    // for the last one, which keeps it.
    auto& j = enterWithJohn(rm_CH3_johnHall, 600, 600);
    ch3().HASCH3E3KEY = 0;
    auto& first = world->create<CH3_JohnHallDoor>(600, 400);
    Ref<CH3_JohnHallDoor> door = first;
    const double below = first.bounds().bottom + CH3_JohnHallDoor::atTheDoor - 2;
    j.y = below + (j.y - j.bounds().top);
    step();
    EXPECT_TRUE(door) << "shut without the key";
    EXPECT_TRUE(world->collisionPoint(first.x + 20, first.y + 20, Type::of<COLL>()))
        << "it blocks as a wall";
    ch3().HASCH3E3KEY = 1;
    step();
    EXPECT_FALSE(door);
    EXPECT_EQ(ch3().HASCH3E3KEY, 1);
    Ref<CH3_JohnHallDoor1> last = world->create<CH3_JohnHallDoor1>(600, 400);
    step();
    EXPECT_FALSE(last);
    EXPECT_EQ(ch3().HASCH3E3KEY, 0) << "the key stays in the last door";
    // The back door is gone for good while he holds it.
    EXPECT_TRUE(Ref<CH3_johnBackDoor1>(world->create<CH3_johnBackDoor1>(100, 100)));
    ch3().HASCH3E3KEY = 1;
    EXPECT_FALSE(Ref<CH3_johnBackDoor1>(world->create<CH3_johnBackDoor1>(100, 100)));
    EXPECT_EQ(world->create<CH3_COLL_johnHouse>(0, 300).y, CH3_COLL_johnHouse::laidAt);
}

TEST_F(House3, TheWeedsOfTheYardOf1986AreDead) {
    const std::tuple<RoomId, SpriteId, SpriteId, SpriteId> yards[] = {
        {rm_CH3_johnHouseEXT, spr_foliage01, spr_foliage02, spr_foliage03},
        {rm_1986_houseEXT, spr_foliage01DEAD, spr_foliage02DEAD, spr_foliage03DEAD}};
    for (const auto& [room, one, two, three] : yards) {
        world->enter(room);
        EXPECT_EQ(world->create<foliage01>(300, 700).sprite, one);
        EXPECT_EQ(world->create<foliage02>(300, 700).sprite, two);
        EXPECT_EQ(world->create<foliage03>(300, 700).sprite, three);
    }
}

TEST_F(House3, TheKitchenFloorSplitsAt454) {
    for (const auto& [x, to] : {std::pair{453.0, rm_CH3_JohnB1}, {454.0, rm_CH3_johnLiving}}) {
        auto& j = enterWithJohn(rm_CH3_johnKitchen, x, 1076);
        crossChapter(*world, Side::down, j);
        step();
        EXPECT_EQ(world->room(), to) << x;
    }
}

TEST_F(House3, TheKitchenTopLeadsNowhere) {
    auto& j = enterWithJohn(rm_CH3_johnKitchen, 640, 4);
    EXPECT_FALSE(crossChapter(*world, Side::up, j));
    EXPECT_EQ(j.y, 4) << "he stays where he stands";
    step();
    EXPECT_EQ(world->room(), rm_CH3_johnKitchen);
}

TEST_F(House3, TheFrontDoorAndTheFrontStepGoUnderAWipe) {
    auto& j = enterWithJohn(rm_CH3_johnLiving, 1000, 1076);
    crossChapter(*world, Side::down, j);
    step();
    EXPECT_EQ(world->room(), rm_CH3_johnHouseEXT);
    EXPECT_TRUE(world->exists<shell::blackScrn>()) << "the wipe comes out with him";

    // Back in by the door: the mat inside, 216 px up from the bottom of the room he left.
    world->destroy<shell::blackScrn>();
    auto* door = world->first<johnHouseEXT_entrance>();
    ASSERT_NE(door, nullptr);
    j.x = door->x + 40;
    j.y = door->y + 20;
    step();
    EXPECT_EQ(world->room(), rm_CH3_johnLiving);
    EXPECT_EQ(j.x, 648);
    EXPECT_EQ(j.y, 1080 - 216);
    EXPECT_TRUE(world->exists<shell::blackScrn>());
}

TEST_F(House3, TheMorningTuneStartsOnceAndGoesOnThroughTheHouse) {
    auto& j = enterWithJohn(rm_CH3_johnHall, 786, 429);
    j.canmove = 0;
    j.alpha = 0;
    world->enter(rm_CH3_johnRoom);
    EXPECT_EQ(j.canmove, 1) << "his room frees him";
    EXPECT_EQ(j.alpha, 1);
    auto& snd = world->sound();
    ASSERT_TRUE(snd.playing(bgm_CHIII_sad));
    const auto tune = [&] {
        std::vector<engine::VoiceState> of;
        for (const auto& v : snd.state().voices)
            if (v.sound == bgm_CHIII_sad) of.push_back(v);
        return of;
    };
    steps(30);
    const double at = tune().front().position;
    crossChapter(*world, Side::right, j);
    steps(2);
    EXPECT_EQ(world->room(), rm_CH3_johnHall);
    ASSERT_EQ(tune().size(), 1u) << "not started again";
    EXPECT_GT(tune().front().position, at);
}

} // namespace
