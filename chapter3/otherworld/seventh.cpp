#include "chapter3/otherworld/seventh.hpp"

#include "chapter3/core/effects.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/notes.hpp"
#include "chapter3/core/state.hpp"

#include "shell/hooks.hpp"

#include "engine/world.hpp"

#include "assets/chapter1/sfx.hpp"
#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/otherworld.hpp"

#include <array>
#include <span>

namespace chapter3 {

// ---- Timmy and his idol -----------------------------------------------------------------------

void timmy::created() {
    if (ch3(world()).TIMMY == 1) {
        destroy();
        return;
    }
    lay(*this, spr_timmy, -5);
    frameSpeed = 0.05;
}

void timmy::step() {
    if (!fading) return;
    auto& w = world();
    alpha = -alpha;
    if (++t < fadeSteps) return;
    ch3(w).TIMMY = 1;
    if (const auto* idol = w.first<obj_7A_idol>()) w.create<lore_7A>(idol->spawnX, idol->spawnY);
    if (w.sound().playing(bgm_heartbeat)) w.sound().stop(bgm_heartbeat);
    destroy();
}

// ---- The idol, the punk and the mirror as cursed things ---------------------------------------

namespace {

/// The boy fades once the idol lets him go, and leaves its note where it chose.
void freeTimmy(engine::World& w) {
    if (auto* boy = w.first<timmy>()) boy->fading = true;
}

/// The idol, the punk and the mirror. The idol's note is the boy's to leave, and no spirit
/// rises from it: the boy himself goes.
const std::array<CleansableRow, 3>& rows() {
    using engine::Type;
    using S = CH3State;
    static const std::array<CleansableRow, 3> list{{
        {.type = Type::of<obj_7A_idol>(),
         .picture = spr_7A_idol,
         .gate = &S::LORE_7A,
         .hp = obj_7A_idol::count,
         .ax = 323,
         .ay = 757,
         .bx = 416,
         .by = 838,
         .sound = sfx_creepyReveal,
         .opens = &freeTimmy,
         .letsSpiritGo = false},
        {.type = Type::of<obj_9B_thePunk>(),
         .picture = spr_9B_thePunk,
         .gate = &S::LORE_PUNK,
         .ax = 629,
         .ay = 413,
         .bx = 848,
         .by = 372,
         .note = Type::of<lore_punk>(),
         .keepsPace = true},
        {.type = Type::of<obj_6Aespejo>(),
         .picture = spr_6Aespejo,
         .gate = &S::LORE_ESPEJO,
         .ax = 190,
         .ay = 832,
         .bx = 324,
         .by = 849,
         .note = Type::of<lore_espejo>(),
         .keepsPace = true},
    }};
    return list;
}
const shell::Fill seventhRows{cleansables().areas(), std::span<const CleansableRow>(rows())};

} // namespace

// ---- Close looks ------------------------------------------------------------------------------

engine::SpriteId CL_7thFloor::picture() const { return spr_CL_7thFloor; }
engine::SpriteId CL_no7thFloor::picture() const { return spr_CL_no7thFloor; }
engine::SpriteId CL_OWwindow::picture() const { return spr_CL_OWwindow; }

VORSA_OBJECT_NAMED(obj_7A_idol, "7A_idol");
VORSA_OBJECT(timmy);
VORSA_OBJECT_NAMED(obj_9B_thePunk, "9B_thePunk");
VORSA_OBJECT_NAMED(obj_6Aespejo, "6Aespejo");
VORSA_OBJECT(CL_7thFloor);
VORSA_OBJECT(CL_no7thFloor);
VORSA_OBJECT(CL_OWwindow);
VORSA_OBJECT(thereIs7thFloorTrig);
VORSA_OBJECT(no7thFloorTrig);
VORSA_OBJECT(OWwindowTrig);

} // namespace chapter3
