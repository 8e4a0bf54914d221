#include "tools/devtool/ways.hpp"

#include "chapter1/house/links.hpp"
#include "chapter1/john.hpp"
#include "chapter1/state.hpp"
#include "chapter1/woods/grid.hpp"

#include "engine/headless.hpp"

#include "assets/chapter1/rooms.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>

namespace devtool {

namespace {

using chapter1::CH1_john;

constexpr double probeEvery = 9;
/// Steps a way may take to act: the front door lets John in only after a moment.
constexpr int patience = 60;

/// Which woods grid is in play: none yet, the woods of the night, or those of the last walk.
enum class Grid { none, woods, finalAct };

/// The three parts of the night in which the ways differ: before the nightmare, the haunting
/// once the attic is open, and the last walk after the attic.
struct Stage {
    const char* what;
    void (*set)(chapter1::CH1State&);
    engine::RoomId start;
};
const Stage stages[] = {
    {"before the nightmare", [](chapter1::CH1State& s) { s.CH1_HASKEY = 1; }, rm_CH1_START},
    {"with the attic open",
     [](chapter1::CH1State& s) {
         s.CH1_HASKEY = s.CH1_HOUSE = s.CH1_GIRLSPAWN = s.CH1_MANNEQUINS = 1;
         s.CH1_GIRLUP = 1;
         s.CH1_GIRLSCORE = 6;
     },
     rm_CH1_1F_entrance},
    {"after the attic",
     [](chapter1::CH1State& s) {
         s.CH1_HASKEY = s.CH1_HOUSE = s.CH1_GIRLSPAWN = s.CH1_MANNEQUINS = 1;
         s.CH1_GIRLUP = s.CH1_GIRLBOSS = s.CH1_BOSSWIN = 1;
         s.CH1_GIRLSCORE = 6;
     },
     rm_CH1_1F_entrance},
};

/// Where John is: a room, and the cell the woods grid points at when there is one.
struct Node {
    std::string room;
    Grid grid = Grid::none;
    int row = 0, col = 0;
    bool pool = false; ///< a cell that shows any room of the pool: which one does not matter
    std::string key() const {
        return (pool ? std::string("pool") : room) + "/" + std::to_string(int(grid)) + "/" +
               std::to_string(row) + "," + std::to_string(col);
    }
};

class Quiet final : public engine::Log {
public:
    void line(std::string_view) override {}
};

bool declaresTouchOfJohn(const engine::TypeInfo& type) {
    for (const engine::TypeInfo* t = &type; t; t = t->parent) {
        if (!t->declaresTouches) continue;
        return std::any_of(t->ownTouches.begin(), t->ownTouches.end(),
                           [](const auto& h) { return CH1_john::typeInfo().isA(*h.other); });
    }
    return false;
}

bool johnTouches(const engine::TypeInfo& type) {
    const auto& own = CH1_john::typeInfo().ownTouches;
    return std::any_of(own.begin(), own.end(), [&](const auto& h) { return type.isA(*h.other); });
}

/// Something John walks into that does something: a doorway, a warp, a door, a trigger.
bool isWay(const engine::Instance& i) {
    if (i.is<CH1_john>() || i.is<chapter1::CH1_holy>() || i.bounds().empty()) return false;
    return declaresTouchOfJohn(i.type().info()) || johnTouches(i.type().info());
}

/// A world of its own for one look at one room.
struct Visit {
    engine::headless::Outside outside;
    Quiet quiet;
    std::unique_ptr<engine::World> world;
    engine::Ref<CH1_john> john;

