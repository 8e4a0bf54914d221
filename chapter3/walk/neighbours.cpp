/*
 * Drives the people and traffic of a street: a man mowing between weeds that keep coming up, two
 * children throwing a ball, walkers who cross the room and a truck that brakes for John. Each
 * object sets its look and motion when made and then steers itself. They touch only through the
 * world: the mower looks for foliage, a child for a ball in flight, the dog walker and the truck
 * for NODEMONS_john. Where an object is placed decides its role, since the side of the room it
 * starts on sets its direction, its first throw or its path.
 */
#include "chapter3/walk/neighbours.hpp"

#include "chapter3/house/foliage.hpp"
#include "chapter3/walk/walk.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/town.hpp"
#include "assets/chapter3/walk.hpp"

#include <algorithm>
#include <cmath>

namespace chapter3 {

namespace {

constexpr double figureScale = 6.75;

/// The mower's lawn: the lanes turn at these x, and run between these y.
constexpr double turnLeftBelow = 430, restartRightAt = 440;
constexpr double turnRightAbove = 1040, restartLeftAt = 1038;
// The top lane, 465, lies above the limit of 470, so a lane step must be at least 5 to leave it:
// 465 + 4 = 469 would be put back to 465.
constexpr double lawnBottom = 560, lastLaneDown = 550, lawnTop = 470, lastLaneUp = 465;
/// Where new weeds come up, and how often.
constexpr double weedLeft = 413, weedRight = 1093, weedTop = 451, weedBottom = 553;
constexpr int weedEvery = 45, weedEveryMost = 75;

// Tries the mower's own shape at the spot, not a weed's, so a new weed keeps a mower's breadth
// from the others.
bool touchesWeed(const engine::World& w, const engine::Instance& mower, double x, double y) {
    return w.placeMeeting(mower, x, y, engine::Type::of<foliage>()) != nullptr;
}

} // namespace

void NDW_guyMowing::created() {
    sprite = spr_NDW_guyMowing;
    xscale = yscale = figureScale;
    frameSpeed = 0.25;
    // Directions are in degrees, 180 to the left and 0 to the right. The sprite faces left as
    // drawn, so a negative xscale goes with moving right.
    setMotion(pace, 180);
    traj = 1;
    grassTimer = world().random().range(weedEvery, weedEveryMost);
    depth = -y;
}

void NDW_guyMowing::step() {
    auto& w = world();
    depth = -y;
    // Moves one lane on, down while traj is 1 and up while it is -1. Past either edge he is set on
    // the last lane there and the direction turns, so he works the lawn down and up without end.
    const auto laneStep = [&] {
        y += lane * traj;
        if (y > lawnBottom) {
            y = lastLaneDown;
            traj = -1;
        } else if (y < lawnTop) {
            y = lastLaneUp;
            traj = 1;
        }
    };
    // The sign of hspeed is tested along with x, so a turn happens only on the way out of the
    // lawn.
    if (hspeed() < 0 && x < turnLeftBelow) {
        laneStep();
        xscale = -figureScale;
        x = restartRightAt;
        setMotion(pace, 0);
    } else if (hspeed() > 0 && x > turnRightAbove) {
        laneStep();
        xscale = figureScale;
        x = restartLeftAt;
        setMotion(pace, 180);
    }
    if (--grassTimer <= 0) {
        auto& rng = w.random();
        const double gx = rng.range(static_cast<int>(weedLeft), static_cast<int>(weedRight));
        const double gy = rng.range(static_cast<int>(weedTop), static_cast<int>(weedBottom));
        // A spot already taken is given up, not tried again; the timer below restarts either way,
        // so the next chance is 45 to 75 steps off.
        if (!touchesWeed(w, *this, gx, gy)) {
            switch (rng.range(0, 2)) {
            case 0:
                w.create<foliage01>(gx, gy);
                break;
            case 1:
                w.create<foliage02>(gx, gy);
                break;
            default:
                w.create<foliage03>(gx, gy);
                break;
            }
        }
        grassTimer = rng.range(weedEvery, weedEveryMost);
    }
    // Whatever weed is under the mower is cut.
    while (auto* weed = w.placeMeeting(*this, x, y, engine::Type::of<foliage>())) weed->destroy();
}

void NDW_kidPlayingCatch::created() {
    sprite = spr_NDW_kidPlayingCatch;
    frameSpeed = 0;
    yscale = figureScale;
    constexpr int rightFirst = 20, leftFirst = 60;
    // The child on the right throws first and the other 40 steps later. Both then keep the same
    // rhythm, so the gap stays.
    untilThrow = x > middle ? rightFirst : leftFirst;
}

void NDW_kidPlayingCatch::step() {
    depth = -y;
    if (posing > 0 && --posing == 0) frame = 0;
    if (--untilThrow > 0) return;
    // Restarted before the test for a ball, so a throw left out because one is still flying does
    // not shift the beat.
    untilThrow = rhythm;
    if (world().exists<NDW_ball>()) return;
    const bool right = x > middle;
    // The ball picks its path by which side of middle it is made on, so middle has to stay between
    // 596 and 794.
    world().create<NDW_ball>(right ? 794 : 596, right ? 518 : 520);
    frame = 1;
    posing = throwPose;
}

void NDW_ball::created() {
    sprite = spr_NDW_ball;
    xscale = yscale = figureScale;
    constexpr double throwSpeed = 10;
    pathStart(x > NDW_kidPlayingCatch::middle ? path_NDW_ball : path_NDW_ballReverse, throwSpeed,
              engine::PathEnd::stop, true);
}

void NDW_ball::step() {
    constexpr double aboveHisShadow = 35;
    // Sorted as if it stood 35 px lower: at y 500 its depth is -535.
    depth = -y - aboveHisShadow;
}

void NDW_flower::created() {
    sprite = spr_NDW_flower;
    xscale = yscale = figureScale;
    // A random first frame keeps the flowers from all swaying in step.
    frame = world().random().range(0, 1);
    frameSpeed = 0.125;
    depth = -y;
}

// Shared by the walkers' created(). One that starts left of fromLeft goes right, mirrored; any
// other goes left.
void passerBy::walkOn(double pace, double frames) {
    xscale = yscale = figureScale;
    frameSpeed = frames;
    if (x < fromLeft) {
        xscale = -figureScale;
        setMotion(pace, 0);
    } else {
        setMotion(pace, 180);
    }
    depth = -y;
}

void passerBy::step() {
    depth = -y;
    // Both sides are tested whichever way the walker goes, so one placed further out than `beyond`
    // would be gone on its first step.
    if (x > world().roomWidth() + beyond || x < -beyond) destroy();
}

void NDW_GarciaWalkingDog::created() {
    sprite = spr_NDW_GarciaWalkingDog;
    constexpr double pace = 4, frames = 0.25;
    walkOn(pace, frames);
}

void NDW_GarciaWalkingDog::step() {
    passerBy::step();
    // The base step may just have destroyed the walker, so alive() is asked before anything else.
    // greeted lets the sound play once for each walker.
    if (!alive() || greeted) return;
    const auto* j = world().first<NODEMONS_john>();
    if (j && std::hypot(j->x - x, j->y - y) < greetWithin) {
        greeted = true;
        play(sfx_NDW_Garcia);
    }
}

void NDW_powerWalker::created() {
    sprite = spr_NDW_powerWalker;
    // Twice the dog walker's pace with twice the frame speed, so both cover 16 px for each frame
    // of their walk.
    constexpr double pace = 8, frames = 0.5;
    walkOn(pace, frames);
}

void NDW_truck::created() {
    xscale = yscale = figureScale;
    if (x < passerBy::fromLeft) {
        // The direction is kept in way because a truck standing still has no speed to read it
        // from.
        way = 1;
        sprite = spr_NDW_truckRIGHT;
    } else {
        way = -1;
        sprite = spr_NDW_truckLEFT;
    }
    setMotion(cruise, way > 0 ? 0 : 180);
    play(sfx_bronco);
    frameSpeed = 0.5;
    depth = -y;
}

void NDW_truck::step() {
    auto& w = world();
    depth = -y;
    if (const auto* j = w.first<NODEMONS_john>()) {
        const bool inTheRoad = j->y >= roadTop && j->y < roadBottom;
        // Looks a full cruise step ahead even while the truck stands, so it does not start into
        // him when he is just off the road.
        const bool aboutToHit = w.placeMeeting(*this, x + cruise * way, y,
                                               engine::Type::of<NODEMONS_john>()) != nullptr;
        // Once he is behind the truck he no longer holds it up.
        const bool ahead = way > 0 ? j->x > x : j->x < x;
        double pace = cruise;
        if ((inTheRoad || aboutToHit) && ahead) {
            // It slows from about 336 px off and stands within 96 px of him.
            constexpr double brakeShare = 8, standOff = 12;
            // At 200 px the pace is 200 / 8 - 12 = 13. The room left before 96 px shrinks by an
            // eighth each step, so the truck eases to its stop.
            pace =
                std::clamp(w.boxDistance(*this, j->x, j->y) / brakeShare - standOff, 0.0, cruise);
        }
        setMotion(pace, way > 0 ? 0 : 180);
    } else {
        setMotion(cruise, way > 0 ? 0 : 180);
    }
    constexpr double crawling = 1;
    // The picture freezes below a pace of 1, which while braking means nearer than 104 px, since
    // 104 / 8 - 12 = 1.
    frameSpeed = speed() < crawling ? 0 : 0.5;
    constexpr double beyond = 500;
    if (x > w.roomWidth() + beyond || x < -beyond) destroy();
}

VORSA_OBJECT(NDW_guyMowing);
VORSA_OBJECT(NDW_kidPlayingCatch);
VORSA_OBJECT(NDW_ball);
VORSA_OBJECT(NDW_flower);
VORSA_OBJECT(passerBy);
VORSA_OBJECT(NDW_GarciaWalkingDog);
VORSA_OBJECT(NDW_powerWalker);
VORSA_OBJECT(NDW_truck);

} // namespace chapter3
