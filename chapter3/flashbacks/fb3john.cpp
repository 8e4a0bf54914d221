/*
 * Lays a figure of 1986 over John, who goes on walking unseen. Creating it sets his alpha to 0 and
 * destroying it sets it back to 1; in between it copies his place, pose and frame at the end of
 * each step.
 */
#include "chapter3/flashbacks/fb3john.hpp"

#include "chapter3/core/john.hpp"

#include "engine/world.hpp"

#include "assets/chapter1/sprites.hpp"
#include "assets/chapter3/sprites.hpp"

namespace chapter3 {

namespace {

/// The poses of 1986 for John's own; a sprite that is none of them leaves the figure's as it is.
struct Look {
    engine::SpriteId now, then;
};
constexpr Look looks[] = {
    {spr_johnDOWN, spr_CH1_johnDOWN},   {spr_johnUP, spr_CH1_johnUP},
    {spr_johnRIGHT, spr_CH1_johnRIGHT}, {spr_johnLEFT, spr_CH1_johnLEFT},
    {spr_johnCROSS, spr_CH1_johnCROSS},
};

} // namespace

double CH3_FBcrossJohn::pace() const { return john::ownPace; }

void CH3_FBcrossJohn::created() {
    sprite = spr_johnDOWN;
    frameSpeed = 0;
    beginInput = 0;
    if (john* j = world().first<john>()) j->alpha = 0;
    depth = -y;
}

void CH3_FBcrossJohn::endStep() {
    const john* j = world().first<john>();
    if (j) {
        // The step that sees the first input goes straight on to the copying below, so the figure
        // does not start a step behind him.
        if (beginInput == 0 && (j->moving > 0 || j->Key_Cross)) beginInput = 1;
        if (beginInput == 0) {
            // John as he came in, where he came in.
            sprite = spr_johnDOWN;
        } else {
            x = j->x;
            y = j->y;
            for (const Look& look : looks)
                if (j->sprite == look.now) {
                    sprite = look.then;
                    break;
                }
            // Copied even when no pose matched, so the figure's earlier sprite then runs on John's
            // frame.
            frame = j->frame;
        }
    }
    depth = -y;
}

void CH3_FBcrossJohn::destroyed() {
    if (john* j = world().first<john>()) j->alpha = 1;
}

void freeJohnInTheDream(engine::World& w) {
    john* j = w.first<john>();
    if (!j) return;
    j->canmove = 1;
    j->alpha = w.exists<CH3_FBcrossJohn>() ? 0 : 1;
}

// The figure persists from room to room, so a second entry finds the first one and adds none.
void dreamFigure(engine::World& w) {
    const john* j = w.first<john>();
    if (!j || w.exists<CH3_FBcrossJohn>()) return;
    w.create<CH3_FBcrossJohn>(j->x, j->y, j->depth);
}

VORSA_OBJECT(CH3_FBcrossJohn);

} // namespace chapter3
