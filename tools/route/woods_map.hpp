#pragma once
// The woods of chapter 1 as a player draws them for himself. Most clearings look like one of a
// few and are never the same twice, so he keeps his place by the clearings that always look the
// same (the landmarks, the cabin, the house, the car on the road) and by what he has learned of
// where each crossing leads; nothing here asks the game where he is.

#include "tools/route/route.hpp"

#include "kit/warp.hpp"

#include "engine/asset_id.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace route::woods {

/// A place on his map: the house at the top (row 0), the woods five by five below it, and the
/// road along the bottom (row 6), eight long; columns count from the west.
using Cell = Run::WoodsCell;
inline constexpr int houseRow = 0, roadRow = 6;

/// Some clearing or stretch of road lies at the place.
bool onMap(Cell at);
/// A room he knows is of the woods or the road (its clearings that change included).
bool ofTheWoods(engine::RoomId room);
/// The place of a clearing that always looks the same; none for one that changes.
std::optional<Cell> landmark(engine::RoomId room);
/// Where crossing a side of a place leads, as he has learned it by walking; the place itself
/// when nothing lies past it.
Cell across(Cell from, kit::Side side);
/// The sides of a place that lead anywhere: the house only back down, the road all but the
/// ditch below it.
std::vector<kit::Side> waysOut(Cell at);
/// The first side to cross on the shortest walk from one place to another; none when he is
/// there or there is no way.
std::optional<kit::Side> firstCrossing(Cell from, Cell to);

/// Keeps his place after a step, from where the picture showed his body (none while it did
/// not): a landmark tells it; a crossing (a new clearing, or his body come out at the far side
/// of one just like it) moves it by what he has learned; coming into a changing clearing from
/// outside the woods, he has lost it.
void reckon(Run& run, std::optional<std::pair<double, double>> body);

} // namespace route::woods
