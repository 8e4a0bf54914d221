/*
 * Keeps a picture at the room's middle while the player stands within a prop's band, and removes
 * it once he is outside.
 */
#include "kit/close_look.hpp"

#include "kit/player.hpp"
#include "kit/zone.hpp"

namespace kit {

void closeLook::show(engine::SpriteId picture, double scale, double atDepth) {
    sprite = picture;
    frame = 0;
    frameSpeed = 0;
    xscale = yscale = scale;
    lookDepth = depth = atDepth;
}

void closeLook::step() { depth = lookDepth; }

void inspectable::created() {
    if (!sprite.valid() && !mask.valid()) takeZoneShape(*this);
}

void inspectable::step() {
    auto& w = world();
    const Player* p = player(w);
    if (!p) return;
    const engine::Type look = picture();
    const bool near = engine::World::boxDistance(*this, *p) < band() &&
                      (!facingAway() || p->sprite != p->rules().facings.down);
    if (!near) {
        // Runs in every step he is out of reach and goes by type, so props sharing a room need
        // different picture types.
        w.destroy(look);
        return;
    }
    if (!w.exists(look)) w.create(look, w.roomWidth() / 2.0, w.roomHeight() / 2.0);
}

VORSA_OBJECT(closeLook);
VORSA_OBJECT(inspectable);

} // namespace kit
