/*
 * Ends the clinic visit by car: the trigger names the prompt, whose drive() drops the crowbar and
 * goes to the road home.
 */
#include "chapter3/town/car.hpp"

#include "chapter3/core/state.hpp"

#include "shell/store.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/house.hpp"
#include "assets/chapter3/town.hpp"

namespace chapter3 {

void clinicCarTrig::created() {
    carTrig::created();
    // Comes after the base's created(), so that nothing set there replaces the zero.
    canApproach = 0;
}

engine::RoomId clinicCarTrig::room() const { return rm_clinicEXT01; }
engine::Type clinicCarTrig::prompt() const { return engine::Type::of<clinicLeavePrompt>(); }

void clinicLeavePrompt::drive() {
    auto& w = world();
    auto& s = ch3(w);
    s.HASCROWBAR = 0;
    if (s.JEFFREYKILLED == 1) shell::ZQ_gimmeCheev(w, "CHEEV_CH3_clinic");
    w.goTo(rm_roadOutro);
}

VORSA_OBJECT(clinicCarTrig);
VORSA_OBJECT(clinicLeavePrompt);

} // namespace chapter3
