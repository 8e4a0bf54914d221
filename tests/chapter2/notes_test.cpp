// Chapter 2's notes where they lie: taking one counts it twice and stops the world over black
// until it is read to its end; the confession's and Garcia's letters lead on, Garcia's by the
// ending, and John's own page is taken from below.

#include "chapter2/notes.hpp"
#include "chapter2/overlays.hpp"

#include "chapter2_fixture.hpp"

#include "shell/state.hpp"
#include "shell/text.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/tunes.hpp"

using namespace fixture;
using namespace chapter2;

namespace {

struct Notes : Chapter2Test {
    /// Walks John into a note lying just below him.
    template <class T> Ref<T> take(RoomId room = rm_CH2_cemA1) {
        enterWithJohn(room, 600, 600);
        auto& note = world->create<T>(600, 610);
        step();
        return Ref<T>(note);
    }
    void readToTheEnd(kit::loreNote& note) {
        while (!note.atEnd()) {
            step(holding({Key::down}));
            step();
        }
        step(Frame{}.press(Key::space));
    }
};

TEST_F(Notes, TakingOneCountsItTwiceAndStopsTheWorldUntilItsEnd) {
    auto note = take<CH2_lore_B2>();
    ASSERT_TRUE(note);
    EXPECT_EQ(note->reading, 1);
    EXPECT_EQ(ch2().CH2_LORE_B2, 1);
    EXPECT_EQ(g().notes[shell::Note::UNLOCK_CH2_LORE_B2], 1);
    EXPECT_TRUE(world->exists<CH2_plainBlack>());
    EXPECT_EQ(john(), nullptr) << "the world stands still";
    EXPECT_EQ(note->depth, -9750);
    EXPECT_EQ(note->textColour, 128u);
    step(Frame{}.press(Key::space));
    EXPECT_TRUE(note) << "the first confirm only brings the end into view";
    step(Frame{}.press(Key::space));
    EXPECT_FALSE(note);
    EXPECT_FALSE(world->exists<CH2_plainBlack>());
    ASSERT_NE(john(), nullptr);

    world->create<CH2_lore_B2>(900, 900);
    EXPECT_FALSE(world->exists<CH2_lore_B2>()) << "a taken note does not come back in this play";
}

// In Japanese the pages that are 20 lines long, the reminder's above all, show their prompt at
// once and close on the first confirm: their words fit the page and never scroll.
TEST_F(Notes, InJapaneseTheTwentyLinePagesCloseOnTheFirstConfirm) {
    shell::LOC_initLanguage(*world, shell::japanese, shell::japanese);
    const auto closesAtOnce = [&](auto note) {
        if (!note) return false;
        const bool twenty = note->lines == 20 && note->atEnd();
        step(Frame{}.press(Key::space));
        return twenty && !note;
    };
    EXPECT_TRUE(closesAtOnce(take<CH2_lore_tutorial>())) << "the tutorial's";
    EXPECT_TRUE(closesAtOnce(take<CH2_lore_tunn_secret>())) << "the secret tunnel's";
    EXPECT_TRUE(closesAtOnce(take<CH2_lore_reminder>())) << "the reminder";
}

TEST_F(Notes, TheConfessionBringsTheChurchMusicAndLeadsIntoTheShaltRoom) {
    auto note = take<CH2_lore_confession>();
    EXPECT_TRUE(world->sound().playing(tunes_church));
    readToTheEnd(*note.get());
    step();
    EXPECT_EQ(world->room(), rm_CH2_A3_shaltRoom);
    EXPECT_EQ(john()->x, 483);
    EXPECT_EQ(john()->y, 845);
}

TEST_F(Notes, GarciasLetterSaysWhatTheEndingWasAndLeadsToIt) {
    const struct {
        int ending;
        int lines;
        RoomId next;
    } cases[] = {{1, 23, rm_CH2_ending01}, {2, 20, rm_CH2_ending02}};
    for (const auto& k : cases) {
        freshPlay();
        ch2().CH2_ENDING = k.ending;
        world->sound().play(tunes_CH1_endDemo);
        auto note = take<CH2_lore_garcia>(rm_CH2_johnKitchen);
        ASSERT_TRUE(note);
        EXPECT_EQ(note->lines, k.lines);
        EXPECT_EQ(note->loreText, shell::LOC_gimmeNoteText(*world, 1, 25 + k.ending));
        steps(2); // the world is frozen; the music still fades on the sound clock
        EXPECT_LT(world->sound().gain(tunes_CH1_endDemo), 1);
        readToTheEnd(*note.get());
        ASSERT_EQ(world->count<CH2_john>(), 1);
        step();
        EXPECT_EQ(world->room(), k.next);
        EXPECT_EQ(john()->canmove, 0);
        EXPECT_EQ(john()->alpha, 0) << "hidden for the drive";
    }
    freshPlay();
    ch2().CH2_ENDING = 3;
    world->enter(rm_CH2_johnKitchen);
    world->create<CH2_lore_garcia>(600, 600);
    EXPECT_FALSE(world->exists<CH2_lore_garcia>()) << "after the third ending there is no letter";
}

TEST_F(Notes, JohnsPageIsTakenFromBelowItOnly) {
    world->enter(rm_CH2_johnKitchen);
    auto& page = world->create<CH2_lore_john>(600, 600);
    auto& plain = world->create<CH2_lore_karen>(600, 600);
    const auto raised = page.bounds(), lying = plain.bounds();
    EXPECT_DOUBLE_EQ(raised.top, lying.top - 68);
    EXPECT_DOUBLE_EQ(raised.bottom, lying.bottom - 68);
    EXPECT_DOUBLE_EQ(plain.bounds().top, lying.top) << "no other note's box moved";
}

} // namespace
