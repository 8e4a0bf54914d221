// The hub's side of chapter 3 with the chapter in the list: a new game's first save and a
// continue from it, the marathon's hand-over from chapter 2's end screen and a continue from
// its file, a damaged save kept and refused with the page saying so, and the chapter's notes
// pages, the first of which every chapter-3 game has found.

#include "shell/shell_fixture.hpp"

#include "chapter2/house/end_screen.hpp"
#include "chapter2/mode.hpp"
#include "chapter2/state.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/notes.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/mode.hpp"
#include "hub/chapter_pages.hpp"
#include "hub/notes_viewer.hpp"

#include "shell/line_file.hpp"
#include "shell/overlays.hpp"
#include "shell/settings.hpp"
#include "shell/text.hpp"

#include "assets/chapter2/rooms.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/hub.hpp"
#include "assets/shell.hpp"

namespace {

using namespace fixture;
using chapter3::ch3;

struct Chapter3Hub : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        static const std::array modes{chapter2::chapter2Mode(), chapter3::chapter3Mode(),
                                      chapter3::walkMode()};
        shell::setModes(modes);
        stepsUntil(rm_ZQ_initLoad, 5);
    }
    void TearDown() override { shell::setModes({}); }

    std::vector<std::string> lines(std::string_view file) const {
        const auto split = shell::splitLines(user.files.at(std::string(file)));
        return {split.begin(), split.end()};
    }
    static std::string withLine(std::vector<std::string> l, int n, std::string_view text) {
        l[static_cast<std::size_t>(n - 1)] = text;
        return shell::joinLines(l);
    }
    /// A new game as the chapter's option screen starts it, at a speed of 2.
    void newGame() {
        const auto& mode = chapter3::chapter3Mode();
        mode.chooseOptions(*world, {.turbo = 2, .needles = 0});
        mode.initGlobals(*world);
        world->goTo(mode.entryRoom);
        step();
    }
    void continueFromHub() {
        hub::hubState(*world).CHAPTERTOLOAD = 3;
        world->enter(rm_ZQ_loading);
    }
    std::string damagedLine() {
        return shell::lineBreaks(shell::LOC_gimmeUIText(*world, hub::chapterPage::damagedLine));
    }
    /// Holds the skip control until the road gives way to the house.
    void skipTheRoad() {
        for (int i = 0; i < 14 && world->room() == rm_1986road; ++i) step(Frame().hold(Key::enter));
        step();
    }
};

TEST_F(Chapter3Hub, ANewGameSavesAtItsEntryAndAContinueStartsTheRoadAgain) {
    ch3(*world).HASKEY = 1; // from a play before
    g().notes[shell::Note::UNLOCK_LORE_KAREN] = 0;
    newGame();
    EXPECT_EQ(world->room(), rm_1986road);
    EXPECT_FALSE(world->exists<chapter3::john>()) << "no John yet on the road of 1986";
    EXPECT_EQ(g().notes[shell::Note::UNLOCK_LORE_KAREN], 1) << "Karen's letter counts as seen";
    EXPECT_TRUE(user.exists("ZQnotes.csv"));

    const auto l = lines(chapter3::saveFile);
    ASSERT_EQ(l.size(), 191u);
    EXPECT_EQ(l[0], "0");
    EXPECT_EQ(l[1], "0") << "the needles as chosen";
    EXPECT_EQ(l[2], "2");
    EXPECT_EQ(l[3], "1") << "the road saves again with day 1";
    EXPECT_EQ(l[4], "rm_1986road");
    EXPECT_EQ(l[5], "-100");
    EXPECT_EQ(l[6], "-100");
    EXPECT_EQ(l[7], "");
    EXPECT_EQ(l[8], "2");
    EXPECT_EQ(l[9], "0") << "nothing carried over from before";
    EXPECT_EQ(l[19], "rm_ZQ_initLoad") << "the room the new game was started in";
    EXPECT_EQ(l[119], "-1");
    EXPECT_EQ(l[142], "1");
    EXPECT_NE(user.files.at(std::string(chapter3::saveFile)).back(), '\n');

    // Continued from the hub, line 9's sounds come first, then the saved room.
    startProgram();
    continueFromHub();
    EXPECT_LT(stepsUntil(rm_1986road, 40), 40);
    EXPECT_TRUE(world->sound().groupLoaded("CH3_flashback1"));
    EXPECT_EQ(ch3(*world).CH3_TURBO, 2);
    ASSERT_NE(world->first<chapter3::john>(), nullptr) << "the reader makes him, out of sight";
    EXPECT_EQ(world->first<chapter3::john>()->x, -100);

    // Skipping the drive leads to the house, where John stands, free, and the game saves.
    skipTheRoad();
    EXPECT_EQ(world->room(), rm_1986_houseEXT);
    const auto* j = world->first<chapter3::john>();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->x, 961);
    EXPECT_EQ(j->y, 776);
    EXPECT_EQ(j->canmove, 1);
    EXPECT_TRUE(world->exists<chapter3::pauseHANDLER>());
    EXPECT_TRUE(world->exists<shell::saving>());
    EXPECT_EQ(lines(chapter3::saveFile)[4], "rm_1986_houseEXT");
}

