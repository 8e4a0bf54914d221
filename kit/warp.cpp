/*
 * Carries a player from room to room by looking up his room in a table of links. cross() picks the
 * cell for the side and zone, requests the room, writes the arrival point, runs the cell's effects
 * and then moves him out of any wall; climb() does a shorter version for stairs. Both rely on
 * goTo() leaving the current room in place for the moment, since arrival points are measured in
 * the room being left. A separate list of ZoneRows, filled as those objects are constructed, tells
 * which rooms a family's tables cover.
 */
#include "kit/warp.hpp"

#include "kit/player.hpp"
#include "kit/zone.hpp"

#include "engine/assets.hpp"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kit {

VORSA_OBJECT(screenEdgeWarp);
VORSA_OBJECT(sideZone);

const WarpCell& WarpRow::side(Side s) const {
    switch (s) {
    case Side::up:
        return up;
    case Side::down:
        return down;
    case Side::left:
        return left;
    case Side::right:
        return right;
    }
    return up;
}

bool WarpRow::holdsFor(const engine::World& world, const engine::Instance* zone) const {
    if (!through) return true;
    return zone && through(zone->x, zone->y, world.roomWidth(), world.roomHeight());
}

const WarpRow* WarpTable::rowOf(engine::RoomId room) const {
    for (const WarpRow& r : rows)
        if (r.room == room) return &r;
    return nullptr;
}

const WarpCell* WarpTable::cellFor(const engine::World& world, Side side,
                                   const engine::Instance* zone) const {
    const engine::RoomId room = world.room();
    for (const WarpRow& r : rows)
        if (r.room == room && r.side(side).used() && r.holdsFor(world, zone)) return &r.side(side);
    return nullptr;
}

namespace {

// In a room 640 wide, far(40) across gives 600 and near(40) gives 40.
double measured(const engine::World& world, Coord c, bool across) {
    if (!c.fromFar) return c.value;
    return (across ? world.roomWidth() : world.roomHeight()) - c.value;
}

bool movesX(Side side) { return side == Side::left || side == Side::right; }

// The comparisons are strict, so a box that merely shares an edge with a wall does not overlap it.
bool overlaps(const engine::Instance::Bounds& a, const engine::Solid& s) {
    return a.left < s.right && s.left < a.right && a.top < s.bottom && s.top < a.bottom;
}

} // namespace

// Does nothing when the room stays the same, or when no room of that name is found in the assets.
void clearOfWalls(Crossing& c) {
    const auto* room = c.to.valid() ? c.world.assets().roomNamed(c.to.name) : nullptr;
    if (!room) return;
    const engine::Type walls = c.player.rules().walls;
    std::vector<const engine::Solid*> solid;
    for (const auto& s : room->solids)
        if (const auto* t = engine::typeOf(s); t && engine::Type(*t).isA(walls))
            solid.push_back(&s);
    const double atX = c.player.x, atY = c.player.y;
    // The nearest clear place straight along either axis, a pixel at a time, inside the room.
    const auto at =
        nearestAlongAxes(atX, atY, std::max(room->width, room->height), [&](double x, double y) {
            // The arrival point itself is exempt from the bounds test: a clear point just outside
            // the room is kept, while every other candidate must lie inside.
            const bool away = x != atX || y != atY;
            if (away && (x < 0 || y < 0 || x > room->width || y > room->height)) return false;
            // bounds() follows the player's position, so each trial has to move him there.
            c.player.x = x;
            c.player.y = y;
            const auto box = c.player.bounds();
            return std::none_of(solid.begin(), solid.end(),
                                [&](const engine::Solid* s) { return overlaps(box, *s); });
        });
    // The trials leave him at the last place tried, so the result is written back; when no clear
    // place was found, he returns to the arrival point.
    std::tie(c.player.x, c.player.y) = at.value_or(std::pair{atX, atY});
}

double arrivalOf(const engine::World& world, const ArrivalRule& rule, Side side) {
    switch (side) {
    case Side::up:
        return measured(world, rule.afterUp, false);
    case Side::down:
        return measured(world, rule.afterDown, false);
    case Side::left:
        return measured(world, rule.afterLeft, true);
    case Side::right:
        return measured(world, rule.afterRight, true);
    }
    return 0;
}

