// Gary's seals: the first breaks only on the first day with Mommy beaten, and only once the
// fade in is over; broken, it starts the second day in the dream of the rite and saves there.
// A seal broken on an earlier day is not there at all.

#include "chapter3_fixture.hpp"

#include "chapter3/seals/seals.hpp"

#include "shell/overlays.hpp"

#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/seals.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

struct Seals : Chapter3Test {};

TEST_F(Seals, TheFirstBreaksAfterTheFadeAndStartsTheSecondDay) {
    ch3().DAY = 1;
    ch3().MOMMY = ch3().JEFFREYKILLED = 1;
    auto& j = enterWithJohn(rm_GarySeals1, 100, 100);
    world->enter(rm_GarySeals1);
    auto* seal = world->first<CINE_GarySeal1>();
    ASSERT_NE(seal, nullptr);
    EXPECT_TRUE(world->exists<CINE_GarySeal2>());
    EXPECT_TRUE(world->exists<CINE_GarySeal3>());
    EXPECT_EQ(j.canmove, 0);
    for (int k = 0; k < 300 && world->exists<shell::fadeFromBlack>(); ++k) step();
    EXPECT_EQ(seal->t, 0) << "nothing counts while the fade lasts";
    step();
    EXPECT_LT(seal->alpha, 0) << "it blinks";
    steps(GarySeal::breaksAt - 1);
    EXPECT_FALSE(seal->visible) << "broken";
    EXPECT_TRUE(world->sound().playing(sfx_carCrash));
    steps(GarySeal::endsAt - GarySeal::breaksAt);
    EXPECT_EQ(world->room(), rm_1986_ritualroom2);
    EXPECT_EQ(ch3().DAY, 2);
    EXPECT_EQ(j.x, 640);
    EXPECT_EQ(j.y, 640);
}

TEST_F(Seals, ASealBrokenOnAnEarlierDayIsGoneAndAnUnbrokenOneStandsStill) {
    ch3().DAY = 2;
    ch3().MOMMY = 1;
    enterWithJohn(rm_GarySeals1, 100, 100);
    world->enter(rm_GarySeals1);
    EXPECT_FALSE(world->exists<CINE_GarySeal1>());
    ch3().DAY = 1;
    ch3().MOMMY = 0;
    world->enter(rm_GarySeals1);
    auto* seal = world->first<CINE_GarySeal1>();
    ASSERT_NE(seal, nullptr);
    steps(200);
    EXPECT_EQ(seal->t, 0);
    EXPECT_TRUE(seal->visible);
    EXPECT_EQ(world->room(), rm_GarySeals1);
}

} // namespace
