#include "chapter3/house/car.hpp"

#include "assets/chapter3/house.hpp"

namespace chapter3 {

engine::RoomId johnCarTrig::room() const { return rm_CH3_johnHouseEXT; }
engine::Type johnCarTrig::prompt() const { return engine::Type::of<carLeavePrompt>(); }

// The road puts him at its corner as it begins, since the corner of the street is its way out
// to the west.
void carLeavePrompt::drive() { world().goTo(rm_roadIntro); }

VORSA_OBJECT(johnCarTrig);
VORSA_OBJECT(carLeavePrompt);
VORSA_OBJECT(carLeavePrompt1);

} // namespace chapter3
