#pragma once
// Chapter 1's death road: its ways of dying as rows of the kit's road, the two kill scripts,
// the three bodies that stand in for John while the pad shakes, and the death room's continue.

#include "kit/death.hpp"

#include "engine/object.hpp"

namespace chapter1 {

/// The ways John dies. Each is a row of the kit's road.
enum class Death {
    general,     ///< where he stands (the mirror demon): the warps and links go too
    chaserCatch, ///< Mike's catch: he lies where Mike stood
    truck,       ///< the road truck: only the woods music stops, and the splat keeps the input
    girl,        ///< the haunting girl's last phase: below her
    shadow,      ///< the attic shadows: a little below him, at his depth
};
const kit::KillRoad& killRoad(Death death);

/// The general kill: John falls where he stands.
void CH1_killJohn(engine::World& world);
/// The end of Mike's catch: John lies where Mike stood, facing the way he faced. Without a Mike
/// he lies where he stood.
void CH1_mikeyKillJohn(engine::World& world);

/// Removes both woods grids: every death does, and the rooms build them again.
void removeWoodsGrids(engine::World& world);

struct CH1_johnkill : engine::Object<CH1_johnkill, kit::KillBody> {
    void created() override;
    void step() override;
    const kit::KillRules& ownRules() const override;
};

struct CH1_deadjohn : engine::Object<CH1_deadjohn, kit::KillBody> {
    void created() override;
    const kit::KillRules& ownRules() const override;
};

/// What the truck leaves.
struct CH1_splat : engine::Object<CH1_splat, kit::KillBody> {
    void created() override;
    void step() override;
    const kit::KillRules& ownRules() const override;
    int i = 0;
};

/// The death room's continue: it counts the death and waits for a confirm.
struct CH1_mortemroom : engine::Object<CH1_mortemroom> {
    void created() override;
    void step() override;
    void draw() override {}
};

} // namespace chapter1
