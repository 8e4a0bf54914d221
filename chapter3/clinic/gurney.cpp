#include "chapter3/clinic/gurney.hpp"

#include "chapter3/clinic/clinic.hpp"
#include "chapter3/clinic/jeffrey.hpp"

#include "chapter3/core/death.hpp"
#include "chapter3/core/effects.hpp"
#include "chapter3/core/state.hpp"

#include "shell/pad.hpp"
#include "shell/state.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/clinic.hpp"

#include <cmath>

namespace chapter3 {

namespace {

constexpr double scale = 6.75;
using engine::Key;
using engine::PadAxis;
using engine::PadButton;

// ---- The gurney -------------------------------------------------------------------------------

/// Rolled this far right in the basement once Jeffrey has begun his last leg, it stops and the
/// cop comes down for him.
constexpr double rescueFrom = 900;
/// The corner of the basement where lying still opens its secret, and for how long.
constexpr double cornerRight = 551, cornerTop = 602;
constexpr int stillForTheSecret = 75;
/// The barrier that keeps the gurney off the stairs, from past the room's right edge.
constexpr double stairBarrierX = 1465, stairBarrierY = 588;

} // namespace

void johnGurney::created() {
    sprite = spr_JohnGurney_h;
    xscale = yscale = scale;
    frameSpeed = 0;
    depth = -y;
}

johnGurney::Push johnGurney::pushed() const {
    const auto& w = world();
    const auto& in = w.input();
    const int pad = shell::globals(w).GPSLOT;
    const double sx = in.padAxis(pad, PadAxis::leftX);
    const double sy = in.padAxis(pad, PadAxis::leftY);
    // A key pushes on the step it goes down; the stick on every step it is pushed.
    if (in.pressed(Key::right) || in.pressed(Key::d) || sx > 0 ||
        in.padPressed(pad, PadButton::padRight))
        return Push::right;
    if (in.pressed(Key::left) || in.pressed(Key::a) || sx < 0 ||
        in.padPressed(pad, PadButton::padLeft))
        return Push::left;
    if (in.pressed(Key::up) || in.pressed(Key::w) || sy < 0 || in.padPressed(pad, PadButton::padUp))
        return Push::up;
    if (in.pressed(Key::down) || in.pressed(Key::s) || sy > 0 ||
        in.padPressed(pad, PadButton::padDown))
        return Push::down;
    return Push::none;
}

void johnGurney::look() {
    switch (lastinput) {
    case Push::right:
        sprite = spr_JohnGurney_h;
        xscale = -scale;
        yscale = scale;
        break;
    case Push::left:
    case Push::none:
        sprite = spr_JohnGurney_h;
        xscale = scale;
        yscale = scale;
        break;
    case Push::up:
        sprite = spr_JohnGurney_v;
        xscale = scale;
        yscale = -scale;
        break;
    case Push::down:
        sprite = spr_JohnGurney_v;
        xscale = scale;
        yscale = scale;
        break;
    }
    depth = -y;
}

void johnGurney::step() {
    auto& w = world();
    const bool inTheBasement = w.room() == rm_clinicB1a;
    if (inTheBasement && !w.exists<spB1aBarrier>())
        w.create<spB1aBarrier>(stairBarrierX, stairBarrierY);
    const Push now = pushed();
    if (now == Push::none) setSpeed(0);
    if (stop == 1) {
        setSpeed(0);
        frameSpeed = 0;
        sprite = spr_JohnGurney_h;
        return;
    }
    if (free == 1) {
        if (now != Push::none) {
            w.input().clear();
            free = 0;
            lastinput = now;
        }
        frameSpeed = 0;
        setSpeed(0);
    } else {
        const double pace = t;
        setHspeed(lastinput == Push::right ? pace : lastinput == Push::left ? -pace : 0);
        setVspeed(lastinput == Push::down ? pace : lastinput == Push::up ? -pace : 0);
        if (--t <= 0) {
            free = 1;
            t = maxt;
        }
        frameSpeed = 0.5;
    }
    look();
    // Stopped dead by a wall on either axis; the rest of the push is lost against it.
    const auto blocked = [&](double atX, double atY) {
        return placeMeeting<COLL>(atX, atY) || placeMeeting<spB1aBarrier>(atX, atY);
    };
    if (blocked(x + hspeed(), y)) setHspeed(0);
    if (blocked(x, y + vspeed())) setVspeed(0);
    if (john* j = w.first<john>()) {
        j->x = x;
        j->y = y;
    }
    if (!inTheBasement) return;
    const auto& s = ch3(w);
    if (s.COPRIOT == 0 && x > rescueFrom)
        if (const auto* seeker = w.first<hideAndSeekJeffrey2>())
            if (seeker->mode == hideAndSeek::Mode::search3 ||
                seeker->mode == hideAndSeek::Mode::doneSearching) {
                w.destroy<barrierDOWN>();
                stop = 1;
            }
    if (s.COPRIOT == 1 && x < cornerRight && y > cornerTop) {
        i = hspeed() == 0 && vspeed() == 0 ? i + 1 : 0;
        if (i >= stillForTheSecret) ch3(w).CLINICSECRET = 1;
    }
}

void gurneySP::created() {
    sprite = spr_gurneySP;
    xscale = -scale;
    yscale = scale;
    depth = -y;
}

void spB1aBarrier::created() {
    // It reaches from past the room's right edge back over the foot of the stairs.
    constexpr double reach = 520, deep = 58;
    setBox(-reach, 0, 0, deep);
}

// ---- The Jeffreys of the hide and seek ---------------------------------------------------------

namespace {

constexpr int secondWait = 120;
constexpr int cornerPause = 45;
constexpr double legArrived = 10;
constexpr double huntPace = 10;
constexpr int cryPriority = 10;
/// He trembles in the pad within this of John.
constexpr double trembleWithin = 200;
constexpr int trembleCycle = 30, trembleStep = 2;

/// In the room where John wakes the shelves on the left hide him from the middle of the room,
/// and the far side hides him while Jeffrey is low in the room.
bool seesFromTheRoom(const hideAndSeek& self, const john& j) {
    using Mode = hideAndSeek::Mode;
    const double W = self.world().roomWidth();
    constexpr double shelvesEnd = 420, low = 710, high = 540;
    constexpr double middleLeft = 490, middleRight = 800;
    if (self.mode == Mode::search1 && (j.x > shelvesEnd || (self.y > low && j.y > low)))
        return true;
    if (self.x > middleLeft && self.x < middleRight && self.y < low)
        return j.y < high || (j.x > shelvesEnd && j.x < W - shelvesEnd);
    return self.y > low && j.y > low;
}

/// In the room of gurneys he sees all of it right of the parked ones while he is down in it.
bool seesFromTheGurneys(const hideAndSeek& self, const john& j) {
    constexpr double downInTheRoom = 373, pastTheGurneys = 484;
    return self.y > downInTheRoom && j.x > pastTheGurneys;
}

} // namespace

void hideAndSeek::created() {
    auto& w = world();
    xscale = yscale = scale;
    frameSpeed = 0.25;
    sprite = spr_jeffreySearch;
    depth = -y;
    t = row().firstWait;
    cry = jeffreyCry(w);
}

void hideAndSeek::headFor(int leg) {
    const Point& p = row().round[static_cast<std::size_t>(leg)];
    destX = p.roomMiddle ? world().roomWidth() / 2.0 : p.x;
    destY = p.y;
}

void hideAndSeek::walkTheRound(const john& j) {
    auto& w = world();
    auto& snd = w.sound();
    const auto onTo = [&](Mode next, int leg) {
        mode = next;
        headFor(leg);
    };
    switch (mode) {
    case Mode::wait:
        setSpeed(0);
        if (--t <= 0) {
            snd.play(cry, false, cryPriority);
            mode = Mode::wait2;
            t = secondWait;
        }
        break;
    case Mode::wait2:
        setSpeed(0);
        if (--t <= 0) {
            onTo(Mode::search, 0);
            break;
        }
        if (johnLine == 0 && !snd.playing(cry)) {
            w.create<john_gottaHide>(0, 0);
            johnLine = 1;
        }
        break;
    case Mode::search:
    case Mode::search1:
    case Mode::search2:
    case Mode::search3:
        moveToward(destX, destY, searchSpeed);
        if (mode == Mode::search1) xscale = -scale;
        if (mode == Mode::search2) xscale = scale;
        if (std::hypot(destX - x, destY - y) < legArrived) {
            setSpeed(0);
            t = cornerPause;
            mode = mode == Mode::search    ? Mode::pause
                   : mode == Mode::search1 ? Mode::pause1
                   : mode == Mode::search2 ? Mode::pause2
                                           : Mode::doneSearching;
        }
        break;
    case Mode::pause:
    case Mode::pause1:
    case Mode::pause2:
        setSpeed(0);
        if (--t <= 0) {
            if (mode == Mode::pause)
                onTo(Mode::search1, 1);
            else if (mode == Mode::pause1)
                onTo(Mode::search2, 2);
            else
                onTo(Mode::search3, 3);
        }
        break;
    case Mode::doneSearching:
        setSpeed(0);
        break;
    case Mode::aggro:
        frameSpeed = 0.5;
        // Reared up while his cry lasts, he comes on all the same.
        sprite = snd.playing(cry) ? spr_jeffreySpotted : spr_jeffrey;
        moveToward(j.x, j.y, huntPace);
        xscale = j.x < x ? -scale : scale;
        break;
    }
    // Seen again while he runs at him changes nothing: only his first cry is heard.
    if (mode != Mode::aggro && row().sees(*this, j)) {
        cry = jeffreyCry(w);
        if (gaveCry == 0) {
            snd.play(cry, false, cryPriority);
            gaveCry = 1;
        }
        mode = Mode::aggro;
    }
}

void hideAndSeek::tremble(const john& j) {
    auto& w = world();
    const auto& s = ch3(w);
    const bool near = std::hypot(j.x - x, j.y - y) <= trembleWithin;
    if (s.RESCUED == 1 || s.JEFFREYKILLED == 1 || !near || mode == Mode::aggro ||
        mode == Mode::wait) {
        shell::ZQ_rumble(w, 0);
        return;
    }
    const double n = i;
    shell::ZQ_rumble(w, 0.6 - 0.6 * std::cos(0.6 * n) - 0.05 * (n + 1));
    i += trembleStep;
    if (i >= trembleCycle) i = 0;
}

void hideAndSeek::step() {
    auto& w = world();
    const john* j = w.first<john>();
    if (!j) {
        setSpeed(0);
        return;
    }
    depth = -y;
    if (w.room() == row().room) walkTheRound(*j);
    tremble(*j);
}

void hideAndSeek::touch(john& j) {
    if (j.spared() && !row().killsTheSpared) return;
    mode = Mode::doneSearching;
    gurneyDeath(world());
}

const hideAndSeek::Row& hideAndSeekJeffrey::row() const {
    static const Row inTheRoomWhereHeWakes{
        .room = rm_clinicB1b,
        .firstWait = 150,
        .round = {{{900, 750}, {412, 720}, {0, 450, true}, {1015, 441}}},
        .sees = &seesFromTheRoom,
        .killsTheSpared = false};
    return inTheRoomWhereHeWakes;
}

void hideAndSeekJeffrey::created() {
    auto& w = world();
    const auto& s = ch3(w);
    if (s.RESCUED == 1 || s.JEFFREYKILLED == 1 || w.exists<aggroJeffrey>()) {
        shell::ZQ_rumble(w, 0);
        destroy();
        return;
    }
    hideAndSeek::created();
}

const hideAndSeek::Row& hideAndSeekJeffrey2::row() const {
    // His last leg takes him up out of the room by the passage.
    static const Row amongTheGurneys{
        .room = rm_clinicB1a,
        .firstWait = 120,
        .round = {{{650, 582}, {608, 812}, {770, 766}, {0, -200, true}}},
        .sees = &seesFromTheGurneys,
        .killsTheSpared = true};
    return amongTheGurneys;
}

void hideAndSeekJeffrey2::created() {
    auto& w = world();
    auto& s = ch3(w);
    if (s.RESCUED == 1 || s.JEFFREYKILLED == 1) {
        shell::ZQ_rumble(w, 0);
        destroy();
        return;
    }
    hideAndSeek::created();
    s.HIDENSEEK2 = 1;
}

// ---- The one waiting above ------------------------------------------------------------------

namespace {
constexpr engine::SteerSettings aroundTheShelves{
    .maxTurn = 180, .turnStep = 2, .lookAhead = 5, .turnOnSpot = true};
}

void aggroJeffrey::created() {
    sprite = spr_jeffrey;
    xscale = yscale = scale;
    frameSpeed = 0.5;
    depth = -y;
    world().sound().play(jeffreyCry(world()), false, cryPriority);
}

void aggroJeffrey::step() {
    depth = -y;
    if (john* j = world().first<john>()) {
        stepToward(j->x, j->y, aggroSpeed, aroundTheShelves, engine::Type::of<COLL>());
        faceJohn(*this, *j);
    }
}

void aggroJeffrey::touch(john&) { gurneyDeath(world()); }

void gurneyDeath(engine::World& world) {
    world.destroy<johnGurney>();
    const john* j = world.first<john>();
    const double x = j ? j->x : 0, y = j ? j->y : 0;
    const engine::Instance* body = layBody(world, engine::Type::of<johnGurneyKill>());
    if (!j || !body) return;
    // His blood under the body and thrown either side of it.
    constexpr double leftOf = 40, rightOf = 50, below = 20;
    world.create<demonBloodSplat>(body->x, body->y);
    world.create<demonBloodSplat>(x - leftOf, y + below);
    world.create<demonBloodSplat>(x + rightOf, y + below);
}

// What hunts John on the gurney does not follow him from the death room into the save.
const DeathFillIn huntersCleared{{.clearedFromDeathRoom = engine::Type::of<aggroJeffrey>()}};

// ---- John's line ------------------------------------------------------------------------------

namespace {
constexpr int gottaHideLine = 28;
}

const kit::LineRules& john_gottaHide::rules() const {
    static constexpr kit::LineRules hide = voiceGated(
        chapter3::spokenLine(gottaHideLine, johnColour, kit::LineEnd::waited, kit::lineSteps(45)));
    return hide;
}
void john_gottaHide::ended() {
    if (john* j = world().first<john>()) j->canmove = 1;
}

VORSA_OBJECT(johnGurney);
VORSA_OBJECT(gurneySP);
VORSA_OBJECT(spB1aBarrier);
VORSA_OBJECT(hideAndSeek);
VORSA_OBJECT(hideAndSeekJeffrey);
VORSA_OBJECT(hideAndSeekJeffrey2);
VORSA_OBJECT(aggroJeffrey);
VORSA_OBJECT(john_gottaHide);

} // namespace chapter3
