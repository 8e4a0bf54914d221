// The prologue's thralls in their four forms: the man from the wreck who runs north through the
// corn once, the two ambushers of the church's puzzle rooms that the lit cross drives off, the
// congregation that rises to chase John, and the knife that ends him when one reaches him.

#include "chapter2/prologue/john.hpp"
#include "chapter2/prologue/pause.hpp"
#include "chapter2/prologue/props.hpp"
#include "chapter2/prologue/thralls.hpp"

#include "chapter2/lines.hpp"

#include "prologue_fixture.hpp"

#include "assets/chapter2/prologue.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/tunnels.hpp"

using namespace fixture;
using namespace chapter2::prologue;
using Phase = chapter2::CH2_thrall::Phase;

namespace {

struct PrologueThralls : PrologueTest {
    /// A thrall the size of a room's middle, where the cross cannot miss it.
    CH2P_thrall& broad(CH2P_thrall& t) {
        // Offsets from the thrall's own position, so the box is 300 px square and moves with him.
        // It also lets him touch John from farther off.
        t.setBox(-150, -150, 150, 150);
        return t;
    }
    // One step with a fresh press. The light outlives the next step only if that step holds Space,
    // so callers go on with keysHeld.
    void raiseCross() { step(Frame().press(Key::space)); }
};

TEST_F(PrologueThralls, TheCornfieldRunnerGoesNorthOnceAfterTheWreckAndPaysOnlyOffTheTop) {
    enterWithJohn(rm_CH2P_cornField01, 600, 1200);
    // No step runs between create and the check: a thrall who may not appear is already gone when
    // create returns.
    world->create<CH2P_thrall>(760, 560);
    EXPECT_FALSE(world->exists<CH2P_thrall>()) << "not armed by the wreck yet";

    ch2p().CH2P_CORNTHRALL = 1;
    auto& runner = world->create<CH2P_thrall>(760, 560);
    ASSERT_TRUE(runner.alive());
    // The run is marked as he is created, not when he leaves, which is why a second one cannot
    // appear even if the first never got away.
    EXPECT_EQ(ch2p().CH2P_THRALLRUN, 1);
    john()->y = 1400; // out of his sight: he stands
    steps(3);
    EXPECT_EQ(runner.y, 560);
    // John is now 540 px below the runner instead of 840, near enough to set him off.
    john()->y = 1100;
    step();
    step();
    EXPECT_LT(runner.y, 560);
    EXPECT_EQ(runner.frame, CH2P_thrall::runFrame);
    john()->x = 760; // walking into him does nothing
    john()->y = runner.y;
    // Capped at 60 steps, so a runner who never leaves fails the check below instead of hanging
    // the test.
    for (int n = 0; n < 60 && world->exists<CH2P_thrall>(); ++n) step();
    EXPECT_FALSE(world->exists<CH2P_thrall>());
    EXPECT_TRUE(john());
    EXPECT_EQ(ch2p().CH2P_CURRENTSCORE, CH2P_thrall::runPoints);

    world->create<CH2P_1stCornfieldThrall>(760, 560);
    EXPECT_FALSE(world->exists<CH2P_thrall>()) << "he runs once a play, by either name";
}

TEST_F(PrologueThralls, LeavingTheCornBeforeHeIsGoneLosesHisPoints) {
    ch2p().CH2P_CORNTHRALL = 1;
    enterWithJohn(rm_CH2P_cornField01, 700, 900);
    world->create<CH2P_thrall>(760, 560);
    // Five steps leave him still on his way north, so the room changes before the points are paid
    // at the top.
    steps(5);
    enterWithJohn(rm_CH2P_scarecrow, 600, 600);
    step();
    enterWithJohn(rm_CH2P_cornField01, 700, 900);
    // CH2P_THRALLRUN is still set from the first one, so this thrall does not stay and the score
    // remains 0.
    world->create<CH2P_thrall>(760, 560);
    steps(40);
    EXPECT_FALSE(world->exists<CH2P_thrall>());
    EXPECT_EQ(ch2p().CH2P_CURRENTSCORE, 0);
}

TEST_F(PrologueThralls, TheThouAmbushComesInTheLeftHalfAfterTheFirstStepAndFleesTheLight) {
    auto& j = enterWithJohn(rm_CH2P_thouRoom, 1000, 700);
    world->create<CH2P_thrallHANDLER>(0, 0);
    const double half = world->roomWidth() / 2.0;
    // The room is 1296 wide, so half is 648 and John stands at 638, then 658, then 638 again. Each
    // of the first two tries meets just one of the handler's two conditions.
    j.x = half - 10;
    steps(2);
    EXPECT_FALSE(world->exists<CH2P_thrall>()) << "the Lady not yet cleansed";
    ch2p().CH2P_THOU = 1;
    j.x = half + 10;
    steps(2);
    EXPECT_FALSE(world->exists<CH2P_thrall>()) << "still in the right half";
    j.x = half - 10;
    step();
    EXPECT_FALSE(world->exists<CH2P_thrallHANDLER>());
    auto* t = world->first<CH2P_thrall>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->x, 1026);
    EXPECT_EQ(t->y, 745);
    EXPECT_EQ(t->phase, Phase::charging);
    EXPECT_EQ(t->row().speed, 28);
    // John stands still, so a straight charge shortens the distance by exactly the speed: from
    // (1026, 745) to (638, 700) it is about 390.6, and 362.6 one step later.
    const double before = std::hypot(t->x - j.x, t->y - j.y);
    step();
    EXPECT_NEAR(std::hypot(t->x - j.x, t->y - j.y), before - 28, 0.01);

