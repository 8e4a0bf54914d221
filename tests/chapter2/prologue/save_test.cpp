// The prologue's save: its 39 lines, the rooms that write it on entry, a save read back whole
// (the speed handed on to chapter 2), and a damaged save refused with nothing changed, the file
// kept and the player sent back to chapter 2's page.

#include "chapter2/prologue/overlays.hpp"
#include "chapter2/prologue/figures.hpp"
#include "chapter2/prologue/pause.hpp"

#include "chapter2/overlays.hpp"

#include "prologue_fixture.hpp"

#include "shell/line_file.hpp"

#include "assets/hub/rooms.hpp"

using namespace fixture;
using namespace chapter2::prologue;

namespace {

struct PrologueSave : PrologueTest {
    /// Line n (from 0) of the save as it stands.
    std::string line(std::size_t n) const {
        const std::string text = saveText();
        return std::string(shell::splitLines(text)[n]);
    }
    static std::string withLine(const std::string& text, int n, std::string_view line) {
        const auto lines = shell::splitLines(text);
        std::vector<std::string> out(lines.begin(), lines.end());
        out[static_cast<std::size_t>(n - 1)] = line;
        return shell::joinLines(out);
    }
    /// A new prologue from the hub's new game, at a speed of 2, through to the road.
    void newPrologue() {
        const auto& mode = prologueMode();
        mode.chooseOptions(*world, {.turbo = 2});
        mode.initGlobals(*world);
        world->enter(mode.entryRoom);
        step();
    }
};

TEST_F(PrologueSave, ANewPrologueOpensOnTheRoadAndSavesThereWithTheIcon) {
    ch2p().CH2P_CURRENTSCORE = 300; // from a play before
    newPrologue();
    EXPECT_EQ(world->room(), rm_CH2P_demoSTART);
    ASSERT_NE(john(), nullptr);
    EXPECT_EQ(john()->x, 588);
    EXPECT_EQ(john()->y, 652);
    EXPECT_TRUE(world->exists<CH2P_holy>());
    EXPECT_TRUE(world->exists<CH2P_pauseHANDLER>());
    EXPECT_TRUE(world->exists<CH2P_blackScrn>()) << "the first arrival opens behind a wipe";
    EXPECT_TRUE(world->exists<chapter2::CH2_saving>());
    EXPECT_EQ(ch2p().CH2P_DEMOSTART, 1);
    EXPECT_EQ(chapter2::ch2(*world).CH2_TURBO, 2) << "chapter 2 plays on at the prologue's speed";

    const std::string text = saveText();
    const auto lines = shell::splitLines(text);
    ASSERT_EQ(lines.size(), 39u);
    EXPECT_EQ(lines[1], "2");
    EXPECT_EQ(lines[2], "rm_CH2P_demoSTART");
    EXPECT_EQ(lines[3], "588");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[8], "1") << "the room marks its first arrival before it saves";
    EXPECT_EQ(lines[38], "0");
    EXPECT_NE(saveText().back(), '\n') << "the score is the last line, with no break after it";
}

TEST_F(PrologueSave, AReloadOfTheFirstSaveSavesAgainWithoutTheWipe) {
    newPrologue();
    ch2p().CH2P_CURRENTSCORE = 20; // earned after the save, lost on death
    world->destroy<CH2P_john>();
    world->destroy<CH2P_blackScrn>();
    ASSERT_TRUE(CH2P_loadSave(*world));
    step();
    EXPECT_EQ(world->room(), rm_CH2P_demoSTART);
    EXPECT_EQ(ch2p().CH2P_CURRENTSCORE, 0);
    EXPECT_EQ(ch2p().CH2P_DEMOSTART, 1);
    EXPECT_FALSE(world->exists<CH2P_blackScrn>()) << "no wipe the second time";
    EXPECT_TRUE(world->exists<chapter2::CH2_saving>()) << "but a save again, with the icon";
    EXPECT_EQ(world->count<CH2P_john>(), 1);
    EXPECT_EQ(aura()->lit, 0);
}

