// Goals of St. Ivar's, played from what the picture shows: the church's seven rooms walked by the
// candle stand that burns for John's room and the ghost's, the ghost found by its cold and worn
// down with the cross between its dashes, the stair under B2, the sexton's board read for the
// floor of the third cellar and that floor walked stone by stone to the back stair.
#include "tools/route/chapter2_church_goals.hpp"
#include "tools/route/chapter2_goals.hpp"

#include "tools/route/moves.hpp"

#include "chapter2/cemetery/props.hpp"
#include "chapter2/cemetery/tomb.hpp"
#include "chapter2/church/confession.hpp"
#include "chapter2/church/floor.hpp"
#include "chapter2/church/props.hpp"
#include "chapter2/john.hpp"
#include "chapter2/notes.hpp"
#include "chapter2/state.hpp"
#include "chapter2/warps.hpp"

#include "assets/chapter2/cemetery.hpp"
#include "assets/chapter2/church.hpp"
#include "assets/chapter2/demons.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/kit/sprites.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

namespace route {

namespace {

using engine::RoomId;
using engine::Type;
using Point = std::pair<double, double>;

Type walls() { return Type::of<chapter2::CH2_COLL>(); }
Body john(Run& run) { return chapter2John(run); }
bool free(const Body& b) { return b && b.canMove; }
bool in(const Run& run, RoomId room) { return run.inRoom(room.name); }

const std::array<engine::SpriteId, 4>& auras() {
    // By Facing: down, up, right, left.
    static const std::array<engine::SpriteId, 4> a{spr_CH2_actualHolyDOWN, spr_CH2_actualHolyUP,
                                                   spr_CH2_actualHolyRIGHT, spr_CH2_actualHolyLEFT};
    return a;
}
bool crossShines(const Run& run) {
    return std::any_of(auras().begin(), auras().end(),
                       [&](engine::SpriteId s) { return run.sight.shows(s); });
}

// ---- What he has learned of the church --------------------------------------------------------

/// The church as a player comes to know it: its rooms on their grid (column A to C, row 1 to 3)
/// and the ways he has walked between them.
struct Cell {
    RoomId room;
    int col, row;
};
const std::array<Cell, 7>& cells() {
    static const std::array<Cell, 7> all{{{rm_CH2_B1_notRoom, 1, 0},
                                          {rm_CH2_C1_crossRoom, 2, 0},
                                          {rm_CH2_A2_thouRoom, 0, 1},
                                          {rm_CH2_B2_killRoom, 1, 1},
                                          {rm_CH2_C2_loreDemonRoom, 2, 1},
                                          {rm_CH2_A3_shaltRoom, 0, 2},
                                          {rm_CH2_B3_entrance, 1, 2}}};
    return all;
}
bool churchRoom(const Run& run) {
    return std::any_of(cells().begin(), cells().end(),
                       [&](const Cell& c) { return in(run, c.room); });
}

/// A way between two rooms: over a side, or, with none, by a door in the room; by way of a place
/// in the room first when the side's gap is only part of it.
struct Door {
    RoomId from;
    std::optional<Side> side;
    RoomId to;
    std::optional<Point> via = std::nullopt;
};
const std::vector<Door>& doors() {
    static const std::vector<Door> all{
        {rm_CH2_A2_thouRoom, Side::down, rm_CH2_A3_shaltRoom},
        {rm_CH2_A3_shaltRoom, Side::right, rm_CH2_B3_entrance},
        {rm_CH2_A3_shaltRoom, Side::up, rm_CH2_A2_thouRoom},
        {rm_CH2_B1_notRoom, Side::down, rm_CH2_B2_killRoom},
        {rm_CH2_B2_killRoom, Side::right, rm_CH2_C2_loreDemonRoom},
        {rm_CH2_B2_killRoom, Side::up, rm_CH2_B1_notRoom},
        {rm_CH2_B2_killRoom, Side::down, rm_CH2_B3_entrance},
        {rm_CH2_B3_entrance, Side::left, rm_CH2_A3_shaltRoom},
        {rm_CH2_B3_entrance, Side::up, rm_CH2_B2_killRoom},
        {rm_CH2_C1_crossRoom, Side::down, rm_CH2_C2_loreDemonRoom},
        {rm_CH2_C2_loreDemonRoom, Side::left, rm_CH2_B2_killRoom},
        {rm_CH2_C2_loreDemonRoom, Side::up, rm_CH2_C1_crossRoom},
    };
    return all;
}

/// The first of `ways` (each with a room it leads `from` and one `to`) on the shortest walk from
/// `from` to `to`; none when he is there or knows no way.
template <class Way>
std::optional<Way> firstOf(const std::vector<Way>& ways, RoomId from, RoomId to) {
    if (from == to) return std::nullopt;
    std::map<std::string, std::optional<Way>> reachedBy{{std::string(from.name), std::nullopt}};
    std::deque<RoomId> frontier{from};
    while (!frontier.empty()) {
        const RoomId at = frontier.front();
        frontier.pop_front();
        for (const Way& w : ways) {
            if (!(w.from == at) || reachedBy.count(std::string(w.to.name))) continue;
            const auto first = at == from ? std::optional<Way>(w) : reachedBy[std::string(at.name)];
            reachedBy[std::string(w.to.name)] = first;
            if (w.to == to) return first;
            frontier.push_back(w.to);
        }
    }
    return std::nullopt;
}

/// The first door on the shortest walk from `from` to `to`; none when he is there.
std::optional<Door> firstDoor(RoomId from, RoomId to) { return firstOf(doors(), from, to); }

/// The church's doors as its pictures show them: outside, the double doors at the top of the
/// path; inside the entrance, the doors at the foot of the nave.
std::optional<DrawnWay> churchDoorOf(RoomId room) {
    if (room == rm_CH2_churchEXT2) return DrawnWay{648, 820, Side::up};
    if (room == rm_CH2_B3_entrance) return DrawnWay{648, 940, Side::down};
    return std::nullopt;
}

/// The confession box in the shalt room: its red curtain, gone in at from the flags before it,
/// and the curtain's foot, kept off while he does not mean to go in.
constexpr DrawnWay boxCurtain{262, 830, Side::up};
constexpr engine::Instance::Bounds curtainFoot{236, 720, 312, 780};

/// The tomb in the middle plot: the dark doorway at the top of its steps, and the steps.
constexpr DrawnWay tombDoor{648, 760, Side::up};
constexpr engine::Instance::Bounds tombSteps{600, 655, 696, 705};

/// The foot stone of the third cellar's floor, marked in its picture: its middle.
constexpr Point footStone{297, 594};

/// What he keeps in his head through the church: when he came into the room he stands in, what
/// the sexton's pages taught him, what he saw of the ghost.
struct Mind {
    std::string room;
    int since = 0;
    bool knowsCandles = false;
    std::vector<Point> floorSteps; ///< the cellar floor's count, in stones: on is +x, up is -y
    // The ghost's last sightings, and the dash he is stepping out of.
    struct Sighting {
        int at;
        double x, y;
    };
    std::vector<Sighting> ghost;
    int strikes = 0; ///< flickering places it has struck from since its last dash
    double dashVX = 0, dashVY = 0;
    int dashSeenAt = -1000;
    int dashSide = 0; ///< the way he steps off the dash's line: 1 to 8 round, 0 till chosen
    double dashX = 0, dashY = 0;
    bool banishedSeen = false;
    // Where the cold first came in this room, and the place round it he is trying.
    std::optional<Point> coldFrom;
    int probe = 0, probeStep = 0;
    // The drops of his blood he has seen, and where they land from him.
    std::vector<Point> drops;
    double bleedX = 0, bleedY = 0;
    int bleedSeen = 0;
    bool houndBeaten = false, houndRead = false;
    bool handSeen = false, boxDemonDown = false, fleeing = false;
    bool hiding = false;     ///< the box's demon was last seen in its hiding form
    bool wantsStair = false; ///< he means to go down the open stair
    bool atGap = false;      ///< he stands in the middle of the way out he means to take
    // The place he means to stand at in this room, and the way he will face there.
    std::optional<Point> spot;
    Facing spotFacing = Facing::down;
    double sweepFromY = -1; ///< where he stood as the demon began its sweep
    double topBand = 1e9;   ///< the height of the highest band of fog he has seen here
};
std::map<const Run*, Mind>& minds() {
    static std::map<const Run*, Mind> all;
    [[maybe_unused]] static const bool forgets = forgottenWithEachPlay(all);
    return all;
}
Mind& mind(Run& run) {
    auto& m = minds()[&run];
    if (m.room != run.map.roomName()) {
        m.room = std::string(run.map.roomName());
        m.since = run.step;
        m.ghost.clear();
        m.strikes = 0;
        m.coldFrom.reset();
        m.atGap = false;
        m.dashSeenAt = -1000;
        m.spot.reset();
        m.topBand = 1e9;
    }
    return m;
}

/// The star's points as the hound's page names them, in the order it gives.
enum class Point5 { top, lowerRight, upperLeft, upperRight, lowerLeft };

std::map<const Run*, std::vector<Point5>>& starOrders() {
    static std::map<const Run*, std::vector<Point5>> all;
    [[maybe_unused]] static const bool forgets = forgottenWithEachPlay(all);
    return all;
}

/// The picture's edges, the doors and the box's curtain he keeps clear of, but for the way he
/// means to take, and the open stair, which he sees.
void keepClear(Run& run) {
    run.avoid = {spr_CH2_hiddenStaircase};
    run.keepOffEdges = true;
    run.keepOff.clear();
    if (const auto door = churchDoorOf(run.map.room())) run.keepOff.push_back(pastTheWay(*door));
    if (in(run, rm_CH2_A3_shaltRoom)) run.keepOff.push_back(curtainFoot);
}

/// Dead, he waits for the death's picture to settle and presses on to his last save.
bool continueIfDead(Run& run) {
    if (!in(run, rm_CH2_mortem)) return false;
    constexpr int every = 40;
    if (run.goalStep % every == every - 1) run.hands.tap(Control::confirm);
    return true;
}

/// Beside the open stair of B2 and not going down: a step away from it first, since the planner
/// may cut its corner.
bool stepOffTheStair(Run& run, const Body& j) {
    if (minds()[&run].wantsStair || !in(run, rm_CH2_B2_killRoom)) return false;
    const auto stair = drawn(run, spr_CH2_hiddenStaircase);
    if (stair.empty()) return false;
    const auto& b = stair.front().box;
    constexpr double clear = 24;
    const auto me = j.box;
    const bool near = j.x + me.right > b.left - clear && j.x + me.left < b.right + clear &&
                      j.y + me.bottom > b.top - clear && j.y + me.top < b.bottom + clear;
    if (!near) return false;
    holdToward(run, j.x - stair.front().cx(), j.y - stair.front().cy(), 0);
    return true;
}

/// One step of play in chapter 2: dead, he continues; a page open, he reads it; held, he waits;
/// else `act`.
void playStep(Run& run, const std::function<void(Run&, const Body&)>& act) {
    keepClear(run);
    if (continueIfDead(run) || readOpenNote(run)) return;
    const auto j = john(run);
    mind(run);
    if (free(j) && stepOffTheStair(run, j)) return;
    if (free(j)) act(run, j);
}

Goal inPlay(std::string name, int limit, std::function<bool(Run&)> arrived,
            std::function<void(Run&, const Body&)> act) {
    Goal g{std::move(name), limit, std::move(arrived),
           [act = std::move(act)](Run& run) { playStep(run, act); }};
    g.inPlay = true;
    return g;
}

/// Walks out over `side`: off the picture, wherever the floor runs out to its edge.
void leaveBy(Run& run, const Body& j, Side side) { walkOff(run, j, walls(), side); }

/// Walks out over `side` through the middle of its gap in the walls, so that the one who follows
/// him comes in square through it.
void leaveByItsMiddle(Run& run, const Body& j, Side side) {
    const bool across = side == Side::left || side == Side::right;
    const double w = run.map.width(), h = run.map.height();
    constexpr double inset = 60, step = 10;
    const double fixed = side == Side::left    ? inset
                         : side == Side::right ? w - inset
                         : side == Side::up    ? inset
                                               : h - inset;
    double runFrom = -1, bestFrom = 0, bestTo = -1;
    for (double t = 0; t <= (across ? h : w); t += step) {
        const double x = across ? fixed : t, y = across ? t : fixed;
        if (!run.map.blocked(j.box, x, y, walls())) {
            if (runFrom < 0) runFrom = t;
            if (t - runFrom > bestTo - bestFrom) {
                bestFrom = runFrom;
                bestTo = t;
            }
        } else {
            runFrom = -1;
        }
    }
    if (bestTo < 0) {
        leaveBy(run, j, side);
        return;
    }
    const double mid = (bestFrom + bestTo) / 2;
    // Once at the gap's middle, straight on over the side.
    auto& at = mind(run).atGap;
    if (!at) {
        if (!walkTo(run, j, walls(), across ? fixed : mid, across ? mid : fixed, 10)) return;
        at = true;
    }
    static constexpr Control over[] = {Control::up, Control::down, Control::left, Control::right};
    run.hands.hold(over[static_cast<int>(side)]);
}

// ---- The candle stand -------------------------------------------------------------------------

/// The rooms whose candles burn on the stand of the room he is in, as the picture shows it: the
/// stand is seven candles set out like the rooms, 54 px apart, the middle one for B2. Empty
/// while no stand is seen; every candle out gives a stand with no room.
std::optional<std::vector<RoomId>> candlesLit(const Run& run) {
    auto lit = run.sight.all(spr_CH2_candle);
    auto out = run.sight.all(spr_CH2_unlitCandle);
    std::vector<std::pair<Sight::Sprite, bool>> all;
    for (const auto& s : lit) all.emplace_back(s, true);
    for (const auto& s : out) all.emplace_back(s, false);
    constexpr double apart = 54, slack = 3;
    const auto at = [&](double x, double y) {
        return std::any_of(all.begin(), all.end(), [&](const auto& c) {
            return std::abs(c.first.x - x) < slack && std::abs(c.first.y - y) < slack;
        });
    };
    for (const auto& [mid, midLit] : all) {
        if (!(at(mid.x - apart, mid.y) && at(mid.x + apart, mid.y) && at(mid.x, mid.y - apart) &&
              at(mid.x, mid.y + apart)))
            continue;
        std::vector<RoomId> rooms;
        for (const auto& [c, on] : all) {
            if (!on) continue;
            const int col = static_cast<int>(std::lround((c.x - mid.x) / apart)) + 1;
            const int row = static_cast<int>(std::lround((c.y - mid.y) / apart)) + 1;
            for (const Cell& cell : cells())
                if (cell.col == col && cell.row == row) rooms.push_back(cell.room);
        }
        return rooms;
    }
    return std::nullopt;
}

/// The ghost's room by the stand: the lit candle that is not his own, or his own when only it
/// burns.
std::optional<RoomId> ghostRoom(const Run& run) {
    const auto lit = candlesLit(run);
    if (!lit || lit->empty()) return std::nullopt;
    for (const RoomId& r : *lit)
        if (!in(run, r)) return r;
    return lit->front();
}

// ---- The ghost --------------------------------------------------------------------------------

std::optional<Sight::Sprite> ghostSeen(const Run& run) {
    if (auto g = run.sight.first(spr_CH2_churchDemon)) return g;
    return run.sight.first(spr_CH2_churchDemonDamaged);
}

engine::Instance::Bounds at(const engine::Instance::Bounds& b, double x, double y) {
    return {b.left + x, b.top + y, b.right + x, b.bottom + y};
}
bool overlap(const engine::Instance::Bounds& a, const engine::Instance::Bounds& b) {
    return a.left < b.right && a.right > b.left && a.top < b.bottom && a.bottom > b.top;
}

/// The facing whose cross would light a thing of box `box` at (x, y); none when no facing
/// reaches it from where he stands.
std::optional<Facing> facingThatReaches(const Run& run, const Body& j,
                                        const engine::Instance::Bounds& box, double x, double y) {
    const auto thing = at(box, x, y);
    std::optional<Facing> best;
    double bestGap = 1e9;
    for (int f = 0; f < 4; ++f) {
        const auto reach = at(run.map.spriteBox(auras()[static_cast<std::size_t>(f)]), j.x, j.y);
        if (!overlap(reach, thing)) continue;
        const double gap =
            std::hypot((reach.left + reach.right) / 2 - (thing.left + thing.right) / 2,
                       (reach.top + reach.bottom) / 2 - (thing.top + thing.bottom) / 2);
        if (gap < bestGap) {
            bestGap = gap;
            best = static_cast<Facing>(f);
        }
    }
    return best;
}

/// The places he walks through a church room looking for the cold, row by row across the floor
/// (A2's long chapel lower down), each moved off a pew onto the floor beside it.
std::vector<Point> searchWay(const Run& run, const Body& j) {
    const bool chapel = in(run, rm_CH2_A2_thouRoom);
    const std::vector<double> xs =
        chapel ? std::vector<double>{250, 500, 750, 1000} : std::vector<double>{420, 650, 880};
    const std::vector<double> ys =
        chapel ? std::vector<double>{580, 800} : std::vector<double>{260, 480, 700, 880};
    std::vector<Point> way;
    for (std::size_t r = 0; r < ys.size(); ++r)
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const double x = r % 2 ? xs[xs.size() - 1 - i] : xs[i];
            for (double dy : {0.0, 30.0, -30.0, 60.0, -60.0, 90.0, -90.0})
                if (!run.map.blocked(j.box, x, ys[r] + dy, walls())) {
                    way.emplace_back(x, ys[r] + dy);
                    break;
                }
        }
    return way;
}

/// In the ghost's room: walks the lanes until the cold comes, and from where it came tries the
/// cross every way at each of a ring of places round it, until the ghost shows itself.
void seekTheCold(Run& run, const Body& j, Mind& mind) {
    auto& m = run.memory;
    const bool cold = run.sight.shows(spr_textbox);
    if (cold && !mind.coldFrom) {
        mind.coldFrom = Point{j.x, j.y};
        mind.probe = 0;
        mind.probeStep = 0;
    }
    if (!mind.coldFrom) {
        const auto way = searchWay(run, j);
        auto& next = m.searchAt;
        const auto& [x, y] = way[static_cast<std::size_t>(next) % way.size()];
        if (walkTo(run, j, walls(), x, y, 20)) ++next;
        return;
    }
    static constexpr std::array<Point, 13> ring{{{0, 0},
                                                 {80, 0},
                                                 {-80, 0},
                                                 {0, 80},
                                                 {0, -80},
                                                 {80, 80},
                                                 {-80, 80},
                                                 {80, -80},
                                                 {-80, -80},
                                                 {160, 0},
                                                 {-160, 0},
                                                 {0, 160},
                                                 {0, -160}}};
    if (mind.probe >= static_cast<int>(ring.size())) {
        // Not found round there: on along the lanes, and the cold is looked for afresh.
        mind.coldFrom.reset();
        ++m.searchAt;
        return;
    }
    const auto& [ox, oy] = ring[static_cast<std::size_t>(mind.probe)];
    const double px = mind.coldFrom->first + ox, py = mind.coldFrom->second + oy;
    if (mind.probeStep == 0 && run.map.blocked(j.box, px, py, walls())) {
        ++mind.probe;
        return;
    }
    if (mind.probeStep == 0 && !walkTo(run, j, walls(), px, py, 12)) {
        if (++m.linger > 120) {
            m.linger = 0;
            ++mind.probe;
        }
        return;
    }
    m.linger = 0;
    // There: the cross raised each way in turn, a few steps each.
    constexpr int tryFor = 5;
    static constexpr Facing ways[] = {Facing::up, Facing::right, Facing::down, Facing::left};
    const int turn = mind.probeStep / tryFor;
    if (turn >= 4) {
        mind.probeStep = 0;
        ++mind.probe;
        return;
    }
    ++mind.probeStep;
    crossToward(run, j, chapter2::johnFacings(), ways[turn], crossShines(run));
}

/// Against the risen ghost: it flickers where it will strike from, and after its third such
/// place it dashes through where he stood to the far side. He steps off the dash's line and
/// turns the cross on it as it passes, and lights it wherever it flickers within his reach.
void fightGhost(Run& run, const Body& j, Mind& mind) {
    const auto g = ghostSeen(run);
    const auto ghostBox = run.map.spriteBox(spr_CH2_churchDemon);
    const auto& f = chapter2::johnFacings();
    if (g && run.sight.drawn) {
        if (!mind.ghost.empty()) {
            const auto& last = mind.ghost.back();
            const double dx = g->x - last.x, dy = g->y - last.y;
            const int gap = run.step - last.at;
            // Seen on two pictures in a row and gone on: it runs. A new place after it was
            // unseen is a new strike, or the place of its dash's end.
            if (gap == 1 && std::hypot(dx, dy) > 8) {
                if (run.step - mind.dashSeenAt > 3) mind.dashSide = 0;
                mind.dashVX = dx;
                mind.dashVY = dy;
                mind.dashSeenAt = run.step;
                mind.dashX = g->x;
                mind.dashY = g->y;
                mind.strikes = 0;
            } else if (gap > 1 && std::hypot(dx, dy) > 30 && run.step - mind.dashSeenAt > 2) {
                ++mind.strikes;
            }
        }
        mind.ghost.push_back({run.step, g->x, g->y});
        if (mind.ghost.size() > 8) mind.ghost.erase(mind.ghost.begin());
    }
    const auto me = at(j.box, j.x, j.y);
    // A dash under way: off its line first.
    if (run.step - mind.dashSeenAt <= 2) {
        const double len = std::hypot(mind.dashVX, mind.dashVY);
        const double ux = mind.dashVX / len, uy = mind.dashVY / len;
        const double nx = -uy, ny = ux;
        // Across the line, how far his box and the ghost's lie from each other.
        const auto spread = [&](const engine::Instance::Bounds& b) {
            const double a = b.left * nx + b.top * ny, c = b.right * nx + b.top * ny,
                         d = b.left * nx + b.bottom * ny, e = b.right * nx + b.bottom * ny;
            return std::pair{std::min({a, c, d, e}), std::max({a, c, d, e})};
        };
        const auto [gLo, gHi] = spread(at(ghostBox, mind.dashX, mind.dashY));
        const auto [mLo, mHi] = spread(me);
        const double ahead = (j.x - mind.dashX) * ux + (j.y - mind.dashY) * uy;
        constexpr double margin = 28;
        const bool inLine = mHi > gLo - margin && mLo < gHi + margin;
        if (ahead > -40 && inLine) {
            // Off the line by the way that leaves him farthest clear of its band when it comes,
            // walls and pews as they stand; chosen once for the dash.
            if (mind.dashSide == 0) {
                const double speed = std::max(len, 1.0);
                const int steps = std::clamp(static_cast<int>(ahead / speed), 2, 30);
                double best = -1e9;
                for (int k = 0; k < 8; ++k) {
                    const double a = k * 3.14159265 / 4, wx = std::cos(a), wy = std::sin(a);
                    double px = j.x, py = j.y;
                    for (int i = 0; i < steps; ++i) {
                        const double qx = px + wx * 10, qy = py + wy * 10;
                        if (run.map.blocked(j.box, qx, qy, walls())) break;
                        px = qx;
                        py = qy;
                    }
                    const auto [lo, hi] = spread(at(j.box, px, py));
                    const double clear = std::max(gLo - hi, lo - gHi);
                    // Not toward it along the line: it comes on faster than he walks.
                    const double toward = -(wx * ux + wy * uy);
                    const double score = clear - 20 * std::max(toward, 0.0);
                    if (score > best) {
                        best = score;
                        mind.dashSide = k + 1;
                    }
                }
            }
            const double a = (mind.dashSide - 1) * 3.14159265 / 4;
            holdToward(run, std::cos(a) * 100, std::sin(a) * 100, 30);
            return;
        }
        if (ahead > -40) {
            const double cx = mind.dashX + ux * std::max(ahead, 0.0),
                         cy = mind.dashY + uy * std::max(ahead, 0.0);
            crossToward(run, j, f, facingToward(j.x, j.y, cx, cy), crossShines(run));
        }
        return;
    }
    if (mind.ghost.empty()) return;
    const auto& last = mind.ghost.back();
    constexpr int stillThere = 3;
    if (run.step - last.at > stillThere) return;
    // It flickers where it will strike from: within reach, the cross on it; near enough, after
    // it, while it is a feint; the third place is the dash's, and he waits for it.
    if (const auto face = facingThatReaches(run, j, ghostBox, last.x, last.y)) {
        crossToward(run, j, f, *face, crossShines(run));
        return;
    }
    constexpr double chaseWithin = 220;
    const double gx = last.x + (ghostBox.left + ghostBox.right) / 2,
                 gy = last.y + (ghostBox.top + ghostBox.bottom) / 2;
    if (mind.strikes < 2 && std::hypot(gx - j.x, gy - j.y) < chaseWithin)
        walkTo(run, j, walls(), gx, gy + 60, 10);
}

// ---- The church's pages as he reads them ----------------------------------------------------

/// The words of the church's pages that tell him what to do: what a player reads off the page
/// for each clue, in the language he plays in.
struct PageWords {
    Said candle{"candle", "蝋燭"}; ///< the sexton's page speaks of the candles
    // The sexton's board: the count runs from `floorFrom` to `floorTo`, a number then a way,
    // its words parted by spaces and `breaks`.
    Said floorFrom{"From there:", "そこから"}, floorTo{"far door", "奥の戸口に着く"};
    std::array<Said, 6> numbers{{{"one", "一つ"},
                                 {"two", "二つ"},
                                 {"three", "三つ"},
                                 {"four", "四つ"},
                                 {"five", "五つ"},
                                 {"six", "六つ"}}};
    Said on{"on", "先へ"}, up{"up", "上へ"}, down{"down", "下へ"};
    std::array<Said, 2> breaks{{{",", "、"}, {".", "。"}}};
    // The hound's page: the star runs from `starFrom` to `starTo`, naming its stones.
    Said starFrom{"first the top", "まず、上の石"},
        starTo{"back to the top", "最後に上の石に戻って"};
    Said top{"top", "上の石"}, lowerRight{"lower right", "右下の石"},
        upperLeft{"upper left", "左上の石"}, upperRight{"upper right", "右上の石"},
        lowerLeft{"lower left", "左下の石"};
    Said houndTitle{"HOUND", "猟犬を呼ぶには"}; ///< the hound's page among his notes
    Said gift{"gift", "最初の贈り物"};          ///< the page where the hound fell
};
const PageWords& pageWords() {
    static const PageWords words;
    return words;
}

/// The count on the sexton's board: "one stone on, two stones up, ...", in stones from the foot
/// stone, "on" toward the far door.
std::vector<Point> floorCount(const std::string& page, bool japanese) {
    const PageWords& said = pageWords();
    std::vector<Point> steps;
    const auto from = page.find(said.floorFrom.in(japanese));
    if (from == std::string::npos) return steps;
    const auto to = page.find(said.floorTo.in(japanese), from);
    std::string count = page.substr(from, to == std::string::npos ? std::string::npos : to - from);
    for (const Said& b : said.breaks) {
        const auto mark = b.in(japanese);
        for (auto at = count.find(mark); at != std::string::npos; at = count.find(mark, at))
            count.replace(at, mark.size(), " ");
    }
    std::istringstream words(count);
    int stones = 0;
    for (std::string w; words >> w;) {
        const auto n = std::find_if(said.numbers.begin(), said.numbers.end(),
                                    [&](const Said& number) { return number.in(japanese) == w; });
        if (n != said.numbers.end()) {
            stones = static_cast<int>(n - said.numbers.begin()) + 1;
            continue;
        }
        if (stones == 0) continue;
        const Point d = w == said.on.in(japanese)     ? Point{1, 0}
                        : w == said.up.in(japanese)   ? Point{0, -1}
                        : w == said.down.in(japanese) ? Point{0, 1}
                                                      : Point{0, 0};
        if (d == Point{0, 0}) continue;
        for (int i = 0; i < stones; ++i) steps.push_back(d);
        stones = 0;
    }
    return steps;
}

// ---- The goals --------------------------------------------------------------------------------

Goal enterChurch() {
    return inPlay(
        "go in at the church doors", 1500,
        [](Run& run) { return churchRoom(run) && free(john(run)); },
        [](Run& run, const Body& j) {
            if (const auto door = churchDoorOf(run.map.room()); door && in(run, rm_CH2_churchEXT2))
                walkThrough(run, j, walls(), *door);
        });
}

/// Walks into the page that lies in `room` and reads it; `learn` keeps what it teaches.
Goal readPage(std::string name, RoomId room, std::function<bool(Run&)> known,
              std::function<void(Run&, const std::string&)> learn) {
    return {.name = std::move(name),
            .limit = 1500,
            .arrived = [known](Run& run) { return known(run) && !run.sight.showsPage(1296, 1080); },
            .act =
                [room, learn](Run& run) {
                    keepClear(run);
                    if (continueIfDead(run)) return;
                    if (run.sight.showsPage(1296, 1080)) {
                        learn(run, pageOnScreen(run));
                        readOpenNote(run);
                        return;
                    }
                    const auto j = john(run);
                    if (free(j) && in(run, room))
                        walkInto(run, j, walls(), drawn(run, spr_CH2_lore));
                },
            .inPlay = true};
}

Goal readSextonsPage() {
    return readPage(
        "read the sexton's page on the lectern", rm_CH2_B3_entrance,
        [](Run& run) { return minds()[&run].knowsCandles; },
        [](Run& run, const std::string& page) {
            if (says(run, page, pageWords().candle)) minds()[&run].knowsCandles = true;
        });
}

/// He lingers this long in a church room before crossing on: the page's "three doorways in a
/// breath" is a death.
constexpr int lingerSteps = 80;

/// Follows the candles room to room until the ghost shows itself in its room.
/// By the candles to the ghost's room, and there after the cold until it shows itself.
void huntGhost(Run& run, const Body& j) {
    auto& mnd = mind(run);
    if (!churchRoom(run)) return;
    const auto target = ghostRoom(run);
    if (!target) return;
    const auto door = firstDoor(run.map.room(), *target);
    if (!door) {
        seekTheCold(run, j, mnd);
        return;
    }
    if (run.step - mnd.since < lingerSteps) {
        // A look round while the breath passes: toward the way out he will take.
        run.memory.searchAt = 0;
        return;
    }
    leaveByItsMiddle(run, j, *door->side);
}

Goal findGhost() {
    return inPlay(
        "find the ghost by its candles and light it", 6000,
        [](Run& run) {
            return churchRoom(run) && (run.sight.hears(sfx_CH2_churchDemonAggro) ||
                                       (ghostSeen(run) && !run.sight.shows(spr_textbox)));
        },
        &huntGhost);
}

Goal banishGhost() {
    return inPlay(
        "keep the cross on the ghost till it is gone", 4000,
        [](Run& run) {
            auto& m = minds()[&run];
            if (run.sight.hears(sfx_CH2_carCrash) && churchRoom(run)) m.banishedSeen = true;
            const auto lit = candlesLit(run);
            return m.banishedSeen && churchRoom(run) && lit && lit->empty();
        },
        [](Run& run, const Body& j) {
            if (!churchRoom(run)) return;
            auto& mnd = mind(run);
            // Carried out of its room in the fight (a step onto the box's threshold): after it
            // again by the candles.
            constexpr int lostAfter = 150;
            if (mnd.ghost.empty() && run.step - mnd.since > lostAfter) {
                huntGhost(run, j);
                return;
            }
            fightGhost(run, j, mnd);
        });
}

/// Walks the church to B2, lingering in each room, and down the open stair.
Goal downTheStair() {
    return inPlay(
        "go down the stair under the slab in B2", 3000,
        [](Run& run) { return in(run, rm_CH2_basement) && free(john(run)); },
        [](Run& run, const Body& j) {
            auto& mnd = mind(run);
            if (!churchRoom(run)) return;
            if (const auto door = firstDoor(run.map.room(), rm_CH2_B2_killRoom)) {
                if (run.step - mnd.since >= lingerSteps) leaveByItsMiddle(run, j, *door->side);
                return;
            }
            minds()[&run].wantsStair = true;
            const auto stair = run.sight.first(spr_CH2_hiddenStaircase);
            constexpr int open = 3;
            if (!stair || stair->frame != open) return;
            walkInto(run, j, walls(), drawn(run, spr_CH2_hiddenStaircase));
        });
}

Goal readCellarBoard() {
    return readPage(
        "read the sexton's board by the cellar stair", rm_CH2_basement,
        [](Run& run) { return !minds()[&run].floorSteps.empty(); },
        [](Run& run, const std::string& page) {
            auto steps = floorCount(page, run.japanese);
            if (!steps.empty()) minds()[&run].floorSteps = std::move(steps);
        });
}

Goal walkOut(std::string name, RoomId from, Side side, RoomId to, int limit = 900) {
    return inPlay(
        std::move(name), limit, [to](Run& run) { return in(run, to) && free(john(run)); },
        [from, side](Run& run, const Body& j) {
            if (in(run, from)) leaveBy(run, j, side);
        });
}

/// The stones of the third cellar are laid 162 px apart, as the picture shows them.
constexpr double stonePitch = 162;

/// Walks the floor from the foot stone by the board's count.
Goal walkTheFloor() {
    return inPlay(
        "walk the cellar floor by the board's count", 2500,
        [](Run& run) {
            return in(run, rm_CH2_basement03) && run.sight.drawn &&
                   !run.sight.shows(spr_CH2_deadHand) && free(john(run));
        },
        [](Run& run, const Body& j) {
            if (!in(run, rm_CH2_basement03)) return;
            const auto& steps = minds()[&run].floorSteps;
            // His feet stand on a stone when his box's middle does.
            const double ox = (j.box.left + j.box.right) / 2, oy = (j.box.top + j.box.bottom) / 2;
            // From the doorway, level with the foot stone first, then onto it.
            constexpr double stoneHalf = 54;
            std::vector<Point> way{
                {std::min(j.x, footStone.first - stoneHalf - 20 - ox), footStone.second - oy},
                {footStone.first - ox, footStone.second - oy}};
            Point stone = footStone;
            for (const Point& s : steps) {
                stone.first += s.first * stonePitch;
                stone.second += s.second * stonePitch;
                way.emplace_back(stone.first - ox, stone.second - oy);
            }
            auto& next = run.memory.searchAt;
            if (next >= static_cast<int>(way.size())) return;
            const auto& [x, y] = way[static_cast<std::size_t>(next)];
            // Straight from stone to stone, never cutting a corner over another.
            const double dx = x - j.x, dy = y - j.y;
            if (std::hypot(dx, dy) < 6) {
                ++next;
                return;
            }
            if (next == 0) {
                holdToward(run, 0, dy, 3);
                return;
            }
            holdToward(run, std::abs(dx) > std::abs(dy) ? dx : 0,
                       std::abs(dx) > std::abs(dy) ? 0 : dy, 3);
        });
}

/// The kamikaze, played: out of B3 and straight back.
Goal crossTooFast() {
    return inPlay(
        "cross out of the entrance and straight back", 1500,
        [](Run& run) { return run.deaths >= 1 && in(run, rm_CH2_B3_entrance) && free(john(run)); },
        [](Run& run, const Body& j) {
            if (run.deaths >= 1) return;
            if (in(run, rm_CH2_B3_entrance)) leaveBy(run, j, Side::left);
            if (in(run, rm_CH2_A3_shaltRoom)) leaveBy(run, j, Side::right);
        });
}

/// Onto a stone that will not bear him, and he stays there until the eye has him.
Goal standOnAWrongStone() {
    return inPlay(
        "stand on a wrong stone of the cellar floor", 2500,
        [](Run& run) { return run.deaths >= 1 && in(run, rm_CH2_basement) && free(john(run)); },
        [](Run& run, const Body& j) {
            if (run.deaths >= 1) return;
            if (in(run, rm_CH2_basement)) leaveBy(run, j, Side::down);
            if (in(run, rm_CH2_basement02)) leaveBy(run, j, Side::right);
            if (!in(run, rm_CH2_basement03)) return;
            // The stone beside the foot stone, above it: not on the count.
            if (run.sight.shows(spr_CH2_eye)) return;
            const double ox = (j.box.left + j.box.right) / 2, oy = (j.box.top + j.box.bottom) / 2;
            walkTo(run, j, walls(), footStone.first - ox, footStone.second - stonePitch - oy, 5);
        });
}

/// Finds the ghost and lets its dash take him.
Goal yieldToGhost() {
    return inPlay(
        "let the ghost's dash take him", 8000,
        // Back where the last save put him: the door's, or the chapel's if the box's scene saved.
        [](Run& run) { return run.deaths >= 1 && churchRoom(run) && free(john(run)); },
        [](Run& run, const Body& j) {
            if (run.deaths >= 1 || !churchRoom(run)) return;
            auto& mnd = mind(run);
            if (!ghostSeen(run) && !run.sight.hears(sfx_CH2_churchDemonAggro) &&
                mnd.ghost.empty()) {
                const auto target = ghostRoom(run);
                if (!target) return;
                if (const auto door = firstDoor(run.map.room(), *target)) {
                    if (run.step - mnd.since >= lingerSteps) leaveByItsMiddle(run, j, *door->side);
                    return;
                }
                seekTheCold(run, j, mnd);
                return;
            }
            // Revealed: he stands where he is and lets it come.
            if (const auto g = ghostSeen(run)) mnd.ghost.push_back({run.step, g->x, g->y});
        });
}

// ---- The saves the routes start from -----------------------------------------------------------

/// The area sounds a save names: the trail's and the cemetery's, and the church's.
constexpr int trailSounds = 5, churchSounds = 6;

/// A save made in `room` with John at (x, y): the cemetery done (its guardians dead, the little
/// gate passed, the way by the trees walked), with the area's sounds `sounds` and the flags
/// `more` set besides.
std::string savedIn(std::string room, double x, double y, int sounds,
                    std::initializer_list<int chapter2::CH2State::*> more) {
    using S = chapter2::CH2State;
    chapter2::CH2Save save;
    save.room = std::move(room);
    save.playerX = x;
    save.playerY = y;
    save.CH2_TURBO = 1;
    save.CH2_AUDIOGROUP = sounds;
    save.CH2_CEMSCORE = 5;
    save.CH2_LASTROOM = sounds == trailSounds ? "rm_CH2_cemB2" : "rm_CH2_churchEXT2";
    for (int S::*flag :
         {&S::CH2_DEMOSTART, &S::CH2_MIKEESCAPE, &S::CH2_ONEOFFSCARE01, &S::CH2_DEER,
          &S::CH2_ENTERTOMB, &S::CH2_MIRROR, &S::CH2_MAZEMASTER, &S::CH2_MAZEDEMON,
          &S::CH2_MISTDEMON, &S::CH2_C2GATETRIG, &S::CH2_C2GATESAVE, &S::CH2_C1DEMON,
          &S::CH2_LILGATE, &S::CH2_TREEMORPH, &S::CH2_LORE_TUTORIAL, &S::CH2_LORE_B2})
        save.*flag = 1;
    for (int S::*flag : more) save.*flag = 1;
    return chapter2::saveText(save);
}

/// On the flagged path below the church's doors, come up out of the corn from the trees.
std::string savedAtTheChurch() { return savedIn("rm_CH2_churchEXT2", 648, 960, trailSounds, {}); }

/// Inside the doors, as the church's first entry saved it.
std::string savedInTheChurch() {
    using S = chapter2::CH2State;
    return savedIn("rm_CH2_B3_entrance", 648, 864, churchSounds,
                   {&S::CH2_CHURCHEXTCHILD, &S::CH2_ENTERCHURCH});
}

/// In the tomb with the key to find again and the wound bleeding: the guardians dead and the
/// mirror's second scene seen, the little gate still shut.
std::string savedInTheTomb() {
    using S = chapter2::CH2State;
    chapter2::CH2Save save;
    save.room = "rm_CH2_tomb";
    save.playerX = 648;
    save.playerY = 864;
    save.CH2_TURBO = 1;
    save.CH2_AUDIOGROUP = trailSounds;
    save.CH2_CEMSCORE = 5;
    save.CH2_LASTROOM = "rm_CH2_cemB2";
    for (int S::*flag : {&S::CH2_DEMOSTART, &S::CH2_MIKEESCAPE, &S::CH2_ONEOFFSCARE01,
                         &S::CH2_ENTERTOMB, &S::CH2_MIRROR, &S::CH2_MAZEMASTER, &S::CH2_MAZEDEMON,
                         &S::CH2_MISTDEMON, &S::CH2_C2GATETRIG, &S::CH2_C2GATESAVE, &S::CH2_C1DEMON,
                         &S::CH2_LORE_TUTORIAL, &S::CH2_LORE_B2, &S::CH2_LORE_C1DEMON})
        save.*flag = 1;
    return chapter2::saveText(save);
}

/// At the foot of the stair, as the first cellar saved it.
std::string savedInTheCellar() {
    using S = chapter2::CH2State;
    return savedIn("rm_CH2_basement", 648, 350, churchSounds,
                   {&S::CH2_CHURCHEXTCHILD, &S::CH2_ENTERCHURCH, &S::CH2_CHURCHDEMON,
                    &S::CH2_ENTERBASEMENT, &S::CH2_SAVEBASEMENT});
}

std::vector<Goal> from(std::vector<Goal> start, std::vector<Goal> more) {
    start.insert(start.end(), more.begin(), more.end());
    return start;
}

Goal forgetChurch(Goal g) {
    auto arrived = g.arrived;
    g.arrived = [arrived](Run& run) {
        if (!arrived(run)) return false;
        minds().erase(&run);
        starOrders().erase(&run);
        return true;
    };
    return g;
}

// ---- The star and the hound -------------------------------------------------------------------

/// The stones the page names, from "first the top stone" to "back to the top".
std::vector<Point5> starNamed(const std::string& page, bool japanese) {
    const PageWords& words = pageWords();
    std::vector<Point5> order;
    const auto from = page.find(words.starFrom.in(japanese));
    if (from == std::string::npos) return order;
    const auto to = page.find(words.starTo.in(japanese), from);
    if (to == std::string::npos) return order;
    const std::string said = page.substr(from, to - from);
    // A stone's name that lies inside a longer one (as the top's lies inside the upper left's on
    // the Japanese page) is found later in it than the longer name, so the first found is meant.
    const std::pair<std::string_view, Point5> names[] = {
        {words.top.in(japanese), Point5::top},
        {words.lowerRight.in(japanese), Point5::lowerRight},
        {words.upperLeft.in(japanese), Point5::upperLeft},
        {words.upperRight.in(japanese), Point5::upperRight},
        {words.lowerLeft.in(japanese), Point5::lowerLeft}};
    std::size_t at = 0;
    while (true) {
        std::size_t best = std::string::npos;
        Point5 which = Point5::top;
        std::size_t length = 0;
        for (const auto& [word, p] : names) {
            const auto found = said.find(word, at);
            if (found < best) {
                best = found;
                which = p;
                length = word.size();
            }
        }
        if (best == std::string::npos) break;
        order.push_back(which);
        at = best + length;
    }
    order.push_back(Point5::top); // and back to the top to close it
    return order;
}

/// His notes, from the pause menu: page on until the hound's page, read it through, and back.
Goal readHoundsPage() {
    return {.name = "read the hound's page among his notes",
            .limit = 3000,
            .arrived =
                [](Run& run) {
                    return starOrders().count(&run) != 0 &&
                           !run.sight.cursorRow(spr_CH2_crosscursor) &&
                           !run.sight.showsPage(1296, 1080) && free(john(run));
                },
            .act =
                [](Run& run) {
                    auto& m = run.memory;
                    const bool known = starOrders().count(&run) != 0;
                    if (run.sight.showsPage(1296, 1080)) {
                        const auto page = pageOnScreen(run);
                        if (!says(run, page, pageWords().houndTitle)) {
                            // Another page: on to the next one.
                            if (run.goalStep % 4 == 0) run.hands.tap(Control::right);
                            return;
                        }
                        auto order = starNamed(page, run.japanese);
                        if (order.size() == 6) starOrders()[&run] = std::move(order);
                        readOpenNote(run);
                        return;
                    }
                    if (const auto row = run.sight.cursorRow(spr_CH2_crosscursor)) {
                        // The pause menu: the notes row until the page is read, then resume.
                        constexpr int notesRow = 0, resumeRow = -1;
                        if (run.goalStep % 3 == 0)
                            chooseRow(run, *row - 1, known ? resumeRow : notesRow);
                        return;
                    }
                    if (known) return;
                    if (m.linger > 0 && run.goalStep - m.linger < 6) return;
                    if (!free(john(run))) return;
                    run.hands.tap(Control::pause);
                    m.linger = run.goalStep + 1;
                }};
}

/// Where his blood falls from him, as he has watched the drops land: learned from the drops new
/// on each picture, (0, 0) till he has seen one.
Point bleedsAt(Run& run, const Body& j, Mind& mind) {
    const auto drops = run.sight.all(spr_CH2_bloodDrop);
    for (const auto& d : drops) {
        const bool old = std::any_of(mind.drops.begin(), mind.drops.end(), [&](const Point& p) {
            return std::abs(p.first - d.x) < 1 && std::abs(p.second - d.y) < 1;
        });
        if (old) continue;
        mind.bleedX += d.x - j.x;
        mind.bleedY += d.y - j.y;
        ++mind.bleedSeen;
    }
    mind.drops.clear();
    for (const auto& d : drops) mind.drops.emplace_back(d.x, d.y);
    if (mind.bleedSeen == 0) return {0, 0};
    return {mind.bleedX / mind.bleedSeen, mind.bleedY / mind.bleedSeen};
}

/// Walks so that a point `off` him moves in a near straight line to (x, y): along the longer
/// way, and across only to keep to the line. True once there.
bool walkLine(Run& run, const Body& j, Point from, Point to, Point off) {
    const double hx = j.x + off.first, hy = j.y + off.second;
    const double dx = to.first - hx, dy = to.second - hy;
    if (std::hypot(dx, dy) < 8) return true;
    const double lx = to.first - from.first, ly = to.second - from.second;
    const bool alongX = std::abs(lx) >= std::abs(ly);
    constexpr double keep = 6;
    if (alongX) {
        const double t = std::abs(lx) < 1 ? 1 : (hx - from.first) / lx;
        const double lineY = from.second + ly * std::clamp(t, 0.0, 1.0);
        holdToward(run, dx, std::abs(hy - lineY) > keep || std::abs(dx) < 8 ? lineY - hy : 0, 3);
    } else {
        const double t = std::abs(ly) < 1 ? 1 : (hy - from.second) / ly;
        const double lineX = from.first + lx * std::clamp(t, 0.0, 1.0);
        holdToward(run, std::abs(hx - lineX) > keep || std::abs(dy) < 8 ? lineX - hx : 0, dy, 3);
    }
    return false;
}

/// The stones of the star where the picture shows them, each by its point.
std::optional<std::map<Point5, Point>> starStones(const Run& run) {
    auto stones = run.sight.all(spr_CH2_pentaRock);
    for (const auto& s : run.sight.all(spr_CH2_pentaRockLast)) stones.push_back(s);
    if (stones.size() != 5) return std::nullopt;
    const auto box = run.map.spriteBox(spr_CH2_pentaRock);
    std::vector<Point> at;
    for (const auto& s : stones)
        at.emplace_back(s.x + (box.left + box.right) / 2, s.y + (box.top + box.bottom) / 2);
    std::sort(at.begin(), at.end(),
              [](const Point& a, const Point& b) { return a.second < b.second; });
    std::map<Point5, Point> named;
    named[Point5::top] = at[0];
    const bool firstLeft = at[1].first < at[2].first, lowLeft = at[3].first < at[4].first;
    named[Point5::upperLeft] = firstLeft ? at[1] : at[2];
    named[Point5::upperRight] = firstLeft ? at[2] : at[1];
    named[Point5::lowerLeft] = lowLeft ? at[3] : at[4];
    named[Point5::lowerRight] = lowLeft ? at[4] : at[3];
    return named;
}

/// Bleeding, over the star's stones in the page's order: from above the top stone onto it, then
/// each in a straight line to the next.
Goal drawTheStar() {
    return inPlay(
        "walk the star's stones while he bleeds, in the page's order", 3000,
        [](Run& run) {
            return run.sight.hears(sfx_CH2_pandemoniumRegnat) ||
                   (in(run, rm_CH2_cemC3) && run.sight.shows(spr_CH2_johnStartPentagram));
        },
        [](Run& run, const Body& j) {
            if (!in(run, rm_CH2_cemC3)) return;
            auto& mnd = mind(run);
            const Point off = bleedsAt(run, j, mnd);
            const auto order = starOrders().find(&run);
            const auto stones = starStones(run);
            if (order == starOrders().end() || !stones || mnd.bleedSeen == 0) return;
            auto& next = run.memory.searchAt;
            if (next >= static_cast<int>(order->second.size())) return;
            const Point to = stones->at(order->second[static_cast<std::size_t>(next)]);
            if (next == 0) {
                // Onto the top stone from above it, where no other stone lies: from the first
                // place there where he has room to stand.
                Point below{to.first, to.second - 90};
                for (const Point& d : {Point{0, -90}, Point{-60, -80}, Point{60, -80},
                                       Point{-90, -40}, Point{90, -40}})
                    if (!run.map.blocked(j.box, to.first + d.first - off.first,
                                         to.second + d.second - off.second, walls())) {
                        below = {to.first + d.first, to.second + d.second};
                        break;
                    }
                if (!run.memory.pushing) {
                    if (walkTo(run, j, walls(), below.first - off.first, below.second - off.second,
                               14))
                        run.memory.pushing = 1;
                    return;
                }
                if (walkLine(run, j, below, to, off)) ++next;
                return;
            }
            const Point from = stones->at(order->second[static_cast<std::size_t>(next) - 1]);
            if (walkLine(run, j, from, to, off)) ++next;
        });
}

/// The hound comes in at a side and runs at him: he turns the lit cross on it as it comes, three
/// times, and it is beaten.
Goal driveOffTheHound() {
    return inPlay(
        "drive the hound off three times", 6000,
        [](Run& run) {
            auto& mnd = minds()[&run];
            if (run.sight.hears(sfx_CH2_stalkerDefeat)) mnd.houndBeaten = true;
            return mnd.houndBeaten && !run.sight.shows(spr_CH2_pentaRox) &&
                   run.sight.shows(spr_CH2_lore);
        },
        [](Run& run, const Body& j) {
            if (!in(run, rm_CH2_cemC3)) return;
            const auto hound = run.sight.first(spr_CH2_pentaRox);
            if (!hound) {
                // Waiting for it in the open, on the star's middle.
                walkTo(run, j, walls(), 690, 640, 12);
                return;
            }
            const auto box = run.map.spriteBox(spr_CH2_pentaRox);
            const double hx = hound->x + (box.left + box.right) / 2,
                         hy = hound->y + (box.top + box.bottom) / 2;
            crossToward(run, j, chapter2::johnFacings(), facingToward(j.x, j.y, hx, hy),
                        crossShines(run));
        });
}

Goal readHoundsNote() {
    return readPage(
        "take the hound's page where it fell", rm_CH2_cemC3,
        [](Run& run) { return minds()[&run].houndRead; },
        [](Run& run, const std::string& page) {
            if (says(run, page, pageWords().gift)) minds()[&run].houndRead = true;
        });
}

// ---- The box, the child and the demon in it ----------------------------------------------------

Goal confess() {
    return inPlay(
        "go into the confession box and confess", 4000,
        [](Run& run) { return in(run, rm_CH2_A2_thouRoom) && free(john(run)); },
        [](Run& run, const Body& j) {
            auto& mnd = mind(run);
            if (in(run, rm_CH2_A3_shaltRoom)) {
                walkThrough(run, j, walls(), boxCurtain);
                return;
            }
            if (!churchRoom(run)) return;
            if (const auto door = firstDoor(run.map.room(), rm_CH2_A3_shaltRoom))
                if (run.step - mnd.since >= lingerSteps) leaveByItsMiddle(run, j, *door->side);
        });
}

std::optional<Sight::Sprite> childSeen(const Run& run) {
    if (auto c = run.sight.first(spr_CH2_standingChild)) return c;
    return run.sight.first(spr_CH2_runningChild);
}

/// Walks the church to `to` at a walker's pace, the child behind him: in each room he waits till
/// it has come in after him.
void leadTo(Run& run, const Body& j, RoomId to) {
    auto& mnd = mind(run);
    if (!churchRoom(run)) return;
    const auto door = firstDoor(run.map.room(), to);
    if (!door) return;
    if (run.step - mnd.since < lingerSteps || !childSeen(run)) return;
    leaveByItsMiddle(run, j, *door->side);
}

/// Up to the chancel, where a lost boy waits once the ghost is gone; he runs to John.
Goal findTheChild() {
    return inPlay(
        "find the lost boy in the chancel", 3000,
        [](Run& run) { return in(run, rm_CH2_B1_notRoom) && childSeen(run) && free(john(run)); },
        [](Run& run, const Body& j) {
            auto& mnd = mind(run);
            // The slab opened under him as the ghost died: back up the stair.
            if (in(run, rm_CH2_basement)) leaveBy(run, j, Side::up);
            if (!churchRoom(run)) return;
            // The ghost died here, before the boy could come: out and in again.
            if (in(run, rm_CH2_B1_notRoom)) {
                if (run.step - mnd.since >= lingerSteps) leaveBy(run, j, Side::down);
                return;
            }
            if (const auto door = firstDoor(run.map.room(), rm_CH2_B1_notRoom))
                if (run.step - mnd.since >= lingerSteps) leaveByItsMiddle(run, j, *door->side);
        });
}

/// The boy led down the church to the box, and set under it: John stands beyond the spot below
/// the box's middle, so that the boy, coming after him, stops on it; the hand does the rest.
Goal giveTheChild() {
    return inPlay(
        "lead the boy to the box, the cross kept down", 4000,
        [](Run& run) {
            auto& mnd = minds()[&run];
            if (run.sight.shows(spr_CH2_demonHand)) mnd.handSeen = true;
            return in(run, rm_CH2_A3_shaltRoom) && mnd.handSeen &&
                   !run.sight.shows(spr_CH2_demonHand) && !childSeen(run) && free(john(run));
        },
        [](Run& run, const Body& j) {
            if (!in(run, rm_CH2_A3_shaltRoom)) {
                leadTo(run, j, rm_CH2_A3_shaltRoom);
                return;
            }
            const auto child = childSeen(run);
            if (run.sight.shows(spr_CH2_demonHand) || !child) return;
            const auto box = run.sight.first(spr_CH2_confessionBox);
            if (!box) return;
            // Round the pews by the floor below them, the boy kept close: where he lags, John
            // waits for him.
            static constexpr std::array<Point, 3> round{{{1120, 720}, {700, 760}, {470, 900}}};
            auto& leg = run.memory.searchAt;
            if (leg < static_cast<int>(round.size())) {
                constexpr double keepWithin = 230, fetchTo = 150;
                const double apart = std::hypot(child->x - j.x, child->y - j.y);
                auto& waited = run.memory.linger;
                if (apart > keepWithin) {
                    // Lost at a corner: after a while he goes back to fetch it.
                    constexpr int patience = 60;
                    if (++waited > patience && apart > fetchTo)
                        walkTo(run, j, walls(), child->x, child->y, fetchTo);
                    return;
                }
                waited = 0;
                const auto& [lx, ly] = round[static_cast<std::size_t>(leg)];
                if (walkTo(run, j, walls(), lx, ly, 14)) ++leg;
                return;
            }
            const auto boxArt = run.map.spriteBox(spr_CH2_confessionBox);
            const double middle = box->x + (boxArt.left + boxArt.right) / 2;
            // Just left of the box's middle, below it: where the boy is to stand.
            const Point spot{middle - 16, box->y + 100};
            const double dx = spot.first - child->x, dy = spot.second - child->y;
            const double away = std::max(std::hypot(dx, dy), 1.0);
            constexpr double beyond = 135;
            const double tx = std::clamp(spot.first + dx / away * beyond, 120.0, 1180.0),
                         ty = std::clamp(spot.second + dy / away * beyond, spot.second - 40,
                                         spot.second + 100);
            // A spot kept to a coarse grid, so that his way is not searched afresh each step.
            constexpr double grid = 30;
            walkTo(run, j, walls(), std::round(tx / grid) * grid, std::round(ty / grid) * grid, 10);
        });
}

/// With the boy given, he steps up under the box's middle, and the hand comes for him.
Goal stepUnderTheBox() {
    return inPlay(
        "step up under the box for the hand", 1500,
        [](Run& run) { return in(run, rm_CH2_hellishDemonArena) && free(john(run)); },
        [](Run& run, const Body& j) {
            if (!in(run, rm_CH2_A3_shaltRoom)) return;
            const auto box = run.sight.first(spr_CH2_confessionBox);
            if (!box || run.sight.shows(spr_CH2_demonHand)) return;
            const auto boxArt = run.map.spriteBox(spr_CH2_confessionBox);
            const double middle = box->x + (boxArt.left + boxArt.right) / 2;
            walkTo(run, j, walls(), middle, box->y + 100, 4);
        });
}

std::optional<Sight::Sprite> boxDemonSeen(const Run& run) {
    for (engine::SpriteId s :
         {spr_CH2_confessionDemon, spr_CH2_confessionDemonDamaged, spr_CH2_confessionDemonHiding})
        if (auto d = run.sight.first(s)) return d;
    return std::nullopt;
}

/// The gap between two boxes, 0 when they meet.
double gapBetween(const engine::Instance::Bounds& a, const engine::Instance::Bounds& b) {
    const double gx = std::max({0.0, a.left - b.right, b.left - a.right});
    const double gy = std::max({0.0, a.top - b.bottom, b.top - a.bottom});
    return std::hypot(gx, gy);
}

/// The way to run from a thing whose middle is at (cx, cy), never into a corner: of the ways
/// within a third of a turn of straight away, the one with the most open floor ahead; cornered,
/// any way that opens away from it. As a step of (x, y) of length 1.
Point openWayFrom(const Run& run, const Body& j, double cx, double cy) {
    double best = -1e9, bx = 0, by = 0;
    for (int k = 0; k < 16; ++k) {
        const double a = k * 3.14159265 / 8, ux = std::cos(a), uy = std::sin(a);
        double open = 0;
        constexpr double look = 330, probe = 30;
        while (open < look && !run.map.blocked(j.box, j.x + ux * (open + probe),
                                               j.y + uy * (open + probe), walls()))
            open += probe;
        if (open < probe) continue;
        const double away = std::max(std::hypot(j.x - cx, j.y - cy), 1.0);
        const double cosAway = (ux * (j.x - cx) + uy * (j.y - cy)) / away;
        const double score = (cosAway >= 0.5 ? 1000 : 0) + open + 100 * cosAway;
        if (score > best) {
            best = score;
            bx = ux;
            by = uy;
        }
    }
    return {bx, by};
}

/// Against a demon that comes straight at him, last seen at `d` with a body of `demonBox`: off
/// out of its way until there is floor enough between them to turn and light it, and the cross
/// on it while it comes.
void lightAChaser(Run& run, const Body& j, Mind& mnd, const Mind::Sighting& d,
                  const engine::Instance::Bounds& demonBox) {
    const double gap = gapBetween(at(demonBox, d.x, d.y), at(j.box, j.x, j.y));
    const double cx = d.x + (demonBox.left + demonBox.right) / 2,
                 cy = d.y + (demonBox.top + demonBox.bottom) / 2;
    const auto& f = chapter2::johnFacings();
    // Off out of its way until there is floor enough between them to turn and light it.
    constexpr double tooNear = 60, roomAgain = 130;
    if (gap < tooNear) mnd.fleeing = true;
    if (gap > roomAgain) mnd.fleeing = false;
    if (mnd.fleeing) {
        const auto [bx, by] = openWayFrom(run, j, cx, cy);
        holdToward(run, bx * 100, by * 100, 30);
        return;
    }
    if (const auto face = facingThatReaches(run, j, demonBox, d.x, d.y)) {
        crossToward(run, j, f, *face, crossShines(run));
        return;
    }
    // Far off: back to the middle of the floor, where it cannot corner him.
    constexpr double farOff = 260;
    if (gap > farOff && !walkTo(run, j, walls(), run.map.width() / 2, run.map.height() / 2, 60))
        return;
    crossToward(run, j, f, facingToward(j.x, j.y, cx, cy), crossShines(run));
}

/// In the arena: the cross on the demon while it comes, and off out of its way before it
/// reaches him, by the way that leaves the most floor between them.
Goal wearDownTheBoxDemon() {
    return inPlay(
        "wear the box's demon down with the cross", 12000,
        [](Run& run) {
            auto& mnd = minds()[&run];
            if (in(run, rm_CH2_hellishDemonArena) && run.sight.hears(sfx_CH2_carCrash))
                mnd.boxDemonDown = true;
            return mnd.boxDemonDown && run.sight.shows(spr_CH2_lore);
        },
        [](Run& run, const Body& j) {
            if (!in(run, rm_CH2_hellishDemonArena)) return;
            auto& mnd = mind(run);
            const auto seen = boxDemonSeen(run);
            if (seen && run.sight.drawn) {
                mnd.ghost.push_back({run.step, seen->x, seen->y});
                mnd.hiding = seen->sprite == spr_CH2_confessionDemonHiding;
            }
            if (mnd.ghost.size() > 4) mnd.ghost.erase(mnd.ghost.begin());
            // Hidden and flickering before its rush it may go unseen a while: he keeps to it.
            const int remembers = mnd.hiding ? 40 : 4;
            if (mnd.ghost.empty() || run.step - mnd.ghost.back().at > remembers) return;
            const auto& d = mnd.ghost.back();
            const auto demonBox = run.map.spriteBox(spr_CH2_confessionDemon);
            const double gap = gapBetween(at(demonBox, d.x, d.y), at(j.box, j.x, j.y));
            const double cx = d.x + (demonBox.left + demonBox.right) / 2,
                         cy = d.y + (demonBox.top + demonBox.bottom) / 2;
            const auto& f = chapter2::johnFacings();
            if (mnd.hiding) {
                // Hidden it cannot be hurt and does not move; then it rushes as fast as he runs.
                // He backs off for room while it hides, then meets the rush with the cross: five
                // touches of the light end it.
                // Once it comes on he stands and meets it: backing off, he would never turn.
                constexpr double braceAt = 230, still = 3;
                const bool rushing = mnd.ghost.size() >= 2 &&
                                     std::hypot(d.x - mnd.ghost[mnd.ghost.size() - 2].x,
                                                d.y - mnd.ghost[mnd.ghost.size() - 2].y) > still;
                if (gap < braceAt && !crossShines(run) && !rushing) {
                    // By the most open way from it, so that its rush is not met in a corner.
                    const auto [bx, by] = openWayFrom(run, j, cx, cy);
                    holdToward(run, bx * 100, by * 100, 30);
                    return;
                }
                const auto face = facingThatReaches(run, j, demonBox, d.x, d.y);
                crossToward(run, j, f, face ? *face : facingToward(j.x, j.y, cx, cy),
                            crossShines(run));
                return;
            }
            lightAChaser(run, j, mnd, d, demonBox);
        });
}

/// The demon's page where it fell: read to its end, it sends him back to the aisle.
Goal readBoxDemonsPage() {
    return inPlay(
        "take the page where the demon fell and read it", 1500,
        [](Run& run) { return in(run, rm_CH2_A3_shaltRoom) && free(john(run)); },
        [](Run& run, const Body& j) {
            if (in(run, rm_CH2_hellishDemonArena))
                walkInto(run, j, walls(), drawn(run, spr_CH2_lore));
        });
}

// ---- The cemetery -----------------------------------------------------------------------------

/// What he has done in the cemetery, each as the picture or the speakers told it him.
struct CemeteryDeeds {
    bool mirror = false;                         ///< the mirror's first scene seen
    bool maze = false, mist = false, c1 = false; ///< the guardians of A1, A3 and C1 fallen
    bool gate = false;                           ///< the gate down to C3 stood open
    bool wound = false;                          ///< the mirror's second scene seen
    bool key = false;                            ///< the key taken up in the tomb
    bool through = false;                        ///< through the little gate
    std::set<std::string> pages;                 ///< the rooms whose guardian's page he has read
};

/// The cemetery as he keeps it in his head: what he has done, and what the last save he saw
/// made held of it, which a continue brings back.
struct CemeteryMind {
    CemeteryDeeds done, kept;
    bool dead = false;
    int noticedAt = -1;
    // The drops of his blood on the picture, to tell that he bleeds: more than there were.
    std::string dropsIn;
    std::size_t drops = 0;
    int dropAt = -1000;
};
std::map<const Run*, CemeteryMind>& cemeteryMinds() {
    static std::map<const Run*, CemeteryMind> all;
    [[maybe_unused]] static const bool forgets = forgottenWithEachPlay(all);
    return all;
}

/// The rooms whose fallen guardian leaves its page.
struct Guardian {
    RoomId room;
    bool CemeteryDeeds::*fallen;
};
const std::array<Guardian, 3>& guardians() {
    static const std::array<Guardian, 3> all{{{rm_CH2_cemA1, &CemeteryDeeds::maze},
                                              {rm_CH2_cemA3, &CemeteryDeeds::mist},
                                              {rm_CH2_cemC1, &CemeteryDeeds::c1}}};
    return all;
}

/// Takes in the step once: a death and its continue, a save seen made, and each deed as the
/// picture and the speakers show it.
CemeteryDeeds& cemeteryDeeds(Run& run) {
    auto& m = cemeteryMinds()[&run];
    if (m.noticedAt == run.step) return m.done;
    m.noticedAt = run.step;
    auto& d = m.done;
    if (in(run, rm_CH2_mortem)) {
        m.dead = true;
        return d;
    }
    if (m.dead) {
        // Back from the death room where the last save was made, with what it held.
        m.dead = false;
        d = m.kept;
    }
    if (!run.sight.drawn) return d;
    const auto drops = run.sight.all(spr_CH2_bloodDrop).size();
    if (m.dropsIn != run.map.roomName()) {
        m.dropsIn = std::string(run.map.roomName());
        m.drops = 0;
    }
    if (drops > m.drops) m.dropAt = run.step;
    m.drops = drops;
    const bool crossesSpin = run.sight.hears(sfx_CH2_spinningCrosses);
    if (run.sight.shows(spr_CH2_cine_mirrorJohn01)) d.mirror = true;
    if (run.sight.shows(spr_CH2_cine_mirrorJohn02)) d.wound = true;
    for (const Guardian& g : guardians())
        if (in(run, g.room) && crossesSpin) d.*g.fallen = true;
    if (in(run, rm_CH2_cemC2) && run.sight.shows(spr_CH2_gateOpen)) d.gate = true;
    if (in(run, rm_CH2_tomb) && d.wound && run.sight.hears(sfx_CH2_itempickup)) d.key = true;
    if (in(run, rm_CH2_realCemB1)) d.through = true;
    if (run.pageOpen)
        for (const Guardian& g : guardians())
            if (in(run, g.room) && d.*g.fallen) d.pages.insert(std::string(g.room.name));
    // The saving icon: the save holds all done by now.
    if (run.sight.shows(spr_CH2_saving)) m.kept = d;
    return d;
}

/// The ways between the cemetery's plots that he has walked: over a side, or down the tomb's
/// steps.
using Way = Door;
const std::vector<Way>& cemeteryWays() {
    static const std::vector<Way> all{
        {rm_CH2_cemA2, Side::up, rm_CH2_cemA1},
        {rm_CH2_cemA2, Side::down, rm_CH2_cemA3},
        {rm_CH2_cemA2, Side::right, rm_CH2_cemB2},
        {rm_CH2_cemA1, Side::down, rm_CH2_cemA2},
        {rm_CH2_cemA3, Side::up, rm_CH2_cemA2},
        {rm_CH2_cemB2, Side::left, rm_CH2_cemA2},
        {rm_CH2_cemB2, Side::right, rm_CH2_cemC2},
        {rm_CH2_cemB2, std::nullopt, rm_CH2_tomb},
        {rm_CH2_tomb, Side::down, rm_CH2_cemB2},
        {rm_CH2_cemC2, Side::up, rm_CH2_cemC1},
        {rm_CH2_cemC2, Side::down, rm_CH2_cemC3},
        {rm_CH2_cemC2, Side::left, rm_CH2_cemB2, Point{120, 670}},
        {rm_CH2_cemC1, Side::down, rm_CH2_cemC2},
        {rm_CH2_cemC3, Side::up, rm_CH2_cemC2},
        {rm_CH2_realCemB1, Side::up, rm_CH2_treeDemon},
        {rm_CH2_realCemB1, Side::down, rm_CH2_cemB2},
        {rm_CH2_treeDemon, Side::up, rm_CH2_trees},
        {rm_CH2_trees, Side::up, rm_CH2_churchEXT2},
    };
    return all;
}

std::optional<Way> firstWay(RoomId from, RoomId to) { return firstOf(cemeteryWays(), from, to); }

/// The ways out and the things he keeps clear of in the cemetery but for the one he means.
void keepClearOfTheCemetery(Run& run) {
    keepClear(run);
    for (engine::SpriteId s : {spr_CH2_lilGateLock, spr_CH2_tombMirror}) run.avoid.push_back(s);
    if (in(run, rm_CH2_cemB2)) run.keepOff.push_back(tombSteps);
}

/// On toward `to` by the ways he knows.
void walkToward(Run& run, const Body& j, RoomId to) {
    const auto way = firstWay(run.map.room(), to);
    if (!way) return;
    // A way that must be taken at one part of its side (the walk west out of C2, which comes
    // into B2 below its railing): to that part first.
    auto& there = mind(run).atGap;
    if (way->via && !there) {
        there = walkTo(run, j, walls(), way->via->first, way->via->second, 20);
        return;
    }
    if (way->side) {
        leaveBy(run, j, *way->side);
        return;
    }
    walkThrough(run, j, walls(), tombDoor);
}

/// A goal of the cemetery: on to `room` from wherever he is, and there `act`, until `done`
/// holds of what he has done and he is free to walk on.
Goal inTheCemetery(std::string name, int limit, std::function<bool(const CemeteryDeeds&)> done,
                   RoomId room, std::function<void(Run&, const Body&, Mind&)> act) {
    Goal g{std::move(name), limit,
           [done](Run& run) {
               return done(cemeteryDeeds(run)) && free(john(run)) &&
                      !run.sight.showsPage(1296, 1080);
           },
           [room, act = std::move(act)](Run& run) {
               cemeteryDeeds(run);
               keepClearOfTheCemetery(run);
               if (continueIfDead(run) || readOpenNote(run)) return;
               const auto j = john(run);
               auto& mnd = mind(run);
               if (!free(j)) return;
               if (!in(run, room)) {
                   walkToward(run, j, room);
                   return;
               }
               act(run, j, mnd);
           }};
    g.inPlay = true;
    return g;
}

/// The fallen guardian's page where it lies, walked into and read; true once there is none to
/// take here.
bool takeThePage(Run& run, const Body& j) {
    const auto lying = drawn(run, spr_CH2_lore);
    if (lying.empty()) return true;
    walkInto(run, j, walls(), lying);
    return false;
}

/// The last place he saw a thing of these sprites, kept while it blinks out of sight.
std::optional<Sight::Sprite> seenOf(const Run& run, std::initializer_list<engine::SpriteId> looks) {
    for (engine::SpriteId s : looks)
        if (auto d = run.sight.first(s)) return d;
    return std::nullopt;
}

/// Keeps the last few sightings of a thing in `mnd.ghost`; the newest, while it is recent.
std::optional<Mind::Sighting>
lastSighting(Run& run, Mind& mnd, std::initializer_list<engine::SpriteId> looks, int remembers) {
    if (const auto seen = seenOf(run, looks); seen && run.sight.drawn)
        mnd.ghost.push_back({run.step, seen->x, seen->y});
    if (mnd.ghost.size() > 6) mnd.ghost.erase(mnd.ghost.begin());
    if (mnd.ghost.empty() || run.step - mnd.ghost.back().at > remembers) return std::nullopt;
    return mnd.ghost.back();
}

/// In `room`, into the thing drawn as `thing` until the deed `deed` is seen done: the mirror's
/// scenes watched to their end, the key taken up.
Goal walkIntoFor(std::string name, bool CemeteryDeeds::*deed, RoomId room, engine::SpriteId thing) {
    return inTheCemetery(
        std::move(name), 2500, [deed](const CemeteryDeeds& d) { return d.*deed; }, room,
        [thing](Run& run, const Body& j, Mind&) { walkInto(run, j, walls(), drawn(run, thing)); });
}

Goal touchTheMirror() {
    return walkIntoFor("touch the mirror in the tomb", &CemeteryDeeds::mirror, rm_CH2_tomb,
                       spr_CH2_tombMirror);
}

/// A guardian of the cemetery (by its place in `guardians()`) fought in its room by `fight`
/// until it falls, and then its page taken where it lies and read.
Goal beatTheGuardian(std::string name, int limit, std::size_t which,
                     std::function<void(Run&, const Body&, Mind&)> fight) {
    const Guardian& g = guardians()[which];
    const std::string room(g.room.name);
    return inTheCemetery(
        std::move(name), limit,
        [&g, room](const CemeteryDeeds& d) { return d.*g.fallen && d.pages.count(room) != 0; },
        g.room,
        [&g, room, fight = std::move(fight)](Run& run, const Body& j, Mind& mnd) {
            auto& d = cemeteryDeeds(run);
            if (!(d.*g.fallen)) {
                fight(run, j, mnd);
                return;
            }
            if (takeThePage(run, j)) d.pages.insert(room);
        });
}

/// The maze demon: into the corner plot by its south lane, up past where it sleeps, and worn
/// down with the cross while it chases and leaps; then its page.
Goal beatTheMazeDemon() {
    return beatTheGuardian(
        "wear down the demon of the corner plot", 6000, 0, [](Run& run, const Body& j, Mind& mnd) {
            const auto demon =
                lastSighting(run, mnd, {spr_CH2_mazeDemon, spr_CH2_mazeDemonDamaged}, 6);
            if (!demon) {
                // Up the south lane: past the line where it wakes.
                if (!run.sight.shows(spr_CH2_deadHand)) walkTo(run, j, walls(), 405, 660, 12);
                return;
            }
            lightAChaser(run, j, mnd, *demon, run.map.spriteBox(spr_CH2_mazeDemon));
        });
}

/// The demon in the fog of the south-west corner: down past the line where it wakes, then above
/// the highest band of fog, out of the way of its flights from band to band, and the cross
/// turned down on it whenever it rides that band below him.
Goal beatTheMistDemon() {
    return beatTheGuardian(
        "wear down the demon in the fog", 9000, 1, [](Run& run, const Body& j, Mind& mnd) {
            const bool woken = run.sight.shows(spr_CH2_deadHand);
            if (!woken) {
                walkTo(run, j, walls(), 648, 300, 12);
                return;
            }
            // The highest band he has seen in the plot: it keeps its height as it drifts.
            for (engine::SpriteId band :
                 {spr_CH2_demonsMist_01, spr_CH2_demonsMist_02, spr_CH2_demonsMist_03})
                for (const auto& b : run.sight.all(band)) mnd.topBand = std::min(mnd.topBand, b.y);
            const std::optional<double> topBand =
                mnd.topBand < run.map.height() ? std::optional(mnd.topBand) : std::nullopt;
            const auto demon =
                lastSighting(run, mnd, {spr_CH2_mistDemon, spr_CH2_mistDemonDamaged}, 6);
            if (!topBand) return;
            const auto demonBox = run.map.spriteBox(spr_CH2_mistDemon);
            const auto reach = run.map.spriteBox(auras()[static_cast<int>(Facing::down)]);
            // Where the light turned down just bites into it on the top band, but never so near
            // that its body meets his: it rides the band's middle with a shudder of some 30 px.
            constexpr double bite = 25, clearance = 14;
            const double reachY = *topBand + demonBox.top + bite - reach.bottom;
            const double safeY = *topBand + demonBox.top - clearance - j.box.bottom;
            // That high or higher, as high as he can stand there: it shudders up and down
            // some 30 px as it rides.
            const auto standAt = [&](double x) {
                double y = std::min(reachY, safeY);
                constexpr double step = 5, top = 0;
                if (run.map.blocked(j.box, x, safeY, walls())) return safeY;
                y = safeY;
                while (y - step > top && !run.map.blocked(j.box, x, y - step, walls())) y -= step;
                return std::max(y, std::min(reachY, safeY));
            };
            constexpr double onTheBand = 40, slack = 8, shudder = 20;
            const bool onTop = demon && std::abs(demon->y - *topBand) < onTheBand;
            if (onTop) {
                const double x = demon->x + (demonBox.left + demonBox.right) / 2;
                const double y = standAt(x);
                if (const auto face = facingThatReaches(run, j, demonBox, demon->x, demon->y);
                    face == Facing::down && j.y <= std::max(y + slack, safeY - shudder)) {
                    crossToward(run, j, chapter2::johnFacings(), Facing::down, crossShines(run));
                    return;
                }
                walkTo(run, j, walls(), x, y, 6);
                return;
            }
            const double y = standAt(j.x);
            if (j.y > y + slack) walkTo(run, j, walls(), j.x, y, 6);
        });
}

/// The figure bound to its stake by the gate to C3: the cross held on it until the gate stands
/// open.
Goal openTheGate() {
    return inTheCemetery(
        "hold the cross on the stone by the gate", 3000,
        [](const CemeteryDeeds& d) { return d.gate; }, rm_CH2_cemC2,
        [](Run& run, const Body& j, Mind& mnd) {
            const auto figure = drawn(run, spr_CH2_C2gateTrig);
            if (figure.empty()) return;
            const auto& b = figure.front().box;
            // The place nearest him, round the figure, where he can stand and one way of the
            // cross bites well into it.
            if (!mnd.spot) {
                constexpr double bite = 20, apart = 10;
                double best = 1e9;
                for (int f = 0; f < 4; ++f) {
                    const auto reach = run.map.spriteBox(auras()[static_cast<std::size_t>(f)]);
                    const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
                    // Its light's far edge just inside the figure's near side.
                    const Point spot =
                        f == static_cast<int>(Facing::down) ? Point{cx, b.top + bite - reach.bottom}
                        : f == static_cast<int>(Facing::up) ? Point{cx, b.bottom - bite - reach.top}
                        : f == static_cast<int>(Facing::right)
                            ? Point{b.left + bite - reach.right, cy}
                            : Point{b.right - bite - reach.left, cy};
                    for (double slide = 0; slide < 60; slide += apart)
                        for (double sign : {1.0, -1.0}) {
                            const bool across = f >= 2;
                            const double x = spot.first + (across ? 0 : sign * slide),
                                         y = spot.second + (across ? sign * slide : 0);
                            if (run.map.blocked(j.box, x, y, walls())) continue;
                            const double far = std::hypot(x - j.x, y - j.y);
                            if (far < best) {
                                best = far;
                                mnd.spot = Point{x, y};
                                mnd.spotFacing = static_cast<Facing>(f);
                            }
                        }
                }
                if (!mnd.spot) return;
            }
            const auto [sx, sy] = *mnd.spot;
            if (std::abs(j.x - sx) > 8 || std::abs(j.y - sy) > 8) {
                walkTo(run, j, walls(), sx, sy, 6);
                return;
            }
            crossToward(run, j, chapter2::johnFacings(), mnd.spotFacing, crossShines(run));
        });
}

/// The demon of the north-east plot: up past the line, its scene watched, then worn down while
/// it chases; when it runs off and comes sweeping back across the plot he steps well above or
/// below its way.
Goal beatTheC1Demon() {
    return beatTheGuardian(
        "wear down the demon of the north-east plot", 9000, 2,
        [](Run& run, const Body& j, Mind& mnd) {
            if (!run.sight.shows(spr_CH2_deadHand)) {
                walkTo(run, j, walls(), 648, 660, 12);
                return;
            }
            const auto demon = lastSighting(run, mnd, {spr_CH2_c1demon, spr_CH2_c1demonDamaged}, 6);
            if (!demon) return;
            // Running off: fast and straight away from him. Sweeping: come back in at a side
            // after it was gone, or going fast, not away.
            constexpr double fast = 12, side = 150;
            bool runningOff = false;
            if (mnd.ghost.size() >= 2) {
                const auto& a = mnd.ghost[mnd.ghost.size() - 2];
                const double dx = demon->x - a.x, dy = demon->y - a.y;
                const double moved = std::hypot(dx, dy);
                const double ax = demon->x - j.x, ay = demon->y - j.y;
                const double awayCos =
                    (dx * ax + dy * ay) / std::max(moved * std::hypot(ax, ay), 1.0);
                const bool fastNow = demon->at - a.at == 1 && moved >= fast;
                constexpr double straightAway = 0.9;
                runningOff = fastNow && awayCos > straightAway;
                const bool backAtASide =
                    demon->at - a.at > 3 && (demon->x < side || demon->x > run.map.width() - side);
                if (demon->at == run.step && ((fastNow && !runningOff) || backAtASide))
                    mnd.dashSeenAt = run.step;
            }
            // Its sweep rides a wave round the height he stood at when it went: he waits for
            // it at the foot of the open lane below the angel, and when it comes goes up the
            // lane well clear of that height.
            constexpr double laneX = 648, laneTop = 480, laneFoot = 830, clearOfWave = 270;
            constexpr int sweepKept = 10;
            if (run.step - mnd.dashSeenAt <= sweepKept) {
                if (mnd.sweepFromY < 0) mnd.sweepFromY = j.y;
                const double up = std::max(mnd.sweepFromY - clearOfWave, laneTop),
                             down = std::min(mnd.sweepFromY + clearOfWave, laneFoot);
                const double ty = mnd.sweepFromY - up >= down - mnd.sweepFromY ? up : down;
                walkTo(run, j, walls(), laneX, ty, 6);
                return;
            }
            mnd.sweepFromY = -1;
            if (runningOff) {
                walkTo(run, j, walls(), laneX, laneFoot, 10);
                return;
            }
            lightAChaser(run, j, mnd, *demon, run.map.spriteBox(spr_CH2_c1demon));
        });
}

/// At the fourth mark the mirror again: its second scene, and the wound.
Goal touchTheMirrorAgain() {
    return walkIntoFor("touch the mirror again with the guardians dead", &CemeteryDeeds::wound,
                       rm_CH2_tomb, spr_CH2_tombMirror);
}

Goal takeTheKey() {
    return walkIntoFor("take up the key in the tomb", &CemeteryDeeds::key, rm_CH2_tomb,
                       spr_CH2_key);
}

/// The key in the little gate's lock behind the tomb, and on up through the gate.
Goal throughTheLittleGate() {
    return inTheCemetery(
        "open the little gate with the key and go through", 2000,
        [](const CemeteryDeeds& d) { return d.through; }, rm_CH2_cemB2,
        [](Run& run, const Body& j, Mind&) {
            const auto lock = drawn(run, spr_CH2_lilGateLock);
            if (!lock.empty()) {
                walkInto(run, j, walls(), lock);
                return;
            }
            // Open: straight up through it.
            const auto gate = run.sight.first(spr_CH2_lilGateOpen);
            if (!gate) return;
            const double x = gate->x;
            if (std::abs(j.x - x) > 6) {
                holdToward(run, x - j.x, 0, 3);
                return;
            }
            run.hands.hold(Control::up);
        });
}

/// From the old ground past the tree to the church's grounds.
Goal upToTheChurch() {
    auto g = inTheCemetery(
        "walk up past the tree to the church", 2000, [](const CemeteryDeeds&) { return true; },
        rm_CH2_churchEXT2, [](Run&, const Body&, Mind&) {});
    g.arrived = [](Run& run) { return in(run, rm_CH2_churchEXT2) && free(john(run)); };
    return g;
}

/// A goal that marks where a part of the road begins: after a death the play picks up from here
/// on, and what he kept in his head of an earlier play is forgotten.
Goal beginningAt(std::string name, RoomId room) {
    return {.name = std::move(name),
            .limit = 300,
            .arrived =
                [room](Run& run) {
                    if (!in(run, room) || !free(john(run))) return false;
                    minds().erase(&run);
                    starOrders().erase(&run);
                    cemeteryMinds().erase(&run);
                    return true;
                },
            .act = [](Run&) {}};
}

/// Down into the tomb, whose door saves the game, so that what is done stays done after a death:
/// a player who has seen the saving icon there does it after each hard fight.
Goal keepItInTheTomb(std::string name) {
    auto g = inTheCemetery(
        std::move(name), 2500, [](const CemeteryDeeds&) { return true; }, rm_CH2_tomb,
        [](Run&, const Body&, Mind&) {});
    g.arrived = [](Run& run) {
        cemeteryDeeds(run);
        const auto& m = cemeteryMinds()[&run];
        const auto same = [&](bool CemeteryDeeds::*deed) { return m.done.*deed == m.kept.*deed; };
        return same(&CemeteryDeeds::mirror) && same(&CemeteryDeeds::maze) &&
               same(&CemeteryDeeds::mist) && same(&CemeteryDeeds::gate) &&
               same(&CemeteryDeeds::c1) && free(john(run));
    };
    return g;
}

std::vector<Goal> toTheKey() {
    return {beginningAt("stand in the west plot below the maze", rm_CH2_cemA2),
            touchTheMirror(),
            beatTheMazeDemon(),
            keepItInTheTomb("go down into the tomb to keep the corner plot's demon beaten"),
            beatTheMistDemon(),
            keepItInTheTomb("go down into the tomb to keep the fog's demon beaten"),
            openTheGate(),
            keepItInTheTomb("go down into the tomb to keep the gate open"),
            beatTheC1Demon(),
            touchTheMirrorAgain(),
            takeTheKey()};
}

std::vector<Goal> fromTheKeyToTheChurch() {
    return {takeTheKey(), throughTheLittleGate(), upToTheChurch()};
}

/// He bleeds: new drops of his blood have come on the picture just now.
bool bleeding(Run& run) {
    cemeteryDeeds(run);
    constexpr int dropsEvery = 12;
    return run.step - cemeteryMinds()[&run].dropAt < dropsEvery;
}

/// Bleeding, to the star's plot; when the bleeding has stopped (a death ends it) by way of the
/// tomb, where it starts again.
Goal toTheStarBleeding() {
    Goal g{"go bleeding to the plot of the star", 3000,
           [](Run& run) { return in(run, rm_CH2_cemC3) && bleeding(run) && free(john(run)); },
           [](Run& run) {
               cemeteryDeeds(run);
               keepClearOfTheCemetery(run);
               if (continueIfDead(run) || readOpenNote(run)) return;
               const auto j = john(run);
               mind(run);
               if (!free(j)) return;
               if (bleeding(run)) {
                   walkToward(run, j, rm_CH2_cemC3);
                   return;
               }
               // In the tomb the bleeding comes again; a few steps in it is seen.
               if (!in(run, rm_CH2_tomb)) walkToward(run, j, rm_CH2_tomb);
           }};
    g.inPlay = true;
    return g;
}

/// Out of the star's plot and back down into the tomb.
Goal backIntoTheTomb() {
    return {.name = "go back down into the tomb",
            .limit = 2000,
            .arrived = [](Run& run) { return in(run, rm_CH2_tomb) && free(john(run)); },
            .act =
                [](Run& run) {
                    cemeteryDeeds(run);
                    keepClearOfTheCemetery(run);
                    if (continueIfDead(run) || readOpenNote(run)) return;
                    const auto j = john(run);
                    mind(run);
                    if (free(j)) walkToward(run, j, rm_CH2_tomb);
                }};
}

} // namespace