    /// John off in the dark outside the room, so that he touches nothing until he is put down.
    bool enter(const Pack& pack, const Stage& stage, const Node& at) {
        auto services = outside.services(*pack.files);
        services.log = &quiet;
        world = std::make_unique<engine::World>(services, *pack.catalog);
        auto& w = *world;
        w.enter(engine::RoomId{pack.catalog->roomNames().front()});
        chapter1::CH1_initGlobals(w);
        stage.set(chapter1::ch1(w));
        chapter1::WoodsGrid* grid = nullptr;
        if (at.grid == Grid::woods) grid = &w.create<chapter1::CH1_woodsnavHANDLER>();
        if (at.grid == Grid::finalAct) grid = &w.create<chapter1::CH1_ENDDEMO_woodsnavHANDLER>();
        const auto* room = pack.catalog->roomNamed(at.room);
        if (!room) return false;
        if (grid) {
            grid->roomrow = at.row;
            grid->roomcol = at.col;
            if (at.pool) grid->woods[at.row][at.col] = engine::RoomId{room->name};
        }
        auto& j = w.create<CH1_john>(-1000, -1000);
        j.debugInvincible = 1;
        john = engine::Ref<CH1_john>(j);
        w.create<chapter1::CH1_holy>(-1000, -1000);
        w.goTo(engine::RoomId{room->name});
        w.step({});
        return w.roomName() == room->name && john;
    }

    Node where() const {
        Node n;
        n.room = std::string(world->roomName());
        const chapter1::WoodsGrid* grid = world->first<chapter1::CH1_woodsnavHANDLER>();
        n.grid = grid ? Grid::woods : Grid::none;
        if (!grid) {
            grid = world->first<chapter1::CH1_ENDDEMO_woodsnavHANDLER>();
            if (grid) n.grid = Grid::finalAct;
        }
        if (grid) {
            n.row = grid->roomrow;
            n.col = grid->roomcol;
            n.pool = std::find(grid->shuffled.begin(), grid->shuffled.end(),
                               std::pair{n.row, n.col}) != grid->shuffled.end();
        }
        return n;
    }

