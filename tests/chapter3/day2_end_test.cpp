// The end of the second day: the drive home to Gary's second seal with Alu and the Mercers'
// girl both beaten, else to the empty lift going down; the seal breaking after the fade and the
// lift's 150 steps both leave John free and shown on the third day. And Gary's coming, which no
// room holds: it waits while Lisa is there and on the edges of its span, holds John out of sight
// rather than taking him away, and slows at its last look.

#include "chapter3_fixture.hpp"

#include "chapter3/lisa/lisa.hpp"
#include "chapter3/seals/seals.hpp"

#include "shell/overlays.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/lisa.hpp"
#include "assets/chapter3/seals.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

struct DayTwoEnds : Chapter3Test {};

TEST_F(DayTwoEnds, TheDriveHomeComesToTheSealOnlyWithBothBeaten) {
    struct Case {
        int alu, tiffany;
        engine::RoomId to;
    };
    for (const Case c :
         {Case{1, 1, rm_GarySeals1}, Case{1, 0, rm_outroElevator}, Case{0, 1, rm_outroElevator}}) {
        SCOPED_TRACE(c.alu * 10 + c.tiffany);
        auto& j = enterWithJohn(rm_APText, 600, 600);
        ch3().DAY = 2;
        ch3().ALU = c.alu;
        ch3().TIFFANYDEFEATED = c.tiffany;
        j.canmove = 0;
        j.alpha = 0;
        world->enter(rm_roadOutro);
        stepsUntil([&] { return world->room() != rm_roadOutro; }, 200);
        EXPECT_EQ(world->room(), c.to);
        EXPECT_EQ(ch3().CH3_AUDIOGROUP, 12);
    }
}

TEST_F(DayTwoEnds, TheSecondSealBreaksAfterTheFadeAndTheThirdDayBegins) {
    ch3().DAY = 2;
    ch3().MOMMY = ch3().ALU = ch3().TIFFANYDEFEATED = 1;
    auto& j = enterWithJohn(rm_GarySeals1, 100, 100);
    world->enter(rm_GarySeals1);
    EXPECT_FALSE(world->exists<CINE_GarySeal1>()) << "broken on the first day";
    auto* seal = world->first<CINE_GarySeal2>();
    ASSERT_NE(seal, nullptr);
    stepsUntil([&] { return !world->exists<shell::fadeFromBlack>(); }, 300);
    EXPECT_EQ(seal->t, 0);
    steps(GarySeal::breaksAt);
    EXPECT_FALSE(seal->visible);
    EXPECT_TRUE(world->exists<CINE_GarySeal3>()) << "the third stands";
    steps(GarySeal::endsAt - GarySeal::breaksAt - 1);
    EXPECT_EQ(ch3().DAY, 2);
    EXPECT_EQ(j.canmove, 0);
    step();
    EXPECT_EQ(ch3().DAY, 3);
    EXPECT_EQ(world->room(), rm_FB3_ritualroom) << "on into the third dream";
    EXPECT_EQ(j.x, 640);
    EXPECT_EQ(j.y, 640);
}

TEST_F(DayTwoEnds, TheLiftGoesDownForAHundredAndFiftyStepsAndLetsJohnGo) {
    ch3().DAY = 2;
    auto& j = enterWithJohn(rm_APText, 600, 600);
    world->enter(rm_outroElevator);
    ASSERT_TRUE(world->exists<OutroElevatorHANDLER>());
    steps(OutroElevatorHANDLER::fadesAt);
    EXPECT_TRUE(world->exists<shell::fadeToBlack>());
    EXPECT_EQ(j.alpha, 0);
    EXPECT_EQ(j.canmove, 0);
    steps(OutroElevatorHANDLER::endsAt - OutroElevatorHANDLER::fadesAt - 1);
    EXPECT_EQ(j.alpha, 0) << "held out of sight to the last";
    EXPECT_EQ(ch3().DAY, 2);
    step();
    EXPECT_EQ(ch3().DAY, 3);
    EXPECT_EQ(world->room(), rm_FB3_ritualroom) << "on into the third dream";
    EXPECT_EQ(j.canmove, 1);
}

TEST_F(DayTwoEnds, GaryComesOnlyPastTheLineWithLisaGoneAndLeavesJohnThere) {
    ch3().ALU = 1;
    auto& j = enterWithJohn(rm_INT5Aa, 650, 900);
    auto& trig = world->create<demoEnding1Trig>(0, 800);
    for (const double x : {demoEnding1Trig::fromX, demoEnding1Trig::toX}) {
        j.x = x;
        step();
        EXPECT_TRUE(trig.alive()) << x;
    }
    auto& her = world->create<chapter3::lisa>(300, 600);
    j.x = 650;
    step();
    EXPECT_TRUE(trig.alive()) << "not while Lisa is here";
    her.destroy();
    step();
    EXPECT_FALSE(world->exists<demoEnding1Trig>());
    EXPECT_TRUE(world->exists<demoEnding1Gary>());
    steps(30);
    ASSERT_TRUE(world->exists<CINE_demoEnding01Gary>());
    ASSERT_NE(john(), nullptr) << "John is kept";
    EXPECT_EQ(john()->alpha, 0);
    EXPECT_EQ(john()->canmove, 0);

    auto* cine = world->first<CINE_demoEnding01Gary>();
    stepsUntil([&] { return world->sound().playing(sfx_ending01); }, 80);
    EXPECT_EQ(cine->i, 53);
    stepsUntil([&] { return cine->frame >= CINE_demoEnding01Gary::slowsFrom; }, 80);
    step();
    EXPECT_LT(cine->frameSpeed, 0.1) << "his last look all but stops";
}

} // namespace
