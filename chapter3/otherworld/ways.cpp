// The Other World's rooms as they start, and its ways: out of the lift's doors after the
// seventh ride into its hall; round the ring of the hall and its two corridors; up from them to
// the Mercers' hall and the girl's room, or to the blank bedroom; and back up into the cabin, or,
// once she is beaten, into the cabin that is not the lift.

#include "chapter3/otherworld/otherworld.hpp"

#include "chapter3/apartments/apartments.hpp"
#include "chapter3/apartments/elevator.hpp"

#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"

#include "engine/assets.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/otherworld.hpp"
#include "assets/chapter3/sprites.hpp"

#include <string>
#include <vector>

namespace chapter3 {

namespace {

constexpr double scale = 6.75;

// ---- The rooms as they start ------------------------------------------------------------------

void plainStart(engine::World& w) {
    shell::views(w);
    screenLayers(w);
    addPauseMenu(w);
}

/// Her room first, and the way back, unbarred only once she is beaten.
bool tiffanyUnbeatenWithAlu(const engine::World& w) {
    const auto& s = ch3(w);
    return s.ALU == 1 && s.TIFFANYDEFEATED == 0;
}

const engine::RoomStart hallStart{rm_OWF, [](engine::World& w) {
                                      plainStart(w);
                                      spawnElevatorFriendWithTimmy(w);
                                      // With Lisa freed there is no going back before the girl.
                                      if (!tiffanyUnbeatenWithAlu(w)) return;
                                      std::vector<engine::Instance*> doors;
                                      w.each<scrnwarpUP>(
                                          [&](engine::Instance& zone) { doors.push_back(&zone); });
                                      for (auto* zone : doors) w.changeType<barrierUP>(*zone);
                                  }};
const engine::RoomStart openStart{rm_OWBopen, &plainStart};
const engine::RoomStart reversedStart{rm_OWBopenReversed, &plainStart};
const engine::RoomStart blankStart{rm_OWblankRoom, &plainStart};
const engine::RoomStart closedBStart{rm_OWBclosed, &plainStart};
const engine::RoomStart closedBReversedStart{rm_OWBclosedReversed, &plainStart};
const engine::RoomStart closedAStart{rm_OWAclosed, [](engine::World& w) {
                                         plainStart(w);
                                         spawnElevatorFriendWithTimmy(w);
                                     }};

// ---- The ways -------------------------------------------------------------------------------

constexpr double cabinY = 360;
constexpr double slowedTune = 0.2;

void faceDown(kit::Crossing& c) { c.player.sprite = c.player.lastdir = spr_johnDOWN; }

/// Up through the hall's doors: back into the real car as if from the top floor while she
/// lives; once she is beaten, into the cabin that is not the lift, its waltz slowed.
engine::RoomId upThroughTheDoors(kit::Crossing& c) {
    return ch3(c.world).TIFFANYDEFEATED == 1 ? rm_OWfakeElevator : rm_INTelevator;
}
void intoACabin(kit::Crossing& c) {
    auto& w = c.world;
    auto& s = ch3(w);
    auto& snd = w.sound();
    w.input().clear();
    stemsStop(w);
    const bool fake = s.TIFFANYDEFEATED == 1;
    if (!fake) {
        s.LASTROOM = s.DESTINATION = std::string(rm_10F.name);
        snd.stop(bgm_CHIII_sad);
    }
    if (s.LIGHTSOUT == 0) {
        snd.setPitch(bgm_elevator_a, fake ? slowedTune : 1);
        snd.play(bgm_elevator_a, true);
    }
    faceDown(c);
    c.bring<shell::blackDelay>();
}
/// The doors' x is the middle of the room being left.
void middleOfTheDoors(kit::Crossing& c) {
    c.player.x = c.world.roomWidth() / 2.0;
    intoACabin(c);
}

/// Once she is beaten the ring is shut: the hall's sides lead into the hall again.
engine::RoomId roundTheRing(kit::Crossing& c, engine::RoomId ring) {
    return ch3(c.world).TIFFANYDEFEATED == 1 ? rm_OWF : ring;
}
engine::RoomId leftRound(kit::Crossing& c) { return roundTheRing(c, rm_OWBopenReversed); }
engine::RoomId rightRound(kit::Crossing& c) { return roundTheRing(c, rm_OWBopen); }

/// The rooms above the corridors lead back down to the corridor that was left to reach them.
void upFromHere(kit::Crossing& c) { ch3(c.world).LASTROOM = std::string(c.world.room().name); }
engine::RoomId backDown(kit::Crossing& c) {
    auto& w = c.world;
    if (const auto* back = w.assets().roomNamed(ch3(w).LASTROOM)) return engine::RoomId(back->name);
    w.log("the Other World leads down to no room from " + ch3(w).LASTROOM);
    return rm_OWBopen;
}

const kit::WarpRow otherWorldRows[] = {
    {.room = rm_OWF,
     .up = kit::WarpCell()
               .choosing(&upThroughTheDoors)
               .at(std::nullopt, cabinY)
               .doing(&middleOfTheDoors),
     .left = kit::WarpCell().choosing(&leftRound),
     .right = kit::WarpCell().choosing(&rightRound)},
    {.room = rm_OWBopen,
     .up = kit::WarpCell(rm_OWTiffanyHallway).doing(&upFromHere),
     .left = rm_OWF,
     .right = rm_OWBopenReversed},
    {.room = rm_OWBopenReversed,
     .up = kit::WarpCell(rm_OWblankRoom).doing(&upFromHere),
     .left = rm_OWBopen,
     .right = rm_OWF},
    {.room = rm_OWTiffanyHallway, .up = rm_OWTiffany, .down = kit::WarpCell().choosing(&backDown)},
    {.room = rm_OWblankRoom, .down = kit::WarpCell().choosing(&backDown)},
    {.room = rm_OWTiffany, .down = rm_OWTiffanyHallway},
};
constexpr kit::WarpTable otherWorld{
    .rows = otherWorldRows, .arrival = indoors, .moveWithoutRow = false};
const WarpFill otherWorldWays{WarpGroup::second, otherWorld};

/// The lift's doors open on this side once the seventh ride is taken.
const shell::Fill throughTheLift{otherWorldDoor, OtherWorldDoor{.entry = rm_OWF}};

/// Where the friend comes in, by the room and the half John stands in.
struct FriendPlace {
    engine::RoomId room;
    double leftX, leftY;   ///< John in the left half: it comes in on the right
    double rightX, rightY; ///< John in the right half, or at the middle: on the left
};
constexpr double farRight = 1000, farLeft = 243;
const FriendPlace friendPlaces[] = {
    {rm_OWF, farRight, 418, farLeft, 424},
    {rm_OWAclosed, farRight, 418, farLeft, 424},
    {rm_OWBclosedReversed, farRight, 418, farLeft, 806},
    {rm_OWBopenReversed, farRight, 418, farLeft, 806},
    {rm_OWBclosed, farRight, 806, farLeft, 424},
    {rm_OWBopen, farRight, 806, farLeft, 424},
};

} // namespace

void spawnElevatorFriendWithTimmy(engine::World& world) {
    constexpr int oneInFive = 4, comes = 2;
    if (world.random().range(0, oneInFive) != comes) return;
    const auto* j = world.first<kit::Player>();
    if (!j) return;
    for (const FriendPlace& place : friendPlaces) {
        if (place.room != world.room()) continue;
        if (j->x < world.roomWidth() / 2.0)
            world.create<elevatorFriendWithTimmy>(place.leftX, place.leftY);
        else
            world.create<elevatorFriendWithTimmy>(place.rightX, place.rightY);
        return;
    }
}

void elevatorFriendWithTimmy::created() {
    const auto& s = ch3(world());
    if (s.ELEVATORFRIEND == 1 || s.TIMMY == 1) {
        destroy();
        return;
    }
    sprite = spr_elevatorFriendWithTimmy;
    xscale = yscale = scale;
    frameSpeed = 0.5;
    depth = -y;
    // It walks away from John, off the side it came in nearer to.
    if (x < world().roomWidth() / 2.0) {
        setHspeed(-pace);
    } else {
        xscale = -scale;
        setHspeed(pace);
    }
}

void elevatorFriendWithTimmy::step() {
    if (x < -goneBeyond || x > world().roomWidth() + goneBeyond) destroy();
}

VORSA_OBJECT(elevatorFriendWithTimmy);

} // namespace chapter3
