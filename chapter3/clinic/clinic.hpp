#pragma once
// The clinic on John's first day: its rooms as they start, by how far the day has gone, and
// what its scenes share.

#include "shell/overlays.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace chapter3 {

/// The clinic's scenes play over the whole screen just under the scanlines.
inline constexpr double cineDepth = shell::scanlineDepth + 30;

/// The clinic's tune with its lights off, started where it is not already playing.
void creepyClinicMusic(engine::World& world);

/// The end of the first day, back from the clinic: a while in the dark, the fade, and the night
/// of 1986 that John dreams; the second day is saved as begun, so a game continued from here
/// plays this again before the dream.
struct B1aOutroHANDLER : engine::Object<B1aOutroHANDLER> {
    static constexpr int fadesAt = 90, dreamsAt = 150;
    int t = 0;
    void step() override;
    void draw() override {}
};

} // namespace chapter3
