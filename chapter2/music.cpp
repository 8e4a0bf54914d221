/*
 * Starts and stops music only after asking whether the tune plays, so that calling again on
 * entering a room never restarts it.
 */
#include "chapter2/music.hpp"

namespace chapter2 {

void keepPlaying(engine::World& world, engine::SoundId tune, int priority) {
    if (!world.sound().playing(tune)) world.sound().play(tune, true, priority);
}

void cornfieldLayers(engine::World& world) {
    keepPlaying(world, cornfieldA);
    keepPlaying(world, cornfieldB);
}

void stopIfPlaying(engine::World& world, engine::SoundId tune) {
    if (world.sound().playing(tune)) world.sound().stop(tune);
}

} // namespace chapter2
