// Every writer of the user folder killed at each system call of its write, on a real folder:
// the three chapters' saves, the prologue's, the marathon's from either chapter, the progress and
// settings files, the damaged copy and the storefront's records. Each kill leaves the old file
// whole or the new one, and nothing else that the next start does not clear away.
#include "platform/kill_fixture.hpp"

#include "app/modes.hpp"
#include "chapter1/state.hpp"
#include "chapter2/prologue/state.hpp"
#include "chapter2/state.hpp"
#include "chapter3/core/state.hpp"
#include "engine/headless.hpp"
#include "platform/files.hpp"
#include "platform/storefront.hpp"
#include "shell/language_screen.hpp"
#include "shell/mode.hpp"
#include "shell/progress.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"
#include "shell/user_files.hpp"

#include "shell/shell_fixture.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter2/prologue.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter3/flashbacks.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using engine::World;

struct Quiet : engine::Log {
    void line(std::string_view) override {}
};

/// One writer: the file it writes, what the play holds for its old and its new file, and the
/// write itself.
struct Writer {
    std::string name, file;
    engine::RoomId room;
    std::function<void(World&)> old, now;
    std::function<bool(World&, platform::UserFolder&)> write;
};

/// A mode's save, made with one of its values at 1 and then at 2; on a marathon, or not.
Writer save(std::string name, std::string file, engine::RoomId room, bool marathon,
            int& (*value)(World&), void (*write)(World&, bool)) {
    return {std::move(name),
            file,
            room,
            [=](World& w) {
                shell::globals(w).endings.SP_MARATHON = marathon ? 1 : 0;
                value(w) = 1;
            },
            [=](World& w) { value(w) = 2; },
            [=](World& w, platform::UserFolder&) {
                write(w, false);
                return shell::userFileExists(w, file);
            }};
}

int& mikeScore(World& w) { return chapter1::ch1(w).CH1_MIKESCORE; }
int& cemeteryScore(World& w) { return chapter2::ch2(w).CH2_CEMSCORE; }
int& prologueScore(World& w) { return chapter2::prologue::ch2p(w).CH2P_CURRENTSCORE; }
int& chapter3Day(World& w) { return chapter3::ch3(w).DAY; }

std::vector<Writer> writers() {
    return {
        save("chapter 1's save", "sav_CH1.csv", rm_CH1_START, false, &mikeScore,
             &chapter1::CH1_writeSave),
        save("the marathon's save in chapter 1", "sav_MM.csv", rm_CH1_START, true, &mikeScore,
             &chapter1::CH1_writeSave),
        save("chapter 2's save", "sav_CH2.csv", rm_CH2_cemA1, false, &cemeteryScore,
             &chapter2::CH2_writeSave),
        save("the marathon's save in chapter 2", "sav_MM.csv", rm_CH2_cemA1, true, &cemeteryScore,
             &chapter2::CH2_writeSave),
        save("the prologue's save", "sav_CH2P.csv", rm_CH2P_scarecrow, false, &prologueScore,
             &chapter2::prologue::CH2P_writeSave),
        save("chapter 3's save", "sav_CH3.csv", rm_1986road, false, &chapter3Day,
             &chapter3::CH3_writeSave),
        {"the endings file", "ZQSP.csv", rm_CH1_START,
         [](World& w) { shell::globals(w).endings.SP_CH1E1 = 0; },
         [](World& w) { shell::globals(w).endings.SP_CH1E1 = 1; },
         [](World& w, platform::UserFolder&) { return shell::ZQ_writeSP(w); }},
        {"the notes file", "ZQnotes.csv", rm_CH1_START,
         [](World& w) { shell::globals(w).notes[shell::Note::UNLOCK_CH1_LORE_SHED] = 0; },
         [](World& w) { shell::globals(w).notes[shell::Note::UNLOCK_CH1_LORE_SHED] = 1; },
         [](World& w, platform::UserFolder&) { return shell::ZQ_writeNotes(w); }},
        {"the settings", "ZQconfigs.csv", rm_CH1_START,
         [](World& w) { shell::globals(w).settings.ZQ_CONFIG_MASTERVOL = 0.25; },
         [](World& w) { shell::globals(w).settings.ZQ_CONFIG_MASTERVOL = 0.75; },
         [](World& w, platform::UserFolder&) {
             shell::ZQ_writeConfigs(w);
             return true;
         }},
        {"a damaged file's copy", "sav_CH2.csv.damaged", rm_CH1_START, [](World&) {}, [](World&) {},
         [](World& w, platform::UserFolder&) {
             // The damaged file is read afresh each time: the copy is the file as it is now.
             const auto text = shell::readUserFile(w, "sav_CH2.csv");
             shell::keepDamagedCopy(w, "sav_CH2.csv", text.value_or(""));
             return true;
         }},
        {"the storefront's records", "storefront.txt", rm_CH1_START, [](World&) {}, [](World&) {},
         [](World&, platform::UserFolder& folder) {
             Quiet quiet;
             platform::LocalStorefront store(folder, quiet);
             store.setStat("STAT_deaths", store.stat("STAT_deaths") + 1);
             store.update();
             return true;
         }},
    };
}

