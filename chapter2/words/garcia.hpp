#pragma once
// What Father Garcia says in the sanctum: his two monologues to John (dialogue lines 28 to 37
// and a last "Let us go.") and the nineteen prayers he holds the witch back with (lines 38 to
// 54). Each line stays until his scene takes it away; when he lies dead a monologue's words go
// and its voice runs out, and a prayer stops at once, as it does when John is killed.

#include "chapter2/lines.hpp"

#include "shell/hooks.hpp"

namespace chapter2 {

/// The sanctum's battle fills these in when it comes: whether Garcia lies dead, and how the
/// witch is held back. Left empty, he lives and there is no witch to hold back.
struct SanctumHooks {
    bool (*garciaDead)(const engine::World&) = nullptr;
    /// Puts off the witch's next change of form by this much, when she is in the room.
    void (*holdWitchBack)(engine::World&, double by) = nullptr;
};
shell::Hook<SanctumHooks>& sanctumHooks();

/// A line of either monologue, by its place among Garcia's lines in the sanctum.
struct CH2_garciaMonologue : engine::Object<CH2_garciaMonologue, CH2_spokenLine> {
    virtual int said() const = 0;
    /// The second monologue holds John still while it is said; its runner frees him at its
    /// end, and these lines free him when Garcia dies before it.
    virtual bool holdsJohn() const { return false; }
    const kit::LineRules& rules() const override;
    void step() override;
};

/// A prayer against the witch: every step it is said she waits half a step longer.
struct CH2_garciaPrayer : engine::Object<CH2_garciaPrayer, CH2_spokenLine> {
    static constexpr double holdsBackBy = 0.5;
    virtual int prayer() const = 0;
    const kit::LineRules& rules() const override;
    void step() override;
};

// clang-format off
/// The first monologue, as Garcia comes up to John where Miriam was seen.
struct CH2_garciaMono1_01 : engine::Object<CH2_garciaMono1_01, CH2_garciaMonologue> { int said() const override { return 0; } };
struct CH2_garciaMono1_02 : engine::Object<CH2_garciaMono1_02, CH2_garciaMonologue> { int said() const override { return 1; } };
struct CH2_garciaMono1_03 : engine::Object<CH2_garciaMono1_03, CH2_garciaMonologue> { int said() const override { return 2; } };
struct CH2_garciaMono1_04 : engine::Object<CH2_garciaMono1_04, CH2_garciaMonologue> { int said() const override { return 3; } };
struct CH2_garciaMono1_05 : engine::Object<CH2_garciaMono1_05, CH2_garciaMonologue> { int said() const override { return 4; } };
struct CH2_garciaMono1_06 : engine::Object<CH2_garciaMono1_06, CH2_garciaMonologue> { int said() const override { return 5; } };

/// The second, from the far side of the coop, while John waits.
struct CH2_garciaMono2 : engine::Object<CH2_garciaMono2, CH2_garciaMonologue> { bool holdsJohn() const override { return true; } };
struct CH2_garciaMono2_01 : engine::Object<CH2_garciaMono2_01, CH2_garciaMono2> { int said() const override { return 6; } };
struct CH2_garciaMono2_02 : engine::Object<CH2_garciaMono2_02, CH2_garciaMono2> { int said() const override { return 7; } };
struct CH2_garciaMono2_03 : engine::Object<CH2_garciaMono2_03, CH2_garciaMono2> { int said() const override { return 8; } };
struct CH2_garciaMono2_04 : engine::Object<CH2_garciaMono2_04, CH2_garciaMono2> { int said() const override { return 9; } };
/// "Let us go.", in his own voice in every language.
struct CH2_garciaMono2_05 : engine::Object<CH2_garciaMono2_05, CH2_garciaMono2> { int said() const override { return 10; } };

struct CH2_garciaPrayer00 : engine::Object<CH2_garciaPrayer00, CH2_garciaPrayer> { int prayer() const override { return 0; } };
struct CH2_garciaPrayer01 : engine::Object<CH2_garciaPrayer01, CH2_garciaPrayer> { int prayer() const override { return 1; } };
struct CH2_garciaPrayer02 : engine::Object<CH2_garciaPrayer02, CH2_garciaPrayer> { int prayer() const override { return 2; } };
struct CH2_garciaPrayer03 : engine::Object<CH2_garciaPrayer03, CH2_garciaPrayer> { int prayer() const override { return 3; } };
struct CH2_garciaPrayer04 : engine::Object<CH2_garciaPrayer04, CH2_garciaPrayer> { int prayer() const override { return 4; } };
struct CH2_garciaPrayer05 : engine::Object<CH2_garciaPrayer05, CH2_garciaPrayer> { int prayer() const override { return 5; } };
struct CH2_garciaPrayer06 : engine::Object<CH2_garciaPrayer06, CH2_garciaPrayer> { int prayer() const override { return 6; } };
struct CH2_garciaPrayer07 : engine::Object<CH2_garciaPrayer07, CH2_garciaPrayer> { int prayer() const override { return 7; } };
struct CH2_garciaPrayer08 : engine::Object<CH2_garciaPrayer08, CH2_garciaPrayer> { int prayer() const override { return 8; } };
struct CH2_garciaPrayer09 : engine::Object<CH2_garciaPrayer09, CH2_garciaPrayer> { int prayer() const override { return 9; } };
struct CH2_garciaPrayer10 : engine::Object<CH2_garciaPrayer10, CH2_garciaPrayer> { int prayer() const override { return 10; } };
struct CH2_garciaPrayer11 : engine::Object<CH2_garciaPrayer11, CH2_garciaPrayer> { int prayer() const override { return 11; } };
struct CH2_garciaPrayer12 : engine::Object<CH2_garciaPrayer12, CH2_garciaPrayer> { int prayer() const override { return 12; } };
struct CH2_garciaPrayer13 : engine::Object<CH2_garciaPrayer13, CH2_garciaPrayer> { int prayer() const override { return 13; } };
struct CH2_garciaPrayer14 : engine::Object<CH2_garciaPrayer14, CH2_garciaPrayer> { int prayer() const override { return 14; } };
struct CH2_garciaPrayer15 : engine::Object<CH2_garciaPrayer15, CH2_garciaPrayer> { int prayer() const override { return 15; } };
/// The last three are one prayer, said three times over.
struct CH2_garciaPrayer16 : engine::Object<CH2_garciaPrayer16, CH2_garciaPrayer> { int prayer() const override { return 16; } };
struct CH2_garciaPrayer17 : engine::Object<CH2_garciaPrayer17, CH2_garciaPrayer> { int prayer() const override { return 17; } };
struct CH2_garciaPrayer18 : engine::Object<CH2_garciaPrayer18, CH2_garciaPrayer> { int prayer() const override { return 18; } };
// clang-format on

} // namespace chapter2