TEST_F(Chapter3Hub, ChapterTwosEndInAMarathonHandsOverToChapterThreeAndItsFileContinues) {
    g().endings.SP_MARATHON = 1;
    ch3(*world).CH3_TURBO = 4; // from a play before
    chapter2::ch2(*world).CH2_ENDING = 1;
    world->enter(rm_CH2_gameOver);
    step(Frame().press(Key::space));
    EXPECT_LT(stepsUntil(rm_1986road, 5), 5);
    EXPECT_EQ(ch3(*world).CH3_TURBO, 1) << "a marathon runs at its own speed";
    EXPECT_EQ(ch3(*world).CH3_NEEDLES, 1);
    EXPECT_FALSE(user.exists(std::string(chapter3::saveFile))) << "the marathon keeps its own";
    ASSERT_TRUE(user.exists(std::string(chapter3::marathonFile)));
    const auto l = lines(chapter3::marathonFile);
    ASSERT_EQ(l.size(), 191u);
    EXPECT_EQ(l[19], "rm_CH2_gameOver") << "where the new globals were set";
    EXPECT_EQ(l[20], "rm_CH2_gameOver");

    // A death's reload reads the marathon's file, whose rooms to come back to are chapter 2's.
    ch3(*world).DAY = 3;
    ASSERT_TRUE(chapter3::CH3_loadSave(*world));
    EXPECT_EQ(ch3(*world).DAY, 1);
    EXPECT_EQ(ch3(*world).LASTROOM, "rm_CH2_gameOver");
    EXPECT_LT(stepsUntil(rm_1986road, 5), 5);
}

TEST_F(Chapter3Hub, ASaveOfEveryStretchContinuesWhetherItsGroupHasSoundsOrNot) {
    newGame();
    const auto good = lines(chapter3::saveFile);
    // The last morning's card saves with a group that holds no sound: it is no damaged save.
    for (const int group : {1, 2, 3, 11, 12, 13, 14, 15, 16, 17}) {
        SCOPED_TRACE(group);
        auto saved = good;
        saved[4] = "rm_October31";
        saved[8] = std::to_string(group);
        user.files[std::string(chapter3::saveFile)] = shell::joinLines(saved);
        startProgram();
        continueFromHub();
        EXPECT_LT(stepsUntil(rm_October31, 40), 40);
        EXPECT_FALSE(log.has("called off"));
        log.lines.clear();
    }
}

