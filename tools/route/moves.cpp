#include "tools/route/moves.hpp"

#include "engine/steering.hpp"

#include <algorithm>
#include <cmath>

namespace route {

bool readOpenNote(Run& run) {
    const double w = run.map.width(), h = run.map.height();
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

namespace {

/// Steps in a row of pressing to walk without his body answering, after which he takes it that
/// he cannot move; more than the steps that count as a jam, so that a wall is tried round first.
constexpr int frozenAfter = 8;
/// Taking himself for held, he tries to walk again after this many steps.
constexpr int triesAgainAfter = 10;
/// A step longer than this is no step of his walk (a room change, a warp).
constexpr double longestStep = 40;

/// He pressed to walk where the map shows room to step, with the cross down (a raised cross
/// holds him in its pose): a body free to walk would have answered.
bool pressedToWalk(const Run& run, const Self& self, engine::Type walls) {
    if (run.hands.heldBefore(Control::confirm)) return false;
    const auto box = run.map.spriteBox(self.sprite);
    const double by = self.pace;
    const std::pair<Control, std::pair<double, double>> ways[] = {{Control::up, {0, -by}},
                                                                  {Control::down, {0, by}},
                                                                  {Control::left, {-by, 0}},
                                                                  {Control::right, {by, 0}}};
    for (const auto& [c, d] : ways) {
        if (!run.hands.heldBefore(c)) continue;
        const double x = self.x + d.first, y = self.y + d.second;
        const bool inRoom = x + box.left >= 0 && y + box.top >= 0 &&
                            x + box.right <= run.map.width() && y + box.bottom <= run.map.height();
        if (inRoom && !run.map.blocked(box, x, y, walls)) return true;
    }
    return false;
}

} // namespace

Body body(Run& run, const kit::Facings& f, engine::Type walls) {
    auto& self = run.self;
    const std::pair<engine::SpriteId, Facing> walks[] = {{f.down, Facing::down},
                                                         {f.up, Facing::up},
                                                         {f.right, Facing::right},
                                                         {f.left, Facing::left}};
    if (self.at != run.step) {
        self.at = run.step;
        // His figure, and any likeness of it (his reflection in a mirror, which goes up as he
        // goes down): his own is the one that stands on from where he was, or, new in a room,
        // the one in front of the glass, lowest on the screen.
        std::optional<Sight::Sprite> mine;
        Facing facing = Facing::down;
        const auto near = [&](const Sight::Sprite& d) {
            return self.seen ? std::hypot(d.x - self.x, d.y - self.y) : 1e9;
        };
        constexpr double stoodOn = 60;
        for (const auto& d : run.sight.sprites) {
            std::optional<Facing> way;
            for (const auto& [sprite, w] : walks)
                if (d.sprite == sprite) way = w;
            // The pose's frame is the facing: down 0, up 1, right 2, left 3.
            if (d.sprite == f.cross) way = walks[std::clamp(d.frame, 0, 3)].second;
            if (!way) continue;
            const bool better =
                !mine || (near(d) < stoodOn || near(*mine) < stoodOn ? near(d) < near(*mine)
                                                                     : d.y > mine->y);
            if (better) {
                mine = d;
                facing = *way;
            }
        }
        if (mine) {
            const double dx = std::abs(mine->x - self.x), dy = std::abs(mine->y - self.y);
            const bool answered =
                self.seen && (dx + dy > 0.5 || static_cast<int>(facing) != self.facing);
            if (answered) {
                self.stillPresses = 0;
                // His pace is the step he has taken most often holding one way along it: a wall
                // may cut one short, a hand or a slope may carry him on.
                const bool across =
                    run.hands.heldBefore(Control::left) != run.hands.heldBefore(Control::right);
                const bool along =
                    run.hands.heldBefore(Control::up) != run.hands.heldBefore(Control::down);
                const double stepped = across && !along ? dx : along && !across ? dy : 0;
                if (stepped > 0.5 && stepped <= longestStep &&
                    static_cast<int>(facing) == self.facing) {
                    const int tenths = static_cast<int>(std::lround(stepped * 10));
                    if (++self.steps[tenths] >
                        self.steps[static_cast<int>(std::lround(self.pace * 10))])
                        self.pace = tenths / 10.0;
                }
            } else if (pressedToWalk(run, self, walls) && ++self.stillPresses == frozenAfter) {
                self.heldSince = run.step;
            }
            if (self.stillPresses >= frozenAfter && run.step - self.heldSince >= triesAgainAfter)
                self.stillPresses = 0;
            self.x = mine->x;
            self.y = mine->y;
            self.facing = static_cast<int>(facing);
            self.sprite = mine->sprite;
        }
        self.seen = mine.has_value();
    }
    Body b;
    b.seen = self.seen && run.sight.drawn;
    b.x = self.x;
    b.y = self.y;
    b.facing = static_cast<Facing>(self.facing);
    b.box = run.map.spriteBox(self.sprite.valid() ? self.sprite : f.down);
    b.pace = self.pace;
    b.canMove = b.seen && self.stillPresses < frozenAfter;
    return b;
}

engine::Instance::Bounds bodyOf(const Run& run, engine::SpriteId sprite) {
    return run.map.spriteBox(sprite);
}

std::vector<Map::Zone> drawn(const Run& run, engine::SpriteId sprite) {
    std::vector<Map::Zone> found;
    const auto box = run.map.spriteBox(sprite);
    for (const auto& d : run.sight.all(sprite)) {
        // A picture drawn larger than its art (the rooms of chapter 3 draw theirs at 6.75 times)
        // stands as large on the floor.
        const double sx = std::abs(d.xscale), sy = std::abs(d.yscale);
        found.push_back(
            {{d.x + box.left * sx, d.y + box.top * sy, d.x + box.right * sx, d.y + box.bottom * sy},
             sprite,
             d.frame});
    }
    return found;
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
/// A walker with a longer step (the calm walk's John takes 15 px) overshoots those bounds: for
/// him they grow to half his step, so that he neither sways about a point nor stops short of it.
double halfStep(const Body& who) { return who.pace / 2 + 1; }

/// A body's box at (x, y) overlaps a box.
bool overlaps(const engine::Instance::Bounds& body, double x, double y,
              const engine::Instance::Bounds& b) {
    return x + body.left < b.right && x + body.right > b.left && y + body.top < b.bottom &&
           y + body.bottom > b.top;
}

bool meet(const engine::Instance::Bounds& a, const engine::Instance::Bounds& b) {
    return a.left < b.right && a.right > b.left && a.top < b.bottom && a.bottom > b.top;
}

/// The floor of the ways out he keeps clear of in this room: the pictures of `Run::avoid` where
/// the picture shows them or, hidden by the dark, where he last saw them, and the spots where a
/// step has taken him out of the room before.
std::vector<engine::Instance::Bounds> waysOut(Run& run) {
    auto& seen = run.watch.waysSeen;
    if (run.sight.drawn) {
        // What the dark keeps from him he takes to be where it was, till the light shows its
        // place; anything else he sees afresh.
        std::erase_if(seen, [&](const Watch::Way& w) {
            return !run.sight.dark() ||
                   run.sight.lit((w.box.left + w.box.right) / 2, (w.box.top + w.box.bottom) / 2);
        });
        for (engine::SpriteId s : run.avoid)
            for (const auto& d : drawn(run, s)) {
                std::erase_if(seen, [&](const Watch::Way& w) { return meet(w.box, d.box); });
                seen.push_back({s, d.box});
            }
    }
    std::vector<engine::Instance::Bounds> ways;
    for (const auto& w : seen)
        if (std::find(run.avoid.begin(), run.avoid.end(), w.sprite) != run.avoid.end())
            ways.push_back(w.box);
    if (!run.avoid.empty())
        for (const auto& t : run.thrown)
            if (t.room == run.map.roomName()) ways.push_back(t.box);
    return ways;
}

/// Where he may not stand: in a wall, or on a way out that he does not mean to take.
engine::Blocked blockedFor(Run& run, const Body& who, engine::Type walls,
                           const std::vector<Map::Zone>& allowed = {}) {
    // The ways out he keeps clear of, but for those he means to take.
    std::vector<Map::Zone> shut;
    for (const auto& way : waysOut(run))
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&](const Map::Zone& a) { return meet(a.box, way); }))
            shut.push_back({way});
    for (const auto& b : run.keepOff) shut.push_back({b});
    if (run.keepOffEdges) {
        // The last few px before each edge: a way out lies just past some of them. The side he
        // walks off, to a zone past it, stays open.
        constexpr double band = 8, far = 1e6;
        const double w = run.map.width(), h = run.map.height();
        const auto walksOff = [&](auto past) {
            return std::any_of(allowed.begin(), allowed.end(), past);
        };
        if (!walksOff([](const Map::Zone& z) { return z.box.bottom <= 0; }))
            shut.push_back({{-far, -far, far, band}});
        if (!walksOff([h](const Map::Zone& z) { return z.box.top >= h; }))
            shut.push_back({{-far, h - band, far, far}});
        if (!walksOff([](const Map::Zone& z) { return z.box.right <= 0; }))
            shut.push_back({{-far, -far, band, far}});
        if (!walksOff([w](const Map::Zone& z) { return z.box.left >= w; }))
            shut.push_back({{w - band, -far, far, far}});
    }
    return [&map = run.map, box = who.box, walls, shut](double x, double y) {
        if (map.blocked(box, x, y, walls)) return true;
        return std::any_of(shut.begin(), shut.end(),
                           [&](const Map::Zone& z) { return overlaps(box, x, y, z.box); });
    };
}

