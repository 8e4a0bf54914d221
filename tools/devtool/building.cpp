/*
 * Finds out by flood fill whether John can walk from where he comes into the dark lobby to the
 * zone that leads out. Stand builds a headless world, applies the story state and moves to the
 * room. reachable spreads over a grid using that world's own collision test, and streetDoorInReach
 * tries the points it returns against the exit zone. buildingFaults turns a hit into a fault. The
 * other calls on Stand dereference the world and John, so enter must have returned true first.
 */
#include "tools/devtool/building.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "engine/headless.hpp"
#include "engine/world.hpp"

#include <cmath>
#include <memory>
#include <queue>

namespace devtool {

namespace {

class Silent final : public engine::Log {
public:
    void line(std::string_view) override {}
};

/// The fineness of the walk's grid, in px; John steps 10.
constexpr int cell = 5;

/// John standing in one room of the building, in a world of its own, with the story as `set`
/// leaves it.
struct Stand {
    // Members are destroyed in reverse order, so the world goes before the log and the services it
    // was built on.
    engine::headless::Outside outside;
    Silent silent;
    std::unique_ptr<engine::World> world;
    chapter3::john* john = nullptr;

    bool enter(const BuildingPack& pack, const char* room, void (*set)(chapter3::CH3State&)) {
        auto services = outside.services(pack.files);
        services.log = &silent;
        world = std::make_unique<engine::World>(services, pack.catalog);
        auto& w = *world;
        const auto* info = pack.catalog.roomNamed(room);
        if (!info) return false;
        // The catalogue's first room stands in while the story is set and John is made, so both
        // are in place before the room under test is entered.
        w.enter(engine::RoomId{pack.catalog.roomNames().front()});
        set(chapter3::ch3(w));
        w.create<chapter3::john>(-1000, -1000);
        w.create<chapter3::holy>(-1000, -1000);
        w.goTo(engine::RoomId{info->name});
        w.step({});
        john = w.first<chapter3::john>();
        // A step that ends in some other room counts as a failure, as does a world without John.
        return w.roomName() == info->name && john;
    }
    bool free(double x, double y) const {
        return !world->placeMeeting(*john, x, y, engine::Type::of<chapter3::COLL>());
    }
    bool touches(double x, double y, engine::Type zone) const {
        return world->placeMeeting(*john, x, y, zone) != nullptr;
    }
};

/// Every point of a room's grid that John can walk to from a point.
std::vector<std::pair<double, double>> reachable(const Stand& at, double fromX, double fromY) {
    // The extra one takes in the far edge: a room 640 wide gives 129 columns, x 0 to 640.
    const int columns = at.world->roomWidth() / cell + 1, rows = at.world->roomHeight() / cell + 1;
    std::vector<char> seen(std::size_t(columns) * rows, 0);
    std::vector<std::pair<double, double>> out;
    std::queue<std::pair<int, int>> next;
    const auto visit = [&](int c, int r) {
        if (c < 0 || r < 0 || c >= columns || r >= rows) return;
        auto& mark = seen[std::size_t(r) * columns + c];
        // A cell is marked as it is queued, so it enters the queue once. A blocked cell stays
        // unmarked and is tested again from each free neighbour.
        if (mark || !at.free(c * cell, r * cell)) return;
        mark = 1;
        out.emplace_back(c * cell, r * cell);
        next.emplace(c, r);
    };
    // The start snaps to the nearest grid point: 648, 769 becomes cell 130, 154, which is 650,
    // 770. If that point is blocked, the result is empty.
    visit(int(std::lround(fromX / cell)), int(std::lround(fromY / cell)));
    while (!next.empty()) {
        const auto [c, r] = next.front();
        next.pop();
        visit(c + 1, r);
        visit(c - 1, r);
        visit(c, r + 1);
        visit(c, r - 1);
    }
    return out;
}

} // namespace

bool streetDoorInReach(const BuildingPack& pack) {
    Stand lobby;
    if (!lobby.enter(pack, "rm_1F", [](chapter3::CH3State& s) {
            s.SACRIFICE = 1;
            s.LIGHTSOUT = 1;
        }))
        return false;
    // From where John stands in the lobby as he comes in from the street.
    constexpr double lobbyX = 648, lobbyY = 769;
    const auto out = engine::Type::of<chapter3::scrnwarpDOWN>();
    for (const auto& [x, y] : reachable(lobby, lobbyX, lobbyY))
        if (lobby.touches(x, y, out)) return true;
    return false;
}

std::vector<std::pair<std::string, std::string>> buildingFaults(const BuildingPack& pack) {
    std::vector<std::pair<std::string, std::string>> faults;
    if (pack.catalog.roomNamed("rm_1F") && streetDoorInReach(pack))
        faults.emplace_back("rm_1F", "the street door is in reach while the barrier of the dark "
                                     "stands");
    return faults;
}

} // namespace devtool
