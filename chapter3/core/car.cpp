/*
 * Asks John whether to leave in one of his cars, and lets him out of a car that drives in. The
 * door zone asks once per approach: touch() spends canApproach and step() gives it back at a
 * distance. For an arrival, driveIn() comes first, then the car calls CarArrival::step() until it
 * returns true.
 */
#include "chapter3/core/car.hpp"

#include "chapter3/core/lines.hpp"

#include "kit/zone.hpp"

#include "shell/overlays.hpp"

#include "engine/world.hpp"

namespace chapter3 {

void carTrig::created() { kit::takeZoneShape(*this); }

void carTrig::overTheFrontDoors(const engine::Instance& car, double width, double behind,
                                double before) {
    const auto body = car.bounds();
    x = car.x;
    // A body from 100 to 160, with behind 10 and before 20, gives y 90 and yscale 90, reaching
    // 180. The height is worked out from y, so y is set first.
    y = body.top - behind;
    xscale = width;
    yscale = body.bottom + before - y;
}

void carTrig::step() {
    if (const auto* j = world().first<john>())
        if (engine::World::boxDistance(*this, *j) >= awayFromCar) canApproach = 1;
}

void carTrig::touch(john&) {
    auto& w = world();
    if (w.room() != room()) return;
    if (canApproach != 1 || w.exists(prompt())) return;
    w.create(prompt(), w.roomWidth() / 2.0, w.roomHeight() / 2.0);
    canApproach = 0;
}

void CarArrival::driveIn(engine::Instance& car, engine::PathId path, double pace) {
    auto& w = car.world();
    w.create<shell::fadeFromBlackFAST>(0, 0).unfreeze = 0;
    car.pathStart(path, pace, engine::PathEnd::stop, true);
    ZQ_freezeJohn(w, true);
}

bool CarArrival::step(engine::Instance& car, double johnX, double johnY) {
    if (car.pathPosition() >= 1) parked = true;
    if (!parked || car.frame != 0) return false;
    // Counts only steps in which the car is parked and shows frame 0. Each counted step past the
    // 22nd moves John again and returns true, so the caller stops at the first true.
    ++i;
    if (i == rollsAt) car.x += rollPx;
    if (i <= johnOutAfter) return false;
    auto& w = car.world();
    if (john* j = w.first<john>()) {
        j->x = johnX;
        j->y = johnY;
    }
    ZQ_unfreezeJohn(w);
    return true;
}

const kit::PromptRow& leavePrompt::row() const {
    static constexpr kit::PromptRow leave = question("Leave?", "出発しますか?");
    return leave;
}

void leavePrompt::yes() {
    // He waits in the car out of sight while it drives.
    ZQ_freezeJohn(world(), true);
    drive();
    destroy();
}

VORSA_OBJECT(carTrig);
VORSA_OBJECT(leavePrompt);

} // namespace chapter3
