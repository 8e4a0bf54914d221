#pragma once
// The drive out in the morning: John's car along the road out of town, the trees going by, the
// picture going to black, and then the place of the day.

#include "kit/cinematic.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// The drive's trees and its way on; the skip control, held, goes on at once.
struct roadIntroHANDLER : engine::Object<roadIntroHANDLER, kit::skippable> {
    /// Steps of the drive before the picture starts to go to black, and before it ends.
    static constexpr int fadeAt = 120, leaveAt = 180;
    static constexpr double treesLeftOf = -320;
    int treetimer = 0, treespawn = 0, i = 0;
    void created() override;
    void step() override;
    void draw() override;

private:
    void arrive();
};

} // namespace chapter3
