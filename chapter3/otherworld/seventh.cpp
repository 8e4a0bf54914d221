#include "chapter3/otherworld/seventh.hpp"

#include "chapter3/core/effects.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/notes.hpp"
#include "chapter3/core/state.hpp"

#include "engine/world.hpp"

#include "assets/chapter1/sfx.hpp"
#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/otherworld.hpp"

namespace chapter3 {

// ---- Timmy and his idol -----------------------------------------------------------------------

void obj_7A_idol::created() {
    lay(*this, spr_7A_idol, -y);
    startCleansable(*this, count);
    loreSpawnAX = 323;
    loreSpawnAY = 757;
    loreSpawnBX = 416;
    loreSpawnBY = 838;
}

void obj_7A_idol::step() {
    if (cleansed == 1) rest(*this);
}

void obj_7A_idol::endStep() { restUnlessCrossed(*this); }

void obj_7A_idol::touch(kit::Cross& cross) {
    auto& w = world();
    crossIsOn();
    const bool open = ch3(w).LORE_7A == 0;
    if (crossContact(*this, w.first<kit::Player>(), cross.shines(), open) != Contact::cleansedNow)
        return;
    w.sound().play(sfx_creepyReveal);
    if (auto* boy = w.first<timmy>()) boy->fading = true;
}

void obj_7A_idol::draw() {
    drawSelf();
    if (cleansed == 0 && ch3(world()).LORE_7A == 0) drawCurse(*this);
}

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

// ---- The punk and the mirror ------------------------------------------------------------------

void obj_9B_thePunk::created() {
    lay(*this, spr_9B_thePunk, -y);
    startCleansable(*this, startHp);
    loreSpawnAX = 629;
    loreSpawnAY = 413;
    loreSpawnBX = 848;
    loreSpawnBY = 372;
}
int& obj_9B_thePunk::noteFlag() { return ch3(world()).LORE_PUNK; }
engine::Type obj_9B_thePunk::note() const { return engine::Type::of<lore_punk>(); }

void obj_6Aespejo::created() {
    lay(*this, spr_6Aespejo, -y);
    startCleansable(*this, startHp);
    loreSpawnAX = 190;
    loreSpawnAY = 832;
    loreSpawnBX = 324;
    loreSpawnBY = 849;
}
int& obj_6Aespejo::noteFlag() { return ch3(world()).LORE_ESPEJO; }
engine::Type obj_6Aespejo::note() const { return engine::Type::of<lore_espejo>(); }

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
