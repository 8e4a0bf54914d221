// Her second battle, in the dark: she comes in from an edge of the room and either runs at John,
// lurks a little way behind him, or streaks across his way. The light sends her off; the cross
// lowered only angers her.

#include "chapter2/witch/sounds.hpp"
#include "chapter2/witch/witch.hpp"

#include "kit/stand_in.hpp"

#include "shell/pad.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"

#include <cmath>

namespace chapter2 {

namespace {

/// Her wear and pace in the dark, by shape.
struct DarkRow {
    int hp;
    double speed;
};
// Indexed by morph, which must therefore be 0 to 2: at morph 1 she has 100 strength and runs at 9.
constexpr std::array<DarkRow, 3> darkRows{{{50, 8}, {100, 9}, {150, 10}}};

constexpr double lurkGap = 200, provokedSpeed = 8, dashSpeed = 30, fleeSpeed = 20;
constexpr double dashAlong = 225, dashAcross = 200;
constexpr int lurkSteps = 75, dashSteps = 15;
/// Her side dash is over once she leaves this box.
constexpr double dashLeft = 158, dashRight = 1120, dashTop = 283, dashBottom = 870;

} // namespace

// One step of the battle: music and rumble first, then the method of the current phase, which may
// move her on to another phase itself, and the flash last.
void CH2_witch::battleTwo() {
    auto& w = world();
    if (!w.sound().playing(tunes_CH1_boss01)) w.sound().play(tunes_CH1_boss01, true);
    // Her scream shakes the pad, from full strength down through nothing.
    constexpr int rumbleSteps = 15;
    // r counts the steps of one scream: cos(0.15 * r) is 1 at r = 0, about 0.07 at r = 10 and
    // below zero from r = 11. It stops at 15 and goes back to 0 only once the scream is over, so
    // each scream gets one fade.
    constexpr double rumbleRate = 0.15;
    if (w.sound().playing(witchEnding)) {
        if (r < rumbleSteps) shell::ZQ_rumble(w, std::cos(rumbleRate * r++));
    } else {
        shell::ZQ_rumble(w, 0);
        r = 0;
    }
    // Set ahead of the switch, because darkEntry puts it to 0 for its own steps.
    frameSpeed = fightFrames;
    switch (phase) {
    case Phase::still:
        darkEntry();
        break;
    case Phase::between:
        pauseTwo();
        break;
    case Phase::rush:
        chase();
        break;
    case Phase::flank:
        lurk();
        break;
    case Phase::streak:
        sideDash();
        break;
    case Phase::away:
        flee();
        break;
    default:
        break;
    }
    flash();
}

// Serves as the opening and as the way back after a lurk, a dash or a flight. Strength and pace
// are filled in only while phaseZeroTimer runs; once it is spent, later visits go straight to a
// new edge and her wounds stay.
void CH2_witch::darkEntry() {
    auto& w = world();
    setSpeed(0);
    frameSpeed = 0;
    blink();
    if (phaseZeroTimer > 0) {
        --phaseZeroTimer;
        const DarkRow& row = darkRows[static_cast<std::size_t>(morph)];
        hp = row.hp;
        aggroSpeed = row.speed;
        return;
    }
    // Whatever double of John still stands in for him (the opening's Garcia) goes.
    w.destroy<kit::johnStandIn>();
    const int width = w.roomWidth(), height = w.roomHeight();
    quadrant = randomInt(1, 4);
    switch (quadrant) {
    case 1:
        x = randomInt(0, width);
        y = 0;
        break;
    case 2:
        x = width;
        y = randomInt(0, height);
        break;
    case 3:
        x = randomInt(0, width);
        y = height;
        break;
    default:
        x = 0;
        y = randomInt(0, height);
        break;
    }
    roomArt(true);
    phase = Phase::between;
    pauseTwo();
}

void CH2_witch::pauseTwo() {
    setSpeed(0);
    show();
    // Clears the latch that crossInBattleTwo sets, so the next attack can be answered with a new
    // scream.
    cry = 0;
    if (phasePointFiveTimer > 0) {
        --phasePointFiveTimer;
        return;
    }
    // Rush is listed twice to weigh it above the other two.
    const Phase next = choose({Phase::rush, Phase::rush, Phase::flank, Phase::streak});
    behindYouAggro = 0;
    setUpTwo(next);
    // Drawn for the next pause; this one is already over.
    phasePointFiveTimer = randomInt(0, 30);
}

void CH2_witch::setUpTwo(Phase next) {
    phase = next;
    tellSteps = 0;
    kit::Player* p = john();
    if (!p) return;
    const auto way = p->way();
    const int dx = way ? way->dx : 0, dy = way ? way->dy : 1;
    if (next == Phase::flank) {
        phaseOnePointTwoTimer = lurkSteps;
        // Behind him: the side he turns his back on.
        behindDir = dy < 0 ? 0 : dy > 0 ? 1 : dx < 0 ? 2 : 3;
    } else if (next == Phase::streak) {
        // With John at (600, 500) facing down and sign -1, she starts at (375, 700) with a
        // horizontal speed of 30. Fifteen steps make 450 px, which ends at 825, as far past his
        // line as she began before it.
        const double sign = choose({-1.0, 1.0});
        if (dy != 0) {
            x = p->x + sign * dashAlong;
            y = p->y + dy * dashAcross;
            setVspeed(0);
            setHspeed(p->x < x ? -dashSpeed : dashSpeed);
        } else {
            x = p->x + dx * dashAcross;
            y = p->y + sign * dashAlong;
            setHspeed(0);
            setVspeed(p->y < y ? -dashSpeed : dashSpeed);
        }
        phaseOnePointThreeTimer = dashSteps;
    }
}

void CH2_witch::chase() {
    show();
    if (kit::Player* p = john()) moveToward(p->x, p->y, aggroSpeed);
}

void CH2_witch::lurk() {
    show();
    kit::Player* p = john();
    if (!p) return;
    // Once provoked she leaves before the countdown below, so time no longer ends the lurk; the
    // light does, through crossInBattleTwo.
    if (behindYouAggro != 0) return moveToward(p->x, p->y, provokedSpeed);
    setSpeed(0);
    // Indexed by behindDir: below, above, right, left. If he faces up, setUpTwo stores 0 and she
    // hangs 200 px below him. The side is not worked out again, so he can turn round and face her.
    constexpr std::array<std::array<double, 2>, 4> sides{{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}};
    const auto& side = sides[static_cast<std::size_t>(behindDir)];
    x = p->x + side[0] * lurkGap;
    y = p->y + side[1] * lurkGap;
    if (--phaseOnePointTwoTimer <= 0) {
        phase = Phase::still;
        phaseOnePointTwoTimer = lurkSteps;
    }
}

void CH2_witch::sideDash() {
    show();
    const bool out = x < dashLeft || x > dashRight || y < dashTop || y > dashBottom;
    if (out || --phaseOnePointThreeTimer <= 0) {
        setSpeed(0);
        phase = Phase::still;
    }
}

void CH2_witch::flee() {
    show();
    kit::Player* p = john();
    if (p) moveToward(p->x, p->y, -fleeSpeed);
    auto& w = world();
    const auto b = bounds();
    // Her whole box must be past an edge before she stops, so she does not vanish in view;
    // darkEntry then picks a new edge.
    if (b.right < 0 || b.left > w.roomWidth() || b.bottom < 0 || b.top > w.roomHeight()) {
        setSpeed(0);
        phase = Phase::still;
        phasePointFiveTimer = randomInt(0, 30);
    }
}

void CH2_witch::crossInBattleTwo(const kit::Cross& cross) {
    auto& w = world();
    if (cross.shines()) {
        // Tested before the loss: from 50, fifty hits bring her to 0 and the next one ends the
        // battle.
        if (hp <= 0) {
            shell::ZQ_rumble(w, 0);
            w.sound().stop(tunes_CH1_boss01);
            w.goTo(rm_CH2_sanct_final3);
            return;
        }
        --hp;
        damaged = 1;
        play(sfx_CH2_girlDamage);
        // A streak is not broken off by the light: she loses strength but flies on.
        if (phase == Phase::rush || phase == Phase::flank) phase = Phase::away;
        return;
    }
    damaged = 0;
    // cry allows one answer to a lowered cross until the next pause clears it.
    if (cry == 0) {
        if (phase == Phase::rush || phase == Phase::streak) cryOut();
        if (phase == Phase::flank) {
            play(witchEnding);
            behindYouAggro = 1; // turned on with the cross down: she screams and comes
        }
    }
    cry = 1;
}

} // namespace chapter2
