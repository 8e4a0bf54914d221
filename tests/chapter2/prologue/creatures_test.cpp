// The prologue's cursed props and demons under the cross: the 23rd lit step that cleanses, the
// scarecrow who holds out until both demons fall, the silver cross's picture held by either of
// its two places, the corn demon found by the light, and the final demon's 200 lit steps.

#include "chapter2/prologue/cinematics.hpp"
#include "chapter2/prologue/enemies.hpp"
#include "chapter2/prologue/final_demon.hpp"
#include "chapter2/prologue/notes.hpp"
#include "chapter2/prologue/props.hpp"

#include "prologue_fixture.hpp"

using namespace fixture;
using namespace chapter2::prologue;

namespace {

// Each test places one creature or prop within reach of the cross and counts lit steps until it
// gives way. Raising the cross is itself the first lit step and holding it adds the rest, so a
// raise and a hold of n make n + 1. Results are read from hp, cleansed or phase, and from the
// ch2p() scores that later scenes depend on.
struct PrologueCreatures : PrologueTest {
    /// A thing the size of a room's middle, where the cross cannot miss it.
    template <class T> T& underTheCross(double x = 600, double y = 600) {
        // The box reaches 150 to each side of the thing's own position, wide enough for any facing
        // of the cross when John stands on the same spot.
        auto& made = world->create<T>(x, y);
        made.setBox(-150, -150, 150, 150);
        return made;
    }
    // A press edge is needed, since a button that is merely held does not light the cross.
    void raiseCross() { step(Frame().press(Key::space)); }
    void holdCross(int n) { steps(n, keysHeld({Key::space})); }
};

TEST_F(PrologueCreatures, ThePropGivesWayOnThe23rdLitStepAndLoweringTheCrossStartsItAgain) {
    enterWithJohn(rm_CH2P_R_emptyRoad, 600, 600);
    auto& body = underTheCross<CH2P_rott>();
    raiseCross();
    // 1 and 18 make 19 lit steps, which take the count from 22 down to 3.
    holdCross(18);
    EXPECT_EQ(body.hp, 3);
    step(); // lowered: the count fills again
    EXPECT_EQ(body.hp, 22);
    raiseCross();
    // 22 lit steps use the count up, but the cleansing waits for the step after, the 23rd.
    holdCross(21);
    EXPECT_EQ(body.cleansed, 0) << "22 lit steps";
    holdCross(1);
    EXPECT_EQ(body.cleansed, 1);
    EXPECT_TRUE(world->exists<CH2P_lore_rott>());
    EXPECT_TRUE(world->exists<CH2P_loreSpook>());
    const auto* note = world->first<CH2P_lore_rott>();
    EXPECT_EQ(note->x, 642) << "dropped at the point away from him";
}

TEST_F(PrologueCreatures, TheScarecrowHoldsOutUntilBothDemonsAreBeaten) {
    // Set once, before the loop, and not reset between rounds, so the totals after it cover both
    // rounds.
    ch2p().CH2P_CORNDEMONSCORE = 4;
    for (const int beaten : {1, 2}) {
        SCOPED_TRACE(beaten);
        // The final demon counts as beaten in both rounds, so this flag alone decides the outcome.
        ch2p().CH2P_LOREDEMON = beaten == 2 ? 1 : 0;
        ch2p().CH2P_FINALDEMON = 1;
        enterWithJohn(rm_CH2P_scarecrow, 600, 600);
        auto& scarecrow = underTheCross<CH2P_scarecrow>();
        raiseCross();
        // 31 lit steps, well past the 23 that cleanse an ordinary prop, so a scarecrow that holds
        // out does so because of the flags.
        holdCross(30);
        EXPECT_EQ(scarecrow.cleansed, beaten == 2 ? 1 : 0);
    }
    EXPECT_EQ(ch2p().CH2P_EFFIGY, 1);
    EXPECT_EQ(ch2p().CH2P_CORNDEMONSCORE, 3);
    // 6 is the second round's reward alone; the first, where it held out, added nothing.
    EXPECT_EQ(ch2p().CH2P_CURRENTSCORE, 6);
}

TEST_F(PrologueCreatures, TheSilverCrossPictureStaysWhileEitherOfItsPlacesHolds) {
    auto& j = enterWithJohn(rm_CH2P_churchEntrance, 600, 650);
    world->create<CH2P_silverCross>(620, 600);
    auto& trigger = world->create<CH2P_silverCrossTrig>(560, 600);
    trigger.xscale = 100;
    trigger.yscale = 100;
    step();
    ASSERT_TRUE(world->exists<CH2P_CL_silverCross>()) << "before the cross and in the trigger";
    EXPECT_EQ(world->first<CH2P_CL_silverCross>()->yscale, 6.75) << "art size, at the game's scale";
    // Either place is enough to keep the picture, so leaving one must not remove it while the
    // other still holds.
    j.x = 580; // still in the trigger, out of the cross's band
    steps(3);
    EXPECT_TRUE(world->exists<CH2P_CL_silverCross>());
    j.x = 800;
    step();
    EXPECT_FALSE(world->exists<CH2P_CL_silverCross>());
}

TEST_F(PrologueCreatures, TheCornDemonFoundByTheLightReappearsAwayAndHuntsInSight) {
    g().GPSLOT = 0;
    auto& j = enterWithJohn(rm_CH2P_cornDetour01, 600, 600);
    // Below him, where the light he raises facing down falls, and clear of him.
    auto& demon = world->create<CH2P_cornDemon>(600, 712);
    demon.setBox(-10, -10, 10, 10);
    demon.phase = CH2P_cornDemon::Phase::unseen;
    raiseCross();
    EXPECT_EQ(demon.phase, CH2P_cornDemon::Phase::stunned);
    EXPECT_EQ(aura()->lit, 0) << "found, it wants a fresh press";
    steps(20);
    // It was made at 712 and came 12 nearer before the light stopped it; 20 steps later it has not
    // moved again.
    EXPECT_EQ(demon.y, 700) << "stunned where the light found it";
    step();
    // Only the distance is fixed, 300 on each axis, so the check leaves open which side it
    // reappears on.
    EXPECT_EQ(std::abs(demon.x - j.x), 300) << "on the 21st step of the stun";
    EXPECT_EQ(std::abs(demon.y - j.y), 300);
    // These ten follow the 21 already counted, which makes the 31.
    steps(10);
    EXPECT_EQ(demon.phase, CH2P_cornDemon::Phase::seen) << "31 steps of stun";
    step();
    EXPECT_EQ(demon.alpha, 1) << "in sight";

    // Fled in the middle of an unseen hunt: the pad stops.
    demon.phase = CH2P_cornDemon::Phase::unseen;
    demon.x = 100;
    demon.y = 100;
    step();
    // Cleared so that whatever is recorded below comes from leaving the room, and its last
    // strength has to be 0.
    display.rumbles.clear();
    world->enter(rm_CH2P_cornField01);
    ASSERT_FALSE(display.rumbles.empty());
    EXPECT_EQ(display.rumbles.back().second, 0);
}

TEST_F(PrologueCreatures, TheThirdDriveOffOfTheCornDemonScoresFifty) {
    // Two drive-offs are already counted, so this one is the third and brings the 50.
    ch2p().CH2P_CORNDEMONSCORE = 2;
    enterWithJohn(rm_CH2P_cornDetour01, 600, 600);
    auto& demon = world->create<CH2P_cornDemon>(600, 712);
    demon.setBox(-10, -10, 10, 10);
    demon.phase = CH2P_cornDemon::Phase::seen;
    // With no speed it stays in the light for the whole count instead of reaching John.
    demon.aggroSpeed = 0;
    raiseCross();
    holdCross(7);
    EXPECT_EQ(demon.phase, CH2P_cornDemon::Phase::seen) << "eight lit steps wear it down";
    // The ninth lit step turns it to flight, one after the eight that wear it down, just as a
    // prop's 23rd follows its 22.
    holdCross(1);
    EXPECT_EQ(demon.phase, CH2P_cornDemon::Phase::fleeing);
    EXPECT_EQ(ch2p().CH2P_CORNDEMONSCORE, 3);
    EXPECT_EQ(ch2p().CH2P_CURRENTSCORE, 50);
}

TEST_F(PrologueCreatures, TheFinalDemonTakes200LitStepsWhileItStandsOrChases) {
    auto& j = enterWithJohn(rm_CH2P_finalDemon, 600, 600);
    auto& demon = underTheCross<CH2P_basementDemon>();
    demon.setBox(-3000, -3000, 3000, 3000); // wherever it jumps, the cross finds it
    // John stays in its way for the whole fight, so he must not be caught before it ends.
    j.debugInvincible = 1;
    step();
    EXPECT_EQ(demon.startFight, 1) << "the unlit cross starts the fight";
    raiseCross();
    EXPECT_EQ(demon.hp, 199);
    // Lit steps count only while it stands or chases, so more than the remaining 199 are needed;
    // the limit of 2000 keeps a demon that never weakens from hanging the test.
    for (int k = 0; k < 2000 && demon.hp > 0; ++k) holdCross(1);
    EXPECT_EQ(demon.hp, 0);
    step();
    EXPECT_EQ(demon.phase, CH2P_basementDemon::Phase::dying);
    steps(52);
    EXPECT_FALSE(world->exists<CH2P_basementDemon>());
    EXPECT_EQ(ch2p().CH2P_FINALDEMON, 1);
    // This is the value the scarecrow's test starts from.
    EXPECT_EQ(ch2p().CH2P_CORNDEMONSCORE, 4);
    EXPECT_EQ(ch2p().CH2P_CURRENTSCORE, 50);
}

TEST_F(PrologueCreatures, ANoteScoresTwentyOnceAndIsGoneOnTheNextVisit) {
    enterWithJohn(rm_CH2P_churchEntrance, 600, 600);
    underTheCross<CH2P_lore_churchEntrance>();
    step();
    EXPECT_EQ(ch2p().CH2P_CURRENTSCORE, 20);
    EXPECT_EQ(ch2p().CH2P_LORE_CHURCHENTRANCE, 1);
    EXPECT_EQ(g().notes[shell::Note::UNLOCK_CH2P_LORE_CHURCHENTRANCE], 1);
    step(Frame().press(Key::space)); // to the end
    step(Frame().press(Key::space)); // closed
    step();
    EXPECT_FALSE(world->exists<CH2P_lore_churchEntrance>());
    // The note removes itself on creation because its flag is set, so the score stays at 20 and
    // does not reach 40.
    world->create<CH2P_lore_churchEntrance>(600, 600);
    EXPECT_FALSE(world->exists<CH2P_lore_churchEntrance>());
    EXPECT_EQ(ch2p().CH2P_CURRENTSCORE, 20);
}

} // namespace
