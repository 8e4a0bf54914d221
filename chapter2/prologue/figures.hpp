#pragma once
// The figures that carry John to the prologue's endings, and the short-lived ones that the final
// demon's fight drops about him: the burning John, the running children, the scare pair, the
// wretch he walks the hell rooms as, the witch, the symbols and the shadow crawler. None of
// them harms him but the fire, which kills him unless he reaches the cleansed scarecrow in time.

#include "engine/object.hpp"

namespace chapter2::prologue {

struct CH2P_scarecrow;

/// John on fire from the burning car: 70 steps to reach the cleansed scarecrow, the pad
/// shaking all the while. It goes with him from room to room, drawn over him.
struct CH2P_johnFlames : engine::Object<CH2P_johnFlames> {
    static constexpr bool persistentByDefault = true;
    static constexpr int burnSteps = 70;
    static constexpr double effigyX = 638, effigyY = 522;
    using touches = engine::Types<CH2P_scarecrow>;
    int burnTimer = burnSteps;
    int effigy = 0;
    void created() override;
    void beginStep() override;
    void endStep() override;
    void touch(CH2P_scarecrow&);
};

/// A child who runs: across John's view in the final demon's fight, up and out of the kill
/// room once the demon is beaten, and in on John from the scarecrow's edges while the effigy
/// burns.
struct CH2P_runningChild : engine::Object<CH2P_runningChild> {
    int hp = 15;
    double moveSpeed = 4;
    int animFrames = 0;
    void created() override;
    void step() override;

private:
    void runAcross();
};

/// The two who stand together: a glimpse in the final demon's fight; in the not room, where
/// the witch comes to John once he walks up to them.
struct CH2P_scarePair : engine::Object<CH2P_scarePair> {
    int lifeSpan = 30;
    void created() override;
    void step() override;
};

/// John as the wretch, walking the hell rooms: he hides John and follows him, and his music and
/// a faint shake are there only while John walks.
struct CH2P_wretch : engine::Object<CH2P_wretch> {
    void created() override;
    void endStep() override;
};

/// The witch: in the not room she ends the prologue 31 steps after she comes; at the end of
/// the hell rooms, walking up to her starts the second ending.
struct CH2P_witch : engine::Object<CH2P_witch> {
    int witchTimer = 30;
    int trigger = 0;
    void created() override;
    void step() override;
};

/// Symbols burnt into the floor of the final demon's room for 30 steps.
struct CH2P_bossSymbols : engine::Object<CH2P_bossSymbols> {
    int dieout = 30;
    void created() override;
    void step() override;
};

/// A shape that crawls in the dark: in the final demon's fight it stirs once John comes near;
/// in the thou and shalt rooms it is a glimpse on entering, before that room's step is done.
struct CH2P_shadowcrawler : engine::Object<CH2P_shadowcrawler> {
    int hp = 30;
    void created() override;
    void step() override;
};

/// The thing the flashlight finds in the basement; in the final demon's fight, a glimpse.
struct CH2P_potaThingy : engine::Object<CH2P_potaThingy> {
    int hp = 30;
    void created() override;
    void step() override;
};

/// The final demon's play box, where the figures stay.
struct PlayBox {
    static constexpr double left = 158, right = 1120, top = 283, bottom = 870;
};

} // namespace chapter2::prologue
