#pragma once
// The end of the first day: on the way home John pulls off into the empty lot beside the diner,
// the lamps die, and he sits in the dark car until sleep takes him back to the night of the
// rite in 1986.

#include "engine/object.hpp"

namespace chapter3 {

/// John's car turning in off the road, rolling to a stop in the middle of the lot, and its
/// lamps going out.
struct outroCar : engine::Object<outroCar> {
    static constexpr double stopX = 610, pace = 30, braking = 0.55;
    /// Steps stood still before he puts the lamps out.
    static constexpr int lampsOutAfter = 24;
    int stood = 0;
    bool lampsLit = true;
    void created() override;
    void step() override;
};

/// The night over the lot: dark but for what the car's lamps light while they burn.
struct outroNight : engine::Object<outroNight> {
    static constexpr double overTheLot = -3000, darkness = 0.62;
    void created() override { depth = overTheLot; }
    void draw() override;
};

} // namespace chapter3
