/*
 * Runs a floor puzzle of numbered stones. Each stone reports John's touch to the CH2_B3HANDLER,
 * which holds the last right stone, the outcome and the countdown that the eye and the horror
 * read. A wrong touch starts the countdown, and the start stone calls it off. The ninth stone sets
 * CH2_B3 in the chapter's state; from then on the stones destroy themselves as they are made, and
 * the way is opened as the handler is made.
 */
#include "chapter2/church/floor.hpp"

#include "chapter2/church/props.hpp"
#include "chapter2/demons/family.hpp"
#include "chapter2/death.hpp"
#include "chapter2/music.hpp"
#include "chapter2/state.hpp"

#include "kit/zone.hpp"

#include "engine/world.hpp"

#include "assets/chapter2/church.hpp"
#include "assets/chapter2/sfx.hpp"

namespace chapter2 {

namespace {

void showBackdrop(engine::World& w, double alpha) {
    w.each<CH2_BEAUT_basement03>([&](CH2_BEAUT_basement03& b) { b.alpha = alpha; });
}

void openTheWay(engine::World& w) {
    w.destroy<CH2_deadHand>();
    w.destroy<CH2_barrierRIGHT>();
}

} // namespace

void CH2_B3HANDLER::created() {
    auto& w = world();
    if (ch2(w).CH2_B3 == 1) openTheWay(w);
    clear = inProgress;
    deathTimer = 0;
    lastTrig = 0;
}

void CH2_B3HANDLER::roomStart() {
    // The hand at the far door stands there from the first, whatever hid it as it was made:
    // it is what bars the way.
    world().each<CH2_deadHand>([](CH2_deadHand& h) { h.alpha = 1; });
}

void CH2_B3HANDLER::step() {
    if (clear == failed) {
        // The timer is raised after the test, so the kill falls on the one step where it reads 75
        // and not on those after it. fail() does not zero the timer: it relies on the last branch
        // having held it at 0 until then.
        if (deathTimer == deathAt) CH2_killJohn(world());
        deathTimer += 1;
    } else if (clear == solved) {
        openTheWay(world());
    } else {
        deathTimer = 0;
    }
}

void CH2_B3HANDLER::fail() {
    if (clear == failed) return;
    auto& w = world();
    clear = failed;
    w.sound().play(countDownTune, false, musicPriority);
    showBackdrop(w, 0);
    if (!w.exists<CH2_barrierLEFT>()) w.create<CH2_barrierLEFT>(wayBackX, wayBackY);
}

void CH2_B3HANDLER::cancel() {
    auto& w = world();
    showBackdrop(w, 1);
    stopIfPlaying(w, countDownTune);
    // Made before deathTimer is zeroed, because the horror picks its first frame from it.
    w.create<CH2_basementHorror>(0, 0);
    deathTimer = 0;
    clear = inProgress;
    lastTrig = 0;
    w.destroy<CH2_barrierLEFT>();
}

void CH2_B3trig::created() {
    kit::takeZoneShape(*this);
    if (ch2(world()).CH2_B3 == 1) destroy();
}

void CH2_B3trig::touch(kit::Player&) {
    auto& w = world();
    auto* floor = w.first<CH2_B3HANDLER>();
    if (!floor) return;
    const int n = number();
    if (n == start) {
        if (floor->clear == CH2_B3HANDLER::failed)
            floor->cancel();
        else if (floor->clear == CH2_B3HANDLER::solved)
            destroy();
        return;
    }
    // Once the floor has failed, no stone but the start has any effect. While it is in progress
    // the stone last counted may be touched again at no cost, but going back is wrong: with
    // lastTrig at 4, stone 5 moves it on, 4 does nothing, and 3 or 6 fails.
    if (floor->clear != CH2_B3HANDLER::inProgress) return;
    if (n == wrong) {
        floor->fail();
    } else if (n == goal) {
        if (floor->lastTrig == goal - 1 || floor->lastTrig == goal) {
            ch2(w).CH2_B3 = 1;
            floor->clear = CH2_B3HANDLER::solved;
            play(sfx_CH2_itempickup);
            floor->lastTrig = goal;
        } else {
            floor->fail();
        }
    } else if (floor->lastTrig == n - 1) {
        floor->lastTrig = n;
    } else if (floor->lastTrig != n) {
        floor->fail();
    }
}

void CH2_BEAUT_basement03::created() {
    sprite = spr_CH2_BEAUT_basement03;
    frameSpeed = 0;
    depth = 900;
}

void CH2_eyeTrig::created() {
    sprite = spr_CH2_eye;
    alpha = 0;
    depth = -y;
}

void CH2_eyeTrig::step() {
    const auto* floor = world().first<CH2_B3HANDLER>();
    alpha = floor && floor->clear == CH2_B3HANDLER::failed ? 1 : 0;
}

void CH2_basementHorror::created() {
    sprite = spr_CH2_basementHorror;
    frameSpeed = 0.5;
    depth = CH2_closeLook::atDepth;
    const auto* floor = world().first<CH2_B3HANDLER>();
    const int ran = floor ? floor->deathTimer : 0;
    // It is gone at frame 3 and moves half a frame a step, so a run of 10 steps starts it at frame
    // 2 with about two steps to show, and a run of 60 at frame 0 with about six.
    frame = ran < CH2_B3HANDLER::midFrom ? 2 : ran < CH2_B3HANDLER::lateFrom ? 1 : 0;
}

void CH2_basementHorror::step() {
    if (frame >= gone) destroy();
}

void CH2_occultClock::created() {
    sprite = spr_CH2_occultClock;
    depth = -y;
}

void CH2_occultClock::step() {
    auto& w = world();
    const auto* john = kit::player(w);
    if (!john) return;
    showLook(w, engine::Type::of<CH2_CL_occultClock>(),
             engine::World::boxDistance(*this, *john) < within);
}

engine::SpriteId CH2_CL_occultClock::picture() const { return spr_CH2_CL_occultClock; }

VORSA_OBJECT(CH2_B3HANDLER);
VORSA_OBJECT(CH2_B3trig);
VORSA_OBJECT(CH2_B3trig00);
VORSA_OBJECT(CH2_B3trig01);
VORSA_OBJECT(CH2_B3trig02);
VORSA_OBJECT(CH2_B3trig03);
VORSA_OBJECT(CH2_B3trig04);
VORSA_OBJECT(CH2_B3trig05);
VORSA_OBJECT(CH2_B3trig06);
VORSA_OBJECT(CH2_B3trig07);
VORSA_OBJECT(CH2_B3trig08);
VORSA_OBJECT(CH2_B3trig09);
VORSA_OBJECT(CH2_B3trig10);
VORSA_OBJECT(CH2_BEAUT_basement03);
VORSA_OBJECT(CH2_eyeTrig);
VORSA_OBJECT(CH2_basementHorror);
VORSA_OBJECT(CH2_occultClock);
VORSA_OBJECT(CH2_CL_occultClock);

} // namespace chapter2
