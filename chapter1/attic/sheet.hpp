#pragma once
// The first stage of the attic: the girl under a sheet, turning where she stands while the cross
// burns her, and the two shadows that come for John in stops and starts.

#include "kit/death.hpp"
#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter1 {

/// The sheet ghost, placed in the attic. She never moves; the lit cross hurts her, and she turns
/// faster while it does.
struct CH1_sheetGirl : engine::Object<CH1_sheetGirl> {
    static constexpr int flipEvery = 20;
    static constexpr int hurtFlipPace = 4;
    void created() override;
    void step() override;
    void destroyed() override;
    int flip = flipEvery;
    bool hurt = false;
};

/// What the attic's shadows take from the mode they haunt. Unbound a shadow kills by the
/// player's own road and leaves no mark.
struct ShadowBinding {
    /// Its kill, on touching a player who is not spared.
    kit::KillHook kills = nullptr;
    /// The mark that a shadow has killed, which stills every shadow of the first stage; a new
    /// one clears it.
    int& (*killMark)(engine::World&) = nullptr;
};
/// Their own, when no mode binds them.
const ShadowBinding& ownShadowBinding();
/// Chapter 1's: the shadows' own death, and the chapter's mark.
const ShadowBinding& atticShadows();

/// Kills by the shadow's binding, unless the player is spared.
void shadowTouch(engine::Instance& shadow, const ShadowBinding& binding, kit::Player& player);

/// A shadow of the first stage: it stands in plain sight, then darts at the player, flickering.
/// Placed as it is it haunts any mode's player; chapter 1 places `CH1_shadowAttic`.
struct CH1_shadow : engine::Object<CH1_shadow> {
    using touches = engine::Types<kit::Player>;
    const ShadowBinding* binding = &ownShadowBinding();
    static constexpr int standSteps = 27, moveSteps = 27;
    static constexpr double pace = 7;
    static constexpr int blinkEvery = 2;
    void created() override;
    void step() override;
    void touch(kit::Player&);
    bool moving = false;
    int beat = 0; ///< steps in this stand or this dart
};

/// A shadow of the first stage as chapter 1 places it.
struct CH1_shadowAttic : engine::Object<CH1_shadowAttic, CH1_shadow> {
    void created() override;
};

} // namespace chapter1
