#pragma once
// The routes of the clinic on John's first day, from the save made as his car pulls in.

#include "tools/route/moves.hpp"
#include "tools/route/route.hpp"

#include "engine/asset_id.hpp"

#include <string>

#include <vector>

namespace route {

/// John of chapter 3 as the picture shows him, against the chapter's walls.
Body chapter3John(Run& run);
/// He stands free to walk in that room.
bool chapter3JohnFree(Run& run, engine::RoomId room);
/// Chapter 3 continued from its save through the title's menus, until he stands free in `room`.
Goal continueChapter3At(std::string name, engine::RoomId room);

/// The clinic from its door: the boards, the crowbar, Jeffrey, the capture, the gurney and the
/// hiding from his round in two rooms of the basement.
std::vector<Route> clinicRoutes(const std::vector<Goal>& fromPowerOn);

} // namespace route
