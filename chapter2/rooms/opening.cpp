#include "chapter2/rooms/opening.hpp"

#include "chapter2/john.hpp"
#include "chapter2/pause.hpp"
#include "chapter2/state.hpp"

#include "shell/settings.hpp"

namespace chapter2 {

void opening(engine::World& world, Opening how) {
    shell::views(world);
    // Where the room list marks a reseed the engine's one generator does nothing: a run
    // replays from its seed and its inputs alone.
    if (!how.pauseMenu) return;
    if (how.pauseDepth)
        world.create<CH2_pauseHANDLER>(0, 0, *how.pauseDepth);
    else
        world.create<CH2_pauseHANDLER>(0, 0);
}

void plainOpening(engine::World& world) { opening(world); }

void lowerLight(engine::World& world) {
    if (auto* aura = world.first<CH2_holy>()) aura->lit = 0;
}

void saveOnce(engine::World& world, int& flag, bool icon) {
    if (flag != 0) return;
    flag = 1;
    CH2_writeSave(world, icon);
}

void gainNow(engine::World& world, engine::SoundId tune, double gain) {
    world.sound().setGain(tune, gain, 0);
}

} // namespace chapter2
