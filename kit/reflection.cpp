/*
 * Turns the player's current pose into that of his mirror figure and places or moves the figure on
 * the far side of a horizontal glass line.
 */
#include "kit/reflection.hpp"

#include "kit/player.hpp"

namespace kit {

void reflect(engine::Instance& figure, const Player& player,
             engine::SpriteId (*as)(engine::SpriteId), bool othersShown) {
    const Facings& f = player.rules().facings;
    const auto shown = [&](engine::SpriteId s) { return as ? as(s) : s; };
    // Undoes the flip that an earlier cross pose may have left.
    figure.xscale = 1;
    if (player.sprite == f.cross) {
        figure.sprite = shown(f.cross);
        // The cross's down and up poses are frames 0 and 1.
        const int pose = static_cast<int>(player.frame);
        // Down and up swap: frame 0 shows as 1 and 1 as 0, flipped sideways.
        if (pose == 0 || pose == 1) {
            figure.frame = 1 - pose;
            figure.xscale = -1;
        } else {
            figure.frame = player.frame;
        }
        return;
    }
    figure.frame = player.frame;
    if (player.sprite == f.down)
        figure.sprite = shown(f.up);
    else if (player.sprite == f.up)
        figure.sprite = shown(f.down);
    else if (othersShown || player.sprite == f.right || player.sprite == f.left)
        figure.sprite = shown(player.sprite);
}

void standAcross(engine::Instance& figure, const Player& player, double glassLine) {
    figure.x = player.x;
    // With the glass at 300, a player at 340 is mirrored at 260.
    figure.y = 2 * glassLine - player.y;
}

void moveAcross(engine::Instance& figure, const Player& player) {
    figure.setHspeed(player.hspeed());
    figure.setVspeed(-player.vspeed());
}

} // namespace kit