TEST_F(Chapter3Hub, ADamagedSaveIsKeptAndRefusedWithNothingChanged) {
    newGame();
    const auto good = lines(chapter3::saveFile);
    const struct {
        int line;
        std::string_view text;
    } cases[] = {
        {3, "3"},              // no speed the game offers
        {5, "rm_ZQ_CH3"},      // a room of the game, but no room of the chapter
        {5, "rm_CH3_nowhere"}, // no room at all
        {20, "rm_nowhere"},    // nor here
        {9, "two"},            // a number line that holds no number
        {143, "2"},            // a flag out of its range
        {8, "x"},              // the empty line not empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string damaged = withLine(good, c.line, c.text);
        user.files[std::string(chapter3::saveFile)] = damaged;
        user.files.erase(std::string(chapter3::saveFile) + ".damaged");
        ch3(*world).DAY = 3;
        EXPECT_FALSE(chapter3::CH3_loadSave(*world));
        EXPECT_EQ(ch3(*world).DAY, 3) << "nothing of the play changes";
        EXPECT_EQ(user.files.at(std::string(chapter3::saveFile)), damaged);
        EXPECT_EQ(user.files.at(std::string(chapter3::saveFile) + ".damaged"), damaged);
    }
    // Short, or with a line too many, it is no save either.
    std::vector<std::string> shortFile(good.begin(), good.begin() + 100);
    user.files[std::string(chapter3::saveFile)] = shell::joinLines(shortFile);
    EXPECT_FALSE(chapter3::CH3_loadSave(*world));
    auto longFile = good;
    longFile.emplace_back("0");
    user.files[std::string(chapter3::saveFile)] = shell::joinLines(longFile);
    EXPECT_FALSE(chapter3::CH3_loadSave(*world));

    // What the writer may write is taken: a room of the hub to come back to, a fractional place
    // outside the room being left.
    auto fine = good;
    fine[20] = "rm_ZQ_CH3NG";
    fine[5] = "1400.5";
    user.files[std::string(chapter3::saveFile)] = shell::joinLines(fine);
    EXPECT_TRUE(chapter3::CH3_loadSave(*world));

    // From the hub, a damaged save leads back to the page, which says so.
    const std::string damaged = withLine(good, 5, "rm_ZQ_CH3");
    user.files[std::string(chapter3::saveFile)] = damaged;
    continueFromHub();
    EXPECT_LT(stepsUntil(rm_ZQ_CH3, 40), 40);
    step();
    EXPECT_TRUE(draws(damagedLine()));
    EXPECT_EQ(user.files.at(std::string(chapter3::saveFile)), damaged);
    EXPECT_TRUE(log.has("line 5"));
}

TEST_F(Chapter3Hub, TheNotesPagesOpenOnKarensLetterAndShowOnlyWhatWasEverFound) {
    g().notes[shell::Note::UNLOCK_LORE_KAREN] = 1;
    g().notes[shell::Note::UNLOCK_LORE_REMINDER] = 1;
    EXPECT_TRUE(hub::notesShown(hub::chapter3Info()));
    world->enter(rm_ZQ_CH3Notes);
    auto* viewer = world->first<hub::ZQ_CH3NOTESHANDLER>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->slot.size(), 44u);
    EXPECT_EQ(viewer->loreText, shell::LOC_gimmeNoteText(*world, shell::textChapter2, 25))
        << "page 1 is Karen's letter, from chapter 2's file";
    const auto toPage = [&](int page) {
        while (viewer->note + 1 < page) {
            step(Frame().press(Key::right));
            step();
        }
    };
    toPage(2);
    EXPECT_EQ(viewer->lines, 1) << "Garcia's first letter was never found";
    toPage(3);
    EXPECT_NE(viewer->loreText.find("ESCAPE"), std::string::npos)
        << "the reminder ends with the keys";
}

TEST_F(Chapter3Hub, TheNotesViewerTakesItsDepthOnceAndTidiesTheScreenWhenClosed) {
    const auto filter = shell::filterList()[1].type;
    g().CURRENTSHADER = filter;
    world->destroy(filter);
    world->enter(rm_ZQ_CH3Notes);
    world->create<shell::plainBlack>();
    auto* viewer = world->first<hub::ZQ_CH3NOTESHANDLER>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->depth, -5000);
    viewer->depth = -1;
    step(); // it reads no input in its first step
    step(Frame().press(Key::right));
    EXPECT_EQ(viewer->depth, -1) << "its depth is set once, when it opens";
    EXPECT_TRUE(world->sound().playing(sfx_menusel));
    step();
    step(Frame().press(Key::escape));
    EXPECT_FALSE(world->exists<hub::ZQ_CH3NOTESHANDLER>()) << "gone at once";
    EXPECT_FALSE(world->exists<shell::plainBlack>());
    EXPECT_TRUE(world->exists(filter)) << "the screen filter is back";
    step();
    EXPECT_EQ(roomName(), "rm_ZQ_CH3");
    EXPECT_EQ(world->count(filter), 1);
}

} // namespace
