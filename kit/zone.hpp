#pragma once
// Invisible triggers and edge warps: a room places each as the one-pixel zone stretched by its
// scale over the area it covers, so it needs that zone as its shape.

#include "engine/object.hpp"

#include "assets/kit.hpp"

namespace kit {

inline void takeZoneShape(engine::Instance& trigger) { trigger.mask = spr_zone; }

} // namespace kit
