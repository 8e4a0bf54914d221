/*
 * Runs the fight as two state machines, Jeffrey's and the cop's, which look each other up in the
 * world on each step. The cop's round touches the hitbox that follows Jeffrey, the hitbox's touch
 * leads to shot(), and shot() takes a hit point and turns him to the nearest window. Touching that
 * window hides him until his timer brings him in again, and the cop waits meanwhile. At no hit
 * points die() swaps the fighting cop for the following one, sets JEFFREYKILLED and leaves a body
 * that times the next scene. Both fighters check that flag when created and remove themselves if
 * it is set.
 */
#include "chapter3/clinic/battle.hpp"

#include "chapter3/clinic/clinic.hpp"
#include "chapter3/clinic/jeffrey.hpp"
#include "chapter3/clinic/props.hpp"

#include "chapter3/core/death.hpp"
#include "chapter3/core/effects.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "kit/zone.hpp"

#include "shell/overlays.hpp"

#include "engine/assets.hpp"
#include "engine/world.hpp"

#include "assets/chapter2/tunes.hpp"
#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/sfx.hpp"
#include "assets/chapter3/town.hpp"
#include "assets/hub/sfx.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace chapter3 {

namespace {

constexpr double scale = 6.75;
constexpr int cryPriority = 10, crashPriority = 8, shotPriority = 10, musicPriority = 2;

/// The four places he comes in at, each by a window.
struct Point {
    double x, y;
};
constexpr std::array<Point, 4> windowPoints{{{463, 294}, {818, 294}, {1030, 544}, {250, 544}}};

/// He goes at a lope round what he keeps away from; the cop, quicker on his feet, turns in
/// wider steps round the walls and the furniture.
constexpr engine::SteerSettings jeffreysWay{
    .maxTurn = 90, .turnStep = 10, .lookAhead = 5, .turnOnSpot = true};
constexpr engine::SteerSettings copsWay{
    .maxTurn = 90, .turnStep = 20, .lookAhead = 5, .turnOnSpot = true};

/// The music fades this long as he goes and comes.
constexpr double musicFade = 2000;

// How many steps Jeffrey stays out of the room, rolled afresh for each absence.
int hideSteps(engine::World& w) { return w.random().range(75, 120); }

/// Fades the fight's music toward a gain, once for each change of its aim.
void musicToward(engine::World& w, double gain) {
    auto& snd = w.sound();
    if (!snd.playing(tunes_basementDemon)) return;
    // The modes call this on every step, so a gain already at its aim must return here rather than
    // ask for the fade again. The gains are doubles, hence the small tolerance instead of an
    // equality test.
    if (std::abs(snd.gain(tunes_basementDemon) - gain) < 1e-9) return;
    snd.setGain(tunes_basementDemon, gain, musicFade);
}

} // namespace

// ---- The room -----------------------------------------------------------------------------

void jeffreyAvoid::created() { kit::takeZoneShape(*this); }

void bossFightWindow::created() {
    // The side walls' windows are slots seen from above, the front wall's panes seen square on.
    constexpr double leftWall = 300, rightWall = 1000;
    // The x alone picks the picture, so a window must be placed before created() runs. One at
    // exactly 300 or 1000 counts as a front window.
    const auto picture = x < leftWall    ? spr_bossFightWindowL
                         : x > rightWall ? spr_bossFightWindowR
                                         : spr_bossFightWindow;
    lay(*this, picture, -5);
    frame = whole;
}

void bossFightWindow::shatter() {
    // Broken glass stays broken: a second passage through the same window makes no sound and
    // changes nothing.
    if (frame == broken) return;
    auto& snd = world().sound();
    snd.play(sfx_knife, false, crashPriority);
    snd.play(sfx_glassBreaking, false, crashPriority);
    frame = broken;
}

double bossFightWindow::middleX() const {
    // Half the scaled size is added to x and y, which takes the sprite's origin to be its top left
    // corner. A sprite 20 wide at an xscale of 6.75 would put the middle 67.5 to the right of x.
    // Without sprite info the origin itself is returned.
    const auto* info = world().sprite(sprite);
    return x + (info ? info->width * xscale / 2 : 0);
}
double bossFightWindow::middleY() const {
    const auto* info = world().sprite(sprite);
    return y + (info ? info->height * yscale / 2 : 0);
}

