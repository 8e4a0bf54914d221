// bake: data/ into the pack the game loads.
#include "tools/bake/bake.hpp"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>
#include <thread>

namespace {

int usage() {
    std::fputs("usage: bake --data DIR --pack DIR --headers DIR [--cache DIR] [--jobs N]\n",
               stderr);
    // 2 marks a bad command line, 1 a bake that failed.
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    bake::Options options;
    // hardware_concurrency may return 0 when it cannot tell, so one job is the least.
    options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Options come in pairs, so a last argument without a value ends in the usage text,
        // whatever it is.
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        // atoi gives 0 for text such as "abc", which max turns into one job. An option given twice
        // keeps its last value.
        if (arg == "--data")
            options.data = value;
        else if (arg == "--pack")
            options.pack = value;
        else if (arg == "--headers")
            options.headers = value;
        else if (arg == "--cache")
            options.cache = value;
        else if (arg == "--jobs")
            options.jobs = std::max(1, std::atoi(value));
        else
            return usage();
    }
    // --cache may be left out, and so may --jobs, which already holds the processor count.
    if (options.data.empty() || options.pack.empty() || options.headers.empty()) return usage();

    const auto start = std::chrono::steady_clock::now();
    bake::Outcome outcome;
    try {
        outcome = bake::run(options);
    } catch (const std::exception& e) {
        fmt::print(stderr, "bake: {}\n", e.what());
        return 1;
    }
    for (const auto& e : outcome.errors) fmt::print(stderr, "{}\n", e);
    // One source that failed is enough for a failing exit status, so a build that calls the tool
    // can stop on it.
    if (!outcome.errors.empty()) {
        fmt::print(stderr, "bake: {} source{} could not be baked; the pack is as it was\n",
                   outcome.errors.size(), outcome.errors.size() == 1 ? "" : "s");
        return 1;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    if (outcome.unchanged)
        fmt::print("bake: nothing changed ({} ms)\n", ms);
    else
        fmt::print("bake: {} baked, {} as before ({} ms)\n", outcome.baked, outcome.reused, ms);
    return 0;
}
