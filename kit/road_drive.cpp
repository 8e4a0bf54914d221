/*
 * Draws the car and its headlamp beam, and paces the trees of a drive. The pictures face west, so
 * heading east is the same draw mirrored. The caller keeps the timer: `firstTreeGap` gives the
 * first wait, and `treeGoesBy` plants one tree and returns the wait until the next.
 */
#include "kit/road_drive.hpp"

#include "engine/world.hpp"

#include "assets/chapter1/pictures.hpp"
#include "assets/chapter1/sprites.hpp"

namespace kit {

namespace {
constexpr int gapLeast = 15, gapMost = 30;
} // namespace

engine::SpriteId roadCarPicture() { return spr_CH1_car; }

void drawRoadCar(engine::Instance& drawer, RoadCar::Frame frame, double noseX, double y,
                 bool headingEast, bool atNight) {
    auto& car = drawer.drawSprite(atNight ? spr_CH1_carNight : spr_CH1_car, frame, noseX, y);
    if (headingEast) car.xscale = -1;
}

void drawHeadlamps(engine::Instance& drawer, double noseX, double y, bool headingEast) {
    auto& beam = drawer.drawSprite(spr_CH1_headBeam, 0, noseX, y + RoadCar::lampsY);
    beam.blend = engine::Blend::additive;
    if (headingEast) beam.xscale = -1;
}

int firstTreeGap(engine::World& world) {
    // One of three values with equal chance, unlike the later gaps, which take any whole number
    // from 15 to 30.
    constexpr int gaps[] = {15, 20, 30};
    return gaps[world.random().range(0, 2)];
}

int treeGoesBy(engine::World& world, const RoadsideTrees& trees) {
    const double atY = world.random().range(vergeTop, vergeBottom);
    const auto kind = trees.kinds[static_cast<std::size_t>(world.random().range(0, 3))];
    world.create(kind, trees.x, atY);
    return world.random().range(gapLeast, gapMost);
}

} // namespace kit
