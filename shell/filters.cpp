/*
 * Hands the world a shader, a time and a strength in each step of a living filter, and clears them
 * when the filter is destroyed. SCREENEFFECT does this in present(), which gets the shader and
 * strength from the derived type through virtual calls. chromAb varies its strength by
 * scaryMoment(), which asks the table of modes.
 */
#include "shell/filters.hpp"

#include "shell/mode.hpp"
#include "shell/pad.hpp"
#include "shell/road.hpp"

#include "assets/shell/shaders.hpp"

namespace shell {

VORSA_OBJECT(SCREENEFFECT);
VORSA_OBJECT(chromAb);
VORSA_OBJECT(greyscale);
VORSA_OBJECT(grayscale);
VORSA_OBJECT(virtualboi);
VORSA_OBJECT(manzanaII);
VORSA_OBJECT(toiletColors);
VORSA_OBJECT(invertis);

void SCREENEFFECT::created() { present(); }
void SCREENEFFECT::step() { present(); }
// This clears whatever filter is set; another one still alive puts its own back at its next step.
void SCREENEFFECT::destroyed() { world().setFilter({}); }

void SCREENEFFECT::present() {
    auto& w = world();
    // Steps over rate give seconds: 90 steps at 30 a second are 3. The fallback avoids a division
    // by zero.
    const double rate = w.stepRate() > 0 ? w.stepRate() : 15;
    w.setFilter({.shader = shader(),
                 .time = static_cast<float>(static_cast<double>(w.steps()) / rate),
                 .strength = strength()});
}

// This replaces the base's created(), so it calls present() itself, and only after redOffset is
// set, because strength() is worked out from it.
void chromAb::created() {
    depth = -999999;
    redOffset = calmOffset;
    present();
}

void chromAb::step() {
    depth = -999999;
    // Drawn afresh each step, which makes the jitter. An offset of 5 gives a strength of (5 - 2) /
    // (8 - 2) = 0.5, and the calm one gives 0.
    redOffset = scaryMoment(world()) ? randomInt(calmOffset, mostOffset) : calmOffset;
    present();
}

engine::ShaderId chromAb::shader() const { return shad_chromAb; }
engine::ShaderId greyscale::shader() const { return shad_greyscale; }
engine::ShaderId grayscale::shader() const { return shad_grayscale; }
engine::ShaderId virtualboi::shader() const { return shad_virtualboi; }
engine::ShaderId manzanaII::shader() const { return shad_manzanaII; }
engine::ShaderId toiletColors::shader() const { return shad_toiletColors; }
engine::ShaderId invertis::shader() const { return shad_invertis; }

namespace {
constinit Hook<engine::Type> title{"the hub names the game's title"};
const Needed titleNeeded{title};
} // namespace

Hook<engine::Type>& gameTitle() { return title; }

bool titleOverItsIntro(const engine::World& world) {
    return world.room() == road::rm_CH1_intro && title->valid() && world.exists(*title);
}

// A mode without a `moments` test is passed over even if its player exists.
bool scaryMoment(const engine::World& world) {
    // Only the first player's mode counts: a chapter-1 player hides every other mode's moments.
    for (const Mode& m : modes())
        if (m.moments && m.player.valid() && world.exists(m.player)) return m.moments(world);

    // No player: over the title intro only the title itself; elsewhere the skip flash and
    // whatever the modes list for their rooms without a player.
    if (world.room() == road::rm_CH1_intro) return titleOverItsIntro(world);
    if (world.exists<skipFX>()) return true;
    for (const Mode& m : modes())
        if (m.playerlessMoments && m.playerlessMoments(world)) return true;
    return false;
}

} // namespace shell
