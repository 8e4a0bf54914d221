#include "platform/storefront.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

struct NoLog : engine::Log {
    void line(std::string_view) override {}
};

struct MemoryFiles : engine::UserFiles {
    std::map<std::string, std::string, std::less<>> files;
    bool failWrites = false;
    std::optional<std::string> read(std::string_view p) override {
        auto it = files.find(p);
        return it == files.end() ? std::nullopt : std::optional(it->second);
    }
    bool write(std::string_view p, std::string_view b) override {
        if (failWrites) return false;
        files[std::string(p)] = b;
        return true;
    }
    bool exists(std::string_view p) override { return files.contains(p); }
    bool remove(std::string_view p) override { return files.erase(std::string(p)) > 0; }
    std::string where(std::string_view p) override { return std::string(p); }
};

using platform::LocalStorefront;

TEST(LocalStorefront, ReadyAfterAFixedStartUpAndKeepsWhatItIsGiven) {
    MemoryFiles files;
    NoLog log;
    {
        LocalStorefront store(files, log);
        EXPECT_TRUE(store.initialised());
        for (int i = 0; i < LocalStorefront::startUpUpdates; ++i) {
            EXPECT_FALSE(store.statsReady());
            store.update();
        }
        EXPECT_TRUE(store.statsReady());

        EXPECT_FALSE(store.achieved("CHEEV_CH1_house"));
        store.grant("CHEEV_CH1_house");
        store.setStat("STAT_GLOB_playerMortis", store.stat("STAT_GLOB_playerMortis") + 1);
        store.setStat("STAT_CH1_endings", -3);
        store.grant("bad name\nstat STAT_CH1_endings 99"); // would split the file
        store.update();
        EXPECT_TRUE(store.achieved("CHEEV_CH1_house"));
    }
    LocalStorefront again(files, log);
    EXPECT_TRUE(again.achieved("CHEEV_CH1_house"));
    EXPECT_EQ(again.stat("STAT_GLOB_playerMortis"), 1);
    EXPECT_EQ(again.stat("STAT_CH1_endings"), -3);
    EXPECT_EQ(again.stat("STAT_never"), 0);
}

TEST(LocalStorefront, ADamagedFileStartsFromWhatReads) {
    MemoryFiles files;
    NoLog log;
    files.files[std::string(LocalStorefront::fileName)] =
        "stat STAT_CH1_ending5 1\nstat STAT_CH1_ending2 one\n\xff\xfe garbage\n"
        "achievement CHEEV_GLOB_mortis\nstat STAT_GLOB_notes 12 13\nstat STAT_GLOB_pend";
    LocalStorefront store(files, log);
    EXPECT_EQ(store.stat("STAT_CH1_ending5"), 1);
    EXPECT_EQ(store.stat("STAT_CH1_ending2"), 0);
    EXPECT_EQ(store.stat("STAT_GLOB_notes"), 0);
    EXPECT_TRUE(store.achieved("CHEEV_GLOB_mortis"));
}

TEST(LocalStorefront, AFailedSaveIsTriedAgainAndShutdownSaves) {
    MemoryFiles files;
    NoLog log;
    LocalStorefront store(files, log);
    files.failWrites = true;
    store.setStat("STAT_CH2P_score", 666);
    store.update();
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
