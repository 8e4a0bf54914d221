#pragma once
// The hidden clown on the secret road: he runs off laughing the moment John comes near, and
// drops his nose as he goes. The first of the three invisible buffers round him that John
// touches decides which way he runs. In the house's living room a clown stands and never runs.

#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter1 {

struct CH1_clown : engine::Object<CH1_clown> {
    /// 0 standing, 1 and 2 running right, 3 running left.
    enum Approach { standing = 0, fromAbove = 1, fromLeft = 2, fromRight = 3 };
    static constexpr double pace = 20;
    static constexpr int stepsPerFrame = 4;
    void created() override;
    void step() override;
    int approach = standing;
    int runframe = 0;
};

/// An invisible buffer round the clown.
struct CH1_clownbuffer : engine::Object<CH1_clownbuffer> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void draw() override {}
    void touch(kit::Player&);
    virtual CH1_clown::Approach approach() const = 0;
};
struct CH1_clownbufferUP : engine::Object<CH1_clownbufferUP, CH1_clownbuffer> {
    CH1_clown::Approach approach() const override { return CH1_clown::fromAbove; }
};
struct CH1_clownbufferLEFT : engine::Object<CH1_clownbufferLEFT, CH1_clownbuffer> {
    CH1_clown::Approach approach() const override { return CH1_clown::fromLeft; }
};
struct CH1_clownbufferRIGHT : engine::Object<CH1_clownbufferRIGHT, CH1_clownbuffer> {
    CH1_clown::Approach approach() const override { return CH1_clown::fromRight; }
};

} // namespace chapter1
