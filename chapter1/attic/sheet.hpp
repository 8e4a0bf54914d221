#pragma once
// The first stage of the attic: the girl under a sheet, turning where she stands while the cross
// burns her, and the two shadows that come for John in stops and starts.

#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter1 {

/// The sheet ghost, placed in the attic. She never moves; the lit cross hurts her, and she turns
/// faster while it does.
struct CH1_sheetGirl : engine::Object<CH1_sheetGirl> {
    static constexpr int flipEvery = 20;
    static constexpr int hurtFlipPace = 4;
    void created() override;
    void step() override;
    void destroyed() override;
    int flip = flipEvery;
    bool hurt = false;
};

/// A shadow of the first stage: it stands in plain sight, then darts at John, flickering.
struct CH1_shadow : engine::Object<CH1_shadow> {
    using touches = engine::Types<kit::Player>;
    static constexpr int standSteps = 27, moveSteps = 27;
    static constexpr double pace = 7;
    static constexpr int blinkEvery = 2;
    void created() override;
    void step() override;
    void touch(kit::Player&);
    bool moving = false;
    int beat = 0; ///< steps in this stand or this dart
};

} // namespace chapter1
