// The user folder: a failed write must leave the old file whole.

#include "platform/files.hpp"

#include "platform/kill_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <filesystem>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Lines : engine::Log {
    std::vector<std::string> lines;
    void line(std::string_view t) override { lines.emplace_back(t); }
};

/// Whether `attempt` holds when the player makes it. Root reads and writes anywhere, so as root
/// it is made by a child that has become nobody.
bool asPlayer(const std::function<bool()>& attempt) {
    if (::geteuid() != 0) return attempt();
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(2);
        ::_exit(attempt() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class UserFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("vorsa-files-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        fs::permissions(root, fs::perms::owner_all);
        fs::remove_all(root);
    }
    std::vector<std::string> filesInRoot() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root)) names.push_back(e.path().filename());
        return names;
    }
    fs::path root;
    Lines log;
};

TEST_F(UserFolderTest, WritesReplaceWholeFilesAndPathsStayInside) {
    platform::UserFolder user(root, log);
    EXPECT_TRUE(user.write("ZQconfigs.csv", "1\n0.25"));
    EXPECT_TRUE(user.write("ZQconfigs.csv", "0.5\n0.25"));
    EXPECT_EQ(user.read("ZQconfigs.csv"), "0.5\n0.25");
    EXPECT_TRUE(user.exists("ZQconfigs.csv"));
    EXPECT_EQ(filesInRoot(), std::vector<std::string>{"ZQconfigs.csv"}) << "no temporary left";
    EXPECT_TRUE(user.remove("ZQconfigs.csv"));
    EXPECT_FALSE(user.exists("ZQconfigs.csv"));
    EXPECT_FALSE(user.read("ZQconfigs.csv"));

    for (const char* outside :
         {"../escape.csv", "/tmp/escape.csv", "a/../../escape.csv", "", "a//b.csv", "./a.csv"}) {
        EXPECT_FALSE(user.write(outside, "x")) << outside;
        EXPECT_FALSE(user.read(outside)) << outside;
    }
    EXPECT_FALSE(fs::exists(root.parent_path() / "escape.csv"));
    EXPECT_TRUE(user.write("screens/VORSA_2024-1-5-9-7-3.png", "png")) << "sub-folders are made";
}

// A disk that fills up half way through the write: the file size limit makes the kernel refuse
// the rest, as a full disk would, even for root.
TEST_F(UserFolderTest, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
    platform::UserFolder user(root, log);
    ASSERT_TRUE(user.write("sav_CH1.csv", "rm_CH1_woods3\n546\n800"));

    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool written = user.write("sav_CH1.csv", std::string(100000, '7'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written) << "a failed write is reported";
    EXPECT_EQ(user.read("sav_CH1.csv"), "rm_CH1_woods3\n546\n800");
    EXPECT_EQ(filesInRoot(), std::vector<std::string>{"sav_CH1.csv"});
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find("sav_CH1.csv"), std::string::npos) << "and logged";
}

