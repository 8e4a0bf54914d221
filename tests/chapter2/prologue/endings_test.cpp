// The prologue's end: the room both endings pass through, the end screen that takes no confirm
// before its 190th step, records the ending, keeps the best score in the storefront, rewards a
// full score with its picture, and hands over to chapter 2 with nothing of the prologue left.

#include "chapter2/prologue/cinematics.hpp"
#include "chapter2/prologue/endings.hpp"
#include "chapter2/prologue/figures.hpp"
#include "chapter2/prologue/overlays.hpp"

#include "prologue_fixture.hpp"

#include "assets/chapter2/rooms.hpp"

using namespace fixture;
using namespace chapter2::prologue;

namespace {

struct PrologueEnd : PrologueTest {
    void storeUp() {
        store.up = store.ready = true;
        g().STEAM_API = true;
    }
    /// John reaches the ending's room by the first ending, or by the second as the wretch.
    void reachTheEnd(bool second) {
        ch2p().CH2P_ENDING02 = second ? 1 : 0;
        enterWithJohn(rm_CH2P_notRoom, 600, 600);
        world->create<CH2P_wretch>(600, 600);
        CH2P_writeSave(*world, false);
        world->enter(rm_CH2P_demoEnding01);
    }
    /// Steps on the end screen until its handler has run `n` steps.
    void onTheEndScreenFor(int n) {
        ASSERT_EQ(stepsUntil(rm_CH2P_vorsa2Title, 100), 70);
        steps(n);
    }
};

TEST_F(PrologueEnd, TheEndingsRoomHidesJohnAndGoesOnAfterSeventySteps) {
    storeUp();
    reachTheEnd(false);
    EXPECT_TRUE(world->exists<CH2P_plainBlack>());
    EXPECT_FALSE(world->exists<CH2P_john>()) << "he stands still, unseen, from here on";
    steps(25);
    EXPECT_FALSE(world->exists<CH2P_plainBlack>()) << "the picture shows on the 25th step";
    EXPECT_EQ(stepsUntil(rm_CH2P_vorsa2Title, 100), 45);
    EXPECT_EQ(g().endings.SP_CH2P, 1);
    EXPECT_EQ(g().unlocks.UNLOCK_CBG4, 1);
    EXPECT_TRUE(store.achievements.contains("CHEEV_CH2P_anyEnding"));
    EXPECT_EQ(store.stats["STAT_CH2P_ending1"], 1);
    EXPECT_EQ(store.stats["STAT_CH2P_endings"], 1);

    // The second ending, a later play: both are in, and the same one again adds nothing.
    freshPlay();
    storeUp();
    reachTheEnd(true);
    stepsUntil(rm_CH2P_vorsa2Title, 100);
    EXPECT_EQ(store.stats["STAT_CH2P_endings"], 2);
    EXPECT_TRUE(store.achievements.contains("CHEEV_CH2P_allEndings"));
    freshPlay();
    storeUp();
    reachTheEnd(true);
    stepsUntil(rm_CH2P_vorsa2Title, 100);
    EXPECT_EQ(store.stats["STAT_CH2P_endings"], 2);
}

TEST_F(PrologueEnd, AScoreShortOfTheTopHandsOverAtTheFirstConfirmItTakes) {
    storeUp();
    store.stats["STAT_CH2P_score"] = 700; // nothing lowers the best score
    ch2p().CH2P_CURRENTSCORE = 665;
    reachTheEnd(false);
    const auto scoreShown = [&] {
        for (const auto& c : world->drawList().world)
            if (const auto* t = std::get_if<engine::DrawText>(&c); t && t->utf8.ends_with("/666"))
                return true;
        return false;
    };
    onTheEndScreenFor(188);
    step(Frame().press(Key::space));
    EXPECT_EQ(world->room(), rm_CH2P_vorsa2Title) << "the 189th step takes no confirm";
    EXPECT_FALSE(scoreShown()) << "nor shows the score";
    step();
    EXPECT_TRUE(scoreShown()) << "the 190th does";
    step(Frame().press(Key::space));
    step();
    EXPECT_EQ(world->room(), rm_CH2_tutStart) << "chapter 2 begins";
    EXPECT_EQ(store.stats["STAT_CH2P_score"], 700);
    EXPECT_FALSE(saved()) << "the prologue's save is gone";
    EXPECT_FALSE(world->exists<CH2P_john>());
    EXPECT_FALSE(world->exists<CH2P_holy>());
    EXPECT_FALSE(world->exists<CH2P_wretch>());
    world->activateAll();
    EXPECT_FALSE(world->exists<CH2P_john>()) << "not only hidden: gone";
    EXPECT_FALSE(world->exists<CH2P_wretch>());
}

TEST_F(PrologueEnd, TheFullScoreShowsItsPictureAndNeedsASecondConfirmAfterIt) {
    ch2p().CH2P_CURRENTSCORE = 666;
    reachTheEnd(true);
    onTheEndScreenFor(190);
    step(Frame().press(Key::enter));
    ASSERT_TRUE(world->exists<CH2P_CL_topScore>());
    EXPECT_EQ(world->first<CH2P_CL_topScore>()->xscale, 6.75) << "the picture fills the view";
    EXPECT_EQ(g().unlocks.UNLOCK_CBG5, 1);
    EXPECT_TRUE(store.grants.empty()) << "no storefront, no achievement";
    steps(29);
    step(Frame().press(Key::space));
    step();
    EXPECT_EQ(world->room(), rm_CH2P_vorsa2Title) << "too soon after the picture";
    step(Frame().press(Key::space));
    step();
    EXPECT_EQ(world->room(), rm_CH2_tutStart) << "chapter 2 begins";
}

} // namespace
