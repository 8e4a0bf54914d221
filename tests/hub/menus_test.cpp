// The hub's menus driven step by step: the shared row machine, the marathon, the chapter pages'
// continue and the option screens, with the modes the game lists standing in for the chapters.
#include "shell/shell_fixture.hpp"

#include "hub/chapter_pages.hpp"
#include "hub/extras.hpp"
#include "hub/main_menu.hpp"

#include "shell/mode.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

#include "assets/hub/rooms.hpp"
#include "assets/shell/rooms.hpp"

#include "engine/assets.hpp"

namespace {

using namespace fixture;

struct Chosen {
    int inits = 0;
    shell::NewGameOptions options{};
};
Chosen chosen;

void countInit(World&) { ++chosen.inits; }
void keepOptions(World&, const shell::NewGameOptions& o) { chosen.options = o; }
// Reports success without reading, so a save of "0\n" will do in these tests.
bool noRead(World&) { return true; }

/// Chapters as the list would hold them; their entry room is any room that exists.
shell::Mode chapterMode(std::string_view prefix, std::string_view save, RoomId entry) {
    shell::Mode m;
    m.prefix = prefix;
    m.initGlobals = countInit;
    m.entryRoom = entry;
    m.loadSave = noRead;
    m.saveFile = save;
    m.chooseOptions = keepOptions;
    return m;
}
// CH2P enters a different room from CH2, so the room reached tells which of the two was started.
// Chapter 3 is left out, though its page can still be opened.
const shell::Mode listed[] = {
    chapterMode("CH1", "sav_CH1.csv", rm_ZQ_config),
    chapterMode("CH2", "sav_CH2.csv", rm_ZQ_config),
    chapterMode("CH2P", "sav_CH2P.csv", rm_ZQ_languageOptions),
};

// Each test opens a hub screen, sends keys step by step and compares the cursor, the saved files
// and the recorded hooks.
struct HubMenus : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        chosen = {};
        shell::setModes(listed);
        stepsUntil(rm_ZQ_initLoad, 5);
    }
    void TearDown() override { shell::setModes({}); }
    // Enters the room and returns its screen object. The world owns that object, so the reference
    // is for use while the room lasts.
    template <class Screen> Screen& open(RoomId room) {
        world->enter(room);
        auto* s = world->first<Screen>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // Takes two steps. The empty second one releases the key, so the next tap counts as a new
    // press.
    void tap(Key k) {
        step(Frame().press(k));
        step();
    }
    // Spends four steps on each row, two in the tap and two more, because a tap that follows
    // another after only two steps is still inside the menu's cooldown and is ignored.
    void down(int rows) {
        for (int i = 0; i < rows; ++i) {
            tap(Key::down);
            steps(2);
        }
    }
};

TEST_F(HubMenus, MainMenuBackGoesToQuitWhichNeedsTwoConfirmsAndDisarmsOnAMove) {
    auto& menu = open<hub::ZQ_mainMenuHANDLER>(rm_ZQ_mainMenu);
    // Starts from row 2, so that Escape has a real move to make to the quit row.
    down(2);
    tap(Key::escape);
    EXPECT_EQ(menu.cursor.cursor_spot, hub::ZQ_mainMenuHANDLER::quitRow);
    EXPECT_FALSE(menu.quitting.armed());
    EXPECT_EQ(menu.hintText, shell::LOC_gimmeUIText(*world, 94)) << "it says two presses quit";
    tap(Key::enter);
    EXPECT_TRUE(menu.quitting.armed());
    EXPECT_EQ(menu.hintText, shell::LOC_gimmeUIText(*world, 16));
    tap(Key::down); // cannot move past the last row, but disarms
    EXPECT_FALSE(menu.quitting.armed());
    steps(2);
    // The move took back the first confirm, so this Enter only arms again and the next one quits.
    tap(Key::enter);
    EXPECT_FALSE(world->quitRequested());
    tap(Key::enter);
    EXPECT_TRUE(world->quitRequested());
}

TEST_F(HubMenus, TheHintAtTheFootOfAScreenFitsOnItInEitherFace) {
    for (const int face : {0, 1}) {
        shell::globals(*world).ZQ_FONT = face;
        auto& menu = open<hub::ZQ_mainMenuHANDLER>(rm_ZQ_mainMenu);
        // Moving also runs the steps that draw the screen, so the list searched below holds the
        // current hint.
        down(2);
        // Will point into the world's draw list, so it is used before another step can replace
        // that list.
        const DrawText* hint = nullptr;
        for (const auto& c : world->drawList().world)
            if (const auto* t = std::get_if<DrawText>(&c); t && t->utf8 == menu.hintText) hint = t;
        ASSERT_NE(hint, nullptr) << "face " << face;
        const engine::FontInfo* font = world->font(hint->font);
        ASSERT_NE(font, nullptr);
        EXPECT_LE(hint->y + font->lineHeight, world->roomHeight()) << "face " << face;
        if (face == 0) {
            EXPECT_EQ(hint->y, hub::hubMenuLayout::hintY) << "the Latin face stays put";
        }
    }
}