// A depth of -y draws whatever stands lower in the room in front of what stands higher. The rubble
// lies at 0, so it ends up under anything that stands at a positive y.
void clinicChair::created() { lay(*this, spr_clinicChair, -y); }
void gurney_h::created() { lay(*this, spr_gurney_h, -y); }
void gurney_v::created() { lay(*this, spr_gurney_v, -y); }
void pinkRubble1::created() { lay(*this, spr_pinkRubble1, 0); }
void pinkRubble2::created() { lay(*this, spr_pinkRubble2, 0); }

// ---- Jeffrey ------------------------------------------------------------------------------

void battleJeffrey::created() {
    auto& w = world();
    // This comes before anything else so that a Jeffrey made after his death leaves no barrier,
    // hitbox or music behind.
    if (ch3(w).JEFFREYKILLED == 1) {
        destroy();
        return;
    }
    // John does not get out the way he came while Jeffrey lives.
    if (const auto* down = w.first<scrnwarpDOWN>()) {
        constexpr double aboveIt = 50;
        // The barrier copies the warp's scale and sits 50 above it, so John meets the barrier
        // before the way out.
        auto& wall = w.create<barrierDOWN>(down->x, down->y - aboveIt);
        wall.xscale = down->xscale;
        wall.yscale = down->yscale;
    }
    sprite = spr_clinicHorror;
    xscale = yscale = scale;
    frameSpeed = 0.5;
    depth = -y;
    cryOut();
    // The window is looked up from the point of creation, before he is moved to where he lands.
    // Moving him first would measure from the wrong spot.
    if (auto* window = w.nearest<bossFightWindow>(x, y)) window->shatter();
    w.create<jeffreyBulletHitbox>(x, y);
    // This roll serves his first absence. touch(bossFightWindow&) does not set the timer, so
    // burstIn() has to roll the next one each time he returns.
    hideTimer = hideSteps(w);
    // He lands a step in from the glass.
    constexpr double landsX = 1029, landsY = 624;
    x = landsX;
    y = landsY;
    auto& snd = w.sound();
    snd.stop(bgm_CHIII_creepyClinic);
    snd.play(tunes_basementDemon, true, musicPriority);
    snd.setGain(tunes_basementDemon, 1);
}

void battleJeffrey::cryOut() {
    cry = jeffreyCry(world());
    world().sound().play(cry, false, cryPriority);
}

void battleJeffrey::burstIn() {
    auto& w = world();
    const Point at = windowPoints[static_cast<std::size_t>(w.random().range(0, 3))];
    // He is moved before the lookup, so that the nearest window is the one at his new place and
    // not the one nearest to where he was parked.
    x = at.x;
    y = at.y;
    if (auto* window = w.nearest<bossFightWindow>(x, y)) window->shatter();
    hideTimer = hideSteps(w);
    visible = true;
    cryOut();
    // In aggro the touch with a window is ignored, so he can start right beside one without being
    // sent out again.
    mode = Mode::aggro;
}

void battleJeffrey::step() {
    auto& w = world();
    depth = -y;
    john* him = w.first<john>();
    // Without John nothing below runs: neither the count to the cop's line nor the time in hiding
    // moves on.
    if (!him) return;
    // On the 30th counted step k reaches copSeesHimAt and the line is made. k goes on rising after
    // that, so copDialogue2 is what keeps it to one line.
    if (++k >= copSeesHimAt && copDialogue2 == 0) {
        w.create<cop_JeezWhatIsThat>(0, 0);
        copDialogue2 = 1;
    }
    const auto avoid = engine::Type::of<jeffreyAvoid>();
    switch (mode) {
    case Mode::aggro:
        musicToward(w, 1);
        // The light's effect is read from damaged: 3 instead of 6 here, and 3 instead of 8 when he
        // runs for a window.
        aggroSpeed = damaged == 1 ? 3 : 6;
        stepToward(him->x, him->y, aggroSpeed, jeffreysWay, avoid);
        break;
    case Mode::retreat:
        aggroSpeed = damaged == 1 ? 3 : 8;
        // The nearest window is chosen again on every step, so his goal can change as he goes
        // round the walls. Reaching it is noticed by touch(bossFightWindow&), not here.
        if (const auto* window = w.nearest<bossFightWindow>(x, y))
            stepToward(window->middleX(), window->middleY(), aggroSpeed, jeffreysWay, avoid);
        break;
    case Mode::hide:
        musicToward(w, 0);
        if (--hideTimer <= 0) burstIn();
        break;
    }
    // shot() only lowers hp; the death itself waits for this check. The return matters because
    // die() has destroyed him, and nothing after it should work on him.
    if (hp <= 0) {
        die();
        return;
    }
    frameSpeed = 0.5;
    faceJohn(*this, *him);
    // Under the light he flickers between his own look and the burnt one.
    if (damaged == 1)
        sprite = sprite == spr_clinicHorror ? spr_jeffreyDamaged : spr_clinicHorror;
    else
        sprite = spr_clinicHorror;
}

