#pragma once
// Chapter 3 and the calm walk as the shell and the hub see them.

#include "shell/mode.hpp"

namespace chapter3 {
const shell::Mode& chapter3Mode();
/// The world without demons, walked by John on an ordinary afternoon; its rooms come with it.
const shell::Mode& walkMode();
} // namespace chapter3