TEST_F(HubMenus, AHeldStickMovesOnceEveryThreeStepsAndAHeldKeyOnce) {
    auto& menu = open<hub::ZQ_mainMenuHANDLER>(rm_ZQ_mainMenu);
    // Names pad 0 as the player's, the pad that the stick frames below move.
    g().GPSLOT = 0;
    // Six steps at one move every three give two moves, so the cursor goes from 0 to 2.
    steps(6, Frame().stick(0, 0, 1));
    EXPECT_EQ(menu.cursor.cursor_spot, 2);
    step(Frame());
    // Put back by hand after the stick is let go. The three steps that follow let the cooldown run
    // out, so the key test starts fresh.
    menu.cursor.cursor_spot = 0;
    steps(3);
    step(Frame().press(Key::down));
    // Six further steps with the key down add nothing to the one move of the press, unlike the
    // stick.
    steps(6, Frame().hold(Key::down));
    EXPECT_EQ(menu.cursor.cursor_spot, 1);
}

TEST_F(HubMenus, APressInsideTheCooldownMovesNothingAndOneAfterItMoves) {
    auto& menu = open<hub::ZQ_mainMenuHANDLER>(rm_ZQ_mainMenu);
    tap(Key::down);
    tap(Key::down);
    EXPECT_EQ(menu.cursor.cursor_spot, 1) << "the second tap came two steps after the first";
    tap(Key::down);
    EXPECT_EQ(menu.cursor.cursor_spot, 2);
    step(Frame().press(Key::up));
    // W also means up. As a different key it makes a new press with no empty step between, and
    // only the cooldown keeps the cursor from reaching 0.
    step(Frame().press(Key::w));
    EXPECT_EQ(menu.cursor.cursor_spot, 1) << "a press on the very next step waits";
}

TEST_F(HubMenus, ChapterSelectEndsTheMarathonAndTheMarathonStartsChapter1Plainly) {
    // Leaves a marathon under way, with its flag, its file and a chapter waiting to load, so that
    // opening the room has something to clear.
    g().endings.SP_MARATHON = 1;
    user.files["sav_MM.csv"] = "1\n";
    hub::hubState(*world).CHAPTERTOLOAD = 3;
    open<hub::ZQ_beginHANDLER>(rm_ZQ_begin);
    EXPECT_EQ(g().endings.SP_MARATHON, 0);
    EXPECT_FALSE(user.exists("sav_MM.csv"));
    EXPECT_EQ(user.lines("ZQSP.csv").at(0), "0");
    EXPECT_EQ(hub::hubState(*world).CHAPTERTOLOAD, 0);

    down(4);
    tap(Key::enter);
    EXPECT_EQ(g().endings.SP_MARATHON, 0) << "the first confirm only arms";
    tap(Key::enter);
    step();
    EXPECT_EQ(g().endings.SP_MARATHON, 1);
    EXPECT_EQ(user.lines("ZQSP.csv").at(0), "1");
    EXPECT_EQ(chosen.inits, 1);
    // A plain start has mode 0 and turbo 1, the value turbo also keeps in the options test while
    // it is locked.
    EXPECT_EQ(chosen.options.gameMode, 0);
    EXPECT_EQ(chosen.options.turbo, 1);
    EXPECT_EQ(roomName(), "rm_ZQ_config");
}

TEST_F(HubMenus, RowsOfModesNotListedAreDarkAndDoNothing) {
    // The view starts at the second entry, so CH1 is missing while both roads of chapter 2 stay.
    shell::setModes(std::span(listed).subspan(1)); // no chapter 1
    auto& select = open<hub::ZQ_beginHANDLER>(rm_ZQ_begin);
    EXPECT_FALSE(select.rowAvailable(hub::ZQ_beginHANDLER::marathonRow));
    down(4);
    tap(Key::enter);
    tap(Key::enter);
    EXPECT_FALSE(select.quitting.armed());
    EXPECT_EQ(g().endings.SP_MARATHON, 0);

    // A save on disk does not light the continue row when no listed mode can read it.
    user.files["sav_CH1.csv"] = "0\n";
    auto& page = open<hub::ZQ_CH1HANDLER>(rm_ZQ_CH1);
    EXPECT_FALSE(page.rowAvailable(hub::chapterPage::continueRow));
    auto& options = open<hub::ZQ_CH1NGHANDLER>(rm_ZQ_CH1NG);
    down(4);
    tap(Key::enter);
    tap(Key::enter);
    step();
    EXPECT_EQ(roomName(), "rm_ZQ_CH1NG");
    EXPECT_EQ(chosen.inits, 0);
    EXPECT_FALSE(options.quitting.armed());
}

