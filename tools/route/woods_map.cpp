// The map of chapter 1's woods that a player draws as he walks them.
#include "tools/route/woods_map.hpp"

#include "assets/chapter1/rooms.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <utility>

namespace route::woods {

using kit::Side;

namespace {

constexpr int woodsRows = 5, woodsCols = 5, roadLength = 8;
constexpr int houseCol = 2;

/// The clearings that always look the same, and where he found each. After the attic the woods
/// show rooms of their own, each of which also always stands in one place; four landmarks, the
/// car and the house's cell stay where they were.
struct Landmark {
    engine::RoomId room;
    Cell at;
};
const std::array<Landmark, 25> landmarks{{
    {rm_CH1_houseEXT, {0, 2}},    // the house
    {rm_CH1_woods_house, {0, 2}}, // the house after the attic, dark, blood on the path
    {rm_CH1_landmark01, {1, 1}},  // the standing stones
    {rm_CH1_landmark02, {2, 3}},  // the old well
    {rm_CH1_cabinEXT, {2, 4}},    // the cabin, east of the well
    {rm_CH1_landmark03, {3, 0}},  // the burnt house's chimney
    {rm_CH1_landmark04, {3, 2}},  // the great oak
    {rm_CH1_landmark05, {4, 1}},  // the grave with flowers
    {rm_CH1_landmark06, {4, 4}},  // the bog
    {rm_CH1_landmark07, {5, 1}},  // the deer's bones
    {rm_CH1_START, {6, 2}},       // the car on the road
    {rm_CH1_roadSECRET, {6, 7}},  // the lay-by at the road's east end
    {rm_CH1_woods_a, {1, 1}},     // the fallen pines
    {rm_CH1_woods_b, {1, 2}},     // the burnt ring
    {rm_CH1_woods_c, {2, 0}},     // the stone-lined path
    {rm_CH1_woods_d, {2, 1}},     // the drained pond
    {rm_CH1_woods_e, {2, 2}},     // the weeping birches
    {rm_CH1_woods_f, {2, 4}},     // the fresh stumps
    {rm_CH1_woods_g, {3, 2}},     // the fallen hunter's stand
    {rm_CH1_woods_h, {3, 3}},     // the glade of ferns
    {rm_CH1_woods_i, {3, 4}},     // the ring of boulders
    {rm_CH1_woods_j, {4, 1}},     // the broken signpost
    {rm_CH1_woods_k, {4, 2}},     // the black toadstools
    {rm_CH1_woods_l, {4, 3}},     // the fence with children's things
    {rm_CH1_woods_m, {5, 2}},     // the track down to the road
}};

/// The clearings that change, and the road's stretches that look alike.
const std::array<engine::RoomId, 12> lookAlike{rm_CH1_woods01, rm_CH1_woods02,  rm_CH1_woods03,
                                               rm_CH1_woods04, rm_CH1_woods05,  rm_CH1_woods06,
                                               rm_CH1_woods07, rm_CH1_woods08,  rm_CH1_woods09,
                                               rm_CH1_woods10, rm_CH1_roadWEST, rm_CH1_roadEAST};

} // namespace

bool onMap(Cell at) {
    if (at.row == houseRow) return at.col == houseCol;
    if (at.row == roadRow) return at.col >= 0 && at.col < roadLength;
    return at.row > houseRow && at.row <= woodsRows && at.col >= 0 && at.col < woodsCols;
}

bool ofTheWoods(engine::RoomId room) {
    return landmark(room).has_value() ||
           std::find(lookAlike.begin(), lookAlike.end(), room) != lookAlike.end();
}

std::optional<Cell> landmark(engine::RoomId room) {
    for (const auto& l : landmarks)
        if (l.room == room) return l.at;
    return std::nullopt;
}

Cell across(Cell from, Side side) {
    // What he learned: the woods wrap round east and west, and from their top row (but for the
    // house's path) back to their bottom one; the road's far ends lead back to the car, and
    // going up from east of the car comes out at the woods' east side.
    Cell to = from;
    const bool road = from.row == roadRow;
    switch (side) {
    case Side::right:
        if (!road && from.col == woodsCols - 1)
            to.col = 0;
        else if (road && from.col == roadLength - 1)
            to.col = 3;
        else if (road && from.col == 0)
            to.col = houseCol;
        else
            ++to.col;
        break;
    case Side::left:
        if (from.col == 0)
            to.col = woodsCols - 1;
        else if (road && from.col > 3)
            to.col = houseCol;
        else
            --to.col;
        break;
    case Side::up:
        if (from.row == 1 && from.col != houseCol)
            to.row = woodsRows;
        else if (road && from.col == roadLength - 1)
            to = {woodsRows, woodsCols - 1};
        else if (road && from.col > 3)
            to = {woodsRows, 3};
        else
            --to.row;
        break;
    case Side::down:
        ++to.row;
        break;
    }
    return onMap(to) ? to : from;
}

std::vector<Side> waysOut(Cell at) {
    if (at.row == houseRow) return {Side::down};
    if (at.row == roadRow) return {Side::right, Side::left, Side::up};
    return {Side::right, Side::left, Side::up, Side::down};
}

std::optional<Side> firstCrossing(Cell from, Cell to) {
    std::map<Cell, Side> first;
    std::deque<Cell> open{from};
    std::map<Cell, bool> seen{{from, true}};
    while (!open.empty()) {
        const Cell c = open.front();
        open.pop_front();
        if (c == to) return c == from ? std::nullopt : std::optional(first[c]);
        for (Side s : waysOut(c)) {
            const Cell n = across(c, s);
            if (n == c || seen.contains(n)) continue;
            seen[n] = true;
            first[n] = c == from ? s : first[c];
            open.push_back(n);
        }
    }
    return std::nullopt;
}

void reckon(Run& run, std::optional<std::pair<double, double>> body) {
    auto& w = run.woods;
    const auto room = run.map.room();
    if (!ofTheWoods(room)) {
        w.inWoods = false;
        return;
    }
    if (!body) return;
    const auto [x, y] = *body;
    const bool newRoom = !w.inWoods || w.room != run.map.roomName();
    // Out at the far side of a clearing just like the last: he crossed into its twin.
    const bool cameOut =
        !newRoom && (std::abs(x - w.x) > w.width / 2 || std::abs(y - w.y) > w.height / 2);
    if (const auto at = landmark(room)) {
        w.at = at;
    } else if (!w.inWoods) {
        w.at.reset();
    } else if (w.at && (newRoom || cameOut)) {
        // The side he went out by is the one he was last seen nearest, with the far side of
        // the clearing he came out in: out at a corner, where he comes in tells the two apart.
        const double width = run.map.width(), height = run.map.height();
        const std::pair<double, Side> sides[] = {{w.x + (width - x), Side::left},
                                                 {w.width - w.x + x, Side::right},
                                                 {w.y + (height - y), Side::up},
                                                 {w.height - w.y + y, Side::down}};
        const auto out =
            std::min_element(std::begin(sides), std::end(sides),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        w.at = across(*w.at, out->second);
    }
    w.inWoods = true;
    w.room = std::string(run.map.roomName());
    w.x = x;
    w.y = y;
    w.width = run.map.width();
    w.height = run.map.height();
}

} // namespace route::woods
