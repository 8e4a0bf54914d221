/*
 * Moves a companion who trails John through the rooms and takes part in two of the witch's fights.
 * step() chooses by room: in the battle rooms the witch's fight number selects battleOne() or
 * battleThree(), and elsewhere follow() steers him after John. The movers share headingTo(), whose
 * angle picks the walking sprite or the frame of the held cross. Small counters (mono1, mono2,
 * prayer, haveTarget) keep timelines and choices from starting again on each step. His death goes
 * through killed(), whose body object records it in the saved state.
 */
#include "chapter2/garcia/garcia.hpp"

#include "chapter2/death.hpp"
#include "chapter2/john.hpp"
#include "chapter2/state.hpp"
#include "chapter2/warps.hpp"

#include "shell/state.hpp"
#include "shell/text.hpp"

#include "engine/steering.hpp"
#include "engine/world.hpp"

#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/tutorial.hpp"
#include "assets/chapter2/witch.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace chapter2 {

namespace {

/// After John he may turn right round in one step, and looks well ahead.
constexpr engine::SteerSettings followingJohn{
    .maxTurn = 180, .turnStep = 5, .lookAhead = 5, .turnOnSpot = true};
/// Toward her he turns less sharply and never on the spot.
constexpr engine::SteerSettings towardHer{
    .maxTurn = 45, .turnStep = 20, .lookAhead = 2, .turnOnSpot = false};

constexpr double walkFrames = 0.25; ///< a frame every 4 steps

/// The cross held by facing: down 0, up 1, right 2, left 3.
enum CrossFrame { facingDown = 0, facingUp = 1, facingRight = 2, facingLeft = 3 };

double headingTo(double fromX, double fromY, double toX, double toY) {
    // Screen y grows downward, so the y difference is taken in reverse to make 90 mean up. A
    // target straight below gives atan2 -90, which becomes 270; two equal points give 0.
    const double deg = std::atan2(fromY - toY, toX - fromX) * 180 / std::numbers::pi;
    return deg < 0 ? deg + 360 : deg;
}

bool battleRoom(engine::RoomId room) {
    return room == rm_CH2_sanct_final || room == rm_CH2_sanct_final2 || room == rm_CH2_sanct_final3;
}

} // namespace

double CH2_coopGarcia::trailing() const { return garciaTrails; }

void CH2_coopGarcia::created() {
    auto& w = world();
    // The saved flag outlives the room, so once he is dead a newly made companion removes itself
    // before it is set up.
    if (ch2(w).CH2_GARCIAISALIVE == 0) return destroy();
    targetX = w.roomWidth() / 2.0;
    targetY = w.roomHeight() / 2.0;
    const auto room = w.room();
    if (room == rm_CH2_sanct_final) {
        sprite = spr_CH2_garcia;
    } else {
        sprite = spr_CH2_garciaCROSS;
        frame = facingUp;
    }
    // The frames of the cross sprite are facings, not an animation, so playing them would make him
    // turn about.
    frameSpeed = 0;
    depth = -y;
}

void CH2_coopGarcia::roomEnd() {
    // John has fallen: the death room has no one at his side.
    if (world().exists<CH2_johnkill>()) destroy();
}

void CH2_coopGarcia::killed() {
    auto& w = world();
    play(sfx_CH2_killed);
    // The body's own creation clears CH2_GARCIAISALIVE, so nothing needs to be saved here.
    w.create<CH2_deadGarcia>(std::round(x), std::round(y) - bodyAbove);
    destroy();
}

void CH2_coopGarcia::step() {
    auto& w = world();
    depth = -y;
    if (battleRoom(w.room())) {
        // With John gone, a prayer or speech still under way must not play on.
        if (!w.exists<CH2_john>()) stopTimeline();
        const auto* witch = w.first<CH2_garciasFoe>();
        // In a battle room he never falls through to follow(): without a witch, or in a fight
        // other than 1 or 3, this step gives him no new order.
        if (!witch) return;
        if (witch->fight() == 1) battleOne();
        if (witch->fight() == 3) battleThree();
        return;
    }
    if (auto* john = w.first<CH2_john>()) follow(*john);
}

// ---- With John --------------------------------------------------------------------------------

