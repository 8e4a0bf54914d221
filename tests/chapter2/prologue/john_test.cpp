// The prologue's John, his cross light and his death: the light that goes out when the button
// is found up, the body 32 px below him, the death room that reloads, and the burning run that
// kills him on its 71st step unless the cleansed scarecrow takes the fire.

#include "chapter2/prologue/figures.hpp"
#include "chapter2/prologue/pause.hpp"
#include "chapter2/prologue/props.hpp"

#include "prologue_fixture.hpp"

#include <cmath>

using namespace fixture;
using namespace chapter2::prologue;

namespace {

using PrologueJohn = PrologueTest;

TEST_F(PrologueJohn, TheLightNeedsAPressWhileHeCanMoveAndGoesOutWithTheButtonUp) {
    auto& j = enterWithJohn(rm_CH2P_crossRoom, 600, 600);
    j.canmove = 0;
    step(Frame().press(Key::space));
    EXPECT_EQ(aura()->lit, 0) << "a press while he is held does not light it";
    j.canmove = 1;
    step(keysHeld({Key::space}));
    EXPECT_EQ(aura()->lit, 0) << "held from before, it waits for a fresh press";
    step(Frame().press(Key::space));
    EXPECT_EQ(aura()->lit, 1);
    EXPECT_EQ(j.sprite, spr_CH2P_johnCROSS);
    // Let go while the world stood still: the button is up, the light goes out all the same.
    step();
    EXPECT_EQ(aura()->lit, 0);
}

TEST_F(PrologueJohn, HeDiesOnceAndLiesBelowWhereHeStood) {
    auto& j = enterWithJohn(rm_CH2P_crossRoom, 500.4, 600.6);
    CH2P_writeSave(*world, false);
    addPauseMenu(*world);
    j.debugInvincible = 1;
    CH2P_killJohn(*world);
    EXPECT_TRUE(john()) << "spared";
    john()->debugInvincible = 0;
    CH2P_killJohn(*world);
    CH2P_killJohn(*world);
    EXPECT_EQ(world->count<CH2P_johnkill>(), 1);
    EXPECT_FALSE(world->exists<CH2P_john>());
    EXPECT_FALSE(world->exists<CH2P_holy>());
    EXPECT_FALSE(world->exists<CH2P_pauseHANDLER>());
    const auto* body = world->first<CH2P_johnkill>();
    EXPECT_EQ(body->x, 500);
    EXPECT_EQ(body->y, 601 + 32);
    EXPECT_EQ(stepsUntil(rm_CH2P_mortem, 60), 45);
    EXPECT_TRUE(world->exists<CH2P_mortemroom>());
    step(Frame().press(Key::enter));
    step();
    EXPECT_EQ(world->room(), rm_CH2P_crossRoom);
    ASSERT_TRUE(john());
    EXPECT_EQ(john()->x, 500.4);
}

TEST_F(PrologueJohn, TheBurningRunKillsOnItsSeventyFirstStepUnlessTheEffigyTakesTheFire) {
    for (const bool cleansed : {false, true}) {
        SCOPED_TRACE(cleansed);
        freshPlay();
        ch2p().CH2P_CARONFIRE = 1;
        ch2p().CH2P_EFFIGY = cleansed ? 1 : 0;
        auto& j = enterWithJohn(rm_CH2P_demoSTART, 200, 200);
        CH2P_writeSave(*world, false);
        world->create<CH2P_carFlames>(200, 200).setBox(-30, -30, 30, 30);
        step();
        ASSERT_TRUE(world->exists<CH2P_johnFlames>());
        EXPECT_EQ(j.walkspeed, 30);
        // The scarecrow's room; he reaches him with one step of fire left.
        steps(68);
        enterWithJohn(rm_CH2P_scarecrow, 638, 522);
        world->create<CH2P_scarecrow>(638, 522).setBox(-20, -60, 20, 0);
        EXPECT_FALSE(saved() && shell::splitLines(saveText()).size() > 2 &&
                     saveText().find("rm_CH2P_scarecrow") != std::string::npos)
            << "a burning man takes no save";
        step();
        if (!cleansed) {
            EXPECT_TRUE(world->exists<CH2P_fakeEffigyFlames>());
            EXPECT_FALSE(world->exists<CH2P_johnkill>());
            step();
            EXPECT_TRUE(world->exists<CH2P_johnkill>()) << "the 71st step";
            continue;
        }
        EXPECT_TRUE(world->exists<CH2P_effigyFlames>());
        EXPECT_EQ(john()->canmove, 0);
        steps(100);
        EXPECT_TRUE(john()) << "the count stopped";
        EXPECT_GT(world->count<CH2P_runningChild>(), 0) << "the children come";
        EXPECT_EQ(stepsUntil(rm_CH2P_hell01, 200), 126) << "225 steps of burning";
        EXPECT_EQ(john()->x, 480);
        EXPECT_EQ(john()->y, 570);
        EXPECT_EQ(john()->canmove, 1);
        EXPECT_FALSE(world->exists<CH2P_johnFlames>());
        EXPECT_EQ(john()->walkspeed, 30) << "he walks hell at the fire's pace";
        step();
        EXPECT_TRUE(world->exists<CH2P_wretch>());
        EXPECT_EQ(john()->alpha, 0);
    }
}

} // namespace
