#pragma once
// Where she first comes for John: crossing the ritual room before the nightmare calls her down
// from the top of the room, and her touch is the nightmare. Her marks and the pad's pulse as she
// stalks are hers wherever she walks.

#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter1 {

/// A mark she leaves on the floor as she stalks: one of its pictures, gone after 75 steps.
struct CH1_symbols : engine::Object<CH1_symbols> {
    static constexpr int lasts = 75;
    void created() override;
    void step() override;
    int age = 0;
};

/// What a stalking girl leaves behind her and sends through the pad, step by step.
struct StalkTrail {
    int symbolspawn = 0; ///< steps to her next mark
    int t = 0;           ///< where the pulse stands, 0 to 28 in steps of 2
    /// The first mark comes after `firstMost` steps at the latest; later ones after 8 to 15.
    void start(engine::Instance& girl, int firstMost = 15);
    void step(engine::Instance& girl);
    /// The pulse at t: two beats and a falling tail, every 15 steps.
    static double pulse(int t);
};

/// Across the room's middle: the first step over it in a visit brings her.
struct CH1_TRIG_ritualroom : engine::Object<CH1_TRIG_ritualroom> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void draw() override {}
    void touch(kit::Player&);
    int collide = 0;
};

/// The apparition: she comes straight through the walls at him, and her touch is the nightmare.
struct CH1_cinegirl : engine::Object<CH1_cinegirl> {
    using touches = engine::Types<kit::Player>;
    static constexpr double pace = 10;
    static constexpr double swellMs = 5000; ///< her sound rises to full over five seconds
    void created() override;
    void step() override;
    void touch(kit::Player&);
    StalkTrail trail;
};

} // namespace chapter1
