#pragma once
// The checks of what the game's code looks up and cannot have the compiler check: a type looked
// up by a name that nothing registers, or by a name the check cannot read, and a hook that a
// mode's core needs and that no area filled (or that two filled), and a room whose side zones
// find no row in their mode's warp tables.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {
struct RoomInfo;
}

namespace devtool {

struct LookupFault {
    std::string where, reason;
    int line = 0;
};

/// The game's sources below `top`, read as text: every `typeNamed` outside the engine's room
/// loader, with the registered types of this program.
std::vector<LookupFault> checkNamedLookups(const std::filesystem::path& top);
/// Every hook a core needs, as the areas linked into this program filled them, and every type
/// of a family that its table has no row for.
std::vector<LookupFault> checkHooks();
/// Every room among `rooms` that places a mode's side zones whose warp tables hold no row for
/// it: once for each family of zones it places.
std::vector<LookupFault> checkZoneRows(std::span<const engine::RoomInfo* const> rooms);

} // namespace devtool
