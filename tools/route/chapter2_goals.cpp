// Goals of chapter 2 played by what the picture shows: John found by his own sprite, the way
// through the fields and the cemetery walked from the map a player learns of it (where the
// paths, the gaps in the railings and the lanes of the hedge maze lie), the witch's page read
// on the screen for the order that leads out of the maze.
#include "tools/route/chapter2_goals.hpp"

#include "tools/route/moves.hpp"

#include "chapter2/john.hpp"
#include "chapter2/prologue/john.hpp"
#include "chapter2/state.hpp"

#include "assets/chapter2/clearing.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/hub/rooms.hpp"
#include "assets/hub/sprites.hpp"
#include "assets/shell/sprites.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace route {

namespace {

using Point = std::pair<double, double>;

/// Counts the sides he has crossed since the goal began, as he sees it: over a side he comes
/// out at the far side of the next room (or of the same room, which he cannot tell apart but by
/// its look), a leap across the screen from one picture to the next. Kept in `memory.pushing`,
/// with where he was last seen in `memory.goalX` and `goalY`.
int crossingsSeen(Run& run) {
    auto& m = run.memory;
    const auto at = johnSeen(run);
    if (!at) return m.pushing;
    constexpr double leap = 600;
    const bool seenBefore = !(m.goalX == -1 && m.goalY == -1);
    if (seenBefore && std::hypot(at->first - m.goalX, at->second - m.goalY) > leap) ++m.pushing;
    m.goalX = at->first;
    m.goalY = at->second;
    return m.pushing;
}

/// What the player has learned of chapter 2 as he plays: the order that leads out of the maze,
/// as the witch's page gave it.
std::map<const Run*, std::vector<Side>>& mazeOrders() {
    static std::map<const Run*, std::vector<Side>> all;
    [[maybe_unused]] static const bool forgets = forgottenWithEachPlay(all);
    return all;
}

/// The sides a page names, in the order it names them, from where it first speaks of leaving
/// the plot to where it speaks of a wrong turn: the words the page gives, in the language he
/// plays in, for the corner plot's ways out.
std::vector<Side> sidesNamed(const Run& run, const std::string& page) {
    static constexpr Said from{"Leave it by its", "区画を"}, to{"Err", "誤れば"},
        right{"right", "右の端"}, top{"top", "上の端"}, left{"left", "左の端"};
    const bool japanese = run.japanese;
    std::vector<Side> order;
    const auto begins = page.find(from.in(japanese));
    if (begins == std::string::npos) return order;
    const auto ends = page.find(to.in(japanese), begins);
    const std::string said =
        page.substr(begins, ends == std::string::npos ? std::string::npos : ends - begins);
    std::size_t at = 0;
    while (true) {
        const auto r = said.find(right.in(japanese), at), t = said.find(top.in(japanese), at),
                   l = said.find(left.in(japanese), at);
        const auto next = std::min({r, t, l});
        if (next == std::string::npos) break;
        order.push_back(next == r ? Side::right : next == t ? Side::up : Side::left);
        at = next + 1;
    }
    return order;
}

// ---- The lanes of the corner plot A1, as a player learns them --------------------------------

struct Lane {
    Point a, b;
};
/// The lanes between the hedges, from their turns: the south lane up to the crossing, the ways
/// out east, north and west, and the ways in from the west, the east and the south.
const std::vector<Lane>& lanes() {
    static const std::vector<Lane> all = {
        {{648, 1040}, {648, 905}}, {{648, 905}, {648, 540}},   {{648, 540}, {877, 540}},
        {{877, 540}, {1012, 540}}, {{1012, 540}, {1012, 270}}, {{1012, 270}, {1250, 270}},
        {{648, 540}, {648, 270}},  {{648, 270}, {405, 270}},   {{405, 270}, {405, 40}},
        {{648, 540}, {270, 540}},  {{270, 540}, {270, 742}},   {{270, 742}, {40, 742}},
        {{270, 540}, {135, 540}},  {{135, 540}, {135, 270}},   {{135, 270}, {40, 270}},
        {{877, 540}, {877, 742}},  {{877, 742}, {1250, 742}},  {{648, 905}, {405, 905}},
        {{405, 905}, {405, 1040}},
    };
    return all;
}
/// Where each way out of the corner plot leaves it.
Point mazeExit(Side side) {
    switch (side) {
    case Side::right:
        return {1250, 270};
    case Side::up:
        return {405, 40};
    case Side::left:
        return {40, 742};
    case Side::down:
        return {648, 1040};
    }
    return {648, 1040};
}

/// The turns of the lanes from the one nearest him to a way out: a search over the lanes.
std::vector<Point> mazeWay(Point from, Side side) {
    std::vector<Point> nodes;
    auto index = [&](Point p) {
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (std::hypot(nodes[i].first - p.first, nodes[i].second - p.second) < 1) return i;
        nodes.push_back(p);
        return nodes.size() - 1;
    };
    std::vector<std::pair<std::size_t, std::size_t>> edges;
    for (const Lane& l : lanes()) edges.emplace_back(index(l.a), index(l.b));
    // He sets out from the nearest turn inside the plot, never from a way out behind him.
    const auto inside = [](Point p) {
        return p.first > 0 && p.first < 1296 && p.second > 0 && p.second < 1080;
    };
    const auto away = [&](std::size_t i) {
        return std::hypot(nodes[i].first - from.first, nodes[i].second - from.second);
    };
    std::size_t start = 0;
    for (std::size_t i = 1; i < nodes.size(); ++i)
        if (inside(nodes[i]) && (!inside(nodes[start]) || away(i) < away(start))) start = i;
    const std::size_t goal = index(mazeExit(side));
    std::vector<int> cameFrom(nodes.size(), -1);
    std::vector<std::size_t> frontier{start};
    cameFrom[start] = static_cast<int>(start);
    for (std::size_t k = 0; k < frontier.size(); ++k) {
        const std::size_t n = frontier[k];
        for (const auto& [a, b] : edges) {
            const std::size_t other = a == n ? b : b == n ? a : n;
            if (other == n || cameFrom[other] >= 0) continue;
            cameFrom[other] = static_cast<int>(n);
            frontier.push_back(other);
        }
    }
    std::vector<Point> way;
    if (cameFrom[goal] < 0) return way;
    for (std::size_t n = goal; n != start; n = static_cast<std::size_t>(cameFrom[n]))
        way.push_back(nodes[n]);
    way.push_back(nodes[start]);
    std::reverse(way.begin(), way.end());
    return way;
}

} // namespace