engine::Box roomBox(const Run& run) { return {0, 0, run.map.width(), run.map.height()}; }

bool searchWay(Run& run, const Body& who, engine::Type walls, double x, double y,
               const std::vector<Map::Zone>& allowed = {}) {
    auto& m = run.memory;
    const auto way = engine::findPath(who.x, who.y, x, y, cell, roomBox(run),
                                      blockedFor(run, who, walls, allowed));
    m.way.clear();
    m.goalX = x;
    m.goalY = y;
    m.wayRoom = run.map.roomName();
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
    const bool moved = std::abs(who.x - m.lastX) + std::abs(who.y - m.lastY) > 0.5;
    m.lastX = who.x;
    m.lastY = who.y;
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
        if (!run.map.blocked(who.box, who.x + sx, who.y + sy, walls)) {
            m.wiggleWay = c;
            break;
        }
    }
}

/// Heading along one axis for a point that lies within his slack across it, he may stand a few
/// px off the line of a narrow gap, so that the edge of a wall beside it stops him: then he
/// steps onto the point's line as he goes on, where the way on from it is open. A few tries
/// at most, so that he never sways about a line that lets no one by.
void lineUp(Run& run, const Body& who, engine::Type walls, double dx, double dy, double within) {
    auto& m = run.memory;
    constexpr double onTheLine = 0.5;
    const bool across = std::abs(dx) > within && std::abs(dy) <= within && std::abs(dy) > onTheLine;
    const bool along = std::abs(dy) > within && std::abs(dx) <= within && std::abs(dx) > onTheLine;
    const double sx = across ? std::copysign(who.pace, dx) : 0;
    const double sy = along ? std::copysign(who.pace, dy) : 0;
    const double lx = along ? who.x + dx : who.x, ly = across ? who.y + dy : who.y;
    const auto wall = [&](double x, double y) { return run.map.blocked(who.box, x, y, walls); };
    if ((!across && !along) || !wall(who.x + sx, who.y + sy) || wall(lx, ly) ||
        wall(lx + sx, ly + sy)) {
        m.liningUp = 0;
        return;
    }
    constexpr int triesAtMost = 4;
    if (++m.liningUp > triesAtMost) return;
    if (across)
        run.hands.hold(dy > 0 ? Control::down : Control::up);
    else
        run.hands.hold(dx > 0 ? Control::right : Control::left);
}

} // namespace

