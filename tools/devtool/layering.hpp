#pragma once
// The check of which way includes point inside a chapter: its core (the files at the top of its
// folder, and those of its core/ folder) includes none of its areas' headers (its other
// folders); an area asks the core through hooks, and the core never names an area. Between two
// areas of one chapter includes point one way too: a later area may include an earlier one's
// header, and the earlier one asks it through a hook, so no two areas include each other,
// however far round.

#include "tools/devtool/lookups.hpp"

#include <filesystem>
#include <vector>

namespace devtool {

/// Every include of an area's header from a chapter's core, in the chapters below `top`.
std::vector<LookupFault> checkChapterCores(const std::filesystem::path& top);

/// Every include from one area of a chapter into another that leads, by the areas' includes,
/// back to the first: one fault for each include on such a round.
std::vector<LookupFault> checkAreaCycles(const std::filesystem::path& top);

} // namespace devtool
