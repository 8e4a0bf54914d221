/*
 * Plays the riot in front of the clinic, from when JEFFREYKILLED is set until COPRIOT is. The
 * cop's step moves through its phases in order, taking him past the crowd to the porch and off the
 * right of the room, with John held throughout. The thralls get no signal from him: each watches
 * his x and bolts once it is past breaksAt. As he leaves he sets COPRIOT, and from then on the
 * cop, the crowd and the save destroy themselves on creation.
 */
#include "chapter3/clinic/riot.hpp"

#include "chapter3/clinic/cops.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"

#include "shell/overlays.hpp"

#include "engine/assets.hpp"
#include "engine/world.hpp"

#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/town.hpp"

namespace chapter3 {

namespace {

constexpr double scale = 6.75;

bool crowdOut(const engine::World& w) {
    const auto& s = ch3(w);
    return s.JEFFREYKILLED == 1 && s.COPRIOT == 0;
}

} // namespace

// ---- The cop ------------------------------------------------------------------------------

void CH3_riotCop::created() {
    auto& w = world();
    const auto& s = ch3(w);
    // Tested before anything else changes, so when there is no riot to play the other cop stays
    // and John keeps his freedom.
    if (s.JEFFREYKILLED == 0 || s.COPRIOT == 1) {
        destroy();
        return;
    }
    // The cop who came out with John is this one now.
    w.destroy<CH3_cop>();
    if (john* j = w.first<john>()) j->canmove = 0;
    depth = -y;
    sprite = spr_copWalkSide;
    frameSpeed = 0;
}

void CH3_riotCop::step() {
    auto& w = world();
    depth = -y;
    // He holds John where he stands, whatever frees him meanwhile.
    john* j = w.first<john>();
    if (j && j->canmove == 1) j->canmove = 0;
    constexpr double shoutsAfter = 22.5;
    constexpr double crowdX = 862, crowdFrom = 840;
    constexpr double porchX = 996, porchY = 775, atThePorch = 990;
    constexpr int aimsFor = 22;
    constexpr double offTheStreet = 200;
    switch (phase) {
    case Phase::waits:
        if (++t > shoutsAfter) {
            w.create<cop_damnHippies>(0, 0);
            phase = Phase::toTheCrowd;
        }
        break;
    case Phase::toTheCrowd:
        frameSpeed = 0.5;
        moveToward(crowdX, y, moveSpeed);
        if (x > crowdFrom) phase = Phase::toThePorch;
        break;
    case Phase::toThePorch:
        moveToward(porchX, porchY, moveSpeed);
        if (x > atThePorch) {
            // t still holds 23 from the first pause; left there, the aim would end on its first
            // step instead of its 22nd.
            t = 0;
            phase = Phase::aims;
        }
        break;
    case Phase::aims:
        setSpeed(0);
        sprite = spr_copShoot;
        frameSpeed = 0;
        if (++t >= aimsFor) phase = Phase::after;
        break;
    case Phase::after:
        sprite = spr_copWalkSide;
        frameSpeed = 0.5;
        moveToward(w.roomWidth() + offTheStreet, y, moveSpeed);
        if (x > w.roomWidth()) {
            // The hold at the top of this step has already run and he is destroyed below, so the
            // release lasts.
            if (j) j->canmove = 1;
            ch3(w).COPRIOT = 1;
            destroy();
        }
        break;
    }
}

// ---- The crowd ----------------------------------------------------------------------------

void riotThrall::created() {
    if (!crowdOut(world())) {
        destroy();
        return;
    }
    sprite = spr_thrallRiot;
    xscale = yscale = scale;
    frameSpeed = 0;
    depth = -y;
}

void riotThrall::step() {
    auto& w = world();
    ++t;
    if (flee == 0) {
        // Fists up and down, each in his own time.
        constexpr int shakesEvery = 4;
        if (t % shakesEvery == 0) sprite = sprite == spr_thrallRiot ? spr_thrall : spr_thrallRiot;
        // With no cop in the room nobody flees.
        if (const auto* cop = w.first<CH3_riotCop>(); cop && cop->x > breaksAt) flee = 1;
        return;
    }
    sprite = spr_thrall;
    frame = 1;
    if (t % 2 == 0) xscale = -xscale;
    constexpr double runs = 20;
    x += runs;
    const auto* info = w.sprite(sprite);
    // Measured with the constant, because xscale changes sign as he runs.
    const double width = info ? info->width * scale : 0;
    if (x > w.roomWidth() + width) destroy();
}

void flamesAtBodies::created() {
    auto& w = world();
    sprite = spr_flamesAtBodies;
    xscale = yscale = scale;
    depth = -y;
    // In any other room they stay, unseen but animating, whatever the flags say.
    if (w.room() != rm_clinicEXT01) {
        alpha = 0;
        frameSpeed = 0.5;
        return;
    }
    // COPRIOT is not asked here, so they burn on after the crowd has gone.
    if (ch3(w).JEFFREYKILLED == 0) {
        destroy();
        return;
    }
    frameSpeed = 0.25;
}

void CH3_clinicSave1::created() {
    auto& w = world();
    if (!crowdOut(w)) {
        destroy();
        return;
    }
    w.create<shell::blackScrn>(0, 0);
    CH3_writeSave(w, true);
}

VORSA_OBJECT(CH3_riotCop);
VORSA_OBJECT(riotThrall);
VORSA_OBJECT(flamesAtBodies);
VORSA_OBJECT(CH3_clinicSave1);

} // namespace chapter3
