// The street outside the clinic: the car pulls in and lets John out 21 steps after it has as
// good as stopped, the traffic comes one vehicle at a time and stays away while something holds
// it off, a vehicle runs John over by the chapter's road and the death is counted, the
// stretch beyond the street leads out only the way John came, and the shops' boards are
// lettered in the player's language.

#include "chapter3_fixture.hpp"

#include "chapter3/core/death.hpp"
#include "chapter3/core/warps.hpp"
#include "chapter3/house/car.hpp"
#include "chapter3/town/street.hpp"

#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/town.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

/// Whether the traffic is held off in this test.
bool heldOff = false;
const TrafficHoldFill holdForTheTest{[](const engine::World&) { return heldOff; }};

struct Street : Chapter3Test {
    void SetUp() override {
        Chapter3Test::SetUp();
        heldOff = false;
        store.up = store.ready = true;
        ch3().DAY = 1;
    }
    void TearDown() override { heldOff = false; }
};

TEST_F(Street, TheCarLetsHimOut21StepsAfterItHasAsGoodAsStopped) {
    auto& j = enterWithJohn(rm_clinicStart, 870, 278);
    step();
    EXPECT_EQ(j.canmove, 0);
    EXPECT_EQ(j.alpha, 0);
    EXPECT_TRUE(user.exists("sav_CH3.csv")) << "the street's save";
    const auto* car = world->first<clinicStartCar>();
    ASSERT_NE(car, nullptr);
    int n = 0;
    while (car->pathPosition() <= clinicStartCar::pulledIn && n < 400) {
        step();
        ++n;
    }
    EXPECT_EQ(stepsUntil(rm_clinicEXT01, 60), clinicStartCar::getOut);
    EXPECT_EQ(j.x, 870);
    EXPECT_EQ(j.y, 278);
    EXPECT_EQ(j.canmove, 1);
    EXPECT_EQ(j.alpha, 1);
}

TEST_F(Street, OneVehicleAtATimeFromTheRightAndNoneWhileTheTrafficIsHeldOff) {
    enterWithJohn(rm_clinicEXT01, 870, 278);
    const auto* traffic = world->first<trafficHANDLER>();
    ASSERT_NE(traffic, nullptr);
    EXPECT_EQ(traffic->delay % 15, 0);
    EXPECT_GE(traffic->delay, 75);
    EXPECT_LE(traffic->delay, 150);
    int n = 0;
    while (!world->exists<clinicVehicle>() && n < 200) {
        step();
        ++n;
    }
    const auto* v = world->first<clinicVehicle>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->y, 397);
    EXPECT_EQ(v->hspeed(), -clinicVehicle::pace);
    for (int i = 0; i < 60 && world->exists<clinicVehicle>(); ++i) {
        step();
        EXPECT_LE(world->count<clinicVehicle>(), 1);
    }
    EXPECT_FALSE(world->exists<clinicVehicle>()) << "gone past the left";
    // Held off: the next one goes at once, and the handler waits again.
    heldOff = true;
    n = 0;
    while (traffic->phase != trafficHANDLER::Phase::passing && n < 200) {
        step();
        ++n;
    }
    EXPECT_FALSE(world->exists<clinicVehicle>());
    step();
    EXPECT_EQ(traffic->phase, trafficHANDLER::Phase::waiting);
}

TEST_F(Street, NothingComesDownTheRoadWhileHisCarAsksLeaveAndTrafficResumesAfterTheNextPause) {
    auto& j = enterWithJohn(rm_clinicEXT01, 870, 278);
    const auto* traffic = world->first<trafficHANDLER>();
    ASSERT_NE(traffic, nullptr);
    world->create<carLeavePrompt1>(648, 540);
    EXPECT_EQ(j.canmove, 0) << "he stands for the question";
    int n = 0;
    while (traffic->phase != trafficHANDLER::Phase::passing && n < 200) {
        step();
        EXPECT_FALSE(world->exists<clinicVehicle>());
        ++n;
    }
    ASSERT_EQ(traffic->phase, trafficHANDLER::Phase::passing);
    step();
    EXPECT_EQ(traffic->phase, trafficHANDLER::Phase::waiting) << "none came: a new pause";
    // No: he is free, and after the handler's pause the next vehicle comes.
    step(Frame().press(Key::right));
    step(Frame().press(Key::space));
    ASSERT_FALSE(world->exists<kit::yesNoPrompt>());
    EXPECT_EQ(j.canmove, 1);
    const int pause = traffic->delay;
    n = 0;
    while (!world->exists<clinicVehicle>() && n < 200) {
        step();
        ++n;
    }
    EXPECT_TRUE(world->exists<clinicVehicle>());
    EXPECT_EQ(n, pause);
}

