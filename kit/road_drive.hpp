#pragma once
// A drive along a road: the car stands in the middle of the picture while the roadside trees
// sweep past it, and by night its headlamps light the road ahead. Chapter 1's endings and the
// title intro, and chapter 3's drives between days, are drives of this kind: each lays out its
// own road and its own trees, and brings the car, the trees and the lamps from here.

#include "engine/object.hpp"

#include <array>

namespace kit {

/// John's car on the road: nose to the left, its lamps dark while it is parked and lit while
/// it drives.
struct RoadCar {
    enum Frame { parked = 0, driving = 1 };
    /// Where the lamps stand below the car's top, at its nose.
    static constexpr double lampsY = 41;
    /// The car's length, nose to boot.
    static constexpr double length = 32 * 6.75;
};
engine::SpriteId roadCarPicture();

/// Draws the car with its nose at (noseX, y): heading west it is drawn as it stands, heading
/// east mirrored. The car's top is at y. At night its glass is dark.
void drawRoadCar(engine::Instance& drawer, RoadCar::Frame frame, double noseX, double y,
                 bool headingEast, bool atNight);
/// Draws the light the headlamps throw ahead of a car whose nose is at (noseX, y), added over
/// the road so that its markings still run by underneath.
void drawHeadlamps(engine::Instance& drawer, double noseX, double y, bool headingEast);

/// The pace at which the trees sweep past the car.
inline constexpr double drivePace = 40;
/// The heights of the verge where the trees come in.
inline constexpr int vergeTop = 100, vergeBottom = 440;

/// The trees of a drive: the four kinds it plants, and where they come in.
struct RoadsideTrees {
    std::array<engine::Type, 4> kinds;
    double x;
};
/// Steps from the drive's start until the first tree: 15, 20 or 30.
int firstTreeGap(engine::World& world);
/// Plants one of the four kinds at random, at a random height of the verge (100 to 440), and
/// gives the steps until the next one: 15 to 30.
int treeGoesBy(engine::World& world, const RoadsideTrees& trees);

} // namespace kit
