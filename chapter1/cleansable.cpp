/*
 * Runs all the cursed props from one table, keyed by object type. A prop looks up its row as it is
 * created and keeps a pointer to it; `step` and `touch` then read from that row what blocks the
 * prop, how it sorts and where it may be worn down. The contact that finishes the cleansing drops
 * the note and lets the spook out.
 */
#include "chapter1/cleansable.hpp"

#include "chapter1/john.hpp"
#include "chapter1/state.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"

#include <array>
#include <cmath>
#include <string>

#include "kit/player.hpp"

#include "shell/hooks.hpp"

namespace chapter1 {

namespace {

struct Prop {
    engine::Type type;
    engine::SpriteId sprite;
    PropInfo info;
};

/// The house's props hang on walls (the portrait, the drawing), stand on the floor by their
/// foot, or sit on a shelf in front of the rest; the woods' lie flat at the back or stand up.
const std::array<Prop, 11>& props() {
    using engine::Type;
    // Props keep pointers into this list, so it has to live as long as they do. After the note and
    // the blocker, a row gives sorted, depth, then points A and B: the tree has A at (642, 528)
    // and B at (990, 546). The depth of a sorted row is not used.
    static const std::array<Prop, 11> list{{
        {Type::of<CH1_deadtree>(),
         spr_CH1_cursedTree,
         {Type::of<CH1_lore_tree>(), Blocker::mike, true, 0, 642, 528, 990, 546}},
        {Type::of<CH1_puddles>(),
         spr_CH1_cursedPuddles,
         {Type::of<CH1_lore_puddles>(), Blocker::mike, false, 500, 288, 390, 630, 630}},
        {Type::of<CH1_ruins>(),
         spr_CH1_cursedRuins,
         {Type::of<CH1_lore_ruins>(), Blocker::mike, false, 500, 132, 414, 618, 300}},
        {Type::of<CH1_grave03>(),
         spr_CH1_cursedGrave,
         {Type::of<CH1_lore_grave>(), Blocker::mike, true, 0, 684, 336, 984, 300}},
        {Type::of<CH1_bones>(),
         spr_CH1_cursedBones,
         {Type::of<CH1_lore_bones>(), Blocker::mike, false, 500, 348, 654, 432, 888}},
        {Type::of<CH1_well>(),
         spr_CH1_cursedWell,
         {Type::of<CH1_lore_well>(), Blocker::mike, true, 0, 480, 600, 744, 450}},
        {Type::of<CH1_familyPortrait>(),
         spr_CH1_cursedPortrait,
         {Type::of<CH1_lore_portrait>(), Blocker::girl, false, -5, 706, 223, 793, 356}},
        {Type::of<CH1_drawing>(),
         spr_CH1_cursedDrawing,
         {Type::of<CH1_lore_drawing>(), Blocker::girl, false, -5, 606, 380, 795, 379}},
        {Type::of<CH1_crib>(),
         spr_CH1_cursedCrib,
         {Type::of<CH1_lore_crib>(), Blocker::girl, true, 0, 436, 556, 449, 749}},
        {Type::of<CH1_ducky>(),
         spr_CH1_cursedDucky,
         {Type::of<CH1_lore_ducky>(), Blocker::girl, false, -1, 736, 432, 528, 432}},
        {Type::of<CH1_doll>(),
         spr_CH1_cursedDoll,
         {Type::of<CH1_lore_doll>(), Blocker::girl, false, -1200, 1062, 341, 728, 340,
          rm_CH1_2F_girlsroom}},
    }};
    return list;
}

const Prop* propOf(engine::Type type) {
    for (const auto& p : props())
        if (p.type == type) return &p;
    return nullptr;
}

const shell::Covers covered{"chapter 1's cursed props", engine::Type::of<CH1_cleansable>(),
                            [](engine::Type t) { return propOf(t) != nullptr; }};

} // namespace

VORSA_OBJECT(CH1_cleansable);
VORSA_OBJECT(CH1_deadtree);
VORSA_OBJECT(CH1_puddles);
VORSA_OBJECT(CH1_ruins);
VORSA_OBJECT(CH1_grave03);
VORSA_OBJECT(CH1_bones);
VORSA_OBJECT(CH1_well);
VORSA_OBJECT(CH1_familyPortrait);
VORSA_OBJECT(CH1_drawing);
VORSA_OBJECT(CH1_crib);
VORSA_OBJECT(CH1_ducky);
VORSA_OBJECT(CH1_doll);
VORSA_OBJECT(CH1_loreSpook);

const PropInfo* propInfo(engine::Type prop) {
    const Prop* p = propOf(prop);
    return p ? &p->info : nullptr;
}

std::string_view CH1_loreSpawnCheck(const CH1_cleansable& prop) {
    // With John at (600, 500) the tree's A is about 50 px away and B about 390, so the answer is
    // "B".
    return kit::loreSpawnCheck(prop.world().first<kit::Player>(), prop);
}

void CH1_cleansable::created() {
    const Prop* found = propOf(type());
    // The row must be found before anything else: `info()` dereferences `info_`, which is set just
    // below and is null until then.
    if (!shell::hasItsRow(*this, found)) return;
    const Prop& p = *found;
    info_ = &p.info;
    sprite = p.sprite;
    loreSpawnAX = p.info.ax;
    loreSpawnAY = p.info.ay;
    loreSpawnBX = p.info.bx;
    loreSpawnBY = p.info.by;
    // A fixed depth is set once here; sorted props get theirs in `step`.
    if (!p.info.sorted) depth = p.info.depth;
    startCleansable(*this, startHp);
}

void CH1_cleansable::draw() {
    drawSelf();
    drawCurse(*this);
}

void CH1_cleansable::step() {
    const auto& p = info();
    if (p.sorted) depth = -y;
    if (cleansed == 1 || blocked(world(), p.blocker)) rest(*this);
}

void CH1_cleansable::touch(kit::Cross& cross) {
    auto& w = world();
    const auto& p = info();
    // Three conditions must hold together: the note is not yet found, the blocker is not holding
    // the prop back, and the room is the right one. Only the doll's row names a room.
    const bool open = !noteFound(w, p.note) && !blocked(w, p.blocker) &&
                      (!p.onlyIn.valid() || w.room() == p.onlyIn);
    const kit::Player* john = w.first<kit::Player>();
    // Other results end here, so the note and the spook come with the one contact that completes
    // the cleansing.
    if (crossContact(*this, john, cross.shines(), open) != Contact::cleansedNow) return;
    w.create(p.note, spawnX, spawnY);
    w.create<CH1_loreSpook>(x, y);
}

void CH1_loreSpook::created() {
    sprite = spr_CH1_loreSpook;
    startSpook(spookDepth, sfx_CH1_spinningCrosses);
}

} // namespace chapter1
