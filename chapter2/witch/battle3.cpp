// Her last battle: five attacks, always in the same turn, with a pause between them in which
// the room is lit and she shows what comes next. At three quarters, half and a quarter of her
// strength the light goes and she comes back to dash at Garcia, or at John once Garcia is dead.

#include "chapter2/garcia/garcia.hpp"
#include "chapter2/state.hpp"
#include "chapter2/witch/decoys.hpp"
#include "chapter2/witch/sounds.hpp"
#include "chapter2/witch/witch.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"

#include <cmath>

namespace chapter2 {

namespace {

/// Her strength in the last battle, by shape.
constexpr std::array<int, 3> fullStrength{100, 200, 300};
/// Where Garcia comes in, and where his body lies when he is dead.
constexpr double garciaX = 1100, garciaY = 860, bodyY = 720;

// The vertical speed follows a sine whose full wave takes 2 * pi / 0.25, about 25 steps, so the 75
// steps of a swoop hold about three waves while she covers 1500 px sideways.
constexpr double swoopSpeed = 20, swoopWave = 30, swoopRate = 0.25, swoopRise = 30;
constexpr int swoopSteps = 75;
constexpr double landReach = 200, keepOffGarcia = 99;

constexpr int surroundSteps = 45;
constexpr double surroundCharge = 25;

constexpr double dashSpeed = 25, dashArrived = 10, dashKeepOff = 99;
constexpr int dashRest = 15;

constexpr double teleportKeepOff = 124;
constexpr int teleportsInAll = 6;

constexpr double starSpeed = 30, starPointReached = 5;
constexpr int starSteps = 135, starWait = 20;

constexpr double lungeSpeed = 20;
constexpr int specialSteps = 30;

} // namespace

void CH2_witch::battleThree() {
    auto& w = world();
    if (w.sound().playing(tunes_CH1_boss01)) w.sound().stop(tunes_CH1_boss01);
    if (!w.sound().playing(tunes_CH1_boss02)) w.sound().play(tunes_CH1_boss02, true);
    frameSpeed = fightFrames;
    // A range test, so it depends on the order of the enumerators in Phase. During the star she
    // stays unseen until wait is spent; vanish and the wind-up of the lunge decide for themselves
    // whether she shows.
    if (phase >= Phase::rush && phase <= Phase::star && !(phase == Phase::star && wait > 0)) show();
    switch (phase) {
    case Phase::still:
        darkOpening();
        break;
    case Phase::between:
        pauseThree();
        break;
    case Phase::rush:
        swoop();
        break;
    case Phase::flank:
        surround();
        break;
    case Phase::streak:
        dashes();
        break;
    case Phase::teleport:
        teleports();
        break;
    case Phase::star:
        pentagram();
        break;
    case Phase::away:
        vanish();
        break;
    case Phase::lunge:
        windUpAndDash();
        break;
    }
    flash();
}

// Fills in her strength on each step until phaseZeroTimer runs out, then brings in Garcia or his
// body. The attacks lead back to the pause and not here, so what she loses later is not given
// back.
void CH2_witch::darkOpening() {
    auto& w = world();
    roomArt(false);
    frame = 0;
    blink();
    setSpeed(0);
    maxhp = fullStrength[static_cast<std::size_t>(morph)];
    hp = maxhp;
    aggroSpeed = 8;
    if (phaseZeroTimer > 0) {
        --phaseZeroTimer;
        return;
    }
    auto& s = ch2(w);
    if (s.CH2_GARCIAISALIVE != 0 && !w.exists<CH2_coopGarcia>())
        w.create<CH2_coopGarcia>(garciaX, garciaY);
    if (s.CH2_GARCIAISALIVE == 0) w.create<CH2_deadGarcia>(w.roomWidth() / 2.0, bodyY);
    show();
    // With nothing left to count, the call to pauseThree below starts the first attack in this
    // same step.
    phasePointFiveTimer = 0;
    cryOut();
    phase = Phase::between;
    pauseThree();
}

void CH2_witch::pauseThree() {
    roomArt(true);
    // The drawing outlasts the star itself and is cleared here, also when a mark broke the star
    // off and a lunge came between.
    world().destroy<CH2_witchPentagram>();
    setSpeed(0);
    blink();
    if (phasePointFiveTimer > 0) {
        --phasePointFiveTimer;
        return;
    }
    // attack holds the last turn taken. vanish and windUpAndDash leave it alone, so after a lunge
    // the round goes on from the attack that was broken off.
    attack = upNext();
    show();
    setUpThree(attack);
    phase = attack;
    phasePointFiveTimer = stepsBetweenAttacks;
}

void CH2_witch::setUpThree(Phase next) {
    auto& w = world();
    kit::Player* p = john();
    if (!p) return;
    const double width = w.roomWidth();
    tellSteps = 0;
    switch (next) {
    case Phase::rush: {
        const bool fromLeft = randomInt(0, 1) == 0;
        x = fromLeft ? 0 : width;
        setVspeed(0);
        setHspeed(fromLeft ? swoopSpeed : -swoopSpeed);
        // t has to be zeroed here because a mark can cut a swoop short with t still partway. tmod
        // shifts the wave by the same amount for the height here and the speed in swoop: at tmod 0
        // she starts level with John and with no vertical speed.
        t = 0;
        tmod = randomInt(0, 500);
        y = p->y - swoopRise * std::sin(swoopRate * tmod);
        play(sfx_CH2_whoosh);
        break;
    }
    case Phase::flank: {
        // She takes one of the four sides and decoys fill the other three at the same reach;
        // surrDir is kept so that surround can hold her on her own side.
        surrDir = randomInt(0, 3);
        const double d = decoyReach(morph);
        for (int side = 0; side < 4; ++side) {
            const auto [sx, sy] = surroundPoint(side, p->x, p->y, d);
            if (side == surrDir) {
                x = sx;
                y = sy;
            } else {
                w.create<CH2_fakeWitch>(sx, sy);
            }
        }
        phaseOnePointTwoTimer = surroundSteps;
        break;
    }
    case Phase::streak: {
        // The weaker she is, the more dashes. The tests are strict, so a mark itself falls in the
        // lower band: of 200, 151 gives 3 dashes, 150 gives 4, 100 gives 5 and 50 gives 6. Without
        // a maxhp the share is 0, which avoids a division by zero.
        const double share = maxhp > 0 ? static_cast<double>(hp) / maxhp : 0;
        maxSwoise = share > 0.75 ? 3 : share > 0.5 ? 4 : share > 0.25 ? 5 : 6;
        swoise = 0;
        play(sfx_CH2_whoosh);
        const double half = width / 2;
        // Picks the half John is not in. In a room 1280 wide, John at 900 gives 180 to 440, and
        // John at 300 gives 840 to 1120.
        const double sx = p->x > half ? randomInt(180, static_cast<int>(half) - 200)
                                      : randomInt(static_cast<int>(half) + 200, 1120);
        const double sy = randomInt(400, 840);
        if (inside(sx, sy) && engine::World::boxDistance(*p, sx, sy) > dashKeepOff &&
            !wouldStandOn(sx, sy, *p)) {
            x = sx;
            y = sy;
        } else {
            // Nowhere fit on his far side: she rises from below the room.
            x = half;
            y = w.roomHeight() + spriteHeight();
        }
        // No rest before the first dash.
        phaseOnePointThreeTimer = 0;
        break;
    }
    case Phase::teleport:
        phaseOnePointFourTimer = randomInt(15, 45);
        break;
    case Phase::star: {
        w.create<CH2_witchPentagram>(p->x, p->y);
        // The points are taken around where John stands now and do not follow him, so he can walk
        // out of the star while she flies it.
        const kit::StarPoints star = kit::starAround(p->x, p->y);
        pointX = star.x;
        pointY = star.y;
        nextPoint = 0;
        wait = starWait;
        phaseOnePointFiveTimer = starSteps;
        break;
    }
    default:
        break;
    }
}

void CH2_witch::swoop() {
    kit::Player* p = john();
    if (t < swoopSteps) {
        setVspeed(swoopWave * std::sin(swoopRate * (t + tmod)));
        ++t;
        return;
    }
    if (!p) return;
    // One of four diagonal spots, 200 px off on both axes. If it lies outside the room or within
    // 99 px of Garcia, she flies on at the speed she has and draws again on the next step.
    const double lx = p->x + choose({-landReach, landReach});
    const double ly = p->y + choose({-landReach, landReach});
    CH2_coopGarcia* g = garcia();
    if (!inside(lx, ly) || (g && engine::World::boxDistance(*g, lx, ly) <= keepOffGarcia)) return;
    x = lx;
    y = ly;
    setSpeed(0);
    cryOut();
    phase = Phase::between;
    t = 0;
}

void CH2_witch::surround() {
    kit::Player* p = john();
    if (!p) return;
    // For 45 steps she keeps her side of John as he moves, then charges, aimed afresh each step.
    // No timer ends the charge; the light does, in crossInBattleThree.
    if (phaseOnePointTwoTimer > 0) {
        const auto [sx, sy] = surroundPoint(surrDir, p->x, p->y, decoyReach(morph));
        x = sx;
        y = sy;
        --phaseOnePointTwoTimer;
        return;
    }
    if (!playing(witchEnding)) play(witchEnding);
    moveToward(p->x, p->y, surroundCharge);
}

void CH2_witch::dashes() {
    auto& w = world();
    if (phaseOnePointThreeTimer > 0) {
        setSpeed(0);
        --phaseOnePointThreeTimer;
    } else if (engine::World::boxDistance(*this, swoiseX, swoiseY) < dashArrived) {
        // Reaching the goal counts as one dash, draws the next goal and starts a rest of 15 steps.
        setSpeed(0);
        ++swoise;
        swoiseX = randomInt(200, w.roomWidth() - 200);
        swoiseY = randomInt(400, 840);
        whooshSFX = 0;
        phaseOnePointThreeTimer = dashRest;
    } else {
        moveToward(swoiseX, swoiseY, dashSpeed);
        // whooshSFX records that this dash has had its sound. While an earlier whoosh still plays
        // it stays 0, and the sound is tried again on the next step.
        if (whooshSFX == 0 && !playing(sfx_CH2_whoosh)) {
            play(sfx_CH2_whoosh);
            whooshSFX = 1;
        }
    }
    // Tested in the step of arrival, so the last dash goes into the pause without resting first.
    if (swoise >= maxSwoise) {
        setSpeed(0);
        cryOut();
        phase = Phase::between;
    }
}

void CH2_witch::teleports() {
    auto& w = world();
    kit::Player* p = john();
    if (!p) return;
    if (phaseOnePointFourTimer > 0) {
        // Between jumps she creeps towards John at the pace darkOpening gave her, 8.
        moveToward(p->x, p->y, aggroSpeed);
        --phaseOnePointFourTimer;
        return;
    }
    play(sfx_CH2_whoosh);
    const double tx = randomInt(200, w.roomWidth() - 200);
    const double ty = randomInt(400, 840);
    CH2_coopGarcia* g = garcia();
    // A refused spot leaves the timer at 0, so another is drawn on the next step instead of after
    // a new wait, and only a jump that is made counts towards the six.
    if (!inside(tx, ty) || engine::World::boxDistance(*p, tx, ty) <= teleportKeepOff ||
        wouldStandOn(tx, ty, *p) ||
        (g && engine::World::boxDistance(*g, tx, ty) <= teleportKeepOff))
        return;
    x = tx;
    y = ty;
    phaseOnePointFourTimer = randomInt(15, 45);
    if (++warp < teleportsInAll) return;
    setSpeed(0);
    cryOut();
    phase = Phase::between;
    warp = 0;
}

void CH2_witch::pentagram() {
    // wait runs from 20 to 1 with her hidden, then one step puts her on the first point. nextPoint
    // is still 0 there, so the point she stands on is also the first one reached.
    if (wait > 1) {
        blink();
        --wait;
    } else if (wait == 1) {
        x = pointX[0];
        y = pointY[0];
        wait = 0;
        show();
    } else if (nextPoint < kit::starPoints) {
        const auto i = static_cast<std::size_t>(nextPoint);
        moveToward(pointX[i], pointY[i], starSpeed);
        if (engine::World::boxDistance(*this, pointX[i], pointY[i]) < starPointReached) {
            if (nextPoint < kit::starPoints - 1) play(sfx_CH2_whoosh);
            ++nextPoint;
        }
    } else {
        setSpeed(0);
    }
    // This clock runs during the wait too, which leaves 115 of its 135 steps for the flight. It
    // alone ends the attack: if she is early she stands at the last point, and if late the star is
    // cut short.
    if (--phaseOnePointFiveTimer > 0) return;
    setSpeed(0);
    cryOut();
    phase = Phase::between;
    attack = Phase::between; // the turn starts over at the swoop
    phaseOnePointFiveTimer = starSteps;
}

void CH2_witch::vanish() {
    blink();
    setSpeed(0);
    roomArt(false);
    if (phaseTwoTimer > 0) {
        --phaseTwoTimer;
        return;
    }
    engine::Instance* aim = garcia();
    // Kept as a type, not a pointer, so windUpAndDash looks the target up afresh each step and
    // cannot hold on to an instance that is gone.
    target = aim ? engine::Type::of<CH2_coopGarcia>() : engine::Type::of<kit::Player>();
    if (!aim) aim = john();
    if (!aim) return;
    safeSpace = morph == 2 ? 199 : 99;
    constexpr int near = 150, far = 300;
    // At her last shape she may come back twice as far to the right and below as to the left
    // and above.
    const int reach = morph == 2 ? far : near;
    const double px = aim->x + randomInt(-near, reach);
    const double py = aim->y + randomInt(-near, reach);
    // The spot must be in the room and more than safeSpace from the target. A refused one is drawn
    // again on the next step, with her still hidden and the room dark.
    if (!inside(px, py) || engine::World::boxDistance(*aim, px, py) <= safeSpace ||
        wouldStandOn(px, py, *aim))
        return;
    x = px;
    y = py;
    show();
    phase = Phase::lunge;
    // Loaded for the next time she vanishes; the timer below serves the wind-up that starts now.
    phaseTwoTimer = specialSteps;
    phaseTwoPointFiveTimer = specialSteps;
}

void CH2_witch::windUpAndDash() {
    roomArt(true);
    if (phaseTwoPointFiveTimer > 0) {
        // Stays up through the 30 hidden steps and drops as the dash begins. The whoosh on the
        // last of them gives one step of warning.
        noKill = 1;
        blink();
        setSpeed(0);
        if (phaseTwoPointFiveTimer == 1) play(sfx_CH2_whoosh);
        --phaseTwoPointFiveTimer;
        return;
    }
    noKill = 0;
    show();
    if (engine::Instance* aim = world().first(target)) moveToward(aim->x, aim->y, lungeSpeed);
}

// The light costs her strength in the swoop, the dashes, the teleports and the star. When she
// surrounds or lunges it drives her into the pause at no loss, and in the remaining phases it does
// nothing.
void CH2_witch::crossInBattleThree(const kit::Cross& cross) {
    if (!cross.shines()) {
        damaged = 0;
        return;
    }
    switch (phase) {
    case Phase::rush:
    case Phase::streak:
    case Phase::teleport:
    case Phase::star:
        // Each mark is met by the first hit taken while she stands on it.
        if (hp * 4 == maxhp * 3 || hp * 2 == maxhp || hp * 4 == maxhp) {
            // Marks are compared before the loss, multiplied out to stay in whole numbers: of 100,
            // 75 * 4 equals 100 * 3, so that hit sends her away and leaves 74, and the mark is not
            // met twice. Strength falls by one at a time, so no mark is skipped as long as the
            // full strength divides by four.
            scream();
            setSpeed(0);
            phase = Phase::away;
        }
        damaged = 1;
        play(sfx_CH2_girlDamage);
        --hp;
        break;
    case Phase::flank:
    case Phase::lunge:
        cryOut();
        setSpeed(0);
        phase = Phase::between;
        break;
    default:
        break;
    }
    // Tested after the loss, so of 100 the hundredth hit ends the battle.
    if (hp <= 0) defeated();
}

void CH2_witch::defeated() {
    auto& w = world();
    auto& s = ch2(w);
    // Whether Garcia is still in the room decides the flag, which is written either way before the
    // room changes.
    if (CH2_coopGarcia* g = garcia()) {
        s.CH2_GARCIAISALIVE = 1;
        g->destroy();
    } else {
        s.CH2_GARCIAISALIVE = 0;
    }
    w.goTo(rm_CH2_witchDefeated);
}

} // namespace chapter2
