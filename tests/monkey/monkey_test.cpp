// The monkey's rules on small worlds, and a short fixed share of his runs over the game's pack:
// a few seeds, a few thousand steps, from a few starts.
#include "tools/monkey/monkey.hpp"

#include "app/modes.hpp"
#include "chapter1/john.hpp"
#include "chapter1/lines.hpp"
#include "chapter2/john.hpp"
#include "chapter2/prologue/john.hpp"
#include "shell/mode.hpp"
#include "engine/headless.hpp"
#include "platform/files.hpp"

#include "shell/shell_fixture.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter2/prologue.hpp"
#include "assets/chapter2/rooms.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

struct Pack : ::testing::Test {
    fixture::PackFolder pack;
    std::unique_ptr<engine::AssetCatalog> catalog;

    void SetUp() override {
        const char* root = std::getenv("VORSA_PACK");
        ASSERT_NE(root, nullptr) << "the monkey plays the baked pack named by VORSA_PACK";
        pack.root = root;
        std::string error;
        catalog = engine::AssetCatalog::load(pack, error);
        ASSERT_TRUE(catalog) << error;
        shell::setModes(app::gameModes());
    }
};

struct Share {
    std::string start;
    std::uint64_t seed;
    int steps;
};

void PrintTo(const Share& s, std::ostream* os) { *os << s.start << " seed " << s.seed; }

struct Runs : Pack, ::testing::WithParamInterface<Share> {};

TEST_P(Runs, TheGameHolds) {
    const auto& share = GetParam();
    const auto* start = monkey::startNamed(share.start);
    ASSERT_NE(start, nullptr);
    monkey::Options options;
    options.seed = share.seed;
    options.steps = share.steps;
    const auto out = monkey::loose(*start, pack, *catalog, options);
    EXPECT_TRUE(out.reached) << out.failure;
    EXPECT_EQ(out.failure, "");
}

INSTANTIATE_TEST_SUITE_P(
    Monkey, Runs,
    ::testing::Values(Share{"menus", 1, 3000}, Share{"menus", 2, 3000}, Share{"training", 1, 3000},
                      Share{"woods", 1, 3000}, Share{"woods", 2, 3000}, Share{"house", 1, 3000},
                      Share{"chase", 1, 3000}, Share{"nightmare", 1, 3000}, Share{"girl", 1, 3000},
                      Share{"flat", 1, 3000}, Share{"trail", 1, 3000}, Share{"cemetery", 1, 3000},
                      Share{"church", 1, 3000}, Share{"tomb", 1, 3000}, Share{"basement", 1, 3000},
                      Share{"clearing", 1, 3000}, Share{"hell", 1, 3000}, Share{"tunnels", 1, 3000},
                      Share{"sanctum", 1, 3000}, Share{"witch", 1, 3000}, Share{"home", 1, 3000},
                      Share{"road", 1, 3000}, Share{"scarecrow", 1, 3000},
                      Share{"killroom", 1, 3000}, Share{"drive", 1, 3000}, Share{"vuvudu", 1, 3000},
                      Share{"vuvudu", 2, 3000}));

/// The user folder on the disk as a run finds it.
enum class Folder { plain, full, aFileInItsPlace };

struct OnDisk {
    std::string start;
    std::uint64_t seed;
    Folder folder;
};

void PrintTo(const OnDisk& d, std::ostream* os) {
    constexpr const char* names[] = {"a plain folder", "a full folder", "a file in its place"};
    *os << d.start << " seed " << d.seed << " on " << names[static_cast<int>(d.folder)];
}

struct RunsOnDisk : Pack, ::testing::WithParamInterface<OnDisk> {};

// Random hands over the real user folder, from power-on: the game meets the disk, full or not
// there at all, and holds; what it leaves is whole files and no temporaries, within the room.
TEST_P(RunsOnDisk, TheGameHolds) {
    const auto& run = GetParam();
    namespace fs = std::filesystem;
    const fs::path top =
        fs::temp_directory_path() / ("vorsa-monkey-" + std::to_string(::getpid()) + "-" +
                                     run.start + std::to_string(static_cast<int>(run.folder)));
    fs::remove_all(top);
    fs::create_directories(top);
    fs::path root = top / "vorsa";
    // Full: room for the settings and the progress files, but not for a save as well.
    constexpr std::uintmax_t smallDisk = 320;
    if (run.folder == Folder::aFileInItsPlace) std::ofstream(root) << "not a folder";
    struct : engine::Log {
        void line(std::string_view) override {}
    } quiet;
    platform::UserFolder user(root, quiet);
    if (run.folder == Folder::full) user.limitSize(smallDisk);

    const auto* start = monkey::startNamed(run.start);
    ASSERT_NE(start, nullptr);
    monkey::Options options;
    options.seed = run.seed;
    options.steps = 3000;
    options.user = &user;
    const auto out = monkey::loose(*start, pack, *catalog, options);
    EXPECT_TRUE(out.reached) << out.failure;
    EXPECT_EQ(out.failure, "");
    if (run.folder != Folder::aFileInItsPlace) {
        EXPECT_EQ(user.removeStaleTemporaries(), 0);
        std::uintmax_t held = 0;
        for (const auto& f : fs::directory_iterator(root)) held += f.file_size();
        if (run.folder == Folder::full) {
            EXPECT_LE(held, smallDisk);
        }
        EXPECT_TRUE(fs::exists(root / "ZQSP.csv"));
    }
    fs::remove_all(top);
}

