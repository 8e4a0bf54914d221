#pragma once
// The prologue's pause menu: resume, notes, options, quit to title and quit game, over what John
// carries (the cross, and the flashlight once found) and the score out of 666. Every playable
// room of the prologue makes one; a death takes it away.

#include "kit/pause.hpp"

#include "engine/object.hpp"

#include <string>

namespace chapter2::prologue {

struct CH2P_pauseHANDLER : engine::Object<CH2P_pauseHANDLER, kit::pauseHandler> {
    static constexpr double scoreX = 544, scoreY = 872;
    const kit::PauseRow& row() const override;
};

/// Pauses when running, resumes when paused.
inline void CH2P_pause(CH2P_pauseHANDLER& menu) { menu.togglePause(menu); }
/// The resume row: resumes only while paused with the cursor on it.
inline void CH2P_unpause(CH2P_pauseHANDLER& menu) { menu.unpause(menu); }

/// The score as the pause menu and the last title show it, named: "SCORE: 10/666".
std::string scoreLine(const engine::World& world);

/// Makes the room's pause menu, at (0, 0).
void addPauseMenu(engine::World& world);

} // namespace chapter2::prologue
