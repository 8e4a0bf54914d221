#pragma once
// John's car, at his own kerb in the morning and at the day's place when he is done there:
// walking up to its door asks him "Leave?". Yes puts him in it, out of sight, and drives on; no
// lets him go, and he must then step away from the car before it asks again.

#include "chapter3/core/john.hpp"

#include "kit/prompt.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// The driver's door of one of John's cars. It asks only in its own room, and only once a
/// step away from it has let it ask again.
struct carTrig : engine::Object<carTrig> {
    using touches = engine::Types<john>;
    /// How far John must step away from the car for it to ask again.
    static constexpr double awayFromCar = 25;
    int canApproach = 1;
    void created() override;
    void step() override;
    void draw() override {}
    void touch(john&);
    /// The room it stands in.
    virtual engine::RoomId room() const = 0;
    /// Its question.
    virtual engine::Type prompt() const = 0;
    /// Lays it over the car's front doors, `width` wide from the car's x and reaching beyond
    /// the car's far side (`behind`) and its near side (`before`), so that John is asked on
    /// either side, wherever he stands to get in. Behind the car he is seen clear of it, and
    /// before it with its side at his back, so the far side reaches less.
    void overTheFrontDoors(const engine::Instance& car, double width, double behind, double before);
};

/// John's car pulling in at the day's place, as its own step drives it: once at the end of its
/// way it settles on its springs, rolls the last few inches in its second step there and lets
/// John out, shown and free, after its 22nd.
struct CarArrival {
    static constexpr int rollsAt = 2, johnOutAfter = 22;
    static constexpr double rollPx = 3;
    bool parked = false;
    int i = 0;
    /// Starts the drive in along `path` at `pace`, from a quick fade, John hidden in the car.
    void driveIn(engine::Instance& car, engine::PathId path, double pace);
    /// One step of it, from the car's own step; true in the step John gets out at (x, y).
    bool step(engine::Instance& car, double johnX, double johnY);
};

/// "Leave?" at one of John's cars: yes freezes him and hides him in it before it drives on.
struct leavePrompt : engine::Object<leavePrompt, kit::yesNoPrompt> {
    const kit::PromptRow& row() const override;
    void yes() override;
    /// Where the car takes him, and what is left behind as it goes.
    virtual void drive() = 0;
};

} // namespace chapter3
