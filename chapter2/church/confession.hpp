#pragma once
// The confession box of A3. The first time, John goes in and confesses 1986, and the thing
// behind the grille asks a penance of him: the child. Once the ghost is gone, a child led to
// the box is taken by the hand that comes out of it; after that the hand comes for John, and
// drags him down to the hell where its demon waits.

#include "chapter2/lines.hpp"

#include "kit/cinematic.hpp"
#include "kit/player.hpp"

#include "engine/object.hpp"
#include "engine/timeline.hpp"

namespace chapter2 {

struct CH2_confessionBox : engine::Object<CH2_confessionBox> {
    static constexpr int curtainShut = 1, curtainOpen = 3;
    /// Where John must stand, square before the grille, for the hand to come for him.
    static constexpr double grilleLeft = 316, grilleRight = 328;
    static constexpr double handAbove = 53;
    /// How many hands it has sent out; 1 once it sent one for the child.
    int phase = 0;
    void created() override;
    void step() override;
    /// The point from which its hand reaches: its top, at the middle.
    double handX() const;
    double handY() const { return y - handAbove; }
    /// Shut again, as a hand that found no one leaves it.
    void reset();
};

/// The box's way in.
struct CH2_confessionBoxTrig : engine::Object<CH2_confessionBoxTrig> {
    using touches = engine::Types<kit::Player>;
    static constexpr double doorX = 264, doorY = 768;
    void created() override;
    void touch(kit::Player& player);
};

/// The hand out of the box. It takes the first it touches, John or the child.
struct CH2_demonHand : engine::Object<CH2_demonHand> {
    using touches = engine::Types<kit::Player>;
    static constexpr double speedOf = 10;
    static constexpr double rumble = 0.75;
    enum class Victim { none, child, john };

    int gotcha = 0;
    Victim victim = Victim::none;
    double homeY = 0;

