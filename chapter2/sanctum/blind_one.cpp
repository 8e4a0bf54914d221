/*
 * Moves a hunter that closes on the player until a cross touches it, then backs away until he is
 * far enough off, with one phase field both steering the movement and deciding whether contact
 * kills.
 */
#include "chapter2/sanctum/blind_one.hpp"

#include "chapter2/john.hpp"
#include "chapter2/sanctum/scares.hpp"

#include "engine/world.hpp"

#include "assets/chapter2/sanctum.hpp"

namespace chapter2 {

namespace {

/// They feel their way round the halls' stone, turning sharply and on the spot.
constexpr engine::SteerSettings feeling{
    .maxTurn = 180, .turnStep = 5, .lookAhead = 5, .turnOnSpot = true};

} // namespace

void CH2_blindOne::created() {
    if (garciaWalksWithJohn(world())) {
        destroy();
        return;
    }
    sprite = spr_CH2_blindOne;
    frameSpeed = 0;
    frame = 0;
    depth = -y;
}

void CH2_blindOne::step() {
    depth = -y;
    const kit::Player* john = kit::player(world());
    if (!john) {
        frameSpeed = 0;
        frame = 0;
        return;
    }
    // Tested before the movement is chosen, so the cross turns it within the same step.
    if (phase == Phase::hunting && touching<kit::Cross>()) phase = Phase::fleeing;
    if (phase == Phase::hunting)
        hunt(*john);
    else
        flee(*john);
    // It turns its blank face to where he breathes; the sprite looks left.
    xscale = john->x > x ? -1 : 1;
}

void CH2_blindOne::hunt(const kit::Player& john) {
    frameSpeed = 0;
    frame = 0;
    stepToward(john.x, john.y, aggroSpeed, feeling, engine::Type::of<CH2_COLL>());
}

void CH2_blindOne::flee(const kit::Player& john) {
    frameSpeed = 1;
    auto& w = world();
    // The pushes below still run in this step; hunting resumes in the next.
    if (w.boxDistance(*this, john.x, john.y) > calmAt) phase = Phase::hunting;
    // The negative fleeSpeed turns the approach into a retreat; with CH2_HOLYON set it makes two
    // moves of 15, not one of 30.
    const int pushes = CH2_HOLYON(w) != 0 ? 2 : 1;
    for (int i = 0; i < pushes; ++i)
        stepToward(john.x, john.y, fleeSpeed, feeling, engine::Type::of<CH2_COLL>());
}

void CH2_blindOne::touch(kit::Player& player) {
    if (phase == Phase::hunting) player.kill();
}

VORSA_OBJECT(CH2_blindOne);

} // namespace chapter2
