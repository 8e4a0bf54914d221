#include "engine/steering.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <queue>
#include <vector>

namespace engine {

namespace {

/// Degrees a skirting instance turns back toward what it is going round, looking for it.
constexpr double skirtLean = 30;

/// One steering step in the making: where the instance stands and what it may try.
struct Stepper {
    SteerState& state;
    double x, y, speed;
    const SteerSettings& settings;
    const Blocked& blocked;
    double reachLimit; ///< probes stop here (the goal's distance); infinite when fleeing

    /// Whether the next `steps` steps along `heading` are clear.
    bool clear(double heading, int steps) const {
        for (int k = 1; k <= steps; ++k) {
            double reach = std::min(k * speed, reachLimit);
            if (blocked(x + lengthdirX(reach, heading), y + lengthdirY(reach, heading)))
                return false;
            if (reach >= reachLimit) break;
        }
        return true;
    }
    bool clear(double heading) const { return clear(heading, lookSteps()); }
    int lookSteps() const { return std::max(1, static_cast<int>(std::ceil(settings.lookAhead))); }

    bool inReach(double heading) const {
        constexpr double slack = 1e-9; // a sweep's last offset lands on the limit itself
        return std::abs(angleDifference(heading, state.direction)) <= settings.maxTurn + slack;
    }
    /// `heading` if the turn allows it, else as far toward it as one step's turn goes.
    double turnedToward(double heading) const {
        double turn = angleDifference(heading, state.direction);
        return state.direction + std::clamp(turn, -settings.maxTurn, settings.maxTurn);
    }
    double turnStep() const { return std::max(settings.turnStep, 0.5); }

    SteerStep move(double heading) {
        state.direction = normalised(heading);
        return {x + lengthdirX(speed, heading), y + lengthdirY(speed, heading), true, false};
    }
    SteerStep turn(double heading) {
        state.direction = normalised(heading);
        return {x, y, false, false};
    }
    static double normalised(double heading) {
        double h = std::fmod(heading, 360.0);
        return h < 0 ? h + 360 : h;
    }

    /// The first clear heading `base + side * o`, for o from `from` to `to` by turn steps, that
    /// the turn limit allows.
    std::optional<double> sweep(double base, int side, double from, double to, int steps) const {
        for (double o = from;; o += turnStep()) {
            o = std::min(o, to);
            double heading = base + side * o;
            if (inReach(heading) && clear(heading, steps)) return heading;
            if (o >= to) return std::nullopt;
        }
    }

    /// The clear heading nearest to `centre`, on either side, that the turn limit allows.
    std::optional<double> fan(double centre) const {
        for (double o = 0; o <= 180; o += turnStep()) {
            for (int side : {1, -1}) {
                double heading = centre + side * o;
                if (inReach(heading) && clear(heading)) return heading;
                if (o == 0) break;
            }
        }
        return std::nullopt;
    }

