/*
 * Answers whether something frightening is happening in the cemetery right now, by asking a table
 * of small tests about the demons, the star and the sounds being played. The tests only read the
 * world, and one that holds is enough.
 */
#include "chapter2/cemetery/moments.hpp"

#include "chapter2/moments.hpp"

#include "chapter2/cemetery/tomb.hpp"
#include "chapter2/demons/guardians.hpp"
#include "chapter2/demons/stalker.hpp"

#include "assets/chapter2/sfx.hpp"

#include <algorithm>
#include <array>

namespace chapter2 {

namespace {

bool hearsAny(const engine::World& w, std::initializer_list<engine::SoundId> sounds) {
    return std::any_of(sounds.begin(), sounds.end(),
                       [&](engine::SoundId s) { return w.sound().playing(s); });
}

using Moment = bool (*)(const engine::World&);

// The lambdas capture nothing, so they convert to plain function pointers and fit a constexpr
// table. Their order does not change the answer.
constexpr std::array moments{
    Moment{[](const engine::World& w) {
        const auto* d = w.first<CH2_mazeDemon>();
        return d && d->phase == Phase::intro;
    }},
    Moment{[](const engine::World& w) {
        return w.exists<CH2_c1demon>() && w.sound().playing(sfx_CH2_whoosh);
    }},
    Moment{[](const engine::World& w) {
        return w.exists<CH2_mistDemon>() &&
               hearsAny(w, {sfx_CH2_mistDemon_intro, sfx_CH2_mistDemon_warp_a,
                            sfx_CH2_mistDemon_warp_b, sfx_CH2_mistDemon_warp_c,
                            sfx_CH2_mistDemon_exit});
    }},
    Moment{[](const engine::World& w) {
        return w.exists<CH2_stalkerDemon>() && w.sound().playing(sfx_CH2_stalkerAggro);
    }},
    Moment{[](const engine::World& w) {
        // The chant counts by itself, even when no handler exists.
        const auto* h = w.first<CH2_pentaRockHANDLER>();
        return (h && h->activeState == CH2_pentaRockHANDLER::State::tracing) ||
               w.sound().playing(sfx_CH2_pandemoniumRegnat);
    }},
};

} // namespace

bool cemeteryScare(const engine::World& world) {
    return std::any_of(moments.begin(), moments.end(), [&](Moment m) { return m(world); });
}

// Constructing this static object enters the test in the shared list.
const shell::Fill scares{areaScares(), &cemeteryScare};

} // namespace chapter2
