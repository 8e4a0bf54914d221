/*
 * Runs the night of the rite from the opening shot until the way upstairs is free, mostly as a
 * chain in which the end of one line starts the next thing. Allred's step count brings his two
 * lines; the second leaves the book, and each touch of the book plays a reading and moves it on.
 * The last reading brings Bob and Cindy down the stairs, Bob's arrival starts Amy's line, and
 * Allred's answer removes the barrier and sets FB2_A. The pair then follow John up to the kitchen,
 * where the zone's triggered flag sends them to their places.
 */
#include "chapter3/flashbacks/ritual.hpp"

#include "chapter3/flashbacks/kitchen.hpp"
#include "chapter3/flashbacks/visit.hpp"

#include "chapter3/core/effects.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/flashbacks.hpp"

#include <cmath>

namespace chapter3 {

namespace {

/// The night's full-screen shots lie under the lines.
constexpr double shotDepth = -7000;
constexpr double fullScale = 6.75;
constexpr double walkFrames = 0.25;
constexpr int musicPriority = 2;

bool inTheRiteRoom(const engine::World& w) { return w.room() == rm_1986_ritualroom2; }

// Undoes the freeze at the end of a shot. CINE_FB2John_a calls it only when skipped; otherwise
// John stays frozen until CINE_FB2John_b finishes.
void showJohn(engine::World& w) {
    if (john* j = w.first<john>()) {
        j->canmove = 1;
        j->alpha = 1;
    }
}
// The shots repeat this each step, so that if something else sets canmove back to 1 it does not
// last beyond the next step of the shot.
void keepJohnStill(engine::World& w) {
    if (john* j = w.first<john>()) j->canmove = 0;
}

/// The cellar rooms of the night: the house's views and the pause menu.
void riteRoom(engine::World& w) {
    shell::views(w);
    screenLayers(w);
    addPauseMenu(w);
}

const engine::RoomStart ritualRoom{rm_1986_ritualroom2, [](engine::World& w) {
                                       riteRoom(w);
                                       CH3State& s = ch3(w);
                                       // He came down without his cross; he has it again
                                       // only once he takes up Allred's.
                                       if (s.FB2_A == 0 && s.FB2_B == 0) s.HASCROSS = 0;
                                       // FB2_A is 0 until Allred's last line ends. Coming in
                                       // before that plays the opening shot and leaves the barrier
                                       // up; coming in afterwards skips the shot and takes the
                                       // barrier away, because a room entered anew may hold it
                                       // again.
                                       if (s.FB2_A == 0)
                                           w.create<CINE_FB2Amy>(0, 0);
                                       else
                                           w.destroy<barrierDOWN>();
                                   }};
const engine::RoomStart underLiving{rm_1986_B1_underliving2, [](engine::World& w) {
                                        riteRoom(w);
                                        // The way back down is open once the kitchen is
                                        // behind him.
                                        if (ch3(w).FB2_B == 1) w.destroy<barrierDOWN>();
                                    }};
const engine::RoomStart underKitchen{rm_1986_B1_underkitchen2, [](engine::World& w) {
                                         riteRoom(w);
                                         constexpr double over = 5000;
                                         w.sound().setGain(bgm_FB1, 0.375, over);
                                         w.sound().setGain(bgm_thunderousLoop, 0.625, over);
                                     }};
const engine::RoomStart cellarFoot{rm_1986_B1_entrance2, &riteRoom};

} // namespace

void CH3_FB2Save1::created() {
    // Once the rite is over this must not write again, so the save it makes comes from before
    // FB2_A is set.
    if (ch3(world()).FB2_A == 1) {
        destroy();
        return;
    }
    CH3_writeSave(world(), false);
}

// ---- Allred ----------------------------------------------------------------------------------

void CH3_allred2::created() {
    if (ch3(world()).FB2_B == 1) {
        destroy();
        return;
    }
    sprite = spr_AllredCROSS_down;
    frame = 0;
    frameSpeed = 0;
    setDirection(270);
    phase = Phase::standing;
}

// Counts in i and leaves when i reaches the drawn limit. Below 30 he stays whatever is drawn; from
// 30 on a draw of the lower limit frees him, and at 38 either draw does.
void CH3_allred2::stand() {
    setSpeed(0);
    sprite = spr_AllredCROSS_down;
    xscale = 1;
    ++i;
    // He holds the cross out for 30 to 38 steps; the length is drawn anew each step.
    if (i < choose({standsAtLeast, standsAtMost})) return;
    targX = world().random().range(leftmost, rightmost);
    // Keeping his own y makes the walk level. If the drawn x is already close, walk() ends at once
    // and he stands again without having turned.
    targY = y;
    i = 0;
    phase = Phase::walking;
}

void CH3_allred2::walk() {
    const double dx = targX - x, dy = targY - y;
    // Arrival is tested before the division by d, which keeps d from being zero as long as
    // arrivesWithin is positive. It must also be more than half of moveSpeed: with a speed of 6
    // and a reach of 2 he could hop from 3 short to 3 past for ever.
    if (std::hypot(dx, dy) < arrivesWithin) {
        phase = Phase::standing;
        return;
    }
    const double d = std::hypot(dx, dy);
    x += dx / d * moveSpeed;
    y += dy / d * moveSpeed;
    setDirection(dx < 0 ? 180 : 0);
    // FB2_amy::step() looks at this sprite, not at phase, to tell whether the cross is held out.
    // Changing his pictures changes when she suffers.
    sprite = spr_AllredSIDE_a;
    xscale = dx < 0 ? -1 : 1;
    frameSpeed = walkFrames;
}

void CH3_allred2::step() {
    auto& w = world();
    depth = -y;
    if (inTheRiteRoom(w)) {
        ++t;
        // The clock runs from the room's start, under the opening shot too.
        if (t == firstLineAt) w.create<FB2_Allred_a>(0, 0);
        if (t == secondLineAt) w.create<FB2_Allred_b>(0, 0);
    }
    if (phase == Phase::standing)
        stand();
    else
        walk();
}

// ---- Amy ---------------------------------------------------------------------------------------

void FB2_amy::created() {
    if (ch3(world()).FB2_B == 1) {
        destroy();
        return;
    }
    sprite = spr_MOCK_AmyInChair;
    xscale = yscale = fullScale;
    frameSpeed = 0;
}

void FB2_amy::step() {
    auto& w = world();
    depth = -y;
    const CH3_allred2* allred = w.first<CH3_allred2>();
    // With no Allred in the room she keeps her last picture and does not turn.
    if (!allred) return;
    if (allred->sprite == spr_AllredCROSS_down) {
        yee = hurt;
        // Swaps the two pictures on every step while the cross is out, which makes her flicker.
        sprite = sprite == spr_MOCK_AmyInChair ? spr_AmyInChairDAMAGED : spr_MOCK_AmyInChair;
        // She cries out under the cross, but not over the night's shots.
        if (!w.exists<CINE_FB2Amy>() && !w.exists<CINE_FB2John_a>() && !w.exists<CINE_FB2John_b>())
            w.sound().play(sfx_girlDamage);
    } else {
        yee = calm;
        sprite = spr_MOCK_AmyInChair;
    }
    // yee is the number of steps between turns, so neither hurt nor calm may be 0. The count is
    // not reset when yee changes: at i = 12, a yee of 5 next turns her at 15.
    if (++i % yee == 0) xscale = -xscale;
}

// ---- The book and the readings -----------------------------------------------------------------

void FB2_ritualeRomanum::created() {
    // The pickup sound holds the next line back until it is done.
    world().sound().play(sfx_itempickup);
    sprite = spr_ritualeRomanum;
    xscale = yscale = fullScale;
    frameSpeed = 0;
    depth = 0;
    warp = 0;
    i = 0;
}

void FB2_ritualeRomanum::step() {
    // Put back on every step, so the flashing picture lasts a single step out of each flashEvery.
    sprite = spr_ritualeRomanum;
    if (++i >= flashEvery) {
        sprite = spr_ritualeRomanumFlashing;
        i = 0;
    }
}

void FB2_ritualeRomanum::touch(john&) {
    // Counted before the shot is created, because the shot picks its reading from warp: 1 for the
    // first touch, which plays FB2_John1.
    ++warp;
    world().create<CINE_FB2John_a>(0, 0);
    // Where it lies for the next reading.
    struct Spot {
        double x, y;
    };
    // The first touch sends the book to (445, 400), the second to (797, 544), the third to (505,
    // 681). Three spots serve four readings, as the last one destroys the book; raising readings
    // needs another spot here and another line in CINE_FB2John_a::created().
    constexpr Spot next[] = {{445, 400}, {797, 544}, {505, 681}};
    if (warp >= readings) {
        destroy();
        return;
    }
    x = next[warp - 1].x;
    y = next[warp - 1].y;
}

void CINE_FB2Amy::created() {
    auto& w = world();
    begin(spr_CINE_FB2Amy, fullScale, shotDepth);
    ZQ_freezeJohn(w, true);
    w.sound().play(tunes_gigantic8bitJumpScareNoise);
    w.sound().play(sfx_FB2_AmyLaugh);
}

void CINE_FB2Amy::step() {
    keepJohnStill(world());
    cineObject::step();
}

void CINE_FB2Amy::finish() {
    auto& w = world();
    // The laugh is cut here in case it outlasts the picture, before the night's music takes over
    // as a loop.
    w.sound().stop(sfx_FB2_AmyLaugh);
    w.sound().play(bgm_CHIII_creepyClinic, true, musicPriority);
    if (john* j = w.first<john>()) {
        j->x = johnX;
        j->y = johnY;
    }
    showJohn(w);
}

void CINE_FB2John_a::created() {
    auto& w = world();
    sprite = spr_CINE_FB2John_a;
    xscale = yscale = fullScale;
    frameSpeed = walkFrames;
    depth = shotDepth;
    armSkip();
    ZQ_freezeJohn(w, true);
    const FB2_ritualeRomanum* book = w.first<FB2_ritualeRomanum>();
    const int reading = book ? book->warp : 1;
    const engine::Type lines[] = {engine::Type::of<FB2_John1>(), engine::Type::of<FB2_John2>(),
                                  engine::Type::of<FB2_John3>(), engine::Type::of<FB2_John4>()};
    // Falls back to the first reading when there is no book, and the clamp keeps the index inside
    // the array. The type is kept because step() watches for that line to disappear.
    dialogue = lines[std::clamp(reading, 1, FB2_ritualeRomanum::readings) - 1];
    w.create(dialogue, 0, 0);
}

void CINE_FB2John_a::step() {
    auto& w = world();
    // Must be tested before the check below: ending the line also makes it vanish, and that would
    // pass for a finished reading and start the casting.
    if (skipHeld()) {
        // Cut short: the words stop and John is free, with no casting.
        kit::endLineGroup(w, dialogue);
        showJohn(w);
        destroy();
        return;
    }
    if (!w.exists(dialogue)) {
        w.sound().play(sfx_castSymbols);
        w.create<CINE_FB2John_b>(0, 0);
        destroy();
        return;
    }
    keepJohnStill(w);
}

void CINE_FB2John_b::created() {
    begin(spr_CINE_FB2John_b, fullScale, shotDepth);
    ZQ_freezeJohn(world(), true);
}

void CINE_FB2John_b::step() {
    keepJohnStill(world());
    cineObject::step();
}

void CINE_FB2John_b::finish() { showJohn(world()); }

// ---- Bob and Cindy -----------------------------------------------------------------------------

void fb2Vuvudu::created() {
    xscale = yscale = fullScale;
    frameSpeed = 0;
    sprite = looks().front;
    phase = Phase::comingDown;
    followJohn = 0;
}

void fb2Vuvudu::standStill() { frameSpeed = 0; }

void fb2Vuvudu::after(const john& j) {
    const double dx = j.x - x, dy = j.y - y, d = std::hypot(dx, dy);
    // Returning here also keeps d from being zero below. Bob stops at 40 and Cindy at 80, so she
    // trails farther behind.
    if (d <= looks().stopsWithin) {
        standStill();
        return;
    }
    const double hs = dx / d * followSpeed, vs = dy / d * followSpeed;
    x += hs;
    y += vs;
    frameSpeed = walkFrames;
    // Their back when he is above them and they mostly climb, their front when he is level or
    // below; otherwise their side, turned his way.
    const bool climbing = std::abs(vs) > std::abs(hs);
    if (climbing) {
        sprite = j.y < y ? looks().back : looks().front;
        xscale = fullScale;
    } else {
        sprite = looks().side;
        xscale = j.x > x ? fullScale : -fullScale;
    }
}

void fb2Vuvudu::goHome() {
    if (home) return;
    const Looks& l = looks();
    const double dx = l.homeX - x, dy = l.homeY - y, d = std::hypot(dx, dy);
    if (d <= l.homeWithin) {
        // They stay in the kitchen when John goes.
        home = true;
        xscale = fullScale;
        frameSpeed = 0;
        persistent = false;
        return;
    }
    // The last stride is no longer than the way left, so they cannot overshoot and swing back and
    // forth about the spot.
    const double pace = std::min(homeSpeed, d);
    x += dx / d * pace;
    y += dy / d * pace;
    sprite = l.side;
    xscale = -fullScale;
    frameSpeed = walkFrames;
}

void fb2Vuvudu::step() {
    auto& w = world();
    depth = -y;
    const john* j = w.first<john>();
    if (inTheRiteRoom(w)) {
        if (phase == Phase::comingDown) {
            // Down the stairs at the top of the room.
            setVspeed(downSpeed);
            frameSpeed = walkFrames;
            if (y > inTheRoomBelow) {
                phase = Phase::inTheRoom;
                cameIn();
            }
            return;
        }
        // after() moves them by writing x and y, so any speed left from the stairs would be added
        // to it and pull them downward.
        setVspeed(0);
        // Decided afresh each step: they follow only while John is above wayOutAbove and stop if
        // he comes back down. The last value goes with them out of the room and keeps them
        // following through the cellar.
        followJohn = j && j->y < wayOutAbove ? 1 : 0;
        if (followJohn == 1)
            after(*j);
        else
            standStill();
        return;
    }
    setVspeed(0);
    if (w.room() == rm_1986_kitchen2) {
        const FB2_kitchenTrig* trig = w.first<FB2_kitchenTrig>();
        // The zone is gone after its talk, but followJohn stays 0, since only the ritual room's
        // branch sets it to 1.
        if (trig && trig->triggered == 1) followJohn = 0;
    }
    if (followJohn == 1) {
        if (j) after(*j);
        return;
    }
    goHome();
}

namespace {
constexpr fb2Vuvudu::Looks bobLooks{.front = spr_bob_FRONT,
                                    .back = spr_bob_BACK,
                                    .side = spr_bob_SIDEa,
                                    .stopsWithin = 40,
                                    .homeX = 473,
                                    .homeY = 583,
                                    .homeWithin = 10};
constexpr fb2Vuvudu::Looks cindyLooks{.front = spr_cindy_FRONT,
                                      .back = spr_cindy_BACK,
                                      .side = spr_cindy_SIDEa,
                                      .stopsWithin = 80,
                                      .homeX = 300,
                                      .homeY = 613,
                                      .homeWithin = 20};

/// Amy in the chair once it has her, and Amy on the ritual night.
bool amyTearsAtThePicture(const engine::World& w) {
    return w.exists<CINE_amyInChair_c>() || w.exists<CINE_FB2Amy>();
}
const shell::Fill amySplits{splitMoments(), SplitMoment{&amyTearsAtThePicture}};
} // namespace

const fb2Vuvudu::Looks& FB2_bob::looks() const { return bobLooks; }
const fb2Vuvudu::Looks& FB2_cindy::looks() const { return cindyLooks; }
// Bob's arrival carries the scene on: this line ends in Allred's last one, which opens the way
// out.
void FB2_bob::cameIn() { world().create<FB2_AmyMother>(0, 0); }

// ---- The lines ---------------------------------------------------------------------------------

namespace {

constexpr kit::LineRules big(int n, engine::Colour c, double steps, bool japaneseTaller = false) {
    return tallLine(spokenLine(n, c, kit::LineEnd::waited, kit::lineSteps(steps)), japaneseTaller);
}
/// A reading: the same Latin words and recording in every language.
constexpr kit::LineRules latin(std::string_view words, engine::SoundId recording, double steps,
                               bool japaneseTaller) {
    // Number 0 is no line of the dialogue file; the fixed text and voice stand in for what a
    // number would look up.
    kit::LineRules r = big(0, johnColour, steps, japaneseTaller);
    r.fixedText = words;
    r.fixedVoice = recording;
    return r;
}

constexpr kit::LineRules allredA = big(43, allredColour, 45);
constexpr kit::LineRules allredB = big(44, allredColour, 60);
constexpr kit::LineRules john1 =
    latin("Exorcizo te, creatura#salis. Adjuro te,#maledicte diabole.", sfx_FB2_latin1, 75, true);
constexpr kit::LineRules john2 =
    latin("Adjuro te, serpens,#discedas ab hoc virgo.", sfx_FB2_latin2, 60, false);
constexpr kit::LineRules john3 =
    latin("Exorcizo te per Deum#vivum, phantasma.", sfx_FB2_latin3, 60, false);
constexpr kit::LineRules john4 =
    latin("En nomine Jesu Christi,#qui venturus est judicare#vivos et mortuos.", sfx_FB2_latin4, 90,
          true);
constexpr kit::LineRules amyMother =
    spokenLine(45, amyColour, kit::LineEnd::waited, kit::lineSteps(30));
constexpr kit::LineRules allredC = big(46, allredColour, 75);

} // namespace

const kit::LineRules& FB2_Allred_a::rules() const { return allredA; }
const kit::LineRules& FB2_Allred_b::rules() const { return allredB; }
void FB2_Allred_b::ended() { world().create<FB2_ritualeRomanum>(bookX, bookY); }
const kit::LineRules& FB2_John1::rules() const { return john1; }
const kit::LineRules& FB2_John2::rules() const { return john2; }
const kit::LineRules& FB2_John3::rules() const { return john3; }
const kit::LineRules& FB2_John4::rules() const { return john4; }

void FB2_John4::ended() {
    // Made without a check, so this has to run before destroyed(), which then finds both and adds
    // no second pair.
    world().create<FB2_bob>(bobX, aboveTheRoom);
    world().create<FB2_cindy>(cindyX, aboveTheRoom);
}

void FB2_John4::destroyed() {
    // A reading cut short still brings them.
    auto& w = world();
    if (!w.exists<FB2_bob>()) w.create<FB2_bob>(bobX, aboveTheRoom);
    if (!w.exists<FB2_cindy>()) w.create<FB2_cindy>(cindyX, aboveTheRoom);
}

const kit::LineRules& FB2_AmyMother::rules() const { return amyMother; }
void FB2_AmyMother::ended() { world().create<FB2_Allred_c>(0, 0); }
const kit::LineRules& FB2_Allred_c::rules() const { return allredC; }
void FB2_Allred_c::ended() {
    auto& w = world();
    // Destroying the barrier opens the way now; FB2_A keeps it open on later entries, and stops
    // the opening shot and the save from coming again.
    w.destroy<barrierDOWN>();
    ch3(w).FB2_A = 1;
}

VORSA_OBJECT(CH3_FB2Save1);
VORSA_OBJECT(CH3_allred2);
VORSA_OBJECT(FB2_amy);
VORSA_OBJECT(FB2_ritualeRomanum);
VORSA_OBJECT(CINE_FB2Amy);
VORSA_OBJECT(CINE_FB2John_a);
VORSA_OBJECT(CINE_FB2John_b);
VORSA_OBJECT(fb2Vuvudu);
VORSA_OBJECT(FB2_bob);
VORSA_OBJECT(FB2_cindy);
VORSA_OBJECT(FB2_line);
VORSA_OBJECT(FB2_Allred_a);
VORSA_OBJECT(FB2_Allred_b);
VORSA_OBJECT(FB2_John1);
VORSA_OBJECT(FB2_John2);
VORSA_OBJECT(FB2_John3);
VORSA_OBJECT(FB2_John4);
VORSA_OBJECT(FB2_AmyMother);
VORSA_OBJECT(FB2_Allred_c);

} // namespace chapter3
