/*
 * Judges from playing sounds, the defeat cinematic's frame and the witch's own phase whether this
 * moment is a scare, and hands that test to areaScares() through an object built at static
 * initialisation.
 */
#include "chapter2/witch/moments.hpp"

#include "chapter2/moments.hpp"

#include "chapter2/witch/cinematics.hpp"
#include "chapter2/witch/sounds.hpp"
#include "chapter2/witch/witch.hpp"

#include "assets/chapter2/clearing.hpp"
#include "assets/chapter2/witch.hpp"

namespace chapter2 {

bool witchScare(const engine::World& world) {
    if (world.sound().playing(witchEnding)) return true;
    if (const auto* cine = world.first<CH2_cine_witchDefeated>()) {
        const int f = cine->shownFrame();
        if (f >= CH2_cine_witchDefeated::tearsFrom && f <= CH2_cine_witchDefeated::tearsTo)
            return true;
    }
    const auto* witch = world.first<CH2_witch>();
    // The two tests above can hold with no witch in the room, so they have to come before this
    // exit.
    if (!witch) return false;
    using P = CH2_witch::Phase;
    switch (witch->battle) {
    case 1:
        return world.sound().playing(sfx_CH2_handReveal);
    case 2:
        return witch->phase == P::still;
    case 3:
        return witch->phase == P::still || witch->phase == P::between || witch->phase == P::away;
    default:
        return false;
    }
}

const shell::Fill scares{areaScares(), &witchScare};

} // namespace chapter2
