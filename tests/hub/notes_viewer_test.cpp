// The hub's chapter-1 notes viewer, driven step by step over a chapter whose notes stand in
// the list: pages found and not, scrolling, page turns by key and stick, and closing.
#include "shell/shell_fixture.hpp"

#include "hub/chapter_pages.hpp"
#include "hub/notes_viewer.hpp"

#include "chapter1/mode.hpp"

#include "kit/lore_note.hpp"

#include "shell/mode.hpp"
#include "shell/text.hpp"

#include "assets/hub/rooms.hpp"
#include "assets/chapter1/pictures.hpp"
#include "assets/shell/rooms.hpp"
#include "assets/shell/sfx.hpp"

#include <array>

namespace {

using namespace fixture;
using hub::ZQ_CH1NOTESHANDLER;
using shell::Note;

/// Notes of two lengths: one that fills the window, and one that must be scrolled.
struct windowNote : engine::Object<windowNote, kit::loreNote> {
    void created() override {
        // As many lines as the window shows, so the furthest scroll is 20 - 20 = 0 and the note
        // opens at its end.
        lines = 20;
        loreText = "The well is dry.#It was not always.";
    }
};
struct longNote : engine::Object<longNote, kit::loreNote> {
    void created() override {
        // The furthest scroll is 35 - 20 = 15. The short text does not matter, as scrolling goes
        // by this number and not by the text.
        lines = 35;
        loreText = "Mike, come home.";
    }
};
VORSA_OBJECT(windowNote);
VORSA_OBJECT(longNote);

/// Chapter 1's notes in the order of their flags (shed, house entrance, ritual room, ...):
/// the shed's note fills its window, the house entrance's is long, the rest are never found.
std::vector<Type> chapterNotes() {
    std::vector<Type> notes(20, Type::of<windowNote>());
    // Index 1 is the second flag, the house entrance.
    notes[1] = Type::of<longNote>();
    return notes;
}
const std::vector<Type> notes = chapterNotes();

struct NotesViewer : ShellTest {
    shell::Mode chapter;
    void SetUp() override {
        ShellTest::SetUp();
        chapter.prefix = "CH1";
        chapter.notes = notes;
        chapter.notePageOrder = chapter1::chapter1Mode().notePageOrder;
        // The list views this member rather than a copy, so a test may change chapter later and
        // the next opening follows it.
        shell::setModes(std::span(&chapter, 1));
        stepsUntil(rm_ZQ_initLoad, 5);
    }
    void TearDown() override { shell::setModes({}); }
    ZQ_CH1NOTESHANDLER& open() {
        world->enter(rm_ZQ_CH1Notes);
        step(); // the viewer reads no input in its first step
        return *world->first<ZQ_CH1NOTESHANDLER>();
    }
    // The empty second step is needed: a page turn is accepted only after a step with nothing
    // held.
    void tap(Key k) {
        step(Frame().press(k));
        step();
    }
    // Says whether a turn was heard since the last call, as 1 or 0, and not how many. Stopping the
    // sound makes the next call answer for later turns only.
    int turnsHeard() {
        const bool heard = world->sound().playing(sfx_menusel);
        world->sound().stop(sfx_menusel);
        return heard;
    }
};

TEST_F(NotesViewer, WithNothingFoundEveryPageIsBlankAndPagesStopAtBothEnds) {
    auto& v = open();
    EXPECT_EQ(v.totalNotes, 20);
    const auto blank = shell::LOC_gimmeUIText(*world, 7);
    EXPECT_EQ(v.loreText, blank);
    EXPECT_TRUE(v.atEnd());
    // Called for its effect alone, to silence whatever played before the first key.
    turnsHeard();
    tap(Key::left);
    EXPECT_EQ(v.note, 0);
    EXPECT_EQ(turnsHeard(), 1) << "the first page turns to itself, heard";
    // Nineteen turns reach the last page; the other six must leave it at index 19.
    for (int i = 0; i < 25; ++i) tap(Key::d);
    EXPECT_EQ(v.note, 19);
    EXPECT_EQ(v.loreText, blank);
    tap(Key::enter);
    EXPECT_EQ(roomName(), "rm_ZQ_CH1Notes") << "Enter does not close a note";
    // A blank page is at its end from the start, so Space may close it.
    step(Frame().press(Key::space));
    step();
    EXPECT_EQ(roomName(), "rm_ZQ_CH1");
}

TEST_F(NotesViewer, FoundNotesAreBorrowedScrolledToTheirEndAndGoneAfterClosing) {
    g().notes[Note::UNLOCK_CH1_LORE_SHED] = 1;
    g().notes[Note::UNLOCK_CH1_LORE_HOUSEENTRANCE] = 1;
    auto& v = open();
    // Eighteen more flags have windowNote as their type, yet one exists: only found notes are
    // created to be read from.
    EXPECT_EQ(world->count<windowNote>(), 1);
    EXPECT_EQ(world->count<longNote>(), 1);

    // The shed is page 8, the house entrance page 10.
    for (int i = 0; i < 7; ++i) tap(Key::right);
    EXPECT_EQ(v.lines, 20);
    EXPECT_EQ(v.loreText, "The well is dry.#It was not always.");
    EXPECT_TRUE(v.atEnd()) << "a full window is read at once";
    // There is nothing below a note that fills the window, so holding down must not scroll it.
    steps(3, Frame().hold(Key::down));
    EXPECT_EQ(v.scroll, 0);

    tap(Key::right);
    tap(Key::right);
    EXPECT_EQ(v.lines, 35);
    // Space is refused here because scroll is 0 and the end is at 15.
    tap(Key::space);
    EXPECT_EQ(roomName(), "rm_ZQ_CH1Notes") << "not at the end yet";
    std::vector<int> scrolls;
    // One line a step reaches 15 on the fifteenth step; the last two show that scroll stops there.
    for (int i = 0; i < 17; ++i) {
        step(Frame().hold(Key::s));
        scrolls.push_back(v.scroll);
    }
    EXPECT_EQ(scrolls.front(), 1);
    EXPECT_EQ(scrolls.back(), 15);
    EXPECT_TRUE(v.atEnd());
    step(Frame().hold(Key::up));
    EXPECT_EQ(v.scroll, 14);
    // Goes back from 14 to 15, as Space closes the note only at its end.
    step(Frame().hold(Key::down));
    step(Frame().press(Key::space));
    step();
    EXPECT_EQ(roomName(), "rm_ZQ_CH1");
    // The notes created for reading must go with the viewer and not stay behind in the world.
    EXPECT_FALSE(world->exists<kit::loreNote>());
}

TEST_F(NotesViewer, AHeldStickTurnsOnePagePerPushAndBackClosesAnywhere) {
    g().GPSLOT = 0;
    auto& v = open();
    steps(10, Frame().stick(0, 0.9f, 0));
    EXPECT_EQ(v.note, 1);
    // The stick back at rest ends the push, so the hat on the next step counts as a new one.
    step(Frame().pad(0));
    steps(2, Frame().hat(0, 2));
    EXPECT_EQ(v.note, 2);
    // Follows the hat with no empty step between, so this press is ignored.
    step(Frame().press(Key::right));
    EXPECT_EQ(v.note, 2) << "a page turn waits a step with nothing held";
    step();
    step(Frame().press(Key::right).press(Key::left));
    EXPECT_EQ(v.note, 3) << "right wins a step with both";
    step();
    step(Frame().press(Key::escape));
    step();
    EXPECT_EQ(roomName(), "rm_ZQ_CH1");
}

TEST_F(NotesViewer, ThePagesFollowTheModesOwnOrderAndAViewerWithNoneOpensBlank) {
    // The mode turns its book round: its second flag's note is now its next to last page.
    std::array<int, 20> reversed{};
    // Flag 1 gets page index 19 - 1 = 18, which is page 19, and flag 0 gets the last page.
    for (int i = 0; i < 20; ++i) reversed[static_cast<std::size_t>(i)] = 19 - i;
    chapter.notePageOrder = reversed;
    g().notes[Note::UNLOCK_CH1_LORE_HOUSEENTRANCE] = 1;
    auto& v = open();
    for (int i = 0; i < 18; ++i) tap(Key::right);
    EXPECT_EQ(v.lines, 35) << "page 19 is the long note";
    tap(Key::right);
    // One line is the length of the blank page shown for a note not found.
    EXPECT_EQ(v.lines, 1) << "and page 20 the shed's, not found";
    step(Frame().press(Key::escape));
    step();

    // A chapter may bring no notes at all. The viewer must still open, take a page key and close.
    chapter.notes = {};
    chapter.notePageOrder = {};
    auto& empty = open();
    EXPECT_EQ(empty.totalNotes, 0);
    EXPECT_EQ(empty.loreText, shell::LOC_gimmeUIText(*world, 7));
    tap(Key::right);
    step(Frame().press(Key::space));
    step();
    EXPECT_EQ(roomName(), "rm_ZQ_CH1");
}

TEST_F(NotesViewer, ThePagesNotesRowLightsOnlyWhenTheChapterBringsItsNotes) {
    g().notes[Note::UNLOCK_CH1_LORE_MIRROR] = 1;
    world->enter(rm_ZQ_CH1);
    EXPECT_TRUE(world->first<hub::ZQ_CH1HANDLER>()->rowAvailable(hub::chapterPage::notesRow));
    // The mirror's flag stays set, so the missing notes alone turn the row dark.
    chapter.notes = {};
    world->enter(rm_ZQ_CH1);
    EXPECT_FALSE(world->first<hub::ZQ_CH1HANDLER>()->rowAvailable(hub::chapterPage::notesRow));
}

} // namespace

