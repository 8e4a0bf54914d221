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

/// The line on screen. It rides along through room changes until its time is up.
struct ZQ_notice : engine::Object<ZQ_notice> {
    static constexpr bool persistentByDefault = true;
    static constexpr int shownSteps = 90; ///< six seconds at the chapters' pace
    static constexpr double textY = 22;   ///< the top of its letters, in a band 90 px high
    void created() override;
    void step() override;
    void drawScreen() override;
    int line = 0; ///< the interface text it shows
    int counter = shownSteps;
};

/// The kinds already told in this run; kept through restarts.
struct ToldUnsaved {
    std::array<bool, static_cast<std::size_t>(Unsaved::count)> told{};
};

} // namespace shell