namespace {

/// Walks toward a point as walkTo does, where the ways out in `allowed` do not stand in his way.
bool walkToward(Run& run, const Body& who, engine::Type walls, double x, double y, double near,
                const std::vector<Map::Zone>& allowed) {
    if (!who) return false;
    auto& m = run.memory;
    const double dx = x - who.x, dy = y - who.y;
    if (std::hypot(dx, dy) <= std::max({near, closeEnough, halfStep(who)})) return true;
    if (wiggling(run)) return false;
    const bool fresh = m.goalX == x && m.goalY == y && m.wayRoom == run.map.roomName() &&
                       m.wayAge < replanEvery && !m.way.empty();
    if (!fresh && !searchWay(run, who, walls, x, y, allowed)) {
        // No way is known from here: head straight for it and let the jam rule shake him free.
        m.way = {{x, y}};
    }
    ++m.wayAge;
    // A point of the way is passed once he is near it, or once no step of his would bring him
    // nearer along either axis (a long stride may stop him just short of it against a wall).
    constexpr double slack = 5;
    const double within = std::max(slack, who.pace / 2);
    const auto passed = [&](std::pair<double, double> p) {
        const double ax = p.first - who.x, ay = p.second - who.y;
        return std::hypot(ax, ay) < std::max(reached, halfStep(who)) ||
               (std::abs(ax) <= within && std::abs(ay) <= within);
    };
    while (m.way.size() > 1 && passed(m.way.front())) m.way.erase(m.way.begin());
    const auto [px, py] = m.way.front();
    holdToward(run, px - who.x, py - who.y, within);
    lineUp(run, who, walls, px - who.x, py - who.y, within);
    watchForJam(run, who, walls, px - who.x, py - who.y);
    return false;
}

} // namespace

