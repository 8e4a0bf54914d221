#pragma once
// The clinic's room of parked gurneys: the cop who comes down for John counts himself gone
// unless the second search has begun, and that search begins as its Jeffrey is made. Both are
// made as the room starts, in the order the room places them, so the Jeffrey must come first or
// the rescue can never happen in that visit.

#include "tools/devtool/pack.hpp"
#include "tools/devtool/ways.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devtool {

/// What is wrong with the order of a room's placed types, when `first` must be made before
/// `second`; none when it holds.
inline std::optional<std::string> orderFault(const std::vector<std::string_view>& placed,
                                             std::string_view first, std::string_view second) {
    const auto a = std::find(placed.begin(), placed.end(), first);
    const auto b = std::find(placed.begin(), placed.end(), second);
    if (a == placed.end()) return std::string(first) + " is not placed";
    if (b == placed.end()) return std::string(second) + " is not placed";
    if (b < a)
        return std::string(second) + " is placed before " + std::string(first) +
               ", which must be made first";
    return std::nullopt;
}

std::vector<WayFault> checkClinicRescueOrder(const Pack& pack);

} // namespace devtool
