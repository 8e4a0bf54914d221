#pragma once
// The woods that do not hold still: a grid of cells, most of which show a room drawn afresh from
// a pool of ten before every crossing, with the landmarks, the cabin, the house and the road
// fixed. Crossing a border moves a cursor on the grid. After the attic, a second grid with
// rooms of its own takes the first one's place.

#include "kit/warp.hpp"

#include "engine/object.hpp"

#include <array>
#include <optional>

namespace chapter1 {

inline constexpr int gridRows = 7, gridCols = 8;
using WoodsCells = std::array<std::array<std::optional<engine::RoomId>, gridCols>, gridRows>;

/// The borders of a woods room: the sides of every room.
using Border = kit::Side;

/// Where John stands after a crossing: 36 px inside the opposite border, the other coordinate
/// kept. Each woods room thus has four arrival lines that must stay clear of walls.
inline constexpr double entryNear = 36, entryFarX = 1260, entryFarY = 1044;
inline constexpr kit::ArrivalRule woodsArrival{.afterUp = kit::near(entryFarY),
                                               .afterDown = kit::near(entryNear),
                                               .afterLeft = kit::near(entryFarX),
                                               .afterRight = kit::near(entryNear)};

/// The cell a crossing leads to; the first rule that fits applies.
std::pair<int, int> crossedCell(int row, int col, Border border);

struct WoodsGrid {
    WoodsCells woods{};
    int roomrow = 6, roomcol = 2;
    /// The cells drawn from the pool.
    std::vector<std::pair<int, int>> shuffled;
    void shuffle(engine::World& world);
    engine::RoomId roomAt() const { return *woods[roomrow][roomcol]; }
};

struct CH1_woodsnavHANDLER : engine::Object<CH1_woodsnavHANDLER>, WoodsGrid {
    static constexpr bool persistentByDefault = true;
    void created() override;
    void draw() override {}
};

struct CH1_ENDDEMO_woodsnavHANDLER : engine::Object<CH1_ENDDEMO_woodsnavHANDLER>, WoodsGrid {
    static constexpr bool persistentByDefault = true;
    void created() override;
    void draw() override {}
};

/// Re-rolls the drawn cells of whichever grid exists.
void CH1_shufflewoods(engine::World& world);

/// The edge warps of the road and the woods: invisible, along the borders.
struct CH1_john;
struct CH1_scrnwarp : engine::Object<CH1_scrnwarp, kit::sideZone> {
    /// The cursor moves by the border's rule, the woods are drawn anew, and the cell's room is
    /// the next.
    void crossSide(kit::Player& john, Border border) override;
};
struct CH1_scrnwarpRIGHT : kit::SideZone<CH1_scrnwarpRIGHT, CH1_scrnwarp, Border::right> {};
struct CH1_scrnwarpLEFT : kit::SideZone<CH1_scrnwarpLEFT, CH1_scrnwarp, Border::left> {};
struct CH1_scrnwarpUP : kit::SideZone<CH1_scrnwarpUP, CH1_scrnwarp, Border::up> {};
struct CH1_scrnwarpDOWN : kit::SideZone<CH1_scrnwarpDOWN, CH1_scrnwarp, Border::down> {};

/// The kill script's part: no more crossings once John is dead.
void removeEdgeWarps(engine::World& world);

} // namespace chapter1
