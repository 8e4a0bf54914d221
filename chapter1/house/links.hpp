#pragma once
// The ways between the rooms of the house: a doorway on each side of a room, the stairs between
// the floors, and the front door out. Each is an invisible zone that John walks into; where it
// leads is looked up by the room he stands in.

#include "kit/warp.hpp"

#include "engine/object.hpp"

#include <optional>
#include <span>

namespace chapter1 {

struct CH1_john;

/// The sides of a room, as every mode names them.
using Side = kit::Side;

/// Where the doorways of every house room lead: a row a room.
std::span<const kit::WarpRow> houseLinks();
/// How the house's doorways and stairs lead, as the kit crosses them.
const kit::WarpTable& houseTable();

/// Where the stairs of a room lead, and where John stands at their other end; null for a room
/// without stairs.
const kit::StairRow* stairsFrom(engine::RoomId room, double johnY, int roomWidth);

/// A doorway along one side of a room.
struct CH1_houseLink : engine::Object<CH1_houseLink, kit::sideZone> {
    void crossSide(kit::Player& john, Side side) override;
};
struct CH1_HOUSE_UP_scrntrig : kit::SideZone<CH1_HOUSE_UP_scrntrig, CH1_houseLink, Side::up> {};
struct CH1_HOUSE_DOWN_scrntrig : kit::SideZone<CH1_HOUSE_DOWN_scrntrig, CH1_houseLink, Side::down> {
};
struct CH1_HOUSE_L_scrntrig : kit::SideZone<CH1_HOUSE_L_scrntrig, CH1_houseLink, Side::left> {};
struct CH1_HOUSE_R_scrntrig : kit::SideZone<CH1_HOUSE_R_scrntrig, CH1_houseLink, Side::right> {};

/// The foot or the head of a flight of stairs.
struct CH1_HOUSE_stairtrig : engine::Object<CH1_HOUSE_stairtrig, kit::screenEdgeWarp> {
    void crossed(kit::Player& john) override;
};

/// The front door, from inside: back out into the night.
struct CH1_HOUSE_exittrig : engine::Object<CH1_HOUSE_exittrig, kit::screenEdgeWarp> {
    void crossed(kit::Player& john) override;
};

/// The kill script's part: no way out of the house once John is dead.
void removeHouseLinks(engine::World& world);

} // namespace chapter1
