#include "kit/light.hpp"

#include "kit/player.hpp"

#include "engine/assets.hpp"
#include "engine/world.hpp"

namespace kit {

namespace {

/// How far above his feet the light is carried: at the middle of the figure he shows now. The
/// field's pool of light is small beside him; held at his feet, it would leave his head and body
/// in the dark whenever the beam points anywhere but up.
double carriedAbove(const engine::World& world, const Player& bearer) {
    const auto* figure = world.sprite(bearer.sprite);
    if (!figure) return 0;
    const double middle = figure->height / 2.0;
    return (static_cast<double>(figure->originY) - middle) *
           static_cast<double>(figure->pixelSize) * bearer.yscale;
}

} // namespace

void ConeDarkness::created() {
    xscale = yscale = fieldScale;
    frameSpeed = 0;
    if (const auto* bearer = first<Player>()) {
        x = bearer->x;
        y = bearer->y - carriedAbove(world(), *bearer);
    }
}

void ConeDarkness::step() {
    depth = layer();
    if (!exists<Player>()) {
        destroy();
        return;
    }
    alpha = opacity();
}

void ConeDarkness::endStep() {
    const Player* bearer = first<Player>();
    if (!bearer) return;
    x = bearer->x;
    y = bearer->y - carriedAbove(world(), *bearer);
    if (const auto way = bearer->rules().facings.wayOf(bearer->sprite)) angle = way->angle;
}

} // namespace kit
