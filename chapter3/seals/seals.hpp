#pragma once
// Gary's three seals, seen in the dark as each breaks at the end of the day that beat what it
// stands for: the first when the clinic's Jeffrey and Mommy are both beaten, on the way home
// from the first day; the second when Alu and the Mercers' girl are, on the way home from the
// second. A seal already broken on an earlier day is not there; one not yet
// broken stands still and burns.

#include "chapter3/core/state.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// The end of the second day, by the second seal or by the lift going down: the third begins in
/// the house of 1986, John free and shown in its middle.
void intoTheThirdDay(engine::World& world);

struct GarySeal : engine::Object<GarySeal> {
    /// What differs between the seals: whether it was broken on an earlier day, whether it
    /// breaks now, and what follows its breaking.
    struct Row {
        engine::SpriteId picture;
        bool (*gone)(const CH3State&);
        bool (*breaks)(const CH3State&);
        void (*after)(engine::World&);
    };
    virtual const Row& row() const = 0;
    /// Steps of its breaking, counted once the fade in is over.
    int t = 0;
    static constexpr int blinksUntil = 44, breaksAt = 45, fadesAt = 60, endsAt = 135;

    void created() override;
    void step() override;
};

struct CINE_GarySeal1 : engine::Object<CINE_GarySeal1, GarySeal> {
    const Row& row() const override;
};
struct CINE_GarySeal2 : engine::Object<CINE_GarySeal2, GarySeal> {
    const Row& row() const override;
};
struct CINE_GarySeal3 : engine::Object<CINE_GarySeal3, GarySeal> {
    const Row& row() const override;
};

} // namespace chapter3
