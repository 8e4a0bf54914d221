#pragma once
// The checks of the game's object types that the compiler cannot make: a touch handler that
// never runs because its type is missing from the list of types it touches, a type that is never
// registered (rooms cannot place it, and its touches are never dispatched), and a room that
// places a type nothing registered.

#include "tools/devtool/pack.hpp"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace devtool {

/// A fault of the types: where it lies (a source file and line, or a room) and why.
struct TypeFault {
    std::string where, reason;
    int line = 0;
};

/// The sources below `top`, read as text.
std::vector<TypeFault> checkTypeSources(const std::filesystem::path& top);
/// Every room's placements against the registered types. A type in `ahead` is placed before its
/// code is written: it may be missing, and is a fault once it is registered (it comes off the
/// list).
std::vector<TypeFault> checkPlacedTypes(const Pack& pack, const std::set<std::string>& ahead = {});
/// The types that some room places.
std::set<std::string> placedTypes(const Pack& pack);

} // namespace devtool
