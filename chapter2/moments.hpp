#pragma once
// The moments of chapter 2 that make the aberration filter jitter. Each area adds its scares
// from its own file, so that the chapter names none of them.

#include "shell/hooks.hpp"

#include "engine/world.hpp"

namespace chapter2 {

using Scare = bool (*)(const engine::World&);

/// The areas' scares, and those of the rooms without a player (the endings' descent, the
/// clipping read in the hub's notes room).
shell::HookList<Scare>& areaScares();
shell::HookList<Scare>& playerlessScares();

/// Any of the areas' scares holds now.
bool scaryMoment(const engine::World& world);
/// Any of the scares of the rooms without a player holds now.
bool playerlessMoment(const engine::World& world);

} // namespace chapter2
