#pragma once
// The moments of the cemetery that make the aberration filter jitter, for the chapter's list.

#include "engine/world.hpp"

namespace chapter2 {

/// The maze demon flickering in, the C1 demon's sweep heard, the mist demon's cries, the
/// stalker coming in, and the star being traced or its chant.
bool cemeteryScare(const engine::World& world);

} // namespace chapter2
