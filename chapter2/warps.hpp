#pragma once
// Chapter 2's ways from room to room: the invisible zones along the sides of its rooms, and
// where each side of each room leads. Outdoors (the trail, the cemetery, the fields, the ditch)
// John comes in 36 or 42 px inside the next room; indoors (the apartment, the church, its
// basement, the tunnels, the sanctum, his house) well inside, past the doorway. Both are measured
// in the room he leaves, which is still the world's room while he crosses.

#include "kit/follower.hpp"
#include "kit/warp.hpp"

#include "shell/hooks.hpp"

#include "engine/object.hpp"

#include <span>

namespace chapter2 {

using Side = kit::Side;

/// The arrival rules: outdoors, and indoors (176 px on the left, 174 on the right, as it has
/// always been).
inline constexpr kit::ArrivalRule outdoors{.afterUp = kit::far(42),
                                           .afterDown = kit::near(42),
                                           .afterLeft = kit::far(36),
                                           .afterRight = kit::near(36)};
inline constexpr kit::ArrivalRule indoors{.afterUp = kit::far(216),
                                          .afterDown = kit::near(216),
                                          .afterLeft = kit::far(176),
                                          .afterRight = kit::near(174)};

/// The rows of the outdoor rooms (and the hell rooms, whose every cell gives its point), and of
/// the indoor ones.
std::span<const kit::WarpRow> outdoorLinks();
std::span<const kit::WarpRow> indoorLinks();
/// The table that holds a room's row: the indoor one for an indoor room, else the outdoor one
/// (which, for a room with no row, does only what every crossing does).
const kit::WarpTable& tableFor(engine::RoomId room);

/// What every crossing of the chapter does, row or not, after the row's own part. These belong
/// to creatures of the later areas (the stalker, the church's ghost and its counter of screens,
/// the child who can be frightened off), which fill them in; an empty one does nothing.
enum class CrossingHook {
    stalkerReset,     ///< the stalker stops fleeing and starts over
    churchGhostStep,  ///< the unseen ghost moves on a room of the church
    screenSwitchFeed, ///< called only when the room being left is one of the church's seven
    spookedChild,     ///< a frightened child stays behind
    // And two that single rows call:
    stalkersRemoved, ///< the way up out of the real B1 leaves every stalker behind
    wretchOverpass,  ///< the wretch climbing out of the ditch remembers which side he took
};
using CrossingEffect = void (*)(kit::Crossing&);
/// The hook of one effect; the data check fails while nothing fills it.
shell::Hook<CrossingEffect>& crossingHook(CrossingHook hook);
/// Filled in by a later area's creature, from its .cpp: `const HookFill f{hook, &effect};`
struct HookFill : shell::Fill {
    HookFill(CrossingHook hook, CrossingEffect effect) : shell::Fill(crossingHook(hook), effect) {}
};
void runCrossingHook(CrossingHook hook, kit::Crossing& c);

/// The seven rooms of the church, on its grid of three by three.
bool isChurchRoom(engine::RoomId room);

/// Followers carried by a crossing: the child trails 100 px behind John; Father Garcia comes on
/// John's arrival point.
inline constexpr double childTrails = 100, garciaTrails = 0;
/// The follower that trails by `gap`, if one walks with John.
kit::Follower* followerTrailing(engine::World& world, double gap);
void bringChild(kit::Crossing& c);
void bringGarcia(kit::Crossing& c);

/// Crosses `side` of the current room by its table.
bool crossSide(engine::World& world, Side side, kit::Player& player);

/// The four zones. They react to John and to nothing else, and stay where they are when he dies.
struct CH2_scrnwarp : engine::Object<CH2_scrnwarp, kit::sideZone> {
    void crossSide(kit::Player& player, Side side) override;
};
struct CH2_scrnwarpRIGHT : kit::SideZone<CH2_scrnwarpRIGHT, CH2_scrnwarp, Side::right> {};
struct CH2_scrnwarpLEFT : kit::SideZone<CH2_scrnwarpLEFT, CH2_scrnwarp, Side::left> {};
struct CH2_scrnwarpUP : kit::SideZone<CH2_scrnwarpUP, CH2_scrnwarp, Side::up> {};
struct CH2_scrnwarpDOWN : kit::SideZone<CH2_scrnwarpDOWN, CH2_scrnwarp, Side::down> {};

} // namespace chapter2
