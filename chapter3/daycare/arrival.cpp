// The daycare's lot and its front: John's car coming in past the police car that pulls out, the
// question at its door that ends the day, and the yard of the standoff, where the police wait
// behind their cars for whatever comes out of the front door.

#include "chapter3/daycare/daycare.hpp"

#include "chapter3/core/death.hpp"
#include "chapter3/core/effects.hpp"
#include "chapter3/core/state.hpp"

#include "shell/overlays.hpp"
#include "shell/pad.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/daycare.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/town.hpp"

#include <array>

namespace chapter3 {

namespace {

constexpr double artScale = 6.75;

} // namespace

// ---- John's car ---------------------------------------------------------------------------

void DaycareJohnCar::created() {
    auto& w = world();
    sprite = spr_aptCar;
    // It comes in from the road on the right, nose to the left.
    xscale = -artScale;
    yscale = artScale;
    frameSpeed = 0;
    depth = -y;
    if (ch3(w).DCPARK == 1) {
        x = parkedX;
        y = parkedY;
        standParked();
        return;
    }
    arrival.driveIn(*this, path_DCbegin, driveSpeed);
}

void DaycareJohnCar::standParked() {
    frame = 1;
    world().create<DCCarTrig>(x, y).overTheFrontDoors(*this, DCCarTrig::doorWidth,
                                                      DCCarTrig::fromBehind, DCCarTrig::fromBefore);
}

void DaycareJohnCar::step() {
    depth = -y;
    auto& w = world();
    if (ch3(w).DCPARK == 1) return;
    if (!arrival.step(*this, johnX, johnY)) return;
    ch3(w).DCPARK = 1;
    standParked();
}

void DCCarTrig::created() {
    carTrig::created();
    canApproach = 0;
}
engine::RoomId DCCarTrig::room() const { return rm_DC_start; }
engine::Type DCCarTrig::prompt() const { return engine::Type::of<DCLeavePrompt>(); }

void DCLeavePrompt::drive() { world().goTo(rm_roadOutro); }

// ---- The police car that leaves -------------------------------------------------------------

void DCstartCopCar::created() {
    if (ch3(world()).DCPARK == 1) {
        destroy();
        return;
    }
    sprite = spr_DC_copCar;
    xscale = yscale = artScale;
    frameSpeed = 0;
    depth = -y;
    phase = Phase::waiting;
}

void DCstartCopCar::step() {
    auto& w = world();
    depth = -y;
    if (phase == Phase::waiting) {
        const auto* car = w.first<DaycareJohnCar>();
        if (!car || car->x >= startsBelow * w.roomWidth()) return;
        phase = Phase::leaving;
        setVspeed(backOut);
        return;
    }
    setHspeed(-away);
    if (y > roadFrom) setVspeed(climb);
}

void DC_bgmCheck::step() {
    auto& w = world();
    constexpr int musicPriority = 2;
    if (w.exists<john>() && w.room() == rm_DC_start && !w.sound().playing(bgm_CHIII_overworld))
        w.sound().play(bgm_CHIII_overworld, true, musicPriority);
}

// ---- The yard of the standoff ---------------------------------------------------------------

void standOffCopCar::created() {
    sprite = spr_DC_copCar;
    xscale = yscale = artScale;
    frame = world().random().range(0, 1);
    constexpr double flashing = 0.25;
    frameSpeed = flashing;
    depth = -y;
}

void policeTape::created() {
    sprite = spr_DC_policeTape;
    // Its length is as it was laid out.
    yscale = artScale;
    frameSpeed = 0;
    constexpr double aboveItsPosts = 10;
    depth = -y - aboveItsPosts;
}

void daycare_a::created() {
    sprite = spr_DC_front;
    xscale = yscale = artScale;
    frameSpeed = 0;
    depth = -y;
}

namespace {
constexpr int hesGottaGunLine = 107;
}

const kit::LineRules& cop_hesGottaGun::rules() const {
    static constexpr kit::LineRules gun = voiceGated(chapter3::spokenLine(
        hesGottaGunLine, copColour, kit::LineEnd::waited, kit::lineSteps(37.5)));
    return gun;
}

void cop_hesGottaGun::ended() { ch3(world()).DC_OPENFIRE = 1; }

namespace {
constexpr shell::VoiceLine daycareRecordings[] = {
    {hesGottaGunLine, vo_CH3_107, vo_JP_CH3_107},
};
const VoiceFill daycareVoices{daycareRecordings};
} // namespace

void standOffCop::created() {
    // He faces the way he was placed: mirrored, he aims to the left.
    sprite = spr_copShoot;
    frameSpeed = 0;
    depth = -y;
    t = world().random().range(1, 5);
}

void standOffCop::step() {
    auto& w = world();
    depth = -y;
    if (ch3(w).DC_OPENFIRE != 1) return;
    if (t > 0) {
        --t;
        return;
    }
    w.create<standoffBullet>(x + muzzleX * xscale, y + muzzleY);
    constexpr int shotPriority = 1;
    w.sound().play(sfx_shoot, false, shotPriority);
    // Eleven is twice as likely as the others.
    constexpr std::array<int, 5> nextShot{-2, 1, 0, 1, 2};
    constexpr int shotEvery = 10;
    t = shotEvery + nextShot[static_cast<std::size_t>(w.random().range(0, 4))];
}

void standoffBullet::created() {
    auto& w = world();
    depth = -2000;
    const auto* cop = w.nearest<standOffCop>(x, y);
    if (!cop) {
        destroy();
        return;
    }
    sprite = spr_copBullet;
    frameSpeed = 0;
    xscale = artScale * cop->xscale;
    yscale = artScale;
    setHspeed(xscale < 0 ? -speed : speed);
    t = 0;
}

void standoffBullet::step() {
    auto& w = world();
    if (!w.exists<standOffCop>()) {
        destroy();
        return;
    }
    // The shot is felt on the pad, fading over its first steps.
    if (t < rumbleSteps) {
        constexpr std::array<double, rumbleSteps> felt{0.5, 0.4, 0.3, 0.2, 0.1, 0};
        shell::ZQ_rumble(w, felt[static_cast<std::size_t>(t)]);
        ++t;
    }
}

void standoffBullet::touch(john&) {
    auto& w = world();
    if (!w.exists<CINE_deathByCop>()) w.create<CINE_deathByCop>(0, 0);
    destroy();
}

void CINE_deathByCop::created() {
    constexpr double overTheYard = -5000;
    begin(spr_CINE_deathByCop, artScale, overTheYard, Skip::never);
    frameSpeed = 1;
}

void CINE_deathByCop::finish() { killJohn(world()); }

VORSA_OBJECT(DaycareJohnCar);
VORSA_OBJECT(DCstartCopCar);
VORSA_OBJECT(DC_bgmCheck);
VORSA_OBJECT(DCCarTrig);
VORSA_OBJECT(DCLeavePrompt);
VORSA_OBJECT(standOffCopCar);
VORSA_OBJECT(policeTape);
VORSA_OBJECT(daycare_a);
VORSA_OBJECT(cop_hesGottaGun);
VORSA_OBJECT(standOffCop);
VORSA_OBJECT(standoffBullet);
VORSA_OBJECT(CINE_deathByCop);

} // namespace chapter3