struct Kills : ::testing::Test {
    fixture::PackFolder pack;
    std::unique_ptr<engine::AssetCatalog> catalog;
    fs::path root;

    void SetUp() override {
        const char* at = std::getenv("VORSA_PACK");
        ASSERT_NE(at, nullptr) << "the game's writers need the baked pack named by VORSA_PACK";
        pack.root = at;
        std::string error;
        catalog = engine::AssetCatalog::load(pack, error);
        ASSERT_TRUE(catalog) << error;
        shell::setModes(app::gameModes());
        root = fs::temp_directory_path() / ("vorsa-kills-" + std::to_string(::getpid()));
        fs::remove_all(root);
    }
    void TearDown() override {
        shell::setModes({});
        fs::remove_all(root);
    }
    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    /// The folder's files by name with what they hold.
    std::map<std::string, std::string> folder() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(root))
            files[e.path().filename()] = contents(e.path());
        return files;
    }
    void lay(const std::map<std::string, std::string>& files) const {
        fs::remove_all(root);
        fs::create_directories(root);
        for (const auto& [name, bytes] : files)
            std::ofstream(root / name, std::ios::binary) << bytes;
    }
};

TEST_F(Kills, EveryWriterKilledAtEachCallLeavesTheOldFileOrTheNew) {
    for (const auto& writer : writers()) {
        SCOPED_TRACE(writer.name);
        fs::remove_all(root);
        fs::create_directories(root);
        Quiet quiet;
        platform::UserFolder user(root, quiet);
        engine::headless::Outside outside;
        outside.log.quiet = true;
        auto services = outside.services(pack, 1);
        services.user = &user;
        World world(services, *catalog);
        world.enter(writer.room);
        // A damaged save for the copy to keep, which the other writers leave alone.
        ASSERT_TRUE(user.write("sav_CH2.csv", "0\ndamaged"));

        writer.old(world);
        ASSERT_TRUE(writer.write(world, user)) << "the old file";
        const auto before = folder();
        ASSERT_TRUE(before.contains(writer.file));
        writer.now(world);
        if (writer.file == "sav_CH2.csv.damaged") {
            ASSERT_TRUE(user.write("sav_CH2.csv", "0\ndamaged again"));
        }
        ASSERT_TRUE(writer.write(world, user)) << "the new file";
        auto after = folder();
        const std::string old = before.at(writer.file), now = after.at(writer.file);
        ASSERT_NE(old, now) << "the two writes must differ to tell them apart";
        // The folder as it stands before the write that is killed: the old file, and what
        // else the play wrote on its way (the damaged save's new text, say).
        auto start = after;
        start[writer.file] = old;
        lay(start);

        int oldSeen = 0, newSeen = 0;
        const int kills = fixture::killAtEveryCall(
            [&] { return writer.write(world, user); },
            [&](int n, long call) {
                user.removeStaleTemporaries();
                auto left = folder();
                ASSERT_TRUE(left.contains(writer.file)) << "kill " << n << " at call " << call;
                const auto& text = left.at(writer.file);
                EXPECT_TRUE(text == old || text == now)
                    << "kill " << n << " at call " << call << ": " << text.size() << " bytes";
                oldSeen += text == old;
                newSeen += text == now;
                left.erase(writer.file);
                auto others = start;
                others.erase(writer.file);
                EXPECT_EQ(left, others) << "kill " << n << ": only the one file changes";
                lay(start);
            });
        EXPECT_GT(kills, 5) << "a write makes more calls than that";
        EXPECT_GT(oldSeen, 0);
        EXPECT_GT(newSeen, 0) << "a kill after the rename leaves the new file";
        EXPECT_EQ(folder().at(writer.file), now) << "run whole, it writes the new file";
    }
}

} // namespace