std::vector<Goal> throughTheChurch(bool confessing) {
    std::vector<Goal> goals{beginningAt("stand on the church grounds", rm_CH2_churchEXT2),
                            enterChurch(), readSextonsPage()};
    if (confessing) {
        for (auto& g : {confess(), findGhost(), banishGhost(), findTheChild(), giveTheChild(),
                        stepUnderTheBox(), wearDownTheBoxDemon(), readBoxDemonsPage()})
            goals.push_back(g);
    } else {
        goals.push_back(findGhost());
        goals.push_back(banishGhost());
    }
    for (auto& g :
         {downTheStair(), readCellarBoard(),
          walkOut("go on south to the second cellar", rm_CH2_basement, Side::down,
                  rm_CH2_basement02),
          walkOut("go on east to the third cellar", rm_CH2_basement02, Side::right,
                  rm_CH2_basement03),
          walkTheFloor(),
          walkOut("go on east to the vestry", rm_CH2_basement03, Side::right, rm_CH2_basement04),
          walkOut("up the back stair into the night", rm_CH2_basement04, Side::up,
                  rm_CH2_churchExit)})
        goals.push_back(g);
    return goals;
}

std::vector<Goal> theStalkersDeed() {
    return {readHoundsPage(),   toTheStarBleeding(), drawTheStar(),
            driveOffTheHound(), readHoundsNote(),    backIntoTheTomb()};
}

