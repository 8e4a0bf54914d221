// After the back room: Lisa on her sofa only once Alu is beaten, her talk counted in steps and
// never played twice, a skip on a line's step taking effect one step later and cutting the line
// off; the call at the door only until Tiffany is beaten. And the first possession on the stairs
// down: woken only past its line, its pictures in order or skipped, and John given back.

#include "chapter3_fixture.hpp"

#include "chapter3/lisa/lisa.hpp"

#include "shell/overlays.hpp"

#include "engine/background_layer.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/lisa.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

struct Aftermath : Chapter3Test {
    CINE_LisaAftermath* talk() { return world->first<CINE_LisaAftermath>(); }
    /// Into her front room, and up to her.
    void upToHer() {
        enterWithJohn(rm_INT5Aa, 648, 600);
        auto* her = world->first<LisaAftermath>();
        ASSERT_NE(her, nullptr);
        john()->x = her->bounds().right + 40;
        john()->y = her->y;
        step();
    }
};

TEST_F(Aftermath, NeitherLisaNorTheCallIsThereUntilAluIsBeaten) {
    struct Case {
        int alu, tiffany;
        bool her, call;
    };
    for (const Case c :
         {Case{0, 0, false, false}, Case{1, 0, true, true}, Case{1, 1, true, false}}) {
        ch3().ALU = c.alu;
        ch3().TIFFANYDEFEATED = c.tiffany;
        enterWithJohn(rm_INT5Aa, 648, 600);
        EXPECT_EQ(world->exists<LisaAftermath>(), c.her) << c.alu << c.tiffany;
        EXPECT_EQ(world->exists<TRIG_callToOW>(), c.call) << c.alu << c.tiffany;
    }
}

TEST_F(Aftermath, HerTalkRunsItsStepsOnceAndLetsJohnGo) {
    ch3().ALU = 1;
    upToHer();
    ASSERT_NE(talk(), nullptr);
    EXPECT_EQ(ch3().LISAAFTERMATH, 1);
    EXPECT_EQ(john()->canmove, 0);
    EXPECT_TRUE(world->exists<CINE_LisaSmoke>());
    stepsUntil([&] { return world->exists<lisa_thanksJohn>(); }, 100);
    EXPECT_EQ(talk()->t, 60);
    stepsUntil([&] { return world->exists<lisa_youHaveToStopHim>(); }, 300);
    EXPECT_EQ(talk()->t, 300) << "on its step, whatever the line before";
    stepsUntil([&] { return talk() == nullptr; }, 300);
    EXPECT_FALSE(world->exists<CH3_LISASMOKINDIALOGUE>());
    EXPECT_FALSE(world->exists<CINE_LisaSmoke>());
    EXPECT_TRUE(world->exists<shell::blackScrn>());
    EXPECT_EQ(john()->canmove, 1);

    // Back in her room, she is only there.
    world->enter(rm_INT5Aa);
    upToHer();
    EXPECT_EQ(talk(), nullptr);
}

TEST_F(Aftermath, ASkipOnALinesStepEndsTheTalkOneStepLaterWithTheLineCutOff) {
    ch3().ALU = 1;
    upToHer();
    stepsUntil([&] { return talk()->t == 50; }, 100);
    steps(10, Frame().hold(Key::enter)); // the tenth held step is step 60
    ASSERT_NE(talk(), nullptr);
    EXPECT_TRUE(world->exists<lisa_thanksJohn>()) << "the line of step 60 comes first";
    step(Frame().hold(Key::enter));
    EXPECT_EQ(talk(), nullptr);
    EXPECT_FALSE(world->exists<lisa_thanksJohn>());
    EXPECT_FALSE(world->sound().playing(vo_CH3_66));
}

struct FirstPossession : Chapter3Test {
    void onTheStairs(double x) {
        ch3().LIGHTSON = 1;
        enterWithJohn(rm_stairsToB1, x, 600);
    }
    /// The stairs' picture and its walls, which go and come together.
    bool stairsShown() {
        const auto* room = world->first<BEAUT_stairs2B1>();
        const auto* walls = world->first<WALLS_stairsToB1>();
        EXPECT_TRUE(room && walls) << "the stairs are drawn by their two pieces";
        if (!room || !walls) return false;
        EXPECT_EQ(room->alpha, walls->alpha);
        return room->alpha == 1;
    }
};

TEST_F(FirstPossession, TheSpiritWaitsOnlyWithTheLightsBackAndOnlyTheFirstTime) {
    for (const auto& [lights, done, there] :
         {std::tuple{0, 0, false}, std::tuple{1, 1, false}, std::tuple{1, 0, true}}) {
        ch3().LIGHTSON = lights;
        ch3().FIRSTPOSSESSION = done;
        enterWithJohn(rm_stairsToB1, 600, 600);
        EXPECT_EQ(world->exists<possessor>(), there) << lights << done;
    }
}

TEST_F(FirstPossession, ItWakesPastItsLineAndItsPicturesGiveJohnBack) {
    onTheStairs(possessor::wakesPast);
    step();
    EXPECT_FALSE(world->first<possessor>()->aggro) << "on the line it sleeps";
    john()->x = possessor::wakesPast + 1;
    step();
    EXPECT_TRUE(world->first<possessor>()->aggro);
    ASSERT_GT(stepsUntil([&] { return world->exists<CINE_possession>(); }, 100), 0);
    EXPECT_EQ(ch3().FIRSTPOSSESSION, 1);
    EXPECT_FALSE(stairsShown());
    EXPECT_FALSE(world->exists<possessedJohn>());

    const int seized = stepsUntil([&] { return world->exists<CINE_johnOpenEyes>(); }, 200);
    EXPECT_EQ(seized, CINE_possession::stairsSteps);
    EXPECT_FALSE(world->exists<possessedJohn>()) << "no body on the stairs at its last frame";
    const int chain = stepsUntil([&] { return world->exists<possessedJohn>(); }, 300);
    EXPECT_EQ(chain, 30 + 30 + 37 + 30 + 30 + 10);
    EXPECT_TRUE(stairsShown());
    EXPECT_FALSE(world->exists<fightIt>());
    EXPECT_FALSE(world->exists<CINE_1stPossSkipper>());
    stepsUntil([&] { return !world->exists<possessedJohn>(); }, 100);
    EXPECT_EQ(john()->canmove, 1);
    EXPECT_EQ(john()->alpha, 1);
    EXPECT_TRUE(world->sound().playing(bgm_apartments_a));
}

TEST_F(FirstPossession, ASkipOfThePicturesGoesStraightToTheBody) {
    onTheStairs(900);
    stepsUntil([&] { return world->exists<CINE_1stPoss_John01>(); }, 400);
    ASSERT_TRUE(world->exists<CINE_1stPoss_John01>());
    steps(10, Frame().hold(Key::enter));
    EXPECT_TRUE(world->exists<possessedJohn>());
    EXPECT_FALSE(world->exists<firstPossessionPicture>());
    EXPECT_FALSE(world->exists<CINE_1stPossSkipper>());
    EXPECT_TRUE(stairsShown());
}

} // namespace
