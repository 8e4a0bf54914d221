#pragma once
// How the player gets about chapter 1, for the goals of its several parts: over the woods grid,
// through the cabin and the house, to any room, with his reflexes before all.

#include "tools/route/moves.hpp"
#include "tools/route/route.hpp"

#include "engine/asset_id.hpp"

namespace route {

/// Walks on through the woods toward a cell; true once he is in it.
bool toCell(Run& run, const Body& j, int row, int col);
/// Goes to a room of the chapter from wherever he is; true once he is in it.
bool toRoom(Run& run, const Body& j, engine::RoomId room);
/// A goal of play: his reflexes first (continue after a death, read an open note, stand up to
/// what hunts him), then the goal's own walk while he may move.
Goal inPlay(std::string name, int limit, std::function<bool(Run&)> arrived,
            std::function<void(Run&, const Body&)> act);

} // namespace route
