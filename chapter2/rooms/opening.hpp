#pragma once
// What every room of chapter 2's graph does first as it is entered: its views, and the pause
// menu's controller (none in the confessional and after the witch; at depth 0 in hell).

#include "engine/world.hpp"

#include <optional>

namespace chapter2 {

struct Opening {
    bool pauseMenu = true;
    std::optional<double> pauseDepth{};
};
void opening(engine::World& world, Opening how = {});

/// The common opening and nothing more: rooms whose own code is only that.
void plainOpening(engine::World& world);

/// Sets the aura's light flag, where an aura stands.
void lowerLight(engine::World& world);

/// A first visit's save: the flag is set before the save, so the file already holds it.
void saveOnce(engine::World& world, int& flag, bool icon);

/// A gain set with no fade.
void gainNow(engine::World& world, engine::SoundId tune, double gain);

} // namespace chapter2
