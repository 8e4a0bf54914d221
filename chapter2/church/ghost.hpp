#pragma once
// St. Ivar's unseen ghost. It keeps to one of the church's seven rooms and moves on its grid
// whenever John crosses a room's side; seven candles in every room show where he is and where
// it is. Found by its cold and the shaking of the pad, and lit by the cross, it seals the room
// and fights by warps and dashes until the cross wears it out. Crossing the church's rooms too
// fast brings the charger that no one survives.

#include "kit/player.hpp"

#include "engine/asset_id.hpp"
#include "engine/object.hpp"

#include <span>
#include <string>

namespace chapter2 {

/// The seven rooms of the church on their grid, with every neighbour the ghost may move to
/// (its own room among them): wider than the ways John walks.
struct GhostCell {
    engine::RoomId room;
    std::span<const engine::RoomId> next;
};
std::span<const GhostCell> churchGhostGrid();

/// Moves the ghost on to a room drawn from its room's row; an empty id (and no change) when no
/// haunting runs.
engine::RoomId CH2_churchGhostNav(engine::World& world);

/// The haunting: where the ghost is. It lasts from the church's door to the ghost's end.
struct CH2_church2HANDLER : engine::Object<CH2_church2HANDLER> {
    static constexpr bool persistentByDefault = true;
    engine::RoomId demonRoom;
    int spawnX = 0, spawnY = 0;
    void created() override;
    void step() override;
    void draw() override {}
};

/// The count of screens: a short window after a crossing in which every further crossing adds
/// to the score.
struct CH2_screenSwitchHANDLER : engine::Object<CH2_screenSwitchHANDLER> {
    static constexpr bool persistentByDefault = true;
    static constexpr int window = 60, extendTo = 20;
    int counter = window;
    int switchScore = 0;
    void step() override;
    void draw() override {}
};

/// Every crossing out of a church room: a first one opens the window, a later one counts.
void feedScreenSwitch(engine::World& world);

/// The rule of A2, A3, B1, B2 and B3 as they are entered: two crossings counted within the
/// window, and the charger comes for a John held still. True when it came.
bool CH2_kamikazeRule(engine::World& world);

/// Leaving the church by its door or going down to the basement ends the haunting's handlers.
void endHaunting(engine::World& world);

/// The staircase of B2 opens (it is the stair's own rule; the ghost calls it as it dies).
void openStaircase(engine::World& world);

/// No ghost fights: none stands in the room, or it still hides.
bool churchAtPeace(const engine::World& world);

struct CH2_churchDemon : engine::Object<CH2_churchDemon> {
    using touches = engine::Types<kit::Player, kit::Cross>;

    /// Its phases, by the numbers the church has always written beside them.
    enum class Phase {
        hidden,    ///< 0: unseen; its cold and the pad tell it is near
        revealed,  ///< 0.5: lit, it rises flickering
        dash,      ///< 1: through John's place to the far side
        warp,      ///< 1.1: choosing where to appear
        telegraph, ///< 1.5: flickering where it will strike from
        charge,    ///< 1.75: straight at John, without end
        dying,     ///< 2
    };

    static constexpr int startHp = 50;
    static constexpr double closeWithin = 150;
    static constexpr int revealSteps = 22, telegraphSteps = 15, dyingSteps = 45;
    static constexpr double rise = 5, chargeSpeed = 30, nearDash = 15, farDash = 25;
    static constexpr double farEnough = 300, nearForSlowDash = 400, arrived = 15;
    static constexpr double fromJohn = 50;
    static constexpr int rumbleCycle = 30;
    static constexpr double depthOf = -2100;

    int hp = startHp;
    Phase phase = Phase::hidden;
    int close = 0;
    int invincible = 1;
    int damaged = 0;
    int phaseTimer = 0;
    int warpCount = 0;
    double warpX = 0, warpY = 0, targetX = 0, targetY = 0;
    double aggroSpeed = nearDash;
    int t = 0;
    std::string lineText;

    void created() override;
    void destroyed() override;
    /// The pad holds a strength until it is set again: the shaking of its cold stays behind
    /// with it.
    void roomEnd() override;
    void step() override;
    void draw() override;
    void touch(kit::Player& player);
    void touch(kit::Cross& cross);

private:
    bool touchedByCross = false;
    void hiddenStep(kit::Player& john);
    void revealedStep();
    void dashStep();
    void warpStep(const kit::Player& john);
    void telegraphStep(const kit::Player& john);
    void dyingStep();
    void seal();
};

/// The charger that the rule of the rooms brings: it takes no wound and has no end.
struct CH2_churchDemonKamikaze : engine::Object<CH2_churchDemonKamikaze> {
    using touches = engine::Types<kit::Player>;
    static constexpr double speedOf = 30;
    void created() override;
    void step() override;
    void touch(kit::Player& player);

protected:
    /// The charger brought by the rule hushes the church and screams.
    virtual bool announces() const { return true; }
};
/// The same charger, silent; kept, though nothing in the church makes it.
struct CH2_churchDemonKamikaze1
    : engine::Object<CH2_churchDemonKamikaze1, CH2_churchDemonKamikaze> {
protected:
    bool announces() const override { return false; }
};

/// One candle of the map: lit for John's room and for the ghost's.
struct CH2_churchCandle : engine::Object<CH2_churchCandle> {
    int lit = 0;
    int flicker = 2;
    virtual engine::RoomId standsFor() const = 0;
    void created() override;
    void step() override;
};
/// B2's candle, placed; it sets out the other six 54 px apart, as the grid lies.
struct CH2_churchCandleB2 : engine::Object<CH2_churchCandleB2, CH2_churchCandle> {
    static constexpr double apart = 54;
    engine::RoomId standsFor() const override;
    void created() override;
};
// clang-format off
struct CH2_churchCandleB1 : engine::Object<CH2_churchCandleB1, CH2_churchCandle> { engine::RoomId standsFor() const override; };
struct CH2_churchCandleC1 : engine::Object<CH2_churchCandleC1, CH2_churchCandle> { engine::RoomId standsFor() const override; };
struct CH2_churchCandleC2 : engine::Object<CH2_churchCandleC2, CH2_churchCandle> { engine::RoomId standsFor() const override; };
struct CH2_churchCandleA2 : engine::Object<CH2_churchCandleA2, CH2_churchCandle> { engine::RoomId standsFor() const override; };
struct CH2_churchCandleA3 : engine::Object<CH2_churchCandleA3, CH2_churchCandle> { engine::RoomId standsFor() const override; };
struct CH2_churchCandleB3 : engine::Object<CH2_churchCandleB3, CH2_churchCandle> { engine::RoomId standsFor() const override; };
// clang-format on

/// The ghost seen once: rising off the church's roof on the first visit of its grounds, and
/// the pale girl running through the second cellar, once in a play's whole history.
struct CH2_cineChurchDemon : engine::Object<CH2_cineChurchDemon> {
    static constexpr double riseSpeed = 9, runSpeed = 10;
    int t = 0;
    void created() override;
    void step() override;
};

} // namespace chapter2
