#pragma once
// The prologue's ways from room to room: the invisible zones along the sides of its rooms, and
// where each side of each room leads. Outdoors (the road, the corn, the church grounds) John
// comes in 36 or 42 px inside the next room; indoors (the church, its basement) well inside,
// past the doorway; in the hell rooms at fixed points. A side with no room wraps him round to
// the far side of the room he is in. Both are measured in the room he leaves, which is still
// the world's room while he crosses.

#include "kit/warp.hpp"
#include "kit/zone.hpp"

#include "chapter2/prologue/john.hpp"
#include "chapter2/warps.hpp"

#include "engine/object.hpp"

#include <span>

namespace chapter2::prologue {

using Side = kit::Side;

/// Outdoors and indoors John comes in as he does in chapter 2; in hell, at fixed points.
using chapter2::indoors;
using chapter2::outdoors;
inline constexpr kit::ArrivalRule inHell{.afterUp = kit::near(1044),
                                         .afterDown = kit::near(36),
                                         .afterLeft = kit::near(1260),
                                         .afterRight = kit::near(36)};

/// The table that holds a room's row; the indoor one for a room that none holds.
const kit::WarpTable& tableFor(engine::RoomId room);

/// The commandment's three steps are undone, unless the puzzle is solved.
void resetCommandment(engine::World& world);

/// Crosses `side` of the current room by its table.
bool crossSide(engine::World& world, Side side, kit::Player& player);

/// The four zones. They react to the prologue's John and to nothing else.
struct CH2P_scrnwarp : engine::Object<CH2P_scrnwarp, kit::sideZone> {
    void crossSide(kit::Player& player, Side side) override;
};
struct CH2P_scrnwarpRIGHT : kit::SideZone<CH2P_scrnwarpRIGHT, CH2P_scrnwarp, Side::right> {};
struct CH2P_scrnwarpLEFT : kit::SideZone<CH2P_scrnwarpLEFT, CH2P_scrnwarp, Side::left> {};
struct CH2P_scrnwarpUP : kit::SideZone<CH2P_scrnwarpUP, CH2P_scrnwarp, Side::up> {};
struct CH2P_scrnwarpDOWN : kit::SideZone<CH2P_scrnwarpDOWN, CH2P_scrnwarp, Side::down> {};

/// Exits closed for now: they block John like walls. The basement's three stand until the
/// flashlight is taken; the way back up from the final demon is closed behind him.
struct CH2P_barrier : engine::Object<CH2P_barrier, CH2P_COLL> {
    void created() override { kit::takeZoneShape(*this); }
};
struct CH2P_barrierUP : engine::Object<CH2P_barrierUP, CH2P_barrier> {};
struct CH2P_barrierDOWN : engine::Object<CH2P_barrierDOWN, CH2P_barrier> {};
struct CH2P_barrierLEFT : engine::Object<CH2P_barrierLEFT, CH2P_barrier> {};
struct CH2P_barrierRIGHT : engine::Object<CH2P_barrierRIGHT, CH2P_barrier> {};

} // namespace chapter2::prologue