    void created() override;
    void step() override;
    void touch(kit::Player& player);

private:
    void seize(Victim who);
    void carry();
    void lostItsWay();
};

/// Someone speaking in the box; a new line cuts the last.
struct CH2_CONFESSIONALDIALOGUE : engine::Object<CH2_CONFESSIONALDIALOGUE, CH2_spokenLine> {
    virtual int line() const = 0;
    const kit::LineRules& rules() const override;
    void began() override;
};
// clang-format off
struct CH2_john_prayForMe : engine::Object<CH2_john_prayForMe, CH2_CONFESSIONALDIALOGUE> { int line() const override { return 11; } };
struct CH2_demon_whatSins : engine::Object<CH2_demon_whatSins, CH2_CONFESSIONALDIALOGUE> { int line() const override { return 12; } };
struct CH2_john_tried2saveGirl : engine::Object<CH2_john_tried2saveGirl, CH2_CONFESSIONALDIALOGUE> { int line() const override { return 13; } };
struct CH2_john_butMyFears : engine::Object<CH2_john_butMyFears, CH2_CONFESSIONALDIALOGUE> { int line() const override { return 14; } };
struct CH2_john_turnedMyBack : engine::Object<CH2_john_turnedMyBack, CH2_CONFESSIONALDIALOGUE> { int line() const override { return 15; } };
struct CH2_john_andBrokeMyVows : engine::Object<CH2_john_andBrokeMyVows, CH2_CONFESSIONALDIALOGUE> { int line() const override { return 16; } };
struct CH2_john_aYearLater : engine::Object<CH2_john_aYearLater, CH2_CONFESSIONALDIALOGUE> { int line() const override { return 17; } };
struct CH2_john_butInTheEnd : engine::Object<CH2_john_butInTheEnd, CH2_CONFESSIONALDIALOGUE> { int line() const override { return 18; } };
struct CH2_john_leftHer2Die : engine::Object<CH2_john_leftHer2Die, CH2_CONFESSIONALDIALOGUE> { int line() const override { return 19; } };
struct CH2_john_iAmSorry : engine::Object<CH2_john_iAmSorry, CH2_CONFESSIONALDIALOGUE> { int line() const override { return 20; } };
struct CH2_demon_thouHastSaidWell : engine::Object<CH2_demon_thouHastSaidWell, CH2_CONFESSIONALDIALOGUE> { int line() const override { return 21; } };
struct CH2_demon_thyPenance : engine::Object<CH2_demon_thyPenance, CH2_CONFESSIONALDIALOGUE> { int line() const override { return 22; } };
struct CH2_demon_bringTheChild : engine::Object<CH2_demon_bringTheChild, CH2_CONFESSIONALDIALOGUE> { int line() const override { return 23; } };
struct CH2_demon_performThisAct : engine::Object<CH2_demon_performThisAct, CH2_CONFESSIONALDIALOGUE> { int line() const override { return 24; } };
struct CH2_demon_thouShaltHavePeace : engine::Object<CH2_demon_thouShaltHavePeace, CH2_CONFESSIONALDIALOGUE> { int line() const override { return 25; } };
struct CH2_demon_giveThanks : engine::Object<CH2_demon_giveThanks, CH2_CONFESSIONALDIALOGUE> { int line() const override { return 26; } };
struct CH2_john_forHisMercy : engine::Object<CH2_john_forHisMercy, CH2_CONFESSIONALDIALOGUE> { int line() const override { return 27; } };
// clang-format on

/// The scene in the box: John in the dark before the grille, the voices, and out into A2.
struct CH2_confessionHANDLER : engine::Object<CH2_confessionHANDLER, kit::skippable> {
    /// The moments of the scene, in order: the first and the last two are its fades, the
    /// seventeen between are its lines.
    static constexpr int moments = 20;
    void created() override;
    void step() override;
    void draw() override {}
    /// Out of the box into A2, as the last moment does and as a skip does.
    void leave();
};
const engine::Timeline<CH2_confessionHANDLER>& tl_CH2_insideConfessional();
const engine::Timeline<CH2_confessionHANDLER>& tl_JP_CH2_insideConfessional();

/// The demon of the box, in its hell: it chases by teleports, hides twice in the dark and
/// lurks, and is worn out by 251 steps of the lit cross.
struct CH2_confessionDemon : engine::Object<CH2_confessionDemon> {
    using touches = engine::Types<kit::Player, kit::Cross>;
    enum class Phase {
        entrance, ///< 0: its cry
        emerging, ///< 0.5: rising out of the floor, flickering
        chase,    ///< 1: after John, leaping about
        hidden,   ///< 1.25: gone into the dark
        lurking,  ///< 1.5: still, then a rush
        dying,    ///< 2
    };
    static constexpr int startHp = 250;
    static constexpr int hideAt1 = 200, hideAt2 = 100, backAt1 = 195, backAt2 = 95;
    static constexpr double closeWithin = 175, notNear = 100, rushSpeed = 10, rise = 5;
    static constexpr int phaseSteps = 30, dyingSteps = 45, firstTeleport = 22;
    static constexpr int teleportSoonest = 30, teleportLatest = 105;

    int hp = startHp;
    Phase phase = Phase::entrance;
    int invincible = 1, damaged = 0, close = 0;
    int phasePointFiveTimer = phaseSteps, phaseOnePointTwoFiveTimer = phaseSteps,
        phaseOnePointFiveTimer = phaseSteps, phaseTwoTimer = dyingSteps,
        teleportTimer = firstTeleport;
    double aggroSpeed = 6, newX = 0, newY = 0;

    void created() override;
    void step() override;
    void touch(kit::Player& player);
    void touch(kit::Cross& cross);

private:
    bool touchedByCross = false;
    void teleport(const kit::Player& john);
    void showArena(double handAlpha, double floorAlpha);
    void looks(bool crossOn);
};

/// The arena's floor and its dead hand, which the demon darkens as it hides.
struct CH2_hellishDemonArenaFloor : engine::Object<CH2_hellishDemonArenaFloor> {
    void created() override;
};

} // namespace chapter2
