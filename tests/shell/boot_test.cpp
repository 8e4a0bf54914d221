// The boot room and the start-up listing: its timing, the files it makes, what it restores
// from the storefront, and the restart that skips it.
#include "engine/assets.hpp"
#include "shell_fixture.hpp"

#include "shell/boot.hpp"
#include "shell/controller.hpp"
#include "shell/filters.hpp"
#include "shell/notice.hpp"
#include "shell/overlays.hpp"
#include "shell/progress.hpp"
#include "shell/road.hpp"
#include "shell/text.hpp"

#include "assets/shell/rooms.hpp"
#include "assets/shell/sfx.hpp"

namespace {

using namespace fixture;
using shell::ZQ_initLoad;

struct Boot : ShellTest {
    /// Runs the boot room; the loader is then in place and has not stepped yet.
    ZQ_initLoad& toLoader() {
        stepsUntil(rm_ZQ_initLoad, 5);
        auto* loader = world->first<ZQ_initLoad>();
        EXPECT_NE(loader, nullptr);
        return *loader;
    }
};

/// What the listing shows after one of its steps.
struct Shown {
    int step;
    bool fixedNumber;
    std::string lastLine;
};

TEST_F(Boot, AFirstStartPlaysTheWholeListingToItsTimetable) {
    auto& loader = toLoader();
    EXPECT_EQ(world->roomInfo()->name, "rm_ZQ_initLoad");
    EXPECT_TRUE(world->exists<shell::debugBoi>());
    EXPECT_TRUE(world->exists<shell::scanlines>());
    EXPECT_TRUE(world->exists<shell::chromAb>());

    std::vector<Shown> shown;
    std::vector<int> numbers;
    int hymnSteps = 0, bootSoundAt = 0;
    std::string dotsWhenSummoned; // the loader is gone once it hands over: keep what it showed
    // The loader may have had its first step in the step that entered its room.
    for (int i = 1; i <= loader.i; ++i) shown.push_back({i, false, ""});
    for (int n = loader.i + 1; n <= 200 && world->room() == rm_ZQ_initLoad; ++n) {
        const bool bootSoundBefore = world->sound().playing(sfx_ZQ_bootup);
        step();
        if (world->room() != rm_ZQ_initLoad) {
            shown.push_back({n, true, "handed over"});
            break;
        }
        numbers.push_back(loader.bytes);
        if (!bootSoundBefore && world->sound().playing(sfx_ZQ_bootup)) bootSoundAt = n;
        if (loader.phase == ZQ_initLoad::Phase::hymns) ++hymnSteps;
        if (!loader.line13.empty() && loader.garyLine.empty()) dotsWhenSummoned = loader.dots11;
        std::string last = !loader.garyLine.empty() ? loader.garyLine
                           : !loader.line13.empty() ? loader.line13
                           : !loader.line11.empty() ? loader.line11 + " " + loader.dots11
                           : !loader.line10.empty() ? loader.line10
                           : !loader.line9.empty()  ? loader.line9
                                                    : loader.line8;
        shown.push_back({n, loader.bytes == ZQ_initLoad::freeBytes, last});
    }

    // K, the steps of loading the hymns, is what the audio group takes: at least one.
    const int K = hymnSteps;
    ASSERT_GE(K, 1);
    const auto at = [&](int n) { return shown.at(static_cast<std::size_t>(n - 1)); };
    for (int n = 1; n <= 14; ++n) EXPECT_FALSE(at(n).fixedNumber) << n;
    EXPECT_EQ(at(15).fixedNumber, true);
    EXPECT_EQ(at(15).lastLine, "LOADING SCRIPTURES");
    EXPECT_EQ(at(16).lastLine, "LOADING BLESSINGS");
    EXPECT_EQ(at(17).lastLine, "LOADING HYMNS: 0%");
    EXPECT_EQ(at(17 + K).lastLine, "SUMMONING QUORVANE ");
    EXPECT_EQ(at(18 + K).lastLine, "SUMMONING QUORVANE .");
    EXPECT_EQ(at(23 + K).lastLine, "SUMMONING QUORVANE ..");
    EXPECT_EQ(at(28 + K).lastLine, "SUMMONING QUORVANE ...");
    EXPECT_EQ(bootSoundAt, 30 + K);
    EXPECT_EQ(at(31 + K).lastLine, "QUORVANE SUMMONED");
    EXPECT_EQ(dotsWhenSummoned, "") << "the summoning line has lost its dots";
    EXPECT_EQ(at(39 + K).lastLine, "GARY LOVES YOU");
    EXPECT_EQ(at(46 + K).lastLine, "handed over");
    EXPECT_EQ(static_cast<int>(shown.size()), 46 + K);

    // The number changes in the opening steps and then settles.
    int changes = 0;
    for (std::size_t i = 1; i + 1 < numbers.size() && i < 13; ++i)
        changes += numbers[i] != numbers[i - 1];
    EXPECT_GE(changes, 10);

    for (const char* file : {"ZQnotes.csv", "ZQunlocks.csv", "ZQSP.csv"})
        EXPECT_TRUE(user.exists(file)) << file;
    // On the desktop, with nothing new to announce, the boot hands over to the maker's logo.
    EXPECT_EQ(roomName(), "rm_ZQ_Kolvest");
}

TEST_F(Boot, HoldingConfirmRunsTheListingFasterInTheSameSteps) {
    toLoader();
    const auto spaceHeld = Frame().hold(Key::space);
    int n = 0;
    for (; n < 10; ++n) step(spaceHeld);
    EXPECT_EQ(world->stepRate(), 60);
    step();
    ++n;
    EXPECT_EQ(world->stepRate(), 15);
    n += stepsUntil(shell::road::rm_ZQ_Kolvest);

    startProgram();
    user.files.clear();
    world->sound().unloadGroup(shell::hubAudioGroup);
    toLoader();
    EXPECT_EQ(stepsUntil(shell::road::rm_ZQ_Kolvest), n);
}

TEST_F(Boot, ARestartHandsOverAtOnceWithoutAskingTheStorefront) {
    stepsUntil(shell::road::rm_ZQ_Kolvest);
    store.up = store.ready = true;
    store.stats["STAT_CH2P_ending2"] = 1;
    shell::ZQ_restartGame(*world);
    step(); // the restart takes effect; the boot room and the loader run in one go
    int n = 1;
    while (world->room() != shell::road::rm_ZQ_Kolvest && n < 5) {
        EXPECT_FALSE(world->exists<ZQ_initLoad>() && world->first<ZQ_initLoad>()->i > 0);
        step();
        ++n;
    }
    EXPECT_EQ(roomName(), "rm_ZQ_Kolvest");
    EXPECT_LE(n, 3);
    EXPECT_EQ(g().endings.SP_CH2P, 0) << "the restart does not read the storefront";
    EXPECT_FALSE(store.wasShutDown) << "a restart keeps the storefront up";
}

struct Restore {
    const char* what;
    std::map<std::string, std::int64_t, std::less<>> stats;
    int prologue, survival;
};

TEST_F(Boot, TheListingRestoresWhatTheStorefrontRemembers) {
    const Restore cases[] = {
        {"nothing", {}, 0, 0},
        {"prologue ending 2", {{"STAT_CH2P_ending2", 1}}, 1, 0},
        {"prologue ending 1", {{"STAT_CH2P_ending1", 1}}, 1, 0},
        {"the four good endings",
         {{"STAT_CH1_ending5", 1},
          {"STAT_CH2_ending1", 1},
          {"STAT_CH3_ending2", 1},
          {"STAT_CH2P_ending1", 1}},
         1,
         1},
        {"three of them",
         {{"STAT_CH1_ending5", 1}, {"STAT_CH2_ending1", 1}, {"STAT_CH2P_ending1", 1}},
         1,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.files.clear();
        store = FakeStore{};
        store.up = store.ready = true;
        store.stats = c.stats;
        startProgram();
        g() = shell::ShellState{};
        world->sound().unloadGroup(shell::hubAudioGroup);
        // The listing ends in the announcement when something is new, else in the logo.
        stepsUntil(c.survival == 1 ? shell::road::rm_ZQ_newUnlocks : shell::road::rm_ZQ_Kolvest);
        EXPECT_NE(world->room(), rm_ZQ_initLoad);
        EXPECT_EQ(g().endings.SP_CH2P, c.prologue);
        EXPECT_EQ(user.lines("ZQSP.csv")[9], std::to_string(c.prologue));
        EXPECT_EQ(g().unlocks.UNLOCK_SURVIVAL, c.survival);
        EXPECT_EQ(user.lines("ZQunlocks.csv")[18], std::to_string(c.survival));
        EXPECT_EQ(store.achieved("CHEEV_ZQ_SURVIVAL"), c.survival == 1);
        EXPECT_EQ(shell::ZQ_checkNewUnlocks(*world), c.survival == 1);
    }
}

TEST_F(Boot, TheBootRoomAppliesTheStoredSettings) {
    user.files["ZQconfigs.csv"] = "0.5\n0.1\n0.03\n7\n2\n4\n0\n0.5\n1\n0.2\n1";
    user.files["ZQ_LOC.csv"] = "1\n1\n0";
    stepsUntil(rm_ZQ_initLoad, 5);
    EXPECT_EQ(world->sound().masterGain(), 0.5);
    EXPECT_EQ(world->first<shell::scanlines>()->alpha, 0.1);
    EXPECT_EQ(world->first<shell::scanlinesWhite>()->alpha, 0.03);
    EXPECT_FALSE(world->exists<shell::SCREENEFFECT>()) << "filter 7 is none";
    EXPECT_FALSE(world->drawList().filter.shader.valid());
    EXPECT_EQ(g().VIEWMODE, 2);
    EXPECT_EQ(world->first<shell::MOCK_customBG>()->frame, 4);
    EXPECT_FALSE(display.full);
    EXPECT_EQ(display.width, 960);
    EXPECT_EQ(display.height, 540) << "half of 1079: the height comes from the width over 1.78";
    EXPECT_EQ(g().ZQ_UITEXTFILE, "JP_UITEXT.csv");
    EXPECT_EQ(display.caption, "VORSA: クォーヴェイン v1.666");
}

// A first start shows its first picture before it touches the disk: the three progress files
// are made with zeros in the listing's next step, and a full disk is told then, once.
TEST_F(Boot, AFirstStartMakesItsProgressFilesOnlyOnceItsFirstPictureIsShown) {
    const std::string progress[] = {"ZQnotes.csv", "ZQunlocks.csv", "ZQSP.csv"};
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "a full disk" : "a disk with room");
        user.files.clear();
        user.failWrites = full;
        startProgram();
        step(); // the boot room sends the game on at once: this is the listing's first step
        ASSERT_EQ(roomName(), "rm_ZQ_initLoad");
        ASSERT_TRUE(world->pictureReady()) << "the listing's first picture is drawn now";
        for (const auto& file : progress) EXPECT_FALSE(user.files.contains(file)) << file;
        EXPECT_FALSE(world->exists<shell::ZQ_notice>());

        step();
        for (const auto& file : progress) {
            EXPECT_EQ(user.files.contains(file), !full) << file;
            if (full) continue;
            const auto lines = user.lines(file);
            EXPECT_FALSE(lines.empty()) << file;
            for (const auto& line : lines) EXPECT_EQ(line, "0") << file;
        }
        EXPECT_EQ(world->count<shell::ZQ_notice>(), full ? 1 : 0);
        EXPECT_EQ(g().progressInMemory.size(), full ? 3u : 0u);
    }
}

