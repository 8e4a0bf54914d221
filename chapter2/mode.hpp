#pragma once
// Chapter 2 as the shell and the hub see it.

#include "shell/mode.hpp"

namespace chapter2 {
const shell::Mode& chapter2Mode();
}
