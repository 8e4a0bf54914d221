#include "kit/close_look.hpp"

namespace kit {

void closeLook::show(engine::SpriteId picture, double scale, double atDepth) {
    sprite = picture;
    frame = 0;
    frameSpeed = 0;
    xscale = yscale = scale;
    lookDepth = depth = atDepth;
}

void closeLook::step() { depth = lookDepth; }

VORSA_OBJECT(closeLook);

} // namespace kit
