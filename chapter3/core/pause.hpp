#pragma once
// Chapter 3's pause menu: resume, notes, options, quit to title and quit game, over what John
// carries: the cross and each item in its place below it. Every playable room of the chapter
// makes one (cinematic rooms too); a death takes it away. The survival run pauses with it too.

#include "kit/pause.hpp"

#include "shell/hooks.hpp"

#include "engine/object.hpp"

namespace chapter3 {

struct pauseHANDLER : engine::Object<pauseHANDLER, kit::pauseHandler> {
    const kit::PauseRow& row() const override;
    void step() override;
};

/// Makes the room's pause menu, at (0, 0), unless the room has one.
void addPauseMenu(engine::World& world);

/// A screen of an area that takes Escape as its own Back while it is open; the pause menu then
/// pauses only on Start. Each area adds its test:
///     const shell::Fill panelTakesEscape{screensTakingEscape(), EscapeTest{&panelOpen}};
using EscapeTest = bool (*)(const engine::World&);
shell::HookList<EscapeTest>& screensTakingEscape();

} // namespace chapter3
