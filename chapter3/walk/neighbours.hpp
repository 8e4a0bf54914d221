#pragma once
// John's street on an ordinary afternoon: the man across the road mowing his lawn, two children
// playing catch, old Garcia and his dog, a woman out power walking, and a pickup that slows down
// for a man standing in the road.

#include "engine/object.hpp"

namespace chapter3 {

/// The neighbour behind his mower, up and down his lawn in lanes, mowing down every weed.
struct NDW_guyMowing : engine::Object<NDW_guyMowing> {
    static constexpr double pace = 6, lane = 28;
    int traj = 1;
    int grassTimer = 0;
    void created() override;
    void step() override;
};

/// One of the two children playing catch: the one right of the middle throws first.
struct NDW_kidPlayingCatch : engine::Object<NDW_kidPlayingCatch> {
    static constexpr double middle = 700;
    static constexpr int rhythm = 75, throwPose = 15;
    int untilThrow = 0;
    int posing = 0;
    void created() override;
    void step() override;
};

/// The ball in flight from one child to the other.
struct NDW_ball : engine::Object<NDW_ball> {
    void created() override;
    void step() override;
    void pathEnd() override { destroy(); }
};

/// A flower nodding in a bed.
struct NDW_flower : engine::Object<NDW_flower> {
    void created() override;
};

/// Someone who walks along the street from one side to the other and on out of it.
struct passerBy : engine::Object<passerBy> {
    /// Placed this near the left edge, he walks right.
    static constexpr double fromLeft = 100;
    /// Gone once this far past either side of the room.
    static constexpr double beyond = 500;
    void walkOn(double pace, double frames);
    void step() override;
};

/// Garcia with his dog: he says good afternoon as he passes John.
struct NDW_GarciaWalkingDog : engine::Object<NDW_GarciaWalkingDog, passerBy> {
    static constexpr double greetWithin = 150;
    bool greeted = false;
    void created() override;
    void step() override;
};

/// A woman power walking, elbows going.
struct NDW_powerWalker : engine::Object<NDW_powerWalker, passerBy> {
    void created() override;
};

/// A pickup that comes down the street and brakes for John while he stands in its way.
struct NDW_truck : engine::Object<NDW_truck> {
    static constexpr double cruise = 30;
    static constexpr double roadTop = 700, roadBottom = 936;
    int way = 1; ///< 1 right, -1 left
    void created() override;
    void step() override;
};

} // namespace chapter3