bool keptClear(Run& run, const engine::Instance::Bounds& body, double x, double y) {
    for (const auto& way : waysOut(run))
        if (overlaps(body, x, y, way)) return true;
    return std::any_of(run.keepOff.begin(), run.keepOff.end(),
                       [&](const engine::Instance::Bounds& b) { return overlaps(body, x, y, b); });
}

bool walkTo(Run& run, const Body& who, engine::Type walls, double x, double y, double near) {
    return walkToward(run, who, walls, x, y, near, {});
}

bool walkInto(Run& run, const Body& who, engine::Type walls, engine::SpriteId thing) {
    // What he has seen here and lost again in the dark he goes back to where he saw it, until
    // the light shows its place empty; what he has not seen yet he goes looking for.
    auto zones = drawn(run, thing);
    auto& seen = run.memory.lastSeen;
    const std::string_view what = thing.name, room = run.map.roomName();
    if (!zones.empty()) {
        seen = {std::string(what), std::string(room), {}};
        for (const auto& z : zones) seen.boxes.push_back(z.box);
    } else if (run.sight.dark()) {
        const bool kept = seen.what == what && seen.room == room &&
                          std::any_of(seen.boxes.begin(), seen.boxes.end(), [&](const auto& b) {
                              return !run.sight.lit((b.left + b.right) / 2, (b.top + b.bottom) / 2);
                          });
        if (!kept) {
            seen = {};
            searchTheDark(run, who, walls);
            return false;
        }
        for (const auto& b : seen.boxes) zones.push_back({b});
    }
    return walkInto(run, who, walls, zones);
}

