#pragma once
// The nightmare that the girl's touch in the ritual room brings on: John, held unseen, is shown
// her room and her face, and wakes on the floor of her bedroom with her loose in the house.

#include "kit/cinematic.hpp"

#include "engine/object.hpp"

namespace chapter1 {

/// Runs the nightmare, holds it skippable, and ends it on its last step.
struct CH1_NIGHTMARE_handler : engine::Object<CH1_NIGHTMARE_handler, kit::skippable> {
    /// The nightmare lasts exactly as long as its picture.
    static constexpr int length = 162;
    /// Where John wakes in her room; the room knows him by this x.
    static constexpr double wakeX = 520, wakeY = 757;

    void created() override;
    void step() override;
    void draw() override {}
    void wake();

    int count = 0;
};

/// What she shows him, over the whole screen.
struct CH1_NIGHTMARE_girl : engine::Object<CH1_NIGHTMARE_girl> {
    static constexpr double scale = 7;
    void created() override;
};

} // namespace chapter1
