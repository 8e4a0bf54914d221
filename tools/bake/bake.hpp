#pragma once
// The bake: data/ into the pack the game loads, and one header of typed names per data folder.

#include <filesystem>
#include <string>
#include <vector>

namespace bake {

struct Options {
    std::filesystem::path data, pack, headers;
    std::filesystem::path cache; ///< empty: "bake-cache" beside the pack
    int jobs = 1;
};

struct Outcome {
    std::vector<std::string> errors; ///< "file:line: reason", sorted; the pack is untouched
    int baked = 0, reused = 0;
    bool unchanged = false; ///< nothing in data/ changed since the last bake
};

Outcome run(const Options& options);

} // namespace bake