std::string chapter2SaveAt(const std::string& room, double x, double y, int audioGroup,
                           const std::string& lastRoom, void (*more)(chapter2::CH2Save&)) {
    chapter2::CH2Save save;
    save.room = room;
    save.playerX = x;
    save.playerY = y;
    save.CH2_TURBO = 1;
    save.CH2_AUDIOGROUP = audioGroup;
    save.CH2_LASTROOM = lastRoom;
    if (more) more(save);
    return chapter2::saveText(save);
}

std::optional<Point> johnSeen(const Run& run) {
    for (engine::SpriteId s : {spr_CH2_wretch, spr_CH2_wretchUP, spr_CH2_wretchDOWN})
        if (const auto wretch = run.sight.first(s)) return Point{wretch->x, wretch->y};
    // The prologue's John wears the same coat under sprites of his own.
    for (const auto* f : {&chapter2::johnFacings(), &chapter2::prologue::johnRules().facings})
        for (engine::SpriteId s : {f->down, f->up, f->right, f->left, f->cross})
            if (const auto seen = run.sight.first(s)) return Point{seen->x, seen->y};
    return std::nullopt;
}

// From `memory.searchAt` on.
void walkOver(Run& run, const std::vector<Point>& way, std::optional<Side> side) {
    const auto at = johnSeen(run);
    if (!at) return;
    auto& m = run.memory;
    if (m.wiggle > 0) {
        --m.wiggle;
        run.hands.hold(m.wiggleWay);
        return;
    }
    const bool still = std::abs(at->first - m.lastX) < 1 && std::abs(at->second - m.lastY) < 1;
    m.lastX = at->first;
    m.lastY = at->second;
    m.stuck = still ? m.stuck + 1 : 0;
    constexpr int jam = 8, sidestep = 4;
    if (m.stuck > jam) {
        m.stuck = 0;
        m.wiggle = sidestep;
        // Jammed at the way's end, he sidesteps and then comes back to its last point.
        if (!way.empty() && m.searchAt >= static_cast<int>(way.size()))
            m.searchAt = static_cast<int>(way.size()) - 1;
        const bool across = !side || *side == Side::up || *side == Side::down;
        m.wiggleWay = across ? (run.whim() % 2 ? Control::left : Control::right)
                             : (run.whim() % 2 ? Control::up : Control::down);
        return;
    }
    constexpr double near = 14;
    while (m.searchAt < static_cast<int>(way.size())) {
        const auto& [x, y] = way[static_cast<std::size_t>(m.searchAt)];
        if (std::hypot(x - at->first, y - at->second) > near) {
            holdToward(run, x - at->first, y - at->second);
            return;
        }
        ++m.searchAt;
    }
    if (!side) return;
    // On through the side, kept on the line of the way's last point: the doorway he walks at.
    run.hands.hold(sideControl(*side));
    if (way.empty()) return;
    const auto& [lastX, lastY] = way.back();
    if (*side == Side::up || *side == Side::down)
        holdToward(run, lastX - at->first, 0);
    else
        holdToward(run, 0, lastY - at->second);
}

