/*
 * Drives two hunting demons as state machines and sets up the corn that one of them tramples. In
 * both, step moves the body and runs the current phase's timers, while the touch methods answer
 * contact with the cross or John and change the phase. The field damaged links the two: touch sets
 * it while the cross hurts the demon, and step turns it into a running or frozen picture. Each
 * demon pauses the background music and resumes it once it is driven off and gone.
 */
#include "chapter2/prologue/enemies.hpp"

#include "chapter2/prologue/figures.hpp"
#include "chapter2/prologue/john.hpp"
#include "chapter2/prologue/names.hpp"
#include "chapter2/prologue/notes.hpp"
#include "chapter2/prologue/state.hpp"

#include "chapter2/lines.hpp"

#include "kit/death.hpp"

#include "shell/pad.hpp"

#include "assets/chapter2/prologue.hpp"
#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/tunes.hpp"

#include <array>
#include <cmath>

namespace chapter2::prologue {

namespace {

constexpr int driveOffsNeeded = 3;

void playLine(engine::World& w, int slot) { w.sound().play(voice(w, slot)); }

// Paused and not stopped, so that resumeCorn can carry both tunes on from where they were.
void pauseCorn(engine::World& w) {
    w.sound().pause(tunes_CH2_cornfieldA);
    w.sound().pause(tunes_CH2_cornfieldB);
}

void resumeCorn(engine::World& w) {
    w.sound().resume(tunes_CH2_cornfieldA);
    w.sound().resume(tunes_CH2_cornfieldB);
}

} // namespace

// ---- The corn demon ----------------------------------------------------------------------------

void CH2P_cornDemon::created() {
    auto& w = world();
    // A burning man is not hunted.
    if (w.exists<CH2P_johnFlames>()) {
        // destroy does not leave this function, so the return is what keeps the setup below from
        // running.
        destroy();
        return;
    }
    holdPicture(*this, spr_CH2P_cornDemon_a);
    alpha = 0;
    constexpr int soonest = 15, latest = 45;
    // This replaces the default of 15, so the wait before the hunt differs from one demon to the
    // next.
    aggroTimer = w.random().range(soonest, latest);
}

void CH2P_cornDemon::step() {
    auto& w = world();
    depth = -2000;
    kit::Player* j = kit::player(w);
    if (j) xscale = j->x <= x ? 1 : -1;
    // No touch arrives once the cross is off the demon, so the hurt state has to be dropped here.
    if (!placeMeeting<kit::Cross>(x, y)) {
        frame = 0;
        damaged = 0;
    }
    frameSpeed = damaged == 1 ? 1 : 0;
    if (damaged == 0) frame = 0;

    if (phase == Phase::waiting) {
        if (aggroTimer == 0) {
            aggro = 1;
            phase = Phase::unseen;
        } else {
            --aggroTimer;
        }
    } else if (phase == Phase::unseen) {
        // Unseen, it is felt: the pad throbs as it comes, and the corn falls where it goes.
        shell::ZQ_rumble(w, -0.6 * std::cos(0.6 * t) - 0.05 * (t + 1) + 0.6);
        // t takes the values 0, 2, 4 and so on up to 28, so the throb repeats every 15 steps. Its
        // strongest value is about 0.79, at t = 4.
        constexpr int throbEnd = 30;
        t += 2;
        if (t >= throbEnd) t = 0;
        alpha = 0;
        if (j) moveToward(j->x, j->y, aggroSpeed);
    } else if (phase == Phase::stunned) {
        setMotion(0, 0);
        // Even counts hide the demon and odd ones show it, so it flickers from step to step.
        alpha = stuncount % 2 == 0 ? 0 : 1;
        constexpr int jumpAt = 10;
        constexpr double away = 300;
        // With 10 steps of the stun left it jumps to one of four corners around John. Each is 300
        // px away on both axes, about 424 px in a straight line.
        if (stuncount == jumpAt && j) {
            x = j->x + (w.random().range(0, 1) == 0 ? -away : away);
            y = j->y + (w.random().range(0, 1) == 0 ? -away : away);
        }
        if (stuncount == 0) {
            phase = Phase::seen;
            stuncount = 30;
        }
        --stuncount;
    } else if (phase == Phase::seen) {
        alpha = 1;
        if (j) moveToward(j->x, j->y, aggroSpeed);
    } else if (phase == Phase::fleeing) {
        setMotion(30, 90);
        constexpr double goneAbove = -100;
        // The corn's tunes come back only when the demon is more than 100 px above the top of the
        // room, not when it turns to flee.
        if (y < goneAbove) {
            resumeCorn(w);
            destroy();
            return;
        }
    } else if (phase == Phase::caughtUnseen) {
        alpha = 1;
        setMotion(0, 0);
        constexpr double sitsAbove = 50;
        if (j) {
            x = j->x;
            y = j->y - sitsAbove;
        }
        // kill starts at 10, so the demon sits on John for ten steps and kills on the eleventh.
        // The move to finished keeps killPlayer from being called again.
        if (kill == 0) {
            kit::killPlayer(w);
            phase = Phase::finished;
        }
        --kill;
    } else if (phase == Phase::finished) {
        alpha = 1;
        setMotion(0, 0);
    }
    // The integer division holds each picture for two steps: counts 2 and 3 give 1 and picture b,
    // counts 4 and 5 give 2 and picture a.
    sprite = (++animTimer / 2) % 2 == 0 ? spr_CH2P_cornDemon_a : spr_CH2P_cornDemon_b;
}

void CH2P_cornDemon::touch(kit::Cross& cross) {
    auto& w = world();
    if (cross.lit != 1) return;
    auto& count = ch2p(w).CH2P_CORNDEMONSCORE;
    // The count can reach 3, so it is capped at 2, the last index of both arrays. Both cries of
    // one hunt share an index because the count rises only at the flight: with a count of 1 they
    // are aggro02 and then flee02.
    const auto line = static_cast<std::size_t>(std::min(count, driveOffsNeeded - 1));
    const std::array aggroLines{aggro01, aggro02, aggro03}, fleeLines{flee01, flee02, flee03};
    if (phase == Phase::unseen) {
        pauseCorn(w);
        playLine(w, aggroLines[line]);
        play(tunes_haunter);
        damaged = 0;
        kit::lowerCross(w);
        shell::ZQ_rumble(w, 0);
        setMotion(0, 0);
        phase = Phase::stunned;
        return;
    }
    if (phase == Phase::seen) {
        // Eight lit touches take the health from 8 to 0, and the ninth turns the demon to flight.
        if (cornDemonHealth <= 0) {
            if (count < driveOffsNeeded) playLine(w, fleeLines[line]);
            if (count < driveOffsNeeded) ++count;
            constexpr int points = 50;
            if (count == driveOffsNeeded) addScore(w, points);
            w.sound().stop(tunes_haunter);
            phase = Phase::fleeing;
        } else {
            --cornDemonHealth;
        }
        play(sfx_CH2P_girlDamage);
        damaged = 1;
        return;
    }
    damaged = 0;
}

// Unseen, the demon settles on John and step kills him after a delay; in sight it kills at once.
// Contact while it is stunned or fleeing does nothing.
void CH2P_cornDemon::touch(kit::Player& player) {
    auto& w = world();
    if (phase == Phase::unseen) {
        shell::ZQ_rumble(w, 0);
        w.sound().stopAll();
        playLine(w, aggro01);
        phase = Phase::caughtUnseen;
    } else if (phase == Phase::seen) {
        player.kill();
        phase = Phase::finished;
    }
}

void CH2P_cornDemon::destroyed() {
    auto& w = world();
    // Only the cries of discovery are cut off. The fleeing cry may still be heard after the demon
    // is gone.
    for (int slot : {aggro01, aggro02, aggro03}) w.sound().stop(voice(w, slot));
}

void CH2P_cornDemon::roomEnd() {
    // Fled in the middle of the hunt: the pad stops with it.
    shell::ZQ_rumble(world(), 0);
}

void CH2P_randoCorn::created() {
    holdPicture(*this, spr_CH2P_randoCorn);
    // Frames 0 and 1 are standing stalks. The range must stay below 2, the frame that touch uses
    // for a trampled one.
    frame = world().random().range(0, 1);
    depth = -y;
}

// ---- The chalice's demon --------------------------------------------------------------------

bool CH2P_loreDemon::crossOnMe() const { return placeMeeting<kit::Cross>(x, y) != nullptr; }

void CH2P_loreDemon::created() {
    auto& w = world();
    sprite = spr_CH2P_loreDemon;
    depth = -5100;
    frameSpeed = 0;
    constexpr double rise = 10;
    setMotion(rise, 90);
    w.sound().pause(tunes_church);
    play(sfx_CH2P_loreDemonSpawn);
    play(tunes_haunter);
}

void CH2P_loreDemon::step() {
    auto& w = world();
    depth = -5100;
    if (w.steps() % 2 == 0) xscale = -xscale;
    if (!crossOnMe()) {
        frame = 0;
        damaged = 0;
    }
    frameSpeed = damaged == 1 ? 1 : 0;
    if (damaged == 0) frame = 0;

    const kit::Player* j = kit::player(w);
    constexpr double side = 150;
    if (phase == Phase::rising) {
        // From 8 down, each step flips the sign of alpha and the demon blinks. The change of phase
        // sets alpha back to 1, so it is in full view on its first side.
        constexpr int blinksFrom = 9;
        if (aggroTimer == 0) {
            alpha = 1;
            aggroTimer = 22;
            phase = Phase::left;
        } else {
            --aggroTimer;
            if (aggroTimer < blinksFrom) alpha = -alpha;
        }
    } else if (phase == Phase::left || phase == Phase::above || phase == Phase::below ||
               phase == Phase::right) {
        setMotion(0, 0);
        // The place is worked out from John's position on every step, so he cannot walk away from
        // the demon.
        if (j) {
            x = j->x + (phase == Phase::left ? -side : phase == Phase::right ? side : 0);
            y = j->y + (phase == Phase::above ? -side : phase == Phase::below ? side : 0);
        }
        // A killTimer of 22 leaves 22 steps to answer, and the step that finds 0 starts the lunge.
        if (killTimer == 0)
            phase = Phase::lunging;
        else
            --killTimer;
    } else if (phase == Phase::vanishing) {
        setMotion(0, 0);
        alpha = -alpha;
        if (killTimer == 0) {
            if (j) {
                // The note lands on the other side of y 600 from John: with him at 700 it lies at
                // 524, with him at 500 it lies at 720.
                constexpr double noteX = 630, highY = 524, lowY = 720, half = 600;
                w.create<CH2P_lore_chalice>(noteX, j->y > half ? highY : lowY);
            }
            ch2p(w).CH2P_LOREDEMON = 1;
            constexpr int points = 50;
            addScore(w, points);
            w.sound().resume(tunes_church);
            destroy();
            return;
        }
        --killTimer;
    } else if (phase == Phase::lunging) {
        w.sound().stop(tunes_haunter);
        // The lunge lasts for many steps, so the cry is started only when it is not already
        // sounding.
        if (!w.sound().playing(sfx_CH2P_loreDemonAttack)) play(sfx_CH2P_loreDemonAttack);
        if (j) moveToward(j->x, j->y, aggroSpeed);
    }
    // t counts from the demon's creation, so the tremor goes with its arrival, and later steps
    // write 0.
    shell::ZQ_rumble(w, t < kit::killRumbleSteps ? kit::killRumble(t) : 0);
    ++t;
}

void CH2P_loreDemon::touch(kit::Cross& cross) {
    auto& w = world();
    if (cross.lit != 1) {
        damaged = 0;
        return;
    }
    // Each side wants a fresh press of the cross.
    if (phase == Phase::left) {
        killTimer = 22;
        kit::lowerCross(w);
        phase = Phase::above;
    } else if (phase == Phase::above) {
        killTimer = 22;
        kit::lowerCross(w);
        phase = Phase::below;
    } else if (phase == Phase::below) {
        // The last side gets 30 steps because the cross must stay on the demon there: 15 lit
        // touches bring hp to 0 and the sixteenth makes it vanish. For the same reason that branch
        // does not lower the cross.
        killTimer = 30;
        kit::lowerCross(w);
        phase = Phase::right;
    } else if (phase == Phase::right) {
        if (hp <= 0) {
            killTimer = 22;
            w.sound().stop(tunes_haunter);
            play(sfx_CH2P_loreDemonFlee);
            phase = Phase::vanishing;
        } else {
            --hp;
        }
        play(sfx_CH2P_girlDamage);
        damaged = 1;
    } else {
        damaged = 0;
    }
}

void CH2P_loreDemon::touch(kit::Player& player) {
    if (phase != Phase::lunging) return;
    player.kill();
    // The lunge began with killTimer at 0, so it is set again to give the vanishing its blinking
    // steps.
    killTimer = 22;
    phase = Phase::vanishing;
}

VORSA_OBJECT(CH2P_cornDemon);
VORSA_OBJECT(CH2P_randoCorn);
VORSA_OBJECT(CH2P_loreDemon);

} // namespace chapter2::prologue
