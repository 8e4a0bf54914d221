#pragma once
// The drives between days: John's car along the road, the trees going by, the picture going to
// black, and then the place of the day. In the morning he drives west out of town to the day's
// place; at night he drives east, home, with the lamps lit, to what ends the day.

#include "kit/cinematic.hpp"
#include "kit/road_drive.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// A drive's trees and its way on; the skip control, held, goes on at once.
struct roadDrive : engine::Object<roadDrive, kit::skippable> {
    /// Steps of the drive before the picture starts to go to black, and before it ends.
    static constexpr int fadeAt = 120, leaveAt = 180;
    /// The car stands in the middle of the road as the trees go by, rocking on the joints.
    static constexpr double carX = 540, carY = 560;
    static constexpr int rockEvery = 3;
    int treetimer = 0, treespawn = 0, i = 0;
    void created() override;
    void step() override;

    /// The trees that go by, and where they come in.
    virtual kit::RoadsideTrees trees() const = 0;
    /// Where the drive ends.
    virtual void arrive() = 0;

protected:
    /// How far the car is down on its springs in this step.
    int rock() const { return (i / rockEvery) % 2; }
};

/// The drive out in the morning, west, with the sun coming up behind.
struct roadIntroHANDLER : engine::Object<roadIntroHANDLER, roadDrive> {
    static constexpr double treesLeftOf = -320;
    void created() override;
    void draw() override;
    kit::RoadsideTrees trees() const override;
    void arrive() override;
};

/// The drive home at night, east, the lamps lighting the road ahead.
struct roadOutroHANDLER : engine::Object<roadOutroHANDLER, roadDrive> {
    static constexpr double treesRightOf = 320;
    void created() override;
    void draw() override;
    kit::RoadsideTrees trees() const override;
    void arrive() override;
};

} // namespace chapter3
