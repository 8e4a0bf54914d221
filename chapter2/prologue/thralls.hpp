#pragma once
// The prologue's thralls: the witch's people as John first meets them, the same figure as in
// chapter 2 with the prologue's own parts. The man from the wrecked truck runs north through
// the corn; two lie in wait in the church's puzzle rooms and are driven off by the lit cross;
// the seated congregation of the not room rises during the chant and gives chase. Whoever
// catches John puts the knife in him.

#include "chapter2/tunnels/thrall.hpp"

#include "engine/object.hpp"

namespace chapter2::prologue {

/// A prologue thrall: chapter 2's figure with the prologue's rows. Its `phase` keeps chapter 2's
/// names; by the prologue's numbers, which the screen filter reads, waiting is -1 (entering),
/// charging 0, fleeing 1 and caught 2.
struct CH2P_thrall : engine::Object<CH2P_thrall, chapter2::CH2_thrall> {
    /// The cornfield runner is gone for good past this line, and pays its points then.
    static constexpr double goneAbove = -70;
    /// The shalt thrall enters from the confession box until it is past this x.
    static constexpr double enteredPast = 487;
    static constexpr int drivenOffPoints = 25, runPoints = 10;

    std::span<const chapter2::ThrallRow> rows() const override;
};

/// A second name for the man of the first cornfield, who behaves exactly as he does: of two
/// placed there, the second is gone at once, the first having made his run.
struct CH2P_1stCornfieldThrall : engine::Object<CH2P_1stCornfieldThrall, CH2P_thrall> {};

/// Launches the ambush of the thou or the shalt room once John has done that room's step of the
/// puzzle and crosses its line.
struct CH2P_thrallHANDLER : engine::Object<CH2P_thrallHANDLER> {
    int triggered = 0;
    void created() override;
    void step() override;
};

/// The knife attack of the prologue: chapter 2's picture and blows, drawn at the prologue's
/// scale with the prologue's own knife, ending in the prologue's death.
struct CH2P_thrallAttack : engine::Object<CH2P_thrallAttack, chapter2::CH2_thrallAttack> {
    const kit::KnifeRow& row() const override;
};

} // namespace chapter2::prologue
