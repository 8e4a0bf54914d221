#pragma once
// Chapter 1 as the shell and the hub see it.

#include "shell/mode.hpp"

namespace chapter1 {
const shell::Mode& chapter1Mode();
}
