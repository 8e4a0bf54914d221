// A place in play in the game's own window, started from a save: the bench writes the save into
// a user folder of its own, a route continues from it as a player would, and the game's loop then
// runs on in the real window, renderer and speakers at the world's own pace, John walking to and
// fro where he can, or a cinematic left to play.
// It prints the CPU a second and a picture (every thread of the program), the pictures the
// world laid down, those that changed, those shown (and of them those drawn only where they
// changed) and those dropped (a changed picture laid over before it was shown), the peak memory,
// and the most that the game itself held of it in pictures, sounds and its canvas.
//
//     bench_play woods|tunnel|ending3 [SECONDS]

#include "tools/bench/game_window.hpp"
#include "tools/route/goals.hpp"
#include "tools/route/route.hpp"

#include "chapter1/state.hpp"

#include "app/modes.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/pacer.hpp"
#include "platform/renderer.hpp"
#include "platform/speakers.hpp"
#include "platform/window.hpp"
#include "shell/mode.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

/// A place measured: the route that continues there from its save, cut after the goal that
/// brings John there.
struct Place {
    const char* name;
    const char* route;
    const char* lastGoal; ///< the route's goal after which the game runs on alone
    const char* what;
    bool walks; ///< John walks left and right, a second each way; else no key is held
};
constexpr Place places[] = {
    {"woods", "hub-first-start", nullptr, "chapter 1's woods by night", true},
    {"tunnel", "ch2-peekaboo", "continue chapter 2 where it was saved",
     "chapter 2's storm tunnel, dark, with the light", true},
    {"ending3", "ch2-home-3", "go out of the open back door into the yard",
     "chapter 2's ending 3, the long cinematic", false},
};

constexpr const char* woodsRoom = "rm_CH1_woods01";

/// Chapter 1 saved on the deer trail of the pines, the key not yet found.
std::string woodsSave() {
    chapter1::CH1Save s;
    s.room = woodsRoom;
    s.playerX = 648;
    s.playerY = 540;
    return chapter1::saveText(s);
}

/// The route to the place: a first start to the main menu, then on from the save.
std::optional<route::Route> routeTo(const Place& place) {
    const route::Route* whole = route::routeNamed(place.route);
    if (!whole) return std::nullopt;
    route::Route cut = *whole;
    cut.finalCheck = {};
    if (!place.lastGoal) {
        auto goal = route::continueChapter1();
        goal.arrived = [](route::Run& run) { return run.inRoom(woodsRoom); };
        cut.goals.push_back(std::move(goal));
        cut.startsWith = {{std::string(chapter1::saveFile), woodsSave()}};
        return cut;
    }
    std::size_t last = 0;
    while (last < cut.goals.size() && cut.goals[last].name != place.lastGoal) ++last;
    if (last == cut.goals.size()) return std::nullopt;
    cut.goals.resize(last + 1);
    return cut;
}

/// The CPU time of every thread of the program so far, in seconds.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double secondsOf(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

} // namespace

