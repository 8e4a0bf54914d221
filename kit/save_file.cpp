/*
 * Checks the rooms and the player's position that a save names, and puts a save's place back into
 * the world. `placeProblems` changes nothing and only gathers reasons, any one of which makes
 * `SaveFile::parse` refuse the save. `restorePlace` comes last in `SaveFile::load`, after the
 * sounds have stopped and the state is taken, so the room is entered with the state already in
 * place.
 */
#include "kit/save_file.hpp"

#include "kit/player.hpp"

#include "shell/line_file.hpp"

#include "engine/assets.hpp"

namespace kit {

std::vector<std::string> placeProblems(const engine::World& world, std::string_view roomPrefix,
                                       const SavedPlace& place,
                                       const std::vector<std::string>& roomLines,
                                       bool placeInRoom) {
    std::vector<std::string> problems;
    // Null both for a name without the mode's prefix and for one the game has no room for; the two
    // are reported in the same words.
    const auto roomOf = [&](const std::string& name) -> const engine::RoomInfo* {
        if (!name.starts_with(roomPrefix)) return nullptr;
        return world.assets().roomNamed(name);
    };
    for (const auto& name : roomLines)
        if (!roomOf(name))
            problems.push_back("\"" + name + "\" is no room of the mode (" +
                               std::string(roomPrefix) + "...)");
    const auto* room = roomOf(place.room);
    // Only both coordinates together mean that no player existed: (-100, -100) passes, while
    // (-100, 50) goes on to the test below and is reported as outside.
    if (!placeInRoom || !room || (place.playerX == noPlayer && place.playerY == noPlayer))
        return problems;
    // The player stands somewhere in the room, its edges included: an arrival on a warp line
    // keeps the coordinate of the edge.
    const bool inside = place.playerX >= 0 && place.playerX <= room->width && place.playerY >= 0 &&
                        place.playerY <= room->height;
    if (!inside)
        problems.push_back("the player at (" + shell::numberText(place.playerX) + ", " +
                           shell::numberText(place.playerY) + ") stands outside " + place.room +
                           " (" + std::to_string(room->width) + " x " +
                           std::to_string(room->height) + ")");
    return problems;
}

bool restorePlace(engine::World& world, const SavedPlace& place, engine::Type player,
                  engine::Type cross) {
    const engine::RoomInfo* room = world.assets().roomNamed(place.room);
    if (!room) {
        world.log("The save's room " + place.room + " is not in the game; nothing is restored.");
        return false;
    }
    world.goTo(engine::RoomId(room->name));
    // Looked for after the room is entered, so that a player already there is moved and no second
    // one is made.
    engine::Instance* standing = world.first(player);
    if (!standing) standing = world.create(player, noPlayer, noPlayer, 0);
    if (!world.exists(cross)) world.create(cross, 0, 0, 0);
    if (standing) {
        standing->x = place.playerX;
        standing->y = place.playerY;
    }
    // Loading leaves the cross unlit, whatever its making set.
    lowerCross(world);
    return true;
}

} // namespace kit