TEST_F(Street, TheTruckCountsItsFirstDeathOfAllAndTheDeathRoomBothStatistics) {
    auto& j = enterWithJohn(rm_clinicEXT01, 700, 390);
    // Spared, he is driven through.
    j.invincible = 1;
    world->create<clinicKolvestTruck>(1000, 397);
    steps(6);
    EXPECT_NE(john(), nullptr);
    world->destroy<clinicVehicle>();
    j.invincible = 0;

    world->create<clinicKolvestTruck>(1000, 397);
    steps(6);
    ASSERT_EQ(john(), nullptr);
    const auto* body = world->first<splat>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->xscale, -1) << "it drove left";
    EXPECT_EQ(store.stat("STAT_GLOB_pendejo"), 1);
    EXPECT_EQ(g().endings.SP_PENDEJO3, 1);
    EXPECT_TRUE(user.exists("ZQSP.csv"));
    stepsUntil(rm_mortem, 120);
    step();
    EXPECT_EQ(store.stat("STAT_GLOB_playerMortis"), 1);
    EXPECT_EQ(store.stat("STAT_GLOB_globalMortis"), 1);

    // A second truck death leaves the count; the car's touches neither.
    for (const bool truck : {true, false}) {
        auto& again = enterWithJohn(rm_clinicEXT01, 700, 390);
        again.invincible = 0;
        if (truck)
            world->create<clinicKolvestTruck>(1000, 397);
        else
            world->create<clinicBronco>(1000, 397);
        steps(6);
        EXPECT_EQ(john(), nullptr);
        EXPECT_EQ(store.stat("STAT_GLOB_pendejo"), 1);
    }
}

TEST_F(Street, TheStretchBeyondTheStreetLeadsOutOnlyTheWayHeCame) {
    struct Case {
        RoomId from;
        std::string_view last;
        Side side;
        RoomId to;
        double toX;
    };
    const Case cases[] = {
        {rm_clinicEXT02, "", Side::left, rm_clinicEXTlost, 1296 - 36},
        {rm_clinicEXTlost, "rm_clinicEXT02", Side::left, rm_clinicEXTlost, 1296 - 36},
        {rm_clinicEXTlost, "rm_clinicEXT02", Side::right, rm_clinicEXT02, 36},
        {rm_clinicEXTlost, "rm_clinicEXT03", Side::left, rm_clinicEXT03, 1296 - 36},
        {rm_clinicEXTlost, "rm_clinicEXT03", Side::right, rm_clinicEXTlost, 36},
        // Come in from elsewhere (a save made there), he stays in it whichever way he goes.
        {rm_clinicEXTlost, "rm_clinicStart", Side::right, rm_clinicEXTlost, 36},
        {rm_clinicEXTlost, "rm_clinicStart", Side::left, rm_clinicEXTlost, 1296 - 36},
        {rm_clinicEXT01, "", Side::right, rm_clinicEXT03, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from.name) + " " + std::string(c.last));
        auto& j = enterWithJohn(c.from, 640, 500);
        if (!c.last.empty()) ch3().LASTROOM = std::string(c.last);
        crossChapter(*world, c.side, j);
        EXPECT_EQ(j.x, c.toX);
        EXPECT_EQ(j.y, 500);
        step();
        EXPECT_EQ(world->room(), c.to);
    }
    // Leaving the street's end rooms marks the way he went.
    auto& j = enterWithJohn(rm_clinicEXT03, 1290, 500);
    crossChapter(*world, Side::right, j);
    EXPECT_EQ(ch3().LASTROOM, "rm_clinicEXT03");
}

} // namespace

namespace {

TEST_F(Street, EachShopsNameIsLetteredOnItsOwnFrontInThePlayersLanguage) {
    const struct {
        engine::RoomId room;
        engine::SpriteId front;
        engine::Type sign;
    } shops[] = {
        {rm_clinicEXT02, spr_laundromat, engine::Type::of<laundromatSign>()},
        {rm_clinicEXT03, spr_diner, engine::Type::of<dinerSign>()},
        {rm_clinicEXT03, spr_pharmacy, engine::Type::of<pharmacySign>()},
        {rm_clinicB1aOutro, spr_diner, engine::Type::of<dinerSign>()},
    };
    for (const int language : {0, 1}) {
        g().languages.ZQ_TEXTLANGUAGE = language;
        for (const auto& shop : shops) {
            SCOPED_TRACE(std::string(shop.room.name) + " " + std::string(shop.sign.name()));
            world->enter(shop.room);
            const auto* info = world->roomInfo();
            ASSERT_NE(info, nullptr);
            int fronts = 0;
            for (const auto& stamp : info->stamps) {
                if (stamp.sprite != shop.front) continue;
                ++fronts;
                // Its board lies where the front leaves room for it only at the front's foot,
                // and it is seen over the front, not under it.
                const engine::Instance* sign = nullptr;
                for (const auto* s : world->all(shop.sign))
                    if (s->x == stamp.x && s->y == stamp.y) sign = s;
                ASSERT_NE(sign, nullptr) << "a front at " << stamp.x << ", " << stamp.y;
                EXPECT_EQ(sign->frame, language);
                EXPECT_LT(sign->depth, stamp.depth);
            }
            EXPECT_EQ(fronts, 1);
        }
    }
}

} // namespace
