#pragma once
// The pit behind the mirror and the demon that lives in it. It rises, hunts John and jumps about
// the pit; the raised cross wears it down, and when it falls it leaves the note that is the only
// way back.

#include "kit/death.hpp"
#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter1 {

struct CH1_mirrorDemon;

/// What the demon of the pit takes from the mode it haunts. Unbound it kills by the player's
/// own road and its fall leaves nothing behind.
struct MirrorDemonBinding {
    /// Its kill, on touching the player while it can hurt.
    kit::KillHook kills = nullptr;
    /// Its fall, as it breaks, just before the crash and its going: chapter 1 drops the note
    /// that is the way back across the pit from John, and marks the pit beaten.
    void (*fell)(CH1_mirrorDemon&, const kit::Player&) = nullptr;
};
/// Its own, when no mode binds it.
const MirrorDemonBinding& ownMirrorDemonBinding();

/// The demon of the pit. Placed as it is it hunts any mode's player; chapter 1's pit places
/// `CH1_hellzoneDemon`.
struct CH1_mirrorDemon : engine::Object<CH1_mirrorDemon> {
    using touches = engine::Types<kit::Cross, kit::Player>;
    const MirrorDemonBinding* binding = &ownMirrorDemonBinding();

    /// Rising out of the floor, hunting, falling.
    static constexpr double arriving = 0.5, hunting = 1, falling = 2;
    static constexpr double closeWithin = 175;
    static constexpr double riseSpeed = 5;
    /// A jump lands in this box, but never within this far of John.
    static constexpr int jumpLeft = 175, jumpRight = 1110, jumpTop = 210, jumpBottom = 930;
    static constexpr double jumpClearance = 100;
    /// Where the note falls: across the pit from John.
    static constexpr double noteLeftX = 409, noteLeftY = 625, noteRightX = 815, noteRightY = 566;
    /// In the small hours it speaks.
    static constexpr int witchingHour = 1;

    void created() override;
    void beginStep() override;
    void step() override;
    void endStep() override;
    void touch(kit::Cross&);
    void touch(kit::Player&);

    int hp = 150;
    double phase = 0;
    int invincible = 1;
    int damaged = 0;
    double aggroSpeed = 6;
    int teleportTimer = 22;
    int phasePointFiveTimer = 30;
    int phaseTwoTimer = 45;
    int close = 0;
    double newX = 0, newY = 0;

private:
    bool inWitchingHour() const;
    void jump(const kit::Player& john);
    void fall(const kit::Player& john);
    bool crossTouched = false;
    bool blink = false;
};

/// The demon as chapter 1's pit places it: the general death, and its note and marks.
struct CH1_hellzoneDemon : engine::Object<CH1_hellzoneDemon, CH1_mirrorDemon> {
    void created() override;
};

} // namespace chapter1
