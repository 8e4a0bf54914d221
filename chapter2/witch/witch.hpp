#pragma once
// Miriam, the witch of the sanctum, chapter 2's last foe. One type carries her whole fight; each
// of her rooms holds its own instance, and the room says what she does there: in the encounter
// room she only shows herself behind John; in the first battle room she waits, then changes
// shape while Garcia prays her down and her thralls come; in the second she hunts John in the
// dark; in the third she runs five attacks in turn, and at three quarters, half and a quarter of
// her strength she vanishes and dashes at Garcia, or at John once Garcia is gone.
//
// She never names the chapter's player or cross: she touches kit::Player and kit::Cross and
// kills by the player's own road.

#include "chapter2/garcia/garcia.hpp"

#include "kit/player.hpp"

#include "engine/object.hpp"

#include <array>
#include <vector>

namespace chapter2 {

struct CH2_witch : engine::Object<CH2_witch, CH2_garciasFoe> {
    using touches = engine::Types<kit::Player, kit::Cross, CH2_coopGarcia>;

    /// Her states, by the numbers the chapter has always written beside them. The attacks share
    /// their numbers between the second and third battles.
    enum class Phase {
        still,    ///< 0: battle 1 stands and changes shape; battles 2 and 3 open in the dark
        between,  ///< 0.5: battle 1 warps; battles 2 and 3 pause before the next attack
        rush,     ///< 1.1: battle 2 chases him; battle 3 swoops across the room on a wave
        flank,    ///< 1.2: battle 2 lurks behind him; battle 3 surrounds him with decoys
        streak,   ///< 1.3: battle 2 dashes across his way; battle 3 dashes about the room
        teleport, ///< 1.4: battle 3 chases and teleports
        star,     ///< 1.5: battle 3 traces the pentagram round him
        away,     ///< 2: battle 2 flees the light; battle 3 vanishes before her special
        lunge,    ///< 2.5: battle 3's special: the wind-up and the dash
    };
    /// The number of a phase, for readers that compare numbers.
    static double number(Phase p);

    int battle = 0;
    Phase phase = Phase::still;
    int trigger = 0;
    int hp = 1118;
    int maxhp = 100;
    int damaged = 0;
    int morph = 0;
    double morphTimer = 150;
    int maxSpriteCount = 32;
    int spriteCount = 32;
    int timesWarped = 0;
    int thrallSpawn = 150;
    int thralls = 0;
    double thrallSpawnX = 0, thrallSpawnY = 0;
    int phaseZeroTimer = 30;
    int phasePointFiveTimer = 0;
    double aggroSpeed = 0;
    double warpX = 0, warpY = 0;
    int r = 0;

    // Battle 2.
    int quadrant = 0;
    int cry = 0;
    int behindYouAggro = 0;
    int behindDir = 0; ///< 0 below him, 1 above, 2 right, 3 left
    int phaseOnePointTwoTimer = 75;
    int phaseOnePointThreeTimer = 15;
    // Battle 3.
    engine::Type target;
    Phase attack = Phase::between; ///< the attack last chosen; `between` before the first
    int t = 0, tmod = 0;
    int surrDir = 0; ///< 0 above him, 1 right, 2 below, 3 left
    int maxSwoise = 3, swoise = 0;
    double swoiseX = 0, swoiseY = 0;
    int whooshSFX = 0;
    int phaseOnePointFourTimer = 15;
    int warp = 0;
    int phaseOnePointFiveTimer = 135;
    int wait = 20;
    int nextPoint = 0;
    std::array<double, 6> pointX{}, pointY{};
    int phaseTwoTimer = 30;
    int phaseTwoPointFiveTimer = 30;
    int safeSpace = 99;
    int noKill = 0;

    // In the encounter room.
    int witchEncounterTimer = 30;
    int witchEncounterTrig = 0;

    /// The battle-2 darkness is opaque: once she has left her first 30 steps of blinking.
    bool darkensRoom() const;
    /// The battle-start cinematic is over: the first battle begins.
    void beginBattleOne();

    void created() override;
    void step() override;
    void draw() override;
    void touch(kit::Player& player);
    void touch(kit::Cross& cross);
    void touch(CH2_coopGarcia& garcia);

