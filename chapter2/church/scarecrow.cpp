/*
 * Enters the church's scarecrow in the chapter's table of cursed props and leaves wearing and
 * cleansing to the shared base, while its own step decides when the close look may show. The prop
 * at rest and its close look take their face from the same two story flags, so they agree. The two
 * other figures are simple countdowns, though one of them runs down only in certain rooms.
 */
#include "chapter2/church/scarecrow.hpp"

#include "chapter2/church/props.hpp"
#include "chapter2/notes.hpp"
#include "chapter2/tunnels/demon.hpp"
#include "chapter2/state.hpp"

#include "engine/world.hpp"

#include "assets/chapter2/church.hpp"
#include "assets/chapter2/rooms.hpp"

#include <array>

namespace chapter2 {

namespace {

/// The story's face: neither deed, one of them, or both.
int storyFrame(const engine::World& w) {
    const auto& s = const_cast<engine::World&>(w).state<CH2State>();
    return (s.CH2_STALKER != 0) + (s.CH2_CHILDSACRIFICE != 0);
}

// The story's face is 0, 1 or 2, so this frame never matches a resting one and the flash always
// shows.
constexpr int scarecrowWearFrame = 3;

/// The scarecrow in the cornfield by the church: its face flashes as the cross wears at it.
const std::array<CleansableRow, 1>& rows() {
    // Built on the first call, so the list is ready when the fill below takes its span at
    // start-up. With John at (600, 500), point A is 150 away and B 177, so the note lands at B.
    static const std::array<CleansableRow, 1> list{{
        {.type = engine::Type::of<CH2_scarecrow>(),
         .gate = &CH2State::CH2_SCARECROW,
         .ax = 450,
         .ay = 500,
         .bx = 777,
         .by = 500,
         .note = engine::Type::of<CH2_lore_scarecrow>(),
         .sets = &CH2State::CH2_SCARECROW,
         .wearing = Wearing::alternating,
         .restFrame = &storyFrame,
         .wearFrame = scarecrowWearFrame},
    }};
    return list;
}
const shell::Fill scarecrowRow{cleansableTables(), std::span<const CleansableRow>(rows())};

constexpr std::array spookRooms{rm_CH2_sanct_entrance, rm_CH2_sanct_blindOnes, rm_CH2_sanct_key,
                                rm_CH2_tunn_demon};

} // namespace

void CH2_scarecrow::created() {
    sprite = spr_CH2_scarecrow;
    // The base replaces the sprite only if the row has a picture, so the sprite set above stands
    // for this row.
    CH2_cleansable::created();
}

void CH2_scarecrow::step() {
    CH2_cleansable::step();
    auto& w = world();
    const auto* john = kit::player(w);
    if (!john) return;
    const double dy = john->y - y;
    // John must be below the origin: with the scarecrow at y 500, he counts at 501 to 560, but not
    // at 500.
    const bool before = john->x > x - across && john->x < x + across && dy > 0 && dy <= below;
    const bool midway = hp > 0 && hp < fullHp;
    const auto look = engine::Type::of<CH2_CL_scarecrow>();
    // A half-worn scarecrow drops its close look, so the flashing face is not covered while the
    // cross works.
    if (midway || !before) {
        w.destroy(look);
        return;
    }
    if ((hp == fullHp || hp <= 0) && !w.exists<CH2_loreSpook>()) showLook(w, look, true);
}

engine::SpriteId CH2_CL_scarecrow::picture() const { return spr_CH2_CL_scarecrow; }

void CH2_CL_scarecrow::created() {
    CH2_closeLook::created();
    frame = storyFrame(world());
}

void CH2_CL_scarecrow::step() {
    kit::closeLook::step();
    auto& w = world();
    frame = storyFrame(w);
    // A look already up is hidden, not destroyed, while the spirit is about, and returns once it
    // has gone.
    visible = !w.exists<CH2_loreSpook>();
}

void CH2_potaThingy::created() {
    auto& w = world();
    sprite = spr_CH2_potaThingy;
    depth = -y;
    // Outside these rooms the countdown never starts and the figure stays.
    for (engine::RoomId room : spookRooms)
        if (w.room() == room) fleeting = true;
    if (w.room() == rm_CH2_tunn_demon) {
        // The tunnels' demon is not of this part of the church, but stands in its room.
        const engine::Instance* near = w.first<CH2_basementDemon>();
        if (near && engine::World::boxDistance(*this, *near) < clearOfDemon) destroy();
    }
}

void CH2_potaThingy::step() {
    if (!fleeting) return;
    if (!kit::player(world()) || hp == 0) {
        destroy();
        return;
    }
    hp -= 1;
}

void CH2_bossSymbols::created() {
    sprite = spr_CH2_bossSymbols;
    frameSpeed = 0;
    frame = randomInt(0, faces - 1);
    dieout = life;
}

void CH2_bossSymbols::step() {
    if (!kit::player(world()) || dieout == 0) {
        destroy();
        return;
    }
    dieout -= 1;
}

VORSA_OBJECT(CH2_scarecrow);
VORSA_OBJECT(CH2_CL_scarecrow);
VORSA_OBJECT(CH2_potaThingy);
VORSA_OBJECT(CH2_bossSymbols);

namespace {
/// The tunnel demon's room borrows the little horror.
const shell::Fill dropped{demonRoomFigure(DemonRoomFigure::potaThingy),
                          engine::Type::of<CH2_potaThingy>()};
} // namespace

} // namespace chapter2