int main(int argc, char** argv) {
    const Place* place = nullptr;
    for (const auto& p : places)
        if (argc > 1 && std::string_view(argv[1]) == p.name) place = &p;
    const double seconds = argc > 2 ? std::strtod(argv[2], nullptr) : 8;
    const auto cut = place ? routeTo(*place) : std::nullopt;
    if (!cut || !(seconds > 0)) {
        std::fputs("usage: bench_play woods|tunnel|ending3 [SECONDS]\n", stderr);
        return 1;
    }

    // The game's window as it first opens, as large as the bench's 1280 x 720 display.
    const auto game = bench::openGameWindow("bench_play", {});
    if (!game) return 1;
    auto& [log, pack, assets, window, renderer] = *game;
    // The bench's own user folder, new each run: the player's settings and saves are never
    // read or touched.
    char userTemplate[] = "/tmp/vorsa-bench-play-XXXXXX";
    if (!mkdtemp(userTemplate)) {
        std::fputs("bench_play: no user folder could be made\n", stderr);
        return 1;
    }
    const std::filesystem::path userRoot = userTemplate;
    platform::UserFolder user(userRoot, log);

    const auto speakers = platform::Speakers::open(log);
    shell::setModes(app::gameModes());

    // What the game itself holds at most: its kept pictures, its decoded sounds, and a canvas of
    // the window's size (four bytes a pixel).
    struct Held {
        std::size_t pictures = 0, sounds = 0, canvas = 0;
    } held;
    // The game's loop, as the runner has it, from where the route leaves John.
    const auto show = [&](engine::World& world) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_WINDOWEVENT) renderer->forgetWindow();
        int w = 0, h = 0;
        window->drawableSize(w, h);
        renderer->showIn(w, h);
        if (world.pictureReady())
            renderer->render(world.drawList());
        else
            renderer->prepare(world);
        window->present(*renderer);
        if (speakers) speakers->follow(world.audio(), *assets);
        held.pictures = std::max(held.pictures, renderer->keptBytes());
        if (speakers) held.sounds = std::max(held.sounds, speakers->keptBytes());
        held.canvas = std::max(held.canvas, std::size_t{4} * static_cast<std::size_t>(w) *
                                                static_cast<std::size_t>(h));
    };
    std::string room, endRoom;
    double cpu = 0, wall = 0;
    long steps = 0;
    platform::Renderer::Tally from, to;
    route::Options options;
    options.user = &user;
    options.arrived = [&](route::Run&, engine::World& world) {
        room = world.roomName();
        platform::Pacer pacer;
        // One key held at a time, turned about every second, the press and release of each
        // turn in the step it happens, as the platform's sampling gives them.
        long stepNo = 0;
        engine::Key holding = engine::Key::none;
        const auto keys = [&] {
            engine::InputFrame frame;
            if (!place->walks) return frame;
            const auto rate = static_cast<long>(world.stepRate());
            const auto want = (stepNo++ / std::max(1L, rate)) % 2 ? engine::Key::a : engine::Key::d;
            const auto bit = [](engine::Key k) { return static_cast<std::size_t>(k); };
            if (want != holding) {
                if (holding != engine::Key::none) frame.keysReleased.set(bit(holding));
                frame.keysPressed.set(bit(want));
                holding = want;
            }
            frame.keysDown.set(bit(holding));
            return frame;
        };
        // The first two seconds ready the room's pictures and settle the driver; then the count.
        constexpr double settle = 2;
        const auto start = Clock::now();
        while (secondsOf(Clock::now() - start) < settle) {
            world.step(keys());
            show(world);
            pacer.wait(world.stepRate());
        }
        from = renderer->tally();
        const double cpu0 = cpuSeconds();
        const auto t0 = Clock::now();
        while (secondsOf(Clock::now() - t0) < seconds) {
            world.step(keys());
            ++steps;
            show(world);
            pacer.wait(world.stepRate());
        }
        wall = secondsOf(Clock::now() - t0);
        cpu = cpuSeconds() - cpu0;
        to = renderer->tally();
        endRoom = world.roomName();
    };
    const auto out = route::play(*cut, *pack, *assets, options);
    std::filesystem::remove_all(userRoot);
    if (!out.arrived) {
        std::fprintf(stderr, "bench_play: route %s did not arrive: %s\n", place->route,
                     out.message.c_str());
        return 1;
    }
    const auto shown = static_cast<double>(to.shown - from.shown);
    std::printf("play %s: %s, from %s to %s over %.1f s\n", place->name, place->what, room.c_str(),
                endRoom.c_str(), wall);
    std::printf("play %s: %.3f cores, %.1f pictures shown a second, %.1f ms CPU a picture\n",
                place->name, cpu / wall, shown / wall, shown > 0 ? 1000 * cpu / shown : 0.0);
    std::printf("play %s: %.1f steps a second; pictures laid %llu, changed %llu, shown %llu "
                "(%llu drawn only where they changed), dropped %llu\n",
                place->name, static_cast<double>(steps) / wall,
                static_cast<unsigned long long>(to.laid - from.laid),
                static_cast<unsigned long long>(to.changed - from.changed),
                static_cast<unsigned long long>(to.shown - from.shown),
                static_cast<unsigned long long>(to.shownInPart - from.shownInPart),
                static_cast<unsigned long long>(to.dropped - from.dropped));
    std::printf("play %s: peak memory %ld KiB\n", place->name, bench::peakKiB());
    std::printf("play %s: held at most: pictures %zu KiB, decoded sounds %zu KiB, canvas %zu KiB\n",
                place->name, held.pictures >> 10, held.sounds >> 10, held.canvas >> 10);
    std::fflush(stdout);
    return 0;
}