INSTANTIATE_TEST_SUITE_P(Monkey, RunsOnDisk,
                         ::testing::Values(OnDisk{"menus", 3, Folder::plain},
                                           OnDisk{"woods", 3, Folder::plain},
                                           OnDisk{"menus", 4, Folder::full},
                                           OnDisk{"woods", 4, Folder::full},
                                           OnDisk{"menus", 5, Folder::aFileInItsPlace},
                                           OnDisk{"training", 5, Folder::aFileInItsPlace}));

// Several runs on one real folder each start from the folder as it was: the first chooses the
// languages, and the next still finds the language screen on its way to its start. What a run
// added goes again, and what it changed comes back. A folder that an earlier play left, its
// languages chosen, is taken as it is found: the way to the start goes past the screen it lacks.
TEST_F(Pack, RunsOnOneFolderEachStartFromTheFolderAsItWas) {
    namespace fs = std::filesystem;
    const fs::path top =
        fs::temp_directory_path() / ("vorsa-monkey-again-" + std::to_string(::getpid()));
    fs::remove_all(top);
    const fs::path root = top / "vorsa";
    struct : engine::Log {
        void line(std::string_view) override {}
    } quiet;
    const auto files = [&] {
        std::map<std::string, std::string> held;
        for (const auto& f : fs::directory_iterator(root)) {
            std::ifstream in(f.path());
            std::ostringstream bytes;
            bytes << in.rdbuf();
            held[f.path().filename()] = bytes.str();
        }
        return held;
    };
    for (const char* from : {"menus", "woods"}) {
        for (const bool earlierPlay : {false, true}) {
            SCOPED_TRACE(std::string(from) + (earlierPlay ? " on an earlier play's folder" : ""));
            const auto* start = monkey::startNamed(from);
            ASSERT_NE(start, nullptr);
            platform::UserFolder user(root, quiet);
            const auto run = [&](std::uint64_t seed) {
                monkey::Options options;
                options.seed = seed;
                options.steps = 50;
                options.user = &user;
                const auto out = monkey::loose(*start, pack, *catalog, options);
                EXPECT_TRUE(out.reached) << "seed " << seed << ": " << out.failure;
                EXPECT_TRUE(fs::exists(root / "ZQ_LOC.csv")) << "the languages are chosen";
            };
            fs::remove_all(root);
            if (earlierPlay) run(7);
            const auto before = earlierPlay ? files() : std::map<std::string, std::string>{};
            const monkey::FolderAsItWas asItWas(root);
            for (std::uint64_t seed = 1; seed <= 2; ++seed) {
                if (seed > 1) asItWas.restore();
                run(seed);
            }
            asItWas.restore();
            if (earlierPlay) {
                EXPECT_EQ(files(), before);
            } else {
                EXPECT_FALSE(fs::exists(root));
            }
        }
    }
    fs::remove_all(top);
}

TEST_F(Pack, EveryStartIsReached) {
    // Each start's route and goal are still there: a renamed goal must not quietly drop a start.
    for (const auto& start : monkey::starts()) {
        monkey::Options options;
        options.steps = 1;
        const auto out = monkey::loose(start, pack, *catalog, options);
        EXPECT_TRUE(out.reached) << start.name << ": " << out.failure;
    }
}

// The rules hold every mode's player to them: chapter 2's John and the prologue's as chapter 1's,
// each by the walls of his own mode.
template <class John, class Walls> void frozenAndWalled(engine::World& world, engine::RoomId room) {
    SCOPED_TRACE(room.name);
    world.destroyWithInactive<kit::Player>(); // one mode's player at a time, as in the game
    world.enter(room);
    auto* john = world.first<John>();
    if (!john) john = &world.create<John>(640, 540);
    john->x = 640;
    john->y = 540;
    world.step({});
    ASSERT_EQ(monkey::player(world), john);
    monkey::Watch watch({.freezeGrace = 30});
    john->canmove = 0;
    std::optional<std::string> broken;
    for (int i = 0; i < 40 && !broken; ++i) broken = watch.after(world);
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find("frozen"), std::string::npos) << *broken;
    john->canmove = 1;
    const auto b = john->bounds();
    auto& wall = world.create<Walls>(b.left - 40, b.top - 40);
    wall.setBox(0, 0, b.right - b.left + 80, b.bottom - b.top + 80);
    broken = monkey::Watch().after(world);
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find("inside a wall"), std::string::npos) << *broken;
    wall.destroy();
}

