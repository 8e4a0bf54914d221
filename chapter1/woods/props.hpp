#pragma once
// What John touches in the woods and on the road: the cabin key and its door, the clown's nose,
// the house in its clearing, and the truck.

#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter1 {

struct CH1_abe;

/// Taking it brings Mike into the cabin.
struct CH1_key : engine::Object<CH1_key> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void step() override;
    void touch(kit::Player&);
};

struct CH1_nose : engine::Object<CH1_nose> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void step() override;
    void touch(kit::Player&);
};

/// The cabin's door, outside and in. Mike reaching it saves the game.
struct CH1_shedwarp : engine::Object<CH1_shedwarp> {
    using touches = engine::Types<kit::Player, CH1_abe>;
    void created() override;
    void draw() override {}
    void touch(kit::Player&);
    void touch(CH1_abe&);
};

struct CH1_shedbox : engine::Object<CH1_shedbox> {
    void created() override;
    void step() override;
};

/// The cabin's inside, under John, and its front wall, over him.
struct CH1_shedINSIDE : engine::Object<CH1_shedINSIDE> {
    void created() override;
};
struct CH1_cabinINSIDEoverlaycoll : engine::Object<CH1_cabinINSIDEoverlaycoll> {
    void created() override;
};

struct CH1_houseEXT : engine::Object<CH1_houseEXT> {
    void created() override;
    void step() override;
};

struct CH1_truck : engine::Object<CH1_truck> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void step() override;
    /// It runs him down.
    void touch(kit::Player&);
};

} // namespace chapter1
