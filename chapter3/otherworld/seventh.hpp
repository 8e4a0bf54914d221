#pragma once
// The seventh floor and the building's other cursed things that belong to its story: the idol
// that holds Timmy in 7A and the boy himself, the punk of 9B and the mirror of 6A, each worn down
// by the raised cross for its note; and the close looks that speak of the floor that the
// stairs pass by, and of the view from the far side of the lift.

#include "chapter3/apartments/flats.hpp"

#include "chapter3/core/cleansable.hpp"

#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// The little carved man on Timmy's bed: forty lit steps free the boy, who fades and leaves his
/// note where the idol chose.
struct obj_7A_idol : engine::Object<obj_7A_idol, cleansable> {
    static constexpr int count = 40;
};

/// Timmy by his bed, until the idol lets him go: then he flickers for a second and a half and is
/// gone for the run, his note on the floor.
struct timmy : engine::Object<timmy> {
    static constexpr int fadeSteps = 45;
    bool fading = false;
    int t = 0;
    void created() override;
    void step() override;
};

/// The punk of 9B, sitting where he was last seen.
struct obj_9B_thePunk : engine::Object<obj_9B_thePunk, cleansable> {};
/// The mirror of 6A, put out in the corridor on its stand.
struct obj_6Aespejo : engine::Object<obj_6Aespejo, cleansable> {};

// clang-format off
struct CL_7thFloor : engine::Object<CL_7thFloor, buildingLook> {
    engine::SpriteId picture() const override; };
struct CL_no7thFloor : engine::Object<CL_no7thFloor, buildingLook> {
    engine::SpriteId picture() const override; };
struct CL_OWwindow : engine::Object<CL_OWwindow, buildingLook> {
    engine::SpriteId picture() const override; };

struct thereIs7thFloorTrig : lookTrigger<thereIs7thFloorTrig, CL_7thFloor, 25> {};
struct no7thFloorTrig : lookTrigger<no7thFloorTrig, CL_no7thFloor, 25> {};
struct OWwindowTrig : lookTrigger<OWwindowTrig, CL_OWwindow, 25> {};
// clang-format on

} // namespace chapter3
