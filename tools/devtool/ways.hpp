#pragma once
// The ways of chapter 1, walked by the game's own code: John is stood in every doorway, stair,
// door and edge of every room he can reach, and where each one takes him is written down.

#include "tools/devtool/pack.hpp"

#include "engine/world.hpp"

#include <string>
#include <vector>

namespace devtool {

/// A fault of the ways: the room it lies in and why.
struct WayFault {
    std::string room, reason;
};

/// Every room with a way out that no walk from the start reaches, and every arrival where John
/// would stand in a wall or on the next way out.
std::vector<WayFault> checkWays(const Pack& pack);

/// The four lines on which a woods crossing puts John, in a room with edge warps; none in any
/// other room.
struct Line {
    double x1, y1, x2, y2;
};
std::vector<Line> arrivalLines(const engine::World& world);

/// The points of a line, every few px, at which John would stand in a wall or on a way out.
std::vector<std::pair<double, double>> blockedPoints(engine::World& world, const Line& line);

} // namespace devtool