TEST_F(UserFolderTest, AReadOnlyFolderRefusesTheWriteAndKeepsTheOldFile) {
    platform::UserFolder user(root, log);
    ASSERT_TRUE(user.write("ZQSP.csv", "0\n1"));
    fs::permissions(root, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    const auto attempt = [&] {
        return !user.write("ZQSP.csv", "1\n1") && user.read("ZQSP.csv") == "0\n1";
    };
    EXPECT_TRUE(asPlayer(attempt)) << "the write must fail and the old file stay";
    EXPECT_EQ(user.read("ZQSP.csv"), "0\n1");
}

// A folder where a file should be (a user's mistake, or a tool's): it reads as no file, a save
// over it fails and says so, and the folder and what is in it stay.
TEST_F(UserFolderTest, AFolderInAFilesPlaceReadsAsNoFileAndIsNotSavedOver) {
    platform::UserFolder user(root, log);
    fs::create_directories(root / "ZQSP.csv");
    {
        std::FILE* f = std::fopen((root / "ZQSP.csv" / "keep.txt").c_str(), "wb");
        std::fputs("mine", f);
        std::fclose(f);
    }
    EXPECT_FALSE(user.read("ZQSP.csv"));
    EXPECT_FALSE(user.write("ZQSP.csv", "0\n1"));
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find("ZQSP.csv"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(root / "ZQSP.csv"));
    EXPECT_TRUE(fs::exists(root / "ZQSP.csv" / "keep.txt"));
    EXPECT_EQ(filesInRoot(), std::vector<std::string>{"ZQSP.csv"}) << "no temporary left";
}

// A file the player may not read holds what no other copy holds: it is there, it reads as
// nothing, and no save replaces it.
TEST_F(UserFolderTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    platform::UserFolder user(root, log);
    ASSERT_TRUE(user.write("ZQSP.csv", "0\n1"));
    fs::permissions(root, fs::perms::all);
    fs::permissions(root / "ZQSP.csv", fs::perms::none);
    const auto attempt = [&] {
        return user.occupied("ZQSP.csv") && !user.read("ZQSP.csv") &&
               !user.write("ZQSP.csv", "0\n0") && !user.occupied("ZQnotes.csv");
    };
    EXPECT_TRUE(asPlayer(attempt)) << "it must stand, read as nothing and not be replaced";
    fs::permissions(root / "ZQSP.csv", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(user.read("ZQSP.csv"), "0\n1");
}

// Writes cut short by a kill leave their temporary files; the next start clears them away and
// nothing else.
TEST_F(UserFolderTest, TheTemporariesOfWritesCutShortAreRemovedAtStart) {
    const std::vector<std::string> stale = {"ZQSP.csv.a1B2c3", "storefront.txt.Zz09Qq",
                                            "VORSA_2024-1-5-9-7-3.png.000000",
                                            "ZQnotes.csv.damaged.qWeRtY"};
    const std::vector<std::string> kept = {"ZQSP.csv", "ZQSP.csv.backup1", "notes.a1B2c3",
                                           "ZQSP.csv.a1B2c", "ZQSP.csv.a1-2c3"};
    for (const auto& name : stale) std::ofstream(root / name) << "part";
    for (const auto& name : kept) std::ofstream(root / name) << "mine";
    fs::create_directories(root / "sav_CH1.csv.a1B2c3"); // a folder is nobody's temporary
    platform::UserFolder user(root, log);
    EXPECT_EQ(user.removeStaleTemporaries(), static_cast<int>(stale.size()));
    auto want = kept;
    want.push_back("sav_CH1.csv.a1B2c3");
    auto got = filesInRoot();
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
}

// A size limit stands in for a small disk: a write that would pass it fails, as on a full
// disk, and leaves the old file and no temporary.
TEST_F(UserFolderTest, ASizeLimitFailsWritesAsAFullDiskWould) {
    platform::UserFolder user(root, log);
    user.limitSize(100);
    ASSERT_TRUE(user.write("ZQSP.csv", std::string(60, '0')));
    EXPECT_TRUE(user.write("ZQSP.csv", std::string(90, '1'))) << "the old file's room counts";
    EXPECT_FALSE(user.write("ZQnotes.csv", std::string(20, '0')));
    EXPECT_EQ(user.read("ZQSP.csv"), std::string(90, '1'));
    EXPECT_EQ(filesInRoot(), std::vector<std::string>{"ZQSP.csv"});
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find("ZQnotes.csv"), std::string::npos);
}

// The game killed at any moment of a save: the file is always the old one or the new one, never
// a mix or a part. A child saves two different files in turn as fast as it can and is killed
// after a random short while, many times over.
TEST_F(UserFolderTest, KilledWhileSavingLeavesTheOldFileOrTheNew) {
    const std::string first(40000, '1'), second = std::string(70000, '2') + "\nrm_CH1_kitchen";
    {
        platform::UserFolder user(root, log);
        ASSERT_TRUE(user.write("sav_CH1.csv", first));
    }
    std::srand(7);
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Lines quiet;
            platform::UserFolder user(root, quiet);
            for (long i = 0;; ++i) user.write("sav_CH1.csv", i % 2 ? first : second);
        }
        ::usleep(static_cast<useconds_t>(200 + std::rand() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        platform::UserFolder user(root, log);
        const auto now = user.read("sav_CH1.csv");
        ASSERT_TRUE(now) << "round " << round;
        EXPECT_TRUE(*now == first || *now == second)
            << "round " << round << ": " << now->size() << " bytes";
    }
}

// The same, at every moment of a write rather than a random few: killed as it enters each of
// its system calls in turn, a write over an old file and a first write leave the old file (or
// none) or the new one, and a temporary that the next start removes.
TEST_F(UserFolderTest, KilledAtEachCallOfAWriteLeavesTheOldFileOrTheNew) {
    const std::string old = "rm_CH1_woods3\n546\n800", now = "rm_CH1_kitchen\n640\n500";
    for (const bool first : {false, true}) {
        SCOPED_TRACE(first ? "a first write" : "a write over an old file");
        const auto reset = [&] {
            fs::remove_all(root);
            fs::create_directories(root);
            if (!first) std::ofstream(root / "sav_CH1.csv", std::ios::binary) << old;
        };
        reset();
        const int kills = fixture::killAtEveryCall(
            [&] {
                Lines quiet;
                platform::UserFolder user(root, quiet);
                return user.write("sav_CH1.csv", now);
            },
            [&](int n, long call) {
                platform::UserFolder user(root, log);
                user.removeStaleTemporaries();
                const auto left = user.read("sav_CH1.csv");
                if (first)
                    EXPECT_TRUE(!left || *left == now) << "kill " << n << " at call " << call;
                else
                    EXPECT_TRUE(left && (*left == old || *left == now))
                        << "kill " << n << " at call " << call;
                const auto files = filesInRoot();
                EXPECT_LE(files.size(), 1u) << "kill " << n << ": " << files.back();
                reset();
            });
        EXPECT_GE(kills, 8) << "from the first look at the folder to the rename";
    }
}

TEST(FolderFiles, ReadsPartsOfFilesAndNothingOutside) {
    const auto root = fs::temp_directory_path() / ("vorsa-pack-" + std::to_string(::getpid()));
    fs::create_directories(root);
    {
        std::FILE* f = std::fopen((root / "index.bin").c_str(), "wb");
        std::fputs("0123456789", f);
        std::fclose(f);
    }
    platform::FolderFiles pack(root);
    EXPECT_EQ(pack.read("index.bin"), "0123456789");
    EXPECT_EQ(pack.readRange("index.bin", 3, 4), "3456");
    EXPECT_FALSE(pack.readRange("index.bin", 8, 4)) << "past the end";
    EXPECT_FALSE(pack.read("../index.bin"));
    // A file read whole is held in room of its own size, not in the room a growing stream
    // leaves (up to twice as much), whatever its size.
    for (const std::size_t size : {std::size_t{0}, std::size_t{5000}, std::size_t{3} << 20}) {
        std::ofstream(root / "sound.ogg", std::ios::binary) << std::string(size, 'x');
        const auto bytes = pack.read("sound.ogg");
        ASSERT_TRUE(bytes) << size;
        EXPECT_EQ(*bytes, std::string(size, 'x'));
        EXPECT_LE(bytes->capacity(), size + 32) << size;
    }

    setenv("VORSA_PACK", root.c_str(), 1);
    EXPECT_EQ(platform::findPack(), root);
    setenv("VORSA_PACK", (root / "missing").c_str(), 1);
    EXPECT_FALSE(platform::findPack()) << "a folder without an index is no pack";
    unsetenv("VORSA_PACK");
    fs::remove_all(root);
}

// The user's data folder under the data home, or under the home folder's default when the data
// home is empty or relative, as though it were not set.
TEST_F(UserFolderTest, TheDataFolderFollowsTheDataHomeOrTheHomeFolder) {
    const std::string home = getenv("HOME") ? getenv("HOME") : "";
    const char* before = getenv("XDG_DATA_HOME");
    const std::string dataHome = before ? before : "";
    setenv("HOME", root.c_str(), 1);
    struct Case {
        const char* dataHome;
        fs::path want;
    } cases[] = {
        {"elsewhere", root / ".local" / "share" / "vorsa"},
        {"", root / ".local" / "share" / "vorsa"},
        {nullptr, root / "data" / "vorsa"}, // set below to a whole path
    };
    for (const auto& c : cases) {
        const std::string set = c.dataHome ? c.dataHome : (root / "data").string();
        setenv("XDG_DATA_HOME", set.c_str(), 1);
        const auto folder = platform::userDataFolder(log);
        ASSERT_TRUE(folder) << "'" << set << "'";
        EXPECT_EQ(fs::path(*folder).lexically_normal(), c.want / "") << "'" << set << "'";
        EXPECT_TRUE(fs::is_directory(c.want));
    }
    setenv("HOME", home.c_str(), 1);
    if (before)
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
