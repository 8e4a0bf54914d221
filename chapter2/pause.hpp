#pragma once
// Chapter 2's pause menu: resume, notes, options, quit to title and quit game, over a strip of
// what John carries. Every playable room of the chapter makes one; a death takes it away.

#include "kit/pause.hpp"

#include "engine/object.hpp"

namespace chapter2 {

struct CH2_pauseHANDLER : engine::Object<CH2_pauseHANDLER, kit::pauseHandler> {
    const kit::PauseRow& row() const override;
};

/// Makes the room's pause menu, at (0, 0).
void addPauseMenu(engine::World& world);

} // namespace chapter2
