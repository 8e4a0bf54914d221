#pragma once
// The twins: after five minutes lost in the woods, two running boys show the way at every
// crossing, first to the cabin and, once the key is held, to the house.

#include "chapter1/woods/grid.hpp"

#include "engine/object.hpp"

#include <string_view>

namespace chapter1 {

/// Counts the time spent in the woods until the hint comes on.
struct CH1_woodsTimer : engine::Object<CH1_woodsTimer> {
    static constexpr bool persistentByDefault = true;
    static constexpr int hintAfter = 4500;
    void created() override;
    void step() override;
    void draw() override {}
    int t = 0;
};

/// The lead boy: he runs out through the nearest border, and his brother follows.
struct CH1_runningBoy : engine::Object<CH1_runningBoy> {
    static constexpr bool persistentByDefault = true;
    static constexpr double pace = 14;
    void created() override;
    void step() override;
    int i = 0;
};

/// The second boy, a little behind.
struct CH1_runningBoy1 : engine::Object<CH1_runningBoy1> {
    static constexpr bool persistentByDefault = true;
    void created() override;
    void step() override;
    int i = 0;
};

/// The borders through which the boys may run off, after crossing `crossed` into (row, col):
/// none, one, or two of which either is taken.
std::string_view twinsWay(bool hasKey, Border crossed, int row, int col);

/// Sends the boys off toward the goal, after a crossing of the normal grid.
void CH1_spawnBoys(engine::World& world, Border crossed);

} // namespace chapter1
