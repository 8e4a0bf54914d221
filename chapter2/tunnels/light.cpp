/*
 * Picking up the torch sets CH2_HASLIGHT and makes the overlay, whose step() from then on puts
 * back the picture and walls of a dark room where they are missing. bareDarkRoom() takes them away
 * while the flag is 0. Both look the current room up in one table, so a room outside it is left
 * untouched. Whether the darkness is seen is a separate question, which opacity() puts to
 * darkHere() and not to that table.
 */
#include "chapter2/tunnels/light.hpp"

#include "chapter2/music.hpp"
#include "chapter2/state.hpp"
#include "chapter2/tunnels/demon.hpp"

#include "kit/zone.hpp"

#include "engine/assets.hpp"
#include "engine/world.hpp"

#include "assets/chapter1/sprites.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/chapter2/tunnels.hpp"

#include <algorithm>
#include <array>

namespace chapter2 {

namespace {

/// A dark room of the tunnels, its picture and its walls.
struct DarkRoom {
    engine::RoomId room;
    engine::Type art, walls;
};

// Built on the first call, so no other file's start-up order matters, and kept to the end of the
// program, which lets darkRoomOf() hand out pointers into it.
const std::array<DarkRoom, 4>& darkRooms() {
    using engine::Type;
    static const std::array<DarkRoom, 4> list{{
        {rm_CH2_tunn_demon, Type::of<CH2_BEAUT_tunn_demon>(), Type::of<CH2_WALLS_tunn_demon>()},
        {rm_CH2_tunn_pipe04, Type::of<CH2_BEAUT_tunn_pipe04>(), Type::of<CH2_WALLS_tunn_pipe04>()},
        {rm_CH2_tunn_pipe05, Type::of<CH2_BEAUT_tunn_pipe05>(), Type::of<CH2_WALLS_tunn_pipe05>()},
        {rm_CH2_tunn_pipe06, Type::of<CH2_BEAUT_tunn_pipe06>(), Type::of<CH2_WALLS_tunn_pipe06>()},
    }};
    return list;
}

const DarkRoom* darkRoomOf(engine::RoomId room) {
    const auto& list = darkRooms();
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const DarkRoom& d) { return d.room == room; });
    return it == list.end() ? nullptr : &*it;
}

/// The rooms that are black but for the cone, whatever else happens in them.
constexpr std::array alwaysDark{rm_CH2_tunn_demon,  rm_CH2_tunn_pipe04,    rm_CH2_tunn_pipe05,
                                rm_CH2_tunn_pipe06, rm_CH2_sanct_entrance, rm_CH2_sanct_blindOnes,
                                rm_CH2_sanct_key};

} // namespace

namespace {
// Being constinit, it is ready before any initialiser that runs at start-up, so another file's
// static can reach it through darkBattle() in whatever order they run.
constinit shell::Hook<DarkBattle> battle{"the witch's dark battle tells the darkness"};
const shell::Needed battleNeeded{battle};
} // namespace

shell::Hook<DarkBattle>& darkBattle() { return battle; }

bool darkHere(const engine::World& world) {
    const auto room = world.room();
    if (std::find(alwaysDark.begin(), alwaysDark.end(), room) != alwaysDark.end()) return true;
    // The function is tested before it is called, as it is null until the fight fills it in.
    return room == rm_CH2_sanct_final2 && darkBattle()->hiding && darkBattle()->hiding(world);
}

// ---- The darkness ---------------------------------------------------------------------------

void CH2_flashlightOverlay::created() {
    ConeDarkness::created();
    sprite = spr_CH1_flashlightOverlay;
}

double CH2_flashlightOverlay::opacity() const { return darkHere(world()) ? 1 : 0; }

void CH2_flashlightOverlay::step() {
    ConeDarkness::step();
    // If the base step has ended the overlay, it must not relight the room.
    if (!alive()) return;
    lightDarkRoom(world());
}

void bareDarkRoom(engine::World& world) {
    const DarkRoom* dark = darkRoomOf(world.room());
    if (!dark || ch2(world).CH2_HASLIGHT != 0) return;
    world.destroy(dark->art);
    world.destroy(dark->walls);
}

