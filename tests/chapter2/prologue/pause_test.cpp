// The prologue's pause menu: the score out of 666 under what John carries, the flashlight only
// once found, the pad's back button that resumes, and the book of the eight notes, which shows
// those found in this play and adds nothing to the score.

#include "chapter2/prologue/notes.hpp"
#include "chapter2/prologue/overlays.hpp"
#include "chapter2/prologue/pause.hpp"

#include "prologue_fixture.hpp"

#include "shell/controller.hpp"

using namespace fixture;
using namespace chapter2::prologue;

namespace {

struct ProloguePause : PrologueTest {
    // The press takes one step and a step without keys follows it, so the tests read the menu and
    // its draw list only after that second step.
    void pauseIn(RoomId room) {
        enterWithJohn(room, 600, 600);
        step(Frame().press(Key::escape));
        step();
    }
    void tap(Key k) {
        step(Frame{}.press(k));
        steps(3);
    }
    // Dereferences what first() finds, so it needs a room that has its pause menu, such as the
    // cross room pauseIn enters.
    CH2P_pauseHANDLER& menu() { return *world->first<CH2P_pauseHANDLER>(); }
    bool drawsSprite(SpriteId sprite) const {
        for (const auto& c : world->drawList().world)
            if (const auto* s = std::get_if<DrawSprite>(&c); s && s->sprite == sprite) return true;
        return false;
    }
};

TEST_F(ProloguePause, TheMenuShowsTheScoreAndTheFlashlightOnceFound) {
    pauseIn(rm_CH2P_crossRoom);
    ASSERT_EQ(menu().pausestate, 1);
    EXPECT_TRUE(draws("SCORE: 0/666")) << "the score is named for what it counts";
    EXPECT_FALSE(drawsSprite(spr_CH2P_flashlight));
    // This Escape closes the menu, so both values change during play and the Escape after them
    // opens it anew to show them.
    step(Frame().press(Key::escape));
    ch2p().CH2P_HASLIGHT = 1;
    ch2p().CH2P_CURRENTSCORE = 416;
    step(Frame().press(Key::escape));
    step();
    EXPECT_TRUE(draws("SCORE: 416/666"));
    EXPECT_TRUE(drawsSprite(spr_CH2P_flashlight));
    EXPECT_EQ(world->stepRate(), 15) << "paused, the game runs at 15 whatever the speed";
}

TEST_F(ProloguePause, TheBookShowsTheNotesOfThisPlayAndScoresNothing) {
    // Slots count from 0: the tomb's note is slot[1], page 2, and the basement's is slot[7], page
    // 8. The book opens on slot[0], which holds nothing here.
    ch2p().CH2P_LORE_TOMB = 1;
    ch2p().CH2P_LORE_BASEMENT = 1;
    ch2p().CH2P_CURRENTSCORE = 40;
    pauseIn(rm_CH2P_crossRoom);
    tap(Key::down);
    step(Frame().press(Key::space));
    step();
    auto* book = world->first<CH2P_notesHANDLER>();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(world->exists<CH2P_plainBlack>());
    EXPECT_TRUE(book->slot[1].valid());
    EXPECT_TRUE(book->slot[7].valid()) << "the basement's page, though the demon lives";
    EXPECT_FALSE(book->slot[0].valid());
    EXPECT_EQ(book->lines, 1) << "page 1 is empty";
    // Turns to the tomb's page, a found note, so the 40 points are checked with a real note on
    // show.
    step(Frame().press(Key::right));
    step();
    EXPECT_EQ(book->note, 1);
    EXPECT_EQ(ch2p().CH2P_CURRENTSCORE, 40);
    // Escape closes the book alone: its handler, the open page and the black behind it go, while
    // pausestate stays 1.
    step(Frame().press(Key::escape));
    step();
    EXPECT_FALSE(world->exists<CH2P_notesHANDLER>());
    EXPECT_FALSE(world->exists<CH2P_lore_tomb>());
    EXPECT_FALSE(world->exists<CH2P_plainBlack>());
    EXPECT_EQ(menu().pausestate, 1) << "back in the menu, still paused";
}

} // namespace
