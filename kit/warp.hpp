#pragma once
// The ways from room to room of every mode: the invisible zones along a room's sides (the edge
// warps of the woods and the cemetery, the doorways of a house), the stairs, and what a crossing
// leaves behind. A mode writes its links as a table, one row a room:
//
//     constexpr kit::WarpRow houseLinks[] = {
//         {.room = rm_CH1_1F_entrance, .up = rm_CH1_kitchen, .left = rm_CH1_masterbedroom},
//         {.room = rm_CH1_ritualroom, .up = kit::WarpCell(rm_CH1_B1_underliving)
//                                               .choosing(&mannequinsFirst)},
//     };
//     constexpr kit::WarpTable house{.rows = houseLinks, .arrival = indoors};
//
// and its zones are a few lines each over kit::screenEdgeWarp. A crossing touches "the player" as
// kit::Player, whatever mode he belongs to.

#include "engine/object.hpp"
#include "engine/world.hpp"

#include <optional>
#include <span>

namespace kit {

struct Player;

/// The four sides of a room, for every edge warp, doorway and stair of every mode.
enum class Side : std::uint8_t { up, down, left, right };

/// A coordinate that a crossing writes: `value` from the room's near side, or `value` in from
/// its far side (its width or height less `value`), measured in the room being left.
struct Coord {
    double value = 0;
    bool fromFar = false;
};
constexpr Coord near(double value) { return {value, false}; }
constexpr Coord far(double value) { return {value, true}; }

/// Where a player stands after crossing each side: the x after the left and right sides, the y
/// after the top and the bottom; the other coordinate is kept.
struct ArrivalRule {
    Coord afterUp, afterDown, afterLeft, afterRight;
};

/// Where one side of a room leads, and what crossing it does besides.
struct Crossing;
struct WarpCell {
    /// The room it leads to; empty, the player only moves to the far side of the room he is in.
    engine::RoomId to{};
    /// A point or a coordinate that stands in for the mode's arrival rule.
    std::optional<double> x{}, y{};
    /// For a room that chooses by story state: the room to go to now, decided on the way (the
    /// cell's own `to` when it gives an empty one back; with neither, the way is shut for now
    /// and the player stays where he stands).
    engine::RoomId (*choose)(Crossing&) = nullptr;
    /// What the link does besides, once the arrival point is written: music, a wipe, a
    /// companion put beside the player.
    void (*then)(Crossing&) = nullptr;

    constexpr WarpCell() = default;
    constexpr WarpCell(engine::RoomId room) : to(room) {}
    constexpr WarpCell at(std::optional<double> ax, std::optional<double> ay) const {
        WarpCell c = *this;
        c.x = ax;
        c.y = ay;
        return c;
    }
    constexpr WarpCell choosing(engine::RoomId (*rule)(Crossing&)) const {
        WarpCell c = *this;
        c.choose = rule;
        return c;
    }
    constexpr WarpCell doing(void (*effects)(Crossing&)) const {
        WarpCell c = *this;
        c.then = effects;
        return c;
    }
    /// The side leads anywhere at all, or at least moves the player.
    constexpr bool used() const { return to.valid() || choose || then || x || y; }
};

/// A test of the place of the zone a crossing came through, in a room of its size: for a room
/// with several zones on one side that lead to different places (two doors on one street, the
/// stair down beside the way up).
using ZoneTest = bool (*)(double x, double y, double roomWidth, double roomHeight);

/// One room and where each of its sides leads; a side left out leads nowhere. A room may have
/// several rows, each for the zones that pass its test of their place; the first row that holds
/// for the zone and leads somewhere on that side is the one crossed by:
///
///     {.room = rm_shop, .through = [](double, double y, double, double) { return y >= 700; },
///      .down = rm_cellar},
///     {.room = rm_shop, .down = rm_street, .left = rm_lane},
struct WarpRow {
    engine::RoomId room{};
    /// Null: every zone of the room. A row with a test holds for no crossing made without a zone.
    ZoneTest through = nullptr;
    WarpCell up{}, down{}, left{}, right{};
    const WarpCell& side(Side s) const;
    /// Whether the row holds for a crossing through `zone` (null: made by code) in `world`'s room.
    bool holdsFor(const engine::World& world, const engine::Instance* zone) const;
};

/// A mode's links: its rows, its arrival rule, and what every crossing does, found row or not.
struct WarpTable {
    std::span<const WarpRow> rows{};
    ArrivalRule arrival{};
    /// Every crossing, after the row's own part (the modes' common effects).
    void (*always)(Crossing&) = nullptr;
    /// Where the arrival rule counts for nothing: a crossing without a row leaves the player
    /// where he stands.
    bool moveWithoutRow = true;

    /// The first row of a room; null for a room the table does not hold.
    const WarpRow* rowOf(engine::RoomId room) const;
    /// The cell a crossing of `side` through `zone` takes in the world's room: that of the first
    /// row of the room that holds for the zone and leads somewhere on that side; null for none.
    const WarpCell* cellFor(const engine::World& world, Side side,
                            const engine::Instance* zone) const;
};

/// One crossing, as its row's rules see it: the room being left is still the world's room.
struct Crossing {
    engine::World& world;
    Player& player;
    Side side;
    /// The room it leads to; empty when the room does not change.
    engine::RoomId to{};
    /// The zone it came through, where a row asks its place; null for a crossing made by code.
    const engine::Instance* zone = nullptr;

