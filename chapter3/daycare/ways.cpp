// The ways round and through the daycare. Outside: the lot, with the yard of the standoff to
// its left and the back of the building above the yard, round the building's side. The back
// door leads into the cubby room, the first time through the daycare's card. Inside, the play
// room lies below the cubby room, the art room below that, the front hall to its left with the
// front door out into the yard, the nap room left of the hall and the lunch room above the nap
// room. The stair under the play room goes down to the gates, the first time through their
// card, and the gates lead back up into the play room.

#include "chapter3/daycare/daycare.hpp"

#include "chapter3/core/cards.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/overlays.hpp"

#include "assets/chapter3/daycare.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/sprites.hpp"

namespace chapter3 {

namespace {

constexpr int musicPriority = 2;

void wipe(kit::Crossing& c) { c.bring<shell::blackScrn>(); }

// ---- Outside ------------------------------------------------------------------------------

/// Once the cubby room has been reached, the back door leads straight in.
engine::RoomId throughTheBackDoor(kit::Crossing& c) {
    return ch3(c.world).DCMM == 0 ? rm_MM : rm_DC1;
}
void inAtTheBackDoor(kit::Crossing& c) {
    auto& w = c.world;
    w.sound().stopAll();
    if (c.to == rm_MM) {
        c.player.alpha = 0;
        c.player.canmove = 0;
        sendToCard(w);
        return;
    }
    wipe(c);
}

/// In the yard and round the building he keeps close to the side he comes in by.
constexpr kit::ArrivalRule yard{.afterUp = kit::far(42),
                                .afterDown = kit::near(42),
                                .afterLeft = kit::far(36),
                                .afterRight = kit::near(36)};
constexpr double cubbyX = 279, cubbyY = 842;
constexpr kit::WarpRow outsideRows[] = {
    {.room = rm_DC_start, .left = rm_DC_standoff},
    {.room = rm_DC_standoff, .up = rm_DC_behind, .right = rm_DC_start},
    {.room = rm_DC_behind,
     .up = kit::WarpCell().choosing(&throughTheBackDoor).at(cubbyX, cubbyY).doing(&inAtTheBackDoor),
     .down = rm_DC_standoff},
};
constexpr kit::WarpTable outside{.rows = outsideRows, .arrival = yard, .moveWithoutRow = false};
const WarpFill outsideWays{WarpGroup::second, outside};

// ---- Inside -------------------------------------------------------------------------------

/// The cubby room's right half leads on into the play room; its left half back out of the
/// back door, where he stands below it.
engine::RoomId downFromTheCubbies(kit::Crossing& c) {
    return c.player.x > c.world.roomWidth() / 2.0 ? rm_DC2 : rm_DC_behind;
}
constexpr double backStepX = 744, backStepY = 491;
void outOfTheBackDoor(kit::Crossing& c) {
    if (c.to != rm_DC_behind) return;
    c.player.x = backStepX;
    c.player.y = backStepY;
    wipe(c);
}

/// Out of the front door: into the police's lights, the cross held up before him.
constexpr double frontStepX = 651, frontStepY = 600;
void intoTheStandoff(kit::Crossing& c) {
    auto& j = c.player;
    j.canmove = 0;
    j.lastdir = spr_johnDOWN;
    j.sprite = spr_johnCROSS;
    j.frame = 0;
    c.world.input().clear();
    c.bring<cop_hesGottaGun>();
}

constexpr kit::ArrivalRule rooms{.afterUp = kit::far(216),
                                 .afterDown = kit::near(216),
                                 .afterLeft = kit::far(176),
                                 .afterRight = kit::near(176)};
constexpr double cubbyDoorX = 1010, napDoorY = 508;
constexpr kit::WarpRow insideRows[] = {
    {.room = rm_DC1,
     .down = kit::WarpCell().choosing(&downFromTheCubbies).doing(&outOfTheBackDoor)},
    {.room = rm_DC2, .up = kit::WarpCell(rm_DC1).at(cubbyDoorX, std::nullopt), .down = rm_DC3},
    {.room = rm_DC3, .up = rm_DC2, .left = rm_DC4},
    {.room = rm_DC4,
     .down = kit::WarpCell(rm_DC_standoff).at(frontStepX, frontStepY).doing(&intoTheStandoff),
     .left = rm_DC5,
     .right = rm_DC3},
    {.room = rm_DC5, .up = rm_DC6, .right = rm_DC4},
    {.room = rm_DC6, .down = kit::WarpCell(rm_DC5).at(std::nullopt, napDoorY)},
};
constexpr kit::WarpTable inside{.rows = insideRows, .arrival = rooms, .moveWithoutRow = false};
const WarpFill insideWays{WarpGroup::second, inside};

// ---- Under it -----------------------------------------------------------------------------

/// Back up the stair he comes out beside the trapdoor, into the daycare's tune.
constexpr double trapdoorX = 535, trapdoorY = 574;
void backUpTheStair(kit::Crossing& c) {
    wipe(c);
    auto& snd = c.world.sound();
    if (snd.playing(bgm_DC)) return;
    snd.stopAll();
    snd.play(bgm_DC, true, musicPriority);
}
constexpr kit::WarpRow gatesRows[] = {
    {.room = rm_GL1_gates,
     .down = kit::WarpCell(rm_DC2).at(trapdoorX, trapdoorY).doing(&backUpTheStair)},
};
constexpr kit::WarpTable gates{.rows = gatesRows, .arrival = rooms, .moveWithoutRow = false};
const WarpFill gatesWays{WarpGroup::second, gates};

// ---- The cards ----------------------------------------------------------------------------

const shell::Fill daycareCard{cardRoomsOf(CardArea::daycare),
                              CardRooms{.from = rm_DC_behind, .to = rm_DC1}};
const shell::Fill underworldCard{cardRoomsOf(CardArea::underworld),
                                 CardRooms{.from = rm_DC2, .to = rm_GL1_gates}};

} // namespace

} // namespace chapter3
