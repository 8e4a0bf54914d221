/*
 * Checks a store of achievements and statistics that keeps its records as lines of text in one
 * file, run here over a folder held in memory. A test changes records through the store, steps it
 * with update() or ends it with shutdown(), and then compares the file's exact text or opens a
 * second store on the same folder. The folder outlives the store and is shared with it, so a test
 * can make writes fail or succeed again while the store runs.
 */
#include "platform/storefront.hpp"

#include "engine/headless.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

struct NoLog : engine::Log {
    void line(std::string_view) override {}
};

/// The folder in memory, counting the writes it is asked for.
struct MemoryFiles : engine::headless::MemoryFiles {
    int writes = 0;
    bool write(std::string_view p, std::string_view b) override {
        // Counted before the base class answers, so a refused write counts too; the retry test
        // measures its pauses by this.
        ++writes;
        return engine::headless::MemoryFiles::write(p, b);
    }
};

using platform::LocalStorefront;

TEST(LocalStorefront, ReadyAfterAFixedStartUpAndKeepsWhatItIsGiven) {
    MemoryFiles files;
    NoLog log;
    {
        LocalStorefront store(files, log);
        EXPECT_TRUE(store.initialised());
        // Readiness must come with the last of these updates, not sooner: it is checked as false
        // before each one and as true only after the loop.
        for (int i = 0; i < LocalStorefront::startUpUpdates; ++i) {
            EXPECT_FALSE(store.statsReady());
            store.update();
        }
        EXPECT_TRUE(store.statsReady());

        EXPECT_FALSE(store.achieved("CHEEV_CH1_house"));
        store.grant("CHEEV_CH1_house");
        // A statistic never set reads as 0, so this stores 1.
        store.setStat("STAT_GLOB_playerMortis", store.stat("STAT_GLOB_playerMortis") + 1);
        store.setStat("STAT_CH1_endings", -3);
        store.grant("bad name\nstat STAT_CH1_endings 99"); // would split the file
        store.update();
        EXPECT_TRUE(store.achieved("CHEEV_CH1_house"));
    }
    // A second store on the same folder can know these records only from the file the first one
    // left.
    LocalStorefront again(files, log);
    EXPECT_TRUE(again.achieved("CHEEV_CH1_house"));
    EXPECT_EQ(again.stat("STAT_GLOB_playerMortis"), 1);
    // Had the name with the line break been written as given, its second line would read back as a
    // record and make this 99.
    EXPECT_EQ(again.stat("STAT_CH1_endings"), -3);
    EXPECT_EQ(again.stat("STAT_never"), 0);
}

// What reads is kept, and the file as it was is kept beside it before a save drops the rest.
TEST(LocalStorefront, ADamagedFileStartsFromWhatReadsAndIsKeptBesideIt) {
    MemoryFiles files;
    NoLog log;
    // Two records here are whole. The others have a word for a number, bytes that are no record, a
    // number too many, or an end cut off before the value.
    const std::string damaged =
        "stat STAT_CH1_ending5 1\nstat STAT_CH1_ending2 one\n\xff\xfe garbage\n"
        "achievement CHEEV_GLOB_mortis\nstat STAT_GLOB_notes 12 13\nstat STAT_GLOB_pend";
    files.files[std::string(LocalStorefront::fileName)] = damaged;
    LocalStorefront store(files, log);
    EXPECT_EQ(store.stat("STAT_CH1_ending5"), 1);
    EXPECT_EQ(store.stat("STAT_CH1_ending2"), 0);
    EXPECT_EQ(store.stat("STAT_GLOB_notes"), 0);
    EXPECT_TRUE(store.achieved("CHEEV_GLOB_mortis"));
    store.setStat("STAT_GLOB_notes", 3);
    store.update();
    EXPECT_EQ(files.read(std::string(LocalStorefront::fileName) + ".damaged"), damaged);
    // Statistics come before achievements whatever order the damaged file had, and a record that
    // did not read is left out, not written as 0.
    EXPECT_EQ(files.read(LocalStorefront::fileName),
              "stat STAT_CH1_ending5 1\nstat STAT_GLOB_notes 3\nachievement CHEEV_GLOB_mortis\n");
}

