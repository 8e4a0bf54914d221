// The confession box: its scene's moments in order, out into A2 at its end or on a skip; the
// hand that takes the child, the hand that takes John, and the hand that finds no one; the
// demon of the box worn out by 251 lit steps.

#include "chapter2/church_fixture.hpp"

#include "chapter2/church/child.hpp"
#include "chapter2/church/confession.hpp"
#include "chapter2/notes.hpp"
#include "chapter2/pause.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <vector>

namespace {

using namespace chapter2;

struct Confession : fixture::ChurchTest {
    /// The line on show now, or 0.
    int lineShown() {
        // The result is the last line visited, and the count check makes that the only one: two at
        // once would mean that a new line had not removed the one before it. With no line on show
        // it stays 0.
        int line = 0, count = 0;
        world->each<CH2_CONFESSIONALDIALOGUE>([&](CH2_CONFESSIONALDIALOGUE& l) {
            line = l.line();
            ++count;
        });
        EXPECT_LE(count, 1) << "each line cuts the one before";
        return line;
    }
};

TEST_F(Confession,
       TheSceneSaysItsSeventeenLinesInOrderAndEndsInA2WithJohnSeenAndTheConfessionKept) {
    // The Japanese voices keep the same moments; their lines run longer, and none is cut.
    shell::LOC_initLanguage(*world, shell::english, shell::japanese);
    // The language has to be set before the room starts, because the handler already holds its
    // timeline when the name is checked just below.
    arrive(rm_CH2_insideConfessional, 264, 768);
    ASSERT_TRUE(world->exists<CH2_confessionHANDLER>());
    EXPECT_EQ(world->first<CH2_confessionHANDLER>()->timeline()->name(),
              "tl_JP_CH2_insideConfessional");
    std::vector<int> said;
    bool lastStillSpoken = false;
    // John's account (lines 13 to 18) and the penance (21 to 24) are read through with no dark
    // gap; the rest go with their voices.
    const auto readThrough = [](int line) {
        // Both ends of each range count, so 18 is read through while 19 and 20 go dark with their
        // voices, and 21 is read through again.
        return (line >= 13 && line <= 18) || (line >= 21 && line <= 24);
    };
    std::vector<int> blankAfter;
    // The bound of 1600 steps lets a scene that never ends fail at the room check below instead of
    // hanging the test.
    for (int n = 0; n < 1600 && world->room() == rm_CH2_insideConfessional; ++n) {
        if (n > 2) {
            EXPECT_FALSE(john()->visible);
        }
        const int line = lineShown();
        // A line held over many steps is recorded once, since it is compared with the last entry
        // only. A line that came back after another would be recorded again and spoil the
        // comparison with 11 to 27.
        if (line != 0 && (said.empty() || said.back() != line)) {
            // lastStillSpoken was stored on the pass before, so at a change of line it tells
            // whether the old voice was still playing one step earlier.
            EXPECT_FALSE(lastStillSpoken) << "line " << line << " cut the one before";
            said.push_back(line);
        }
        const auto* shown = world->first<CH2_CONFESSIONALDIALOGUE>();
        lastStillSpoken = shown && shown->playing(shown->voice);
        const bool dark = !shown || !shown->shown;
        // Dark means no line object at all or one that is not shown. The line's number is noted
        // once per gap, however many steps the gap lasts, so a failure names the lines at fault.
        if (dark && !said.empty() && readThrough(said.back()) &&
            (blankAfter.empty() || blankAfter.back() != said.back()))
            blankAfter.push_back(said.back());
        if (line != 0 && !readThrough(line) && shown && !shown->playing(shown->voice)) {
            EXPECT_FALSE(shown->shown) << "line " << line << " went with its voice";
        }
        step();
    }
    std::vector<int> expected;
    for (int line = 11; line <= 27; ++line) expected.push_back(line);
    EXPECT_EQ(said, expected);
    EXPECT_EQ(blankAfter, std::vector<int>{}) << "the screen went dark after these lines";
    ASSERT_EQ(world->room(), rm_CH2_A2_thouRoom);
    EXPECT_TRUE(john()->visible);
    EXPECT_EQ(john()->canmove, 1);
    EXPECT_EQ(ch2().CH2_CONFESSION, 1);
    // The Japanese timeline has exactly one moment more than the English one, so a moment added to
    // one of them must be matched in the other or this relation breaks.
    EXPECT_EQ(tl_CH2_insideConfessional().moments().size(),
              std::size_t{CH2_confessionHANDLER::moments});
    EXPECT_EQ(tl_JP_CH2_insideConfessional().moments().size(),
              std::size_t{CH2_confessionHANDLER::moments + 1});
}

TEST_F(Confession, HoldingTheSkipControlForTenStepsCutsTheLineAndGoesToA2) {
    arrive(rm_CH2_insideConfessional, 264, 768);
    // Eighty steps bring the scene to a spoken line, so that the skip has something to cut; the
    // assertion after them guards against an empty trial.
    steps(80);
    ASSERT_NE(lineShown(), 0);
    fixture::Frame enter;
    enter.hold(engine::Key::enter);
    steps(12, enter);
    EXPECT_EQ(world->room(), rm_CH2_A2_thouRoom);
    EXPECT_EQ(lineShown(), 0);
    EXPECT_TRUE(john()->visible);
}

struct Hand : fixture::ChurchTest {
    CH2_confessionBox* box() { return world->first<CH2_confessionBox>(); }
    void SetUp() override {
        ChurchTest::SetUp();
        ch2().CH2_CONFESSION = 1;
        ch2().CH2_CHURCHDEMON = 1;
        // The room is entered only after the flags are set, so its start code meets the confession
        // made and the ghost gone.
        arrive(rm_CH2_A3_shaltRoom, 600, 900);
    }
};

TEST_F(Hand, AChildLedToTheBoxIsTakenAndJohnFreedWithHisPauseMenuBack) {
    auto& child = world->create<CH2_followingChild>(310, 850);
    // The Ref turns false once the child is destroyed, which a plain reference could not tell
    // after the hand has taken him.
    engine::Ref<CH2_followingChild> c = child;
    john()->x = 420;
    john()->y = 850;
    step();
    ASSERT_TRUE(world->exists<CH2_demonHand>());
    EXPECT_FALSE(world->exists<CH2_pauseHANDLER>()) << "no pausing while the hand acts";
    EXPECT_EQ(john()->canmove, 0);
    for (int n = 0; n < 60 && world->exists<CH2_demonHand>(); ++n) step();
    EXPECT_FALSE(c);
    EXPECT_EQ(ch2().CH2_CHILDSACRIFICE, 1);
    EXPECT_EQ(john()->canmove, 1);
    EXPECT_TRUE(world->exists<CH2_pauseHANDLER>());
}

TEST_F(Hand, AfterTheSacrificeTheHandDragsJohnFromBeforeTheGrilleIntoItsHell) {
    ch2().CH2_CHILDSACRIFICE = 1;
    john()->x = 320;
    john()->y = 800;
    for (int n = 0; n < 60 && world->room() == rm_CH2_A3_shaltRoom; ++n) step();
    ASSERT_EQ(world->room(), rm_CH2_hellishDemonArena);
    EXPECT_EQ(john()->canmove, 1);
    EXPECT_EQ(john()->x, 648);
    EXPECT_EQ(john()->y, 900);
    EXPECT_EQ(box(), nullptr);
}

TEST_F(Hand, AHandThatFindsNoOneLeavesTheRoomAndLetsEveryoneGo) {
    auto& child = world->create<CH2_followingChild>(600, 900);
    step();
    world->create<CH2_demonHand>(box()->handX(), box()->handY());
    EXPECT_EQ(john()->canmove, 0);
    EXPECT_EQ(child.canMove, 0);
    // The hand was made directly, so the box is put by hand into the state of an open curtain. The
    // last two checks can then show that phase and curtain are really put back when the hand
    // leaves.
    box()->frame = CH2_confessionBox::curtainOpen;
    box()->phase = 1;
    steps(60);
    EXPECT_FALSE(world->exists<CH2_demonHand>());
    EXPECT_EQ(john()->canmove, 1);
    EXPECT_EQ(child.canMove, 1);
    EXPECT_TRUE(world->exists<CH2_pauseHANDLER>());
    EXPECT_EQ(box()->phase, 0);
    EXPECT_EQ(box()->frame, CH2_confessionBox::curtainShut);
}

TEST_F(Confession, TheBoxsDemonTakes251LitStepsHidingTwiceAndDropsTheNoteOnTheFarSide) {
    arrive(rm_CH2_hellishDemonArena, 1000, 900);
    john()->debugInvincible = 1;
    engine::Ref<CH2_confessionDemon> d = world->first<CH2_confessionDemon>();
    ASSERT_TRUE(d);
    int wounds = 0, hides = 0;
    auto last = d->phase;
    for (int n = 0; n < 5000 && d && d->phase != CH2_confessionDemon::Phase::dying; ++n) {
        // The demon is touched only when its invincibility has run out, so each touch lands and
        // wounds counts hits, not steps.
        if (d->invincible == 0) {
            d->touch(lit());
            ++wounds;
        }
        // Only the step on which the phase becomes hidden is counted; last keeps the phase of the
        // pass before, so a long hiding still adds one.
        if (d->phase == CH2_confessionDemon::Phase::hidden && last != d->phase) ++hides;
        last = d->phase;
        step();
    }
    ASSERT_TRUE(d);
    EXPECT_EQ(wounds, 251);
    EXPECT_EQ(hides, 2);
    steps(46);
    EXPECT_FALSE(d);
    EXPECT_EQ(ch2().CH2_CONFESSIONDEMON, 1);
    const auto* note = world->first<CH2_lore_confession>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->x, 409) << "John on the right half: the note on the left";
}

} // namespace
