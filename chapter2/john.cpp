#include "chapter2/john.hpp"

#include "kit/stand_in.hpp"

#include "assets/chapter1/sprites.hpp"
#include "assets/chapter2/sprites.hpp"

namespace chapter2 {

namespace {

constexpr double ownPace = 10; ///< px a step with no double standing in

} // namespace

const kit::Facings& johnFacings() {
    static const kit::Facings f{spr_CH2_johnDOWN, spr_CH2_johnUP, spr_CH2_johnRIGHT,
                                spr_CH2_johnLEFT, spr_CH2_johnCROSS};
    return f;
}

const kit::PlayerRules& johnRules() {
    static const kit::PlayerRules rules{.facings = johnFacings(),
                                        .walls = engine::Type::of<CH2_COLL>(),
                                        .blocked = &CH2_coldircheck};
    return rules;
}

void CH2_coldircheck(engine::Instance&) {}

void CH2_john::created() {
    lastdir = spr_CH2_johnDOWN;
    sprite = spr_CH2_johnDOWN;
    frameSpeed = 0;
    setDirection(270);
}

void CH2_john::step() {
    if (canmove != 0) {
        const auto* standIn = world().first<kit::StandIn>();
        walkspeed = standIn ? standIn->pace() : ownPace;
    }
    walkOn(true);
    depth = -y;
    stopAtWalls();
}

void CH2_holy::created() {
    sprite = spr_CH1_holy;
    lit = fresh;
}

VORSA_OBJECT(CH2_COLL);
VORSA_OBJECT(CH2_john);
VORSA_OBJECT(CH2_holy);

} // namespace chapter2
