#pragma once
// The ditch's banks: a bank that runs into a wall carries John up against it and holds him
// there, so every bank must end on open ground.

#include "tools/devtool/pack.hpp"
#include "tools/devtool/ways.hpp"

#include <vector>

namespace devtool {

/// Every bank in every room whose push, at its far end, meets a wall.
std::vector<WayFault> checkSlopes(const Pack& pack);

} // namespace devtool
