/*
 * Sets up the yard's weeds: as one is created it takes the shared scale, still frame and depth,
 * then a living or dead picture by the room it stands in.
 */
#include "chapter3/house/foliage.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"

#include <algorithm>
#include <iterator>

namespace chapter3 {

namespace {

/// The yard of the house on Larch Road in 1986, on each night it comes back: its weeds are dead.
constexpr engine::RoomId deadYards[] = {rm_1986_houseEXT, engine::RoomId{"rm_FB3_houseEXT"},
                                        engine::RoomId{"rm_FB5_houseEXT"}};

// Looks at the room current at the call, so the choice is made once, at creation; a room not in
// the list gets the living picture.
engine::SpriteId weed(const engine::World& w, engine::SpriteId alive, engine::SpriteId dead) {
    const bool deadYard =
        std::find(std::begin(deadYards), std::end(deadYards), w.room()) != std::end(deadYards);
    return deadYard ? dead : alive;
}

} // namespace

void foliage::created() {
    xscale = yscale = scale;
    frameSpeed = 0;
    // Taken once from the starting place: y 300 gives depth -300.
    depth = -y;
}
void foliage01::created() {
    // This override replaces the base's, so without the call the weed would miss its scale, frame
    // speed and depth.
    foliage::created();
    sprite = weed(world(), spr_foliage01, spr_foliage01DEAD);
}
void foliage02::created() {
    foliage::created();
    sprite = weed(world(), spr_foliage02, spr_foliage02DEAD);
}
void foliage03::created() {
    foliage::created();
    sprite = weed(world(), spr_foliage03, spr_foliage03DEAD);
}

VORSA_OBJECT(foliage);
VORSA_OBJECT(foliage01);
VORSA_OBJECT(foliage02);
VORSA_OBJECT(foliage03);

} // namespace chapter3
