#pragma once
// Mommy's fight in her room below the clinic. She never moves and never touches John: her
// babies crawl out of the four vents and cling to him, the special ones run to the far corner
// and grow into big ones, and only those kill. Halfway she raises a shield that her babies
// feed and only the deaths of the special and big ones break. When she is worn down the
// babies come back to her, and she is gone.

#include "chapter3/core/john.hpp"

#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// How Mommy and her babies feel the cross: lit in each step it is on them, hurt while it
/// shines, and the hurt flash gone once it is lowered or has left them.
struct Burnable {
    bool damaged = false;
    /// From the touch of the cross: whether it shines on it now and may hurt.
    bool burns(const kit::Cross& cross) {
        lit = true;
        if (!cross.shines()) damaged = false;
        return cross.shines();
    }
    /// From the end step: whether the light left it in this step, its flash over.
    bool leftTheLight() {
        const bool left = !lit;
        if (left) damaged = false;
        lit = false;
        return left;
    }

private:
    bool lit = false;
};

struct Mommy : engine::Object<Mommy>, Burnable {
    using touches = engine::Types<kit::Cross>;
    enum class Phase {
        waiting,     ///< until the talk; then the fight
        firstHalf,   ///< 400 hit points down to 200
        feeding,     ///< the babies run to her and feed her shield
        shielded,    ///< the shield stands until special and big babies die
        secondHalf,  ///< down to nothing
        dying,       ///< she blinks; the babies come to feed her once more
        shieldShown, ///< her shield shown to the end
    };
    static constexpr int startHP = 400, halfHP = 200, fullShield = 3;
    static constexpr double barrierX = 684, barrierY = 932;
    Phase phase = Phase::waiting;
    int hp = startHP;
    bool invincible = true;
    int shieldHP = 0;
    int spawnTimer = 0;
    static constexpr int spawnTimerMax = 90;
    int t = 0;
    bool bigSpawn1 = false;
    bool flashOn = false;

    void created() override;
    void step() override;
    void endStep() override;
    void touch(kit::Cross& cross);

    /// One small baby from each vent, in turn.
    void fullWave();
    /// One small baby from a vent chosen at random.
    void fromAVent();

private:
    void waitForJohn(john& j);
    void showShield();
};

/// The side vents the babies crawl back into once she is gone.
struct ventL : engine::Object<ventL> {
    void created() override;
    void draw() override {}
};
struct ventR : engine::Object<ventR> {
    void created() override;
    void draw() override {}
};

/// A small baby: out of a vent, falling first from the top ones, then crawling after its
/// target: John, or Mommy when she calls, or back to a side vent once she is gone. While it
/// clings to John he is slowed; on Mommy it feeds her shield.
struct lilBoi : engine::Object<lilBoi>, Burnable {
    using touches = engine::Types<kit::Cross, Mommy, ventL, ventR>;
    enum class Phase { falling, crawling };
    enum class Goal { john, mommy, leftVent, rightVent, itself };
    int hp = 45;
    double aggroSpeed = 4;
    Goal goal = Goal::john;
    Phase phase = Phase::crawling;
    double mypitch = 1;
    engine::SoundId cry{};
    int t = 0;
    void created() override;
    void step() override;
    void endStep() override;
    void touch(kit::Cross& cross);
    void touch(Mommy& mommy);
    void touch(ventL&) { intoTheWall(); }
    void touch(ventR&) { intoTheWall(); }

private:
    void cryOn();
    /// Once she is beaten, a baby that reaches a side vent is gone into it.
    void intoTheWall();
    void chooseGoal();
    bool goalAt(double& gx, double& gy) const;
};

/// What a special and a big baby share: 20 hit points, and its death, when it comes in her
/// shielded phase, takes a point off her shield.
struct shieldBreaker : engine::Object<shieldBreaker>, Burnable {
    using touches = engine::Types<kit::Cross>;
    int hp = 20;
    void endStep() override { leftTheLight(); }
    void touch(kit::Cross& cross);
};

/// A special baby: it runs to the corner across the room from John and turns there into a
/// big one.
struct specialBoi : engine::Object<specialBoi, shieldBreaker> {
    enum class Phase { running, transforming };
    Phase phase = Phase::running;
    double targetX = 0, targetY = 0;
    int transTimer = 60;
    void created() override;
    void step() override;
};

/// A big baby: it waddles straight at John, crying, and its touch kills him.
struct bigBoi : engine::Object<bigBoi, shieldBreaker> {
    using touches = engine::Types<kit::Cross, john>;
    double mypitch = 1;
    engine::SoundId cry{};
    int t = 0;
    void created() override;
    void step() override;
    void touch(kit::Cross& cross) { shieldBreaker::touch(cross); }
    void touch(john& j);
};

} // namespace chapter3
