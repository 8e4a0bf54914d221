#pragma once
// John's house on Alder Street, where each of the four days begins: his bedroom, the hall, the
// living room, the kitchen and the basement, and outside the street with his car at the kerb
// between the neighbours' yards. He walks out of the front door, gets into the car and is asked
// whether he leaves; yes starts the drive to the day's place.

#include "chapter3/core/john.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// The front door, from the street into the living room.
struct johnHouseEXT_entrance : engine::Object<johnHouseEXT_entrance> {
    using touches = engine::Types<john>;
    void created() override;
    void draw() override {}
    void touch(john&);
};

/// John's car, parked at the kerb with its lights off.
struct johnCarParked1 : engine::Object<johnCarParked1> {
    void created() override;
};

} // namespace chapter3