void battleJeffrey::endStep() {
    // The flag is raised by a touch of the lit cross and lowered here, so damaged outlives the
    // step in which he was lit. A step with no such touch finds the flag down and ends the burn,
    // since no event reports that the light has left him.
    if (underTheLight_) {
        underTheLight_ = false;
        return;
    }
    damaged = 0;
    sprite = spr_clinicHorror;
}

void battleJeffrey::die() {
    auto& w = world();
    auto& snd = w.sound();
    snd.setGain(tunes_basementDemon, 1);
    // stopAll() must come before the killing sound, or it would cut that off as well.
    snd.stopAll();
    snd.play(sfx_killed, false, cryPriority);
    w.create<deadJeffrey>(x, y);
    constexpr double bloodBelow = 40;
    w.create<demonBloodSplat>(x, y + bloodBelow);
    // The cop lowers his pistol and is at John's heels again.
    w.each<CH3_battleCop>([&](CH3_battleCop& cop) {
        w.create<CH3_cop>(cop.x, cop.y);
        cop.destroy();
    });
    ch3(w).JEFFREYKILLED = 1;
    destroy();
}

void battleJeffrey::shot() {
    auto& w = world();
    auto& snd = w.sound();
    // Any of the four cries may still be sounding, so all are stopped before a new one starts and
    // they never overlap.
    for (const auto c : {sfx_jeffrey01, sfx_jeffrey02, sfx_jeffrey03, sfx_jeffrey04}) snd.stop(c);
    cryOut();
    mode = Mode::retreat;
    --hp;
    // Nothing here sets bleeding back, so he trails blood from the first hit until he dies.
    if (auto* box = w.first<jeffreyBulletHitbox>()) box->bleeding = 1;
    w.create<demonBloodSplat>(x, y);
}

void battleJeffrey::touch(holy& light) {
    // An unlit cross ends the burn at once and leaves the flag down, so holding it up unlit does
    // nothing to him.
    if (!light.shines()) {
        damaged = 0;
        return;
    }
    underTheLight_ = true;
    if (invincible == 1) return;
    world().sound().play(sfx_girlDamage, false, cryPriority);
    damaged = 1;
}

void battleJeffrey::touch(bossFightWindow& window) {
    // Only a Jeffrey on the run leaves by a window; one chasing John passes it by.
    if (mode == Mode::aggro) return;
    window.shatter();
    // He is parked at the room's corner and hidden rather than destroyed, so his hit points and
    // timer carry over. The hitbox follows him there.
    x = 0;
    y = 0;
    visible = false;
    mode = Mode::hide;
}

void battleJeffrey::smash(engine::Instance& thing, engine::Type rubble) {
    auto& w = world();
    w.sound().play(sfx_knife, false, crashPriority);
    // The place is copied first because the rubble is made after the thing is gone.
    const double atX = thing.x, atY = thing.y;
    thing.destroy();
    w.create(rubble, atX, atY);
}

// His steering goes round jeffreyAvoid alone, so he walks straight into chairs and gurneys, and
// these touches clear them away.
void battleJeffrey::touch(clinicChair& chair) { smash(chair, engine::Type::of<pinkRubble2>()); }
void battleJeffrey::touch(gurney_h& gurney) { smash(gurney, engine::Type::of<pinkRubble1>()); }
void battleJeffrey::touch(gurney_v& gurney) { smash(gurney, engine::Type::of<pinkRubble1>()); }
// The mode is not asked, so running into him while he flees kills John too.
void battleJeffrey::touch(john&) { killJohn(world()); }

// ---- Where the rounds go in ----------------------------------------------------------------

void jeffreyBulletHitbox::created() {
    mask = spr_jeffreyHitbox;
    xscale = yscale = scale;
    visible = false;
    bleedTimer = world().random().range(1, 4);
}

