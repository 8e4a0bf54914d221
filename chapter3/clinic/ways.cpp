// The ways through the clinic of John's first day: in at its doors from the street, the
// waiting room, the ward below it and the back corridor below that, the examination room to
// the corridor's left, the stairs behind the boarded door down to the basement, and in the
// basement the room of parked gurneys and the room above it where John wakes on one.

#include "chapter3/clinic/clinic.hpp"
#include "chapter3/clinic/gurney.hpp"
#include "chapter3/clinic/jeffrey.hpp"
#include "chapter3/clinic/props.hpp"

#include "chapter3/core/cards.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"
#include "chapter3/town/street.hpp"

#include "shell/overlays.hpp"

#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/chapter3/town.hpp"

namespace chapter3 {

namespace {

/// Stairs lie below this y; a room's other top zone lies above it.
constexpr double stairsBelow = 300;
/// Of the street's two doors, the lower (the clinic's door proper) lies at this y or below.
constexpr double lowerDoorFrom = 700;

bool atTheStairs(double, double y, double, double) { return y > stairsBelow; }
bool atTheRightStairs(double x, double y, double W, double) { return y > stairsBelow && x > W / 2; }
bool atTheLeftStair(double x, double y, double W, double) { return y > stairsBelow && x <= W / 2; }

void faceDown(kit::Crossing& c) {
    c.player.sprite = spr_johnDOWN;
    c.player.lastdir = spr_johnDOWN;
}

// ---- The doors from the street ------------------------------------------------------------

/// Where he stands inside each door.
constexpr double sideDoorX = 259, sideDoorY = 574;
constexpr double frontDoorsY = 320;

bool theLowerDoor(const kit::Crossing& c) { return !c.zone || c.zone->y >= lowerDoorFrom; }

engine::RoomId throughTheDoors(kit::Crossing& c) {
    auto& s = ch3(c.world);
    // The front doors at the top of the porch are boarded from inside until Jeffrey is dead.
    if (!theLowerDoor(c)) return s.JEFFREYKILLED == 1 ? rm_clinic01 : engine::RoomId{};
    // The first time in, the clinic's card comes between the street and the waiting room.
    const bool first = s.ENTERCLINIC == 0;
    s.ENTERCLINIC = 1;
    return first ? rm_MM : rm_clinic01;
}

void inThroughTheDoors(kit::Crossing& c) {
    auto& w = c.world;
    w.sound().stopAll();
    if (c.to == rm_MM) {
        sendToCard(w);
        return;
    }
    if (!theLowerDoor(c)) {
        c.player.x = w.roomWidth() / 2.0;
        c.player.y = frontDoorsY;
    } else {
        c.player.x = sideDoorX;
        c.player.y = sideDoorY;
        c.player.canmove = 0;
        w.input().clear();
    }
    c.bring<shell::blackScrn>();
}
const ClinicDoorsFill clinicDoors{&throughTheDoors, &inThroughTheDoors};

// ---- The floors ---------------------------------------------------------------------------

/// Out of the front doors he comes into the street on the porch's step.
constexpr double porchX = 648, porchY = 571;

/// The boarded front doors: the first time John comes to them with the way clear he pries the
/// boards off, and the scene takes him out itself; the doors do nothing while it plays, so it
/// is not cut short by going out through them at its first step. Once the boards are off they
/// lead out to the street.
engine::RoomId outOfTheFrontDoors(kit::Crossing& c) {
    auto& w = c.world;
    if (w.exists<CINE_JohnRemoveBoards>()) return {};
    if (ch3(w).REMOVEBOARDS == 0) {
        w.create<CINE_JohnRemoveBoards>(0, 0);
        w.create<shell::blackScrn>(0, 0);
        return {};
    }
    return rm_clinicEXT01;
}
void ontoThePorch(kit::Crossing& c) { c.bring<shell::blackScrn>(); }

/// Both ends of the basement stairs bring him in at the foot of the other, facing the room.
constexpr double stairFootX = 1007, stairFootY = 733;
/// The empty gurney's place in the basement, where the rescue left it.
constexpr double emptyGurneyX = 784, emptyGurneyY = 728;

void downTheStairs(kit::Crossing& c) {
    faceDown(c);
    c.bring<shell::blackDelay>();
}

void putTheEmptyGurneyBack(engine::World& w) {
    if (auto* empty = w.first<gurneySP>()) {
        empty->x = emptyGurneyX;
        empty->y = emptyGurneyY;
    }
}

/// Up the right-hand stairs out of the basement; the empty gurney goes back to its place.
void upTheStairs(kit::Crossing& c) {
    putTheEmptyGurneyBack(c.world);
    downTheStairs(c);
}
/// The bricked-up stair on the left leads nowhere: only the empty gurney goes back.
engine::RoomId upTheBrickedStair(kit::Crossing& c) {
    putTheEmptyGurneyBack(c.world);
    return {};
}
/// How far above John the hunting Jeffrey comes up the passage behind him.
constexpr double hunterAbove = 200;
void upThePassage(kit::Crossing& c) {
    auto& w = c.world;
    // Up the passage on the gurney: it comes with him, and before the rescue Jeffrey is
    // already waiting above.
    if (auto* ride = w.first<johnGurney>()) {
        ride->x = c.player.x;
        ride->y = c.player.y;
    }
    if (ch3(w).RESCUED == 0)
        c.carry(w.create<aggroJeffrey>(w.roomWidth() / 2.0, c.player.y - hunterAbove));
}
void downToTheGurneys(kit::Crossing& c) {
    if (auto* ride = c.world.first<johnGurney>()) {
        ride->x = c.player.x;
        ride->y = c.player.y;
    }
}
/// The passage down from the room where John woke brings him in just below its top.
constexpr double passageFoot = 42;

const kit::WarpRow clinicRows[] = {
    {.room = rm_clinic01,
     .up = kit::WarpCell().choosing(&outOfTheFrontDoors).at(porchX, porchY).doing(&ontoThePorch),
     .down = rm_clinic02},
    {.room = rm_clinic02, .up = rm_clinic01, .down = rm_clinic03},
    {.room = rm_clinic03,
     .through = &atTheStairs,
     .up = kit::WarpCell(rm_clinicB1a).at(stairFootX, stairFootY).doing(&downTheStairs)},
    {.room = rm_clinic03, .up = rm_clinic02, .left = rm_clinic04},
    {.room = rm_clinic04, .right = rm_clinic03},
    {.room = rm_clinicB1a,
     .through = &atTheRightStairs,
     .up = kit::WarpCell(rm_clinic03).at(stairFootX, stairFootY).doing(&upTheStairs)},
    {.room = rm_clinicB1a,
     .through = &atTheLeftStair,
     .up = kit::WarpCell().choosing(&upTheBrickedStair)},
    {.room = rm_clinicB1a, .up = kit::WarpCell(rm_clinicB1b).doing(&upThePassage)},
    {.room = rm_clinicB1b,
     .down = kit::WarpCell(rm_clinicB1a).at(std::nullopt, passageFoot).doing(&downToTheGurneys)},
};
constexpr kit::WarpTable clinic{.rows = clinicRows, .arrival = indoors, .moveWithoutRow = false};
const WarpFill clinicWays{WarpGroup::first, clinic};

} // namespace

} // namespace chapter3
