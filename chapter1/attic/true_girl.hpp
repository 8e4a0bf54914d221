#pragma once
// The last stage of the attic: the girl's true form races the strokes of a star drawn on the
// floor, throws a shot from the end of each, and after the whole star stands open to the cross
// while a shadow dashes at John. A shot that reaches him sends her at him.

#include "chapter1/attic/sheet.hpp"

#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter1 {

/// Her true form. The cross burns her only while one of her shots is out or while she stands
/// open after the whole star.
struct CH1_trueGirl : engine::Object<CH1_trueGirl> {
    using touches = engine::Types<kit::Player>;
    /// Her entry, the five strokes of the star (which one is `stroke`), the whole star, and
    /// the lunge a shot sends her on.
    enum class Phase { entry, strokes, fullStar, lunge };
    static constexpr int strokeCount = 5;
    static constexpr int entrySteps = 22;
    static constexpr double startX = 432, startY = 336; ///< where the first stroke begins
    static constexpr double fastestPace = 35;           ///< px a step with no notes taken
    static constexpr int strokeWait = 45, starWait = 100;
    static constexpr double lungePace = 30;

    void created() override;
    void step() override;
    void touch(kit::Player&);

    Phase phase = Phase::entry;
    int blink = entrySteps;
    double pathSpeed = fastestPace;
    int wait = strokeWait;
    int vulnerable = 0;
    bool hurt = false;
    bool flash = false;
    int stroke = 0; ///< 0 to 4: which of the five strokes, while she runs them

    /// The stroke `n` (0 to 4) of the star.
    static engine::PathId strokePath(int n);

private:
    void run(engine::PathId path);
    void strokeStep();
    void starStep();
};

/// A shot she throws from a stroke's end: it curls out over the floor, leaving her marks. It
/// kills nobody, but her lunge follows it to John.
struct CH1_trueGirlShot : engine::Object<CH1_trueGirlShot> {
    using touches = engine::Types<kit::Player>;
    static constexpr double pace = 22;
    static constexpr int markEvery = 2;
    void created() override;
    void step() override;
    void pathEnd() override { destroy(); }
    void touch(kit::Player&);
    int symbol = markEvery; ///< steps to the next mark
    bool blink = false;
};

/// The shadow she sends after the whole star: one dash through where the player stood. Placed
/// as it is it kills any mode's player by his own road; chapter 1 makes `CH1_shadow2Attic`.
struct CH1_shadow2 : engine::Object<CH1_shadow2> {
    using touches = engine::Types<kit::Player>;
    static constexpr double pace = 20;
    const ShadowBinding* binding = &ownShadowBinding();
    void created() override;
    void step() override { depth = -y; }
    void pathEnd() override { destroy(); }
    void touch(kit::Player&);
};

/// The dash as chapter 1 makes it.
struct CH1_shadow2Attic : engine::Object<CH1_shadow2Attic, CH1_shadow2> {
    void created() override;
};

/// The star on the floor: it fades in while she arrives and stays.
struct CH1_bossPath : engine::Object<CH1_bossPath> {
    void created() override;
    void step() override;
};

/// A mark a shot leaves behind.
struct CH1_bossSymbols : engine::Object<CH1_bossSymbols> {
    static constexpr int lasts = 30;
    void created() override;
    void step() override;
    int age = 0;
};

} // namespace chapter1
