#include "kit/item_pickup.hpp"

namespace kit {

void itemPickup::touch(Player& player) {
    // Both sides of a touch run even after one is gone: a taken item takes nothing more.
    if (!alive() || !takenBy(player)) return;
    pickUp(player);
}

void itemPickup::lie(bool away, ItemDepth lies, engine::SpriteId picture, double scale) {
    if (away) {
        destroy();
        return;
    }
    depth = lies == ItemDepth::feet ? -y : 0;
    if (picture.valid()) sprite = picture;
    xscale = yscale = scale;
}

void itemPickup::take(Player& player, bool lowersCross, engine::SoundId sound, int priority,
                      bool stops) {
    if (lowersCross) lowerCross(world());
    if (sound.valid()) world().sound().play(sound, false, priority);
    if (stops) player.canmove = 0;
    taken(player);
    destroy();
}

VORSA_OBJECT(itemPickup);

} // namespace kit
