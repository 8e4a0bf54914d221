#include "chapter3/core/car.hpp"

#include "chapter3/core/lines.hpp"

#include "kit/zone.hpp"

#include "engine/world.hpp"

namespace chapter3 {

void carTrig::created() { kit::takeZoneShape(*this); }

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
