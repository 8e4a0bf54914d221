// The ways into and out of the elevator's cabin: up through the doors at the top of every
// floor's hall (the building's ways lead there, and ask the lift what stepping in does), and
// out again through the same doors onto the floor the cabin stands at, or, with the game's
// seven rides taken, into the world behind the building.

#include "chapter3/apartments/apartments.hpp"
#include "chapter3/apartments/elevator.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/overlays.hpp"

#include "engine/assets.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/sprites.hpp"

#include <algorithm>
#include <string>

namespace chapter3 {

constinit shell::Hook<OtherWorldDoor> otherWorldDoor{"the way into the world behind the lift"};

namespace {

constexpr int sadPriority = 2;

void faceDown(kit::Crossing& c) {
    c.player.sprite = spr_johnDOWN;
    c.player.lastdir = spr_johnDOWN;
}

/// Into the cabin from a hall: the cabin stands at that floor, the building's music stops and
/// the cabin's waltz plays, unless the lights are out.
void intoTheCabin(kit::Crossing& c) {
    auto& w = c.world;
    auto& s = ch3(w);
    w.input().clear();
    s.LASTROOM = s.DESTINATION = std::string(w.roomName());
    auto& snd = w.sound();
    stemsStop(w);
    snd.stop(bgm_CHIII_sad);
    if (s.LIGHTSOUT == 0) {
        snd.setPitch(bgm_elevator_a, 1);
        snd.play(bgm_elevator_a, true);
    }
    faceDown(c);
    c.bring<shell::blackDelay>();
}

bool gameWon(const engine::World& w) {
    const auto steps = gameSteps(w);
    return std::all_of(steps.begin(), steps.end(), [](int step) { return step == 1; });
}

/// Out of the cabin: onto the floor it stands at, or behind the building once the game is won
/// and that way is there.
engine::RoomId outOfTheCabin(kit::Crossing& c) {
    auto& w = c.world;
    w.sound().stop(sfx_carSwerve);
    w.input().clear();
    if (gameWon(w) && otherWorldDoor->entry.valid()) return otherWorldDoor->entry;
    if (const auto* hall = w.assets().roomNamed(ch3(w).DESTINATION))
        return engine::RoomId(hall->name);
    w.log("the cabin leads nowhere from " + ch3(w).DESTINATION);
    return {};
}

/// What stepping out does: the building's music again, the dirge over it once Tiffany is gone
/// and Lisa with her, and the game over, wherever he went.
void onToTheFloor(kit::Crossing& c) {
    auto& w = c.world;
    auto& s = ch3(w);
    auto& snd = w.sound();
    snd.stopAll();
    if (s.LIGHTSOUT == 0 && !sadThemePlays(w)) stemsPlain(w);
    if (s.TIFFANYDEFEATED == 1 && (s.ALU == 1 || s.LISADEAD == 1))
        snd.play(bgm_CHIII_sad, true, sadPriority);
    faceDown(c);
    c.bring<shell::blackDelay>();
    c.player.x = w.roomWidth() / 2.0;
    c.player.y = outOfTheLiftY;
    resetElevatorGame(w);
}

const kit::WarpRow elevatorRows[] = {
    {.room = rm_INTelevator, .up = kit::WarpCell().choosing(&outOfTheCabin).doing(&onToTheFloor)},
};
constexpr kit::WarpTable elevator{.rows = elevatorRows, .moveWithoutRow = false};
const WarpFill elevatorWays{WarpGroup::second, elevator};

/// The doors at the top of every hall open onto the cabin.
const shell::Fill liftBuiltIn{
    liftDoors(),
    LiftDoors{.cabin = rm_INTelevator, .in = &intoTheCabin, .atRest = [](engine::World& w) {
                  w.sound().setPitch(bgm_elevator_a, 1);
              }}};

} // namespace

} // namespace chapter3
