// The chapter played by the route player in the game's own window: the pack read from disk as
// the game reads it, the real renderer, speakers and window, one picture after each step. It
// prints what the pictures cost, counted in full-screen blended passes of the same renderer
// taken in the same run, and the peak memory of the whole chapter.
//
//     bench_chapter [ROUTE]

#include "tools/bench/game_window.hpp"
#include "tools/route/route.hpp"

#include "app/modes.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/renderer.hpp"
#include "platform/speakers.hpp"
#include "platform/window.hpp"
#include "shell/mode.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

/// The route measured: the chapter's last ending once it is played, else the longest route.
constexpr const char* preferredRoutes[] = {"ch1-ending5", "ch1-attic-door"};

double msOf(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

} // namespace

int main(int argc, char** argv) {
    const route::Route* r = nullptr;
    if (argc > 1)
        r = route::routeNamed(argv[1]);
    else
        for (const char* n : preferredRoutes)
            if ((r = route::routeNamed(n))) break;
    if (!r) {
        std::fputs("bench_chapter: no such route\n", stderr);
        return 1;
    }
    // The default settings show the game full screen: on the bench's 1920 x 1080 display, a
    // window the canvas's size. (The game's world here has no display to set it through.)
    const auto game = bench::openGameWindow("bench_chapter", {"VORSA", 1920, 1080, false});
    if (!game) return 1;
    auto& [log, pack, assets, window, renderer] = *game;
    const auto speakers = platform::Speakers::open(log);
    shell::setModes(app::gameModes());

    // One plain blended pass over the canvas, the unit the pictures are counted in. It is taken
    // again beside every fifth picture, and each picture is counted against the median of the
    // nine passes nearest it (those of about the 45 pictures round it), so that each count holds
    // the machine as it was then, and no one quick or slow pass stands for it alone.
    engine::DrawList fill;
    fill.screen.push_back(engine::DrawRect{0, 0, 1920, 1080, 0x808080, 0.5});
    const auto onePass = [&] {
        const auto start = Clock::now();
        renderer->render(fill);
        return msOf(Clock::now() - start);
    };
    onePass();
    std::vector<double> passMs;
    std::vector<std::size_t> passAfter; ///< by picture: how many passes were taken before it

    std::vector<double> pictures, drawCalls, fills;
    // With VORSA_BENCH_ROOMS set, the counts in passes and the fill of each room, to find the
    // dearest.
    const bool byRoom = std::getenv("VORSA_BENCH_ROOMS") != nullptr;
    std::vector<std::string> pictureRooms;
    // The first picture in each new room after the first, with its new pictures to draw for the
    // first time, against one step's budget at the rate the world runs then.
    double slowestArrival = 0, arrivalBudget = 0, slowestPreparation = 0;
    std::string slowestRoom, lastRoom;
    bool arriving = false;
    route::Options options;
    options.afterStep = [&](const route::Run&, const engine::World& world) {
        if (world.roomName() != lastRoom) {
            lastRoom = world.roomName();
            arriving = true;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_WINDOWEVENT) renderer->forgetWindow();
        const auto start = Clock::now();
        const bool drawn = world.pictureReady();
        if (drawn) {
            renderer->render(world.drawList());
        } else {
            // As the game's loop does: the step that changes room readies the new room's
            // pictures instead of showing one, and must fit in a step too.
            renderer->prepare(world);
            slowestPreparation = std::max(slowestPreparation, msOf(Clock::now() - start));
        }
        window->present(*renderer);
        if (drawn) {
            pictures.push_back(msOf(Clock::now() - start));
            passAfter.push_back(passMs.size());
            if (byRoom) pictureRooms.push_back(lastRoom);
            const auto counts = renderer->lastCounts();
            drawCalls.push_back(counts.drawCalls);
            fills.push_back(counts.fill / (1920.0 * 1080.0));
        }
        if (drawn && pictures.size() % 5 == 0) passMs.push_back(onePass());
        if (drawn && arriving) {
            arriving = false;
            // The power-on room's first picture is the game's first, measured on its own.
            if (pictures.size() > 1 && pictures.back() > slowestArrival) {
                slowestArrival = pictures.back();
                arrivalBudget = 1000 / world.stepRate();
                slowestRoom = lastRoom;
            }
        }
        if (speakers) speakers->follow(world.audio(), *assets);
    };
    const auto out = route::play(*r, *pack, *assets, options);
    if (!out.arrived) {
        std::fprintf(stderr, "bench_chapter: route %s did not arrive: %s\n", r->name.c_str(),
                     out.message.c_str());
        return 1;
    }
    std::printf("chapter route: %s, %d steps, %zu pictures\n", r->name.c_str(), out.steps,
                pictures.size());
    std::vector<double> inPasses;
    std::map<std::string, std::vector<double>> roomPasses, roomFills;
    for (std::size_t i = 0; i < pictures.size() && !passMs.empty(); ++i) {
        const std::size_t at = std::min(passAfter[i], passMs.size() - 1);
        const auto first =
            passMs.begin() + static_cast<std::ptrdiff_t>(at - std::min<std::size_t>(at, 4));
        const auto last =
            passMs.begin() + static_cast<std::ptrdiff_t>(std::min(at + 5, passMs.size()));
        inPasses.push_back(pictures[i] / percentile(std::vector<double>(first, last), 0.5));
        if (byRoom) {
            roomPasses[pictureRooms[i]].push_back(inPasses.back());
            roomFills[pictureRooms[i]].push_back(fills[i]);
        }
    }
    std::printf("one full-screen blended pass: median %.2f ms\n", percentile(passMs, 0.5));
    std::printf("chapter picture with default settings: median %.2f ms; in passes round it: "
                "median %.2f, 95th percentile %.2f, slowest %.2f\n",
                percentile(pictures, 0.5), percentile(inPasses, 0.5), percentile(inPasses, 0.95),
                percentile(inPasses, 1));
    std::printf("draw calls a picture: median %.0f, 95th percentile %.0f, most %.0f\n",
                percentile(drawCalls, 0.5), percentile(drawCalls, 0.95), percentile(drawCalls, 1));
    std::printf("fill a picture, in whole canvases: median %.2f, 95th percentile %.2f, most %.2f\n",
                percentile(fills, 0.5), percentile(fills, 0.95), percentile(fills, 1));
    std::printf("slowest first picture in a room: %.2f ms (%s) of a %.2f ms step\n", slowestArrival,
                slowestRoom.c_str(), arrivalBudget);
    std::printf("slowest room change's preparation of its pictures: %.2f ms\n", slowestPreparation);
    std::printf("chapter peak memory: %ld KiB\n", bench::peakKiB());
    for (const auto& [room, passes] : roomPasses)
        std::printf("room %-28s %5zu pictures: passes median %.2f, 95th %.2f; fill %.2f\n",
                    room.c_str(), passes.size(), percentile(passes, 0.5), percentile(passes, 0.95),
                    percentile(roomFills[room], 0.5));
    std::fflush(stdout);
    return 0;
}