void jeffreyBulletHitbox::step() {
    auto& w = world();
    const auto* him = w.first<battleJeffrey>();
    if (!him) {
        destroy();
        return;
    }
    x = him->x;
    y = him->y;
    xscale = him->xscale;
    // Out of the room between his comings he leaves no trail.
    if (bleeding == 0 || !him->visible) return;
    // A roll of 3 is counted down over three steps and the drop falls on the fourth, when the
    // timer stands at 0.
    if (bleedTimer == 0) {
        constexpr int spread = 7, belowFrom = 43, belowTo = 57;
        auto& rng = w.random();
        const double dx = rng.range(-spread, spread), dy = rng.range(belowFrom, belowTo);
        w.create<bloodDrop>(x + dx, y + dy);
        bleedTimer = rng.range(1, 4);
    } else {
        --bleedTimer;
    }
}

void copBullet::created() {
    sprite = spr_copBullet;
    xscale = yscale = scale;
    depth = -2750;
    constexpr double flies = 40;
    const auto* cop = world().first<CH3_battleCop>();
    // The direction comes from the cop's xscale, which his step() turns toward Jeffrey while he
    // aims. With no cop in the room the round flies right.
    const bool right = !cop || cop->xscale > 0;
    setHspeed(right ? flies : -flies);
    if (!right) xscale = -scale;
}

void copBullet::touch(jeffreyBulletHitbox&) {
    if (auto* him = world().first<battleJeffrey>()) him->shot();
    // The round goes after one hit, so it cannot take a second hit point on the next step.
    destroy();
}

// ---- The cop ------------------------------------------------------------------------------

const kit::FollowerLooks& CH3_battleCop::looks() const {
    static constexpr kit::FollowerLooks cop{
        .up = spr_copWalkNorth, .side = spr_copWalkSide, .down = spr_copWalkSouth};
    return cop;
}

void CH3_battleCop::created() {
    if (ch3(world()).JEFFREYKILLED == 1) {
        destroy();
        return;
    }
    sprite = spr_copNeutral;
    frameSpeed = 0;
    depth = -y;
    moveSpeed = 8;
}

namespace {
/// He stands level with Jeffrey when their feet are this near in y.
constexpr double levelWithin = 52;
/// The spot he takes: this far from Jeffrey on John's side, else this far on the other.
constexpr double nearSide = 200, farSide = 100;
constexpr double atTheSpot = 50, tooClose = 100, clearToAim = 150, backedOff = 200;
constexpr double copPace = 12;
/// The muzzle, from his feet.
constexpr double muzzleX = 76, muzzleY = 25;
} // namespace

bool CH3_battleCop::aligned(const battleJeffrey& him) const {
    // Rounds fly level, so only the difference in y counts, however far apart the two are. Feet 51
    // apart pass and 52 do not.
    if (std::abs(y - him.y) >= levelWithin) return false;
    return world().collisionLine(x, y, him.x, him.y, engine::Type::of<john>()) == nullptr;
}

void CH3_battleCop::pickPos(const battleJeffrey& him, const john& jo) {
    auto& w = world();
    const auto clear = [&](double px, double py) {
        return !w.collisionPoint(px, py, engine::Type::of<COLL>()) &&
               !w.collisionPoint(px, py, engine::Type::of<jeffreyAvoid>());
    };
    // With John at x 500 and Jeffrey at 700, the first choice is 500, on John's side. If that is
    // blocked, 800 is tried, and if that is blocked too, the cop heads for John himself. When both
    // share the same x, destX keeps its last value.
    if (jo.x < him.x)
        destX = him.x - nearSide;
    else if (jo.x > him.x)
        destX = him.x + nearSide;
    destY = him.y;
    if (clear(destX, destY)) return;
    // The other side of him, a shorter way off.
    const double other = jo.x < him.x ? him.x + farSide : jo.x > him.x ? him.x - farSide : destX;
    if (clear(other, him.y)) {
        destX = other;
        return;
    }
    destX = jo.x;
    destY = jo.y;
}

void CH3_battleCop::fire(const battleJeffrey& him) {
    auto& w = world();
    const bool leftOfHim = x < him.x;
    // A cop at 400, 600 with Jeffrey to his right fires from 476, 575; with Jeffrey to his left,
    // from 324, 575.
    w.create<copBullet>(leftOfHim ? x + muzzleX : x - muzzleX, y - muzzleY);
    w.sound().play(sfx_shoot, false, shotPriority);
}

