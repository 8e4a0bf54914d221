#pragma once
// Out in front of the clinic after Jeffrey is dead: a crowd of the Quorvane's thralls stands
// shouting round two bodies they have set alight, and the cop walks out at them, shouting them
// back, until they scatter and he goes off down the street after them. John stands and watches;
// the street is saved once more on each way out while the crowd is there.

#include "engine/object.hpp"

namespace chapter3 {

/// The cop walking at the crowd: a few steps' pause, his shout, the walk to the porch, his
/// pistol out a moment, and off the right of the street after them. John is held till he is gone.
struct CH3_riotCop : engine::Object<CH3_riotCop> {
    enum class Phase { waits, toTheCrowd, toThePorch, aims, after };
    Phase phase = Phase::waits;
    int t = 0;
    double moveSpeed = 16;
    void created() override;
    void step() override;
};

/// One of the crowd: shaking his fists over his head, until the cop is among them, then off to
/// the right as fast as he can run.
struct riotThrall : engine::Object<riotThrall> {
    /// The crowd breaks once the cop is past this x.
    static constexpr double breaksAt = 842;
    int flee = 0;
    int t = 0;
    void created() override;
    void step() override;
};

/// The two bodies burning on the forecourt, from Jeffrey's death on.
struct flamesAtBodies : engine::Object<flamesAtBodies> {
    void created() override;
};

/// Saves the street on the way out of the clinic, while the crowd is there.
struct CH3_clinicSave1 : engine::Object<CH3_clinicSave1> {
    void created() override;
    void draw() override {}
};

} // namespace chapter3
