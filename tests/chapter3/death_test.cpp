// Chapter 3's death road: the kill script spares an invincible John and leaves the input alone,
// else the warps, the pause menu and the light go and the body lies 14 px above him until the
// death room; the room counts the death and a confirm reloads the save. The thralls' knife cuts
// short only by a hold begun after it.

#include "chapter3_fixture.hpp"

#include "chapter3/core/death.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/warps.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/sfx.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

struct Death3 : Chapter3Test {
    void SetUp() override {
        Chapter3Test::SetUp();
        enterWithJohn(rm_1986_houseEXT, 960.4, 780.6);
        addPauseMenu(*world);
        world->create<scrnwarpUP>(0, 0);
        step();
    }
};

TEST_F(Death3, AnInvincibleJohnIsLeftAloneInputAndAll) {
    john()->invincible = 1;
    world->step(Frame().hold(Key::left));
    killJohn(*world);
    EXPECT_TRUE(world->input().held(Key::left)) << "the input is not cleared";
    EXPECT_NE(john(), nullptr);
    EXPECT_FALSE(world->exists<johnkill>());
}

TEST_F(Death3, TheBodyLiesAboveHimAndTheDeathRoomReloadsTheSave) {
    CH3_writeSave(*world, false);
    ch3().HASKEY = 1; // after the save: lost on death
    killJohn(*world);
    EXPECT_EQ(john(), nullptr);
    EXPECT_EQ(light(), nullptr);
    EXPECT_FALSE(world->exists<pauseHANDLER>());
    EXPECT_FALSE(world->exists<scrnwarp>());
    const auto* body = world->first<johnkill>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->x, 960);
    EXPECT_EQ(body->y, 781 - 14);
    EXPECT_EQ(stepsUntil(rm_mortem, 60), 45);
    step();
    steps(5, Frame().hold(Key::down)); // no other key does anything
    EXPECT_EQ(world->room(), rm_mortem);
    step(Frame().press(Key::space));
    step();
    EXPECT_EQ(world->room(), rm_1986_houseEXT);
    ASSERT_NE(john(), nullptr) << "a new John, made by the reader";
    EXPECT_EQ(john()->x, 961) << "and put at the house's arrival by its start";
    EXPECT_EQ(ch3().HASKEY, 0);
}

TEST_F(Death3, AMarathonDeathCountsAKnockOutAndEndsTheStreak) {
    user.files.erase("sav_CH3.csv"); // the house saved as it was entered
    g().endings.SP_MARATHON = 1;
    g().endings.SP_GCB = 2;
    CH3_writeSave(*world, false);
    killJohn(*world);
    stepsUntil(rm_mortem, 60);
    EXPECT_EQ(g().endings.SP_MARATHONKOS, 1);
    EXPECT_EQ(g().endings.SP_GCB, 0);
    EXPECT_TRUE(user.exists("sav_MM.csv"));
    EXPECT_FALSE(user.exists("sav_CH3.csv"));
}

TEST_F(Death3, TheKnifeIsSkippedOnlyByAHoldBegunAfterItAndThenKillsAtOnce) {
    // A hold that began before the knife counts only once let go.
    step(Frame().hold(Key::enter));
    world->create<thrallAttack>(0, 0);
    steps(12, Frame().hold(Key::enter));
    EXPECT_TRUE(world->exists<thrallAttack>());
    EXPECT_EQ(john()->alpha, 0) << "hidden under the knife";
    step(Frame().release(Key::enter));
    steps(11, Frame().hold(Key::enter));
    EXPECT_FALSE(world->exists<thrallAttack>());
    EXPECT_TRUE(world->exists<johnkill>());
}

TEST_F(Death3, TheKnifeRunsItsSixBlowsToTheKill) {
    world->create<thrallAttack>(0, 0);
    // Each blow sounds the knife and starts its stab of the pad afresh.
    int blows = 0;
    for (int i = 0; i < 100 && world->exists<thrallAttack>(); ++i) {
        step();
        const auto* knife = world->first<thrallAttack>();
        if (knife && knife->t == 0 && world->sound().playing(sfx_knife)) ++blows;
    }
    EXPECT_EQ(blows, 6);
    EXPECT_TRUE(world->exists<johnkill>());
}

} // namespace
