/*
 * Runs the cemetery's three guardians and the fog bands that one of them rides. Each guardian
 * supplies a constant row of wear, pictures, flag and note, and fills in the phase methods that
 * the family's step calls; a method moves the demon on by writing phase. Waking goes cry, hands
 * and walls, then the intro, while dies() sets the flicker count and hands over to the family's
 * dying phase. The fog bands keep themselves going by making their own successors, and the mist
 * demon looks them up anew at each pick.
 */
#include "chapter2/demons/guardians.hpp"

#include "chapter2/lines.hpp"
#include "chapter2/notes.hpp"

#include "engine/assets.hpp"

#include "assets/chapter2/demons.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/tunes.hpp"

#include <array>
#include <cmath>

namespace chapter2 {

namespace {

/// The chase music comes up over four seconds.
constexpr double chaseFadeMs = 4000;

/// The barks of the family in the chapter's voice table.
namespace bark {
constexpr int c1Dies = 72, mazeWakes = 74, mazeDies = 75;
} // namespace bark

/// Every member wakes the same way: the room falls silent and the demon's cry is heard.
void wakeCry(engine::Instance& demon) {
    // Silence comes first, since stopAll after the cry would cut the cry too. For the same reason
    // callers start their own sounds, such as the mist demon's chase loop, after this call.
    demon.world().sound().stopAll();
    demon.play(sfx_CH2_demon);
}

/// The three guardians by their differences: wear, pictures and animation speeds, flag, note.
namespace rows {
// hp counts steps under the lit cross, so 75 is 75 steps of contact while the demon is open to it.
// beaten is a pointer to member, which lets shared code reach a different flag through each row.
const GuardianRow maze{.hp = 75,
                       .look = spr_CH2_mazeDemon,
                       .hurt = spr_CH2_mazeDemonDamaged,
                       .lookSpeed = 0.25,
                       .hurtSpeed = 0.5,
                       .beaten = &CH2State::CH2_MAZEDEMON,
                       .note = engine::Type::of<CH2_lore_mazeDemon>(),
                       .noteX = 754,
                       .noteY = 909};
// The wear must start above CH2_c1demon::firstFlight for both flights to come: from 60, the first
// is due after 20 points, at 40.
const GuardianRow c1{.hp = 60,
                     .look = spr_CH2_c1demon,
                     .hurt = spr_CH2_c1demonDamaged,
                     .lookSpeed = 0.5,
                     .hurtSpeed = 0.5,
                     .beaten = &CH2State::CH2_C1DEMON,
                     .note = engine::Type::of<CH2_lore_c1demon>(),
                     .noteX = 480,
                     .noteY = 1000};
const GuardianRow mist{.hp = 75,
                       .look = spr_CH2_mistDemon,
                       .hurt = spr_CH2_mistDemonDamaged,
                       .lookSpeed = 1,
                       .hurtSpeed = 1,
                       .beaten = &CH2State::CH2_MISTDEMON,
                       .note = engine::Type::of<CH2_lore_mistDemon>(),
                       .noteX = 594,
                       .noteY = 139};
} // namespace rows

} // namespace

// ---- The maze demon -------------------------------------------------------------------------

const GuardianRow& CH2_mazeDemon::row() const { return rows::maze; }

void CH2_mazeDemon::created() { startGuardian(); }

void CH2_mazeDemon::dormant() {
    auto& w = world();
    // blinky runs from 4 down to 0, so the opacity turns five times and is then held at 0.
    if (blinky >= 0) {
        blink();
        --blinky;
    } else {
        alpha = 0;
    }
    invincible = 1;
    setSpeed(0);
    const auto* p = kit::player(w);
    if (!p || p->y >= wakeLine) return;
    wakeCry(*this);
    w.sound().play(voice(w, bark::mazeWakes));
    seal();
    const double rw = w.roomWidth(), rh = w.roomHeight();
    w.create<CH2_barrierUP>(rw / 2, 224);
    w.create<CH2_barrierDOWN>(rw / 2, 850);
    w.create<CH2_barrierLEFT>(223, rh / 2);
    w.create<CH2_barrierRIGHT>(1074, rh / 2);
    // blink() only turns the sign and the opacity may be 0 by now, so without this the intro could
    // stay invisible.
    alpha = -1;
    phase = Phase::intro;
}

void CH2_mazeDemon::intro() {
    invincible = 0;
    blink();
    setHspeed(0);
    // 5 px a step over the 30 steps of phasePointFiveTimer lifts it about 150 px.
    setVspeed(-rise);
    if (--phasePointFiveTimer > 0) return;
    world().sound().play(tunes_haunterLoop, true);
    setGain(tunes_haunterLoop, 1, chaseFadeMs);
    phase = Phase::attack;
}

void CH2_mazeDemon::attack() {
    auto& w = world();
    alpha = 1;
    invincible = 0;
    const auto* p = kit::player(w);
    if (!p) return;
    moveToward(p->x, p->y, aggroSpeed);
    // The first warp comes after 22 steps of chase, later ones after 15 to 60. Without a player
    // the method has already returned, so the count stands still.
    if (--teleportTimer > 0) return;
    newX = randomInt(static_cast<int>(teleportMinX), static_cast<int>(teleportMaxX));
    newY = randomInt(static_cast<int>(teleportMinY), static_cast<int>(teleportMaxY));
    // The drawn point is measured against the player, not the demon. With him at (600, 500), a
    // draw of (640, 520) is too close, and the demon goes to the middle of the room's width at y
    // 1020.
    if (engine::World::boxDistance(*p, newX, newY) < tooClose) {
        x = w.roomWidth() / 2.0;
        y = bottomY;
    } else {
        x = newX;
        y = newY;
    }
    play(sfx_CH2_mazeDemon_warp);
    teleportTimer = randomInt(15, 60);
}

void CH2_mazeDemon::dies() {
    auto& w = world();
    if (playing(tunes_haunterLoop)) stop(tunes_haunterLoop);
    w.sound().play(voice(w, bark::mazeDies));
    // flickerTimer() gives the family phaseTwoTimer for this demon, so the death count goes there
    // and not into phaseTimer.
    phaseTwoTimer = flicker;
    phase = Phase::dying;
}

// ---- The C1 demon ---------------------------------------------------------------------------

const GuardianRow& CH2_c1demon::row() const { return rows::c1; }

void CH2_c1demon::created() {
    if (!startGuardian()) return;
    tmod = 0;
}

void CH2_c1demon::dormant() {
    auto& w = world();
    alpha = 0;
    invincible = 1;
    setSpeed(0);
    const auto* p = kit::player(w);
    if (!p || p->y >= wakeLine) return;
    wakeCry(*this);
    seal();
    w.create<CH2_barrierDOWN>(w.roomWidth() / 2.0, 863);
    phaseTimer = untilScene;
    phase = Phase::intro;
}

namespace {
// constinit has the hook ready before any dynamic initializer runs, so other units can reach it
// through guardianScenes() during start-up in whatever order they are initialized.
constinit shell::Hook<GuardianScenes> scenes{"the scene that shows the demon of C1"};
const shell::Needed scenesNeeded{scenes};
} // namespace

shell::Hook<GuardianScenes>& guardianScenes() { return scenes; }

void CH2_c1demon::intro() {
    alpha = 0;
    invincible = 0;
    setSpeed(0);
    if (phaseTimer > 0) --phaseTimer;
    // The count stops at 0 and stays there, so sceneMade is what keeps the scene from being made
    // again on later steps. The phase is not changed here: the demon stays unseen until something
    // else moves it on.
    if (phaseTimer == 0 && !sceneMade) {
        sceneMade = true;
        if (const engine::Type scene = guardianScenes()->c1Intro; scene.valid())
            world().create(scene, 0, 0);
    }
}

bool CH2_c1demon::outOfRoom() const {
    const auto& w = world();
    const auto b = bounds();
    // The whole box must be past an edge; one that still touches the edge counts as inside.
    return b.left > w.roomWidth() || b.right < 0 || b.top > w.roomHeight() || b.bottom < 0;
}

void CH2_c1demon::attack() {
    auto& w = world();
    alpha = 1;
    invincible = 0;
    const auto* p = kit::player(w);
    if (!p) return;
    // The flight lasts because the wear is frozen: invincible, cleared above, is set again in the
    // same step, so hp stays at exactly 40 or 20 and this test holds until the demon is out of the
    // room. The negative speed turns moveToward into running away.
    if (hp == firstFlight || hp == secondFlight) {
        invincible = 1;
        aggroSpeed = fleeSpeed;
    }
    moveToward(p->x, p->y, aggroSpeed);
    if (!outOfRoom()) return;
    const double rw = w.roomWidth();
    // Gone off the right, or off the top or bottom on the right half: back in from the left.
    const bool fromLeft = x > rw || ((y > w.roomHeight() || y < 0) && x > rw / 2);
    phase = Phase::sweep;
    play(sfx_CH2_whoosh);
    t = 0;
    tmod = randomInt(0, 500);
    // Starts one vertical move short of the player's height: the sweep's first speed is the same
    // 15 * sin(0.2 * tmod), so that move brings it level with where he stood. The random tmod
    // makes sweeps start at different points of the wave.
    y = p->y - sweepSpeed * std::sin(sweepWave * tmod);
    x = fromLeft ? 0 : rw;
    setVspeed(0);
    setHspeed(fromLeft ? sweepSpeed : -sweepSpeed);
}

void CH2_c1demon::sweep() {
    invincible = 0;
    // The wave swings about 75 px (15 / 0.2) to either side of its middle and repeats about every
    // 31 steps. The 90 steps of a sweep thus hold nearly three waves and cover 1350 px.
    setVspeed(sweepSpeed * std::sin(sweepWave * (t + tmod)));
    if (++t < sweepLength) return;
    play(sfx_CH2_whoosh);
    if (const auto* p = kit::player(world())) {
        x = p->x + choose({-returnOffset, returnOffset});
        y = p->y + choose({-returnOffset, returnOffset});
    }
    // Moves hp off the flight's number, or the next attack step would start the same flight again:
    // 40 becomes 39. At 1 it is left alone, so the last point falls to the cross.
    if (hp > 1) --hp;
    aggroSpeed = 6;
    phase = Phase::attack;
}

void CH2_c1demon::dies() {
    auto& w = world();
    kit::lowerCross(w);
    if (playing(tunes_haunterLoop)) stop(tunes_haunterLoop);
    w.sound().play(voice(w, bark::c1Dies));
    phaseTimer = flicker;
    phase = Phase::dying;
}

// ---- The fog bands --------------------------------------------------------------------------

void CH2_DEMONMISTS::created() {
    // The same flag that the mist demon's row names, so the fog stays away once its demon is
    // beaten.
    if (ch2(world()).CH2_MISTDEMON == 1) {
        destroy();
        return;
    }
    sprite = look();
    depth = bandDepth;
    setHspeed(rightward() ? drift : -drift);
    spawn = 0;
}

void CH2_DEMONMISTS::step() {
    const auto& w = world();
    const double rw = w.roomWidth();
    const double width = spriteSize(w, sprite).width;
    if (rightward()) {
        // x stays beyond the edge for many steps, so spawn limits the band to one successor. In a
        // room 1200 wide, passing 1200 creates the next band at -600, while this one drifts on
        // until a sprite's width past the edge.
        if (x > rw && spawn == 0) {
            succeed(-rw / 2);
            spawn = 1;
            // The jump takes the band back before the destroy line with spawn still 1, so on its
            // second pass it makes no successor and is destroyed at the far side.
            if (returnsWithSuccessor()) x = -rw / 2;
        }
        if (x > rw + width) destroy();
        return;
    }
    // The mirrored case: in a room 1200 wide the successor starts at 1800 and drifts left.
    if (x < 0 && spawn == 0) {
        succeed(rw * 1.5);
        spawn = 1;
    }
    if (x < -width) destroy();
}

engine::SpriteId CH2_demonsMist_01::look() const { return spr_CH2_demonsMist_01; }
engine::SpriteId CH2_demonsMist_02::look() const { return spr_CH2_demonsMist_02; }
engine::SpriteId CH2_demonsMist_03::look() const { return spr_CH2_demonsMist_03; }

// ---- The mist demon -------------------------------------------------------------------------

namespace {

constexpr std::array mistWarps{sfx_CH2_mistDemon_warp_a, sfx_CH2_mistDemon_warp_b,
                               sfx_CH2_mistDemon_warp_c};

engine::SoundId anyWarp(const engine::Instance& demon) {
    return mistWarps[static_cast<std::size_t>(demon.randomInt(0, 2))];
}

} // namespace

const GuardianRow& CH2_mistDemon::row() const { return rows::mist; }

void CH2_mistDemon::created() {
    if (!startGuardian()) return;
    alpha = 0;
    warpsfx = anyWarp(*this);
}

void CH2_mistDemon::step() {
    if (kit::player(world())) depth = ownDepth;
    CH2_guardian::step();
}

void CH2_mistDemon::dormant() {
    auto& w = world();
    alpha = 0;
    invincible = 1;
    setSpeed(0);
    const auto* p = kit::player(w);
    if (!p || p->y <= wakeLine) return;
    wakeCry(*this);
    play(sfx_CH2_mistDemon_intro);
    seal();
    w.create<CH2_barrierUP>(w.roomWidth() / 2.0, 174);
    alpha = 1;
    phaseTimer = untilRide;
    // The loop is only started here; its rise to full gain waits for the end of the intro.
    w.sound().play(tunes_haunterLoop, true);
    phase = Phase::intro;
}

void CH2_mistDemon::intro() {
    invincible = 0;
    setSpeed(0);
    blink();
    if (--phaseTimer > 0) return;
    setGain(tunes_haunterLoop, 1, chaseFadeMs);
    phase = Phase::pick;
}

void CH2_mistDemon::pick() {
    const auto bands = world().all(engine::Type::of<CH2_DEMONMISTS>());
    // Clearing the target first matters when there is no band: attack() then finds null and comes
    // back here. The test below also keeps the draw from being asked for 0 to -1.
    target.reset();
    if (!bands.empty()) {
        auto* band = bands[static_cast<std::size_t>(randomInt(0, int(bands.size()) - 1))];
        target = static_cast<CH2_DEMONMISTS*>(band);
    }
    phaseTimer = randomInt(30, 65);
    // attack() can send it back here again and again while no band is in reach, so a new warp
    // sound waits for the last one to end.
    if (!playing(warpsfx)) {
        warpsfx = anyWarp(*this);
        play(warpsfx);
    }
    phase = Phase::attack;
}

void CH2_mistDemon::attack() {
    alpha = 1;
    invincible = 0;
    if (phaseTimer == 0) {
        phase = Phase::pick;
        return;
    }
    CH2_DEMONMISTS* band = target.get();
    // The count runs only within 70 px of the band, so the way there does not use it up. It starts
    // at 30 or more and falls by one, so the test for 0 above cannot be stepped over.
    if (band && engine::World::boxDistance(*this, *band) <= near) --phaseTimer;
    const double rw = world().roomWidth();
    // In a room 1200 wide a band can be ridden only from x 200 to 1000, and a ride ends early when
    // its band drifts out of that range.
    if (!band || band->x < searchLimit || band->x > rw - searchLimit) {
        // It waits where it is for a band to ride: its last heading kept would carry it out of
        // its plot while every band is beyond its reach, and back across it unseen.
        setSpeed(0);
        phase = Phase::pick;
        return;
    }
    moveToward(band->x, band->y, rideSpeed);
}

void CH2_mistDemon::dies() {
    auto& w = world();
    kit::lowerCross(w);
    if (playing(tunes_haunterLoop)) stop(tunes_haunterLoop);
    play(sfx_CH2_mistDemon_exit);
    phaseTimer = flicker;
    // A band left behind would go on making successors, so all of them go at once.
    w.destroy<CH2_DEMONMISTS>();
    phase = Phase::dying;
    frameSpeed = 0.5;
}

VORSA_OBJECT(CH2_mazeDemon);
VORSA_OBJECT(CH2_c1demon);
VORSA_OBJECT(CH2_demonsMist_01);
VORSA_OBJECT(CH2_demonsMist_02);
VORSA_OBJECT(CH2_demonsMist_03);
VORSA_OBJECT(CH2_mistDemon);

} // namespace chapter2