    /// Makes what the crossing lays over the change of room: a wipe, a cover, a title card, a
    /// message. It comes with the player into the next room, so a cover that holds him still
    /// also lets him go there.
    template <class T> T& bring(double x = 0, double y = 0) {
        T& made = world.create<T>(x, y);
        carry(made);
        return made;
    }
    /// The same for something made by other code in this crossing.
    void carry(engine::Instance& made) const {
        if (to.valid()) made.persistent = true;
    }
};

/// The coordinate after crossing `side`, by the rule, in the room being left.
double arrivalOf(const engine::World& world, const ArrivalRule& rule, Side side);
/// Writes the player's coordinate after crossing `side`: the cell's own, or the rule's.
void arrive(Player& player, const ArrivalRule& rule, Side side, const WarpCell* cell = nullptr);

/// Where an arrival stands in a wall of the room the crossing leads to (a detour that returns
/// the player on the side he walks out of, whatever stands there, or a corner of a road that
/// reaches past the walls of the field above it), he is put at the nearest clear place
/// straight along either axis: he never comes into a room inside its walls.
void clearOfWalls(Crossing& c);

/// Crosses `side` of the current room: the row's room (or its hook's) is requested, the player
/// is put at his arrival point, the row's effects run and he is put clear of the new room's
/// walls, then the table's common ones run. True when the room changes. `zone` is the zone
/// touched, for the rows that tell a room's zones apart by their place.
bool cross(engine::World& world, const WarpTable& table, Side side, Player& player,
           const engine::Instance* zone = nullptr);

/// A flight of stairs: from a room, to a room, where the player stands at the other end (his x
/// kept when not given), and for a room with two flights, which one his feet are on.
struct StairRow {
    engine::RoomId from{};
    engine::RoomId to{};
    std::optional<double> x{};
    double y = 0;
    /// For a room with two flights: the player standing at (x, y) in a room of that size is
    /// on this one.
    bool (*takes)(double x, double y, double roomWidth, double roomHeight) = nullptr;
    void (*then)(Crossing&) = nullptr;
};
/// The flight from a room that a player at (x, y) is on; null when there is none.
const StairRow* stairsFrom(std::span<const StairRow> stairs, engine::RoomId room, double x,
                           double y, double roomWidth, double roomHeight);
/// Takes the stairs: true when there were some.
bool climb(engine::World& world, std::span<const StairRow> stairs, Player& player);

/// An invisible zone along a side of a room, placed by the room file: the one-pixel zone
/// stretched over what it covers. A mode's edge warps, doorways and stairs are its children and
/// say only their side and their table.
struct screenEdgeWarp : engine::Object<screenEdgeWarp> {
    using touches = engine::Types<Player>;
    void created() override;
    void draw() override {}
    void touch(Player& player) { crossed(player); }
    /// What touching it does; a side's crossing by its table, unless the mode says otherwise.
    virtual void crossed(Player& player) = 0;
};

/// A mode's zones on the four sides are one table: the mode's parent (a child of `sideZone`)
/// says how a side is crossed, and each zone is a row that names its side:
///
///     struct CH2_scrnwarp : engine::Object<CH2_scrnwarp, kit::sideZone> {
///         void crossSide(kit::Player& player, kit::Side side) override;
///     };
///     struct CH2_scrnwarpUP : kit::SideZone<CH2_scrnwarpUP, CH2_scrnwarp, kit::Side::up> {};
struct sideZone : engine::Object<sideZone, screenEdgeWarp> {
    virtual Side side() const = 0;
    void crossed(Player& player) override { crossSide(player, side()); }
    /// Crosses this side of the room: by the mode's table, or by a rule of its own.
    virtual void crossSide(Player& player, Side side) = 0;
};
template <class Self, class Zones, Side S> struct SideZone : engine::Object<Self, Zones> {
    Side side() const override { return S; }
};

/// The tables a family of a mode's side zones crosses by, for the data check and the log: a
/// room that places one of the family's zones is held when any of the family's tables (a mode
/// may declare them from more than one file) has a row for it. At namespace scope in the file of
/// the tables:
///     const kit::ZoneRows zoneRows{"chapter 2's warp tables", Type::of<CH2_scrnwarp>(),
///                                  [](engine::RoomId r) { return holdsRow(r); }};
struct ZoneRows {
    std::string_view tables;
    engine::Type family;
    bool (*holds)(engine::RoomId room);
    ZoneRows(std::string_view tablesName, engine::Type zones, bool (*holdsRoom)(engine::RoomId));
};
/// Every family's tables, for the data check.
std::span<const ZoneRows* const> zoneRows();
/// The room places side zones of a family whose tables hold no row for it.
bool rowMissing(engine::Type zone, engine::RoomId room);

/// Says in the log that a crossing found no row for the room it leaves, naming the room and
/// the side of the zone crossed: that zone leads nowhere.
void tellNoRow(const engine::World& world, Side side);

/// The kill road's part: nothing more is crossed once the player is dead.
void removeEdgeWarps(engine::World& world);

} // namespace kit
