#pragma once
// The ways between the rooms of the house: a doorway on each side of a room, the stairs between
// the floors, and the front door out. Each is an invisible zone that John walks into; where it
// leads is looked up by the room he stands in.

#include "kit/player.hpp"

#include "engine/object.hpp"

#include <optional>
#include <span>

namespace chapter1 {

struct CH1_john;

/// One room of the house and the rooms beyond its four sides; an empty side leads nowhere.
struct HouseLink {
    engine::RoomId room;
    engine::RoomId up{}, down{}, left{}, right{};
};

/// Where the doorways of every house room lead.
std::span<const HouseLink> houseLinks();

/// Where the stairs of a room lead, and where John stands at their other end; nothing for a
/// room without stairs.
struct StairWay {
    engine::RoomId to;
    std::optional<double> x; ///< kept when not given
    double y;
};
std::optional<StairWay> stairsFrom(engine::RoomId room, double johnY, int roomWidth);

enum class Side { up, down, left, right };

/// A doorway along one side of a room.
struct CH1_houseLink : engine::Object<CH1_houseLink> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void draw() override {}
    void touch(kit::Player& john);
    virtual Side side() const = 0;
};
struct CH1_HOUSE_UP_scrntrig : engine::Object<CH1_HOUSE_UP_scrntrig, CH1_houseLink> {
    Side side() const override { return Side::up; }
};
struct CH1_HOUSE_DOWN_scrntrig : engine::Object<CH1_HOUSE_DOWN_scrntrig, CH1_houseLink> {
    Side side() const override { return Side::down; }
};
struct CH1_HOUSE_L_scrntrig : engine::Object<CH1_HOUSE_L_scrntrig, CH1_houseLink> {
    Side side() const override { return Side::left; }
};
struct CH1_HOUSE_R_scrntrig : engine::Object<CH1_HOUSE_R_scrntrig, CH1_houseLink> {
    Side side() const override { return Side::right; }
};

/// The foot or the head of a flight of stairs.
struct CH1_HOUSE_stairtrig : engine::Object<CH1_HOUSE_stairtrig> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void draw() override {}
    void touch(kit::Player& john);
};

/// The front door, from inside: back out into the night.
struct CH1_HOUSE_exittrig : engine::Object<CH1_HOUSE_exittrig> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void draw() override {}
    void touch(kit::Player& john);
};

/// The room a doorway on that side of a room leads to; invalid when it leads nowhere. The
/// ritual room's way up is decided on the way (the mannequins), so this gives its usual room.
engine::RoomId houseLinkTo(engine::RoomId room, Side side);

/// The kill script's part: no way out of the house once John is dead.
void removeHouseLinks(engine::World& world);

} // namespace chapter1
