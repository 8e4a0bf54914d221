#pragma once
// The first flashback opens on the road in 1986: Father Allred's car drives along Larch Road
// under the year's caption, out to the Vuvudu house, where John first walks.

#include "kit/cinematic.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// The drive's caption and its trees; held, the skip control goes straight to the house.
struct obj_1986drivingHANDLER : engine::Object<obj_1986drivingHANDLER, kit::skippable> {
    /// The caption comes up after this many steps of the drive.
    static constexpr int captionAt = 120;
    static constexpr double captionY = 844;
    static constexpr double treesLeftOf = -320;
    int treetimer = 0, treespawn = 0, i = 0;
    std::string line = " ";
    void created() override;
    void step() override;
    void draw() override;
};

/// Allred's car, driving left along the road until it stands in the middle; there the picture
/// goes to black and the flashback moves on.
struct allredCar : engine::Object<allredCar> {
    static constexpr double pace = 8;
    static constexpr int fadeAt = 30, leaveAt = 90;
    int i = 0;
    void created() override;
    void step() override;
};

} // namespace chapter3
