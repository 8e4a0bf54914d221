// Chapter 2's save: the first save of a new game, a save read back whole into one John, a
// damaged save refused with nothing changed and the file kept, the marathon's file, and the
// saving icon only for a save that is on disk.

#include "chapter2/overlays.hpp"

#include "chapter2_fixture.hpp"

#include "shell/line_file.hpp"
#include "shell/state.hpp"

#include "engine/assets.hpp"

#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/sprites.hpp"

using namespace fixture;
using chapter2::CH2_holy;
using chapter2::CH2_john;
using chapter2::CH2_saving;

namespace {

struct Save : Chapter2Test {
    std::string saved() { return user.files.at(std::string(chapter2::saveFile)); }
    /// A save made in the cemetery's A1 with John at (500, 600) and a few values set.
    std::string cemeterySave() {
        freshPlay();
        ch2().CH2_TURBO = 2;
        ch2().CH2_AUDIOGROUP = 5;
        ch2().CH2_HASKEY = 1;
        ch2().CH2_CEMSCORE = 4;
        ch2().CH2_LASTROOM = "rm_CH2_cemB2";
        ch2().CH2_LORE_JOHN = 1;
        enterWithJohn(rm_CH2_cemA1, 500, 600);
        chapter2::CH2_writeSave(*world, true);
        return saved();
    }
    /// The save's text with line `n` (from 1) replaced.
    static std::string withLine(const std::string& text, int n, std::string_view line) {
        const auto lines = shell::splitLines(text);
        std::vector<std::string> out(lines.begin(), lines.end());
        out[static_cast<std::size_t>(n - 1)] = line;
        return shell::joinLines(out);
    }
};

TEST_F(Save, ANewGameSavesItsStartWithNoPlayerAndNoIconAndGoesOn) {
    ch2().CH2_TURBO = 4;
    ch2().CH2_HASKEY = 1; // from a play before
    chapter2::CH2_initGlobals(*world);
    EXPECT_EQ(ch2().CH2_TURBO, 4) << "the starter's speed stays";
    EXPECT_EQ(ch2().CH2_HASKEY, 0);
    EXPECT_EQ(ch2().CH2_GARCIAISALIVE, 1);

    // The tutorial's first room saves again on its first entry; here it has been entered before,
    // so the file holds the start's own save.
    ch2().CH2_DEMOSTART = 1;
    world->goTo(rm_CH2_gameStart);
    step();
    const std::string text = saved();
    const auto lines = shell::splitLines(text);
    ASSERT_EQ(lines.size(), 99u);
    EXPECT_EQ(lines[1], "4");
    EXPECT_EQ(lines[2], "rm_CH2_gameStart") << "the room whose start code saved, not the next";
    EXPECT_EQ(lines[3], "-100");
    EXPECT_EQ(lines[4], "-100");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "8");
    EXPECT_EQ(lines[96], "rm_CH2_gameStart");
    EXPECT_EQ(lines[97], "8");
    EXPECT_NE(text.back(), '\n') << "no line break after the last line";
    EXPECT_FALSE(world->exists<CH2_saving>());
    ASSERT_NE(aura(), nullptr);
    EXPECT_EQ(aura()->lit, CH2_holy::fresh);
    EXPECT_TRUE(world->sound().groupLoaded("CH2") || world->sound().groupProgress("CH2") > 0)
        << "the chapter's own sounds are loading";
    EXPECT_EQ(world->room(), rm_CH2_tutStart);
}

TEST_F(Save, ASaveComesBackWholeWithOneJohnFacingDownAndTheCrossUnlit) {
    const std::string text = cemeterySave();
    EXPECT_TRUE(world->exists<CH2_saving>()) << "the save is on disk: the icon shows";
    EXPECT_EQ(world->first<CH2_saving>()->x, 84);
    EXPECT_EQ(world->first<CH2_saving>()->y, 996);

    // A later play: the state moved on, John elsewhere, his cross lit.
    ch2().CH2_HASKEY = 0;
    ch2().CH2_CEMSCORE = 0;
    john()->x = 900;
    john()->lastdir = spr_CH2_johnUP;
    aura()->lit = 1;
    world->sound().play(sfx_CH2_killed);
    ASSERT_TRUE(chapter2::CH2_loadSave(*world));
    EXPECT_FALSE(world->sound().playing(sfx_CH2_killed)) << "all sound stops";
    EXPECT_EQ(aura()->lit, 0);
    step();
    EXPECT_EQ(world->room(), rm_CH2_cemA1);
    EXPECT_EQ(ch2().CH2_HASKEY, 1);
    EXPECT_EQ(ch2().CH2_CEMSCORE, 4);
    EXPECT_EQ(ch2().CH2_TURBO, 2);
    EXPECT_EQ(ch2().CH2_LASTROOM, "rm_CH2_cemB2");
    EXPECT_EQ(world->count<CH2_john>(), 1);
    EXPECT_EQ(world->count<CH2_holy>(), 1);
    EXPECT_EQ(john()->x, 500);
    EXPECT_EQ(john()->y, 600);

    // After a death nobody is left: the reader makes him, facing down.
    world->destroy<CH2_john>();
    world->destroy<CH2_holy>();
    ASSERT_TRUE(chapter2::CH2_loadSave(*world));
    step();
    ASSERT_EQ(world->count<CH2_john>(), 1);
    EXPECT_EQ(john()->lastdir, spr_CH2_johnDOWN);
    EXPECT_EQ(john()->canmove, 1);
    EXPECT_EQ(aura()->lit, 0) << "made fresh, the aura is still put out by the reader";
}

