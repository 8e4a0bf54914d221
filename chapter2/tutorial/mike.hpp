#pragma once
// Mike Dunaway in the basement of 4C, and his flight: the talk at his bedside, the exorcism with
// the raised cross, his scream, his escape up the cellar stairs, and the hallway where he goes
// out through the window.

#include "chapter2/john.hpp"

#include "chapter2/death.hpp"
#include "chapter2/demons/family.hpp"

#include "kit/cinematic.hpp"
#include "kit/player.hpp"

#include "engine/object.hpp"
#include "engine/timeline.hpp"

namespace chapter2 {

struct CH2_bedMike : engine::Object<CH2_bedMike> {
    using touches = engine::Types<kit::Cross>;
    enum class Phase { talking, exorcism, defeated };
    static constexpr int fullHp = 100;
    static constexpr double talkReach = 260;
    static constexpr int phase2Steps = 38;
    static constexpr int bloodScatter = 100;

    Phase phase = Phase::talking;
    int maxhp = fullHp;
    int hp = fullHp;
    int invincible = 1;
    int damaged = 0;
    int damageWait = 1;
    int phase2timer = phase2Steps;
    int bleed = 0;
    bool monologueStart = false;
    bool touchedThisStep = false;

    void created() override;
    void step() override;
    void endStep() override;
    void touch(kit::Cross& cross);
    /// The talk is over: the player may move and must raise the cross again.
    void beginExorcism();

private:
    void stepDefeated();
    void showDamage();
};

extern const engine::Timeline<CH2_bedMike> tl_CH2_tutorialMonologue;

/// Mike out of his bed. In the basement he waits in the dark by the stairs and runs up them once
/// the player comes near; in the hallway he stands at the far end, then runs for the window.
struct CH2_cineMike : engine::Object<CH2_cineMike> {
    using touches = engine::Types<struct CH2_aptHallwayWindow>;
    static constexpr double stairsX = 1087, stairsY = 651, nearStairsX = 974, upAtY = 444;
    static constexpr double stairsPace = 20, windowPace = 15, noticeReach = 300;
    enum class Phase { waiting, running };
    int bedTimer = 15;
    int toStairs = 0;
    int trig = 0;
    Phase phase = Phase::waiting;
    void created() override;
    void step() override;
    void touch(struct CH2_aptHallwayWindow& window);

private:
    bool inBasement() const;
    void stepBasement();
    void stepHallway();
};

/// What Garcia sees at the end of the hallway: Mike turns, and he is not a boy any more.
struct CH2_cine_tutMikey : engine::Object<CH2_cine_tutMikey, kit::cineObject> {
    static constexpr double ownDepth = -8000, pictureScale = 6.75;
    static constexpr int shakeFrom = 45;
    void created() override;
    void step() override;
    void finish() override;
};

} // namespace chapter2