void arrive(Player& player, const ArrivalRule& rule, Side side, const WarpCell* cell) {
    const bool alongX = movesX(side);
    // The rule gives way only on the axis being crossed. A cell with just y = 200 on the left side
    // takes x from the rule and y from the cell.
    const bool cellGivesIt = cell && (alongX ? cell->x.has_value() : cell->y.has_value());
    if (!cellGivesIt) (alongX ? player.x : player.y) = arrivalOf(player.world(), rule, side);
    if (cell && cell->x) player.x = *cell->x;
    if (cell && cell->y) player.y = *cell->y;
}

namespace {

std::vector<const ZoneRows*>& families() {
    // Built at the first call, because ZoneRows objects at namespace scope in different files are
    // constructed in no fixed order.
    static std::vector<const ZoneRows*> list;
    return list;
}

constexpr std::string_view sideName(Side s) {
    switch (s) {
    case Side::up:
        return "top";
    case Side::down:
        return "bottom";
    case Side::left:
        return "left";
    case Side::right:
        return "right";
    }
    return "";
}

} // namespace

ZoneRows::ZoneRows(std::string_view tablesName, engine::Type zones,
                   bool (*holdsRoom)(engine::RoomId))
    : tables(tablesName), family(zones), holds(holdsRoom) {
    // Keeps the object's address and never drops it, so a ZoneRows must live as long as the list
    // is read.
    families().push_back(this);
}

std::span<const ZoneRows* const> zoneRows() { return families(); }

bool rowMissing(engine::Type zone, engine::RoomId room) {
    bool covered = false;
    for (const ZoneRows* f : families())
        if (zone.isA(f->family)) {
            if (f->holds(room)) return false;
            covered = true;
        }
    // Still false for a zone that belongs to no registered family, as no table is expected to hold
    // its room.
    return covered;
}

void tellNoRow(const engine::World& world, Side side) {
    world.log(std::string(world.room().name) + " has no row in its warp table: its " +
              std::string(sideName(side)) + " zone leads nowhere");
}

bool cross(engine::World& world, const WarpTable& table, Side side, Player& player,
           const engine::Instance* zone) {
    Crossing c{world, player, side, {}, zone};
    // Asks for any row of the room, so a room that has rows but no cell for this side is not
    // logged.
    if (!table.rowOf(world.room())) tellNoRow(world, side);
    const WarpCell* cell = table.cellFor(world, side, zone);
    // Tells a way shut by its rule from a side without a cell: both end with a null cell, but only
    // the second may still move the player by the arrival rule.
    bool shut = false;
    if (cell && cell->choose) {
        c.to = cell->choose(c);
        if (!c.to.valid()) c.to = cell->to;
        // A rule that chooses no room, where the cell names none, shuts the way for now: the
        // player stays where he is, and only what every crossing does is done.
        shut = !c.to.valid();
        if (shut) cell = nullptr;
    } else if (cell) {
        c.to = cell->to;
    }
    if (cell) {
        if (c.to.valid()) world.goTo(c.to);
        arrive(player, table.arrival, side, cell);
        if (cell->then) cell->then(c);
        // Comes after `then`, so a position written by the effects is cleared of walls as well.
        clearOfWalls(c);
    } else if (table.moveWithoutRow && !shut) {
        arrive(player, table.arrival, side);
    }
    if (table.always) table.always(c);
    return c.to.valid();
}

const StairRow* stairsFrom(std::span<const StairRow> stairs, engine::RoomId room, double x,
                           double y, double roomWidth, double roomHeight) {
    // The first match wins, so a flight without a test must follow the tested flights of the same
    // room.
    for (const StairRow& s : stairs)
        if (s.from == room && (!s.takes || s.takes(x, y, roomWidth, roomHeight))) return &s;
    return nullptr;
}

bool climb(engine::World& world, std::span<const StairRow> stairs, Player& player) {
    const StairRow* way =
        stairsFrom(stairs, world.room(), player.x, player.y, world.roomWidth(), world.roomHeight());
    if (!way) return false;
    Crossing c{world, player, Side::up, way->to};
    world.goTo(way->to);
    // Runs before the coordinates are written, the reverse of cross(): a y set by `then` is always
    // replaced, an x only when the row gives one.
    if (way->then) way->then(c);
    if (way->x) player.x = *way->x;
    player.y = way->y;
    return true;
}

void screenEdgeWarp::created() { takeZoneShape(*this); }

void removeEdgeWarps(engine::World& world) { world.destroy<screenEdgeWarp>(); }

} // namespace kit