Goal continueChapter2At(engine::RoomId room) {
    constexpr int mainStartRow = 0, beginChapter2Row = 2, pageContinueRow = 1;
    return menus(
        "continue chapter 2 where it was saved",
        {{rm_ZQ_mainMenu, mainStartRow},
         {rm_ZQ_begin, beginChapter2Row},
         {rm_ZQ_CH2, pageContinueRow}},
        [room](Run& run) {
            mazeOrders().erase(&run);
            return run.inRoom(room.name) && johnSeen(run).has_value();
        },
        2000);
}

Goal crossInto(std::string name, engine::RoomId from, std::vector<Point> way, Side side,
               engine::RoomId to, int limit) {
    return {.name = std::move(name),
            .limit = limit,
            .arrived = [to](Run& run) { return crossingsSeen(run) > 0 && run.inRoom(to.name); },
            .act =
                [from, way = std::move(way), side](Run& run) {
                    if (run.inRoom(from.name)) walkOver(run, way, side);
                },
            .inPlay = true};
}

std::string pageOnScreen(const Run& run) {
    std::string page;
    for (const auto& t : run.sight.texts) page += t.utf8 + "\n";
    // The page's words run together over its line breaks: Japanese, which sets no spaces
    // between its words, runs straight on from one row to the next.
    if (run.japanese) {
        std::erase(page, '#');
        std::erase(page, '\n');
    }
    std::replace(page.begin(), page.end(), '#', ' ');
    std::replace(page.begin(), page.end(), '\n', ' ');
    return page;
}

bool says(const Run& run, const std::string& page, const Said& words) {
    return page.find(words.in(run.japanese)) != std::string::npos;
}

Goal readPageAt(std::string name, engine::RoomId room, std::vector<Point> way) {
    return {.name = std::move(name),
            .limit = 1500,
            .arrived =
                [](Run& run) {
                    return mazeOrders().count(&run) != 0 && !run.sight.showsPage(1296, 1080);
                },
            .act =
                [room, way = std::move(way)](Run& run) {
                    if (run.sight.showsPage(1296, 1080)) {
                        auto order = sidesNamed(run, pageOnScreen(run));
                        if (order.size() == 4) mazeOrders()[&run] = order;
                        readOpenNote(run);
                        return;
                    }
                    if (run.inRoom(room.name)) walkOver(run, way, std::nullopt);
                }};
}

Goal solveMaze() {
    return {.name = "leave the corner plot by the order the page gave",
            .limit = 4000,
            .arrived =
                [](Run& run) {
                    // Four crossings of the corner into itself, each by the side the page said.
                    return crossingsSeen(run) >= 4;
                },
            .act =
                [](Run& run) {
                    const auto it = mazeOrders().find(&run);
                    if (it == mazeOrders().end() || !run.inRoom("rm_CH2_cemA1")) return;
                    auto& m = run.memory;
                    // linger: the crossings he has planned a way for.
                    if (m.pushing > m.linger) {
                        m.linger = m.pushing;
                        m.way.clear();
                    }
                    if (m.linger >= 4) return;
                    const Side side = it->second[static_cast<std::size_t>(m.linger)];
                    const auto him = johnSeen(run);
                    if (!him) return;
                    if (m.way.empty()) {
                        for (const Point& p : mazeWay(*him, side)) m.way.push_back(p);
                        m.searchAt = 0;
                    }
                    walkOver(run, m.way, side);
                },
            .inPlay = true};
}

} // namespace route
