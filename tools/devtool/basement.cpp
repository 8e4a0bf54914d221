/*
 * Builds a headless world, enters rm_B1a and searches a grid for the fewest steps John needs from
 * the stairs to the warp on the right, then holds that number against how long deathDark lasts. A
 * second check reads only the instances placed in the catalog's rooms. Each failure adds a
 * WayFault, so an empty result means that both passed.
 */
#include "tools/devtool/basement.hpp"

#include "chapter3/apartments/dark.hpp"
#include "chapter3/apartments/peekaboo.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/warps.hpp"

#include "engine/assets.hpp"
#include "engine/headless.hpp"
#include "engine/world.hpp"

#include "assets/chapter3/apartments.hpp"

#include <cmath>
#include <memory>
#include <queue>

namespace devtool {

namespace {

class Silent final : public engine::Log {
public:
    void line(std::string_view) override {}
};

/// Where the stairs put him in the laundry: his x kept, this far down from the top.
constexpr double stairsArrivalY = 100;
/// Steps of walking at John's own pace.
constexpr double pace = chapter3::john::ownPace;
constexpr double cell = 9;

/// The fewest steps from any of `starts` to a point where his shape meets `goal`, walking the
/// grid's cells straight or across; -1 where none does.
double fewestSteps(engine::World& w, const engine::Instance& john,
                   const std::vector<std::pair<double, double>>& starts, engine::Type goal) {
    // The extra one gives the far edge a cell: a room 900 wide has 900 / 9 + 1 = 101 columns.
    const int cols = static_cast<int>(w.roomWidth() / cell) + 1;
    const int rows = static_cast<int>(w.roomHeight() / cell) + 1;
    std::vector<double> best(static_cast<std::size_t>(cols * rows), 1e18);
    using Item = std::pair<double, int>;
    // std::greater puts the smallest distance on top, which the early return below depends on.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> todo;
    const engine::Type walls = engine::Type::of<chapter3::COLL>();
    for (auto [x, y] : starts) {
        // An arrival is snapped to its nearest cell: x 130 goes to column 14, at x 126.
        const int c = static_cast<int>(std::lround(x / cell)),
                  r = static_cast<int>(std::lround(y / cell));
        if (c < 0 || c >= cols || r < 0 || r >= rows) continue;
        best[static_cast<std::size_t>(r * cols + c)] = 0;
        todo.emplace(0, r * cols + c);
    }
    while (!todo.empty()) {
        const auto [d, k] = todo.top();
        todo.pop();
        // A cell is queued again whenever a shorter way to it turns up; its older, longer entries
        // are dropped here.
        if (d > best[static_cast<std::size_t>(k)]) continue;
        const double x = (k % cols) * cell, y = (k / cols) * cell;
        // Cells come off in order of distance, so the first to meet the goal is the nearest.
        // Distance becomes steps only here.
        if (w.placeMeeting(john, x, y, goal)) return d / pace;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                if (dr == 0 && dc == 0) continue;
                const int nc = k % cols + dc, nr = k / cols + dr;
                if (nc < 0 || nc >= cols || nr < 0 || nr >= rows) continue;
                const double nx = nc * cell, ny = nr * cell;
                if (w.placeMeeting(john, nx, ny, walls)) continue;
                // A straight move adds 9, a diagonal one about 12.73.
                const double nd = d + cell * std::hypot(dc, dr);
                auto& b = best[static_cast<std::size_t>(nr * cols + nc)];
                if (nd < b) {
                    b = nd;
                    todo.emplace(nd, nr * cols + nc);
                }
            }
    }
    return -1;
}

} // namespace

std::vector<WayFault> checkBasementDark(const Pack& pack) {
    std::vector<WayFault> faults;
    engine::headless::Outside outside;
    Silent silent;
    auto services = outside.services(*pack.files);
    // The world is handed this pointer, so silent is declared before it and outlives it.
    services.log = &silent;
    auto world = std::make_unique<engine::World>(services, *pack.catalog);
    auto& w = *world;
    w.enter(rm_B1a);
    w.destroy<chapter3::deathDark>();
    // He is created outside the room; the searches pass placeMeeting the positions to try.
    auto& john = w.create<chapter3::john>(-1000, -1000);
    std::vector<std::pair<double, double>> arrivals;
    for (engine::Instance* stairs : w.all(engine::Type::of<chapter3::scrnwarpUP>())) {
        const auto box = stairs->bounds();
        // Samples the width of the stairs one cell apart, leaving out points where he would stand
        // in a wall.
        for (double x = box.left; x <= box.right; x += cell)
            if (!w.placeMeeting(john, x, stairsArrivalY, engine::Type::of<chapter3::COLL>()))
                arrivals.emplace_back(x, stairsArrivalY);
    }
    const double steps =
        fewestSteps(w, john, arrivals, engine::Type::of<chapter3::scrnwarpRIGHT>());
    // Tested first, because the -1 for no way would also pass as within the dark's time.
    if (arrivals.empty() || steps < 0)
        faults.push_back({std::string(rm_B1a.name),
                          "the way on to the storage room cannot be walked to from the stairs"});
    else if (steps <= chapter3::deathDark::lasts)
        faults.push_back({std::string(rm_B1a.name),
                          "the way on to the storage room is " + std::to_string(int(steps)) +
                              " steps from the stairs, within the dark's 75"});

    // Goes through all the catalog's rooms, with one fault for each cross at or left of the limit.
    for (const auto* room : pack.catalog->rooms())
        for (const auto& placed : room->instances)
            if (placed.type == engine::Type::of<chapter3::cruz>().name() &&
                placed.x <= chapter3::cameraFlash::lightsBackPast)
                faults.push_back({room->name, "the cross lies at x " +
                                                  std::to_string(int(placed.x)) +
                                                  ", where the lights never come back"});
    return faults;
}

} // namespace devtool
