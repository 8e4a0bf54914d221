// The ways through the Harrow Building's common rooms: in at the front door from the street,
// along each floor from its A corridor through its hall to its B corridor, up and down the two
// stairwells that zigzag between the floors, down from the first floor's A corridor to the
// basement, and the two dead-end stairs of the sixth and eighth floors. The seventh floor has
// no way to the stairs: its corridors run round into each other.

#include "chapter3/apartments/apartments.hpp"

#include "chapter3/core/cards.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/overlays.hpp"

#include "engine/assets.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/sprites.hpp"

#include <string>

namespace chapter3 {

namespace {

// ---- The front door -----------------------------------------------------------------------

/// Inside the front door, and outside it on the step.
constexpr double lobbyY = 769, frontStepY = 410;

engine::RoomId inAtTheFrontDoor(kit::Crossing& c) {
    auto& s = ch3(c.world);
    // The first time in, the building's card comes between the street and the lobby.
    const bool first = s.ENTERAPTS == 0;
    s.ENTERAPTS = 1;
    return first ? rm_MM : rm_1F;
}
void throughTheFrontDoor(kit::Crossing& c) {
    auto& w = c.world;
    w.sound().stopAll();
    if (c.to == rm_MM) {
        c.player.canmove = 0;
        sendToCard(w);
        return;
    }
    c.player.canmove = 1;
    w.input().clear();
    c.bring<shell::blackScrn>();
}
void outOfTheFrontDoor(kit::Crossing& c) {
    c.world.sound().stopAll();
    c.bring<shell::blackScrn>();
}

/// The building's card: from the street into the two dark rooms that start its music and
/// write its first save, and on to the lobby.
const shell::Fill apartmentsCard{cardRoomsOf(CardArea::apartments),
                                 CardRooms{.from = rm_APText, .to = rm_start}};

// ---- The lift and the flats' doors ---------------------------------------------------------

/// The cabin, once the lift is built into the building; until then its doors stay shut.
engine::RoomId intoTheLift(kit::Crossing& c) {
    const auto& lift = *liftDoors();
    if (!lift.cabin.valid() || !c.world.assets().roomNamed(lift.cabin.name)) return {};
    return lift.cabin;
}
void stepIntoTheLift(kit::Crossing& c) {
    if (const auto in = liftDoors()->in) in(c);
}

/// The flat behind each corridor's one open door; a flat not yet furnished keeps its door shut.
struct FlatDoor {
    engine::RoomId corridor;
    std::string_view flat;
};
constexpr FlatDoor flatDoors[] = {
    {rm_2A, "rm_INT2A"},  {rm_2B, "rm_INT2B"}, {rm_3A, "rm_INT3Be"}, {rm_3B, "rm_INT3B"},
    {rm_5A, "rm_INT5Aa"}, {rm_7A, "rm_INT7A"}, {rm_8A, "rm_INT8A"},
};
engine::RoomId intoTheFlat(kit::Crossing& c) {
    for (const auto& door : flatDoors)
        if (door.corridor == c.world.room())
            if (const auto* flat = c.world.assets().roomNamed(door.flat))
                return engine::RoomId(flat->name);
    return {};
}
const kit::WarpCell flatDoor = kit::WarpCell().choosing(&intoTheFlat);
const kit::WarpCell liftDoor =
    kit::WarpCell().choosing(&intoTheLift).at(outOfTheLiftX, 360).doing(&stepIntoTheLift);

// ---- The stairwells -----------------------------------------------------------------------

/// Each way into a stairwell keeps the corridor it came from, which the stairwell's landings
/// lead back to.
void intoTheStairwell(kit::Crossing& c) {
    ch3(c.world).LASTROOM = std::string(c.world.room().name);
}
kit::WarpCell stairwell(engine::RoomId stairs) {
    return kit::WarpCell(stairs).doing(&intoTheStairwell);
}

/// The pairs of floors a stairwell joins: its lower landing leads to the first, its upper one
/// to the second.
struct FloorPair {
    engine::RoomId lower, upper;
};
constexpr FloorPair leftPairs[] = {{rm_2A, rm_3A}, {rm_4A, rm_5A}, {rm_6A, rm_7A}, {rm_8A, rm_9A}};
constexpr FloorPair rightPairs[] = {
    {rm_1B, rm_2B}, {rm_3B, rm_4B}, {rm_5B, rm_6B}, {rm_7B, rm_8B}, {rm_9B, rm_10B}};

/// Out of a stairwell by the landing John stands on, to the floor of the corridor he came in
/// from. From a corridor the stairwell does not join, the upper landing leads back to it and
/// the lower one nowhere; he is put at the side he would come out at all the same.
template <const auto& pairs> engine::RoomId offTheLanding(kit::Crossing& c) {
    auto& w = c.world;
    const std::string& from = ch3(w).LASTROOM;
    const bool upper = c.player.y <= landingSplit;
    for (const FloorPair& pair : pairs)
        if (from == pair.lower.name || from == pair.upper.name)
            return upper ? pair.upper : pair.lower;
    if (upper)
        if (const auto* back = w.assets().roomNamed(from)) return engine::RoomId(back->name);
    kit::arrive(c.player, indoors, c.side);
    return {};
}

void offTheRightStairs(kit::Crossing& c) {
    if (const auto leaving = buildingDarkness()->leavingTheDark) leaving(c.world);
}
void outOfTheBasementDark(kit::Crossing& c) { offTheRightStairs(c); }

/// The crawler of the middle basement room comes after John when he leaves it on its attack.
void pastTheCrawler(kit::Crossing& c) {
    if (const auto chasing = buildingDarkness()->crawlerChasing; chasing && chasing(c.world))
        ch3(c.world).NOTSOFAST = 1;
}

/// The stairs to the basement come in and out 100 px from their ends.
constexpr double stairEnd = 100;

const kit::WarpRow buildingRows[] = {
    // The street and the lobby.
    {.room = rm_APText,
     .up = kit::WarpCell()
               .choosing(&inAtTheFrontDoor)
               .at(std::nullopt, lobbyY)
               .doing(&throughTheFrontDoor)},
    {.room = rm_1F,
     .up = liftDoor,
     .down = kit::WarpCell(rm_APText).at(std::nullopt, frontStepY).doing(&outOfTheFrontDoor),
     .left = rm_1A,
     .right = rm_1B},
    // The floors, each with its hall between its two corridors.
    {.room = rm_2F, .up = liftDoor, .left = rm_2A, .right = rm_2B},
    {.room = rm_3F, .up = liftDoor, .left = rm_3A, .right = rm_3B},
    {.room = rm_4F, .up = liftDoor, .left = rm_4A, .right = rm_4B},
    {.room = rm_5F, .up = liftDoor, .left = rm_5A, .right = rm_5B},
    {.room = rm_6F, .up = liftDoor, .left = rm_6A, .right = rm_6B},
    {.room = rm_7F, .up = liftDoor, .left = rm_7A, .right = rm_7B},
    {.room = rm_8F, .up = liftDoor, .left = rm_8A, .right = rm_8B},
    {.room = rm_9F, .up = liftDoor, .left = rm_9A, .right = rm_9B},
    {.room = rm_10F, .up = liftDoor, .left = rm_10A, .right = rm_10B},
    {.room = rm_1A, .left = rm_stairsToB1, .right = rm_1F},
    {.room = rm_2A, .up = flatDoor, .left = stairwell(rm_stairsL), .right = rm_2F},
    {.room = rm_3A, .up = flatDoor, .left = stairwell(rm_stairsL), .right = rm_3F},
    {.room = rm_4A, .left = stairwell(rm_stairsL), .right = rm_4F},
    {.room = rm_5A, .up = flatDoor, .left = stairwell(rm_stairsL), .right = rm_5F},
    {.room = rm_6A, .left = rm_6Fstairs, .right = rm_6F},
    {.room = rm_7A, .up = flatDoor, .left = rm_7A, .right = rm_7F},
    {.room = rm_8A, .up = flatDoor, .left = stairwell(rm_stairsL), .right = rm_8F},
    {.room = rm_9A, .left = stairwell(rm_stairsL), .right = rm_9F},
    {.room = rm_10A, .up = rm_maint, .right = rm_10F},
    {.room = rm_1B, .left = rm_1F, .right = stairwell(rm_stairsR)},
    {.room = rm_2B, .up = flatDoor, .left = rm_2F, .right = stairwell(rm_stairsR)},
    {.room = rm_3B, .up = flatDoor, .left = rm_3F, .right = stairwell(rm_stairsR)},
    {.room = rm_4B, .left = rm_4F, .right = stairwell(rm_stairsR)},
    {.room = rm_5B, .left = rm_5F, .right = stairwell(rm_stairsR)},
    {.room = rm_6B, .left = rm_6F, .right = stairwell(rm_stairsR)},
    {.room = rm_7B, .left = rm_7F, .right = rm_7A},
    {.room = rm_8B, .left = rm_8F, .right = rm_8Fstairs},
    {.room = rm_9B, .left = rm_9F, .right = stairwell(rm_stairsR)},
    {.room = rm_10B, .left = rm_10F, .right = stairwell(rm_stairsR)},
    {.room = rm_maint, .down = rm_10A},
    // The stairwells and the dead-end stairs.
    {.room = rm_stairsL, .right = kit::WarpCell().choosing(&offTheLanding<leftPairs>)},
    {.room = rm_stairsR,
     .left = kit::WarpCell().choosing(&offTheLanding<rightPairs>).doing(&offTheRightStairs)},
    {.room = rm_6Fstairs, .right = rm_6A},
    {.room = rm_8Fstairs, .left = rm_8B},
    // Down to the basement.
    {.room = rm_stairsToB1,
     .down = kit::WarpCell(rm_moreStairsToB1).at(std::nullopt, stairEnd),
     .right = rm_1A},
    {.room = rm_moreStairsToB1,
     .up = kit::WarpCell(rm_stairsToB1).at(std::nullopt, 1080 - stairEnd),
     .down = kit::WarpCell(rm_B1a).at(std::nullopt, stairEnd)},
    {.room = rm_B1a,
     .up = kit::WarpCell(rm_moreStairsToB1).doing(&outOfTheBasementDark),
     .right = kit::WarpCell(rm_B1b).doing(&outOfTheBasementDark)},
    {.room = rm_B1b,
     .left = kit::WarpCell(rm_B1a).doing(&pastTheCrawler),
     .right = kit::WarpCell(rm_B1c).doing(&pastTheCrawler)},
    {.room = rm_B1c, .left = rm_B1b},
};
constexpr kit::WarpTable building{
    .rows = buildingRows, .arrival = indoors, .moveWithoutRow = false};
const WarpFill buildingWays{WarpGroup::second, building};

} // namespace

std::span<const kit::WarpRow> buildingWarpRows() { return buildingRows; }
const kit::WarpTable& buildingWarps() { return building; }

} // namespace chapter3
