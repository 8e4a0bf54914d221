#pragma once
// Chapter 2's pause menu: resume, notes, options, quit to title and quit game, over a strip of
// what John carries. Every playable room of the chapter makes one; a death takes it away.

#include "kit/pause.hpp"

#include "engine/object.hpp"

namespace chapter2 {

struct CH2_pauseHANDLER : engine::Object<CH2_pauseHANDLER, kit::pauseHandler> {
    const kit::PauseRow& row() const override;
};

/// Pauses when running, resumes when paused.
inline void CH2_pause(CH2_pauseHANDLER& menu) { menu.togglePause(menu); }
/// The resume row: resumes only while paused with the cursor on it.
inline void CH2_unpause(CH2_pauseHANDLER& menu) { menu.unpause(menu); }

/// Makes the room's pause menu, at (0, 0).
void addPauseMenu(engine::World& world);

} // namespace chapter2
