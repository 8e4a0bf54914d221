#pragma once
// The game's own baked pack and a world over it, with a user folder, a storefront, a display and
// a clock held in memory, for tests that boot the shell and drive its screens step by step.

#include "shell/state.hpp"

#include "engine/assets.hpp"
#include "engine/headless.hpp"
#include "engine/world.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fixture {

using namespace engine;

struct PackFolder : ReadFiles {
    std::string root;
    std::optional<std::string> read(std::string_view path) override {
        std::ifstream in(root + "/" + std::string(path), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

/// The user folder in memory, with its failing writes and unreadable files.
struct MemoryFiles : headless::MemoryFiles {
    std::string where(std::string_view path) override { return "/user/" + std::string(path); }
    /// The lines of a file as the reader sees them.
    std::vector<std::string> lines(std::string_view path) {
        std::vector<std::string> out;
        std::istringstream in(files.at(std::string(path)));
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
};

struct FakeStore : Storefront {
    bool up = false, ready = false;
    std::map<std::string, std::int64_t, std::less<>> stats;
    std::set<std::string, std::less<>> achievements;
    std::vector<std::string> grants;
    bool requested = false, wasShutDown = false;
    std::string shotFile;

    bool initialised() override { return up; }
    void update() override {}
    bool statsReady() override { return ready; }
    bool achieved(std::string_view id) override { return achievements.contains(id); }
    void grant(std::string_view id) override {
        grants.emplace_back(id);
        achievements.emplace(id);
    }
    std::int64_t stat(std::string_view id) override {
        const auto it = stats.find(id);
        return it == stats.end() ? 0 : it->second;
    }
    void setStat(std::string_view id, std::int64_t value) override {
        stats[std::string(id)] = value;
    }
    bool screenshotRequested() override { return std::exchange(requested, false); }
    void screenshot(std::string_view file, int, int) override { shotFile = file; }
    void shutdown() override { wasShutDown = true; }
};

struct FakeDisplay : Display {
    std::string caption;
    bool full = true;
    int width = 1920, height = 1080;
    std::vector<std::pair<int, double>> rumbles;
    std::vector<std::string> pictures;
    void setCaption(std::string_view utf8) override { caption = utf8; }
    void setFullscreen(bool on) override { full = on; }
    bool fullscreen() override { return full; }
    void setWindowSize(int w, int h) override {
        if (full) return;
        width = w;
        height = h;
    }
    int windowWidth() override { return width; }
    int windowHeight() override { return height; }
    int displayWidth() override { return 1920; }
    int displayHeight() override { return 1080; }
    UserFiles* files = nullptr; ///< where a picture is saved, as the real display does
    bool savePicture(std::string_view path) override {
        if (!savesPictures) return false;
        pictures.emplace_back(path);
        return !files || files->write(path, "png");
    }
    bool savesPictures = true; ///< false: the folder will not take a picture
    void rumble(int slot, double strength) override { rumbles.emplace_back(slot, strength); }
    void setDeadZone(int, double) override {}
    std::string padDescription(int) override { return "test pad"; }
};

struct FixedClock : Clock {
    LocalTime time{2024, 1, 5, 9, 7, 3};
    LocalTime now() override { return time; }
};

struct CollectLog : Log {
    std::vector<std::string> lines;
    void line(std::string_view text) override { lines.emplace_back(text); }
    bool has(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

/// One step's keys and pads, built up by name.
struct Frame {
    InputFrame frame;
    Frame& hold(Key k) {
        frame.keysDown.set(static_cast<std::size_t>(k));
        return *this;
    }
    Frame& press(Key k) {
        hold(k);
        frame.keysPressed.set(static_cast<std::size_t>(k));
        return *this;
    }
    Frame& release(Key k) {
        frame.keysReleased.set(static_cast<std::size_t>(k));
        return *this;
    }
    Frame& pad(int slot) {
        frame.pads[static_cast<std::size_t>(slot)].connected = true;
        return *this;
    }
    Frame& padHold(int slot, PadButton b) {
        pad(slot).frame.pads[static_cast<std::size_t>(slot)].down.set(static_cast<std::size_t>(b));
        return *this;
    }
    Frame& padPress(int slot, PadButton b) {
        padHold(slot, b).frame.pads[static_cast<std::size_t>(slot)].pressed.set(
            static_cast<std::size_t>(b));
        return *this;
    }
    Frame& stick(int slot, float x, float y) {
        auto& p = pad(slot).frame.pads[static_cast<std::size_t>(slot)];
        p.axes[static_cast<std::size_t>(PadAxis::leftX)] = x;
        p.axes[static_cast<std::size_t>(PadAxis::leftY)] = y;
        return *this;
    }
    Frame& hat(int slot, int bits) {
        pad(slot).frame.pads[static_cast<std::size_t>(slot)].hat = static_cast<std::uint8_t>(bits);
        return *this;
    }
    Frame& plugIn(int slot) {
        pad(slot).frame.padEvents.push_back({PadEvent::Kind::connected, slot});
        return *this;
    }
    Frame& unplug(int slot) {
        frame.padEvents.push_back({PadEvent::Kind::disconnected, slot});
        return *this;
    }
    operator const InputFrame&() const { return frame; }
};

/// A world over the game's pack with every service in memory. Each test builds its own world;
/// the user folder outlives `restartProgram()` so a test can start the game a second time.
struct ShellTest : ::testing::Test {
    PackFolder pack;
    std::unique_ptr<AssetCatalog> catalog;
    /// A pack made from the game's for the tests of a mode, played on in place of it.
    const AssetCatalog* playsOn = nullptr;
    MemoryFiles user;
    FakeStore store;
    FakeDisplay display;
    FixedClock clock;
    CollectLog log;
    Platform platform = Platform::desktop;
    std::unique_ptr<World> world;

    void SetUp() override {
        const char* root = std::getenv("VORSA_PACK");
        ASSERT_NE(root, nullptr) << "the tests read the baked pack named by VORSA_PACK";
        pack.root = root;
        std::string error;
        catalog = AssetCatalog::load(pack, error);
        ASSERT_TRUE(catalog) << error;
        startProgram();
    }

    /// A fresh run of the program over the same user folder and storefront.
    void startProgram() {
        world.reset();
        Services s;
        s.pack = &pack;
        s.user = &user;
        s.clock = &clock;
        s.store = &store;
        s.log = &log;
        s.display = &display;
        display.files = &user;
        s.platform = platform;
        world = std::make_unique<World>(s, playsOn ? *playsOn : *catalog);
    }

    shell::ShellState& g() { return shell::globals(*world); }
    void step(const InputFrame& frame = {}) { world->step(frame); }
    void steps(int n, const InputFrame& frame = {}) {
        for (int i = 0; i < n; ++i) step(frame);
    }
    /// Steps until the room is the one named, at most `limit` steps; the steps taken.
    int stepsUntil(RoomId room, int limit = 400) {
        int n = 0;
        while (world->room() != room && n < limit) {
            step();
            ++n;
        }
        return n;
    }
    std::string roomName() const { return std::string(world->roomName()); }
    /// The texts of the last picture, the room's and the screen's.
    std::vector<std::string> drawnTexts() const {
        std::vector<std::string> out;
        for (const auto* list : {&world->drawList().world, &world->drawList().screen})
            for (const auto& c : *list)
                if (const auto* t = std::get_if<DrawText>(&c)) out.push_back(t->utf8);
        return out;
    }
    bool draws(std::string_view text) const {
        const auto all = drawnTexts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
};

} // namespace fixture
