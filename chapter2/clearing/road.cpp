#include "chapter2/clearing/road.hpp"

#include "chapter2/clearing/wretch.hpp"
#include "chapter2/demons/family.hpp"
#include "chapter2/state.hpp"

#include "assets/chapter2/clearing.hpp"
#include "assets/chapter2/sfx.hpp"

namespace chapter2 {

namespace {

/// The walls that hold the wretch: on the road, with the ditch shut off north of it; or down in
/// the ditch, under the bridge and up the channel.
constexpr double deckNorthX = 665, deckNorthY = 530, deckSouthX = 1000, deckSouthY = 806;
constexpr double ditchWestX = 467, ditchEastX = 829, ditchY = 540;

bool cameByTheBank(const engine::World& w) {
    const auto* wretch = w.first<CH2_wretch>();
    return wretch && wretch->overpass == 1;
}

double widthOf(const engine::Instance& i) {
    const auto box = i.bounds();
    return box.right - box.left;
}

} // namespace

VORSA_OBJECT(CH2_overpass);
VORSA_OBJECT(CH2_strandedOne);
VORSA_OBJECT(CH2_guy);
VORSA_OBJECT(CH2_girl);
VORSA_OBJECT(CH2_truck);
VORSA_OBJECT(CH2_strandedTruck);

void CH2_overpass::created() {
    sprite = spr_CH2_overpass;
    frameSpeed = 0;
    auto& w = world();
    if (cameByTheBank(w)) {
        depth = underfoot;
        w.create<CH2_barrierUP>(deckNorthX, deckNorthY);
        w.create<CH2_barrierDOWN>(deckSouthX, deckSouthY);
        return;
    }
    depth = overhead;
    w.create<CH2_barrierLEFT>(ditchWestX, ditchY);
    w.create<CH2_barrierRIGHT>(ditchEastX, ditchY);
}

double overpassDepth(const engine::Instance& on) {
    const auto* bridge = on.world().first<CH2_overpass>();
    return -on.y + (bridge ? bridge->depth : 0);
}

// ---- The couple --------------------------------------------------------------------------------

CH2_strandedOne::State CH2_strandedOne::state() const {
    if (dead == 1) return State::dead;
    return spooked == 1 ? State::fleeing : State::waiting;
}

void CH2_strandedOne::created() {
    const auto& s = ch2(world());
    // Fled or killed, they never stood here again.
    if (s.CH2_STRANDED == 1 || s.CH2_MURDER == 1) {
        destroy();
        return;
    }
    sprite = row().standing;
    frameSpeed = idleSpeed;
    spooked = 0;
    dead = 0;
    depth = overpassDepth(*this);
}

void CH2_strandedOne::step() {
    depth = overpassDepth(*this);
    auto& w = world();
    const auto* wretch = w.first<CH2_wretch>();
    if (!wretch) return;
    if (spooked == 0 && row().frightened(*this, *wretch)) {
        spooked = 1;
        ch2(w).CH2_STRANDED = 1;
    }
    // One killed before it was spooked stays as it stood.
    if (spooked == 0) return;
    if (dead == 1) {
        sprite = row().lying;
        frameSpeed = 0;
        setSpeed(0);
        return;
    }
    run();
}

void CH2_strandedOne::run() {
    sprite = row().running;
    frameSpeed = 0.5;
    const double width = widthOf(*this);
    // The man runs for a point two of himself past the west end, the woman for one past the
    // east end; each is gone once half out of the room.
    constexpr double eastGoal = 1400;
    moveToward(row().west ? -2 * width : eastGoal, fleeY, row().fleeSpeed);
    const bool gone = row().west ? x < -width / 2 : x > world().roomWidth() + width / 2;
    if (gone) destroy();
}

void CH2_strandedOne::touch(CH2_wretch&) {
    if (dead == 1) return;
    auto& w = world();
    auto& s = ch2(w);
    s.CH2_STRANDED = 1;
    s.CH2_MURDER = 1;
    play(sfx_CH2_killed);
    dead = 1;
    killed();
}

const StrandedRow& CH2_guy::row() const {
    static const StrandedRow man{spr_CH2_guy,
                                 spr_CH2_guyRunning,
                                 spr_CH2_guyDead,
                                 /* px a step */ 20,
                                 true,
                                 [](const CH2_strandedOne& him, const CH2_wretch& w) {
                                     return w.overpass == 1 && w.x > him.x;
                                 }};
    return man;
}

void CH2_guy::killed() {
    world().each<CH2_girl>([](CH2_girl& her) { her.spooked = 1; });
}

const StrandedRow& CH2_girl::row() const {
    static const StrandedRow woman{spr_CH2_girl,
                                   spr_CH2_girlRunning,
                                   spr_CH2_girlDead,
                                   /* px a step */ 15,
                                   false,
                                   [](const CH2_strandedOne& her, const CH2_wretch& w) {
                                       return w.overpass == 1 &&
                                              engine::World::boxDistance(her, w.x, w.y) < closeBy;
                                   }};
    return woman;
}

// ---- The trucks --------------------------------------------------------------------------------

void CH2_truck::created() {
    if (ch2(world()).CH2_TRUCK == 1) {
        destroy();
        return;
    }
    sprite = spr_CH2_truck;
    xscale = yscale = drawScale;
    // What strikes is the truck's body in its lane; its roof stands over the far lane only in
    // the picture.
    setBox(bodyLeft, bodyTop, bodyRight, 0);
    frameSpeed = 0.5;
    go = 0;
    setSpeed(0);
    depth = overpassDepth(*this);
}

void CH2_truck::step() {
    depth = overpassDepth(*this);
    auto& w = world();
    if (x >= w.roomWidth() + widthOf(*this)) {
        destroy();
        return;
    }
    if (state() == State::driving) {
        setHspeed(speed);
        return;
    }
    setHspeed(0);
    const auto* wretch = w.first<CH2_wretch>();
    if (wretch && ch2(w).CH2_MURDER == 1 && wretch->x < westOf && wretch->y > below) {
        ch2(w).CH2_TRUCK = 1;
        play(sfx_CH2_truck);
        go = 1;
    }
}

void CH2_strandedTruck::created() {
    sprite = spr_CH2_strandedTruck;
    frameSpeed = hazardSpeed;
    depth = overpassDepth(*this);
}

void CH2_strandedTruck::step() { depth = overpassDepth(*this); }

} // namespace chapter2
