// Goals of chapter 2 past the church, played by what the picture shows: the clearing's clipping
// found where it lies and read, the ways through hell learned from its rooms (south, east, north,
// north), the ditch's two ways up from its foot (the footpath west of the concrete onto the road,
// the channel under the bridge), and on the road the man by the pickup, and the truck.
#include "tools/route/chapter2_clearing_goals.hpp"

#include "tools/route/chapter2_goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter2/john.hpp"
#include "chapter2/state.hpp"

#include "assets/chapter2/clearing.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/sprites.hpp"

#include <cmath>

namespace route {

namespace {

using Point = std::pair<double, double>;

std::string saveAt(const char* room, double x, double y, int group) {
    chapter2::CH2Save save;
    save.room = room;
    save.playerX = x;
    save.playerY = y;
    save.CH2_TURBO = 1;
    save.CH2_AUDIOGROUP = group;
    save.CH2_LASTROOM = "rm_CH2_B3_entrance";
    return chapter2::saveText(save);
}

constexpr int churchSounds = 6;

/// The clipping in the clearing: walked up to, read down to its last line and put down.
Goal readTheClipping() {
    return {.name = "read the clipping lying in the clearing to its end",
            .limit = 4000,
            .arrived =
                [](Run& run) {
                    // Put down, the clearing shows what it hid: the robed one by the fire.
                    return run.memory.linger > 0 && run.sight.shows(spr_CH2_cultist);
                },
            .act =
                [](Run& run) {
                    if (readOpenNote(run)) {
                        run.memory.linger = 1;
                        return;
                    }
                    if (run.memory.linger == 0 && run.inRoom("rm_CH2_bodies"))
                        walkOver(run, {{300, 560}, {636, 560}, {636, 540}}, std::nullopt);
                }};
}

/// Waits, held still, while the clearing's scene plays and drops him into hell.
Goal comeToInHell() {
    return {.name = "live through what the clearing does to him",
            .limit = 600,
            .arrived = [](Run& run) { return run.inRoom("rm_CH2_hell01") && johnSeen(run); },
            .act = [](Run&) {}};
}

/// In the death room, confirms until he is back at the save.
Goal continueFromDeath(engine::RoomId back) {
    return {.name = "continue from the death room",
            .limit = 900,
            .arrived = [back](Run& run) { return run.inRoom(back.name) && johnSeen(run); },
            .act =
                [](Run& run) {
                    if (run.inRoom("rm_CH2_mortem")) run.hands.tap(Control::confirm);
                }};
}

/// Whether the truck has been heard coming and has gone by: its engine no longer heard and no
/// truck on the screen.
bool truckGoneBy(Run& run) {
    if (run.sight.hears(sfx_CH2_truck) || run.sight.shows(spr_CH2_truck)) run.memory.dodge = 1;
    return run.memory.dodge == 1 && !run.sight.shows(spr_CH2_truck);
}

/// The man by the pickup, as the picture shows him standing.
std::optional<Point> manSeen(const Run& run) {
    if (const auto g = run.sight.first(spr_CH2_guy)) return Point{g->x, g->y};
    return std::nullopt;
}

} // namespace

std::string savedAtTheBackStair() { return saveAt("rm_CH2_churchExit", 351, 560, churchSounds); }
std::string savedInHell() { return saveAt("rm_CH2_hell01", 480, 570, churchSounds); }

std::vector<Goal> toTheClearing() {
    return {
        crossInto("walk south from the back of the church", rm_CH2_churchExit,
                  {{351, 700}, {420, 1000}}, Side::down, rm_CH2_trailToBodies),
        crossInto("follow the track east to the clearing", rm_CH2_trailToBodies,
                  {{570, 200}, {600, 450}, {800, 540}, {1100, 600}, {1250, 610}}, Side::right,
                  rm_CH2_bodies),
        readTheClipping(),
        comeToInHell(),
    };
}

std::vector<Goal> throughHell() {
    return {
        crossInto("take the road of bones south", rm_CH2_hell01, {{560, 700}, {648, 900}},
                  Side::down, rm_CH2_hell02),
        crossInto("go down the aisle and out by the altar's hole", rm_CH2_hell02,
                  {{655, 200}, {655, 380}, {655, 560}, {900, 660}, {1250, 660}}, Side::right,
                  rm_CH2_hell03),
        crossInto("climb the stair out of the lake", rm_CH2_hell03,
                  {{300, 540}, {648, 480}, {648, 250}, {648, 100}}, Side::up, rm_CH2_demoFinal),
        crossInto("go up the throat to the grate", rm_CH2_demoFinal, {{648, 800}, {648, 100}},
                  Side::up, rm_CH2_drainageDitch_b),
    };
}

std::vector<Goal> killOnTheOverpass() {
    return {
        crossInto("go down the ditch under the overpass", rm_CH2_drainageDitch_b, {{648, 1050}},
                  Side::down, rm_CH2_drainageDitch_a),
        crossInto("go on down the channel", rm_CH2_drainageDitch_a, {{648, 600}}, Side::down,
                  rm_CH2_drainageDitch_secret),
        crossInto("cross the ditch's foot to the footpath and climb it",
                  rm_CH2_drainageDitch_secret, {{648, 560}, {300, 560}, {200, 400}, {200, 100}},
                  Side::up, rm_CH2_drainageDitch_a),
        crossInto("climb the footpath to the road", rm_CH2_drainageDitch_a, {{200, 500}}, Side::up,
                  rm_CH2_drainageDitch_b),
        {.name = "come at the man by the pickup along the road and take him",
         .limit = 600,
         .arrived = [](Run& run) { return run.sight.hears(sfx_CH2_killed); },
         .act =
             [](Run& run) {
                 const auto man = manSeen(run);
                 if (!man) return;
                 // Along the north lane from the west, never past him, into him.
                 walkOver(run, {{200, 880}, {man->first - 80, man->second}, *man}, std::nullopt);
                 if (run.memory.searchAt >= 2) {
                     const auto at = johnSeen(run);
                     if (at) holdToward(run, man->first - at->first, man->second - at->second);
                 }
             }},
    };
}

std::vector<Goal> underTheTruck() {
    return {
        {.name = "go back west along the south lane",
         .limit = 300,
         .arrived = [](Run& run) { return run.inRoom("rm_CH2_mortem"); },
         .act =
             [](Run& run) {
                 walkOver(run, {{800, 975}, {300, 975}}, std::nullopt);
             }},
        continueFromDeath(rm_CH2_hell01),
    };
}

std::vector<Goal> dodgeTheTruck() {
    return {
        {.name = "wait in the north lane west of the pickup while the truck goes by",
         .limit = 400,
         .arrived = [](Run& run) { return truckGoneBy(run); },
         .act =
             [](Run& run) {
                 walkOver(run, {{700, 870}, {400, 865}}, std::nullopt);
             }},
        crossInto("go down the bank by the footpath", rm_CH2_drainageDitch_b,
                  {{200, 900}, {200, 1050}}, Side::down, rm_CH2_drainageDitch_a),
        crossInto("go down the footpath to the ditch's foot", rm_CH2_drainageDitch_a, {{200, 600}},
                  Side::down, rm_CH2_drainageDitch_secret),
        crossInto("cross the foot to the channel and go up it", rm_CH2_drainageDitch_secret,
                  {{200, 560}, {648, 560}, {648, 100}}, Side::up, rm_CH2_drainageDitch_a),
        crossInto("go up the channel to the road", rm_CH2_drainageDitch_a, {{648, 500}}, Side::up,
                  rm_CH2_drainageDitch_b),
    };
}

std::vector<Goal> intoTheCandyTunnel() {
    return {
        crossInto("go up the ditch under the overpass and on north", rm_CH2_drainageDitch_b,
                  {{648, 700}, {648, 300}, {648, 100}}, Side::up, rm_CH2_candyTunnel),
        crossInto("walk into the candy tunnel and on past its card", rm_CH2_candyTunnel,
                  {{648, 600}, {648, 200}}, Side::up, rm_CH2_tunn_entrance, 1200),
    };
}

} // namespace route
