#pragma once
// The moments of chapter 1 that make the aberration filter jitter. Each area adds its own from
// its file, so the chapter's core names none of their creatures.

#include "shell/hooks.hpp"

#include "engine/world.hpp"

namespace chapter1 {

/// A scary moment holds while John is about.
bool scaryMoment(const engine::World& world);
/// One holds in a room where no player is about: Mike's face over a frozen world, and its music.
bool scaryWithoutJohn(const engine::World& world);

/// One area's test of a scary moment.
using Moment = bool (*)(const engine::World&);
/// The areas' moments while John is about.
shell::HookList<Moment>& areaMoments();
/// The areas' moments that also hold with no player about (the intro's room aside).
shell::HookList<Moment>& playerlessMoments();

} // namespace chapter1
