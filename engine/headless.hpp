#pragma once
// The world's outside, held in memory: for the developer's tool, routes and tests, which run the
// game with no window, no disk and no storefront. A run over these is the same on every machine.

#include "engine/services.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine::headless {

/// A user folder in memory. Starts empty, like a first start.
class MemoryFiles : public UserFiles {
public:
    std::optional<std::string> read(std::string_view path) override;
    bool write(std::string_view path, std::string_view bytes) override;
    bool exists(std::string_view path) override;
    bool occupied(std::string_view path) override;
    bool remove(std::string_view path) override;
    std::string where(std::string_view path) override;

    std::map<std::string, std::string, std::less<>> files;
    bool failWrites = false; ///< a full disk: every write fails and changes nothing
    /// Files that stand there but that the player may not read, or folders in a file's place:
    /// they read as nothing and no write replaces them.
    std::set<std::string, std::less<>> unreadable;
};

/// A storefront that is up and ready from the first step, keeping what it is told.
class MemoryStorefront final : public Storefront {
public:
    bool initialised() override { return up; }
    void update() override {}
    bool statsReady() override { return up; }
    bool achieved(std::string_view id) override { return achievements.contains(id); }
    void grant(std::string_view id) override { achievements.emplace(id); }
    std::int64_t stat(std::string_view id) override;
    void setStat(std::string_view id, std::int64_t value) override;
    bool screenshotRequested() override { return false; }
    void screenshot(std::string_view, int, int) override {}
    void shutdown() override { shutDown = true; }

    bool up = true;
    bool shutDown = false;
    std::map<std::string, std::int64_t, std::less<>> stats;
    std::set<std::string, std::less<>> achievements;
};

/// A window that is never seen: it remembers what it was asked.
class HeadlessDisplay final : public Display {
public:
    void setCaption(std::string_view utf8) override { caption = utf8; }
    void setFullscreen(bool on) override { full = on; }
    bool fullscreen() override { return full; }
    void setWindowSize(int w, int h) override;
    int windowWidth() override { return width; }
    int windowHeight() override { return height; }
    int displayWidth() override { return canvasWidth; }
    int displayHeight() override { return canvasHeight; }
    bool savePicture(std::string_view) override { return false; }
    void rumble(int slot, double strength) override;
    void setDeadZone(int, double) override {}
    std::string padDescription(int) override { return "a pad"; }

    static constexpr int canvasWidth = 1920, canvasHeight = 1080;
    std::string caption;
    bool full = false;
    int width = 1280, height = 720;
    std::map<int, double> motors; ///< the strength each slot was last set to
};

class FixedClock final : public Clock {
public:
    LocalTime now() override { return time; }
    LocalTime time{2007, 10, 5, 23, 40, 0};
};

class StderrLog final : public Log {
public:
    void line(std::string_view text) override;
    bool quiet = false;
};

/// Everything a world needs, in memory, bundled.
struct Outside {
    MemoryFiles user;
    MemoryStorefront store;
    HeadlessDisplay display;
    FixedClock clock;
    StderrLog log;

    Services services(ReadFiles& pack, std::uint64_t seed = 1);
};

} // namespace engine::headless
