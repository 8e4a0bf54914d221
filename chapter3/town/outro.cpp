#include "chapter3/town/outro.hpp"

#include "chapter3/core/john.hpp"

#include "kit/road_drive.hpp"

#include "shell/settings.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/town.hpp"

#include <algorithm>

namespace chapter3 {

namespace {

constexpr double carScale = 6.75;
/// The lamps stand this far ahead of the car's origin and above it.
constexpr double noseAhead = 16 * carScale, lampsUp = 5 * carScale + kit::RoadCar::lampsY;

/// The lot is the end of the day, whether John drove there or a continue brings him back to
/// it: he sits in the car, out of sight, until the dream.
const engine::RoomStart outroLot{rm_clinicB1aOutro, [](engine::World& w) {
                                     shell::views(w);
                                     ZQ_freezeJohn(w, true);
                                 }};

} // namespace

void outroCar::created() {
    sprite = spr_clinicStartCar;
    xscale = yscale = carScale;
    frameSpeed = 0;
    depth = -y;
    setHspeed(pace);
}

void outroCar::step() {
    ZQ_freezeJohn(world(), true);
    if (hspeed() > 0) {
        // He brakes into the lot and stops short of the fence.
        setHspeed(std::max(0.0, hspeed() - braking));
        if (x >= stopX) setHspeed(0);
        return;
    }
    if (!lampsLit || ++stood < lampsOutAfter) return;
    // The lamps and the engine off: the car as it stands parked.
    lampsLit = false;
    sprite = spr_johnsCarParked;
    xscale = yscale = 1;
}

void outroNight::draw() {
    auto& w = world();
    drawRect(0, 0, w.roomWidth(), w.roomHeight(), 0).alpha = darkness;
    if (const auto* car = first<outroCar>(); car && car->lampsLit)
        kit::drawHeadlamps(*this, car->x + noseAhead, car->y - lampsUp, true);
}

VORSA_OBJECT(outroCar);
VORSA_OBJECT(outroNight);

} // namespace chapter3
