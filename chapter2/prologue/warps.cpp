#include "chapter2/prologue/warps.hpp"

#include "chapter2/prologue/cinematics.hpp"
#include "chapter2/prologue/names.hpp"
#include "chapter2/prologue/overlays.hpp"
#include "chapter2/prologue/state.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/tunes.hpp"

namespace chapter2::prologue {

namespace {

using kit::WarpCell;
using kit::WarpRow;
using S = CH2PState;

/// Leaving a room for the first time by one of its ways on: its flag is set and the points
/// are added once.
template <int S::*flag> void firstExit(kit::Crossing& c) {
    auto& s = ch2p(c.world);
    if (s.*flag != 0) return;
    s.*flag = 1;
    constexpr int points = 10;
    addScore(c.world, points);
}

bool cornDemonBeaten(const engine::World& w) {
    constexpr int driveOffs = 3;
    return const_cast<engine::World&>(w).state<S>().CH2P_CORNDEMONSCORE >= driveOffs;
}

/// The demon's field sends the player on at random until he has driven the demon off three
/// times; then it lets him through to the scarecrow.
engine::RoomId cornDetour(kit::Crossing& c) {
    if (cornDemonBeaten(c.world)) return rm_CH2P_scarecrow;
    return c.world.random().range(0, 1) == 0 ? rm_CH2P_cornDetour01 : rm_CH2P_cornDetour02;
}

/// Every way out of the scarecrow's room leads into the demon's field until he is beaten;
/// then the sides wrap round and the top and the bottom lead on.
void scarecrowSide(kit::Crossing& c) {
    if (cornDemonBeaten(c.world)) return;
    c.to = rm_CH2P_demonCornField;
    c.world.goTo(c.to);
}
engine::RoomId scarecrowUp(kit::Crossing& c) {
    return cornDemonBeaten(c.world) ? rm_CH2P_E_churchGrounds : rm_CH2P_demonCornField;
}
engine::RoomId scarecrowDown(kit::Crossing& c) {
    return cornDemonBeaten(c.world) ? rm_CH2P_cornField01 : rm_CH2P_demonCornField;
}

/// Back onto the road the corn's second layer fades out.
void leaveCorn(kit::Crossing& c) {
    constexpr double fadeMs = 1000;
    if (c.world.sound().gain(tunes_CH2_cornfieldB) > 0)
        c.world.sound().setGain(tunes_CH2_cornfieldB, 0, fadeMs);
}

void churchMusicBack(kit::Crossing& c) { c.world.sound().resume(tunes_church); }

void reset(kit::Crossing& c) { resetCommandment(c.world); }
void rightOfKillRoom(kit::Crossing& c) {
    if (ch2p(c.world).CH2P_THOU == 1) resetCommandment(c.world);
}
void leftOfKillRoom(kit::Crossing& c) {
    const auto& s = ch2p(c.world);
    if (!(s.CH2P_THOU == 1 && s.CH2P_SHALT == 0)) resetCommandment(c.world);
}
void upOfKillRoom(kit::Crossing& c) {
    const auto& s = ch2p(c.world);
    if (!(s.CH2P_SHALT == 1 && s.CH2P_NOT == 0)) resetCommandment(c.world);
}

void chantStops(kit::Crossing& c) { c.world.sound().stop(sfx_CH2P_inNomine); }

/// Up out of the basement: the church's music stops and he comes up in the middle of the
/// kill room, behind a black wipe.
void upFromBasement(kit::Crossing& c) {
    c.world.sound().stop(tunes_church);
    c.bring<CH2P_blackScrn>();
    c.player.x = c.world.roomWidth() / 2;
}

/// Up out of the final demon's room: once the demon is beaten the witch shows herself first,
/// and the cinematic takes him up to the basement at its end.
void upFromFinalDemon(kit::Crossing& c) {
    auto& s = ch2p(c.world);
    if (s.CH2P_FINALDEMON == 1 && s.CH2P_SAVEENDGAME == 0) {
        s.CH2P_SAVEENDGAME = 1;
        c.player.canmove = 0;
        c.world.create<CH2P_witchCine>(0, 0, cinematicDepth);
        return;
    }
    c.to = rm_CH2P_basement;
    c.world.goTo(c.to);
}

// clang-format off
constexpr WarpRow outdoorRows[] = {
    {.room = rm_CH2P_demoSTART,
     .up = WarpCell(rm_CH2P_cornField01).doing(&firstExit<&S::CH2P_CARONFIRE>),
     .left = WarpCell(rm_CH2P_L_emptyRoad).doing(&firstExit<&S::CH2P_CARONFIRE>),
     .right = WarpCell(rm_CH2P_thrallWreck).doing(&firstExit<&S::CH2P_CARONFIRE>)},
    {.room = rm_CH2P_thrallWreck,
     .up = WarpCell(rm_CH2P_cornField01).doing(&firstExit<&S::CH2P_THRALLWRECK>),
     .left = WarpCell(rm_CH2P_demoSTART).doing(&firstExit<&S::CH2P_THRALLWRECK>),
     .right = WarpCell(rm_CH2P_R_emptyRoad).doing(&firstExit<&S::CH2P_THRALLWRECK>)},
    {.room = rm_CH2P_L_emptyRoad, .up = rm_CH2P_cornField01, .right = rm_CH2P_demoSTART},
    {.room = rm_CH2P_R_emptyRoad, .up = rm_CH2P_cornField01, .left = rm_CH2P_thrallWreck},
    {.room = rm_CH2P_cornField01, .up = rm_CH2P_scarecrow,
     .down = WarpCell(rm_CH2P_demoSTART).doing(&leaveCorn)},
    {.room = rm_CH2P_scarecrow,
     .up = WarpCell().choosing(&scarecrowUp), .down = WarpCell().choosing(&scarecrowDown),
     .left = WarpCell().doing(&scarecrowSide), .right = WarpCell().doing(&scarecrowSide)},
    {.room = rm_CH2P_demonCornField,
     .up = WarpCell().choosing(&cornDetour), .down = WarpCell().choosing(&cornDetour),
     .left = WarpCell().choosing(&cornDetour), .right = WarpCell().choosing(&cornDetour)},
    {.room = rm_CH2P_cornDetour01, .up = rm_CH2P_scarecrow, .down = rm_CH2P_cornField01,
     .right = rm_CH2P_cornDetour02},
    {.room = rm_CH2P_cornDetour02, .up = rm_CH2P_scarecrow, .down = rm_CH2P_cornField01,
     .left = rm_CH2P_cornDetour01},
    {.room = rm_CH2P_E_churchGrounds, .up = rm_CH2P_W_churchGrounds, .down = rm_CH2P_scarecrow},
    {.room = rm_CH2P_W_churchGrounds, .up = rm_CH2P_oldChurchEXT, .down = rm_CH2P_E_churchGrounds},
    {.room = rm_CH2P_oldChurchEXT, .down = rm_CH2P_W_churchGrounds},
};

constexpr WarpRow indoorRows[] = {
    {.room = rm_CH2P_churchEntrance, .up = rm_CH2P_crossRoom, .left = rm_CH2P_loreDemonRoom},
    {.room = rm_CH2P_loreDemonRoom,
     .right = WarpCell(rm_CH2P_churchEntrance).doing(&churchMusicBack)},
    {.room = rm_CH2P_crossRoom, .up = WarpCell(rm_CH2P_killRoom).doing(&reset),
     .down = rm_CH2P_churchEntrance},
    {.room = rm_CH2P_killRoom,
     .up = WarpCell(rm_CH2P_notRoom).doing(&upOfKillRoom),
     .down = WarpCell(rm_CH2P_crossRoom).doing(&reset),
     .left = WarpCell(rm_CH2P_shaltRoom).doing(&leftOfKillRoom),
     .right = WarpCell(rm_CH2P_thouRoom).doing(&rightOfKillRoom)},
    {.room = rm_CH2P_thouRoom, .left = WarpCell(rm_CH2P_killRoom).doing(&churchMusicBack)},
    {.room = rm_CH2P_shaltRoom, .right = WarpCell(rm_CH2P_killRoom).doing(&churchMusicBack)},
    {.room = rm_CH2P_notRoom, .down = WarpCell(rm_CH2P_killRoom).doing(&chantStops)},
    {.room = rm_CH2P_basement, .up = WarpCell(rm_CH2P_killRoom).doing(&upFromBasement),
     .down = rm_CH2P_finalDemon},
    {.room = rm_CH2P_finalDemon, .up = WarpCell().doing(&upFromFinalDemon)},
};

constexpr WarpRow hellRows[] = {
    {.room = rm_CH2P_hell01, .down = rm_CH2P_hell02},
    {.room = rm_CH2P_hell02, .right = rm_CH2P_hell03},
    {.room = rm_CH2P_hell03, .up = rm_CH2P_demoFinal},
    {.room = rm_CH2P_demoFinal},
};
// clang-format on

/// Fleeing a room puts the corn's music back as it was and silences the demon's.
void everyCrossing(kit::Crossing& c) {
    auto& sound = c.world.sound();
    sound.resume(tunes_CH2_cornfieldA);
    sound.resume(tunes_CH2_cornfieldB);
    sound.stop(tunes_haunter);
}

constexpr kit::WarpTable outdoorTable{
    .rows = outdoorRows, .arrival = outdoors, .always = &everyCrossing};
constexpr kit::WarpTable indoorTable{
    .rows = indoorRows, .arrival = indoors, .always = &everyCrossing};
constexpr kit::WarpTable hellTable{.rows = hellRows, .arrival = inHell, .always = &everyCrossing};

} // namespace

const kit::WarpTable& tableFor(engine::RoomId room) {
    for (const kit::WarpTable* t : {&outdoorTable, &hellTable})
        if (t->rowOf(room)) return *t;
    return indoorTable;
}

const kit::ZoneRows zoneRows{"the prologue's warp tables", engine::Type::of<CH2P_scrnwarp>(),
                             [](engine::RoomId r) { return tableFor(r).rowOf(r) != nullptr; }};

void resetCommandment(engine::World& world) {
    auto& s = ch2p(world);
    if (s.CH2P_SECRETSTAIR == 1) return;
    s.CH2P_THOU = s.CH2P_SHALT = s.CH2P_NOT = s.CH2P_KILL = 0;
}

bool crossSide(engine::World& world, Side side, kit::Player& player) {
    return kit::cross(world, tableFor(world.room()), side, player);
}

void CH2P_scrnwarp::crossSide(kit::Player& player, Side side) {
    prologue::crossSide(world(), side, player);
}

VORSA_OBJECT(CH2P_scrnwarp);
VORSA_OBJECT(CH2P_scrnwarpRIGHT);
VORSA_OBJECT(CH2P_scrnwarpLEFT);
VORSA_OBJECT(CH2P_scrnwarpUP);
VORSA_OBJECT(CH2P_scrnwarpDOWN);
VORSA_OBJECT(CH2P_barrier);
VORSA_OBJECT(CH2P_barrierUP);
VORSA_OBJECT(CH2P_barrierDOWN);
VORSA_OBJECT(CH2P_barrierLEFT);
VORSA_OBJECT(CH2P_barrierRIGHT);

} // namespace chapter2::prologue
