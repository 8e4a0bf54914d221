// The hub's side of chapter 2 with the chapter itself in the list: a new game from its option
// screen, continue by the group its save names, a damaged save kept and called damaged, and its
// notes pages with the two that show one line.

#include "shell/shell_fixture.hpp"

#include "chapter1/endings/end_screen.hpp"
#include "chapter1/john.hpp"
#include "chapter1/mode.hpp"
#include "chapter1/state.hpp"
#include "chapter2/mode.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/state.hpp"
#include "chapter3/mode.hpp"
#include "hub/chapter_pages.hpp"
#include "hub/notes_viewer.hpp"

#include "shell/line_file.hpp"
#include "shell/settings.hpp"
#include "shell/text.hpp"
#include "shell/user_files.hpp"

#include "kit/lore_note.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/hub.hpp"
#include "assets/shell.hpp"

namespace {

using namespace fixture;

struct Chapter2Hub : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        static const std::array modes{chapter1::chapter1Mode(), chapter2::chapter2Mode()};
        shell::setModes(modes);
        stepsUntil(rm_ZQ_initLoad, 5);
    }
    void TearDown() override { shell::setModes({}); }
    void tap(Key k) {
        step(Frame().press(k));
        steps(3);
    }
    std::string damagedLine() {
        return shell::lineBreaks(shell::LOC_gimmeUIText(*world, hub::chapterPage::damagedLine));
    }
    /// A save of the chapter made in the cemetery's A1.
    std::string cemeterySave() {
        chapter2::CH2Save s;
        s.room = "rm_CH2_cemA1";
        s.playerX = 640;
        s.playerY = 500;
        s.CH2_TURBO = 2;
        s.CH2_HASKEY = 1;
        return chapter2::saveText(s);
    }
};

TEST_F(Chapter2Hub, ANewGameStoresItsSpeedDropsThePrologueSaveAndSavesItsStart) {
    g().unlocks.UNLOCK_CH2TURBO = 1;
    user.files["sav_CH2P.csv"] = "0\n";
    world->enter(rm_ZQ_CH2NG);
    tap(Key::down);
    tap(Key::down); // the prologue's row is locked: on to the speed
    tap(Key::enter);
    tap(Key::down);
    tap(Key::enter);
    tap(Key::enter); // the start wants two presses
    EXPECT_EQ(stepsUntil(rm_CH2_tutStart, 10) < 10, true);
    EXPECT_FALSE(user.exists("sav_CH2P.csv"));
    EXPECT_EQ(chapter2::ch2(*world).CH2_TURBO, 2);
    EXPECT_TRUE(world->sound().groupLoaded("CH2") || world->sound().groupProgress("CH2") > 0);
    const auto lines = shell::splitLines(user.files.at("sav_CH2.csv"));
    ASSERT_EQ(lines.size(), 99u);
    EXPECT_EQ(lines[1], "2");
    EXPECT_EQ(lines[2], "rm_CH2_tutStart") << "the tutorial's first entry saves over the start's";
}

TEST_F(Chapter2Hub, AMarathonGoesFromChapterOnesEndIntoChapterTwoWithNothingOfChapterOne) {
    user.files["sav_CH2P.csv"] = "0\n";
    g().endings.SP_MARATHON = 1;
    chapter2::ch2(*world).CH2_TURBO = 4; // from a play before
    world->state<chapter1::CH1State>().CH1_ENDING = 5;
    world->enter(rm_CH1_gameOver);
    world->create<chapter1::CH1_john>(600, 600).persistent = true;
    world->create<chapter1::CH1_holy>(600, 600);
    steps(46);
    step(Frame().press(Key::space)); // the title
    for (int i = 0; i < 80; ++i) step(Frame().press(Key::down));
    step(Frame().press(Key::space)); // the end of the epilogue
    EXPECT_EQ(stepsUntil(rm_CH2_tutStart, 10) < 10, true);
    world->activateAll();
    EXPECT_FALSE(world->exists<chapter1::CH1_john>());
    EXPECT_FALSE(world->exists<chapter1::CH1_holy>());
    EXPECT_EQ(chapter2::ch2(*world).CH2_TURBO, 1) << "a marathon runs at its own speed";
    EXPECT_FALSE(user.exists("sav_CH2P.csv"));
    EXPECT_FALSE(user.exists("sav_CH2.csv")) << "the marathon keeps its own file";
    ASSERT_TRUE(user.exists("sav_MM.csv"));
    EXPECT_EQ(shell::splitLines(user.files.at("sav_MM.csv"))[2], "rm_CH2_tutStart");
}

TEST_F(Chapter2Hub, ContinueLoadsTheGroupOfLineSevenThenTheSave) {
    user.files["sav_CH2.csv"] = cemeterySave();
    hub::hubState(*world).CHAPTERTOLOAD = 2;
    world->enter(rm_ZQ_loading);
    EXPECT_EQ(stepsUntil(rm_CH2_cemA1, 40) < 40, true);
    EXPECT_TRUE(world->sound().groupLoaded("CH2")) << "line 7 named the chapter's own group";
    EXPECT_EQ(chapter2::ch2(*world).CH2_HASKEY, 1);
}

