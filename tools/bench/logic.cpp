// What the game's logic costs with no window and the pack in memory.
//
// The route: the chapter's longest route is played once by the route player, and the keys it
// pressed are kept. The same keys are then played into a fresh world on the same seed, timing
// world.step() alone, so the player's own thinking is not counted. Every room change and every
// cinematic start on the way is timed against one step's budget.
//
// The crowd: a woods room emptied of its own instances, with John and N of the game's chasers
// and deer, for N from 100 to 1,000. A step should cost about linearly more with N.

#include "tools/bench/pack_in_memory.hpp"
#include "tools/route/route.hpp"

#include "app/modes.hpp"
#include "chapter1/john.hpp"
#include "chapter1/woods/chaser.hpp"
#include "chapter1/woods/deer.hpp"
#include "platform/files.hpp"
#include "shell/mode.hpp"

#include "assets/chapter1/rooms.hpp"

#include <algorithm>
#include <bitset>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Controls = std::bitset<static_cast<std::size_t>(route::Control::count)>;

/// The route measured: the chapter's last ending once it is played, else the longest route.
constexpr const char* preferredRoutes[] = {"ch1-ending5", "ch1-attic-door"};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// What the route player held in each step, and the room the world ended it in.
struct Recording {
    std::vector<Controls> held;
    std::vector<engine::RoomId> rooms;
    route::Outcome outcome;
};

Recording record(const route::Route& r, engine::ReadFiles& pack,
                 const engine::AssetCatalog& catalog, std::uint64_t seed) {
    Recording rec;
    route::Options options;
    options.seed = seed;
    options.afterStep = [&](const route::Run& run, const engine::World& world) {
        Controls held;
        for (std::size_t c = 0; c < held.size(); ++c)
            held[c] = run.hands.heldBefore(static_cast<route::Control>(c));
        rec.held.push_back(held);
        rec.rooms.push_back(world.room());
    };
    rec.outcome = route::play(r, pack, catalog, options);
    return rec;
}

/// A whole-view animated picture (a cinematic, a catch screen, a nightmare) on an instance.
bool showsCinematic(const engine::World& world, const engine::Instance& i) {
    const auto* info = i.sprite.valid() ? world.sprite(i.sprite) : nullptr;
    return info && info->frames > 1 && info->width >= 160 && info->height >= 120;
}

struct Event {
    std::string what;
    int step = 0;
    double ms = 0; ///< the step it happened in, or the one after when that was slower
};

struct Replay {
    int steps = 0;
    double stepMs = 0; ///< world.step() alone, summed
    double wallMs = 0;
    bool faithful = true;
    int firstDeparture = -1;
    std::vector<Event> roomChanges, cinematics;
    double budgetMs = 0; ///< the shortest step budget met on the way
};

Replay replay(const route::Route& r, const Recording& rec, engine::ReadFiles& pack,
              const engine::AssetCatalog& catalog, std::uint64_t seed) {
    Replay out;
    engine::headless::Outside outside;
    outside.log.quiet = true;
    engine::World world(outside.services(pack, seed), catalog);
    route::Hands hands(r.padOnly);
    world.enter(engine::RoomId{catalog.roomNames().front()});

    std::vector<double> times;
    times.reserve(rec.held.size());
    std::set<std::pair<std::uint64_t, std::uint64_t>> shownPictures;
    std::vector<std::pair<int, std::string>> roomAt, cineAt;
    out.budgetMs = 1000.0 / world.stepRate();
    const auto wall = Clock::now();
    for (std::size_t s = 0; s < rec.held.size(); ++s) {
        for (std::size_t c = 0; c < rec.held[s].size(); ++c)
            if (rec.held[s][c]) hands.hold(static_cast<route::Control>(c));
        const auto frame = hands.frame();
        const auto before = world.room();
        const auto start = Clock::now();
        world.step(frame);
        times.push_back(msSince(start));

        // Outside the timing: what happened in this step.
        out.budgetMs = std::min(out.budgetMs, 1000.0 / world.stepRate());
        if (world.room() != rec.rooms[s] && out.faithful) {
            out.faithful = false;
            out.firstDeparture = static_cast<int>(s);
        }
        if (world.room() != before)
            roomAt.emplace_back(static_cast<int>(s), std::string(world.roomName()));
        for (const auto* i : world.all()) {
            if (!showsCinematic(world, *i)) continue;
            if (shownPictures.emplace(i->id(), i->sprite.hash).second)
                cineAt.emplace_back(static_cast<int>(s), world.sprite(i->sprite)->name);
        }
    }
    out.wallMs = msSince(wall);
    out.steps = static_cast<int>(times.size());
    for (double t : times) out.stepMs += t;
    // A room change is made at the end of its step and the new room's first step follows; a
    // cinematic starts in one step and shows its first frame in the next. The slower counts.
    const auto event = [&](const std::pair<int, std::string>& at) {
        const auto s = static_cast<std::size_t>(at.first);
        const double next = s + 1 < times.size() ? times[s + 1] : 0;
        return Event{at.second, at.first, std::max(times[s], next)};
    };
    for (const auto& at : roomAt) out.roomChanges.push_back(event(at));
    for (const auto& at : cineAt) out.cinematics.push_back(event(at));
    return out;
}