    /// A wall or a way out of the room, other than `except`, that John's shape meets at a point.
    const engine::Instance* blocker(double x, double y,
                                    const engine::Instance* except = nullptr) const {
        const engine::Type kinds[] = {engine::Type::of<chapter1::CH1_COLL>(),
                                      engine::Type::of<chapter1::CH1_houseLink>(),
                                      engine::Type::of<chapter1::CH1_HOUSE_stairtrig>(),
                                      engine::Type::of<chapter1::CH1_HOUSE_exittrig>(),
                                      engine::Type::of<chapter1::CH1_scrnwarp>()};
        const engine::Instance& j = *john.get();
        for (engine::Instance* i : world->all()) {
            if (i == except || !i->active()) continue;
            const bool stops = std::any_of(std::begin(kinds), std::end(kinds),
                                           [&](engine::Type t) { return i->is(t); });
            if (!stops) continue;
            const auto a = j.boundsAt(x, y), b = i->bounds();
            if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom &&
                world->placeMeeting(j, x, y, i->type()))
                return i;
        }
        return nullptr;
    }
};

/// One way out of a room as it is placed, and the points along it that John can stand on.
struct Way {
    std::string type;
    double x, y;
    engine::Instance::Bounds area;
    bool alongX; ///< its long side runs across the room
    std::vector<double> standable;
    double midX() const { return (area.left + area.right) / 2; }
    double midY() const { return (area.top + area.bottom) / 2; }
};

std::vector<Way> waysOf(const Visit& v) {
    std::vector<Way> ways;
    for (engine::Instance* i : v.world->all()) {
        if (!isWay(*i)) continue;
        Way way{std::string(i->type().name()), i->x, i->y, i->bounds(), false, {}};
        way.alongX = way.area.right - way.area.left > way.area.bottom - way.area.top;
        const double from = way.alongX ? way.area.left : way.area.top;
        const double to = way.alongX ? way.area.right : way.area.bottom;
        // John meets it from the room's side: on its edge that faces the middle of the room.
        const double edgeX =
            way.midX() > v.world->roomWidth() / 2.0 ? way.area.left : way.area.right;
        const double edgeY =
            way.midY() > v.world->roomHeight() / 2.0 ? way.area.top : way.area.bottom;
        for (double s = from; s <= to; s += probeEvery) {
            const double px = way.alongX ? s : edgeX, py = way.alongX ? edgeY : s;
            if (!v.blocker(px, py, i)) way.standable.push_back(s);
        }
        ways.push_back(std::move(way));
    }
    return ways;
}

std::string point(double x, double y) {
    return "(" + std::to_string(static_cast<int>(x)) + ", " + std::to_string(static_cast<int>(y)) +
           ")";
}

/// A room John has come into, and the points at which he has.
struct Landed {
    explicit Landed(Node n) : at(std::move(n)) {}
    Node at;
    std::set<std::pair<double, double>> points;
};

/// From where John comes into a room he walks wherever the walls let him, and stops in a way
/// out: every doorway, trigger and thing to pick up must lie on his road, and no road may lead
/// off the screen.
void walkOnFoot(const Pack& pack, const Stage& stage, const Landed& in,
                std::vector<WayFault>& faults) {
    Visit v;
    if (in.points.empty() || !v.enter(pack, stage, in.at)) return;
    const engine::World& w = *v.world;
    const CH1_john& john = *v.john.get();
    constexpr double cell = 9, margin = 90; ///< the grid reaches past the room's edges
    const double width = w.roomWidth(), height = w.roomHeight();
    const int cols = static_cast<int>((width + 2 * margin) / cell) + 1;
    const int rows = static_cast<int>((height + 2 * margin) / cell) + 1;
    const auto at = [&](int c, int r) { return std::pair{c * cell - margin, r * cell - margin}; };
    const engine::Type walls = engine::Type::of<chapter1::CH1_COLL>();

    std::vector<std::uint8_t> reached(static_cast<std::size_t>(cols * rows), 0);
    std::deque<std::pair<int, int>> todo;
    for (auto [x, y] : in.points) {
        const int c = static_cast<int>(std::lround((x + margin) / cell));
        const int r = static_cast<int>(std::lround((y + margin) / cell));
        if (c >= 0 && c < cols && r >= 0 && r < rows) todo.emplace_back(c, r);
    }
    std::vector<const engine::Instance*> ways;
    for (engine::Instance* i : w.all())
        if (isWay(*i)) ways.push_back(i);
    std::vector<bool> met(ways.size(), false);
    bool offScreen = false;
    // Where a wall holds him at an edge of the screen, his head must be on it; where the edge
    // is a way out he is only passing. His head is the top rows of his picture, from his feet.
    double above = 0, leftOf = 0, rightOf = 0;
    if (const engine::SpriteInfo* pic = w.sprite(john.sprite)) {
        const auto px = w.assets().framePixels(john.sprite, 0);
        constexpr int headRows = 3;
        int top = -1, left = pic->width, right = -1;
        for (int r = 0; r < pic->height && (top < 0 || r < top + headRows); ++r)
            for (int c = 0; c < pic->width; ++c) {
                if (px.at(static_cast<std::size_t>(r * pic->width + c)) == 0) continue;
                if (top < 0) top = r;
                left = std::min(left, c);
                right = std::max(right, c);
            }
        const double unit = pic->pixelSize;
        if (top >= 0) {
            above = (double(pic->originY) - top) * unit;
            leftOf = (double(pic->originX) - left) * unit;
            rightOf = (right + 1 - double(pic->originX)) * unit;
        }
    }
    bool headOut = false;
    const auto headLeavesScreen = [&](double x, double y) {
        const struct {
            bool out;
            double dx, dy;
        } edges[] = {
            {y - above < 0, 0, -cell}, {x - leftOf < 0, -cell, 0}, {x + rightOf > width, cell, 0}};
        for (const auto& e : edges) {
            if (!e.out || !w.placeMeeting(john, x + e.dx, y + e.dy, walls)) continue;
            faults.push_back({in.at.room, stage.what +
                                              std::string(", a wall holds John at the edge "
                                                          "with his head off the screen at ") +
                                              point(x, y)});
            return true;
        }
        return false;
    };
    while (!todo.empty()) {
        const auto [c, r] = todo.front();
        todo.pop_front();
        auto& mark = reached[static_cast<std::size_t>(r * cols + c)];
        if (mark) continue;
        mark = 1;
        const auto [x, y] = at(c, r);
        if (w.placeMeeting(john, x, y, walls)) continue;
        const auto box = john.boundsAt(x, y);
        for (std::size_t k = 0; k < ways.size(); ++k) {
            const auto b = ways[k]->bounds();
            if (!met[k] && box.left < b.right && b.left < box.right && box.top < b.bottom &&
                b.top < box.bottom)
                met[k] = true;
        }
        if (v.blocker(x, y)) continue; // through a way out he is gone
        if (!headOut) headOut = headLeavesScreen(x, y);
        if (!offScreen &&
            (box.right <= 0 || box.left >= width || box.bottom <= 0 || box.top >= height)) {
            offScreen = true;
            faults.push_back({in.at.room, stage.what +
                                              std::string(", John can walk off the "
                                                          "screen at ") +
                                              point(x, y)});
        }
        for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nc = c + dc, nr = r + dr;
            if (nc >= 0 && nc < cols && nr >= 0 && nr < rows &&
                !reached[static_cast<std::size_t>(nr * cols + nc)])
                todo.emplace_back(nc, nr);
        }
    }
    for (std::size_t k = 0; k < ways.size(); ++k)
        if (!met[k])
            faults.push_back({in.at.room, stage.what + std::string(", John cannot walk to its ") +
                                              std::string(ways[k]->type().name()) + " at " +
                                              point(ways[k]->x, ways[k]->y)});
}

} // namespace