// Does not look at CH2_HASLIGHT: the caller answers for the torch. Calling it again each step is
// harmless, since picture and walls are made only when none exists.
void lightDarkRoom(engine::World& world) {
    const DarkRoom* dark = darkRoomOf(world.room());
    if (!dark) return;
    if (!world.exists(dark->art)) world.create(dark->art, 0, 0);
    // One standing wall is taken to mean the whole set stands.
    if (world.exists(dark->walls)) return;
    // The walls come back as the room lays them: one box for each of its solids.
    const auto* info = world.roomInfo();
    if (!info) return;
    for (const auto& solid : info->solids) {
        if (solid.type != dark->walls.name()) continue;
        // The wall stands at the solid's top left corner and its box is measured from there: a
        // solid from 100, 200 to 160, 232 gives a wall at 100, 200 with a box 60 wide and 32 high.
        if (auto* wall = world.create(dark->walls, solid.left, solid.top))
            wall->setBox(0, 0, solid.right - solid.left, solid.bottom - solid.top);
    }
}

// ---- The torch ------------------------------------------------------------------------------

void CH2_flashlight::created() {
    sprite = spr_CH2_flashlight;
    frameSpeed = 0;
    depth = -y;
    // Coming back to the demon's room with the torch in hand finds none lying there. In another
    // room the flag is not asked.
    if (world().room() == rm_CH2_tunn_demon && ch2(world()).CH2_HASLIGHT == 1) destroy();
}

void CH2_flashlight::touch(kit::Player& player) {
    if (!alive()) return;
    auto& w = world();
    play(sfx_CH2_itempickup);
    w.create<CH2_flashlightOverlay>(player.x, player.y);
    ch2(w).CH2_HASLIGHT = 1;
    if (w.room() == rm_CH2_tunn_demon) {
        stopIfPlaying(w, candyTunnelTune);
        w.create<CH2_basementDemon>(demonX, demonY);
        w.create<CH2_demoBossHANDLER>(0, 0);
    }
    destroy();
}

// ---- The dark rooms' pictures and walls -----------------------------------------------------

void CH2_darkRoomArt::created() {
    sprite = picture();
    frameSpeed = 0;
    depth = artDepth;
}

engine::SpriteId CH2_BEAUT_tunn_demon::picture() const { return spr_CH2_BEAUT_tunn_demon; }
engine::SpriteId CH2_BEAUT_tunn_pipe04::picture() const { return spr_CH2_BEAUT_tunn_pipe04; }
engine::SpriteId CH2_BEAUT_tunn_pipe05::picture() const { return spr_CH2_BEAUT_tunn_pipe05; }
engine::SpriteId CH2_BEAUT_tunn_pipe06::picture() const { return spr_CH2_BEAUT_tunn_pipe06; }

void CH2_darkEdge::created() { kit::takeZoneShape(*this); }

void carryDarkness(engine::World& world) {
    const auto* john = kit::player(world);
    if (!john || world.exists<CH2_flashlightOverlay>()) return;
    world.create<CH2_flashlightOverlay>(john->x, john->y, CH2_flashlightOverlay::coneDepth);
}

void CH2_COLL_tunn_pipe04::created() {
    sprite = spr_CH2_COLL_tunn_pipe04;
    xscale = yscale = 6.75;
    // Replaces the height the room gave it; x stays as placed.
    y = raisedTo;
}

VORSA_OBJECT(CH2_flashlightOverlay);
VORSA_OBJECT(CH2_flashlight);
VORSA_OBJECT(CH2_BEAUT_tunn_demon);
VORSA_OBJECT(CH2_BEAUT_tunn_pipe04);
VORSA_OBJECT(CH2_BEAUT_tunn_pipe05);
VORSA_OBJECT(CH2_BEAUT_tunn_pipe06);
VORSA_OBJECT(CH2_WALLS_tunn_demon);
VORSA_OBJECT(CH2_WALLS_tunn_pipe04);
VORSA_OBJECT(CH2_WALLS_tunn_pipe05);
VORSA_OBJECT(CH2_WALLS_tunn_pipe06);
VORSA_OBJECT(CH2_COLL_tunn_pipe04);
VORSA_OBJECT(CH2_darkEdge);

} // namespace chapter2