TEST_F(Chapter2Hub, ADamagedSaveGoesBackToThePageAndIsKept) {
    const std::string save = cemeterySave(); // the lines below are views into it
    const auto good = shell::splitLines(save);
    std::vector<std::string> lines(good.begin(), good.end());
    lines[97] = "5"; // line 98 no longer repeats line 7
    const std::string damaged = shell::joinLines(lines);
    user.files["sav_CH2.csv"] = damaged;
    hub::hubState(*world).CHAPTERTOLOAD = 2;
    world->enter(rm_ZQ_loading);
    EXPECT_EQ(stepsUntil(rm_ZQ_CH2, 40) < 40, true);
    step();
    EXPECT_TRUE(draws(damagedLine()));
    EXPECT_EQ(user.files.at("sav_CH2.csv"), damaged);
    EXPECT_TRUE(log.has("line 98"));
}

// The whole file is judged before the group of line 7 is loaded: a save too short to name one,
// or naming none, is refused as every damaged save is, with its reasons and a copy kept.
TEST_F(Chapter2Hub, ASaveThatNamesNoGroupIsJudgedWholeAndKeptAsEveryDamagedSaveIs) {
    const std::string save = cemeterySave();
    const auto good = shell::splitLines(save);
    const auto withLine7 = [&](std::string_view seven) {
        std::vector<std::string> lines(good.begin(), good.end());
        lines[6] = seven;
        return shell::joinLines(lines);
    };
    const struct {
        const char* why;
        std::string text;
        const char* reason;
    } cases[] = {
        {"an empty file", "", "line 1 (CH2_GAMEMODE) is missing"},
        {"five lines", save.substr(0, save.find("\n\n") + 1), "line 7 (CH2_AUDIOGROUP) is missing"},
        {"group 99", withLine7("99"), "line 7 (CH2_AUDIOGROUP) reads \"99\""},
        {"no number", withLine7("x"), "line 7 (CH2_AUDIOGROUP) reads \"x\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        user.files.erase("sav_CH2.csv.damaged");
        user.files["sav_CH2.csv"] = c.text;
        log.lines.clear();
        hub::hubState(*world).CHAPTERTOLOAD = 2;
        world->enter(rm_ZQ_loading);
        EXPECT_EQ(stepsUntil(rm_ZQ_CH2, 40) < 40, true);
        step();
        EXPECT_TRUE(draws(damagedLine()));
        EXPECT_EQ(user.files.at("sav_CH2.csv"), c.text) << "the file is left as it was";
        ASSERT_TRUE(user.files.contains("sav_CH2.csv.damaged"));
        EXPECT_EQ(user.files.at("sav_CH2.csv.damaged"), c.text);
        EXPECT_TRUE(log.has(c.reason));
        EXPECT_TRUE(log.has("Continue is called off, its save cannot be read"));
        EXPECT_FALSE(world->sound().groupLoaded("CH2_cemetery"));
    }
}

// Every chapter's save as the formats page has it. One the player may not read is there: it is
// offered, refused as unreadable (not damaged), and left alone with no copy. Something that is
// no file in a save's place offers nothing, and the log says why the row is grey. A damaged one
// is refused, kept beside itself and left as it is, and the page says it is damaged.
TEST_F(Chapter2Hub, EveryChaptersSaveIsRefusedAsTheFormatsPageSays) {
    static const std::array all{chapter1::chapter1Mode(), chapter2::chapter2Mode(),
                                chapter3::chapter3Mode()};
    shell::setModes(all);
    const std::string unreadLine =
        shell::lineBreaks(shell::LOC_gimmeUIText(*world, hub::chapterPage::unreadLine));
    for (const auto& [chapter, file, page] :
         {std::tuple{1, "sav_CH1.csv", rm_ZQ_CH1}, std::tuple{2, "sav_CH2.csv", rm_ZQ_CH2},
          std::tuple{3, "sav_CH3.csv", rm_ZQ_CH3}}) {
        SCOPED_TRACE(file);
        user.files[file] = "kept";
        user.unreadable.insert(file);
        log.lines.clear();
        world->enter(page);
        step();
        ASSERT_NE(world->first<hub::chapterPage>()->resumes(), nullptr) << "it is offered";
        hub::hubState(*world).CHAPTERTOLOAD = chapter;
        world->enter(rm_ZQ_loading);
        EXPECT_EQ(stepsUntil(page, 40) < 40, true);
        step();
        EXPECT_TRUE(draws(unreadLine));
        EXPECT_FALSE(draws(damagedLine()));
        EXPECT_TRUE(log.has(std::string(file) + ": it is there but cannot be read"));
        EXPECT_FALSE(log.has("missing"));
        EXPECT_FALSE(log.has("audio group"));
        EXPECT_FALSE(user.files.contains(std::string(file) + ".damaged"));
        EXPECT_EQ(user.files.at(file), "kept");

        user.files.erase(file); // now a folder stands there
        log.lines.clear();
        world->enter(page);
        step();
        EXPECT_EQ(world->first<hub::chapterPage>()->resumes(), nullptr);
        EXPECT_TRUE(log.has(std::string(file) + ": something that is no file stands in its place"));
        user.unreadable.erase(file);

        user.files[file] = "0\nx";
        hub::hubState(*world).CHAPTERTOLOAD = chapter;
        world->enter(rm_ZQ_loading);
        EXPECT_EQ(stepsUntil(page, 40) < 40, true);
        step();
        EXPECT_TRUE(draws(damagedLine()));
        EXPECT_EQ(user.files.at(file), "0\nx");
        EXPECT_EQ(user.files.at(std::string(file) + ".damaged"), "0\nx");
        user.files.erase(file);
    }
}

// A swollen save is refused, and its copy keeps only what a save could hold.
TEST_F(Chapter2Hub, TheCopyOfAHugeDamagedSaveIsNoBiggerThanASaveCouldBe) {
    const std::string huge = cemeterySave() + std::string(std::size_t{3} << 20, '7');
    user.files["sav_CH2.csv"] = huge;
    hub::hubState(*world).CHAPTERTOLOAD = 2;
    world->enter(rm_ZQ_loading);
    EXPECT_EQ(stepsUntil(rm_ZQ_CH2, 40) < 40, true);
    ASSERT_TRUE(user.files.contains("sav_CH2.csv.damaged"));
    const auto& copy = user.files.at("sav_CH2.csv.damaged");
    EXPECT_EQ(copy.size(), shell::damagedCopyLimit);
    EXPECT_EQ(copy, huge.substr(0, copy.size())) << "its beginning, as it was";
    EXPECT_EQ(user.files.at("sav_CH2.csv").size(), huge.size());
    EXPECT_TRUE(log.has("its first 65536 of"));
}

TEST_F(Chapter2Hub, TheNotesPagesBorrowTheFoundNotesAndTwoShowOneLine) {
    g().notes[shell::Note::UNLOCK_CH2_LORE_B2] = 1;
    g().notes[shell::Note::UNLOCK_CH2_LORE_BODIES] = 1;
    g().notes[shell::Note::UNLOCK_CH2_LORE_GARCIA] = 1;
    EXPECT_TRUE(hub::notesShown(hub::chapter2Info()));
    world->enter(rm_ZQ_CH2Notes);
    auto* viewer = world->first<hub::ZQ_CH2NOTESHANDLER>();
    ASSERT_NE(viewer, nullptr);
    const auto readWhereItLay = shell::LOC_gimmeNoteText(*world, shell::textChapter2, 19);
    const auto toPage = [&](int page) {
        while (viewer->note + 1 < page) {
            step(Frame().press(Key::right));
            step();
        }
    };
    toPage(4);
    EXPECT_EQ(viewer->lines, 25);
    EXPECT_EQ(viewer->textColour, 128u);
    toPage(18);
    EXPECT_EQ(viewer->loreText, readWhereItLay);
    toPage(25);
    EXPECT_EQ(viewer->loreText, readWhereItLay);
    toPage(27);
    EXPECT_EQ(viewer->loreText, shell::LOC_gimmeUIText(*world, 7)) << "the reminder not found";
}

TEST_F(Chapter2Hub, TheNotesViewerTurnsPagesWithTheChaptersSoundAndTidiesTheScreenWhenClosed) {
    const auto filter = shell::filterList()[1].type;
    g().CURRENTSHADER = filter;
    world->destroy(filter);
    world->enter(rm_ZQ_CH2Notes);
    world->create<chapter2::CH2_plainBlack>();
    auto* viewer = world->first<hub::ZQ_CH2NOTESHANDLER>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->depth, -5000);
    viewer->depth = -1;
    step(); // it reads no input in its first step
    step(Frame().press(Key::right));
    EXPECT_EQ(viewer->depth, -1) << "its depth is set once, when it opens";
    EXPECT_TRUE(world->sound().playing(sfx_CH2_menusel));
    EXPECT_FALSE(world->sound().playing(sfx_menusel));
    step();
    step(Frame().press(Key::escape));
    EXPECT_FALSE(world->exists<hub::ZQ_CH2NOTESHANDLER>()) << "gone at once";
    EXPECT_FALSE(world->exists<chapter2::CH2_plainBlack>());
    EXPECT_TRUE(world->exists(filter)) << "the screen filter is back";
    step();
    EXPECT_EQ(roomName(), "rm_ZQ_CH2");
    EXPECT_EQ(world->count(filter), 1);
}

} // namespace
