#pragma once
// The goals of chapter 2's routes: continuing from the hub, walking over a side of a room by a
// way the player has learned, reading a page on the screen, and the corner plot's maze.

#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter2/state.hpp"

#include "kit/warp.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace route {

using Side = kit::Side;

/// The figure the player steers in the opening, as the picture shows it: Father Garcia, with John
/// unseen beneath him; at rest till the first press, then walking and raising the cross as John.
Body chapter2Garcia(Run& run);
/// John in chapter 2, as the picture shows him.
Body chapter2John(Run& run);
/// Where the figure he steers in chapter 2 stands on the picture: John, or the wretch over him.
std::optional<std::pair<double, double>> johnSeen(const Run& run);
/// Walks the points of `way` one after another, then pushes on over `side` if one is given. A
/// jam (a step that did not move him) is met with a sidestep.
void walkOver(Run& run, const std::vector<std::pair<double, double>>& way,
              std::optional<Side> side);

/// The text of a chapter-2 save made in `room` with John at (x, y), the area's sounds loaded
/// and `lastRoom` the room before; `more` sets the story so far.
std::string chapter2SaveAt(const std::string& room, double x, double y, int audioGroup,
                           const std::string& lastRoom, void (*more)(chapter2::CH2Save&) = nullptr);

/// From the main menu, continues chapter 2 and sees John in `room`.
Goal continueChapter2At(engine::RoomId room);
/// In `from`, walks the points of `way` and over `side`; arrives when `to` is entered again.
Goal crossInto(std::string name, engine::RoomId from, std::vector<std::pair<double, double>> way,
               Side side, engine::RoomId to, int limit = 900);
/// The words of the page open on the screen, run together over its line breaks.
std::string pageOnScreen(const Run& run);
/// Words of a page as each of the game's languages writes them: what a player of the language
/// the run plays in reads off it.
struct Said {
    std::string_view english, japanese;
    std::string_view in(bool japaneseRun) const { return japaneseRun ? japanese : english; }
};
/// The page holds these words in the language he plays in.
bool says(const Run& run, const std::string& page, const Said& words);
/// Walks the points of `way` in `room` into the page lying at its end, reads it to its end, and
/// keeps what it says of the corner plot's ways out.
Goal readPageAt(std::string name, engine::RoomId room, std::vector<std::pair<double, double>> way);
/// In the corner plot, crosses its sides in the order the page gave, finding the way along its
/// lanes.
Goal solveMaze();

/// The routes of St. Ivar's, each from the save it names, after the goals that bring a first
/// start to the main menu; the church's whole road comes after `toTheMaze`, the goals that play
/// the save `trailSave` through the cemetery's maze.
std::vector<Route> churchRoutes(const std::vector<Goal>& toMenu, const std::vector<Goal>& toTheMaze,
                                const std::string& trailSave);

} // namespace route