std::vector<WayFault> checkWays(const Pack& pack) {
    std::vector<WayFault> faults;
    std::set<std::string> reached;
    std::set<std::string> arrivalsSeen;
    for (const Stage& stage : stages) {
        std::deque<Node> todo;
        std::set<std::string> seen;
        std::map<std::string, Landed> landed; ///< by room: where John has come in
        {
            Visit first;
            Node start{std::string(stage.start.name), Grid::woods, 6, 2, false};
            if (stage.start != rm_CH1_START) start.row = 0;
            if (!first.enter(pack, stage, start)) continue;
            todo.push_back(first.where());
        }
        while (!todo.empty()) {
            const Node at = todo.front();
            todo.pop_front();
            if (!seen.insert(at.key()).second) continue;
            reached.insert(at.room);
            Visit look;
            if (!look.enter(pack, stage, at)) continue;
            for (const Way& way : waysOf(look)) {
                Visit walk;
                if (!walk.enter(pack, stage, at)) continue;
                // The same way in a world of its own, and John in the middle of it.
                engine::Instance* here = nullptr;
                for (engine::Instance* i : walk.world->all())
                    if (i->type().name() == way.type && i->x == way.x && i->y == way.y) here = i;
                if (!here) continue;
                const double inX = way.midX(), inY = way.midY();
                walk.john->x = inX;
                walk.john->y = inY;
                // A crossing may lead into the room he left, on another cell of the grid.
                const Node from = walk.where();
                const auto moved = [&] {
                    if (walk.world->roomName() != at.room) return true;
                    const Node now = walk.where();
                    return now.grid == from.grid && now.grid != Grid::none &&
                           (now.row != from.row || now.col != from.col);
                };
                for (int n = 0; n < patience && walk.john && !moved(); ++n) walk.world->step({});
                if (!walk.john && !moved()) continue; // killed, or reading what he walked into
                if (!moved()) continue;
                if (!walk.john) {
                    // Something else took him as he went: nothing is left to wake him.
                    faults.push_back({at.room, stage.what + std::string(", leaving by its ") +
                                                   way.type + " at " + point(inX, inY) +
                                                   " leaves John frozen or gone in " +
                                                   std::string(walk.world->roomName())});
                    continue;
                }
                const Node next = walk.where();
                todo.push_back(next);

                // Where he lands: the one point, or the line along which the way keeps his
                // coordinate, for every point of the way he could have stood on.
                const double outX = walk.john->x, outY = walk.john->y;
                std::vector<std::pair<double, double>> landings;
                if (way.alongX && outX == inX)
                    for (double s : way.standable) landings.emplace_back(s, outY);
                else if (!way.alongX && outY == inY)
                    for (double s : way.standable) landings.emplace_back(outX, s);
                else
                    landings.emplace_back(outX, outY);
                const std::string edge = at.room + " " + way.type + " " + next.room;
                if (!arrivalsSeen.insert(edge).second) continue;
                std::vector<std::string> bad;
                auto& into = landed.try_emplace(next.room, next).first->second;
                for (auto [lx, ly] : landings) {
                    if (const auto* b = walk.blocker(lx, ly)) {
                        const auto box = b->bounds();
                        bad.push_back(point(lx, ly) + " (" + std::string(b->type().name()) +
                                      " from " + point(box.left, box.top) + " to " +
                                      point(box.right, box.bottom) + ")");
                    } else {
                        into.points.emplace(lx, ly);
                    }
                }
                if (!bad.empty())
                    faults.push_back(
                        {next.room, "coming from " + at.room + " by its " + way.type +
                                        ", John lands in a wall or on a way out at " + bad.front() +
                                        (bad.size() > 1 ? " and " + std::to_string(bad.size() - 1) +
                                                              " more points"
                                                        : "")});
            }
        }
        for (const auto& [room, in] : landed) walkOnFoot(pack, stage, in, faults);
    }
    // Every room that the house's doorways or the woods grids name is somewhere to walk to.
    std::set<std::string> named;
    for (const auto& link : chapter1::houseLinks())
        for (engine::RoomId r : {link.room, link.up.to, link.down.to, link.left.to, link.right.to})
            if (r.valid()) named.emplace(r.name);
    {
        Visit boot;
        boot.enter(pack, stages[0], Node{std::string(rm_CH1_START.name), Grid::none, 0, 0, false});
        const chapter1::WoodsGrid* grids[] = {
            &boot.world->create<chapter1::CH1_woodsnavHANDLER>(),
            &boot.world->create<chapter1::CH1_ENDDEMO_woodsnavHANDLER>()};
        for (const auto* grid : grids)
            for (const auto& row : grid->woods)
                for (const auto& cell : row)
                    if (cell) named.emplace(cell->name);
    }
    for (const std::string& room : named)
        if (!reached.contains(room))
            faults.push_back({room, "the house or the woods lead here, but no walk reaches it"});
    return faults;
}

std::vector<Line> arrivalLines(const engine::World& world) {
    if (!world.exists<chapter1::CH1_scrnwarp>()) return {};
    const double w = world.roomWidth(), h = world.roomHeight();
    using chapter1::entryFarX, chapter1::entryFarY, chapter1::entryNear;
    return {{entryNear, 0, entryNear, h},
            {entryFarX, 0, entryFarX, h},
            {0, entryNear, w, entryNear},
            {0, entryFarY, w, entryFarY}};
}

std::vector<std::pair<double, double>> blockedPoints(engine::World& world, const Line& line) {
    std::vector<std::pair<double, double>> out;
    // John himself, standing in for a moment to test his shape.
    auto& john = world.create<CH1_john>(-1000, -1000);
    const double length = std::max(line.x2 - line.x1, line.y2 - line.y1);
    for (double along = 0; along <= length; along += probeEvery) {
        const double x = line.x1 == line.x2 ? line.x1 : line.x1 + along;
        const double y = line.y1 == line.y2 ? line.y1 : line.y1 + along;
        if (world.placeMeeting(john, x, y, engine::Type::of<chapter1::CH1_COLL>()))
            out.emplace_back(x, y);
    }
    john.destroy();
    return out;
}

} // namespace devtool
