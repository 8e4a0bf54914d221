/*
 * Lays out the star as a closed path and keeps its unanimated mark on the floor for as long as
 * witchTracing() holds.
 */
#include "kit/pentagram.hpp"

#include "engine/world.hpp"

namespace kit {

StarPoints starAround(double px, double py) {
    // Round (500, 500) the top corners fall at x 360 and 635, y 350.
    constexpr double wide = 140, wider = 160, crooked = 135, up = 150, down = 160, mid = 30;
    return {.x = {px - wide, px, px + crooked, px - wider, px + wider, px - wide},
            .y = {py - up, py + down, py - up, py + mid, py + mid, py - up}};
}

void pentagramMark::created() {
    sprite = picture();
    frameSpeed = 0;
    depth = underFigures;
}

void pentagramMark::step() {
    depth = underFigures;
    if (!witchTracing()) destroy();
}

} // namespace kit
