#pragma once
// The Harrow Building's lobby in the dark: from the sacrifice until the lights come back, the
// barrier of the dark stands across the lobby's street door, and no way may lead out to the car
// while it does, or a man who drove off in the dark would carry it into the rest of the chapter.

#include "engine/assets.hpp"
#include "engine/services.hpp"

#include <string>
#include <utility>
#include <vector>

namespace devtool {

/// The baked game the building is walked in.
struct BuildingPack {
    engine::ReadFiles& files;
    const engine::AssetCatalog& catalog;
};

/// The lobby's street door can be walked to from where John stands in the lobby while the
/// barrier of the dark stands.
bool streetDoorInReach(const BuildingPack& pack);

/// Each fault: its room and why.
std::vector<std::pair<std::string, std::string>> buildingFaults(const BuildingPack& pack);

} // namespace devtool
