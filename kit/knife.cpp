/*
 * Plays the stabbing as a scene that ends in the player's death. Creation silences the room and
 * starts the cry and music, and each blow cue plays the blade. While that sounds, t counts up and
 * weakens the rumble.
 */
#include "kit/knife.hpp"

#include "kit/player.hpp"

#include "shell/pad.hpp"

#include "engine/world.hpp"

#include "assets/chapter1/tunes.hpp"

#include <algorithm>

namespace kit {

VORSA_OBJECT(knifeAttack);

namespace {

void playAs(engine::World& w, engine::SoundId played, bool loop, std::optional<int> priority) {
    if (priority)
        w.sound().play(played, loop, *priority);
    else
        w.sound().play(played, loop);
}

} // namespace

void knifeAttack::created() {
    auto& w = world();
    const KnifeRow& r = row();
    if (r.begins) r.begins(w);
    if (r.pauseMenu.valid()) w.deactivate(r.pauseMenu);
    // Comes before the cry and the music, which it would otherwise cut off.
    w.sound().stopAll();
    if (r.cry) playAs(w, r.cry(w), false, r.cryPriority);
    playAs(w, tunes_mikescreen, true, r.cryPriority);
    t = 0;
    begin(r.picture, r.scale, r.depth);
}

void knifeAttack::reached(int shown) {
    const KnifeRow& r = row();
    for (const char* blow : {"blow1", "blow2", "blow3", "blow4", "blow5", "blow6"})
        if (shown == cue(blow)) {
            playAs(world(), r.blade, false, r.bladePriority);
            if (r.stab == Stab::eachBlow) t = 0;
        }
}

void knifeAttack::stab() {
    auto& w = world();
    if (w.sound().playing(row().blade)) {
        // With a fade of 0.16, t = 3 gives 0.52, and t = 7 is held at 0 rather than -0.12.
        shell::ZQ_rumble(w, std::max(0.0, 1 - row().stabFade * t));
        ++t;
    } else {
        shell::ZQ_rumble(w, 0);
        t = 0;
    }
}

void knifeAttack::step() {
    depth = row().depth;
    if (row().stab == Stab::eachBlow) stab();
    cineObject::step();
    // The parent's step may have ended the scene, and the pad must not be driven after that.
    if (!alive()) return;
    if (row().stab == Stab::whileBladeSounds) stab();
}

void knifeAttack::finish() {
    auto& w = world();
    w.sound().stopAll();
    shell::ZQ_rumble(w, 0);
    Player* p = player(w);
    if (p) p->canmove = 1;
    // The row's own way runs even when no player is left.
    if (row().kills)
        row().kills(w);
    else if (p)
        p->kill();
}

} // namespace kit