TEST_F(PrologueSave, ReadingRestoresEveryValueAndThePlace) {
    newPrologue();
    ch2p().CH2P_CORNDEMONSCORE = 3;
    ch2p().CH2P_THRALLATTACK = 2;
    ch2p().CH2P_LORE_TOMB = 1;
    ch2p().CH2P_CURRENTSCORE = 456;
    enterWithJohn(rm_CH2P_crossRoom, 400, 500);
    CH2P_writeSave(*world, false);
    const std::string written = saveText();

    freshPlay();
    ASSERT_TRUE(CH2P_loadSave(*world));
    step();
    EXPECT_EQ(world->room(), rm_CH2P_crossRoom);
    EXPECT_EQ(john()->x, 400);
    EXPECT_EQ(john()->y, 500);
    EXPECT_EQ(ch2p().CH2P_CORNDEMONSCORE, 3);
    EXPECT_EQ(ch2p().CH2P_THRALLATTACK, 2);
    EXPECT_EQ(ch2p().CH2P_LORE_TOMB, 1);
    EXPECT_EQ(ch2p().CH2P_CURRENTSCORE, 456);
    EXPECT_EQ(chapter2::ch2(*world).CH2_TURBO, 2);
    EXPECT_EQ(saveText(), written);
}

TEST_F(PrologueSave, ADamagedSaveChangesNothingKeepsTheFileAndGoesBackToTheChapterPage) {
    newPrologue();
    const std::string good = saveText();
    struct Case {
        int line;
        std::string_view text;
    };
    const Case cases[] = {{11, "5"}, {39, "667"}, {3, "rm_CH2_cemA1"}, {3, "rm_CH2P_nowhere"},
                          {20, "x"}, {2, "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        user.files[std::string(saveFile)] = withLine(good, c.line, c.text);
        ch2p().CH2P_CURRENTSCORE = 99;
        EXPECT_FALSE(CH2P_loadSave(*world));
        EXPECT_EQ(ch2p().CH2P_CURRENTSCORE, 99);
        EXPECT_TRUE(saved()) << "the damaged save is kept";
    }
    user.files[std::string(saveFile)] = good.substr(0, good.size() / 2);
    EXPECT_FALSE(CH2P_loadSave(*world));

    // From the death room the player goes back to chapter 2's page.
    world->enter(rm_CH2P_mortem);
    step(Frame().press(Key::space));
    step();
    EXPECT_EQ(world->room(), rm_ZQ_CH2);
}

TEST_F(PrologueSave, TheEntrySavesOfTheChurchTheScarecrowAndTheBasement) {
    newPrologue();
    // The church's entrance saves before it marks the entry: the file holds 0.
    enterWithJohn(rm_CH2P_churchEntrance, 600, 800);
    EXPECT_EQ(ch2p().CH2P_ENTERCHURCH, 1);
    EXPECT_EQ(line(14), "0");

    // Burning, the scarecrow's room takes no save; the next arrival without flames does.
    world->create<CH2P_johnFlames>(600, 800);
    enterWithJohn(rm_CH2P_scarecrow, 600, 800);
    EXPECT_EQ(ch2p().CH2P_SAVESCARECROW, 0);
    world->destroy<CH2P_johnFlames>();
    enterWithJohn(rm_CH2P_scarecrow, 600, 800);
    EXPECT_EQ(ch2p().CH2P_SAVESCARECROW, 1);
    EXPECT_EQ(line(2), "rm_CH2P_scarecrow");

    // The kill room saves only while no step of the commandment is done.
    ch2p().CH2P_THOU = 1;
    enterWithJohn(rm_CH2P_killRoom, 600, 800);
    EXPECT_EQ(line(2), "rm_CH2P_scarecrow");

    // The basement: its first arrival; then, after the final demon, only coming up from him.
    enterWithJohn(rm_CH2P_basement, 640, 350);
    EXPECT_EQ(line(2), "rm_CH2P_basement");
    enterWithJohn(rm_CH2P_crossRoom, 600, 800);
    CH2P_writeSave(*world, false);
    ch2p().CH2P_FINALDEMON = 1;
    enterWithJohn(rm_CH2P_basement, 640, 350);
    EXPECT_EQ(line(2), "rm_CH2P_crossRoom") << "by the staircase";
    enterWithJohn(rm_CH2P_basement, 640, 864);
    EXPECT_EQ(line(2), "rm_CH2P_basement") << "up from the demon";
}

} // namespace