TEST_F(Save, APlacedJohnIsKeptOnceWhenTheReaderOrAReturnBringsOneIn) {
    // The cemetery's A1 as a room that places John, as the chapter's opening rooms do.
    cemeterySave();
    auto& room = const_cast<engine::RoomInfo&>(*catalog->roomNamed("rm_CH2_cemA1"));
    room.instances.push_back({"CH2_john", 300, 300, 1, 1, 0, engine::white, {}});
    world->enter(rm_CH2_cemA2);
    world->destroy<CH2_john>();
    ASSERT_TRUE(chapter2::CH2_loadSave(*world));
    step();
    EXPECT_EQ(world->count<CH2_john>(), 1) << "the reader's John, not the room's as well";
    EXPECT_EQ(john()->x, 500);

    world->goTo(rm_CH2_cemA2);
    step();
    world->goTo(rm_CH2_cemA1);
    step();
    EXPECT_EQ(world->count<CH2_john>(), 1) << "back in the room, the placed one is skipped";
    room.instances.pop_back();
}

TEST_F(Save, ADamagedSaveIsRefusedWholeAndKept) {
    const std::string good = cemeterySave();
    const struct {
        int line;
        std::string_view text, why;
    } damages[] = {
        {2, "0", "a speed of 0 would stop the clock"},
        {2, "3", "no speed factor"},
        {3, "rm_ZQ_begin", "no room of the chapter"},
        {3, "rm_CH2_nowhere", "no room at all"},
        {97, "rm_CH1_START", "a last room of another chapter"},
        {7, "3", "an audio group the chapter has not"},
        {98, "6", "line 98 no longer repeats line 7"},
        {9, "2", "a flag out of its range"},
        {19, "6", "a score out of its range"},
        {4, "5000", "John outside the room"},
        {6, "x", "line 6 not empty"},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.why);
        const std::string bad = withLine(good, d.line, d.text);
        user.files[std::string(chapter2::saveFile)] = bad;
        ch2().CH2_HASKEY = 0;
        log.lines.clear();
        EXPECT_FALSE(chapter2::CH2_loadSave(*world));
        EXPECT_EQ(ch2().CH2_HASKEY, 0) << "nothing of the play changed";
        EXPECT_EQ(saved(), bad) << "the file is kept as it was";
        EXPECT_FALSE(log.lines.empty()) << "and the reason is logged";
        step();
        EXPECT_EQ(world->room(), rm_CH2_cemA1);
    }
    user.files[std::string(chapter2::saveFile)] = good.substr(0, good.rfind('\n'));
    EXPECT_FALSE(chapter2::CH2_loadSave(*world)) << "a short file";
    user.files.erase(std::string(chapter2::saveFile));
    EXPECT_FALSE(chapter2::CH2_loadSave(*world)) << "no file";
}

TEST_F(Save, AMarathonKeepsItsOwnFileAndAFailedWriteShowsNoIcon) {
    g().endings.SP_MARATHON = 1;
    enterWithJohn(rm_CH2_cemA1, 500, 600);
    chapter2::CH2_writeSave(*world, true);
    EXPECT_TRUE(user.files.contains(std::string(chapter2::marathonFile)));
    EXPECT_FALSE(user.files.contains(std::string(chapter2::saveFile)));
    EXPECT_EQ(shell::splitLines(user.files.at(std::string(chapter2::marathonFile))).size(), 99u);
    world->destroy<CH2_saving>();

    user.failWrites = true;
    chapter2::CH2_writeSave(*world, true);
    EXPECT_FALSE(world->exists<CH2_saving>()) << "no icon for a save that is not on disk";
}

} // namespace
