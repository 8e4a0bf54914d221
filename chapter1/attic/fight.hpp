#pragma once
// The fight in the attic: one health for the girl through her three forms, the schedule that
// ends each stage, the way in that starts it and the barrier that keeps John in until she is
// beaten. Each stage change is saved, so a death comes back to the stage reached.

#include "chapter1/john.hpp"
#include "chapter1/state.hpp"

#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter1 {

/// How many of the eleven notes of the cursed props John has taken, 0 to 11.
int noteBonus(const CH1State& state);

/// The health at which each stage ends: the notes make every stage shorter.
struct BossThresholds {
    int sheet = 600, girl = 300, trueForm = 0;
};
constexpr BossThresholds bossThresholds(int bonus) {
    return {600 + 18 * bonus, 300 + 13 * bonus, 23 * bonus};
}

/// `CH1_GIRLBOSS` as the fight moves on.
namespace girlBoss {
constexpr int notBegun = 0;
constexpr int begun = 1;
constexpr int girlReached = 2;
constexpr int trueFormReached = 3;
} // namespace girlBoss

/// Runs the fight: the intro, the shadows of the first stage and the change of form at each
/// threshold. It draws nothing.
struct CH1_BOSSgirlHANDLER : engine::Object<CH1_BOSSgirlHANDLER> {
    /// The sheet ghost, the girl, her true form, and beaten.
    enum class Stage { sheet, girl, trueForm, beaten };
    static constexpr int fullHealth = 1000;
    static constexpr int musicMark = 999;        ///< the first damage: music and a shadow
    static constexpr int secondShadowMark = 749; ///< the second shadow, if stage 0 lasts
    /// Where a retry enters the intro, once its third line has been heard.
    static constexpr int introRetryStep = 164;

    int girlhealth = fullHealth;
    Stage stage = Stage::sheet;
    int healthBonus = 0;
    bool musicMarkDone = false;
    bool secondShadowDone = false;

    void created() override;
    /// The schedule is tested before the step's damage, and only while John is there: a
    /// threshold met in the step he dies is left for the retry.
    void beginStep() override;
    void draw() override {}

    /// One step of the lit cross on her form: 1 off her health.
    void hurt(engine::Instance& form);

private:
    void endSheetStage();
    void endGirlStage();
    void endFight();
    /// The cinematic that brings her next form, with John held still, and the save.
    template <class Cinematic> void nextForm(Stage nextStage, int reached);
};

/// The way into the attic: John's first step over it starts the fight.
struct CH1_bossTrig : engine::Object<CH1_bossTrig> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void draw() override {}
    void touch(kit::Player&);
};

/// What shuts the way out behind him until she is beaten: a wall of the room while it stands.
struct CH1_bossBarrier : engine::Object<CH1_bossBarrier, CH1_COLL> {
    static constexpr double atX = 566, atY = 930, stretch = 6.4;
    void created() override;
    void draw() override { drawSelf(); }
};

/// Makes the barrier and the controller of the fight, each unless it is there.
void startFight(engine::World& world);

/// A shadow has caught John: the shadows stop, and the death road begins where he stood.
void shadowKill(engine::Instance& shadow);

/// The lit cross is on this thing.
bool litCrossOn(const engine::Instance& thing);

} // namespace chapter1