const Event* slowest(const std::vector<Event>& events) {
    const auto it = std::max_element(events.begin(), events.end(),
                                     [](const Event& a, const Event& b) { return a.ms < b.ms; });
    return it == events.end() ? nullptr : &*it;
}

int benchRoute(const char* name, engine::ReadFiles& pack, const engine::AssetCatalog& catalog,
               bool listEvents) {
    const route::Route* r = nullptr;
    if (name) {
        r = route::routeNamed(name);
    } else {
        for (const char* n : preferredRoutes)
            if ((r = route::routeNamed(n))) break;
    }
    if (!r) {
        std::fprintf(stderr, "bench_logic: there is no route %s\n", name ? name : "to measure");
        return 1;
    }
    constexpr std::uint64_t seed = 1;
    const auto start = Clock::now();
    const auto rec = record(*r, pack, catalog, seed);
    const double playedMs = msSince(start);
    if (!rec.outcome.arrived) {
        std::fprintf(stderr, "bench_logic: route %s did not arrive: %s\n", r->name.c_str(),
                     rec.outcome.message.c_str());
        return 1;
    }
    const auto out = replay(*r, rec, pack, catalog, seed);
    std::printf("route: %s, seed %llu, %d steps, %d deaths\n", r->name.c_str(),
                static_cast<unsigned long long>(seed), out.steps, rec.outcome.deaths);
    std::printf("route player with its own thinking: %.0f steps/s\n",
                rec.held.size() / (playedMs / 1000));
    if (!out.faithful)
        std::printf("replay left the route at step %d: the figures below are of another run\n",
                    out.firstDeparture);
    std::printf("logic steps/s: %.0f (world.step only, %.1f ms for %d steps; %.0f with the "
                "bench's own bookkeeping)\n",
                out.steps / (out.stepMs / 1000), out.stepMs, out.steps,
                out.steps / (out.wallMs / 1000));
    std::printf("step budget: %.2f ms\n", out.budgetMs);
    for (const auto& [label, events] : {std::pair{"room change", &out.roomChanges},
                                        std::pair{"cinematic start", &out.cinematics}}) {
        if (listEvents)
            for (const auto& e : *events)
                std::printf("  %s at step %d: %s %.3f ms\n", label, e.step, e.what.c_str(), e.ms);
        if (const Event* worst = slowest(*events))
            std::printf("slowest %s: %.3f ms (%s, step %d) of %zu\n", label, worst->ms,
                        worst->what.c_str(), worst->step, events->size());
        else
            std::printf("slowest %s: none on the route\n", label);
    }
    return 0;
}

struct CrowdCost {
    double ms = 0;       ///< a step
    int overlapping = 0; ///< pairs that touch, as the crowd stands after its last step
};

