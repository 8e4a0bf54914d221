#pragma once
// The Harrow Building's basement in the dark: a man without the camera who comes down the
// laundry stairs dies after 75 steps there, so the laundry's way on to the storage room must
// lie farther than 75 steps of walking from wherever the stairs put him. Were it nearer, he
// could reach his cross with no camera's darkness over him to bring the lights back, and would
// stand frozen for good. And the cross itself must lie past the line (x 250) at which the
// lights come back, or it would freeze him where they never do.

#include "tools/devtool/pack.hpp"
#include "tools/devtool/ways.hpp"

#include <vector>

namespace devtool {

std::vector<WayFault> checkBasementDark(const Pack& pack);

} // namespace devtool