    // As Garcia meets her.
    int fight() const override { return battle; }
    int timesDriven() const override { return timesWarped; }
    bool lunging() const override { return phase == Phase::away || phase == Phase::lunge; }
    void prayedDown(int by) override { hp -= by; }
    void driven() override { phase = Phase::between; }
    void startsAt(int strength) override { hp = strength; }
    void heldBack(double by) override { morphTimer += by; }

    // ---- Numbers with a meaning -----------------------------------------------------------
    static constexpr int fullFlicker = 32;
    static constexpr int morphSteps = 150;
    static constexpr double morphHeld = 1.5; ///< what a step of the lit cross puts off her change
    static constexpr int firstWarpAt = 683, secondWarpAt = 360;
    static constexpr double wakeGap = 50;
    static constexpr int maxThralls = 2;
    static constexpr int stepsBetweenAttacks = 22;
    static constexpr int openingDark = 30;
    /// Frames a step of her fight: her hair and hands never rest, and her decoys' do.
    static constexpr double fightFrames = 0.25;
    /// Steps of an attack during which its sign still hangs over her.
    static constexpr int tellShown = 12;

private:
    bool inBattleRoom() const;
    void encounter();
    void flash();
    void faceTarget(double px);
    void blink() { alpha = -alpha; }
    void show() { alpha = 1; }
    void cryOut();
    void scream();
    void roomArt(bool shown);

    // Battle 0 and 1.
    void dormant();
    void wakes(bool resetShape);
    void battleOne();
    void changeShape();
    void warpAway();
    void callThralls();
    void crossInBattleOne(const kit::Cross& cross);
    void endBattleOne();

    // Battle 2.
    void battleTwo();
    void darkEntry();
    void pauseTwo();
    void setUpTwo(Phase next);
    void chase();
    void lurk();
    void sideDash();
    void flee();
    void crossInBattleTwo(const kit::Cross& cross);

    // Battle 3.
    void battleThree();
    void darkOpening();
    void pauseThree();
    void setUpThree(Phase next);
    void swoop();
    void surround();
    void dashes();
    void teleports();
    void pentagram();
    void vanish();
    void windUpAndDash();
    void crossInBattleThree(const kit::Cross& cross);
    void defeated();
    /// A point well inside the room: 200 < x < width - 200, 340 < y < 860.
    bool inside(double px, double py) const;
    /// Her figure, were she to stand at (px, py), would stand on someone or against him. Her
    /// last battle's keep-offs are measured from the point she stands on, and her figure rises
    /// well above it: a point far enough below John or Garcia would still put her on top of him,
    /// a touch no one could see coming.
    bool wouldStandOn(double px, double py, const engine::Instance& other) const;
    /// How far her figure, were she to stand at (px, py), would be from someone's: her warp's
    /// keep-off is measured between the two figures, so it alone keeps her off him.
    double gapAt(double px, double py, const engine::Instance& other) const;
    /// Garcia, if he stands by her.
    CH2_coopGarcia* garcia() const;
    /// The thralls she called that are still out, oldest first, with where she called them.
    struct Called {
        std::uint64_t id;
        double x, y;
    };
    std::vector<Called> called_;
    bool musicHeld_ = false;
    /// Steps since the attack began; the sign of the coming attack shows in the pause before it
    /// (battle 3) or as it begins (battle 2).
    int tellSteps = 0;
    void drawTell();
    /// The attack that follows the last one in the last battle's turn.
    Phase upNext() const;
    double spriteHeight() const;
    kit::Player* john() const { return kit::player(world()); }
};

/// The sanctum's last chamber, floor and walls, and the stones and pillars that stand over the
/// figures: the dark of battles 2 and 3 takes them away, and she gives them back.
struct CH2_BEAUT_sanct_final : engine::Object<CH2_BEAUT_sanct_final> {
    static constexpr double floorDepth = 1000;
    void created() override;
};
struct CH2_WALLS_sanct_final : engine::Object<CH2_WALLS_sanct_final> {
    static constexpr double overDepth = -2000;
    void created() override;
};

/// Every thrall of the room goes, as battle 1 ends.
void removeThralls(engine::World& world);

/// The picture of a shape: 0, 1, 2.
engine::SpriteId witchShape(int morph);

} // namespace chapter2
