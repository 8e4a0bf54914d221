#pragma once
// John's car at the kerb before his house: walking up to its door asks him whether he leaves.

#include "chapter3/core/car.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// The driver's door of John's car before his house.
struct johnCarTrig : engine::Object<johnCarTrig, carTrig> {
    engine::RoomId room() const override;
    engine::Type prompt() const override;
};

/// "Leave?" at the car: yes starts the drive out.
struct carLeavePrompt : engine::Object<carLeavePrompt, leavePrompt> {
    void drive() override;
};
/// The same question, for a car that asks it in another place.
struct carLeavePrompt1 : engine::Object<carLeavePrompt1, carLeavePrompt> {};

} // namespace chapter3