    broad(*t);
    j.x = t->x; // the light shines down onto him
    j.y = t->y - 200;
    raiseCross();
    step(keysHeld({Key::space}));
    EXPECT_EQ(t->phase, Phase::fleeing);
    EXPECT_EQ(ch2p().CH2P_THRALLATTACK, 1);
    EXPECT_EQ(ch2p().CH2P_CURRENTSCORE, CH2P_thrall::drivenOffPoints);
    // Space was held in this very step, so it is driving the thrall off that put the light out,
    // not the button.
    EXPECT_EQ(aura()->lit, 0) << "the light must be raised anew";
    j.y = 200; // out of his way
    steps(80);
    EXPECT_FALSE(world->exists<CH2P_thrall>()) << "run off the left";
    EXPECT_TRUE(john());

    // CH2P_THRALLATTACK is 1 by now, and that count alone keeps a new thrall out of this room.
    world->create<CH2P_thrall>(1026, 745);
    EXPECT_FALSE(world->exists<CH2P_thrall>()) << "a beaten ambush is not met again";
}

TEST_F(PrologueThralls, TheShaltThrallIsProofAgainstTheCrossUntilItHasEntered) {
    auto& j = enterWithJohn(rm_CH2P_shaltRoom, 900, 800);
    // Stands for the first ambush already beaten. Set by hand, it brings no points, so the score
    // checked below comes from this thrall alone.
    ch2p().CH2P_THRALLATTACK = 1;
    ch2p().CH2P_SHALT = 1;
    auto& box = world->create<CH2P_confessionBox>(200, 760);
    box.frame = 2;
    world->create<CH2P_thrallHANDLER>(0, 0);
    step();
    EXPECT_EQ(box.frame, 3) << "he bursts out of the box";
    auto* t = world->first<CH2P_thrall>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->phase, Phase::waiting);
    broad(*t);
    // He walks in 25 px a step, so John is placed above where the thrall will be after the raising
    // step: 211 + 25 = 236.
    j.x = t->x + 25; // the light shines down onto him
    j.y = t->y - 200;
    raiseCross();
    EXPECT_EQ(t->phase, Phase::waiting) << "the light does not touch him as he enters";
    EXPECT_EQ(t->x, 211 + 25);
    // Space stays down from the press on, so the light is still lit when the thrall passes
    // enteredPast and starts his chase.
    steps(20, keysHeld({Key::space}));
    EXPECT_EQ(t->phase, Phase::fleeing) << "from the chase the held light drives him off";
    EXPECT_GT(t->x, CH2P_thrall::enteredPast);
    EXPECT_EQ(ch2p().CH2P_THRALLATTACK, 2);
    EXPECT_EQ(ch2p().CH2P_CURRENTSCORE, CH2P_thrall::drivenOffPoints);
    steps(120);
    EXPECT_FALSE(world->exists<CH2P_thrall>());

    world->create<CH2P_thrallHANDLER>(0, 0);
    EXPECT_FALSE(world->exists<CH2P_thrallHANDLER>()) << "both ambushes beaten";
}