namespace {

/// The viewer over chapter 1's own notes.
struct ChapterNotesViewer : fixture::ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        // Static because the mode list only views the array, which must outlive SetUp.
        static const std::array modes{chapter1::chapter1Mode()};
        shell::setModes(modes);
        stepsUntil(rm_ZQ_initLoad, 5);
    }
    void TearDown() override { shell::setModes({}); }
};

TEST_F(ChapterNotesViewer, ShowsTheChaptersNotesWithTheirPicturesAndColours) {
    for (auto n : {Note::UNLOCK_CH1_LORE_PORTRAIT, Note::UNLOCK_CH1_LORE_DRAWING,
                   Note::UNLOCK_CH1_LORE_SECRET, Note::UNLOCK_CH1_LORE_MIKE})
        g().notes[n] = 1;
    shell::LOC_initLanguage(*world, shell::japanese, 0);
    world->enter(rm_ZQ_CH1Notes);
    step();
    auto& v = *world->first<ZQ_CH1NOTESHANDLER>();
    // Turns forward only and does nothing for a page already passed, so the pages below are
    // visited in rising order.
    const auto turnTo = [&](int page) {
        while (v.note < page - 1) {
            step(Frame().press(Key::right));
            step();
        }
    };
    turnTo(9);
    EXPECT_EQ(v.lines, 20) << "Mike's page does not scroll in Japanese";
    // Pages count from 1 and texts from 0 here, so page 9 shows text 8.
    EXPECT_EQ(v.loreText, shell::LOC_gimmeNoteText(*world, shell::textChapter1, 8));
    turnTo(11);
    EXPECT_TRUE(v.picture == spr_CH1_lore_portrait);
    EXPECT_EQ(v.pictureFrame, 0) << "the portrait has no words";
    turnTo(12);
    EXPECT_TRUE(v.picture == spr_CH1_lore_drawing);
    // The drawing has words, so Japanese text selects frame 1, where the portrait stays on frame
    // 0.
    EXPECT_EQ(v.pictureFrame, 1);
    turnTo(19);
    EXPECT_EQ(v.textColour, 128u);
    // A page without a picture must not keep the drawing shown on page 12.
    EXPECT_FALSE(v.picture.valid());
    turnTo(20);
    EXPECT_EQ(v.lines, 1) << "the mirror's note was never found";
}

} // namespace
