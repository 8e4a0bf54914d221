/*
 * Gives the test player and his body their rules. Both draw on one kill road, which names the body
 * to leave and the death room.
 */
#include "chapter2/cemetery_fixture.hpp"

#include "assets/chapter2/sprites.hpp"

namespace fixture {

namespace {

const kit::KillRoad& deathRoad() {
    // Built on the first call and kept for the whole run, so the pointer handed to PlayerRules
    // stays good.
    static const kit::KillRoad r = [] {
        kit::KillRoad made;
        made.body = engine::Type::of<cemBody>();
        made.rules.deathRoom = rm_CH2_mortem;
        return made;
    }();
    return r;
}

} // namespace

const kit::KillRules& cemBody::ownRules() const { return deathRoad().rules; }

const kit::PlayerRules& cemWalker::rules() const {
    static const kit::PlayerRules r{.facings = chapter2::johnFacings(),
                                    .walls = engine::Type::of<chapter2::CH2_COLL>(),
                                    .killRoad = &deathRoad()};
    return r;
}

void cemWalker::created() {
    lastdir = spr_CH2_johnDOWN;
    sprite = spr_CH2_johnDOWN;
    frameSpeed = 0;
}

VORSA_OBJECT(cemBody);
VORSA_OBJECT(cemWalker);

} // namespace fixture
