#pragma once
// The lost child of the church: found once the ghost is gone and the confession heard, he runs
// after John from room to room, keeps a little way off and chatters. The raised cross
// frightens him off for good; the box takes him if he is led to it. While he follows, a pale
// girl runs across A3.

#include "kit/follower.hpp"
#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter2 {

struct CH2_followingChild : engine::Object<CH2_followingChild, kit::Follower> {
    using touches = engine::Types<kit::Cross>;
    static constexpr double trails = 100;
    static constexpr int chatterSoonest = 120, chatterLatest = 300;
    static constexpr double fleeSpeed = 20;
    /// The voice table's entries: his greeting, his chatter, his cry when frightened.
    static constexpr int greeting = 76, frightened = 81;

    /// How he keeps up, by the distance between him and John.
    struct Pace {
        double from;
        double moveSpeed, animSpeed;
    };

    int canMove = 1;
    int spooked = 0;
    double moveSpeed = 0, animSpeed = 0;
    double flip = 1;
    int randoTimer = chatterSoonest;

    double trailing() const override { return trails; }
    void created() override;
    void step() override;
    void touch(kit::Cross& cross);

    /// His pace at a distance from John.
    static Pace paceAt(double distance);
    /// Whether a frightening may reach him where he stands now.
    bool frightenable() const;
};

/// The girl that runs across A3 while the child follows.
struct CH2_phantomGirl : engine::Object<CH2_phantomGirl> {
    static constexpr double speedOf = 8;
    static constexpr double startX = 308, startY = 857;
    void created() override;
    void step() override;
};

} // namespace chapter2
