#pragma once
// A line low on the screen that tells the player what the game cannot do for him, such as keep
// his progress. Each notice is told once a run, in the text language, for a few seconds, and it
// stays on screen from room to room while it lasts.

#include "engine/object.hpp"
#include "engine/world.hpp"

#include <string>

namespace shell {

/// The interface lines that notices say.
enum class Notice : int {
    progressNotKept = 239, ///< progress is kept in memory only and lost when the game ends
};

struct ZQ_notice : engine::Object<ZQ_notice> {
    static constexpr bool persistentByDefault = true;
    /// Long enough to read two lines twice.
    static constexpr double shownSeconds = 8;

    void created() override;
    void step() override;
    void drawScreen() override;

    std::string text;
    double secondsLeft = shownSeconds;
};

/// Shows the notice unless it was shown before in this run.
void ZQ_tellOnce(engine::World& world, Notice notice);

} // namespace shell
