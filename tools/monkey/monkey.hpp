#pragma once
// The monkey: a player who knows nothing and presses anything. He is let loose from a place that
// a route reaches (the hub's menus, the training, the woods, the house...) and mashes keys and pad
// buttons, pauses, and plugs pads in and out. The game must keep standing: no crash, no player
// frozen with nothing running that would free him, no player inside a wall, and no instances or
// voices that pile up without end. Each run is replayed exactly from its start and seed.

#include "engine/assets.hpp"
#include "engine/input_frame.hpp"
#include "engine/world.hpp"

#include <array>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit {
struct PauseMenu;
}

namespace monkey {

/// A place to start from: a route played until one of its goals has arrived.
struct Start {
    std::string name;
    std::string route;
    std::string afterGoal; ///< the goal's name; the monkey takes over once it has arrived
};
std::span<const Start> starts();
const Start* startNamed(std::string_view name);

/// Random hands: keys held and let go, pad buttons, sticks and hats on whatever pads are
/// plugged in, pads plugged and pulled, pauses, and now and then the window losing focus. He
/// looks at the world only to see whether a confirm would quit.
class Hands {
public:
    explicit Hands(std::uint64_t seed) : random_(seed) {}
    engine::InputFrame frame(const engine::World& world);

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    std::mt19937_64 random_;
    std::bitset<engine::keyCount> keys_;
    struct Pad {
        bool plugged = false;
        std::bitset<static_cast<int>(engine::PadButton::count)> down;
        std::array<float, static_cast<int>(engine::PadAxis::count)> axes{};
        std::uint8_t hat = 0;
    };
    std::array<Pad, engine::padSlots> pads_{};
};

/// The rules the game must keep, checked after every step.
struct Rules {
    /// Steps the player may stand frozen with nothing in the world that would free him: the
    /// timed freezes of the chapter's timelines (up to about 150 steps) last well within it.
    int freezeGrace = 450;
    /// Instances and voices are sampled as the least count over each window of steps. Over the
    /// last `risingWindows` windows, a count that never fell, rose in three windows of five and
    /// by at least the margin in all is a leak.
    int window = 500;
    int risingWindows = 10;
    int instanceMargin = 40;
    int voiceMargin = 8;
    /// Counts no game ever reaches.
    int instanceCeiling = 6000;
    int voiceCeiling = 200;
};

/// Watches one world step after step; the first broken rule is kept.
class Watch {
public:
    explicit Watch(Rules rules = {}) : rules_(rules) {}
    /// Checks the world as it stands at the end of a step; a text when a rule is broken.
    std::optional<std::string> after(const engine::World& world);
    int frozenFor() const { return frozenFor_; }
    /// The room the last death road seen led to; none before a death.
    engine::RoomId deathRoom() const { return deathRoom_; }
    /// The longest the player has stood frozen with nothing under way, within the grace.
    int longestFreeze() const { return longestFreeze_; }

private:
    std::optional<std::string> grew(std::string_view what, std::vector<int>& minima, int margin);
    Rules rules_;
    int frozenFor_ = 0, longestFreeze_ = 0;
    engine::RoomId deathRoom_{};
    int stepInWindow_ = 0;
    int leastInstances_ = 0, leastVoices_ = 0;
    std::vector<int> instanceMinima_, voiceMinima_;
};

/// Whether something in the world is under way that frees the player when it ends: a spoken
/// line, a cinematic, an open reader or the open pause, a death road.
bool somethingWillFree(const engine::World& world);
/// The player of the room (John of any mode, or the trainee of the hub's clearing), when he is
/// there.
const engine::Instance* player(const engine::World& world);
/// The pause menu of whichever mode is running, open or not; null when there is none.
const kit::PauseMenu* pauseMenu(const engine::World& world);
/// How deep the player's shape reaches into a wall, on its shallower side; none off the walls.
std::optional<double> wallDepth(const engine::World& world, const engine::Instance& who);
/// Whether the player stands inside a wall: deeper than walking alone can take him.
bool insideWall(const engine::World& world, const engine::Instance& who);

struct Options {
    std::uint64_t seed = 1;
    int steps = 10000;
    std::function<void(std::string_view)> say;
    /// Called before each step of the monkey with the step number, for a crash to tell where.
    std::function<void(int)> stepping;
    Rules rules;
    /// The user folder, from power-on: a real one meets the disk, full or unwritable as it may
    /// be. None: a fresh one in memory.
    engine::UserFiles* user = nullptr;
};

struct Outcome {
    bool reached = false;  ///< the route reached the start
    std::string failure;   ///< empty when the game held; else what broke, where and how to replay
    int steps = 0;         ///< steps the monkey played
    bool quit = false;     ///< he quit the game through its menus before the end
    int rooms = 0;         ///< the rooms he saw
    int deaths = 0;        ///< the times he reached the death room
    int longestFreeze = 0; ///< steps, frozen with nothing under way that would free him
};

/// A user folder as it stood, so that each of several runs starts from the same folder: the
/// first run chooses the languages, and the next would find no language screen on its way.
class FolderAsItWas {
public:
    explicit FolderAsItWas(std::filesystem::path root);
    /// Puts the folder back as it stood: what a run added goes, what it changed or removed
    /// comes back. A folder that was not there is taken away again; a file in the folder's
    /// place is left alone.
    void restore() const;

private:
    struct File {
        std::filesystem::path path; ///< inside the folder
        std::string bytes;
        std::filesystem::perms perms;
    };
    std::filesystem::path root_;
    enum class Was { missing, folder, other } was_ = Was::missing;
    std::vector<File> files_;
    std::vector<std::filesystem::path> folders_;
};

/// The command line that replays a run.
std::string replayLine(std::string_view start, std::uint64_t seed, int steps);

Outcome loose(const Start& start, engine::ReadFiles& pack, const engine::AssetCatalog& catalog,
              const Options& options);

} // namespace monkey
