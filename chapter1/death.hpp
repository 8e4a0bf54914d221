#pragma once
// Chapter 1's death road: its ways of dying as rows of the kit's road, the two kill scripts,
// the three bodies that stand in for John while the pad shakes, and the death room's continue.

#include "kit/death.hpp"

#include "shell/hooks.hpp"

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
/// The chapter's death: its death room and save, its bodies and their pictures. Its general
/// way is the row `Death::general` of its ways.
const kit::DeathRoad& CH1_death();
const kit::KillRoad& killRoad(Death death);

/// The general kill: John falls where he stands.
void CH1_killJohn(engine::World& world);

/// What the general death takes down with John (the woods' edge warps, the house's links), and
/// what goes with him at every death but the girl's and the shadows' (the woods grids, which
/// the rooms build again): each added from its area's own file.
shell::HookList<void (*)(engine::World&)>& takenDownAtDeath();
shell::HookList<engine::Type>& goneWithJohn();

/// John where he fell; he sorts by his feet from his first step.
struct CH1_johnkill : kit::Body<CH1_johnkill, &CH1_death, kit::BodyKind::fallen> {};

/// John after Mike's catch, lying the way he faced.
struct CH1_deadjohn : kit::Body<CH1_deadjohn, &CH1_death, kit::BodyKind::laid> {
    void created() override;
};

/// What the truck leaves.
struct CH1_splat : kit::Body<CH1_splat, &CH1_death, kit::BodyKind::splat> {};

/// The death room's continue: it counts the death and waits for a confirm.
struct CH1_mortemroom : kit::DeathRoomContinue<CH1_mortemroom, &CH1_death> {};

} // namespace chapter1
