/*
 * Sends John into the lost rooms and back, and counts his way through the maze. CH2_LASTROOM,
 * written on the way in, ties the detour together: it decides where a side leads back to, which
 * sides go deeper and how his y is limited. The maze keeps its own count in CH2_MAZEPATH.
 */
#include "chapter2/decoys.hpp"

#include "chapter2/state.hpp"
#include "chapter2/warps.hpp"

#include "kit/player.hpp"

#include "shell/pad.hpp"

#include "engine/assets.hpp"

#include "assets/chapter2/rooms.hpp"

namespace chapter2 {

void intoDecoy(kit::Crossing& c) {
    ch2(c.world).CH2_LASTROOM = std::string(c.world.room().name);
    if (c.to == rm_CH2_lost_a && c.side != Side::up) shell::ZQ_rumble(c.world, 0);
    if (c.to == rm_CH2_lost_b || c.to == rm_CH2_lost_corn) bringChild(c);
}

engine::RoomId backFromDecoy(kit::Crossing& c) {
    // A save read back holds only rooms of the chapter; a name the pack has not got leaves
    // John in the lost room rather than nowhere.
    const auto* room = c.world.assets().roomNamed(ch2(c.world).CH2_LASTROOM);
    return room ? engine::RoomId(room->name) : c.world.room();
}

namespace {

bool cameFrom(const kit::Crossing& c, engine::RoomId room) {
    return ch2(c.world).CH2_LASTROOM == room.name;
}

} // namespace

engine::RoomId lostAUp(kit::Crossing& c) {
    // Going deeper leaves CH2_LASTROOM as it is, so the way back is still the room where the
    // detour began.
    return cameFrom(c, rm_CH2_cemB1) ? rm_CH2_lost_a : backFromDecoy(c);
}

engine::RoomId lostADown(kit::Crossing& c) {
    return cameFrom(c, rm_CH2_cemGates) ? rm_CH2_lost_a : backFromDecoy(c);
}

void lostASides(kit::Crossing& c) {
    if (cameFrom(c, rm_CH2_cemGates) && c.player.y < gatesWallFoot) c.player.y = gatesWallFoot;
    if (cameFrom(c, rm_CH2_cemB1) && c.player.y > falseB1Floor) c.player.y = falseB1Floor;
}

engine::RoomId lostBUp(kit::Crossing& c) {
    return cameFrom(c, rm_CH2_churchEXT2) ? rm_CH2_lost_b : backFromDecoy(c);
}

void lostBSides(kit::Crossing& c) {
    if (c.player.y > churchGroundsLimit) c.player.y = churchGroundsFloor;
    bringChild(c);
}

MazeStep mazeAfter(int path, Side side) {
    constexpr int last = static_cast<int>(std::size(mazeOrder)) - 1;
    // A wrong side sets the count to 0 and is not itself taken as a first step: right, right
    // leaves 0, not 1, so the player must go right once more before up counts.
    if (path < 0 || path > last || side != mazeOrder[path]) return {};
    if (path == last) return {.path = path, .solved = true};
    return {.path = path + 1};
}

void mazeCrossing(kit::Crossing& c) {
    CH2State& s = ch2(c.world);
    // Once the maze is solved, crossings no longer touch the count.
    if (s.CH2_MAZEMASTER != 0) return;
    const MazeStep next = mazeAfter(s.CH2_MAZEPATH, c.side);
    s.CH2_MAZEPATH = next.path;
    if (next.solved) s.CH2_MAZEMASTER = 1;
}

void mazeLeft(kit::Crossing& c) { ch2(c.world).CH2_MAZEPATH = 0; }

} // namespace chapter2
