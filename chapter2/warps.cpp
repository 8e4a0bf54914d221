/*
 * Holds the map of chapter 2: two tables say, for each side of a room, which room it leads to,
 * where the player comes in and what else happens on the way. A crossing starts in
 * CH2_scrnwarp::crossSide or the free crossSide, which picks the table by the room being left and
 * hands it to kit::cross. A cell can choose its room at run time and run effects, which share one
 * kit::Crossing and may change its player, the world's sound or the chapter state. Other code adds
 * its own effects through the hooks, which are indexed by CrossingHook.
 */
#include "chapter2/warps.hpp"

#include "chapter2/decoys.hpp"
#include "chapter2/john.hpp"
#include "chapter2/music.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/state.hpp"

#include "shell/pad.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/rooms.hpp"

#include <array>

namespace chapter2 {

namespace {

using kit::far;
using kit::near;
using kit::WarpCell;

// ---- What single links do besides -------------------------------------------------------

template <CrossingEffect... Effects> void all(kit::Crossing& c) { (Effects(c), ...); }

void wipe(kit::Crossing& c) { c.bring<CH2_blackScrn>(0, 0); }
void stopVibration(kit::Crossing& c) { shell::ZQ_rumble(c.world, 0); }
// This silences everything, so in a list of effects it has to come before one that starts a tune.
// The list runs from left to right: the way out of the tunnels has stopAudio before moonlight, and
// the other way round the new tune would be cut off at once.
void stopAudio(kit::Crossing& c) { c.world.sound().stopAll(); }
void cornfield(kit::Crossing& c) { cornfieldLayers(c.world); }
void moonlight(kit::Crossing& c) { keepPlaying(c.world, tunes_CH1_moonlight); }

/// A coordinate written over the rule's, measured in the room being left like the rule's own.
template <kit::Coord X> void xAt(kit::Crossing& c) {
    // far(36) in a room 1296 px wide gives x 1260; a value not marked as far is written as it is.
    c.player.x = X.fromFar ? c.world.roomWidth() - X.value : X.value;
}
template <kit::Coord Y> void yAt(kit::Crossing& c) {
    // far(42) in a room 1080 px high gives y 1038, near the bottom, which is where a player who
    // left through the top comes in.
    c.player.y = Y.fromFar ? c.world.roomHeight() - Y.value : Y.value;
}
void xMiddle(kit::Crossing& c) { c.player.x = c.world.roomWidth() / 2.0; }

/// Down to the apartment's basement: the demo's music, still up from the opening, dies away.
void basementStairs(kit::Crossing& c) {
    // Only a tune above 0.9 is faded. After the first trip down it is at 0, and later trips do not
    // start the fade again.
    constexpr double stillUp = 0.9, fadeMs = 3000;
    if (c.world.sound().gain(tunes_CH1_endDemo) > stillUp)
        c.world.sound().setGain(tunes_CH1_endDemo, 0, fadeMs);
}

/// Through an area's title card: the card is keyed by the room being left.
void toCard(kit::Crossing& c) { ch2(c.world).CH2_LASTROOM = std::string(c.world.room().name); }

// The two B1 rooms differ in where they lead: from cemB1 every side but the bottom ends in a lost
// room, while realCemB1 has the tree demon above it. Only the value 1 opens the real one.
engine::RoomId littleGate(kit::Crossing& c) {
    return ch2(c.world).CH2_LILGATE == 1 ? rm_CH2_realCemB1 : rm_CH2_cemB1;
}

/// The confession box at the top of A3 takes John only when the child is not with him: into the
/// box the first time, after it straight on to A2; either way he stands still at its door.
engine::RoomId confessional(kit::Crossing& c) {
    // The empty room id is how this side refuses the crossing. The test comes first, so a trailing
    // child blocks the way to A2 as well as the way into the box.
    if (followerTrailing(c.world, childTrails)) return {};
    return ch2(c.world).CH2_CONFESSION == 0 ? rm_CH2_insideConfessional : rm_CH2_A2_thouRoom;
}
// Both ways out of A3's top get the same spot, 264, 768, in place of the one the arrival rule
// gives. This effect does not set canmove back to 1, so the player arrives unable to walk.
void intoConfessional(kit::Crossing& c) {
    constexpr double doorX = 264, doorY = 768;
    c.player.x = doorX;
    c.player.y = doorY;
    c.player.canmove = 0;
    // The chooser has already run and c.to holds its answer. Only the way on to A2 gets the black
    // screen here.
    if (c.to == rm_CH2_A2_thouRoom) wipe(c);
}

void leaveStalkers(kit::Crossing& c) { runCrossingHook(CrossingHook::stalkersRemoved, c); }
void wretchClimbs(kit::Crossing& c) { runCrossingHook(CrossingHook::wretchOverpass, c); }
// Removes the first follower at the child's distance and does nothing when there is none. The way
// down from the tree demon uses it, so the child does not come back into the cemetery.
void leaveChild(kit::Crossing& c) {
    if (kit::Follower* child = followerTrailing(c.world, childTrails)) child->destroy();
}
// Unlike leaveChild, this removes every follower at Garcia's distance and not just the first one
// found.
void leaveGarcia(kit::Crossing& c) {
    c.world.each<kit::Follower>([](kit::Follower& f) {
        if (f.trailing() == garciaTrails) f.destroy();
    });
}

/// Out of the basement's last room into the night: the deer by the trail may run again.
void deerAgain(kit::Crossing& c) { ch2(c.world).CH2_DEER = 0; }

// While CH2_CANDYTUNNEL is 0 the way up goes through the title card; with any other value it leads
// straight into the tunnels. intoTunnels has to handle both answers.
engine::RoomId candyTunnel(kit::Crossing& c) {
    return ch2(c.world).CH2_CANDYTUNNEL == 0 ? rm_CH2_MM : rm_CH2_tunn_entrance;
}
void intoTunnels(kit::Crossing& c) {
    // On the way to the card only the room's name is noted. The sound, the player's place and the
    // black screen belong to the direct way and are skipped.
    if (c.to == rm_CH2_MM) return toCard(c);
    stopAudio(c);
    xMiddle(c);
    // The player comes in at the middle of the width and 216 px above the bottom: y 864 if the
    // room being left is 1080 px high.
    yAt<far(216)>(c);
    wipe(c);
}

void toSanctumCard(kit::Crossing& c) {
    stopIfPlaying(c.world, candyTunnelTune);
    toCard(c);
}

void tunnelDemonLeft(kit::Crossing& c) {
    constexpr double fadeMs = 3000;
    // A tune already at full gain needs no fade. One that was turned down is brought back to 1
    // over three seconds as the player leaves the demon's room.
    if (c.world.sound().gain(candyTunnelTune) < 1)
        c.world.sound().setGain(candyTunnelTune, 1, fadeMs);
}

void playerGone(kit::Crossing& c) { c.player.destroy(); }

// ---- The cells that recur -----------------------------------------------------------------

constexpr WarpCell decoy(engine::RoomId lost) { return WarpCell(lost).doing(&intoDecoy); }
// Taking the child along is a matter of the single cell: a side that names a plain room does not
// call bringChild. A new room on the child's way needs this on each side it may pass through.
constexpr WarpCell withChild(engine::RoomId to) { return WarpCell(to).doing(&bringChild); }
// The sanctum's rows use this as far as the coop room, whose top side runs leaveGarcia instead, so
// the final room is entered alone.
constexpr WarpCell withGarcia(engine::RoomId to) { return WarpCell(to).doing(&bringGarcia); }
// The cell names no room because a lost room can be entered from several places; backFromDecoy
// finds the one to return to.
constexpr WarpCell back() { return WarpCell().choosing(&backFromDecoy); }
constexpr WarpCell card() { return WarpCell(rm_CH2_MM).doing(&toCard); }
/// A hell room's side that leads back into it on the far side.
constexpr WarpCell wrapX(double x) { return WarpCell().at(x, std::nullopt); }
// The nullopt leaves x to the arrival rule. On the top side of hell01, wrapY(1044) brings the
// player back in at the bottom of the same room, 36 px above the edge of a 1080 px view.
constexpr WarpCell wrapY(double y) { return WarpCell().at(std::nullopt, y); }

const auto lostA = rm_CH2_lost_a, lostB = rm_CH2_lost_b, lostC = rm_CH2_lost_c,
           lostCorn = rm_CH2_lost_corn;

/// The hell rooms' far sides: 36 px inside a room of the view's size.
constexpr double hellLeft = 36, hellRight = 1260, hellTop = 36, hellBottom = 1044;

// clang-format off
/// The trail, the cemetery and its fields, the lost rooms, the church's grounds, the clearing,
/// the hell rooms and the ditch.
constexpr kit::WarpRow outdoorRows[] = {
    {.room = rm_CH2_johnStart, .up = WarpCell(rm_CH2_trail01).doing(&stopVibration),
     .down = decoy(lostA), .left = decoy(lostA), .right = decoy(lostA)},
    {.room = rm_CH2_trail01, .up = decoy(lostA), .down = rm_CH2_johnStart,
     .left = decoy(lostA), .right = rm_CH2_trail02},
    {.room = rm_CH2_trail02, .up = rm_CH2_cemGates, .down = decoy(lostA),
     .left = rm_CH2_trail01, .right = decoy(lostA)},
    {.room = rm_CH2_cemGates, .up = rm_CH2_cemB3, .down = rm_CH2_trail02,
     .left = decoy(lostA), .right = decoy(lostA)},
    {.room = rm_CH2_cemB3, .up = rm_CH2_cemB2, .down = rm_CH2_cemGates},
    {.room = rm_CH2_cemB2, .up = WarpCell(rm_CH2_cemB1).choosing(&littleGate),
     .down = rm_CH2_cemB3, .left = rm_CH2_cemA2, .right = rm_CH2_cemC2},
    {.room = rm_CH2_cemB1, .up = decoy(lostA), .down = rm_CH2_cemB2,
     .left = decoy(lostA), .right = decoy(lostA)},
    {.room = rm_CH2_cemA1, .up = WarpCell(rm_CH2_cemA1).doing(&mazeCrossing),
     .down = WarpCell(rm_CH2_cemA2).doing(&mazeLeft),
     .left = WarpCell(rm_CH2_cemA1).doing(&mazeCrossing),
     .right = WarpCell(rm_CH2_cemA1).doing(&mazeCrossing)},
    {.room = rm_CH2_cemA2, .up = rm_CH2_cemA1, .down = rm_CH2_cemA3, .right = rm_CH2_cemB2},
    {.room = rm_CH2_cemA3, .up = rm_CH2_cemA2},
    {.room = rm_CH2_cemC1, .down = rm_CH2_cemC2},
    {.room = rm_CH2_cemC2, .up = rm_CH2_cemC1, .down = rm_CH2_cemC3, .left = rm_CH2_cemB2},
    {.room = rm_CH2_cemC3, .up = rm_CH2_cemC2},
    {.room = rm_CH2_tomb,
     .down = WarpCell(rm_CH2_cemB2).at(648, 746).doing(&all<&wipe, &cornfield>)},
    {.room = rm_CH2_realCemB1, .up = WarpCell(rm_CH2_treeDemon).doing(&leaveStalkers),
     .down = rm_CH2_cemB2},
    {.room = rm_CH2_treeDemon, .up = withChild(rm_CH2_trees),
     .down = WarpCell(rm_CH2_realCemB1).doing(&all<&leaveChild, &cornfield>)},
    {.room = rm_CH2_trees,
     .up = WarpCell(rm_CH2_churchEXT2).doing(&all<&bringChild, &cornfield>),
     .down = withChild(rm_CH2_treeDemon)},
    {.room = rm_CH2_churchEXT2, .up = withChild(rm_CH2_scarecrow2),
     .down = withChild(rm_CH2_trees), .left = decoy(lostB), .right = decoy(lostB)},
    // Its top side leads into the corn, not to the church's grounds' lost room.
    {.room = rm_CH2_scarecrow2, .up = decoy(lostCorn), .down = withChild(rm_CH2_churchEXT2),
     .left = decoy(lostCorn), .right = decoy(lostCorn)},

    {.room = rm_CH2_lost_a, .up = WarpCell().choosing(&lostAUp),
     .down = WarpCell().choosing(&lostADown),
     .left = back().doing(&lostASides), .right = back().doing(&lostASides)},
    {.room = rm_CH2_lost_b, .up = WarpCell().choosing(&lostBUp).doing(&bringChild),
     .down = back().doing(&bringChild),
     .left = back().doing(&lostBSides), .right = back().doing(&lostBSides)},
    {.room = rm_CH2_lost_corn, .up = back().doing(&bringChild),
     .down = back().doing(&bringChild),
     .left = back().doing(&bringChild), .right = back().doing(&bringChild)},
    {.room = rm_CH2_lost_c, .up = back(), .down = back(), .left = back(), .right = back()},

    {.room = rm_CH2_churchExit, .up = decoy(lostC), .down = rm_CH2_trailToBodies,
     .left = decoy(lostC), .right = decoy(lostC)},
    {.room = rm_CH2_trailToBodies, .up = rm_CH2_churchExit, .down = decoy(lostC),
     .left = decoy(lostC), .right = rm_CH2_bodies},
    // The clearing is left only by its scene.
    {.room = rm_CH2_bodies, .up = decoy(lostC), .down = decoy(lostC),
     .left = decoy(lostC), .right = decoy(lostC)},

    // The way through hell is down, right, up, up; every other side comes back round.
    {.room = rm_CH2_hell01, .up = wrapY(hellBottom),
     .down = WarpCell(rm_CH2_hell02).at(std::nullopt, hellTop),
     .left = wrapX(hellRight), .right = wrapX(hellLeft)},
    {.room = rm_CH2_hell02, .up = wrapY(hellBottom), .down = wrapY(hellTop),
     .left = wrapX(hellRight), .right = WarpCell(rm_CH2_hell03).at(hellLeft, std::nullopt)},
    {.room = rm_CH2_hell03, .up = WarpCell(rm_CH2_demoFinal).at(std::nullopt, hellBottom),
     .down = wrapY(hellTop), .left = wrapX(hellRight), .right = wrapX(hellLeft)},
    {.room = rm_CH2_demoFinal,
     .up = WarpCell(rm_CH2_drainageDitch_b).at(std::nullopt, hellBottom),
     .down = wrapY(hellTop), .left = wrapX(hellRight), .right = wrapX(hellLeft)},

    {.room = rm_CH2_drainageDitch_secret,
     .up = WarpCell(rm_CH2_drainageDitch_a).doing(&wretchClimbs)},
    {.room = rm_CH2_drainageDitch_a, .up = rm_CH2_drainageDitch_b,
     .down = rm_CH2_drainageDitch_secret},
    {.room = rm_CH2_drainageDitch_b, .up = rm_CH2_candyTunnel, .down = rm_CH2_drainageDitch_a},
    {.room = rm_CH2_candyTunnel,
     .up = WarpCell(rm_CH2_tunn_entrance).choosing(&candyTunnel).doing(&intoTunnels),
     .down = rm_CH2_drainageDitch_b},
};

/// The apartment, the church and its basement, the tunnels, the sanctum and John's house.
constexpr kit::WarpRow indoorRows[] = {
    {.room = rm_CH2_tutStart, .right = rm_CH2_apt},
    {.room = rm_CH2_apt, .up = WarpCell(rm_CH2_aptHallway).at(std::nullopt, 635),
     .down = WarpCell(rm_CH2_aptBasement).at(std::nullopt, 673)
                 .doing(&all<&wipe, &basementStairs>),
     .left = rm_CH2_tutStart},
    {.room = rm_CH2_aptBasement, .up = WarpCell(rm_CH2_apt).at(1085, 819).doing(&wipe)},

    {.room = rm_CH2_A2_thouRoom, .down = WarpCell(rm_CH2_A3_shaltRoom).at(252, 861).doing(&wipe)},
    {.room = rm_CH2_A3_shaltRoom,
     .up = WarpCell().choosing(&confessional).doing(&intoConfessional),
     .right = withChild(rm_CH2_B3_entrance)},
    {.room = rm_CH2_B1_notRoom, .down = withChild(rm_CH2_B2_killRoom)},
    {.room = rm_CH2_B2_killRoom, .up = withChild(rm_CH2_B1_notRoom),
     .down = withChild(rm_CH2_B3_entrance), .right = withChild(rm_CH2_C2_loreDemonRoom)},
    {.room = rm_CH2_B3_entrance, .up = withChild(rm_CH2_B2_killRoom),
     .left = withChild(rm_CH2_A3_shaltRoom)},
    {.room = rm_CH2_C1_crossRoom, .down = withChild(rm_CH2_C2_loreDemonRoom)},
    {.room = rm_CH2_C2_loreDemonRoom, .up = withChild(rm_CH2_C1_crossRoom),
     .left = withChild(rm_CH2_B2_killRoom)},

    {.room = rm_CH2_basement, .up = WarpCell(rm_CH2_B2_killRoom).at(534, 624).doing(&wipe),
     .down = rm_CH2_basement02},
    {.room = rm_CH2_basement02, .up = rm_CH2_basement, .right = rm_CH2_basement03},
    {.room = rm_CH2_basement03, .left = WarpCell(rm_CH2_basement02).at(1000, std::nullopt),
     .right = rm_CH2_basement04},
    {.room = rm_CH2_basement04,
     .up = WarpCell(rm_CH2_churchExit).at(351, 560).doing(&all<&wipe, &deerAgain>),
     .left = rm_CH2_basement03},

    // Not a plane: the east room is reached going right and left going left, and the pipes
    // room and the east room lead to each other both up and down.
    {.room = rm_CH2_tunn_entrance, .up = rm_CH2_tunn_NWlore,
     .down = WarpCell(rm_CH2_candyTunnel).at(std::nullopt, 609)
                 .doing(&all<&stopAudio, &xMiddle, &moonlight, &wipe>),
     .right = rm_CH2_tunn_eastLore},
    {.room = rm_CH2_tunn_NWlore, .down = rm_CH2_tunn_eastLore, .right = rm_CH2_tunn_thrallPipes},
    {.room = rm_CH2_tunn_eastLore, .up = rm_CH2_tunn_thrallPipes, .left = rm_CH2_tunn_NWlore},
    {.room = rm_CH2_tunn_thrallPipes, .down = rm_CH2_tunn_eastLore,
     .left = rm_CH2_tunn_NWlore, .right = rm_CH2_tunn_toFirstPipe},
    {.room = rm_CH2_tunn_toFirstPipe,
     .up = WarpCell(rm_CH2_tunn_pipe01).at(915, std::nullopt)
               .doing(&all<&stopAudio, &yAt<far(42)>, &wipe>),
     .down = rm_CH2_tunn_clues, .left = rm_CH2_tunn_thrallPipes, .right = rm_CH2_tunn_openPipe},
    {.room = rm_CH2_tunn_clues, .up = rm_CH2_tunn_toFirstPipe, .right = rm_CH2_tunn_peekaboo},
    {.room = rm_CH2_tunn_peekaboo, .up = rm_CH2_tunn_openPipe, .left = rm_CH2_tunn_clues},
    {.room = rm_CH2_tunn_openPipe, .down = rm_CH2_tunn_peekaboo,
     .left = rm_CH2_tunn_toFirstPipe, .right = rm_CH2_tunn_secretPipe},
    {.room = rm_CH2_tunn_secretPipe, .left = rm_CH2_tunn_openPipe},
    {.room = rm_CH2_tunn_pipe01,
     .up = WarpCell(rm_CH2_tunn_pipe02).at(915, std::nullopt).doing(&yAt<far(42)>),
     .down = WarpCell(rm_CH2_tunn_toFirstPipe).at(919, 216).doing(&wipe)},
    {.room = rm_CH2_tunn_pipe02,
     .up = WarpCell(rm_CH2_tunn_pipe03).at(915, std::nullopt).doing(&yAt<far(42)>),
     .down = WarpCell(rm_CH2_tunn_pipe01).at(910, 42)},
    {.room = rm_CH2_tunn_pipe03, .down = WarpCell(rm_CH2_tunn_pipe02).at(910, 42),
     .right = WarpCell(rm_CH2_tunn_section2start).at(340, 210).doing(&wipe)},
    {.room = rm_CH2_tunn_section2start, .down = rm_CH2_tunn_section2lore,
     .left = WarpCell(rm_CH2_tunn_pipe03).at(std::nullopt, 230)
                 .doing(&all<&stopAudio, &xAt<far(36)>, &wipe>),
     .right = rm_CH2_tunn_openPipe02},
    {.room = rm_CH2_tunn_section2lore, .up = rm_CH2_tunn_section2start,
     .right = rm_CH2_tunn_beforeDemon},
    {.room = rm_CH2_tunn_beforeDemon, .up = rm_CH2_tunn_openPipe02, .down = rm_CH2_tunn_demon,
     .left = rm_CH2_tunn_section2lore},
    {.room = rm_CH2_tunn_demon, .up = WarpCell(rm_CH2_tunn_beforeDemon).doing(&tunnelDemonLeft)},
    {.room = rm_CH2_tunn_openPipe02,
     .up = WarpCell(rm_CH2_tunn_pipe04).doing(&all<&stopAudio, &yAt<far(42)>, &wipe>),
     .down = rm_CH2_tunn_beforeDemon, .left = rm_CH2_tunn_section2start},
    {.room = rm_CH2_tunn_pipe04, .up = WarpCell(rm_CH2_tunn_pipe05).doing(&yAt<far(42)>),
     .down = WarpCell(rm_CH2_tunn_openPipe02).at(646, 216).doing(&wipe)},
    {.room = rm_CH2_tunn_pipe05, .down = WarpCell(rm_CH2_tunn_pipe04).at(646, 42),
     .right = WarpCell(rm_CH2_tunn_pipe06).at(36, 545)},
    {.room = rm_CH2_tunn_pipe06, .up = WarpCell(rm_CH2_MM).doing(&toSanctumCard),
     .left = WarpCell(rm_CH2_tunn_pipe05).at(std::nullopt, 545).doing(&xAt<far(36)>)},

    {.room = rm_CH2_sanct_entrance, .up = withGarcia(rm_CH2_sanct_MiriamEncounter),
     .right = withGarcia(rm_CH2_sanct_blindOnes)},
    {.room = rm_CH2_sanct_blindOnes, .left = withGarcia(rm_CH2_sanct_entrance),
     .right = withGarcia(rm_CH2_sanct_key)},
    {.room = rm_CH2_sanct_key, .up = withGarcia(rm_CH2_sanct_ritualGates),
     .left = withGarcia(rm_CH2_sanct_blindOnes)},
    {.room = rm_CH2_sanct_ritualGates, .down = withGarcia(rm_CH2_sanct_key)},
    {.room = rm_CH2_sanct_MiriamEncounter, .up = withGarcia(rm_CH2_sanct_coop),
     .down = withGarcia(rm_CH2_sanct_entrance)},
    {.room = rm_CH2_sanct_coop, .up = WarpCell(rm_CH2_sanct_final).doing(&leaveGarcia),
     .down = withGarcia(rm_CH2_sanct_MiriamEncounter)},

    {.room = rm_CH2_johnRoom, .right = rm_CH2_johnHall},
    {.room = rm_CH2_johnHall, .left = rm_CH2_johnRoom, .right = rm_CH2_johnLiving},
    {.room = rm_CH2_johnLiving, .up = rm_CH2_johnKitchen, .left = rm_CH2_johnHall},
    {.room = rm_CH2_johnKitchen, .up = WarpCell(rm_CH2_ending03).doing(&playerGone),
     .down = rm_CH2_johnLiving},
};
// clang-format on

/// Steps 2 to 5 of every crossing, row or none.
void everyCrossing(kit::Crossing& c) {
    // These run in the order written. A hook that nobody has filled is passed over, so the others
    // still get their turn.
    runCrossingHook(CrossingHook::stalkerReset, c);
    runCrossingHook(CrossingHook::churchGhostStep, c);
    // The room asked about is the one being left: going out of the church counts, coming in from
    // outside does not.
    if (isChurchRoom(c.world.room())) runCrossingHook(CrossingHook::screenSwitchFeed, c);
    runCrossingHook(CrossingHook::spookedChild, c);
}

// The two tables differ only in their rows and in the arrival rule that places the player. What
// has to happen on crossings in both belongs in everyCrossing and not in the single cells.
constexpr kit::WarpTable outdoor{
    .rows = outdoorRows, .arrival = outdoors, .always = &everyCrossing, .moveWithoutRow = false};
constexpr kit::WarpTable indoor{
    .rows = indoorRows, .arrival = indoors, .always = &everyCrossing, .moveWithoutRow = false};

// The order must be that of CrossingHook, since crossingHook uses the enumerator's value as the
// index. Because of constinit the array is ready before any start-up code runs, so another file
// can fill a hook during its own static initialization, whatever the order of the files.
constinit std::array<shell::Hook<CrossingEffect>, 6> hooks{
    shell::Hook<CrossingEffect>{"chapter 2's crossings: the stalker starts over"},
    shell::Hook<CrossingEffect>{"chapter 2's crossings: the church's ghost moves on"},
    shell::Hook<CrossingEffect>{"chapter 2's crossings: the church counts its screens"},
    shell::Hook<CrossingEffect>{"chapter 2's crossings: a frightened child stays behind"},
    shell::Hook<CrossingEffect>{"chapter 2's crossings: the stalkers are left in the real B1"},
    shell::Hook<CrossingEffect>{"chapter 2's crossings: the wretch climbs out of the ditch"}};
// With six hooks, wretchOverpass must have the value 5. This catches a wrong count but not two
// entries that have changed places. If an enumerator is added after wretchOverpass, the new last
// one has to be named here.
static_assert(hooks.size() == static_cast<std::size_t>(CrossingHook::wretchOverpass) + 1);
// This list is kept by hand: the assertion above does not look at it, so a new hook needs its own
// entry here too.
const shell::Needed needed[] = {shell::Needed(hooks[0]), shell::Needed(hooks[1]),
                                shell::Needed(hooks[2]), shell::Needed(hooks[3]),
                                shell::Needed(hooks[4]), shell::Needed(hooks[5])};

// The confession box and the church's basement rooms are not in this list, so crossings out of
// them do not feed the screen count.
constexpr engine::RoomId churchRooms[] = {
    rm_CH2_A2_thouRoom, rm_CH2_A3_shaltRoom, rm_CH2_B1_notRoom,      rm_CH2_B2_killRoom,
    rm_CH2_B3_entrance, rm_CH2_C1_crossRoom, rm_CH2_C2_loreDemonRoom};

} // namespace

// The span looks at the table itself and copies nothing. The rows live as long as the program, so
// a caller may keep it.
std::span<const kit::WarpRow> outdoorLinks() { return outdoorRows; }
std::span<const kit::WarpRow> indoorLinks() { return indoorRows; }

// The indoor table is asked first, and a room found in neither gets the outdoor one. The result is
// therefore always a table, but its rowOf may still give null.
const kit::WarpTable& tableFor(engine::RoomId room) {
    return indoor.rowOf(room) ? indoor : outdoor;
}

// A room counts as linked when either table has a row for it. tableFor falls back to the outdoor
// table, so a null from its rowOf means that neither table has one.
const kit::ZoneRows zoneRows{"chapter 2's warp tables", engine::Type::of<CH2_scrnwarp>(),
                             [](engine::RoomId r) { return tableFor(r).rowOf(r) != nullptr; }};

// Returns the hook itself by reference, so that the caller can fill it as well as read it. The
// value is not checked against the array's size and has to be a real enumerator.
shell::Hook<CrossingEffect>& crossingHook(CrossingHook hook) {
    return hooks[static_cast<std::size_t>(hook)];
}

void runCrossingHook(CrossingHook hook, kit::Crossing& c) {
    // An empty hook gives null and the crossing goes on without that effect.
    if (CrossingEffect effect = *crossingHook(hook)) effect(c);
}

bool isChurchRoom(engine::RoomId room) {
    for (engine::RoomId r : churchRooms)
        if (r == room) return true;
    return false;
}

// Followers are told apart by the distance they keep and not by their type, so childTrails and
// garciaTrails must stay different. With several at the same distance the first one visited is
// returned, with none it is null, and callers have to test for that.
kit::Follower* followerTrailing(engine::World& world, double gap) {
    kit::Follower* found = nullptr;
    world.each<kit::Follower>([&](kit::Follower& f) {
        // The doubles are compared exactly. This works as long as a follower's distance is set
        // from the same constant that is asked for here; a computed distance that is slightly off
        // would not be found.
        if (!found && f.trailing() == gap) found = &f;
    });
    return found;
}

// Without a child trailing this does nothing, so a cell made by withChild also serves a player who
// walks alone.
void bringChild(kit::Crossing& c) {
    if (kit::Follower* child = followerTrailing(c.world, childTrails))
        kit::followAcross(*child, c.side, c.player);
}

void bringGarcia(kit::Crossing& c) {
    if (kit::Follower* garcia = followerTrailing(c.world, garciaTrails))
        kit::followAcross(*garcia, c.side, c.player);
}

// The table is chosen while the world is still in the room being left, before kit::cross can
// change it. The result is passed on from kit::cross as it is.
bool crossSide(engine::World& world, Side side, kit::Player& player) {
    return kit::cross(world, tableFor(world.room()), side, player);
}

void CH2_scrnwarp::crossSide(kit::Player& player, Side side) {
    // A player that is not a CH2_john is ignored and stays where it is. The chapter2:: is needed:
    // inside this method the plain name finds the member, which hides the free function and takes
    // other arguments.
    if (player.is<CH2_john>()) chapter2::crossSide(world(), side, player);
}

VORSA_OBJECT(CH2_scrnwarp);
VORSA_OBJECT(CH2_scrnwarpRIGHT);
VORSA_OBJECT(CH2_scrnwarpLEFT);
VORSA_OBJECT(CH2_scrnwarpUP);
VORSA_OBJECT(CH2_scrnwarpDOWN);

} // namespace chapter2
