#include "tools/route/moves.hpp"

#include "engine/steering.hpp"

#include <algorithm>
#include <cmath>

namespace route {

bool readOpenNote(Run& run) {
    const double w = run.world.roomWidth(), h = run.world.roomHeight();
    if (!run.sight.showsPage(w, h)) return false;
    // Down moves the text a line for each press, so it is pressed afresh each time.
    run.hands.tap(run.sight.showsPageEnd(w, h) ? Control::confirm : Control::down);
    return true;
}

void chooseRow(Run& run, int cursor, int target) {
    if (cursor < target)
        run.hands.tap(Control::down);
    else if (cursor > target)
        run.hands.tap(Control::up);
    else
        run.hands.tap(Control::confirm);
}

Body body(Run& run, engine::Type player) {
    Body b;
    b.self = run.world.first(player);
    b.walker = dynamic_cast<kit::Walker*>(b.self);
    return b;
}

engine::Instance::Bounds bodyOf(const engine::World& world, engine::SpriteId sprite) {
    const auto* info = world.sprite(sprite);
    if (!info) return {-8, -8, 8, 8};
    const double px = info->pixelSize, ox = info->originX, oy = info->originY;
    return {(info->box.left - ox) * px, (info->box.top - oy) * px, (info->box.right + 1 - ox) * px,
            (info->box.bottom + 1 - oy) * px};
}

engine::Instance::Bounds bodyOf(const Body& who) {
    auto b = who.self->bounds();
    b.left -= who.self->x;
    b.right -= who.self->x;
    b.top -= who.self->y;
    b.bottom -= who.self->y;
    return b;
}

void holdToward(Run& run, double dx, double dy, double slack) {
    if (dx > slack) run.hands.hold(Control::right);
    if (dx < -slack) run.hands.hold(Control::left);
    if (dy > slack) run.hands.hold(Control::down);
    if (dy < -slack) run.hands.hold(Control::up);
}

namespace {

constexpr double cell = 24;     ///< the grid the way is searched on
constexpr int replanEvery = 45; ///< steps before a way is searched afresh
constexpr int stuckSteps = 6;   ///< steps without moving that count as a jam
constexpr double reached = 7;   ///< a point of the way counts as reached this near
/// Nearer than this to a point, a step toward it may not come closer: a step is 10 px, and a
/// direction is held only for more than 5 px (holdToward's slack) on its axis.
constexpr double closeEnough = 8;

/// Where he may not stand: in a wall, or on a way out that he does not mean to take.
engine::Blocked blockedFor(Run& run, const Body& who, engine::Type walls,
                           const std::vector<engine::Instance*>& allowed = {}) {
    return [&world = run.world, self = who.self, walls, avoid = run.avoid, allowed](double x,
                                                                                    double y) {
        if (world.placeMeeting(*self, x, y, walls)) return true;
        for (engine::Type t : avoid)
            if (engine::Instance* other = world.placeMeeting(*self, x, y, t))
                if (std::find(allowed.begin(), allowed.end(), other) == allowed.end()) return true;
        return false;
    };
}

engine::Box roomBox(const engine::World& world) {
    return {0, 0, double(world.roomWidth()), double(world.roomHeight())};
}

bool searchWay(Run& run, const Body& who, engine::Type walls, double x, double y,
               const std::vector<engine::Instance*>& allowed = {}) {
    auto& m = run.memory;
    const auto way = engine::findPath(who.self->x, who.self->y, x, y, cell, roomBox(run.world),
                                      blockedFor(run, who, walls, allowed));
    m.way.clear();
    m.goalX = x;
    m.goalY = y;
    m.wayRoom = run.world.roomName();
    m.wayAge = 0;
    if (!way) return false;
    // The search lets him start from the cell he stands in, whose centre may lie in what he
    // keeps clear of (a doorway beside his arrival point): such points are left out.
    const auto blocked = blockedFor(run, who, walls, allowed);
    for (std::size_t i = 1; i < way->size(); ++i) {
        const auto& p = way->points()[i];
        if (i + 1 < way->size() && blocked(p.x, p.y)) continue;
        m.way.emplace_back(p.x, p.y);
    }
    if (m.way.empty()) m.way.emplace_back(x, y);
    return true;
}

/// A sidestep out of a jam: a few steps across the way he was trying to go.
bool wiggling(Run& run) {
    auto& m = run.memory;
    if (m.wiggle <= 0) return false;
    --m.wiggle;
    run.hands.hold(m.wiggleWay);
    return true;
}

void watchForJam(Run& run, const Body& who, engine::Type walls, double dx, double dy) {
    auto& m = run.memory;
    const bool moved = std::abs(who.self->x - m.lastX) + std::abs(who.self->y - m.lastY) > 0.5;
    m.lastX = who.self->x;
    m.lastY = who.self->y;
    m.stuck = moved ? 0 : m.stuck + 1;
    if (m.stuck < stuckSteps) return;
    m.stuck = 0;
    m.way.clear();
    m.wiggle = 5;
    // His own whim, not the game's dice: the game's draws stay as they would be without him.
    const bool across = (run.whim() & 1) == 0;
    const bool alongX = std::abs(dx) > std::abs(dy);
    const Control side1 = alongX ? Control::up : Control::left;
    const Control side2 = alongX ? Control::down : Control::right;
    const Control back =
        alongX ? (dx > 0 ? Control::left : Control::right) : (dy > 0 ? Control::up : Control::down);
    // A step across the way first; wedged in a corner where neither side is open, back out.
    const Control ways[] = {across ? side1 : side2, across ? side2 : side1, back};
    m.wiggleWay = ways[0];
    for (Control c : ways) {
        const double sx = c == Control::left ? -10 : c == Control::right ? 10 : 0;
        const double sy = c == Control::up ? -10 : c == Control::down ? 10 : 0;
        if (!run.world.placeMeeting(*who.self, who.self->x + sx, who.self->y + sy, walls)) {
            m.wiggleWay = c;
            break;
        }
    }
}

} // namespace

namespace {

/// Walks toward a point as walkTo does, where the ways out in `allowed` do not stand in his way.
bool walkToward(Run& run, const Body& who, engine::Type walls, double x, double y, double near,
                const std::vector<engine::Instance*>& allowed) {
    if (!who) return false;
    auto& m = run.memory;
    const double dx = x - who.self->x, dy = y - who.self->y;
    if (std::hypot(dx, dy) <= std::max(near, closeEnough)) return true;
    if (wiggling(run)) return false;
    const bool fresh = m.goalX == x && m.goalY == y && m.wayRoom == run.world.roomName() &&
                       m.wayAge < replanEvery && !m.way.empty();
    if (!fresh && !searchWay(run, who, walls, x, y, allowed)) {
        // No way is known from here: head straight for it and let the jam rule shake him free.
        m.way = {{x, y}};
    }
    ++m.wayAge;
    while (m.way.size() > 1 && std::hypot(m.way.front().first - who.self->x,
                                          m.way.front().second - who.self->y) < reached)
        m.way.erase(m.way.begin());
    const auto [px, py] = m.way.front();
    holdToward(run, px - who.self->x, py - who.self->y);
    watchForJam(run, who, walls, px - who.self->x, py - who.self->y);
    return false;
}

} // namespace

bool walkTo(Run& run, const Body& who, engine::Type walls, double x, double y, double near) {
    return walkToward(run, who, walls, x, y, near, {});
}

bool walkInto(Run& run, const Body& who, engine::Type walls, engine::Type target) {
    return walkInto(run, who, walls, run.world.all(target));
}

bool walkInto(Run& run, const Body& who, engine::Type walls,
              const std::vector<engine::Instance*>& targets) {
    if (!who) return false;
    const auto meets = [&](double x, double y) {
        const auto mine = who.self->shapeAt(x, y);
        for (engine::Instance* t : targets)
            if (overlaps(mine, t->shape())) return true;
        return false;
    };
    if (meets(who.self->x, who.self->y)) return true;
    auto& m = run.memory;
    // On the way to a spot chosen lately, into a zone that is still there: walk on.
    const auto zoneAt = [&](double cx, double cy) -> const engine::Instance* {
        for (engine::Instance* t : targets) {
            const auto b = t->bounds();
            if ((b.left + b.right) / 2 == cx && (b.top + b.bottom) / 2 == cy) return t;
        }
        return nullptr;
    };
    if (m.zone && m.wayRoom == run.world.roomName() && m.wayAge < replanEvery &&
        zoneAt(m.zone->first, m.zone->second)) {
        if (walkToward(run, who, walls, m.goalX, m.goalY, closeEnough, targets)) {
            // At the spot, on into the zone; a spot from which a wall keeps him out of it is
            // given up for another.
            constexpr int pushAtMost = 20;
            if (++m.pushing > pushAtMost) {
                m.badSpots.emplace_back(m.goalX, m.goalY);
                m.zone.reset();
                m.pushing = 0;
                return false;
            }
            holdToward(run, m.zone->first - who.self->x, m.zone->second - who.self->y, 0);
        }
        return false;
    }
    m.pushing = 0;
    // Spots of the targets where he may stand, nearest first. A zone beyond the room's edge
    // (the woods' border warps) is reached by walking to the edge and on into it.
    struct Spot {
        double x, y;
        const engine::Instance* target;
    };
    std::vector<Spot> spots;
    const auto room = roomBox(run.world);
    const auto blocked = blockedFor(run, who, walls, targets);
    constexpr double step = 8, inset = 12;
    // A zone set into a wall (a door) is reached from just in front of it.
    for (double margin : {0.0, 16.0, 32.0}) {
        for (engine::Instance* t : targets) {
            const auto b = t->bounds();
            for (double y = b.top - margin + step / 2; y < b.bottom + margin; y += step)
                for (double x = b.left - margin + step / 2; x < b.right + margin; x += step) {
                    const double sx = std::clamp(x, room.left + inset, room.right - inset);
                    const double sy = std::clamp(y, room.top + inset, room.bottom - inset);
                    if (blocked(sx, sy)) continue;
                    if (!spots.empty() && spots.back().x == sx && spots.back().y == sy) continue;
                    if (std::any_of(m.badSpots.begin(), m.badSpots.end(), [&](const auto& bad) {
                            return std::hypot(bad.first - sx, bad.second - sy) < step * 2;
                        }))
                        continue;
                    spots.push_back({sx, sy, t});
                }
        }
        if (!spots.empty()) break;
    }
    if (spots.empty()) return false;
    const double hx = who.self->x, hy = who.self->y;
    const auto dist = [&](const Spot& p) { return std::hypot(p.x - hx, p.y - hy); };
    std::sort(spots.begin(), spots.end(),
              [&](const Spot& a, const Spot& b) { return dist(a) < dist(b); });
    const auto walkOn = [&](const Spot& s) {
        const auto b = s.target->bounds();
        const std::pair centre{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
        const bool there = walkToward(run, who, walls, s.x, s.y, closeEnough, targets);
        m.zone = centre;
        // At the spot and still outside: on into the zone.
        if (there) holdToward(run, centre.first - hx, centre.second - hy, 0);
    };
    constexpr std::size_t tries = 6;
    for (std::size_t i = 0; i < spots.size() && i < tries; ++i)
        if (searchWay(run, who, walls, spots[i].x, spots[i].y, targets)) {
            walkOn(spots[i]);
            return false;
        }
    walkOn(spots.front());
    return false;
}

Facing facingOf(const Body& who, const kit::Facings& f) {
    const auto d = who.walker->lastdir;
    return d == f.up      ? Facing::up
           : d == f.right ? Facing::right
           : d == f.left  ? Facing::left
                          : Facing::down;
}

Facing facingToward(double x, double y, double tx, double ty) {
    const double dx = tx - x, dy = ty - y;
    if (std::abs(dx) > std::abs(dy)) return dx > 0 ? Facing::right : Facing::left;
    return dy > 0 ? Facing::down : Facing::up;
}

Facing facingAt(const Body& who, const kit::Facings& facings, double tx, double ty) {
    const double dx = tx - who.self->x, dy = ty - who.self->y;
    const Facing now = facingOf(who, facings);
    // How far it lies ahead along the present facing, and how far off to the side.
    const double ahead = now == Facing::right  ? dx
                         : now == Facing::left ? -dx
                         : now == Facing::down ? dy
                                               : -dy;
    const double aside = now == Facing::right || now == Facing::left ? std::abs(dy) : std::abs(dx);
    if (ahead > 0 && ahead * 2 >= aside) return now;
    return facingToward(who.self->x, who.self->y, tx, ty);
}

Facing postFacing(int pos) {
    switch (pos) {
    case 1:
        return Facing::up;
    case 2:
        return Facing::right;
    case 3:
        return Facing::down;
    default:
        return Facing::left;
    }
}

Control controlOf(Facing f) {
    switch (f) {
    case Facing::down:
        return Control::down;
    case Facing::up:
        return Control::up;
    case Facing::right:
        return Control::right;
    case Facing::left:
        return Control::left;
    }
    return Control::down;
}

void crossToward(Run& run, const Body& who, const kit::Facings& facings, Facing want,
                 bool lightOn) {
    if (!who) return;
    if (facingOf(who, facings) != want) {
        // The pose keeps the facing: the cross comes down for the one step of turning.
        run.hands.hold(controlOf(want));
        return;
    }
    // Held, but the light is out (a repel, or held since before he could move): let go for a
    // step, and raise it again in the next.
    if (run.hands.heldBefore(Control::confirm) && !lightOn) return;
    run.hands.hold(Control::confirm);
}

} // namespace route
