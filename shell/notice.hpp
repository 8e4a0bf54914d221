#pragma once
// What the game could not keep, told to the player on screen: a line at the top of the picture
// for a few seconds, once a run for each kind of file, so a full disk does not go by unseen and
// does not fill the screen either. The log still gets every failure.

#include "engine/object.hpp"
#include "engine/world.hpp"

#include <array>
#include <cstdint>

namespace shell {

enum class Unsaved : std::uint8_t { settings, progress, screenshot, chapterSave, count };

/// Tells the player that a file of this kind could not be written; a second failure of the same
/// kind in the same run only goes to the log.
void tellUnsaved(engine::World& world, Unsaved what);
/// Puts back a line that a restart took off the screen before its time was up. The controller
/// calls it every step.
void showUntold(engine::World& world);

/// The line on screen. It rides along through room changes until its time is up.
struct ZQ_notice : engine::Object<ZQ_notice> {
    static constexpr bool persistentByDefault = true;
    static constexpr int shownSteps = 90; ///< six seconds at the chapters' pace
    static constexpr double textY = 22;   ///< the top of its letters, in a band 90 px high
    void created() override;
    void step() override;
    void drawScreen() override;
    Unsaved what = Unsaved::settings;
    int line = 0; ///< the interface text it shows
};

/// What has been told in this run, and how long each line has still to be shown; kept through
/// restarts.
struct ToldUnsaved {
    static constexpr auto kinds = static_cast<std::size_t>(Unsaved::count);
    std::array<bool, kinds> told{};
    std::array<int, kinds> stepsLeft{};
};

} // namespace shell
