// The ways through the flats: each out by its front door to its corridor, the Mercers' long
// flat from 3B up through its hall, left through Tiffany's room and the bedroom and down through
// the kitchen to the old door of 3A, Lisa's front room and bedroom, and the hidden room under
// the second floor, whose two stairs come up in 2A and 2B. The corridors lead in by their doors
// (the building's ways).

#include "chapter3/apartments/apartments.hpp"

#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/overlays.hpp"

#include "assets/chapter2/tunes.hpp"
#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/lisa.hpp"

namespace chapter3 {

namespace {

/// Inside, he comes in 216 px from the top or the bottom and 174 or 176 px from the side.
constexpr kit::ArrivalRule inTheFlats{.afterUp = kit::far(216),
                                      .afterDown = kit::near(216),
                                      .afterLeft = kit::far(176),
                                      .afterRight = kit::near(174)};

/// Out of the Mercers' kitchen by the old door of 3A he stands on the corridor's floor.
constexpr double into3AY = 394;

// ---- The hidden room's two stairs -----------------------------------------------------------

/// The left stair comes up in 2A, the right in 2B; between them only the wall.
constexpr double leftStairTo = 320, rightStairFrom = 970;
/// Where each stair comes up.
constexpr double in2AX = 838, in2AY = 808, in2BX = 198, in2BY = 525;

/// The hidden room's tune, and the basement thing's rush, stay behind him.
void leaveTheHauntingBehind(engine::World& w, bool rushToo) {
    auto& snd = w.sound();
    if (snd.playing(tunes_haunterLoop)) snd.stop(tunes_haunterLoop);
    if (rushToo && snd.playing(sfx_carSwerve)) snd.stop(sfx_carSwerve);
}

engine::RoomId upAStair(kit::Crossing& c) {
    c.bring<shell::blackScrn>();
    leaveTheHauntingBehind(c.world, false);
    if (c.player.x < leftStairTo) return rm_INT2A;
    if (c.player.x > rightStairFrom) return rm_INT2B;
    return {};
}
void upIntoAFlat(kit::Crossing& c) {
    const bool into2A = c.to == rm_INT2A;
    c.player.x = into2A ? in2AX : in2BX;
    c.player.y = into2A ? in2AY : in2BY;
}

// ---- The Mercers' ----------------------------------------------------------------------------

void outOf2B(kit::Crossing& c) { leaveTheHauntingBehind(c.world, true); }

void pastTheSet(kit::Crossing& c) {
    if (c.world.sound().playing(sfx_TVstatic)) c.world.sound().stop(sfx_TVstatic);
}
/// Out of 3B with Lisa's key, he has walked past the set: it shows her no more.
void outOf3B(kit::Crossing& c) {
    auto& s = ch3(c.world);
    if (s.HASKEY == 1) s.INT3BTV = 1;
}

const kit::WarpRow flatRows[] = {
    {.room = rm_INT2A, .down = rm_2A},
    {.room = rm_INT2B, .down = kit::WarpCell(rm_2B).doing(&outOf2B)},
    {.room = rm_INT2Aa, .up = kit::WarpCell().choosing(&upAStair).doing(&upIntoAFlat)},
    {.room = rm_INT3B,
     .up = kit::WarpCell(rm_INT3Bb).doing(&pastTheSet),
     .down = kit::WarpCell(rm_3B).doing(&outOf3B)},
    {.room = rm_INT3Bb, .down = rm_INT3B, .left = rm_INT3Bc},
    {.room = rm_INT3Bc, .left = rm_INT3Bd, .right = rm_INT3Bb},
    {.room = rm_INT3Bd, .down = rm_INT3Be, .right = rm_INT3Bc},
    {.room = rm_INT3Be, .up = rm_INT3Bd, .down = kit::WarpCell(rm_3A).at(std::nullopt, into3AY)},
    // The back room's door leads up to the boss's room once its barrier is gone.
    {.room = rm_INT5Aa, .up = rm_boss, .down = rm_5A, .right = rm_INT5Ab},
    {.room = rm_INT5Ab, .left = rm_INT5Aa},
    {.room = rm_INT7A, .down = rm_7A},
    {.room = rm_INT8A, .down = rm_8A},
};
constexpr kit::WarpTable flats{.rows = flatRows, .arrival = inTheFlats, .moveWithoutRow = false};
const WarpFill flatWays{WarpGroup::second, flats};

} // namespace

} // namespace chapter3
