#pragma once
// What else is met on the road and in the woods: the fox that speaks, the girl walking into the
// house once the key is held, and the truck that may come down the road once in a run.

#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter1 {

/// The hidden fox: touched, it speaks once a visit.
struct CH1_fox : engine::Object<CH1_fox> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void touch(kit::Player&);
};

/// The girl seen at the house: she walks in at the door, or, once the haunting is over, stands.
struct CH1_thegirl : engine::Object<CH1_thegirl> {
    static constexpr double pace = 12, goneAt = 240;
    static constexpr int repelsToEnd = 6;
    void created() override;
    void step() override;
};

/// An invisible line across the road: the first touch may bring the truck.
struct CH1_trucktrig : engine::Object<CH1_trucktrig> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void draw() override {}
    void touch(kit::Player&);
    int truckchance = 1;
};

} // namespace chapter1