TEST_F(PrologueThralls, TheKnifeFallsSixTimesAndJohnDiesByTheProloguesRoad) {
    auto& j = enterWithJohn(rm_CH2P_notRoom, 600, 600);
    addPauseMenu(*world);
    auto& first = world->create<CH2P_thrall>(800, 600);
    auto& second = world->create<CH2P_thrall>(400, 600);
    EXPECT_EQ(first.row().speed, 30);
    // Both start 200 px from John, one on each side, but the wide box of the second reaches 150 px
    // ahead of him, so he makes the catch.
    broad(second);
    std::vector<int> cues, knifeHeard;
    int taken = 0;
    bool frozen = false, chapter2Knife = false;
    // Counts the steps of the charge as well as those of the knife, hence a lower bound for taken
    // further down and not an exact number.
    for (; taken < 200 && !world->exists<CH2P_johnkill>(); ++taken) {
        // The frame a step works on is the one shown after the step before.
        const auto* before = world->first<CH2P_thrallAttack>();
        // Read before the step, since shownFrame moves on during it; -1 means no knife scene was
        // running yet.
        const int workedOn = before ? before->shownFrame() : -1;
        // Enter is down from before the catch and never let go. A hold begun that way does not
        // count towards the skip, unlike the one begun during the scene in the next test.
        step(keysHeld({Key::enter}));
        const auto* attack = world->first<CH2P_thrallAttack>();
        if (!attack) continue;
        frozen = frozen || j.canmove == 0;
        // The cues are read once, while the attack exists; it is gone by the time they are
        // compared.
        if (cues.empty())
            for (const char* blow : {"blow1", "blow2", "blow3", "blow4", "blow5", "blow6"})
                cues.push_back(attack->cue(blow));
        // Notes each frame at which the sound is playing, not just where it starts. One blow may
        // fill several entries, so the checks ask only for the first entry and that every cue is
        // among them.
        if (world->sound().playing(sfx_CH2P_knife)) knifeHeard.push_back(workedOn);
        chapter2Knife = chapter2Knife || world->sound().playing(sfx_CH2_knife);
    }
    EXPECT_TRUE(frozen);
    EXPECT_EQ(world->count<CH2P_thrallAttack>(), 0);
    EXPECT_TRUE(world->exists<CH2P_johnkill>()) << "held Enter from before never skipped it";
    EXPECT_GE(taken, 77);
    EXPECT_EQ(cues, (std::vector<int>{23, 35, 46, 61, 69, 75}));
    ASSERT_FALSE(knifeHeard.empty());
    EXPECT_EQ(knifeHeard.front(), 23) << "silent until the first blow";
    EXPECT_FALSE(chapter2Knife) << "the prologue's knife is its own";
    for (const int blow : cues)
        EXPECT_NE(std::find(knifeHeard.begin(), knifeHeard.end(), blow), knifeHeard.end()) << blow;
    EXPECT_EQ(first.speed(), 0) << "both stood still while the knife fell";
    // The same 45 steps to the death room as after a direct CH2P_killJohn.
    EXPECT_EQ(stepsUntil(rm_CH2P_mortem, 60), 45);
}

TEST_F(PrologueThralls, ASecondCatchDuringTheKnifeDoesNothingAndTheCrossDoesNotTurnChasers) {
    auto& j = enterWithJohn(rm_CH2P_notRoom, 600, 600);
    // Created right on top of John, so the catch and the raising of the cross fall in the same
    // step, and the catch wins.
    auto& t = broad(world->create<CH2P_thrall>(600, 600));
    raiseCross();
    EXPECT_EQ(t.phase, Phase::caught) << "the lit cross holds no chaser back";
    EXPECT_EQ(world->count<CH2P_thrallAttack>(), 1);
    // His box covers John as well, yet with a knife scene already running he stays in his charge
    // and starts no second one.
    auto& other = broad(world->create<CH2P_thrall>(610, 600));
    step();
    EXPECT_EQ(world->count<CH2P_thrallAttack>(), 1);
    EXPECT_EQ(other.phase, Phase::charging);
    EXPECT_EQ(j.canmove, 0);
    // Holding the skip control for ten steps ends it at once, and him with it.
    steps(10, keysHeld({Key::enter}));
    step();
    EXPECT_FALSE(world->exists<CH2P_thrallAttack>());
    EXPECT_TRUE(world->exists<CH2P_johnkill>());
}

TEST_F(PrologueThralls, AnInvincibleJohnIsNotCaught) {
    auto& j = enterWithJohn(rm_CH2P_notRoom, 600, 600);
    // Set before the thrall exists, because a thrall standing on John catches him in the very
    // first step.
    j.debugInvincible = 1;
    broad(world->create<CH2P_thrall>(600, 600));
    steps(3);
    EXPECT_FALSE(world->exists<CH2P_thrallAttack>());
}

} // namespace
