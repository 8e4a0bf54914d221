#pragma once
// The check of which way includes point inside a chapter: its core (the files at the top of its
// folder, and those of its core/ folder) includes none of its areas' headers (its other
// folders); an area asks the core through hooks, and the core never names an area. Between two
// areas of one chapter includes point one way too: a later area may include an earlier one's
// header, and the earlier one asks it through a hook, so no two areas include each other,
// however far round. And every include is named from a layer's root, so that the build's
// roots hold which layers a folder sees.

#include "tools/devtool/lookups.hpp"

#include <filesystem>
#include <vector>

namespace devtool {

/// Every include of an area's header from a chapter's core, in the chapters below `top`.
std::vector<LookupFault> checkChapterCores(const std::filesystem::path& top);

/// Every include from one area of a chapter into another that leads, by the areas' includes,
/// back to the first: one fault for each include on such a round.
std::vector<LookupFault> checkAreaCycles(const std::filesystem::path& top);

/// Every include of the game's code below `top` that is not named from a layer's include root:
/// one with a "." or ".." step, or one that begins with no layer's folder (a path from the
/// file's own folder). The compiler finds either beside the file whatever its layer's root holds,
/// so a chapter could reach another chapter's headers, or chapter 2 its prologue's, round the
/// build's roots.
std::vector<LookupFault> checkRootedIncludes(const std::filesystem::path& top);

} // namespace devtool