void CH2_coopGarcia::follow(kit::Player& john) {
    auto& w = world();
    // Uses the moveSpeed settled on the previous step; the gap measured after the move decides the
    // speed for the next one.
    stepToward(john.x, john.y, moveSpeed, followingJohn, engine::Type::of<CH2_COLL>());
    const double gap = engine::World::boxDistance(*this, john);
    if (gap < stopWithin) {
        moveSpeed = 0;
        if (w.room() == rm_CH2_sanct_MiriamEncounter && mono1 == 0) {
            startTimeline(tl_CH2_garciaMono01);
            mono1 = 1;
        }
    } else if (gap > walkAgainPast) {
        moveSpeed = pace;
        if (w.room() == rm_CH2_sanct_coop && mono2 == 0 && y < coopLine) {
            // follow() takes John's movement away for the speech and does not give it back itself.
            john.canmove = 0;
            startTimeline(tl_CH2_garciaMono02);
            mono2 = 1;
        }
    }
    if (moveSpeed > 0) {
        walkPicture(headingTo(x, y, john.x, john.y));
        frameSpeed = walkFrames;
        xscale = 1;
        // Refilled on each walking step, so after a stop the last walking picture stays for
        // settleSteps steps before he turns to the standing one. A short halt therefore does not
        // make the picture jump.
        settle = settleSteps;
        return;
    }
    frameSpeed = 0;
    if (settle > 0) {
        --settle;
        return;
    }
    sprite = spr_CH2_garcia;
    xscale = john.x > x ? -1 : 1;
}

void CH2_coopGarcia::walkPicture(double heading) {
    // Zero is what headingTo gives for two equal points, where there is no direction to show, so
    // the last picture stays. It also stays for a heading straight right.
    if (heading == 0) return;
    xscale = 1;
    // Each quarter excludes its lower bound and includes its upper one: 135 is still up, and 45 or
    // anything above 315 falls to right.
    if (heading > 45 && heading <= 135)
        sprite = spr_CH2_garciaUP;
    else if (heading > 135 && heading <= 225)
        sprite = spr_CH2_garciaLEFT;
    else if (heading > 225 && heading <= 315)
        sprite = spr_CH2_garciaDOWN;
    else
        sprite = spr_CH2_garciaRIGHT;
}

void CH2_coopGarcia::holdCrossToward(double px, double py) {
    const double heading = headingTo(x, y, px, py);
    sprite = spr_CH2_garciaCROSS;
    xscale = 1;
    frameSpeed = 0;
    if (heading > 45 && heading <= 135)
        frame = facingUp;
    else if (heading > 135 && heading <= 225)
        frame = facingLeft;
    else if (heading > 225 && heading <= 315)
        frame = facingDown;
    else
        frame = facingRight;
}

// ---- Battle 1: he prays beside her -----------------------------------------------------------

void CH2_coopGarcia::spotBeside(double wx, double wy, Side side, double& sx, double& sy) {
    sx = wx;
    sy = wy;
    switch (side) {
    case Side::left:
        sx -= spotReach;
        break;
    case Side::above:
        sy -= spotReach;
        break;
    case Side::right:
        sx += spotReach;
        break;
    case Side::below:
        sy += spotReach;
        break;
    }
}

bool CH2_coopGarcia::spotValid(double sx, double sy, double roomWidth) {
    // The bounds are strict, which the fallback in chooseSpot() relies on. Top and bottom are
    // fixed lines; only the right limit follows the room's width.
    return sx > spotMarginX && sx < roomWidth - spotMarginX && sy > spotTop && sy < spotBottom;
}