TEST_F(Pack, TheRulesHoldEveryModesPlayer) {
    engine::headless::Outside outside;
    outside.log.quiet = true;
    engine::World world(outside.services(pack, 1), *catalog);
    frozenAndWalled<chapter2::CH2_john, chapter2::CH2_COLL>(world, rm_CH2_cemA1);
    frozenAndWalled<chapter2::prologue::CH2P_john, chapter2::prologue::CH2P_COLL>(
        world, rm_CH2P_scarecrow);
}

TEST_F(Pack, TheRulesCatchAFrozenPlayerAWallAndALeak) {
    engine::headless::Outside outside;
    outside.log.quiet = true;
    engine::World world(outside.services(pack, 1), *catalog);
    world.enter(rm_CH1_START);
    auto* john = world.first<chapter1::CH1_john>();
    if (!john) john = &world.create<chapter1::CH1_john>(864, 612);
    const engine::Ref<chapter1::CH1_john> ref(*john);
    for (int i = 0; i < 20; ++i) world.step({});
    ASSERT_TRUE(ref);

    // Frozen with nothing under way: past the grace, not before it.
    monkey::Watch frozen({.freezeGrace = 30});
    ref.get()->canmove = 0;
    int steps = 0;
    std::optional<std::string> broken;
    while (!broken && steps < 100) {
        world.step({});
        ++steps;
        broken = frozen.after(world);
    }
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find("frozen"), std::string::npos) << *broken;
    EXPECT_EQ(steps, 31);

    // A world frozen round him, with nothing awake to thaw it, holds him just the same.
    ref.get()->canmove = 1;
    monkey::Watch stilled({.freezeGrace = 30});
    EXPECT_FALSE(stilled.after(world));
    world.deactivate(*ref.get());
    broken.reset();
    for (steps = 0; !broken && steps < 100; ++steps) broken = stilled.after(world);
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find("missing"), std::string::npos) << *broken;
    world.activate<chapter1::CH1_john>();
    ASSERT_TRUE(ref);

    // A spoken line under way frees him at its end: no fault while it lasts.
    monkey::Watch speaking({.freezeGrace = 30});
    world.create<chapter1::CH1_itslocked>();
    ASSERT_TRUE(monkey::somethingWillFree(world));
    ref.get()->canmove = 0;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(speaking.after(world));
    ref.get()->canmove = 1;

    // A wall dropped over him is a fault; the corner a diagonal step may cut by a few pixels,
    // walking one axis at a time, is not.
    const auto b = ref.get()->bounds();
    const struct {
        const char* wall;
        double left, top, right, bottom;
        bool inside;
    } walls[] = {
        {"over him", b.left - 40, b.top - 40, b.right + 40, b.bottom + 40, true},
        {"a cut corner", b.right - 5, b.bottom - 5, b.right + 30, b.bottom + 30, false},
        {"along his side", b.right - 20, b.top - 50, b.right + 30, b.bottom + 50, true},
    };
    for (const auto& c : walls) {
        auto& wall = world.create<chapter1::CH1_COLL>(c.left, c.top);
        wall.setBox(0, 0, c.right - c.left, c.bottom - c.top);
        monkey::Watch watch;
        broken = watch.after(world);
        EXPECT_EQ(broken.has_value(), c.inside) << c.wall;
        if (broken) {
            EXPECT_NE(broken->find("wall"), std::string::npos) << *broken;
        }
        wall.destroy();
    }

    // A world that swings up and down holds; instances that pile up window after window leak.
    const monkey::Rules tight{.window = 10, .risingWindows = 5, .instanceMargin = 10};
    monkey::Watch swing(tight);
    std::vector<engine::Ref<chapter1::CH1_COLL>> swung;
    for (int i = 0; i < 200; ++i) {
        world.step({});
        if (i % 10 < 5)
            swung.emplace_back(world.create<chapter1::CH1_COLL>(-900, -900));
        else
            for (auto& s : swung)
                if (s) s.get()->destroy();
        EXPECT_FALSE(swing.after(world)) << "a swing is no leak";
    }
    monkey::Watch leak(tight);
    broken.reset();
    for (int i = 0; i < 200 && !broken; ++i) {
        world.step({});
        if (i % 4 == 0) world.create<chapter1::CH1_COLL>(-500, -500);
        broken = leak.after(world);
    }
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find("instances rose"), std::string::npos) << *broken;
}

} // namespace
