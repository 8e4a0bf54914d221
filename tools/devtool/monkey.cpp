// devtool monkey: random hands on the game from a start the routes reach; exit 0 only if the
// game held through every run. A crash or a sanitizer report names the run it died in.
#include "tools/devtool/pack.hpp"
#include "tools/monkey/monkey.hpp"

#include "platform/files.hpp"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unistd.h>

// Under the address sanitizer its report ends the program without a signal; it calls us first.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define VORSA_SANITIZER_HOOK 1
#endif

namespace devtool {

namespace {

struct MonkeyOptions {
    std::string from;
    std::uint64_t seed = 1;
    int steps = 10000;
    int runs = 1; ///< seeds from `seed` on, one run each
    /// A real user folder to play on, kept from run to run; empty: each run has one in memory.
    std::string folder;
    std::uintmax_t limit = 0; ///< the most the folder may hold, as a small disk; 0: no limit
};

/// The folder's complaints, counted, with the first few kept to show.
struct FolderLog : engine::Log {
    void line(std::string_view text) override {
        if (count++ < shown) first.emplace_back(text);
    }
    static constexpr int shown = 3;
    int count = 0;
    std::vector<std::string> first;
};

std::optional<MonkeyOptions> parseMonkey(const std::vector<std::string>& args) {
    MonkeyOptions o;
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        const auto& value = args[i + 1];
        if (args[i] == "--from")
            o.from = value;
        else if (args[i] == "--seed")
            o.seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (args[i] == "--steps")
            o.steps = std::max(1, std::atoi(value.c_str()));
        else if (args[i] == "--runs")
            o.runs = std::max(1, std::atoi(value.c_str()));
        else if (args[i] == "--folder")
            o.folder = value;
        else if (args[i] == "--limit")
            o.limit = std::strtoull(value.c_str(), nullptr, 10);
        else
            return std::nullopt;
    }
    if (args.size() % 2 != 0 || o.from.empty()) return std::nullopt;
    return o;
}

// Where the monkey is, for a crash to tell: the replay line of the run and the step.
char runLine[256] = "";
volatile int runStep = 0;

void tellWhere() {
    char text[512];
    const int n = std::snprintf(text, sizeof text, "\nmonkey: died at step %d of the run: %s\n",
                                runStep, runLine);
    if (n > 0) (void)!write(STDERR_FILENO, text, static_cast<std::size_t>(n));
}

extern "C" void onFatalSignal(int signal) {
    tellWhere();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void hookCrashes() {
    std::signal(SIGSEGV, onFatalSignal);
    std::signal(SIGABRT, onFatalSignal);
    std::signal(SIGFPE, onFatalSignal);
    std::signal(SIGBUS, onFatalSignal);
#ifdef VORSA_SANITIZER_HOOK
    __sanitizer_set_death_callback(tellWhere);
#endif
}

} // namespace

int monkeyCommand(const Pack& pack, const std::vector<std::string>& args) {
    const auto options = parseMonkey(args);
    const auto* start = options ? monkey::startNamed(options->from) : nullptr;
    if (!start) {
        std::fputs("usage: devtool monkey --from START [--seed N] [--steps M] [--runs K]\n"
                   "                      [--folder DIR [--limit BYTES]]\n"
                   "starts:",
                   stderr);
        for (const auto& s : monkey::starts()) std::fprintf(stderr, " %s", s.name.c_str());
        std::fputs("\n", stderr);
        return 2;
    }
    hookCrashes();
    // On a real folder the game meets the disk as a player's does: the folder may be full, be a
    // file, or be read-only. Each run starts from the folder as it was: a run's way to its start
    // is a first start's, and the language chosen in one run would hide the next run's screen.
    FolderLog folderLog;
    std::optional<platform::UserFolder> folder;
    std::optional<monkey::FolderAsItWas> asItWas;
    if (!options->folder.empty()) {
        folder.emplace(options->folder, folderLog);
        folder->removeStaleTemporaries();
        if (options->limit > 0) folder->limitSize(options->limit);
        asItWas.emplace(options->folder);
    }
    long long played = 0;
    int failed = 0;
    const auto began = std::chrono::steady_clock::now();
    for (int k = 0; k < options->runs; ++k) {
        const std::uint64_t seed = options->seed + static_cast<std::uint64_t>(k);
        const auto line = monkey::replayLine(start->name, seed, options->steps);
        std::snprintf(runLine, sizeof runLine, "%s", line.c_str());
        monkey::Options o;
        o.seed = seed;
        o.steps = options->steps;
        o.stepping = [](int step) { runStep = step; };
        if (folder) {
            if (k > 0) asItWas->restore();
            o.user = &*folder;
        }
        const auto out = monkey::loose(*start, *pack.files, *pack.catalog, o);
        played += out.steps;
        if (!out.failure.empty()) {
            ++failed;
            std::printf("FAIL %s\n", out.failure.c_str());
        } else {
            std::printf("held %s, seed %llu: %d steps, %d rooms, %d deaths, frozen with nothing "
                        "under way for %d steps at most%s\n",
                        start->name.c_str(), static_cast<unsigned long long>(seed), out.steps,
                        out.rooms, out.deaths, out.longestFreeze,
                        out.quit ? " (he quit the game)" : "");
        }
        // What a run leaves is looked at before the next run lays the folder again.
        if (const int left = folder ? folder->removeStaleTemporaries() : 0; left > 0) {
            std::printf("FAIL %d temporary file(s) left in the folder by seed %llu\n", left,
                        static_cast<unsigned long long>(seed));
            ++failed;
        }
        std::fflush(stdout);
    }
    if (folder) {
        std::printf("%s: the folder refused or failed %d time(s)\n", options->folder.c_str(),
                    folderLog.count);
        for (const auto& l : folderLog.first) std::printf("  %s\n", l.c_str());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%s: %d runs, %lld steps, %d failed, %.0f steps a second\n", start->name.c_str(),
                options->runs, played, failed,
                seconds > 0 ? static_cast<double>(played) / seconds : 0.0);
    return failed == 0 ? 0 : 1;
}

} // namespace devtool
