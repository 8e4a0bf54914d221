#pragma once
// The clinic on John's first day: its rooms as they start, by how far the day has gone, and
// what its scenes share.

#include "shell/overlays.hpp"

#include "engine/world.hpp"

namespace chapter3 {

/// The clinic's scenes play over the whole screen just under the scanlines.
inline constexpr double cineDepth = shell::scanlineDepth + 30;

/// The clinic's tune with its lights off, started where it is not already playing.
void creepyClinicMusic(engine::World& world);

} // namespace chapter3
