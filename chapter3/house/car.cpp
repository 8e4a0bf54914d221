#include "chapter3/house/car.hpp"

#include "kit/zone.hpp"

#include "assets/chapter3/house.hpp"

namespace chapter3 {

void johnCarTrig::created() { kit::takeZoneShape(*this); }

void johnCarTrig::step() {
    if (const auto* j = world().first<john>())
        if (engine::World::boxDistance(*this, *j) >= awayFromCar) canApproach = 1;
}

void johnCarTrig::touch(john&) {
    if (world().room() != rm_CH3_johnHouseEXT) return;
    if (canApproach != 1 || world().exists<carLeavePrompt>()) return;
    world().create<carLeavePrompt>(world().roomWidth() / 2.0, world().roomHeight() / 2.0);
    canApproach = 0;
}

const kit::PromptRow& carLeavePrompt::row() const {
    static constexpr kit::PromptRow leave = question("Leave?", "出発しますか?");
    return leave;
}

void carLeavePrompt::yes() {
    auto& w = world();
    // He waits in the car out of sight; the road puts him at its corner as it begins, since
    // the corner of the street is its way out to the west.
    ZQ_freezeJohn(w, true);
    w.goTo(rm_roadIntro);
    destroy();
}

VORSA_OBJECT(johnCarTrig);
VORSA_OBJECT(carLeavePrompt);
VORSA_OBJECT(carLeavePrompt1);

} // namespace chapter3
