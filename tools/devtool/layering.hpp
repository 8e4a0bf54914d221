#pragma once
// The check of which way includes point inside a chapter: its core (the files at the top of its
// folder, and those of its core/ folder) includes none of its areas' headers (its other
// folders); an area asks the core through hooks, and the core never names an area.

#include "tools/devtool/lookups.hpp"

#include <filesystem>
#include <vector>

namespace devtool {

/// Every include of an area's header from a chapter's core, in the chapters below `top`.
std::vector<LookupFault> checkChapterCores(const std::filesystem::path& top);

} // namespace devtool
