/*
 * Plays out the friend's later appearances, once the elevator panel has set ELEVATORFRIEND.
 * elevatorFriendAggro waits overhead, drops, hunts John, then flees to where it landed and climbs
 * out of sight, unless the cross has burned it often enough to end it. The burns are counted in
 * the chapter state, so they add up over several visits, and its death clears the flag that both
 * types need to appear. elevatorBoi is a harmless glimpse that blinks out once seen.
 */
#include "chapter3/apartments/elevator_friend.hpp"

#include "chapter3/core/effects.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"
#include "chapter3/core/notes.hpp"
#include "chapter3/core/state.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/clinic.hpp"

#include <cmath>

namespace chapter3 {

namespace {

constexpr double roomScale = 6.75;
/// Around the stairs' rails and walls, turning hard, looking a little ahead.
constexpr engine::SteerSettings roundTheRails{
    .maxTurn = 90, .turnStep = 5, .lookAhead = 3, .turnOnSpot = true};
/// Past this far along its flight it is at the wall and goes up it.
constexpr double atTheWall = 0.9;
// Added once, between the end of the flight and the climb.
constexpr double upTheWall = 24;
/// Its voices: as it drops, as the cross burns it, and the last.
constexpr int goingDown = 279, roomForOne = 280, takeHimHome = 281;
// These numbers match entries in the elevator's table of recordings.
constexpr int burnLines[] = {282, 283, 284};
constexpr int cryPriority = 10;

bool inAStairwell(const engine::World& w) {
    return w.room() == rm_stairsL || w.room() == rm_stairsR;
}

} // namespace

void elevatorFriendAggro::created() {
    auto& w = world();
    const auto& s = ch3(w);
    if (s.HASCROSS != 1 || s.LIGHTSOUT != 0 || s.ELEVATORFRIEND != 1) {
        destroy();
        return;
    }
    // It is there on about half of his visits.
    if (w.random().range(0, 1) == 0) {
        destroy();
        return;
    }
    // Mostly it waits in silence; now and then it is heard breathing up there.
    if (w.random().range(0, 3) == 0) w.sound().play(sfx_EF_breathing, true);
    sprite = spr_elevatorFriendHang;
    const kit::Player* him = w.first<kit::Player>();
    xscale = him && him->x > x ? -roomScale : roomScale;
    yscale = roomScale;
    // Settled once for the whole wait: in two visits of three it hangs there unseen until it
    // drops.
    visible = w.random().range(0, 2) == 0;
    wait = w.random().range(7, 150);
    depth = -500;
    flight.setClosed(false);
}

// Stops its previous cry first, so two of its voices never overlap.
void elevatorFriendAggro::cryOut(engine::SoundId sound) {
    auto& snd = world().sound();
    if (cry.valid()) snd.stop(cry);
    cry = sound;
    snd.play(sound, false, cryPriority);
}

void elevatorFriendAggro::mirrorEvery(int steps) {
    // t advances once per step, so 1 flips it on every step and 2 on every other.
    if (t % steps == 0) xscale = -xscale;
}

void elevatorFriendAggro::step() {
    auto& w = world();
    const kit::Player* him = w.first<kit::Player>();
    if (!him) return;
    ++t;
    switch (phase) {
    case Phase::waiting:
        // In a stairwell the count runs only while he is above landingAbove; elsewhere it runs all
        // the time.
        if (!inAStairwell(w) || him->y < landingAbove) --wait;
        if (wait > 0) break;
        visible = true;
        w.sound().stop(sfx_EF_breathing);
        cryOut(choose({sfx_EF_cry, voice(w, goingDown), voice(w, roomForOne)}));
        dying = dyingSteps;
        phase = Phase::dropping;
        break;
    case Phase::dropping:
        y += dropSpeed;
        mirrorEvery(1);
        if (y > landsBelow) {
            // Kept as the end of its flight: flee() leads back to this spot.
            landX = x;
            landY = y;
            sprite = spr_elevatorFriendAggro;
            phase = Phase::hunting;
        }
        break;
    case Phase::hunting:
        hunt(*him);
        break;
    case Phase::fleeing:
        depth = -y;
        // Alternates between shown and hidden; climb() sets alpha back to 1, as the flight may end
        // on a hidden step.
        alpha = alpha > 0 ? -1 : 1;
        mirrorEvery(2);
        if (pathPosition() > atTheWall) {
            pathStop();
            y -= upTheWall;
            phase = Phase::climbing;
        }
        break;
    case Phase::climbing:
        climb();
        break;
    case Phase::dying:
        alpha = alpha > 0 ? -1 : 1;
        if (--dying > 0) break;
        w.sound().play(sfx_carCrash);
        auto& s = ch3(w);
        // With the flag at 0 neither type here appears again until the panel's friend sets it
        // anew.
        s.ELEVATORFRIEND = 0;
        if (s.LORE_ELEVATORFRIEND == 0) w.create<lore_elevatorFriend>(x, y);
        destroy();
        break;
    }
}

void elevatorFriendAggro::hunt(const kit::Player& him) {
    depth = -y;
    mirrorEvery(2);
    // Come down over the edge of the flight above, it crawls straight off the wall first.
    if (placeMeeting<COLL>(x, y)) {
        const double dx = him.x - x, dy = him.y - y, d = std::hypot(dx, dy);
        // Within one stride it stays put, which also keeps a distance of 0 out of the division.
        if (d > huntSpeed) {
            x += dx / d * huntSpeed;
            y += dy / d * huntSpeed;
        }
    } else {
        stepToward(him.x, him.y, huntSpeed, roundTheRails, engine::Type::of<COLL>());
    }
    // The hunt ends by itself after huntSteps, so he can outlast it without the cross.
    if (++hunted >= huntSteps) flee();
}

void elevatorFriendAggro::flee() {
    flight.clear();
    flight.add(x, y);
    flight.add(landX, landY);
    pathStart(flight, fleeSpeed, engine::PathEnd::stop, true);
    phase = Phase::fleeing;
}

void elevatorFriendAggro::climb() {
    alpha = 1;
    visible = true;
    yscale = -roomScale;
    sprite = spr_elevatorFriendCrawl;
    depth = -500;
    y -= climbSpeed;
    mirrorEvery(1);
    // Leaving this way keeps ELEVATORFRIEND at 1, so it may be back on a later visit.
    if (bounds().bottom < 0 || y < 0) destroy();
}

void elevatorFriendAggro::touch(kit::Player& player) {
    // Touching it while it drops, flees, climbs or dies does him no harm.
    if (phase == Phase::hunting) player.kill();
}

void elevatorFriendAggro::touch(kit::Cross& cross) {
    if (cross.lit != 1) return;
    // Put out before the phase is checked, so the cross loses its light in any phase, and one
    // lighting cannot count as two burns.
    cross.lit = 0;
    if (phase != Phase::hunting) return;
    auto& w = world();
    auto& s = ch3(w);
    if (s.ELEVATORFRIENDSCORE < burnsItBears) {
        ++s.ELEVATORFRIENDSCORE;
        cryOut(voice(w, choose({burnLines[0], burnLines[1], burnLines[2]})));
        alpha = 1;
        visible = true;
        flee();
        return;
    }
    // The eighth burn: it lets the boy go.
    cryOut(voice(w, takeHimHome));
    phase = Phase::dying;
}

void elevatorBoi::created() {
    auto& w = world();
    spawnChance = randomInt(1, oneVisitIn);
    if (ch3(w).ELEVATORFRIEND != 1 || spawnChance != 1) {
        destroy();
        return;
    }
    lay(*this, spr_elevatorFriendAggro, -y);
}

void elevatorBoi::seen() {
    // Both nearness and the cross lead here, and the guard lets the chime sound once.
    if (byebye == 1) return;
    world().sound().play(sfx_elevator7F);
    byebye = 1;
}

void elevatorBoi::step() {
    const kit::Player* j = world().first<kit::Player>();
    if (!j) {
        destroy();
        return;
    }
    depth = -y;
    xscale = j->x > x ? -roomScale : roomScale;
    if (engine::World::boxDistance(*this, j->x, j->y) < seenWithin) seen();
    // Until it is seen the countdown stands still, so it waits as long as he keeps away.
    if (byebye == 0) return;
    if (t % 2 == 0) alpha = -alpha;
    if (--t <= 0) destroy();
}

void elevatorBoi::touch(kit::Cross& cross) {
    // Unlike elevatorFriendAggro, it leaves the cross lit.
    if (cross.lit == 1) seen();
}

VORSA_OBJECT(elevatorFriendAggro);
VORSA_OBJECT(elevatorBoi);

} // namespace chapter3
