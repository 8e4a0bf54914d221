#pragma once
// John's car at the kerb before his house: walking up to its door asks him whether he leaves.

#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// The driver's door of John's car. After he has said no he must step away from it before it
/// asks again.
struct johnCarTrig : engine::Object<johnCarTrig> {
    using touches = engine::Types<john>;
    /// How far John must step away from the car for it to ask again.
    static constexpr double awayFromCar = 25;
    int canApproach = 1;
    void created() override;
    void step() override;
    void draw() override {}
    void touch(john&);
};

/// "Leave?" at the car: yes hides John and starts the drive out; no lets him go.
struct carLeavePrompt : engine::Object<carLeavePrompt, kit::yesNoPrompt> {
    const kit::PromptRow& row() const override;
    void yes() override;
};
/// The same question, for a car that asks it in another place.
struct carLeavePrompt1 : engine::Object<carLeavePrompt1, carLeavePrompt> {};

} // namespace chapter3