/// A user folder that cannot keep the progress files, and what stood in it before the start.
struct NoDisk {
    const char* what;
    bool full;                                     ///< every write fails
    std::map<std::string, std::string> files;      ///< there before the game started
    std::set<std::string, std::less<>> unreadable; ///< there, but reading gives nothing
};

// The game starts with its values in memory, tells the player once, in his language, that his
// progress will not be kept, and plays on; what stood in the folder is not touched.
TEST_F(Boot, AFolderThatCannotKeepProgressStillStartsTheGameAndSaysSoOnce) {
    const NoDisk cases[] = {
        {"a full disk", true, {}, {}},
        {"a full disk, in Japanese", true, {{"ZQ_LOC.csv", "1\n1\n1"}}, {}},
        {"a folder in the unlocks file's place", false, {}, {"ZQunlocks.csv"}},
        {"an endings file the player may not read",
         false,
         {{"ZQSP.csv", "0\n1\n1\n0\n0\n0\n0\n0\n0\n1\n0\n0\n0\n0\n0\n0\n0\n0"}},
         {"ZQSP.csv"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.files = {c.files.begin(), c.files.end()};
        user.unreadable = c.unreadable;
        user.failWrites = c.full;
        log.lines.clear();
        startProgram();
        EXPECT_LE(stepsUntil(shell::road::rm_ZQ_Kolvest, 200), 100);
        ASSERT_EQ(roomName(), "rm_ZQ_Kolvest");
        const auto notices = world->all(engine::Type::of<shell::ZQ_notice>());
        ASSERT_EQ(notices.size(), 1u) << "told once";
        EXPECT_EQ(static_cast<shell::ZQ_notice*>(notices[0])->what, shell::Unsaved::progress);
        EXPECT_FALSE(shell::LOC_gimmeUIText(*world, 240).empty());
        EXPECT_TRUE(log.has("memory only"));
        for (const auto& [name, text] : c.files)
            EXPECT_EQ(user.files.at(name), text) << name << " is left as it was";
        EXPECT_FALSE(user.files.contains("ZQSP.csv.damaged"));

        // Play on: an ending is seen, and the hub's restart keeps it in memory.
        g().endings.SP_CH1E5 = 1;
        shell::ZQ_writeSP(*world);
        shell::ZQ_restartGame(*world);
        step(); // the restart takes effect
        EXPECT_LE(stepsUntil(shell::road::rm_ZQ_Kolvest, 20), 5);
        EXPECT_EQ(g().endings.SP_CH1E5, 1);
        EXPECT_LE(world->count<shell::ZQ_notice>(), 1) << "not told again after the restart";
        for (const auto& [name, text] : c.files) EXPECT_EQ(user.files.at(name), text) << name;
    }
}

// A disk that fills up during play: the first progress write that fails tells the player, once.
TEST_F(Boot, AProgressWriteThatFailsInPlayIsToldOnce) {
    stepsUntil(shell::road::rm_ZQ_Kolvest);
    EXPECT_FALSE(world->exists<shell::ZQ_notice>());
    user.failWrites = true;
    g().endings.SP_CH1E3 = 1;
    EXPECT_FALSE(shell::ZQ_writeSP(*world));
    g().notes[shell::Note::UNLOCK_CH1_LORE_WELL] = 1;
    EXPECT_FALSE(shell::ZQ_writeNotes(*world));
    EXPECT_EQ(world->all(engine::Type::of<shell::ZQ_notice>()).size(), 1u);
    EXPECT_EQ(g().progressInMemory.size(), 2u);
    EXPECT_EQ(user.lines("ZQSP.csv")[3], "0") << "the old file stays whole";
}

// Once the disk has room again, the next write of a file that lived in memory lands.
TEST_F(Boot, ProgressInMemoryReachesTheDiskOnceItHasRoom) {
    user.failWrites = true;
    stepsUntil(shell::road::rm_ZQ_Kolvest);
    EXPECT_FALSE(user.files.contains("ZQnotes.csv"));
    g().notes[shell::Note::UNLOCK_CH1_LORE_SHED] = 1;
    user.failWrites = false;
    EXPECT_TRUE(shell::ZQ_writeNotes(*world));
    EXPECT_EQ(user.lines("ZQnotes.csv")[0], "1");
    EXPECT_EQ(g().progressInMemory.count("ZQnotes.csv"), 0u);
    // The restart finds the other two files still missing and now makes them from memory.
    g().endings.SP_CH1E2 = 1;
    shell::ZQ_restartGame(*world);
    step();
    stepsUntil(shell::road::rm_ZQ_Kolvest, 20);
    EXPECT_EQ(user.lines("ZQSP.csv")[2], "1");
    EXPECT_EQ(g().endings.SP_CH1E2, 1);
    EXPECT_TRUE(g().progressInMemory.empty());
}

} // namespace
