/*
 * Reports a scare while CH2_bedMike exists and his scream plays, or once the hallway cinematic
 * shows frame 45 or later.
 */
#include "chapter2/tutorial/moments.hpp"

#include "chapter2/moments.hpp"

#include "chapter2/tutorial/mike.hpp"

#include "assets/chapter2/sfx.hpp"

namespace chapter2 {

bool tutorialScare(const engine::World& w) {
    if (w.exists<CH2_bedMike>() && w.sound().playing(sfx_CH2_mike_AAAA)) return true;
    const auto* cine = w.first<CH2_cine_tutMikey>();
    return cine && cine->shownFrame() >= CH2_cine_tutMikey::shakeFrom;
}

const shell::Fill scares{areaScares(), &tutorialScare};

} // namespace chapter2
