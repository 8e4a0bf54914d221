#pragma once
// John's car at the kerb outside the clinic: walking up to it asks "Leave?", and yes ends the
// day there, whatever is left undone inside, on the road home. The crowbar stays behind.

#include "chapter3/core/car.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// Along John's car outside the clinic. He gets out beside it, so it asks only once he has
/// stepped away from it and come back.
struct clinicCarTrig : engine::Object<clinicCarTrig, carTrig> {
    void created() override;
    engine::RoomId room() const override;
    engine::Type prompt() const override;
};

/// "Leave?" at the clinic: yes leaves the crowbar, and the day is done once Jeffrey is dead.
struct clinicLeavePrompt : engine::Object<clinicLeavePrompt, leavePrompt> {
    void drive() override;
};

} // namespace chapter3