/// One crowd: John, spared so that a catch does not end the run, and N others spread over the
/// room: chasers only, or half chasers and half deer (which the chasers hunt and kill).
CrowdCost crowdStep(int n, bool deer, engine::ReadFiles& pack,
                    const engine::AssetCatalog& catalog) {
    using namespace chapter1;
    engine::headless::Outside outside;
    outside.log.quiet = true;
    engine::World world(outside.services(pack, 7), catalog);
    world.enter(rm_CH1_woods01);
    for (auto* i : world.all()) i->destroy();
    world.step({});
    auto& john = world.create<CH1_john>(world.roomWidth() / 2.0, world.roomHeight() / 2.0);
    john.debugInvincible = 1;
    const int columns = 40;
    for (int k = 0; k < n; ++k) {
        const double x = (k % columns + 0.5) * world.roomWidth() / columns;
        const double y = (k / columns + 0.5) * world.roomHeight() / (n / columns + 1);
        if (!deer || k % 2 == 0)
            world.create<CH1_abeWoods>(x, y);
        else
            world.create<CH1_deer>(x, y);
    }
    for (int warm = 0; warm < 30; ++warm) world.step({});
    constexpr int steps = 300;
    const auto start = Clock::now();
    for (int s = 0; s < steps; ++s) world.step({});
    CrowdCost cost{msSince(start) / steps};
    // The touches a step grow with the square of a crowd held in one room, whatever the engine
    // does: each chaser on John, and each deer under a chaser.
    const auto chasers = world.all(engine::Type::of<CH1_abe>());
    for (const auto* c : chasers) {
        cost.overlapping += overlaps(c->shape(), john.shape());
        for (const auto* d : world.all(engine::Type::of<CH1_deer>()))
            cost.overlapping += overlaps(c->shape(), d->shape());
    }
    return cost;
}

void benchCrowd(bool deer, engine::ReadFiles& pack, const engine::AssetCatalog& catalog) {
    const int sizes[] = {100, 250, 500, 750, 1000};
    const char* label = deer ? "chasers and deer" : "chasers";
    constexpr std::size_t count = std::size(sizes);
    // The least of five takes of each size, taken in turn across the sizes, so that a burst of
    // load on the machine falls on one take of one or two sizes rather than on all of a size.
    std::vector<double> ms(count, 1e9);
    std::vector<int> overlapping(count, 0);
    for (int take = 0; take < 5; ++take)
        for (std::size_t k = 0; k < count; ++k) {
            const CrowdCost cost = crowdStep(sizes[k], deer, pack, catalog);
            ms[k] = std::min(ms[k], cost.ms);
            overlapping[k] = cost.overlapping;
        }
    for (std::size_t k = 0; k < count; ++k)
        std::printf("crowd of %s %4d: %.3f ms a step (%.2f us an instance, %d touches)\n", label,
                    sizes[k], ms[k], ms[k] * 1000 / sizes[k], overlapping[k]);
    // Linear: the cost of the second half of the range per instance is that of the first.
    const double low = (ms[2] - ms[0]) / (sizes[2] - sizes[0]);
    const double high = (ms[4] - ms[2]) / (sizes[4] - sizes[2]);
    std::printf("crowd of %s 1000/100 cost: %.2fx (10x for linear with nothing fixed)\n", label,
                ms[4] / ms[0]);
    std::printf("crowd of %s slope 500..1000 over slope 100..500: %.2f (1 for linear, 2.5 for "
                "quadratic)\n",
                label, high / low);
}

} // namespace

int main(int argc, char** argv) {
    const char* what = argc > 1 ? argv[1] : "all";
    const char* name = argc > 2 ? argv[2] : nullptr;
    const bool listEvents = std::getenv("VORSA_BENCH_EVENTS") != nullptr;
    const auto folder = platform::findPack();
    if (!folder) {
        std::fputs("bench_logic: no baked pack beside the program (or in VORSA_PACK)\n", stderr);
        return 1;
    }
    bench::PackInMemory pack;
    std::string error;
    if (!pack.load(*folder, error)) {
        std::fprintf(stderr, "bench_logic: %s\n", error.c_str());
        return 1;
    }
    const auto catalog = engine::AssetCatalog::load(pack, error);
    if (!catalog) {
        std::fprintf(stderr, "bench_logic: %s\n", error.c_str());
        return 1;
    }
    shell::setModes(app::gameModes());
    std::printf("pack in memory: %.1f MiB\n", pack.bytes() / 1048576.0);

    int rc = 0;
    if (!std::strcmp(what, "route") || !std::strcmp(what, "all"))
        rc |= benchRoute(name, pack, *catalog, listEvents);
    if (!std::strcmp(what, "crowd") || !std::strcmp(what, "all")) {
        benchCrowd(false, pack, *catalog);
        benchCrowd(true, pack, *catalog);
    }
    return rc;
}
