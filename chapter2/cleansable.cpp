#include "chapter2/cleansable.hpp"

#include "chapter2/cemetery/tomb.hpp"
#include "chapter2/church/ghost.hpp"
#include "chapter2/john.hpp"
#include "chapter2/notes/notes.hpp"
#include "chapter2/sanctum/props.hpp"

#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/sprites.hpp"

#include <algorithm>
#include <array>

namespace chapter2 {

namespace {

using S = CH2State;

/// The scarecrow's face tells the story: neither the stalker fallen nor the child given, one of
/// them, or both.
int scarecrowFrame(const engine::World& w) {
    const auto& s = const_cast<engine::World&>(w).state<CH2State>();
    return (s.CH2_STALKER != 0) + (s.CH2_CHILDSACRIFICE != 0);
}
int churchRest(const engine::World&) { return 1; }
/// The church's ghost on the hunt holds its cursed things back.
bool churchFight(const engine::World& w) { return !churchAtPeace(w); }
constexpr int scarecrowWearFrame = 3, churchWearFrame = 2;
constexpr int miriamHp = 60;
constexpr double churchSpookDX = 57;

const std::array<CleansableRow, 11>& rows() {
    using engine::Type;
    static const std::array<CleansableRow, 11> list{{
        {.type = "CH2_horror01",
         .gate = &S::CH2_LORE_TREEDEER,
         .ax = 752,
         .ay = 688,
         .bx = 1023,
         .by = 516,
         .note = Type::of<CH2_lore_treeDeer>()},
        {.type = "CH2_B3grave",
         .gate = &S::CH2_LORE_B3,
         .ax = 1013,
         .ay = 371,
         .bx = 915,
         .by = 89,
         .note = Type::of<CH2_lore_B3>()},
        {.type = "CH2_C3grave",
         .gate = &S::CH2_LORE_C3,
         .ax = 304,
         .ay = 404,
         .bx = 224,
         .by = 495,
         .note = Type::of<CH2_lore_C3>()},
        {.type = "CH2_skelly01",
         .gate = &S::CH2_LORE_TUNN_NW,
         .ax = 500,
         .ay = 640,
         .bx = 740,
         .by = 420,
         .note = Type::of<CH2_lore_tunn_NW>(),
         .sorted = false},
        {.type = "CH2_skelly02",
         .gate = &S::CH2_LORE_TUNN_E,
         .ax = 680,
         .ay = 840,
         .bx = 680,
         .by = 560,
         .note = Type::of<CH2_lore_tunn_E>(),
         .sorted = false},
        {.type = "CH2_C2gateTrig",
         .gate = &S::CH2_C2GATETRIG,
         .sets = &S::CH2_C2GATETRIG,
         .sound = sfx_CH2_gateOpen,
         .sorted = false},
        {.type = "CH2_MiriamImage",
         .gate = &S::CH2_MIRIAMIMAGE,
         .hp = miriamHp,
         .sets = &S::CH2_MIRIAMIMAGE,
         .sound = sfx_CH2_mazeDemon_warp,
         .sorted = false,
         .opens = &miriamImageCleansed,
         .goesOnceDone = true},
        {.type = "CH2_scarecrow",
         .gate = &S::CH2_SCARECROW,
         .ax = 450,
         .ay = 500,
         .bx = 777,
         .by = 500,
         .note = Type::of<CH2_lore_scarecrow>(),
         .sets = &S::CH2_SCARECROW,
         .wearing = Wearing::alternating,
         .restFrame = &scarecrowFrame,
         .wearFrame = scarecrowWearFrame},
        {.type = "CH2_ourLady",
         .gate = &S::CH2_PAINTING,
         .ax = 834,
         .ay = 669,
         .bx = 706,
         .by = 669,
         .note = Type::of<CH2_lore_churchIntA2>(),
         .sets = &S::CH2_PAINTING,
         .spookDX = churchSpookDX,
         .wearing = Wearing::alternating,
         .restFrame = &churchRest,
         .wearFrame = churchWearFrame,
         .heldBack = &churchFight},
        {.type = "CH2_relic",
         .gate = &S::CH2_RELIC,
         .ax = 525,
         .ay = 574,
         .bx = 637,
         .by = 448,
         .note = Type::of<CH2_lore_churchIntA3>(),
         .sets = &S::CH2_RELIC,
         .spookDX = churchSpookDX,
         .wearing = Wearing::alternating,
         .restFrame = &churchRest,
         .wearFrame = churchWearFrame,
         .heldBack = &churchFight},
        {.type = "CH2_secondDeathCutout",
         .gate = &S::CH2_STAINEDGLASS,
         .ax = 726,
         .ay = 342,
         .bx = 600,
         .by = 480,
         .note = Type::of<CH2_lore_churchIntB1>(),
         .sets = &S::CH2_STAINEDGLASS,
         .spookDX = 30,
         .spookDY = -50,
         .sorted = false,
         .wearing = Wearing::alternating,
         .restFrame = &churchRest,
         .wearFrame = churchWearFrame,
         .heldBack = &churchFight},
    }};
    return list;
}

/// The pictures of the props that this chapter's frame brings; the others come with their
/// areas and set their own.
struct PropPicture {
    std::string_view type;
    engine::SpriteId sprite;
};
const std::array<PropPicture, 4>& pictures() {
    static const std::array<PropPicture, 4> list{{
        {"CH2_horror01", spr_CH2_horror01},
        {"CH2_B3grave", spr_CH2_B3grave},
        {"CH2_C3grave", spr_CH2_C3grave},
        {"CH2_C2gateTrig", spr_CH2_C2gateTrig},
    }};
    return list;
}

} // namespace

VORSA_OBJECT(CH2_cleansable);
VORSA_OBJECT(CH2_horror01);
VORSA_OBJECT(CH2_B3grave);
VORSA_OBJECT(CH2_C3grave);
VORSA_OBJECT(CH2_C2gateTrig);
VORSA_OBJECT(CH2_loreSpook);

std::span<const CleansableRow> cleansableRows() { return rows(); }

const CleansableRow& cleansableRow(std::string_view type) {
    for (const auto& r : rows())
        if (r.type == type) return r;
    return rows().front();
}

std::string_view CH2_loreSpawnCheck(const CH2_cleansable& prop) {
    return kit::loreSpawnCheck(prop.world().first<CH2_john>(), prop);
}

void CH2_cleansable::created() {
    const auto& r = row();
    auto& w = world();
    for (const auto& p : pictures())
        if (p.type == r.type) sprite = p.sprite;
    if (r.goesOnceDone && ch2(w).*r.gate != 0) {
        if (r.opens) r.opens(w);
        destroy();
        return;
    }
    loreSpawnAX = r.ax;
    loreSpawnAY = r.ay;
    loreSpawnBX = r.bx;
    loreSpawnBY = r.by;
    if (r.sorted) depth = -y;
    startCleansable(*this, r.hp);
    frame = restingFrame();
}

int CH2_cleansable::restingFrame() const {
    const auto& r = row();
    return r.wearing == Wearing::alternating && r.restFrame ? r.restFrame(world()) : 0;
}

void CH2_cleansable::step() {
    // What the cross did to it in the last step's touches decides how it looks now.
    const bool touched = touchedThisStep;
    touchedThisStep = false;
    if (cleansed == 1 || !touched) {
        frameSpeed = 0;
        frame = restingFrame();
    }
}

void CH2_cleansable::draw() {
    drawSelf();
    drawCurse(*this);
}

void CH2_cleansable::touch(kit::Cross& cross) {
    auto& w = world();
    const auto& r = row();
    touchedThisStep = true;
    const bool open = ch2(w).*r.gate == 0 && !(r.heldBack && r.heldBack(w));
    const Contact contact = crossContact(*this, w.first<CH2_john>(), cross.shines(), open);
    if (r.wearing == Wearing::alternating) {
        frameSpeed = 0;
        const bool flash = contact == Contact::counted && frame == restingFrame();
        frame = flash ? r.wearFrame : restingFrame();
    } else if (contact == Contact::refilled) {
        frame = restingFrame();
    }
    if (contact != Contact::cleansedNow) return;
    if (r.sets) ch2(w).*r.sets = 1;
    if (r.sound.valid()) play(r.sound);
    if (r.opens) r.opens(w);
    if (r.note.valid()) w.create(r.note, spawnX, spawnY);
    w.create<CH2_loreSpook>(x + r.spookDX, y + r.spookDY);
}

void CH2_loreSpook::created() {
    sprite = spr_CH2_loreSpook;
    auto& w = world();
    if (w.room() == rm_CH2_tomb) {
        startFleeing(spookDepth);
        return;
    }
    // The blind ones' hall stays silent: a sound there would wake them.
    const bool silent = w.room() == rm_CH2_sanct_blindOnes;
    startSpook(spookDepth, silent ? engine::SoundId{} : sfx_CH2_spinningCrosses);
}

void CH2_loreSpook::fled() {
    auto& w = world();
    if (auto* john = w.first<CH2_john>()) john->canmove = 1;
    // The first task done: the score rises to it, but never falls back when the guardians are
    // already dead.
    auto& score = ch2(w).CH2_CEMSCORE;
    score = std::max(score, 1);
    showTombScore(w);
}

} // namespace chapter2
