#include "chapter2/john.hpp"

#include "chapter2/death.hpp"

#include "kit/stand_in.hpp"

#include "assets/chapter2/sprites.hpp"

#include <algorithm>

namespace chapter2 {

namespace {

/// The lime that a spared John flickers to, every other step (hue 60 of 255, full saturation
/// and value; red in the low byte).
constexpr engine::Colour sparedTint = 0x00FF80;

} // namespace

const kit::Facings& johnFacings() {
    static const kit::Facings f{spr_CH2_johnDOWN, spr_CH2_johnUP, spr_CH2_johnRIGHT,
                                spr_CH2_johnLEFT, spr_CH2_johnCROSS};
    return f;
}

const kit::PlayerRules& johnRules() {
    static const kit::PlayerRules rules{.facings = johnFacings(),
                                        .walls = engine::Type::of<CH2_COLL>(),
                                        .blocked = &CH2_coldircheck,
                                        .killRoad = &CH2_death().road()};
    return rules;
}

void CH2_coldircheck(engine::Instance&) {}

double CH2_john::paceNow() const {
    // The pace of the double over him: of the fastest, should two ever stand in at once (the
    // wretch outruns the priest).
    double pace = 0;
    world().each<kit::johnStandIn>(
        [&](const kit::johnStandIn& s) { pace = std::max(pace, s.pace()); });
    return pace > 0 ? pace : ownPace;
}

void CH2_john::created() {
    lastdir = spr_CH2_johnDOWN;
    sprite = spr_CH2_johnDOWN;
    frameSpeed = 0;
    setDirection(270);
    walkspeed = paceNow();
}

void CH2_john::step() {
    // Whatever another object wrote, he walks at his pace while he can move.
    if (canmove != 0) walkspeed = paceNow();
    walkOn(true);
    depth = -y;
    stopAtWalls();
    slideOnSlopes();
    colour = debugInvincible != 0 && world().steps() % 2 == 0 ? sparedTint : engine::white;
}

void CH2_john::slideOnSlopes() {
    bool footing = false;
    world().each<kit::johnStandIn>(
        [&](const kit::johnStandIn& s) { footing = footing || s.keepsFooting(); });
    if (footing) return;
    double push = 0;
    if (placeMeeting<CH2_ditchSlope>(x, y))
        push = CH2_ditchSlope::push;
    else if (placeMeeting<CH2_ditchSlope2>(x, y))
        push = CH2_ditchSlope2::push;
    // The bank never carries him into a wall: a slope that ends in one leaves him standing.
    if (push == 0 || placeMeeting<CH2_COLL>(x + hspeed() + push, y + vspeed())) return;
    setHspeed(hspeed() + push);
}

const kit::FacingSprites* CH2_holy::facingSprites() const {
    static const kit::FacingSprites reach{spr_CH2_actualHolyDOWN, spr_CH2_actualHolyUP,
                                          spr_CH2_actualHolyRIGHT, spr_CH2_actualHolyLEFT};
    return &reach;
}

void CH2_holy::created() {
    sprite = spr_CH2_actualHolyDOWN;
    lit = fresh;
}

void CH2_holy::draw() {
    if (lit == 1) drawSelf();
}

int CH2_holy::whenUp(int flag, bool held, bool released) const {
    // A release always puts it out. A lit cross whose button is no longer held is out too,
    // though its release went unseen while the world stood frozen; a fresh aura keeps its 3
    // until the button is first pressed or let go.
    if (released) return 0;
    if (!held && flag != fresh) return 0;
    return flag;
}

VORSA_OBJECT(CH2_COLL);
VORSA_OBJECT(CH2_ditchSlope);
VORSA_OBJECT(CH2_ditchSlope2);
VORSA_OBJECT(CH2_john);
VORSA_OBJECT(CH2_holy);

} // namespace chapter2