std::vector<Goal> cemeteryToTheChurch(bool stalker) {
    auto goals = toTheKey();
    if (stalker)
        for (auto& g : theStalkersDeed()) goals.push_back(std::move(g));
    for (auto& g : fromTheKeyToTheChurch()) goals.push_back(std::move(g));
    return goals;
}

std::vector<Route> churchRoutes(const std::vector<Goal>& toMenu, const std::vector<Goal>& toTheMaze,
                                const std::string& trailSave) {
    const auto saveFile = std::string(chapter2::saveFile);
    std::vector<Route> all;
    {
        // The whole road from the trail's save: the cemetery, its guardians and its key, and the
        // church to its back stair.
        auto goals = toTheMaze;
        for (auto part : {cemeteryToTheChurch(), throughTheChurch(false)})
            for (auto& g : part) goals.push_back(std::move(g));
        all.push_back({.name = "ch2-church",
                       .goals = std::move(goals),
                       .finalCheck = [](const Judge& judge) -> std::string {
                           const auto& s = chapter2::ch2(judge.world());
                           if (s.CH2_CEMSCORE != 5) return "the cemetery's marks are not all made";
                           if (s.CH2_LILGATE != 1) return "the little gate was not passed";
                           if (!judge.store().achieved("CHEEV_CH2_cemetery"))
                               return "the cemetery was not granted";
                           if (s.CH2_CHURCHDEMON != 1) return "the ghost was not banished";
                           if (s.CH2_B3 != 1) return "the cellar floor was not walked";
                           if (!judge.store().achieved("CHEEV_CH2_churchBasement"))
                               return "the church's basement was not granted";
                           if (!judge.run.inRoom(rm_CH2_churchExit.name))
                               return "he did not come out behind the church";
                           return {};
                       },
                       .startsWith = {{saveFile, trailSave}}});
    }
    {
        // The cemetery's end with the star walked and its hound beaten while he bleeds, before
        // the little gate ends the bleeding.
        auto goals = toTheMaze;
        for (auto& g : cemeteryToTheChurch(true)) goals.push_back(std::move(g));
        all.push_back({.name = "ch2-cemetery-star",
                       .goals = std::move(goals),
                       .finalCheck = [](const Judge& judge) -> std::string {
                           const auto& s = chapter2::ch2(judge.world());
                           if (s.CH2_STALKER != 1) return "the hound was not beaten";
                           if (s.CH2_LORE_STALKER != 1) return "the hound's page was not kept";
                           if (s.CH2_LILGATE != 1) return "the little gate was not passed";
                           if (!judge.store().achieved("CHEEV_CH2_cemetery"))
                               return "the cemetery was not granted";
                           return {};
                       },
                       .startsWith = {{saveFile, trailSave}}});
    }
    {
        // The church alone, from a save on its grounds.
        auto goals = from(toMenu, {forgetChurch(continueChapter2At(rm_CH2_churchEXT2))});
        for (auto& g : throughTheChurch(false)) goals.push_back(std::move(g));
        all.push_back({.name = "ch2-church-grounds",
                       .goals = std::move(goals),
                       .finalCheck = [](const Judge& judge) -> std::string {
                           if (chapter2::ch2(judge.world()).CH2_B3 != 1)
                               return "the cellar floor was not walked";
                           if (!judge.run.inRoom(rm_CH2_churchExit.name))
                               return "he did not come out behind the church";
                           return {};
                       },
                       .startsWith = {{saveFile, savedAtTheChurch()}}});
    }
    {
        // The church with the confession on the way: the box's demon beaten, then the cellar.
        auto goals = from(toMenu, {forgetChurch(continueChapter2At(rm_CH2_churchEXT2))});
        for (auto& g : throughTheChurch(true)) goals.push_back(std::move(g));
        all.push_back({.name = "ch2-church-confessing",
                       .goals = std::move(goals),
                       .finalCheck = [](const Judge& judge) -> std::string {
                           const auto& s = chapter2::ch2(judge.world());
                           if (s.CH2_CONFESSIONDEMON != 1) return "the box's demon was not beaten";
                           if (s.CH2_B3 != 1) return "the cellar floor was not walked";
                           if (!judge.run.inRoom(rm_CH2_churchExit.name))
                               return "he did not come out behind the church";
                           return {};
                       },
                       .startsWith = {{saveFile, savedAtTheChurch()}}});
    }
    {
        auto goals = from(toMenu, {forgetChurch(continueChapter2At(rm_CH2_tomb))});
        for (auto& g : theStalkersDeed()) goals.push_back(std::move(g));
        all.push_back({.name = "ch2-stalker",
                       .goals = std::move(goals),
                       .finalCheck = [](const Judge& judge) -> std::string {
                           const auto& s = chapter2::ch2(judge.world());
                           if (s.CH2_JOHNSTARTPENTAGRAM != 1) return "the star was not drawn";
                           if (s.CH2_STALKER != 1) return "the hound was not beaten";
                           if (s.CH2_LORE_STALKER != 1) return "the hound's page was not kept";
                           return {};
                       },
                       .startsWith = {{saveFile, savedInTheTomb()}}});
    }
    all.push_back(
        {.name = "ch2-confession",
         .goals = from(toMenu, {forgetChurch(continueChapter2At(rm_CH2_B3_entrance)), confess(),
                                findGhost(), banishGhost(), findTheChild(), giveTheChild(),
                                stepUnderTheBox(), wearDownTheBoxDemon(), readBoxDemonsPage()}),
         .finalCheck = [](const Judge& judge) -> std::string {
             auto& world = judge.world();
             const auto& s = chapter2::ch2(world);
             if (s.CH2_CONFESSION != 1) return "the confession was not heard";
             if (s.CH2_CHILDSACRIFICE != 1) return "the boy was not given";
             if (s.CH2_CONFESSIONDEMON != 1) return "the box's demon was not beaten";
             const auto* john = world.first<chapter2::CH2_john>();
             if (!john || john->x != 483 || john->y != 845)
                 return "the page did not send him to the aisle by the box";
             return {};
         },
         .startsWith = {{saveFile, savedInTheChurch()}}});
    // The deaths played by keys, each continued from the save it was met after: once dead, he
    // is back where the save put him, and what the death undid stays undone.
    struct Death {
        const char* name;
        RoomId room;
        std::string save;
        Goal dies;
        std::string (*undone)(const chapter2::CH2State&);
    };
    using S = chapter2::CH2State;
    const Death deaths[] = {
        {"ch2-kamikaze", rm_CH2_B3_entrance, savedInTheChurch(), crossTooFast(),
         [](const S&) { return std::string(); }},
        {"ch2-ghost-touch", rm_CH2_B3_entrance, savedInTheChurch(), yieldToGhost(),
         [](const S& s) {
             return s.CH2_CHURCHDEMON != 0 ? std::string("the ghost is banished after all")
                                           : std::string();
         }},
        {"ch2-wrong-stone", rm_CH2_basement, savedInTheCellar(), standOnAWrongStone(),
         [](const S& s) {
             return s.CH2_B3 != 0 ? std::string("the floor counts as walked") : std::string();
         }},
    };
    for (const Death& d : deaths)
        all.push_back({.name = d.name,
                       .goals = from(toMenu, {forgetChurch(continueChapter2At(d.room)), d.dies}),
                       .finalCheck = [undone = d.undone](const Judge& judge) -> std::string {
                           if (judge.run.deaths != 1)
                               return "he died " + std::to_string(judge.run.deaths) + " times";
                           return undone(chapter2::ch2(judge.world()));
                       },
                       .startsWith = {{saveFile, d.save}}});
    return all;
}

} // namespace route
