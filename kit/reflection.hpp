#pragma once
// A figure in a mirror: the player's reflection, as every mode's glass shows it. Facing the glass
// he shows his back in it and turned away his face; the sides stay as they are, and the raised
// cross is in his other hand. A mode's reflection says where it stands (across the glass from
// him, or moving with him) and whose pictures it shows.

#include "engine/object.hpp"

namespace kit {

struct Player;

/// Shows `figure` as `player`'s reflection: his picture for the way he faces turned about, his
/// frame, and the cross's down and up poses swapped and drawn the other way round. `as` turns
/// his pictures into the figure's (the opening's mirror shows Garcia); a picture that is none
/// of his facings shows as it is, or, with `othersShown` false, leaves the figure's own.
void reflect(engine::Instance& figure, const Player& player,
             engine::SpriteId (*as)(engine::SpriteId) = nullptr, bool othersShown = true);

/// Stands the figure where a glass whose line runs across the room at `glassLine` shows him.
void standAcross(engine::Instance& figure, const Player& player, double glassLine);

/// Moves the figure with him, turned about top to bottom.
void moveAcross(engine::Instance& figure, const Player& player);

} // namespace kit