TEST_F(HubMenus, ChapterTwoContinuePrefersTheChapterSaveAndRemovesAStrayPrologueSave) {
    // The first pair says which saves exist, the second what must follow. With both present the
    // chapter's save wins and the prologue's is deleted; with the prologue's alone, it is kept and
    // continued.
    struct Case {
        bool chapter, prologue;
        bool resumes, prologueKept;
    };
    for (const auto c : {Case{false, true, true, true}, Case{true, true, true, false},
                         Case{false, false, false, false}}) {
        user.files.erase("sav_CH2.csv");
        user.files.erase("sav_CH2P.csv");
        if (c.chapter) user.files["sav_CH2.csv"] = "0\n";
        if (c.prologue) user.files["sav_CH2P.csv"] = "0\n";
        auto& page = open<hub::ZQ_CH2HANDLER>(rm_ZQ_CH2);
        EXPECT_EQ(page.rowAvailable(hub::chapterPage::continueRow), c.resumes);
        tap(Key::down);
        steps(2);
        tap(Key::enter);
        // Both roads ask for chapter 2; the prologue has no number of its own here.
        EXPECT_EQ(hub::hubState(*world).CHAPTERTOLOAD, c.resumes ? 2 : 0);
        EXPECT_EQ(user.exists("sav_CH2P.csv"), c.prologueKept);
        EXPECT_EQ(user.exists("sav_CH2.csv"), c.chapter);
        // Reset so that the 0 expected in the last case cannot be confused with a value left by an
        // earlier one.
        hub::hubState(*world).CHAPTERTOLOAD = 0;
    }
}

TEST_F(HubMenus, NotesCounterCountsOnlyTheChaptersFlags) {
    // Sets 21 flags with the prologue's below: the first 20 belong to chapter 1 and the other
    // counts on chapter 2's page, which leaves 0 for chapter 3.
    for (int n = 0; n < 20; ++n) g().notes.flags[static_cast<std::size_t>(n)] = 1;
    g().notes[shell::Note::UNLOCK_CH2P_LORE_BASEMENT] = 1;
    EXPECT_EQ(open<hub::ZQ_CH1HANDLER>(rm_ZQ_CH1).totalNotes, 20);
    EXPECT_EQ(open<hub::ZQ_CH2HANDLER>(rm_ZQ_CH2).totalNotes, 1);
    // Set so that opening chapter 3's page can be seen to clear it.
    g().SURVIVAL = 1;
    EXPECT_EQ(open<hub::ZQ_CH3HANDLER>(rm_ZQ_CH3).totalNotes, 0);
    EXPECT_EQ(g().SURVIVAL, 0);
}

TEST_F(HubMenus, ChapterOneOptionsExcludeEachOtherAndStartWithWhatWasChosen) {
    // Opens the two modes but not turbo, which has a lock of its own.
    g().unlocks.UNLOCK_CH1MODES = 1;
    auto& ng = open<hub::ZQ_CH1NGHANDLER>(rm_ZQ_CH1NG);
    EXPECT_FALSE(ng.rowAvailable(hub::ZQ_CH1NGHANDLER::turboRow));
    down(1);
    tap(Key::enter);
    EXPECT_EQ(ng.mode, 1);
    down(1);
    // Choosing row 2 replaces mode 1 with 2. Confirming the same row again switches back to 0, and
    // a third time gives the 2 that the start must pass on.
    tap(Key::enter);
    EXPECT_EQ(ng.mode, 2);
    tap(Key::enter);
    EXPECT_EQ(ng.mode, 0);
    tap(Key::enter);
    down(1);
    tap(Key::enter); // turbo is locked
    EXPECT_EQ(ng.turbo, 1);
    down(1);
    // The start row needs two confirms: the first arms it, the second starts the chapter.
    tap(Key::enter);
    tap(Key::enter);
    step();
    EXPECT_EQ(chosen.options.gameMode, 2);
    EXPECT_EQ(chosen.options.turbo, 1);
    EXPECT_EQ(roomName(), "rm_ZQ_config");
}

TEST_F(HubMenus, AChapterTwoStartRemovesTheOtherRoadsSave) {
    g().unlocks.UNLOCK_CH2P = 1;
    user.files["sav_CH2.csv"] = "0\n";
    user.files["sav_CH2P.csv"] = "0\n";
    auto& ng = open<hub::ZQ_CH2NGHANDLER>(rm_ZQ_CH2NG);
    down(1);
    // Turns the prologue on, so the start takes the CH2P road: sav_CH2.csv goes, sav_CH2P.csv
    // stays, and the room is CH2P's entry.
    tap(Key::enter);
    EXPECT_EQ(ng.prologueEnabled, 1);
    down(2);
    tap(Key::enter);
    tap(Key::enter);
    step();
    EXPECT_FALSE(user.exists("sav_CH2.csv"));
    EXPECT_TRUE(user.exists("sav_CH2P.csv"));
    EXPECT_EQ(roomName(), "rm_ZQ_languageOptions");
}

TEST_F(HubMenus, CreditsBackEndsThemOnTheNextStep) {
    world->enter(rm_ZQ_credits);
    step(Frame().press(Key::escape));
    EXPECT_EQ(roomName(), "rm_ZQ_credits");
    // The press is taken in one step and the room changes in the next, so the credits are still
    // there in between.
    step();
    EXPECT_EQ(roomName(), "rm_ZQ_extras");
}

} // namespace
