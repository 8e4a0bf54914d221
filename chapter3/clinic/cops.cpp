/*
 * Carries the cop through the first day as a chain of objects, each replaced by the next: a guard,
 * a rescuer and a follower, who hands over to the fighting cop. The spoken lines drive part of the
 * chain, since the end of one can create the next line or change the room. The rescuer's first
 * line leads to a second, whose end frees John and puts the follower in his place. Flags in the
 * chapter's state decide which of them may exist and keep the rescue and the fight from starting
 * again.
 */
#include "chapter3/clinic/cops.hpp"

#include "chapter3/clinic/battle.hpp"
#include "chapter3/clinic/clinic.hpp"
#include "chapter3/clinic/gurney.hpp"

#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/clinic.hpp"

#include <cmath>

namespace chapter3 {

namespace {

// Each number picks a spoken line. The last one is also used by startTheFight() to find the voice
// it has to stop, so both uses must keep the same number.
constexpr int goAwayLine = 25, wthLine = 29, comingLine = 30, whatIsThatLine = 31, getBackLine = 32,
              crowbarLine42 = 42;

/// He speaks to John the first time John comes this near.
constexpr double speaksWithin = 100;

} // namespace

// ---- On guard ---------------------------------------------------------------------------------

void CH3_copGuarding::created() {
    if (ch3(world()).JEFFREYKILLED == 1) {
        destroy();
        return;
    }
    sprite = spr_copNeutral;
    frame = 0;
    frameSpeed = 0;
    depth = -y;
}

void CH3_copGuarding::step() {
    auto& w = world();
    // He speaks once in his life as an object. The flag is set even if the line was already there,
    // so he does not try again later.
    if (dialogue == 1) return;
    const john* j = w.first<john>();
    if (!j || engine::World::boxDistance(*this, *j) > speaksWithin) return;
    if (!w.exists<cop_goAwayJohn>()) w.create<cop_goAwayJohn>(0, 0);
    dialogue = 1;
}

// ---- The rescue ------------------------------------------------------------------------------

namespace {
constexpr double downTheStairs = 12, toTheGurney = 10;
/// He stops at the foot of the stairs, and this near the gurney.
constexpr double stairFoot = 630, besideIt = 30;
constexpr double walkFrames = 0.5;
} // namespace

void CH3_copB1a::created() {
    const auto& s = ch3(world());
    // He comes only for a John whom the second search has gone past.
    if (s.GURNEYCRASH == 1 || s.HIDENSEEK2 == 0 || s.RESCUED == 1) {
        destroy();
        return;
    }
    depth = -y;
    sprite = spr_copNeutral;
    frame = 0;
    frameSpeed = 0;
}

void CH3_copB1a::step() {
    auto& w = world();
    depth = -y;
    switch (mode) {
    case Mode::wait:
        // Only the mode changes here; he takes his first stair on the next step.
        if (const auto* ride = w.first<johnGurney>(); ride && ride->stop == 1)
            mode = Mode::descendStairs;
        break;
    case Mode::descendStairs:
        sprite = spr_copWalkSouth;
        frameSpeed = walkFrames;
        y += downTheStairs;
        // He moves 12 at a time, so he may stop a little past the foot: from 600 he goes to 612,
        // 624 and 636, and poses there.
        if (y >= stairFoot) mode = Mode::pose;
        break;
    case Mode::pose:
        sprite = spr_copShoot;
        xscale = -1;
        frameSpeed = 0;
        if (--t <= 0) mode = Mode::goToJohn;
        break;
    case Mode::goToJohn: {
        const auto* ride = w.first<johnGurney>();
        if (!ride) break;
        // The distance is measured to the gurney's present place on every step. The 30 is wider
        // than his pace of 10, so he cannot stride over the stopping zone.
        if (std::hypot(ride->x - x, ride->y - y) > besideIt) {
            sprite = spr_copWalkSide;
            xscale = -1;
            frameSpeed = walkFrames;
            moveToward(ride->x, ride->y, toTheGurney);
            break;
        }
        setSpeed(0);
        frameSpeed = 0;
        // He stands here on every step until cutLoose() destroys him, so without the flag a new
        // line would be made each time.
        if (dialogue == 0) {
            w.create<cop_wth>(0, 0);
            dialogue = 1;
        }
        break;
    }
    }
}

namespace {

/// He cuts John loose: the empty gurney stays, the cop goes with John from now on, and the
/// room is kept as it is for when they come back through it.
void cutLoose(engine::World& w) {
    gurneySP* empty = nullptr;
    // Each old object is read for its place before it is destroyed. Any of the three may be
    // missing, and the rest is still done.
    if (auto* ride = w.first<johnGurney>()) {
        empty = &w.create<gurneySP>(ride->x, ride->y);
        ride->destroy();
    }
    if (auto* rescuer = w.first<CH3_copB1a>()) {
        w.create<CH3_cop>(rescuer->x, rescuer->y);
        rescuer->destroy();
    }
    if (john* j = w.first<john>()) {
        if (empty) {
            constexpr double lowInTheRoom = 800, above = 40, below = 20;
            j->x = empty->x;
            // John is set down beside the gurney, on the side away from the room's lower end: a
            // gurney at y 850 puts him at 810, one at 700 puts him at 720. Without a gurney he
            // stays where he is.
            j->y = empty->y > lowInTheRoom ? empty->y - above : empty->y + below;
        }
        j->alpha = 1;
        j->canmove = 1;
    }
    // The flag is set before the save is written, so that a game continued from it knows the
    // rescue is done.
    ch3(w).RESCUED = 1;
    w.setRoomPersistent();
    CH3_writeSave(w, true);
}

} // namespace

// ---- At John's heels -------------------------------------------------------------------------

const kit::FollowerLooks& CH3_cop::looks() const {
    static constexpr kit::FollowerLooks cop{
        .up = spr_copWalkNorth, .side = spr_copWalkSide, .down = spr_copWalkSouth};
    return cop;
}

void CH3_cop::created() {
    sprite = spr_copNeutral;
    frame = 1;
    frameSpeed = 0;
    depth = -y;
    walkingSpeed = 8;
    moveSpeed = 8;
    follow = 1;
    // The tune belongs to the time before the fight. The follower made when Jeffrey dies finds
    // JEFFREYBATTLE set and leaves the music alone.
    if (ch3(world()).JEFFREYBATTLE == 0) creepyClinicMusic(world());
}

void CH3_cop::standAbout() {
    constexpr int lookLeftFrom = 30;
    if (state == State::wait) {
        // settle delays the resting pose after a walk, and step() refills it whenever he moves.
        if (settle > 0 && --settle == 0) {
            sprite = spr_copNeutral;
            xscale = 1;
        }
        if (--t <= 0) {
            state = State::check;
            xscale = 1;
        }
        return;
    }
    sprite = spr_copShoot;
    // i runs down from 60: he looks right at first, turns left on the 30th step and ends the check
    // on the 60th. Both counts are then refilled for the next round.
    if (--i <= lookLeftFrom) xscale = -1;
    if (i <= 0) {
        t = i = 60;
        state = State::wait;
    }
}

void CH3_cop::step() {
    auto& w = world();
    if (!w.exists<john>()) return;
    // The base step comes first because the test below reads moveSpeed to tell walking from
    // standing.
    followerNPC::step();
    if (moveSpeed > 0) {
        // Walking resets the whole routine, so each halt begins with a full wait and not in the
        // middle of a check.
        state = State::wait;
        t = i = 60;
        settle = 30;
    } else {
        standAbout();
    }
    const auto& s = ch3(w);
    if (w.room() == rm_clinic01 && s.RESCUED == 1 && s.JEFFREYBATTLE == 0) {
        constexpr double fromY = 600, toY = 850;
        if (clinic01dialogue1 == 0 && y >= fromY && y <= toY) {
            w.create<cop_needUrCrowbar>(0, 0);
            clinic01dialogue1 = 1;
        }
        // Near the front doors, his or John's, Jeffrey comes in through the glass.
        constexpr double nearTheDoors = 450;
        const john* j = w.first<john>();
        // Either of them is enough, so John cannot slip past by leaving the cop behind. The
        // JEFFREYBATTLE test above lets this happen once.
        if (y <= nearTheDoors || (j && j->y <= nearTheDoors)) startTheFight();
    }
}

void CH3_cop::startTheFight() {
    auto& w = world();
    // The crowbar line may still be running when they reach the doors. Its voice is stopped as
    // well as the object destroyed, so he does not talk on into the fight.
    if (auto* line = w.first<cop_needUrCrowbar>()) {
        w.sound().stop(voice(w, crowbarLine42));
        line->destroy();
    }
    constexpr double breaksInX = 1027, breaksInY = 624;
    // Jeffrey breaks the window nearest to this point, so it has to stay close to the one he is
    // meant to come through.
    w.create<battleJeffrey>(breaksInX, breaksInY);
    w.create<CH3_battleCop>(x, y);
    ch3(w).JEFFREYBATTLE = 1;
    // The fighting cop has taken over his place, and two cops must not be there together.
    destroy();
}

namespace {
/// At each crossing he is put down 50 px behind John, the way John came.
const CompanionFill copBehind{[](engine::World& w, Side side, const john& j) {
    // His x and y are handed to behindJohn() to be set. If no follower is in the world, nothing
    // happens.
    if (auto* cop = w.first<CH3_cop>()) behindJohn(side, j, cop->x, cop->y);
}};
} // namespace

// ---- Their lines -----------------------------------------------------------------------------

const kit::LineRules& cop_goAwayJohn::rules() const {
    // The rules are static because the caller gets a reference, which must outlive this call.
    static constexpr kit::LineRules goAway = voiceGated(
        chapter3::spokenLine(goAwayLine, copColour, kit::LineEnd::waited, kit::lineSteps(60)));
    return goAway;
}
void cop_goAwayJohn::ended() { ZQ_unfreezeJohn(world()); }

const kit::LineRules& cop_wth::rules() const {
    static constexpr kit::LineRules wth =
        chapter3::spokenLine(wthLine, copColour, kit::LineEnd::waited, kit::lineSteps(52.5));
    return wth;
}
void cop_wth::ended() { world().create<cop_urCominWithMe>(0, 0); }

const kit::LineRules& cop_urCominWithMe::rules() const {
    static constexpr kit::LineRules coming =
        chapter3::spokenLine(comingLine, copColour, kit::LineEnd::waited, kit::lineSteps(60));
    return coming;
}
// John is freed only when this line has ended, so until then the gurney, the rescuer and John's
// state stay as they are.
void cop_urCominWithMe::ended() { cutLoose(world()); }

const kit::LineRules& cop_needUrCrowbar::rules() const {
    static constexpr kit::LineRules crowbar = voiceGated(
        chapter3::spokenLine(crowbarLine42, copColour, kit::LineEnd::waited, kit::lineSteps(60)));
    return crowbar;
}
void cop_needUrCrowbar::ended() {
    // John is looked up when the line ends, not when it starts, and may be gone by then.
    if (john* j = world().first<john>()) j->canmove = 1;
}

const kit::LineRules& cop_JeezWhatIsThat::rules() const {
    static constexpr kit::LineRules whatIsThat = voiceGated(chapter3::spokenLine(
        whatIsThatLine, copColour, kit::LineEnd::waited, kit::lineSteps(52.5)));
    return whatIsThat;
}
void cop_JeezWhatIsThat::ended() {
    // Jeffrey creates this line during the fight, and its end lets John move.
    if (john* j = world().first<john>()) j->canmove = 1;
}

const kit::LineRules& cop_damnHippies::rules() const {
    static constexpr kit::LineRules getBack = voiceGated(
        chapter3::spokenLine(getBackLine, copColour, kit::LineEnd::waited, kit::lineSteps(45)));
    return getBack;
}

VORSA_OBJECT(CH3_copGuarding);
VORSA_OBJECT(CH3_copB1a);
VORSA_OBJECT(CH3_cop);
VORSA_OBJECT(cop_goAwayJohn);
VORSA_OBJECT(cop_wth);
VORSA_OBJECT(cop_urCominWithMe);
VORSA_OBJECT(cop_needUrCrowbar);
VORSA_OBJECT(cop_JeezWhatIsThat);
VORSA_OBJECT(cop_damnHippies);

} // namespace chapter3
