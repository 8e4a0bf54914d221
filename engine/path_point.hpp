#pragma once
// One point of a path as the pack holds it: small enough for every header that walks paths.

namespace engine {

struct PathPoint {
    double x = 0, y = 0, speed = 100; ///< speed in percent of the follower's speed
};

} // namespace engine