void CH3_battleCop::step() {
    auto& w = world();
    depth = -y;
    const john* jo = w.first<john>();
    if (!jo) return;
    const auto* him = w.first<battleJeffrey>();
    if (!him) return;
    // This overrides any mode, and it stands before the switch so that he stops in the same step
    // in which he sees Jeffrey gone.
    if (him->mode == battleJeffrey::Mode::hide) mode = Mode::wait;
    const double apart = engine::World::boxDistance(*this, *him);
    switch (mode) {
    case Mode::pickPos:
        pickPos(*him, *jo);
        mode = Mode::getInPos;
        break;
    case Mode::getInPos:
        // Jeffrey keeps moving, so the spot is chosen anew after at most 60 steps. The same count
        // serves the retreat. The step goes on below, and being in place still wins over choosing
        // again.
        if (--j <= 0) {
            mode = Mode::pickPos;
            j = 60;
        }
        if (aligned(*him) || std::hypot(destX - x, destY - y) <= atTheSpot) {
            mode = Mode::aim;
            aimWait = 15;
            break;
        }
        moveSpeed = copPace;
        stepToward(destX, destY, moveSpeed, copsWay, obstacle());
        break;
    case Mode::aim:
        if (apart <= tooClose) {
            mode = Mode::retreat;
            aimWait = 15;
            break;
        }
        moveSpeed = 0;
        // aimWait starts at 15 and the first fourteen aiming steps break here, so he decides on
        // the fifteenth. The line is tested again then because Jeffrey and John have moved
        // meanwhile.
        if (--aimWait > 0) break;
        aimWait = 15;
        if (aligned(*him)) {
            fire(*him);
            mode = Mode::fire;
        } else {
            mode = Mode::pickPos;
        }
        break;
    case Mode::fire:
        mode = Mode::pickPos;
        break;
    case Mode::retreat:
        if (--j <= 0) {
            mode = Mode::pickPos;
            j = 60;
        }
        // He backs off from 100 or nearer but aims again only beyond 150. At 120 an aiming cop
        // stays put and a retreating one keeps going, which stops him from flickering between the
        // two.
        if (aligned(*him) && apart > clearToAim) {
            mode = Mode::aim;
            aimWait = 15;
            break;
        }
        moveSpeed = copPace;
        if (apart > backedOff)
            mode = Mode::pickPos;
        else
            stepToward(him->x, him->y, -copPace, copsWay, obstacle());
        break;
    case Mode::wait:
        moveSpeed = 0;
        if (him->mode == battleJeffrey::Mode::aggro) mode = Mode::pickPos;
        break;
    }
    // How he looks: walking toward John's side of things, or aiming at Jeffrey.
    if (mode == Mode::aim || mode == Mode::fire) {
        sprite = spr_copShoot;
        frameSpeed = 0;
        xscale = x < him->x ? 1 : -1;
    } else if (moveSpeed > 0) {
        // The y difference is reversed because y grows downward while headings turn upward from
        // the right. John straight above gives 90; straight below gives -90, which becomes 270.
        double heading = std::atan2(y - jo->y, jo->x - x) * 180 / std::numbers::pi;
        if (heading < 0) heading += 360;
        face(heading);
        frameSpeed = 0.25;
    }
}

// ---- After -------------------------------------------------------------------------------

void deadJeffrey::created() { lay(*this, spr_deadJeffrey, 0); }

void deadJeffrey::step() {
    auto& w = world();
    // He lies for 74 steps and the scene moves on at the 75th. destroy() at the end keeps it from
    // starting twice.
    if (++t < liesFor) return;
    if (ch3(w).REMOVEBOARDS == 0) {
        w.create<CINE_JohnRemoveBoards>(0, 0);
        w.create<shell::blackScrn>(0, 0);
    } else {
        constexpr double porchX = 648, porchY = 571;
        if (john* j = w.first<john>()) {
            j->x = porchX;
            j->y = porchY;
        }
        // The black screen is made persistent because the room changes on the next line and it has
        // to last through that.
        w.create<shell::blackScrn>(0, 0).persistent = true;
        w.goTo(rm_clinicEXT01);
    }
    destroy();
}

namespace {
/// Killed in the fight, John does not come back to a cop still aiming.
const DeathFillIn battleCopGoes{{.leftBehind = engine::Type::of<CH3_battleCop>()}};
} // namespace

VORSA_OBJECT(jeffreyAvoid);
VORSA_OBJECT(bossFightWindow);
VORSA_OBJECT(clinicChair);
VORSA_OBJECT(gurney_h);
VORSA_OBJECT(gurney_v);
VORSA_OBJECT(pinkRubble1);
VORSA_OBJECT(pinkRubble2);
VORSA_OBJECT(battleJeffrey);
VORSA_OBJECT(jeffreyBulletHitbox);
VORSA_OBJECT(copBullet);
VORSA_OBJECT(CH3_battleCop);
VORSA_OBJECT(deadJeffrey);

} // namespace chapter3