void CH2_coopGarcia::chooseSpot(double wx, double wy) {
    const double width = world().roomWidth();
    // Being exactly level with her counts as right of her or below her.
    const bool leftOfHer = x < wx, aboveHer = y < wy;
    // The two sides of her that face him, in the order drawn, then the two behind her.
    std::array<Side, 4> sides{};
    if (leftOfHer && aboveHer)
        sides = {Side::left, Side::above, Side::right, Side::below};
    else if (!leftOfHer && aboveHer)
        sides = {Side::above, Side::right, Side::below, Side::left};
    else if (!leftOfHer)
        sides = {Side::right, Side::below, Side::left, Side::above};
    else
        sides = {Side::below, Side::left, Side::above, Side::right};
    // Only the two facing sides trade places. From her upper left he tries left or above first, by
    // an even draw, and then right and below, so he goes behind her only when both near sides are
    // outside the limits.
    if (randomInt(0, 1) == 1) std::swap(sides[0], sides[1]);
    for (Side side : sides) {
        double sx = 0, sy = 0;
        spotBeside(wx, wy, side, sx, sy);
        if (!spotValid(sx, sy, width)) continue;
        targetDir = side;
        targetX = sx;
        targetY = sy;
        haveTarget = 1;
        return;
    }
    // Near a corner no side will do: the nearest spot well inside the room, on the first side.
    double sx = 0, sy = 0;
    spotBeside(wx, wy, sides[0], sx, sy);
    constexpr double inset = 1;
    targetDir = sides[0];
    // The inset of 1 puts the clamped spot strictly inside the limits, so it would pass
    // spotValid(). std::clamp needs its low end not above its high end, so the room must be at
    // least 2 * (spotMarginX + 1) wide.
    targetX = std::clamp(sx, spotMarginX + inset, width - spotMarginX - inset);
    targetY = std::clamp(sy, spotTop + inset, spotBottom - inset);
    haveTarget = 1;
}

void CH2_coopGarcia::startPrayer() {
    const auto* witch = world().first<CH2_garciasFoe>();
    if (!witch) return;
    const bool japanese = shell::globals(world()).languages.ZQ_VOICELANGUAGE == shell::japanese;
    // Each prayer waits for its own drive: the second starts only when prayer is 1 and she has
    // been driven once. It is called on each step he stands on the spot, and raising prayer keeps
    // the timeline from restarting.
    if (prayer == 0 && witch->timesDriven() == 0) {
        startTimeline(japanese ? tl_JP_CH2_garciaPrayer01 : tl_CH2_garciaPrayer01);
        prayer = 1;
    } else if (prayer == 1 && witch->timesDriven() == 1) {
        startTimeline(tl_CH2_garciaPrayer02);
        prayer = 2;
    } else if (prayer == 2 && witch->timesDriven() == 2) {
        startTimeline(tl_CH2_garciaPrayer03);
        prayer = 3;
    }
}

void CH2_coopGarcia::battleOne() {
    const auto* witch = world().first<CH2_garciasFoe>();
    if (!witch) return;
    // The spot is chosen once, from where she stands at that moment, and is kept while haveTarget
    // stays 1, even if she moves.
    if (haveTarget == 0) chooseSpot(witch->x, witch->y);
    if (engine::World::boxDistance(*this, targetX, targetY) <= onSpot) {
        walkspeed = 0;
        startPrayer();
    } else {
        walkspeed = pace;
    }
    moveDir = headingTo(x, y, targetX, targetY);
    // Also called with speed 0 on arrival, which ends the motion left from the walk.
    moveToward(targetX, targetY, walkspeed);
    if (walkspeed > 0) {
        walkPicture(moveDir);
        frameSpeed = walkFrames;
    } else {
        holdCrossToward(witch->x, witch->y);
    }
}

// ---- Battle 3: he comes at her with the cross -------------------------------------------------

void CH2_coopGarcia::battleThree() {
    const auto* witch = world().first<CH2_garciasFoe>();
    if (!witch) return;
    // Her lunge stops him at whatever distance he is; otherwise he closes in until he is nearer
    // than standOff. In both cases he keeps the cross turned to her.
    if (witch->lunging() || engine::World::boxDistance(*this, witch->x, witch->y) < standOff) {
        setSpeed(0);
        holdCrossToward(witch->x, witch->y);
        return;
    }
    stepToward(witch->x, witch->y, pace, towardHer, engine::Type::of<CH2_COLL>());
    walkPicture(headingTo(x, y, witch->x, witch->y));
    frameSpeed = walkFrames;
}

// ---- His body -----------------------------------------------------------------------------------

void CH2_deadGarcia::created() {
    // Written by the body and not by killed(), so a body made in some other way marks him dead
    // too.
    ch2(world()).CH2_GARCIAISALIVE = 0;
    sprite = spr_CH2_deadGarcia;
    frameSpeed = 0;
    depth = -y;
}

VORSA_OBJECT(CH2_coopGarcia);
VORSA_OBJECT(CH2_deadGarcia);

} // namespace chapter2