bool walkInto(Run& run, const Body& who, engine::Type walls,
              const std::vector<Map::Zone>& targets) {
    if (!who) return false;
    run.meantAt = run.step;
    const auto meets = [&](double x, double y) {
        for (const auto& t : targets)
            if (x + who.box.left < t.box.right && x + who.box.right > t.box.left &&
                y + who.box.top < t.box.bottom && y + who.box.bottom > t.box.top)
                return true;
        return false;
    };
    if (meets(who.x, who.y)) return true;
    auto& m = run.memory;
    // On the way to a spot chosen lately, into a zone that is still there: walk on.
    const auto zoneAt = [&](double cx, double cy) {
        return std::any_of(targets.begin(), targets.end(),
                           [&](const Map::Zone& t) { return t.cx() == cx && t.cy() == cy; });
    };
    if (m.zone && m.wayRoom == run.map.roomName() && m.wayAge < replanEvery &&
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
            holdToward(run, m.zone->first - who.x, m.zone->second - who.y, 0);
        }
        return false;
    }
    m.pushing = 0;
    // Spots of the targets where he may stand, nearest first. A zone beyond the room's edge
    // (the woods' border warps) is reached by walking to the edge and on into it.
    struct Spot {
        double x, y;
        const Map::Zone* target;
    };
    std::vector<Spot> spots;
    const auto room = roomBox(run);
    const auto blocked = blockedFor(run, who, walls, targets);
    constexpr double step = 8, inset = 12;
    // A zone set into a wall (a door) is reached from just in front of it.
    for (double margin : {0.0, 16.0, 32.0}) {
        for (const auto& t : targets) {
            const auto& b = t.box;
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
                    spots.push_back({sx, sy, &t});
                }
        }
        if (!spots.empty()) break;
    }
    if (spots.empty()) return false;
    const double hx = who.x, hy = who.y;
    const auto dist = [&](const Spot& p) { return std::hypot(p.x - hx, p.y - hy); };
    std::sort(spots.begin(), spots.end(),
              [&](const Spot& a, const Spot& b) { return dist(a) < dist(b); });
    const auto walkOn = [&](const Spot& s) {
        const std::pair centre{s.target->cx(), s.target->cy()};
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

bool walkOff(Run& run, const Body& who, engine::Type walls, kit::Side side) {
    if (!who) return false;
    const auto stretches = run.map.edge(side, who.box, walls);
    // He goes out well clear of the corners, where he might cross another side instead, or
    // as he thinks he did; where only a corner is open, he goes there.
    constexpr double clear = 60;
    const bool across = side == kit::Side::up || side == kit::Side::down;
    const double length = across ? run.map.width() : run.map.height();
    std::vector<Map::Zone> clearOfCorners;
    for (auto z : stretches) {
        double& from = across ? z.box.left : z.box.top;
        double& to = across ? z.box.right : z.box.bottom;
        from = std::max(from, clear);
        to = std::min(to, length - clear);
        if (to > from) clearOfCorners.push_back(z);
    }
    return walkInto(run, who, walls, clearOfCorners.empty() ? stretches : clearOfCorners);
}

void walkThrough(Run& run, const Body& who, engine::Type walls, DrawnWay way) {
    if (!who) return;
    run.meantAt = run.step;
    const bool across = way.side == kit::Side::up || way.side == kit::Side::down;
    // How far he stands out of line with the way, and how far on toward it past its spot.
    const double off = across ? who.x - way.x : who.y - way.y;
    const double on = way.side == kit::Side::up     ? way.y - who.y
                      : way.side == kit::Side::down ? who.y - way.y
                      : way.side == kit::Side::left ? way.x - who.x
                                                    : who.x - way.x;
    constexpr double inLine = 14, atTheSpot = -12;
    if (on < atTheSpot || std::abs(off) > inLine) {
        walkTo(run, who, walls, way.x, way.y, 10);
        return;
    }
    auto& m = run.memory;
    // Held: no nearer through it than in the last step, however he moved along it.
    const bool held = std::abs(across ? who.y - m.lastY : who.x - m.lastX) < 0.5;
    m.lastX = who.x;
    m.lastY = who.y;
    m.throughHeld = held ? m.throughHeld + 1 : 0;
    // A narrow gap (a door in a wall) may not let him by where he stands: he edges along the
    // wall a few px at a time, a step on the slant into it and a straight step back across,
    // and tries to go on at each place.
    constexpr int heldFor = 3;
    if (m.throughHeld < heldFor) {
        run.hands.hold(sideControl(way.side));
        if (across)
            holdToward(run, way.x - who.x, 0);
        else
            holdToward(run, 0, way.y - who.y);
        return;
    }
    constexpr double edgeAtMost = 10;
    if (off * m.edging > edgeAtMost) m.edging = -m.edging;
    const Control back = across ? (m.edging > 0 ? Control::left : Control::right)
                                : (m.edging > 0 ? Control::up : Control::down);
    const Control along = across ? (m.edging > 0 ? Control::right : Control::left)
                                 : (m.edging > 0 ? Control::down : Control::up);
    if (m.throughHeld % 2 == 1) {
        run.hands.hold(sideControl(way.side));
        run.hands.hold(back);
    } else {
        run.hands.hold(along);
    }
}

engine::Instance::Bounds pastTheWay(DrawnWay way) {
    // Its width each way of its spot, from a little past the spot on.
    const double half = way.halfWidth;
    constexpr double beyond = 40, far = 1e6;
    switch (way.side) {
    case kit::Side::up:
        return {way.x - half, -far, way.x + half, way.y - beyond};
    case kit::Side::down:
        return {way.x - half, way.y + beyond, way.x + half, far};
    case kit::Side::left:
        return {-far, way.y - half, way.x - beyond, way.y + half};
    case kit::Side::right:
        break;
    }
    return {way.x + beyond, way.y - half, far, way.y + half};
}

Facing facingToward(double x, double y, double tx, double ty) {
    const double dx = tx - x, dy = ty - y;
    if (std::abs(dx) > std::abs(dy)) return dx > 0 ? Facing::right : Facing::left;
    return dy > 0 ? Facing::down : Facing::up;
}

Facing facingAt(const Body& who, const kit::Facings& facings, double tx, double ty) {
    const double dx = tx - who.x, dy = ty - who.y;
    const Facing now = facingOf(who, facings);
    // How far it lies ahead along the present facing, and how far off to the side.
    const double ahead = now == Facing::right  ? dx
                         : now == Facing::left ? -dx
                         : now == Facing::down ? dy
                                               : -dy;
    const double aside = now == Facing::right || now == Facing::left ? std::abs(dy) : std::abs(dx);
    if (ahead > 0 && ahead * 2 >= aside) return now;
    return facingToward(who.x, who.y, tx, ty);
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

Control sideControl(kit::Side side) {
    switch (side) {
    case kit::Side::up:
        return Control::up;
    case kit::Side::down:
        return Control::down;
    case kit::Side::left:
        return Control::left;
    case kit::Side::right:
        return Control::right;
    }
    return Control::up;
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

std::optional<Sight::Sprite> lookFor(Run& run, const Body& who, engine::Type walls,
                                     std::span<const engine::SpriteId> things,
                                     std::span<const std::pair<double, double>> spots) {
    auto& look = run.memory.look;
    for (engine::SpriteId s : things)
        if (const auto seen = run.sight.first(s)) {
            look.seen = true;
            look.x = seen->x;
            look.y = seen->y;
            look.at = run.step;
            return seen;
        }
    if (look.seen)
        return Sight::Sprite{.sprite = things.empty() ? engine::SpriteId{} : things.front(),
                             .x = look.x,
                             .y = look.y};
    if (!who || spots.empty()) return std::nullopt;
    const auto [x, y] = spots[static_cast<std::size_t>(look.spot) % spots.size()];
    constexpr double there = 24;
    if (look.held == 0 && look.turn % 4 == 0 && !walkTo(run, who, walls, x, y, there))
        return std::nullopt;
    if (turnTheLight(run, who)) ++look.spot;
    return std::nullopt;
}

void searchTheDark(Run& run, const Body& who, engine::Type walls) {
    if (!who) return;
    auto& look = run.memory.look;
    // The room's middle, then its four quarters.
    static constexpr std::pair<double, double> spots[] = {
        {0.5, 0.5}, {0.3, 0.35}, {0.7, 0.35}, {0.7, 0.7}, {0.3, 0.7}};
    const auto [fx, fy] = spots[static_cast<std::size_t>(look.spot) % std::size(spots)];
    // A spot he cannot reach he looks round from where the walls have held him.
    constexpr int giveUp = 200;
    if (look.held == 0 && look.turn % 4 == 0) {
        if (++look.walking < giveUp &&
            !walkTo(run, who, walls, fx * run.map.width(), fy * run.map.height(), 24))
            return;
        look.walking = 0;
    }
    if (turnTheLight(run, who)) ++look.spot;
}

bool turnTheLight(Run& run, const Body& who) {
    auto& look = run.memory.look;
    static constexpr Facing ways[] = {Facing::up, Facing::right, Facing::down, Facing::left};
    // A tap turns him, and his light with him; then he holds still and looks that way.
    constexpr int lookEach = 6;
    const Facing want = ways[look.turn % 4];
    if (look.held == 0 && who.facing != want) run.hands.hold(controlOf(want));
    if (++look.held < lookEach) return false;
    look.held = 0;
    return ++look.turn % 4 == 0;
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
