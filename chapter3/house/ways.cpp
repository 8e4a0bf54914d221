// The ways through John's house on Alder Street and out into his street: bedroom, hall and
// living room in a row from left to right, the kitchen above the living room and the basement
// under the kitchen's left end, the front door at the bottom of the living room, and the street
// between the neighbours' yards to the west and the east.

#include "chapter3/house/house.hpp"

#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/overlays.hpp"
#include "shell/road.hpp"

#include "assets/chapter3/house.hpp"

namespace chapter3 {

namespace {

/// The kitchen's floor opens on the cellar stairs left of this x; right of it lies the doorway
/// to the living room.
constexpr double cellarStairsEnd = 454;
constexpr double cellarFootX = 204, cellarFootY = 216;
/// Up the cellar stairs he comes out at the kitchen's stairhead.
constexpr double stairheadX = 268;
/// The front of the house, out of the front door.
constexpr double frontStepX = 704, frontStepY = 448;

engine::RoomId downFromKitchen(kit::Crossing& c) {
    return c.player.x < cellarStairsEnd ? rm_CH3_JohnB1 : rm_CH3_johnLiving;
}
void downTheCellarStairs(kit::Crossing& c) {
    if (c.to != rm_CH3_JohnB1) return;
    c.player.x = cellarFootX;
    c.player.y = cellarFootY;
}
void outOfTheFrontDoor(kit::Crossing& c) { c.bring<shell::blackScrn>(); }

/// On the last day the yards lead back to the front of the house as it stands that night,
/// once the night's house is in the game.
constexpr engine::RoomId nightFront{"rm_CH3E3_JohnHouseEXT"};
constexpr int lastDay = 4;
engine::RoomId backToTheFront(kit::Crossing& c) {
    return ch3(c.world).DAY == lastDay && shell::road::built(c.world, nightFront)
               ? nightFront
               : rm_CH3_johnHouseEXT;
}

constexpr kit::WarpRow houseRows[] = {
    {.room = rm_CH3_johnRoom, .right = rm_CH3_johnHall},
    {.room = rm_CH3_johnHall, .left = rm_CH3_johnRoom, .right = rm_CH3_johnLiving},
    {.room = rm_CH3_johnLiving,
     .up = rm_CH3_johnKitchen,
     .down =
         kit::WarpCell(rm_CH3_johnHouseEXT).at(frontStepX, frontStepY).doing(&outOfTheFrontDoor),
     .left = rm_CH3_johnHall},
    {.room = rm_CH3_johnKitchen,
     .down = kit::WarpCell().choosing(&downFromKitchen).doing(&downTheCellarStairs)},
    {.room = rm_CH3_JohnB1, .up = kit::WarpCell(rm_CH3_johnKitchen).at(stairheadX, std::nullopt)},
};
constexpr kit::WarpRow streetRows[] = {
    {.room = rm_CH3_johnHouseEXT, .left = rm_CH3_W_houseEXT, .right = rm_CH3_E_houseEXT},
    {.room = rm_CH3_W_houseEXT, .right = kit::WarpCell().choosing(&backToTheFront)},
    {.room = rm_CH3_E_houseEXT, .left = kit::WarpCell().choosing(&backToTheFront)},
    {.room = nightFront, .left = rm_CH3_W_houseEXT, .right = rm_CH3_E_houseEXT},
};
constexpr kit::WarpTable house{.rows = houseRows, .arrival = indoors, .moveWithoutRow = false};
constexpr kit::WarpTable street{.rows = streetRows, .arrival = outdoors, .moveWithoutRow = false};

const WarpFill houseWays{WarpGroup::first, house};
const WarpFill streetWays{WarpGroup::first, street};

} // namespace

} // namespace chapter3
