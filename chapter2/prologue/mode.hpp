#pragma once
// The prologue to chapter 2 as the shell and the hub see it.

#include "shell/mode.hpp"

namespace chapter2::prologue {
const shell::Mode& prologueMode();
}
