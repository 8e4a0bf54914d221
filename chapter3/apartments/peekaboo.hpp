#pragma once
// What waits in the building's dark: the dark of the laundry that kills a man who lingers in it
// without a light, and the peekaboos, the long pale things with their hands over their faces
// that only a camera's flash shows. One comes closer each time the flash goes off in the hidden
// room between 2A and 2B; one walks its round in 2B and charges whoever comes near; one hides in
// the basement until John has his cross again, where only the cross's light can find it, and the
// candles burn where it stands.

#include "kit/cinematic.hpp"
#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// The dark of the laundry: the room's art goes, a clock counts down, and what is in the dark
/// comes for him if he is still there when it stops.
struct deathDark : engine::Object<deathDark> {
    static constexpr int lasts = 75;
    int counter = lasts;
    void created() override;
    void step() override;
    void draw() override {}
};

/// A peekaboo takes him: every sound stops, the thing's face fills the screen, and he is dead.
struct CINE_peekabooKill : engine::Object<CINE_peekabooKill, kit::cineObject> {
    static constexpr int killsAt = 29;
    void created() override;
    void reached(int shown) override;
};

/// The three pictures of the hidden room, each seen only in a flash, each a step closer.
struct INT2AaPicture : engine::Object<INT2AaPicture> {
    /// The frame at which a picture gives way to the next.
    static constexpr int givesWayAt = 6;
    void created() override;
    void step() override;
    virtual engine::SpriteId picture() const = 0;
    /// What comes after it: the next picture, or the scene's next stage.
    virtual void next() = 0;
};
struct CINE_INT2AaPeekaboo_01 : engine::Object<CINE_INT2AaPeekaboo_01, INT2AaPicture> {
    engine::SpriteId picture() const override;
    void next() override;
};
struct CINE_INT2AaPeekaboo_02 : engine::Object<CINE_INT2AaPeekaboo_02, INT2AaPicture> {
    engine::SpriteId picture() const override;
    void next() override;
};
struct CINE_INT2AaPeekaboo_03 : engine::Object<CINE_INT2AaPeekaboo_03, INT2AaPicture> {
    engine::SpriteId picture() const override;
    void next() override;
};

/// What a peekaboo of the upper floors shares: its cry and its tune as it comes, its face
/// turned to him, and its kill.
struct upstairsPeekaboo : engine::Object<upstairsPeekaboo> {
    using touches = engine::Types<kit::Player>;
    void touch(kit::Player& player);
    void appear();
    void face(const kit::Player& p);
    /// It has him: the dark and his copy go, he stands, and the kill plays.
    virtual void caught();
};

/// The peekaboo of the hidden room, come out of its pictures and after him.
struct INT2Aa_peekaboo : engine::Object<INT2Aa_peekaboo, upstairsPeekaboo> {
    static constexpr double pace = 8;
    void created() override;
    void step() override;
};

/// The peekaboo of 2B on its round, and once he comes near, on the charge.
struct INT2b_peekaboo : engine::Object<INT2b_peekaboo, upstairsPeekaboo> {
    static constexpr double pace = 8, charge = 16, notices = 150;
    bool aggressive = false;
    void created() override;
    void step() override;
    void caught() override;
    /// It comes at him now, its shriek looping.
    void attack();
};

/// The basement's peekaboo: in the room where the cross lay it hides, waits for the cross and
/// fights; in the rooms either side it only chases.
struct B1b_peekaboo : engine::Object<B1b_peekaboo> {
    using touches = engine::Types<kit::Player, kit::Cross>;
    enum class Phase { waiting, blinking, hunting, recoiling, dying };
    static constexpr int fullHp = 35, lines = 5;
    static constexpr double huntPace = 6, recoilPace = 8, chasePace = 16;
    static constexpr int blinkFor = 30, recoilFor = 20, dyingFor = 45;
    /// It comes out once John, cross in hand, has walked this far left into the room.
    static constexpr double waitsUntilLeftOf = 814;

    bool chaser = false;
    Phase phase = Phase::waiting;
    int hp = fullHp;
    int linesLeft = lines;
    int jumpWait = 0;
    int phaseSteps = 0;
    bool hit = false;
    bool attacking = false;

    void created() override;
    void beginStep() override;
    void step() override;
    void roomEnd() override;
    void touch(kit::Player& player);
    void touch(kit::Cross& cross);

    bool invincible() const { return phase != Phase::hunting && phase != Phase::recoiling; }

private:
    bool lit_ = false;
    void chase(const kit::Player& p);
    void fight(const kit::Player& p);
    void jump(double toX, double toY);
    void drawJumpWait();
    void beginDying();
};

/// A candle of the basement that burns only near the basement's peekaboo, seen or not.
struct peekabooCandle : engine::Object<peekabooCandle> {
    static constexpr double burnsWithin = 60, below = 50;
    int flicker = 0;
    /// The peekaboo has been about in the room: once it is gone, the candle stays dark.
    bool sawIt = false;
    void created() override;
    void step() override;
};

/// The hidden room's scene on a late shot: the pictures move on, and after the third John is
/// let go with the thing behind him.
void peekabooShot(engine::World& world);
/// 2B's scene on a late shot: a peekaboo near him on its round charges.
void patrolShot(engine::World& world);
/// The basement's peekaboo is there and out of hiding.
bool basementPeekabooChasing(const engine::World& world);

} // namespace chapter3
