#pragma once
// The elevator friend in the stairwells, once it has shown itself at the panel: a long grey
// thing with the seventh floor's boy on its back, hanging from the flight above until John
// comes up the stairs, then dropping and hunting him. The raised cross burns it and it flees back
// up the wall; the eighth burn, counted over all its visits, ends it, and it lets the boy go.
// Now and then it stands in a corridor of the upper floors too, a glimpse that is gone as soon
// as John comes near.

#include "kit/player.hpp"

#include "engine/object.hpp"
#include "engine/path.hpp"

namespace chapter3 {

struct elevatorFriendAggro : engine::Object<elevatorFriendAggro> {
    using touches = engine::Types<kit::Player, kit::Cross>;
    enum class Phase { waiting, dropping, hunting, fleeing, climbing, dying };

    static constexpr double dropSpeed = 18, huntSpeed = 4, fleeSpeed = 18, climbSpeed = 18;
    /// Below this y it has come down onto the stairs.
    static constexpr double landsBelow = 323;
    /// In a stairwell it waits only while John is up on its landing.
    static constexpr double landingAbove = 504;
    static constexpr int huntSteps = 60, dyingSteps = 45;
    /// Burns it takes before the one that ends it.
    static constexpr int burnsItBears = 7;

    Phase phase = Phase::waiting;
    int wait = 0;
    int hunted = 0;
    int dying = dyingSteps;
    int t = 0;
    double landX = 0, landY = 0;
    engine::SoundId cry{};
    engine::Path flight;

    void created() override;
    void step() override;
    void touch(kit::Player& player);
    void touch(kit::Cross& cross);

private:
    void hunt(const kit::Player& him);
    void flee();
    void climb();
    void cryOut(engine::SoundId sound);
    void mirrorEvery(int steps);
};

/// The elevator friend glimpsed in a corridor, once it has shown itself at the panel, one visit
/// in five: it stands turned to John until he comes near or lifts the cross to it, then the
/// seventh floor's chime sounds and it blinks out.
struct elevatorBoi : engine::Object<elevatorBoi> {
    using touches = engine::Types<kit::Cross>;
    static constexpr int blinkSteps = 7;
    static constexpr double seenWithin = 200;
    /// It is there on one visit of this many.
    static constexpr int oneVisitIn = 5;
    int byebye = 0;
    int t = blinkSteps;
    int spawnChance = 0;
    void created() override;
    void step() override;
    void touch(kit::Cross& cross);

private:
    void seen();
};

} // namespace chapter3
