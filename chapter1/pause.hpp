#pragma once
// Chapter 1's pause menu: the map of the woods, the five rows and what John carries. While Mike
// hunts and has not been driven off, the pause key shows a scare screen instead.

#include "kit/pause.hpp"

#include "shell/hooks.hpp"

#include "engine/object.hpp"

namespace chapter1 {

struct CH1_pauseHANDLER : engine::Object<CH1_pauseHANDLER, kit::pauseHandler> {
    const kit::PauseRow& row() const override;
};

/// Makes the room's pause menu.
void addPauseMenu(engine::World& world);

/// What may show instead of the pause: the woods' chaser fills it (his scare screen while he
/// hunts). True when something else showed.
struct PauseRefusal {
    bool (*refuse)(engine::Instance& menu) = nullptr;
};
shell::Hook<PauseRefusal>& pauseRefusal();

} // namespace chapter1
