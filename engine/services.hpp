#pragma once
// What the engine is handed from outside. The engine itself never touches a disk, a device or
// the wall clock: the platform implements these for the real game, tests and the developer's
// tool implement them in memory.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Read-only files, such as the baked pack.
class ReadFiles {
public:
    virtual ~ReadFiles() = default;
    virtual std::optional<std::string> read(std::string_view path) = 0;
    /// Part of a file; the default reads it whole.
    virtual std::optional<std::string> readRange(std::string_view path, std::size_t offset,
                                                 std::size_t length) {
        auto all = read(path);
        if (!all || offset > all->size() || all->size() - offset < length) return std::nullopt;
        return all->substr(offset, length);
    }
    /// A file's size in bytes; the default reads it whole.
    virtual std::optional<std::size_t> size(std::string_view path) {
        const auto all = read(path);
        return all ? std::optional(all->size()) : std::nullopt;
    }
};

/// The user's data folder: settings, progress, saves, the local storefront's records, screenshots.
/// Every write goes to a temporary file that is flushed and then renamed over the old one, so an
/// interrupted write leaves the old file or the new one, never a mix. A failed write is logged by
/// the implementation and returns false; the old file stays whole.
class UserFiles : public ReadFiles {
public:
    virtual bool write(std::string_view path, std::string_view bytes) = 0;
    /// A file stands at the path (whether or not it reads).
    virtual bool exists(std::string_view path) = 0;
    /// Something stands at the path, readable or not: a file the player may not read, or a
    /// folder. Such a path is never taken for a missing file, and a write never replaces it.
    virtual bool occupied(std::string_view path) { return exists(path); }
    virtual bool remove(std::string_view path) = 0;
    /// Where a path lives, for the log and for the storefront's screenshot hand-over.
    virtual std::string where(std::string_view path) = 0;
};

struct LocalTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() = 0;
};

/// The one random generator of a run. A seed and the inputs replay a run exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { seed_with(seed); }
    void seed_with(std::uint64_t seed);
    std::uint64_t next();
    /// A whole number from lo to hi, both ends included.
    int range(int lo, int hi);
    /// A real number from 0 up to (not including) hi.
    double real(double hi);

private:
    std::uint64_t state_[4] = {};
};

/// The storefront client, reached only through these operations.
class Storefront {
public:
    virtual ~Storefront() = default;
    virtual bool initialised() = 0;
    virtual void update() = 0;
    virtual bool statsReady() = 0;
    virtual bool achieved(std::string_view id) = 0;
    virtual void grant(std::string_view id) = 0;
    virtual std::int64_t stat(std::string_view id) = 0;
    virtual void setStat(std::string_view id, std::int64_t value) = 0;
    virtual bool screenshotRequested() = 0;
    virtual void screenshot(std::string_view file, int windowWidth, int windowHeight) = 0;
    virtual void shutdown() = 0;
};

class Log {
public:
    virtual ~Log() = default;
    virtual void line(std::string_view text) = 0;
};

enum class Platform : std::uint8_t { desktop, console };

/// The window, as far as game code may steer it.
class Display {
public:
    virtual ~Display() = default;
    virtual void setCaption(std::string_view utf8) = 0;
    virtual void setFullscreen(bool on) = 0;
    virtual bool fullscreen() = 0;
    /// Window size in pixels for a windowed display; ignored in full screen.
    virtual void setWindowSize(int width, int height) = 0;
    virtual int windowWidth() = 0;
    virtual int windowHeight() = 0;
    virtual int displayWidth() = 0;
    virtual int displayHeight() = 0;
    /// Saves the last shown picture as a PNG in the user's folder. False when it could not.
    virtual bool savePicture(std::string_view path) = 0;
    /// Pad vibration of a slot, both motors, clamped to 0..1, held until set again.
    virtual void rumble(int slot, double strength) = 0;
    virtual void setDeadZone(int slot, double deadZone) = 0;
    virtual std::string padDescription(int slot) = 0;
};

/// Everything a World is given.
struct Services {
    ReadFiles* pack = nullptr;
    UserFiles* user = nullptr;
    Clock* clock = nullptr;
    Storefront* store = nullptr;
    Log* log = nullptr;
    Display* display = nullptr;
    Platform platform = Platform::desktop;
    std::uint64_t seed = 1;
};

} // namespace engine
