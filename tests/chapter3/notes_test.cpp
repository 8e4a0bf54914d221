// The notes of chapter 3: a note taken is counted for the play and for good and read over
// black; one that wants light waits while the apartments are dark; one of another day is not
// there at all, except in the hub's book, where every note stays.

#include "chapter3_fixture.hpp"

#include "chapter3/core/notes.hpp"

#include "shell/overlays.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/hub/rooms.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

// Notes are put in by hand with create instead of being found in a room, so the tests choose the
// spot and the state each one meets. Whether a note may be there is settled as it is created,
// while the taking happens in a step.
struct Notes3 : Chapter3Test {};

TEST_F(Notes3, ANoteIsTakenReadAndGoneAndALightsOnNoteWaitsInTheDark) {
    enterWithJohn(rm_1986_houseEXT, 600, 600);
    ch3().LIGHTSOUT = 1;
    // It lies exactly where John stands, so the dark alone keeps it from being taken during the
    // three steps.
    world->create<lore_reminder>(600, 600);
    steps(3);
    EXPECT_EQ(ch3().LORE_REMINDER, 0) << "it wants the lights on";
    EXPECT_EQ(john()->canmove, 1);
    ch3().LIGHTSOUT = 0;
    step();
    EXPECT_EQ(ch3().LORE_REMINDER, 1);
    EXPECT_EQ(g().notes[shell::Note::UNLOCK_LORE_REMINDER], 1);
    EXPECT_TRUE(user.exists("ZQnotes.csv"));
    EXPECT_TRUE(world->exists<shell::plainBlack>());
    auto* note = world->first<lore_reminder>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->reading, 1);
    EXPECT_NE(note->loreText.find("ESCAPE or the START"), std::string::npos);
    step(Frame().press(Key::enter));
    EXPECT_TRUE(world->exists<lore_reminder>()) << "Enter does not close a note";
    // Space closes the note, and the step after the press gives it and the black behind it time to
    // go.
    step(Frame().press(Key::space));
    step();
    EXPECT_FALSE(world->exists<lore_reminder>());
    EXPECT_FALSE(world->exists<shell::plainBlack>());
    // Taken, it does not come back.
    world->create<lore_reminder>(100, 100);
    // Looked for with no step in between: a note already taken removes itself while being created.
    // At (100, 100) it is also far from John at (600, 600).
    EXPECT_FALSE(world->exists<lore_reminder>());
}

TEST_F(Notes3, ANoteOfAnotherDayIsNotThereButTheHubsBookHasEveryOne) {
    enterWithJohn(rm_1986_houseEXT, 600, 600);
    ch3().DAY = 1;
    world->create<lore_garciaLetter3>(200, 200);
    EXPECT_FALSE(world->exists<lore_garciaLetter3>()) << "his third letter comes on day 2";
    ch3().DAY = 2;
    world->create<lore_garciaLetter3>(200, 200);
    EXPECT_TRUE(world->exists<lore_garciaLetter3>());

    world->enter(rm_ZQ_CH3Notes);
    ch3().DAY = 1;
    ch3().LORE_GARCIALETTER1 = 1;
    // Day 1 and a flag already set would each be grounds to refuse a note elsewhere. Placed
    // outside the room at (-100, -100), it cannot be met by John.
    const auto* letter = &world->create<lore_garciaLetter1>(-100, -100);
    EXPECT_TRUE(letter->alive()) << "found or not, the hub's book borrows it";
    EXPECT_EQ(letter->lines, 24);
    world->create<lore_garciaLetter3>(-100, -100);
    EXPECT_TRUE(world->exists<lore_garciaLetter3>());
}

TEST_F(Notes3, TheBookHasFortyFourPagesInTheirOrderAndTheFlagsInTheirs) {
    const auto pages = notes().pages();
    ASSERT_EQ(pages.size(), 44u);
    EXPECT_EQ(pages[0], engine::Type::of<lore_karen>());
    EXPECT_EQ(pages[2], engine::Type::of<lore_reminder>());
    EXPECT_EQ(pages[43], engine::Type::of<lore_CH3E3_MrsVuvudu>());
    const auto byFlag = notes().byFlag();
    // The two orders differ: the reminder is index 2 among the pages but index 9 by flag, so one
    // index must not be used for the other.
    EXPECT_EQ(byFlag[9], engine::Type::of<lore_reminder>()) << "tenth in the save and the file";
    EXPECT_EQ(noteInfo(engine::Type::of<lore_punk>())->moreText, 26);
    EXPECT_EQ(pageColour(38, 0x808080), 0x91014B) << "the big demon's head reads deep violet";
}

} // namespace