// A swollen file full of junk is not kept twice over: its copy keeps what records could hold.
TEST(LocalStorefront, TheCopyOfAHugeDamagedFileKeepsOnlyItsBeginning) {
    MemoryFiles files;
    NoLog log;
    const std::string huge = "stat STAT_CH1_ending5 1\n" + std::string(std::size_t{2} << 20, '#');
    files.files[std::string(LocalStorefront::fileName)] = huge;
    LocalStorefront store(files, log);
    EXPECT_EQ(store.stat("STAT_CH1_ending5"), 1);
    // No update has run, so opening the store is enough to make the copy.
    const auto copy = files.read(std::string(LocalStorefront::fileName) + ".damaged");
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, huge.substr(0, LocalStorefront::damagedCopyLimit));
}

// A file that stands there but cannot be read holds records that no other copy holds.
TEST(LocalStorefront, AFileThatCannotBeReadIsNeverWrittenOver) {
    MemoryFiles files;
    NoLog log;
    files.files[std::string(LocalStorefront::fileName)] = "stat STAT_GLOB_playerMortis 412\n";
    files.unreadable.emplace(LocalStorefront::fileName);
    {
        LocalStorefront store(files, log);
        for (int i = 0; i < 50; ++i) store.update();
        store.setStat("STAT_GLOB_playerMortis", 1);
        store.grant("CHEEV_GLOB_mortis");
        for (int i = 0; i < 50; ++i) store.update();
        store.shutdown();
    }
    // Zero also rules out a copy written beside the file.
    EXPECT_EQ(files.writes, 0);
    // Looked up in the map itself, since the folder refuses to read this file.
    EXPECT_EQ(files.files.at(std::string(LocalStorefront::fileName)),
              "stat STAT_GLOB_playerMortis 412\n");
}

// A disk that stays full is asked again after ever longer pauses, not at every step, and once
// it has room the records are saved at the next try.
TEST(LocalStorefront, AFailedSaveIsTriedAgainAfterAGrowingPause) {
    MemoryFiles files;
    NoLog log;
    LocalStorefront store(files, log);
    files.failWrites = true;
    store.setStat("STAT_GLOB_playerMortis", 1);
    constexpr int updates = 7391;
    for (int i = 0; i < updates; ++i) store.update();
    EXPECT_GE(files.writes, 8) << "it keeps trying";
    EXPECT_LE(files.writes, 20) << "but with a pause that grows";
    files.failWrites = false;
    const int before = files.writes;
    // One update more than the longest pause, so a try must fall within the loop wherever the
    // current pause stands; exactly one write shows that a save that held is not repeated.
    for (int i = 0; i <= LocalStorefront::longestRetryPause; ++i) store.update();
    EXPECT_EQ(files.writes, before + 1);
    EXPECT_EQ(files.read(LocalStorefront::fileName), "stat STAT_GLOB_playerMortis 1\n");
    store.setStat("STAT_GLOB_playerMortis", 2);
    store.update();
    EXPECT_EQ(files.read(LocalStorefront::fileName), "stat STAT_GLOB_playerMortis 2\n")
        << "after a save that held, the next change is saved at once";
}

TEST(LocalStorefront, AFailedSaveIsTriedAgainAndShutdownSaves) {
    MemoryFiles files;
    NoLog log;
    LocalStorefront store(files, log);
    files.failWrites = true;
    store.setStat("STAT_CH2P_score", 666);
    store.update();
    // No update follows, so only shutdown() can bring the score to the file.
    files.failWrites = false;
    EXPECT_FALSE(files.exists(LocalStorefront::fileName));
    store.noteScreenshotKey(true);
    EXPECT_TRUE(store.screenshotRequested());
    store.shutdown();
    EXPECT_FALSE(store.initialised());
    EXPECT_FALSE(store.screenshotRequested());
    EXPECT_EQ(files.read(LocalStorefront::fileName), "stat STAT_CH2P_score 666\n");
}

} // namespace
