#pragma once
// Chapter 2's death road: one row of the kit's road, the kill script every creature of the
// chapter calls, the bodies that lie in John's place while the pad shakes, the drops of blood
// left on floors, and the death room's continue.

#include "kit/death.hpp"

#include "shell/hooks.hpp"

#include "engine/object.hpp"

namespace chapter2 {

/// The chapter's death: every sound stops and the pause menu goes with John; the input is left
/// as it is and the edge warps stay where they are (with no player, nothing can cross them).
const kit::DeathRoad& CH2_death();

/// John dies where he stands, unless he is spared or already dead.
void CH2_killJohn(engine::World& world);

/// What a death ends, as the death room is entered: each later area adds its own (the
/// stalker's summoning, the church's haunting).
using DeathEnds = void (*)(engine::World&);
shell::HookList<DeathEnds>& whatADeathEnds();

/// John where he fell, 14 px above where he stood. At its end what followed him into the
/// last fight (a double, the sanctum's Garcia) is left behind.
struct CH2_johnkill : kit::Body<CH2_johnkill, &CH2_death, kit::BodyKind::fallen> {
    void ended() override;
};

/// Bodies kept from older scenes: nothing in the chapter lays them now.
struct CH2_deadjohn : kit::Body<CH2_deadjohn, &CH2_death, kit::BodyKind::laid> {};
struct CH2_splat : kit::Body<CH2_splat, &CH2_death, kit::BodyKind::splat> {};

/// A drop of blood on the floor, where Mike bled and where John bleeds after the tomb. It
/// soaks away 901 steps after it fell.
struct CH2_bloodDrop : engine::Object<CH2_bloodDrop> {
    static constexpr int life = 900;
    int hp = life;
    void created() override;
    void step() override;
};

/// The death room's continue: it counts the death and waits for a confirm that reloads.
struct CH2_mortemroom : kit::DeathRoomContinue<CH2_mortemroom, &CH2_death> {};

} // namespace chapter2
