#pragma once
// Steering round furniture: a companion walking after the player, a priest closing on a witch.
// The caller says where its instance may not stand; the engine finds a way round.

#include "engine/geometry.hpp"
#include "engine/path.hpp"
#include "engine/steer_state.hpp"

#include <functional>
#include <optional>

namespace engine {

/// Whether the steering instance, standing with its origin at (x, y), would meet an obstacle.
/// Usually its own shape at an offset tested against the instances of a chosen type.
using Blocked = std::function<bool(double x, double y)>;

struct SteerStep {
    double x = 0, y = 0; ///< where the instance now stands
    bool moved = false;
    bool arrived = false; ///< toward only: it stands on the goal
};

/// One step of `speed` pixels toward (goalX, goalY). It heads straight for the goal while the
/// way is clear; when something stands in the way it goes round it, keeping it on one side,
/// until the goal is nearer than where the detour began and the way to it is clear. A step that
/// would pass the goal ends on it. With nothing clear in reach of its turn it turns on the spot
/// when allowed; else it takes a heading whose very next step is clear, and only with none
/// stands and turns.
SteerStep steerToward(SteerState& state, double x, double y, double goalX, double goalY,
                      double speed, const SteerSettings& settings, const Blocked& blocked);

/// One step of `speed` pixels away from (fromX, fromY), turning aside from what stands in the
/// way as little as it can.
SteerStep steerAway(SteerState& state, double x, double y, double fromX, double fromY, double speed,
                    const SteerSettings& settings, const Blocked& blocked);

/// A way from one point to another over a grid of `cell` pixels laid on `area` (usually the
/// room), moving between the centres of clear cells, diagonally only where both cells beside the
/// corner are clear. The path starts at the start point, ends exactly on the goal and turns only
/// where the way turns. Nothing when the goal is blocked, either end lies outside the area, or
/// the goal cannot be reached. A cell is clear when the instance may stand at its centre; the
/// cell it starts in always counts as clear, so a walker pressed against a wall still finds its
/// way out. Rooms too cluttered for steerToward's detours are what this is for.
std::optional<Path> findPath(double fromX, double fromY, double goalX, double goalY, double cell,
                             const Box& area, const Blocked& blocked);

class World;
class Instance;
class Type;

/// Whether `self` would meet an active instance of `around` standing with its origin at a point:
/// what steering and the path search ask of the world.
struct BlockedBy {
    static Blocked of(const World& world, const Instance& self, Type around);
};

} // namespace engine
