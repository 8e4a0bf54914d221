#include "kit/light.hpp"

#include "kit/player.hpp"

#include "engine/world.hpp"

namespace kit {

void Darkness::created() {
    xscale = yscale = fieldScale;
    frameSpeed = 0;
    if (const auto* bearer = first<Player>()) {
        x = bearer->x;
        y = bearer->y;
    }
}

void Darkness::step() {
    depth = layer();
    if (!exists<Player>()) {
        destroy();
        return;
    }
    alpha = opacity();
}

void Darkness::endStep() {
    const Player* bearer = first<Player>();
    if (!bearer) return;
    x = bearer->x;
    y = bearer->y;
    if (const auto way = bearer->rules().facings.wayOf(bearer->sprite)) angle = way->angle;
}

} // namespace kit
