#pragma once
// The blind ones: the witch's first servants, eyeless, who walk her halls in the dark and find
// John by his breath. The cross cannot hurt them, but its touch, lit or not, makes them bolt
// until they have put the width of a hall between them and him; raised, it drives them twice as
// fast. What they catch while they hunt dies.

#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter2 {

struct CH2_blindOne : engine::Object<CH2_blindOne> {
    using touches = engine::Types<kit::Player>;
    enum class Phase { hunting, fleeing };

    static constexpr double calmAt = 500; ///< box distance to him at which a flight ends

    double aggroSpeed = 5, fleeSpeed = -15;
    Phase phase = Phase::hunting;

    void created() override;
    void step() override;
    void touch(kit::Player& player);

private:
    void hunt(const kit::Player& john);
    void flee(const kit::Player& john);
};

} // namespace chapter2
