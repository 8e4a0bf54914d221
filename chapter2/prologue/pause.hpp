#pragma once
// The prologue's pause menu: resume, notes, options, quit to title and quit game, over what John
// carries (the cross, and the flashlight once found) and the score out of 666. Every playable
// room of the prologue makes one; a death takes it away.

#include "kit/pause.hpp"

#include "engine/object.hpp"

namespace chapter2::prologue {

struct CH2P_pauseHANDLER : engine::Object<CH2P_pauseHANDLER>, kit::PauseMenu {
    static constexpr double scoreX = 544, scoreY = 872;
    void step() override;
    void draw() override;
};

/// Makes the room's pause menu, at (0, 0).
void addPauseMenu(engine::World& world);

} // namespace chapter2::prologue
