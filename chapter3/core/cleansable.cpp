/*
 * Wears down one cursed thing under the cross, following the row its type has in the chapter's
 * table. created() copies the row's looks, hp and note points, touch() handles each contact with
 * the cross, and endStep() stills the thing once the cross is off it. The row's gate points to a
 * field of the chapter's state that is 0 while the curse holds.
 */
#include "chapter3/core/cleansable.hpp"

#include "chapter3/core/effects.hpp"
#include "chapter3/core/john.hpp"

#include "shell/hooks.hpp"

#include "engine/world.hpp"

namespace chapter3 {

namespace {

constinit kit::CleansableTable<CH3State> table{"chapter 3's cursed things"};
const shell::Needed needed{table.areas()};
const shell::Covers covered{"chapter 3's cursed things", engine::Type::of<cleansable>(),
                            [](engine::Type t) { return table.row(t) != nullptr; }};

} // namespace

VORSA_OBJECT(cleansable);

kit::CleansableTable<CH3State>& cleansables() { return table; }

void cleansable::created() {
    row_ = table.row(type());
    if (!shell::hasItsRow(*this, row_)) return;
    const auto& r = *row_;
    if (r.picture.valid()) lay(*this, r.picture);
    depth = r.sorted ? -y : 0;
    startCleansable(*this, r.hp);
    loreSpawnAX = r.ax;
    loreSpawnAY = r.ay;
    loreSpawnBX = r.bx;
    loreSpawnBY = r.by;
}

void cleansable::step() {
    if (cleansed == 1) rest(*this);
}

void cleansable::endStep() { restUnlessCrossed(*this, 0, !row().keepsPace); }

void cleansable::touch(kit::Cross& cross) {
    auto& w = world();
    const auto& r = row();
    CH3State& s = ch3(w);
    crossIsOn();
    const bool lit = cross.shines();
    const bool heldBack = r.heldBack && r.heldBack(w);
    if (lit && heldBack && r.stirsWhileHeld && s.*r.gate == 0) {
        // It stirs under the light and holds.
        if (hp > 0) frameSpeed = 1;
        // Leaving here skips crossContact(), so the light makes the thing stir without wearing it
        // down.
        return;
    }
    // A held thing that does not stir, or one under an unlit cross, still reaches crossContact(),
    // but with open false.
    const bool open = s.*r.gate == 0 && !heldBack;
    if (crossContact(*this, w.first<john>(), lit, open) == Contact::cleansedNow)
        kit::cleanse<loreSpook>(*this, r, s);
}

void cleansable::draw() {
    drawSelf();
    if (row().marked && ch3(world()).*row().gate == 0) drawCurse(*this);
}

} // namespace chapter3
