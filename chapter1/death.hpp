#pragma once
// Chapter 1's death road: the two kill scripts, the three bodies that stand in for John while the
// pad shakes, and the death room's continue.

#include "kit/death.hpp"

#include "engine/object.hpp"

namespace chapter1 {

/// The general kill: John falls where he stands.
void CH1_killJohn(engine::World& world);
/// The end of Mike's catch: John lies where Mike stood, facing the way he faced. Without a Mike
/// he lies where he stood.
void CH1_mikeyKillJohn(engine::World& world);

/// Removes John, his pause menu and his cross: every kill does.
void removeJohnAndHisThings(engine::World& world);
/// Removes both woods grids: every death does, and the rooms build them again.
void removeWoodsGrids(engine::World& world);

struct CH1_johnkill : engine::Object<CH1_johnkill> {
    void created() override;
    void step() override;
    kit::KillClock clock;
};

struct CH1_deadjohn : engine::Object<CH1_deadjohn> {
    void created() override;
    void step() override;
    kit::KillClock clock;
};

/// What the truck leaves.
struct CH1_splat : engine::Object<CH1_splat> {
    void created() override;
    void step() override;
    kit::KillClock clock;
    int i = 0;
};

/// The death room's continue: it counts the death and waits for a confirm.
struct CH1_mortemroom : engine::Object<CH1_mortemroom> {
    void created() override;
    void step() override;
    void draw() override {}
};

} // namespace chapter1
