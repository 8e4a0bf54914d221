/*
 * Sets up fixtures whose look or presence follows the chapter's state. Doors, gates and stone read
 * their flags as they are created, so what is already open or done starts that way, while the
 * torches check the darkness every step. The goat door also writes its flag: touch starts its
 * animation, and step waits for the last frame, records the opening and clears the stone's
 * doorway.
 */
#include "chapter2/sanctum/props.hpp"

#include "chapter2/demons/family.hpp"
#include "chapter2/lines.hpp"
#include "chapter2/tunnels/light.hpp"

#include "engine/assets.hpp"
#include "engine/world.hpp"

#include "assets/chapter2/sanctum.hpp"
#include "assets/chapter2/sfx.hpp"

#include <array>

namespace chapter2 {

namespace {

constexpr int miriamHp = 60;

/// Her image in the blind ones' hall: wearing it down opens the sealed walls, for good.
const std::array<CleansableRow, 1>& rows() {
    // Built on the first call and kept for the whole run, so the span that imageRow takes at
    // start-up refers to a finished table.
    static const std::array<CleansableRow, 1> list{{
        {.type = engine::Type::of<CH2_MiriamImage>(),
         .gate = &CH2State::CH2_MIRIAMIMAGE,
         .hp = miriamHp,
         .sets = &CH2State::CH2_MIRIAMIMAGE,
         .sound = sfx_CH2_mazeDemon_warp,
         .sorted = false,
         .opens = &miriamImageCleansed,
         .goesOnceDone = true},
    }};
    return list;
}
const shell::Fill imageRow{cleansableTables(), std::span<const CleansableRow>(rows())};

} // namespace

bool darknessOver(const engine::World& world) {
    // The dark of the tunnels and the sanctum's first halls; it comes with the flashlight.
    const engine::Instance* overlay = world.first<CH2_flashlightOverlay>();
    // An overlay at alpha 0.9 does not yet count as dark.
    return overlay && overlay->alpha >= 1;
}

void CH2_sanctTorch::created() {
    sprite = spr_CH2_sanctTorch;
    frameSpeed = 0;
    flicker = randomInt(soonest, latest);
}

void CH2_sanctTorch::step() {
    if (darknessOver(world())) {
        alpha = 1;
        sprite = spr_CH2_sanctTorchUnlit;
        // Leaving here freezes the countdown, which goes on from the same value once the dark
        // lifts.
        return;
    }
    sprite = spr_CH2_sanctTorch;
    // Counted down before the test, so a draw of 2 swaps the frame on the second step after it.
    flicker -= 1;
    if (flicker <= 0) {
        frame = frame < 0.5 ? 1 : 0;
        flicker = randomInt(soonest, latest);
    }
}

void CH2_COLL_sanct_entrance::created() {
    sprite = spr_CH2_COLL_sanct_entrance;
    frameSpeed = 0;
    y = standsAt;
    frame = ch2(world()).CH2_BAPHDOOR == 1 ? open : shut;
}

void CH2_baphDoor::created() {
    if (ch2(world()).CH2_BAPHDOOR == 1) {
        destroy();
        return;
    }
    sprite = spr_CH2_baphDoor;
    frameSpeed = 0;
    frame = 0;
    itslocked = 0;
}

void CH2_baphDoor::step() {
    auto& w = world();
    if (auto* p = kit::player(w))
        // Forced every step, as the cemetery's lock does: only his own line may hold him here.
        p->canmove = w.exists<CH2_john_itslocked>() ? 0 : 1;
    const engine::SpriteInfo* picture = w.sprite(sprite);
    // The last frame is the cue to open: a picture of 5 frames at 0.25 a step would get there
    // after 16 steps.
    if (!picture || frame < picture->frames - 1) return;
    // The flag serves later visits; the stone already standing read it when created, so it has to
    // be told directly.
    ch2(w).CH2_BAPHDOOR = 1;
    w.each<CH2_COLL_sanct_entrance>([](CH2_COLL_sanct_entrance& stone) { stone.openDoorway(); });
    destroy();
}

void CH2_baphDoor::touch(kit::Player&) {
    auto& w = world();
    const CH2State& s = ch2(w);
    if (s.CH2_BAPHDOOR != 0 || opening()) return;
    if (s.CH2_HASKEY == 0) {
        // The latch is cleared only in created, so leaning on the locked door does not stack up
        // lines.
        if (itslocked == 0) {
            itslocked = 1;
            create<CH2_john_itslocked>(0, 0, lineDepth);
        }
        return;
    }
    // The key turns; it stays in his pocket.
    if (!playing(sfx_CH2_castSymbols)) play(sfx_CH2_castSymbols);
    frameSpeed = openingPace;
}

void CH2_MiriamImage::created() {
    sprite = spr_CH2_MiriamImage;
    // The override replaces the base's created, so the shared set-up must be called explicitly.
    CH2_cleansable::created();
}

void miriamImageCleansed(engine::World& world) {
    world.destroy<CH2_deadHand>();
    world.destroy<CH2_barrierRIGHT>();
}

std::span<const RitualGateRow> ritualGateRows() {
    using engine::Type;
    using S = CH2State;
    static const std::array<RitualGateRow, 3> rows{{
        {Type::of<CH2_ritualGate01>(), &S::CH2_STALKER, spr_CH2_ritualGate01},
        {Type::of<ritualGate02>(), &S::CH2_CONFESSIONDEMON, spr_CH2_ritualGate02},
        {Type::of<CH2_ritualGate03>(), &S::CH2_MURDER, spr_CH2_ritualGate03},
    }};
    return rows;
}

void CH2_ritualGate::created() {
    auto& w = world();
    depth = -y;
    frameSpeed = 0;
    for (const RitualGateRow& row : ritualGateRows()) {
        if (!is(row.type)) continue;
        // The deed is read only at creation: CH2_MURDER at 1 removes CH2_ritualGate03 and leaves
        // the other two to their own flags.
        if (ch2(w).*row.deed == 1) {
            destroy();
            return;
        }
        sprite = row.picture;
    }
}

VORSA_OBJECT(CH2_sanctTorch);
VORSA_OBJECT(CH2_COLL_sanct_entrance);
VORSA_OBJECT(CH2_baphDoor);
VORSA_OBJECT(CH2_MiriamImage);
VORSA_OBJECT(CH2_ritualGate);
VORSA_OBJECT(CH2_ritualGate01);
VORSA_OBJECT(ritualGate02);
VORSA_OBJECT(CH2_ritualGate03);

} // namespace chapter2
