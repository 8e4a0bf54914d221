#pragma once
// Chapter 2's pause menu: resume, notes, options, quit to title and quit game, over a strip of
// what John carries.

#include "engine/object.hpp"

namespace chapter2 {

struct CH2_pauseHANDLER : engine::Object<CH2_pauseHANDLER> {};

} // namespace chapter2
