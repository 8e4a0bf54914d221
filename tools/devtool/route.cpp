// devtool route: plays one route from power-on and says how it went; exit 0 only if it arrives.
#include "tools/devtool/pack.hpp"
#include "tools/devtool/picture.hpp"
#include "tools/route/route.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace devtool {

namespace {

// Turns the command's arguments into a route to play, plays it, and reports how it ended through
// printed totals and the exit code. The work done along the way hangs on callbacks put into
// route::Options before the run: one prints lines, one may draw pictures after a step, one may
// save the user files at the end. They count into locals of routeCommand by reference, so the
// totals are read after route::play returns. A renderer is opened only when pictures or a window
// comparison are asked for.
struct RouteOptions {
    std::string name, frames;
    std::string keep; ///< a folder to leave the user files in, as the route left them
    std::uint64_t seed = 1;
    int every = 15; ///< a picture every so many steps
    int from = 0;   ///< the first step that may have a picture
    bool japanese = false;
    int fittedWidth = 0, fittedHeight = 0; ///< a window to compare the two ways in
};

// An option that takes a value is matched only if another argument follows. A trailing --seed,
// like an unknown flag, lands in `plain`, so "NAME --seed" leaves two plain words and is refused.
std::optional<RouteOptions> parseRoute(const std::vector<std::string>& args) {
    RouteOptions o;
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool more = i + 1 < args.size();
        if (args[i] == "--jp")
            o.japanese = true;
        else if (args[i] == "--seed" && more)
            o.seed = std::strtoull(args[++i].c_str(), nullptr, 10);
        else if (args[i] == "--frames" && more)
            o.frames = args[++i];
        else if (args[i] == "--from" && more)
            o.from = std::max(0, std::atoi(args[++i].c_str()));
        else if (args[i] == "--keep" && more)
            o.keep = args[++i];
        else if (args[i] == "--fitted" && more) {
            // A size that does not parse ends the whole parse. An accepted width is at least 1, so
            // fittedWidth > 0 can later stand for "a comparison was asked for".
            if (!parseWindowSize(args[++i], o.fittedWidth, o.fittedHeight)) return std::nullopt;
        } else if (args[i] == "--every" && more)
            o.every = std::max(1, std::atoi(args[++i].c_str()));
        else
            plain.push_back(args[i]);
    }
    if (plain.size() != 1) return std::nullopt;
    o.name = plain[0];
    return o;
}

} // namespace

int routeCommand(const Pack& pack, const std::vector<std::string>& args) {
    const auto options = parseRoute(args);
    if (!options) {
        std::fputs("usage: devtool route NAME [--seed N] [--jp] [--frames DIR] [--every K] [--from "
                   "STEP] [--keep DIR] [--fitted WxH]\n",
                   stderr);
        // Exit code 2 is kept for a command line that cannot be read; every other failure here
        // gives 1.
        return 2;
    }
    const auto* route = route::routeNamed(options->name);
    if (!route) {
        std::fprintf(stderr, "devtool: there is no route %s (devtool list routes)\n",
                     options->name.c_str());
        return 1;
    }
    std::optional<Picture> picture;
    if (!options->frames.empty() || options->fittedWidth > 0) {
        std::string error;
        picture = openPicture(pack, error);
        if (!picture) {
            std::fprintf(stderr, "devtool: cannot draw: %s\n", error.c_str());
            return 1;
        }
        if (!options->frames.empty()) std::filesystem::create_directories(options->frames);
    }

    route::Options play;
    play.seed = options->seed;
    play.japanese = options->japanese;
    // A string_view need not end in a zero byte, so its length goes to printf. The flush lets each
    // line out at once, even into a pipe.
    play.say = [](std::string_view line) {
        std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
        std::fflush(stdout);
    };
    int written = 0;
    // With a window to compare in: the pictures drawn both ways, and with frames those of them
    // with a pixel left unexplained, marked.
    long compared = 0, differ = 0, most = 0, unexplained = 0, unexplainedPictures = 0;
    int mostAt = 0;
    if (picture)
        play.afterStep = [&](const route::Run& run, const engine::World& world) {
            // Steps are picked by multiples of `every`, not counted from `from`: with --from 100
            // --every 15 the first candidate is step 105. `every` is never below 1, which the
            // remainder needs.
            if (run.step < options->from || run.step % options->every != 0 || !world.pictureReady())
                return;
            char name[32];
            // Padding to six digits keeps the files in step order when sorted by name: step 105
            // becomes /000105.png.
            std::snprintf(name, sizeof name, "/%06d.png", run.step);
            // Without a window the renderer was opened for the frames alone, so options->frames is
            // known to be non-empty here.
            if (options->fittedWidth <= 0) {
                if (picture->write(world.drawList(), options->frames + name)) ++written;
                return;
            }
            const auto f =
                picture->fitted(world.drawList(), options->fittedWidth, options->fittedHeight);
            ++compared;
            differ += f.differ;
            unexplained += f.unexplained;
            // The strict comparison keeps the earliest step when several pictures share the
            // highest count.
            if (f.differ > most) {
                most = f.differ;
                mostAt = run.step;
            }
            // When comparing, a picture is written only if it has an unexplained pixel, so
            // `written` can be far below `compared`.
            if (f.unexplained == 0) return;
            ++unexplainedPictures;
            if (!options->frames.empty() && f.writeMarked(options->frames + name)) ++written;
        };

    if (!options->keep.empty())
        play.atEnd = [&](const route::Run&, const engine::headless::MemoryFiles& user) {
            // The user folder the game would have written: a real window can go on from here.
            std::filesystem::create_directories(options->keep);
            // Paths may contain folders of their own, so the parent is made before the file is
            // opened; binary mode keeps the bytes unchanged.
            for (const auto& [path, bytes] : user.files) {
                const std::filesystem::path to = std::filesystem::path(options->keep) / path;
                std::filesystem::create_directories(to.parent_path());
                std::ofstream(to, std::ios::binary) << bytes;
            }
        };

    const auto start = std::chrono::steady_clock::now();
    const auto out = route::play(*route, *pack.files, *pack.catalog, play);
    // The time covers the callbacks too, so drawing and writing pictures lowers the steps a second
    // that are printed.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s, seed %llu: %s after %d steps, %d deaths, %.0f steps a second\n",
                route->name.c_str(), static_cast<unsigned long long>(options->seed),
                out.arrived ? "arrived" : "failed", out.steps, out.deaths,
                seconds > 0 ? out.steps / seconds : 0.0);
    if (options->fittedWidth > 0)
        std::printf("in %d x %d: %ld pictures, %ld pixels differ (%.1f a picture, at most %ld, at "
                    "step %d), %ld unexplained in %ld pictures\n",
                    options->fittedWidth, options->fittedHeight, compared, differ,
                    compared ? static_cast<double>(differ) / static_cast<double>(compared) : 0.0,
                    most, mostAt, unexplained, unexplainedPictures);
    if (picture && !options->frames.empty())
        std::printf("%d frames in %s\n", written, options->frames.c_str());
    if (!out.arrived) std::fprintf(stderr, "devtool: %s\n", out.message.c_str());
    // Pixel differences do not affect the exit code; only arrival does.
    return out.arrived ? 0 : 1;
}

} // namespace devtool
