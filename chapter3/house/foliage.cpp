#include "chapter3/house/foliage.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/house.hpp"

namespace chapter3 {

void foliage::created() {
    xscale = yscale = scale;
    frameSpeed = 0;
    depth = -y;
}
void foliage01::created() {
    foliage::created();
    sprite = spr_foliage01;
}
void foliage02::created() {
    foliage::created();
    sprite = spr_foliage02;
}
void foliage03::created() {
    foliage::created();
    sprite = spr_foliage03;
}

VORSA_OBJECT(foliage);
VORSA_OBJECT(foliage01);
VORSA_OBJECT(foliage02);
VORSA_OBJECT(foliage03);

} // namespace chapter3