    /// When nothing in reach is clear: turn on the spot if allowed; else take a heading whose
    /// next step at least is clear; else stand and turn, for there is nothing else to do.
    SteerStep cornered(int side) {
        double turned = state.direction + side * settings.maxTurn;
        if (settings.turnOnSpot) return turn(turned);
        if (auto h = sweep(state.direction, side, 0, settings.maxTurn, 1)) return move(*h);
        if (auto h = sweep(state.direction, -side, settings.turnStep, settings.maxTurn, 1))
            return move(*h);
        return turn(turned);
    }
};

} // namespace

SteerStep steerToward(SteerState& state, double x, double y, double goalX, double goalY,
                      double speed, const SteerSettings& settings, const Blocked& blocked) {
    double gap = distance(x, y, goalX, goalY);
    if (gap == 0) {
        state.skirting = false;
        return {x, y, false, true};
    }
    if (speed <= 0) return {x, y, false, false};
    if (gap <= speed && !blocked(goalX, goalY)) {
        state.direction = pointDirection(x, y, goalX, goalY);
        state.skirting = false;
        return {goalX, goalY, true, true};
    }

    Stepper s{state, x, y, speed, settings, blocked, gap};
    double toGoal = pointDirection(x, y, goalX, goalY);

    if (state.skirting && gap < state.skirtFrom && s.inReach(toGoal) && s.clear(toGoal))
        state.skirting = false;

    if (!state.skirting) {
        double heading = s.turnedToward(toGoal);
        if (s.clear(heading)) {
            // Face the goal first where the heading may swing round on the spot.
            if (settings.turnOnSpot && !s.inReach(toGoal)) return s.turn(heading);
            return s.move(heading);
        }
        // Something stands in the way: go round it on the side that turns least, starting
        // from the heading that met it.
        state.skirting = true;
        state.skirtFrom = gap;
        state.side = 1;
        for (double o = s.turnStep(); o <= 180; o += s.turnStep()) {
            if (s.clear(heading + o)) break;
            if (s.clear(heading - o)) {
                state.side = -1;
                break;
            }
        }
        if (auto h = s.sweep(heading, state.side, 0, 180, s.lookSteps())) return s.move(*h);
        return s.cornered(state.side);
    }

    // Keep the obstacle on one side: try first a heading that leans toward it, then turn away
    // from it until one is clear. Leaning a little each step hugs a wall and wraps round its
    // corners; leaning square toward it would walk small squares in the open.
    double lean = std::min(skirtLean, settings.maxTurn);
    if (auto h = s.sweep(state.direction, state.side, -lean, settings.maxTurn, s.lookSteps()))
        return s.move(*h);
    return s.cornered(state.side);
}

SteerStep steerAway(SteerState& state, double x, double y, double fromX, double fromY, double speed,
                    const SteerSettings& settings, const Blocked& blocked) {
    state.skirting = false;
    if (speed <= 0) return {x, y, false, false};
    Stepper s{state, x, y, speed, settings, blocked, INFINITY};
    double away = (x == fromX && y == fromY) ? state.direction : pointDirection(fromX, fromY, x, y);

    double want = s.turnedToward(away);
    if (settings.turnOnSpot && !s.inReach(away)) return s.turn(want);
    if (auto h = s.fan(want)) return s.move(*h);
    return s.cornered(1);
}

// ---- Path search ---------------------------------------------------------------------------

std::optional<Path> findPath(double fromX, double fromY, double goalX, double goalY, double cell,
                             const Box& area, const Blocked& blocked) {
    // A grid finer than this over a room means a mistaken cell size, not a wish.
    constexpr double mostCells = 4'000'000;
    if (!(cell > 0) || area.empty() || !contains(area, fromX, fromY) ||
        !contains(area, goalX, goalY))
        return std::nullopt;
    double colsReal = std::ceil(area.width() / cell), rowsReal = std::ceil(area.height() / cell);
    if (colsReal * rowsReal > mostCells) return std::nullopt;
    if (blocked(goalX, goalY)) return std::nullopt;

    const int cols = static_cast<int>(colsReal), rows = static_cast<int>(rowsReal);
    auto cellOf = [&](double px, double py) {
        int c = std::min(cols - 1, static_cast<int>((px - area.left) / cell));
        int r = std::min(rows - 1, static_cast<int>((py - area.top) / cell));
        return r * cols + c;
    };
    auto centreX = [&](int i) { return area.left + (i % cols + 0.5) * cell; };
    auto centreY = [&](int i) { return area.top + (i / cols + 0.5) * cell; };
    const int start = cellOf(fromX, fromY), goal = cellOf(goalX, goalY);

    // Cells are looked at only when the search reaches them: 0 unknown, 1 clear, 2 blocked.
    std::vector<std::uint8_t> known(static_cast<std::size_t>(cols * rows), 0);
    auto open = [&](int i) {
        if (i == start || i == goal) return true;
        auto& k = known[static_cast<std::size_t>(i)];
        if (k == 0) k = blocked(centreX(i), centreY(i)) ? 2 : 1;
        return k == 1;
    };

    const double diagonal = std::sqrt(2.0);
    auto estimate = [&](int i) {
        double dc = std::abs(i % cols - goal % cols), dr = std::abs(i / cols - goal / cols);
        return std::max(dc, dr) + (diagonal - 1) * std::min(dc, dr);
    };

    std::vector<double> cost(known.size(), INFINITY);
    std::vector<int> cameFrom(known.size(), -1);
    using Entry = std::pair<double, int>; // estimated total, cell
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
    cost[static_cast<std::size_t>(start)] = 0;
    frontier.push({estimate(start), start});

    while (!frontier.empty()) {
        auto [f, i] = frontier.top();
        frontier.pop();
        if (i == goal) break;
        double g = cost[static_cast<std::size_t>(i)];
        if (f > g + estimate(i) + 1e-9) continue; // a stale entry
        int c = i % cols, r = i / cols;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if (dr == 0 && dc == 0) continue;
                int nc = c + dc, nr = r + dr;
                if (nc < 0 || nr < 0 || nc >= cols || nr >= rows) continue;
                int n = nr * cols + nc;
                if (!open(n)) continue;
                // Never squeeze between two cells that meet only at a corner.
                if (dr != 0 && dc != 0 && (!open(r * cols + nc) || !open(nr * cols + c))) continue;
                double next = g + (dr != 0 && dc != 0 ? diagonal : 1);
                if (next < cost[static_cast<std::size_t>(n)]) {
                    cost[static_cast<std::size_t>(n)] = next;
                    cameFrom[static_cast<std::size_t>(n)] = i;
                    frontier.push({next + estimate(n), n});
                }
            }
        }
    }
    if (start != goal && cameFrom[static_cast<std::size_t>(goal)] < 0) return std::nullopt;

    std::vector<int> cells;
    for (int i = goal; i != -1; i = i == start ? -1 : cameFrom[static_cast<std::size_t>(i)])
        cells.push_back(i);
    std::reverse(cells.begin(), cells.end());

    std::vector<PathPoint> points{{fromX, fromY, 100}};
    for (int i : cells) points.push_back({centreX(i), centreY(i), 100});
    points.push_back({goalX, goalY, 100});

    // Keep only the points where the way turns.
    Path path;
    for (const PathPoint& p : points) {
        const auto& kept = path.points();
        if (!kept.empty() && kept.back().x == p.x && kept.back().y == p.y) continue;
        if (kept.size() >= 2) {
            const PathPoint &a = kept[kept.size() - 2], &b = kept.back();
            double cross = (b.x - a.x) * (p.y - b.y) - (b.y - a.y) * (p.x - b.x);
            double dot = (b.x - a.x) * (p.x - b.x) + (b.y - a.y) * (p.y - b.y);
            if (cross == 0 && dot > 0) path.remove(kept.size() - 1);
        }
        path.add(p.x, p.y);
    }
    return path;
}

} // namespace engine
