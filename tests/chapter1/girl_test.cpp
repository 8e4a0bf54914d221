// The haunting girl: her counters, the cross and her touch in each of her states, the ring of
// look-alikes, the kill, and the sixth repel that opens the attic.
#include "chapter1/house/girl.hpp"
#include "chapter1/house/haunting.hpp"
#include "chapter1/house/props.hpp"

#include "chapter1/death.hpp"
#include "chapter1/lines.hpp"
#include "chapter1/pause.hpp"

#include "chapter1/chapter1_fixture.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"

#include <gtest/gtest.h>

namespace {

using namespace chapter1;
using engine::Key;
using fixture::Chapter1Test;
using fixture::Frame;
using Phase = CH1_girlNME::Phase;

/// The boys' room has no spawner: a girl stands only where a test puts her.
struct Girl : Chapter1Test {
    engine::Ref<CH1_girlNME> girl;
    void SetUp() override {
        Chapter1Test::SetUp();
        ch1().CH1_GIRLUP = 1;
        step(Frame().plugIn(0));
    }
    CH1_girlNME& girlAt(double x, double y, Phase startPhase = Phase::hidden) {
        auto& g = world->create<CH1_girlHouse>(x, y);
        g.phase = startPhase;
        girl = engine::Ref<CH1_girlNME>(g);
        return g;
    }
    void faceUp() { john()->lastdir = spr_CH1_johnUP; }
    /// The cross raised, then held.
    /// A pad stays plugged in, so that the rumble reaches the display.
    static Frame pad() { return Frame().pad(0); }
    void raiseCross() { step(pad().press(Key::space)); }
    void holdCross(int n = 1) { steps(n, pad().hold(Key::space)); }
};

TEST_F(Girl, EachCounterEndsItsStateOnTheStepAfterItRunsOut) {
    const struct {
        Phase from;
        int lasts; ///< steps in the state; the next one leaves it
        Phase to;
    } cases[] = {
        {Phase::hidden, 50, Phase::stalk},
        {Phase::stun, 30, Phase::surround},
        {Phase::surround, 45, Phase::lunge},
    };
    for (const auto& c : cases) {
        SetUp();
        enterWithJohn(rm_CH1_2F_boysroom, 640, 900);
        girlAt(640, 200, c.from).pos = 1;
        steps(c.lasts);
        ASSERT_TRUE(girl) << int(c.from);
        EXPECT_EQ(girl->phase, c.from);
        const double yBefore = girl->y;
        step();
        EXPECT_EQ(girl->phase, c.to) << int(c.from);
        // The new state already acts in the step that starts it.
        if (c.to == Phase::stalk) {
            EXPECT_NEAR(girl->y - yBefore, CH1_girlNME::stalkPace, 1e-9);
        }
        if (c.to == Phase::surround) {
            EXPECT_EQ(girl->y, 900 - CH1_girlNME::ring);
        }
        if (c.to == Phase::lunge) {
            EXPECT_TRUE(world->sound().playing(sfx_CH1_aaaa));
        }
    }
}

TEST_F(Girl, TheRingHoldsThreeLookAlikesThatBlinkWithHerAndGoWithHer) {
    auto& john = enterWithJohn(rm_CH1_2F_boysroom, 640, 540);
    girlAt(640, 200, Phase::surround).pos = 2; // right of him
    world->sound().play(tunes_spookyhouse, true);
    world->sound().setPitch(tunes_spookyhouse, 1.3); // bent while she stalked
    int dark = 0;
    for (int i = 0; i < 10; ++i) {
        step();
        if (!girl->visible) ++dark;
    }
    EXPECT_EQ(dark, 3) << "45 down to 39 gives three dark steps";
    EXPECT_EQ(world->sound().pitch(tunes_spookyhouse), 1) << "out of the stalk it plays true";
    EXPECT_EQ(girl->x, 640 + CH1_girlNME::ring);
    EXPECT_FALSE(world->exists<CH1_girlRIGHT>()) << "her own post takes no look-alike";
    ASSERT_EQ(world->count<CH1_surroundClone>(), 3);
    john.x = 700; // the ring moves with him
    step();
    const auto* up = world->first<CH1_girlUP>();
    const auto* left = world->first<CH1_girlLEFT>();
    const auto* down = world->first<CH1_girlDOWN>();
    ASSERT_TRUE(up && left && down);
    EXPECT_EQ(up->x, 700);
    EXPECT_EQ(up->y, 540 - CH1_girlNME::ring);
    EXPECT_EQ(left->x, 700 - CH1_girlNME::ring);
    EXPECT_EQ(down->y, 540 + CH1_girlNME::ring);
    EXPECT_TRUE(up->visible) << "from 38 on the look-alikes stay seen";

    girl->destroy();
    EXPECT_FALSE(world->exists<CH1_surroundClone>());
}

TEST_F(Girl, ALookAlikeWithoutAnyoneToFollowStaysPutAndWithoutJohnGoes) {
    enterWithJohn(rm_CH1_2F_boysroom, 640, 540);
    auto& clone = world->create<CH1_girlLEFT>(100, 100);
    const engine::Ref<CH1_girlLEFT> ref(clone);
    steps(3);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->x, 100);
    world->destroy<CH1_john>();
    step();
    EXPECT_FALSE(ref);
}

TEST_F(Girl, TheCrossOnHerUnseenStunsHerAndHoldingItRedrawsHerPost) {
    auto& john = enterWithJohn(rm_CH1_2F_boysroom, 640, 540);
    world->sound().play(tunes_spookyhouse, true);
    girlAt(john.x, john.y); // waiting unseen, right where he stands
    display.rumbles.clear();
    raiseCross();
    EXPECT_EQ(girl->phase, Phase::stun);
    EXPECT_EQ(girl->aggroCry, 1);
    EXPECT_TRUE(world->sound().playing(girl->aggrosfx));
    EXPECT_FALSE(world->sound().playing(tunes_spookyhouse));
    ASSERT_FALSE(display.rumbles.empty());
    EXPECT_EQ(display.rumbles.back().second, 0);

    // Held on her through the stun: a new post on each step, and still only 31 steps.
    std::set<int> posts;
    for (int i = 0; i < 30; ++i) {
        holdCross();
        posts.insert(girl->pos);
        ASSERT_EQ(girl->phase, Phase::stun) << i;
    }
    EXPECT_GT(posts.size(), 1u);
    const int last = girl->pos;
    step(); // the cross lowered: her 31st step
    EXPECT_EQ(girl->phase, Phase::surround);
    EXPECT_EQ(girl->pos, last);
}

TEST_F(Girl, StalkingSheComesThroughWallsPulsingThePadAndBendingTheMusic) {
    const engine::Ref<CH1_john> john(enterWithJohn(rm_CH1_2F_boysroom, 640, 900));
    world->sound().play(tunes_spookyhouse, true);
    girlAt(640, 100, Phase::stalk);
    display.rumbles.clear();
    steps(15, pad());
    EXPECT_NEAR(girl->y, 100 + 15 * CH1_girlNME::stalkPace, 1e-6);
    ASSERT_GE(display.rumbles.size(), 15u);
    EXPECT_NEAR(display.rumbles[2].second, StalkTrail::pulse(4), 1e-9);
    EXPECT_GE(world->count<CH1_symbols>(), 1);
    // A random walk about 1; fifteen steps of it leave some trace in the pitch.
    EXPECT_NE(world->sound().pitch(tunes_spookyhouse), 1);

    // Her touch is the grab: held over him, screaming, and dead on the ninth step.
    girl->y = john->y;
    step();
    ASSERT_EQ(girl->phase, Phase::grab);
    steps(8);
    EXPECT_EQ(girl->y, john->y - CH1_girlNME::grabAbove);
    EXPECT_TRUE(world->sound().playing(sfx_CH1_aaaa));
    EXPECT_FALSE(world->sound().playing(tunes_spookyhouse));
    ASSERT_TRUE(girl);
    const double gx = girl->x, gy = girl->y;
    step();
    EXPECT_FALSE(girl);
    EXPECT_FALSE(john);
    EXPECT_FALSE(world->exists<CH1_holy>());
    EXPECT_FALSE(world->exists<CH1_pauseHANDLER>());
    const auto* kill = world->first<CH1_girlKILL>();
    ASSERT_TRUE(kill);
    EXPECT_EQ(kill->depth, -5100);
    EXPECT_EQ(kill->x, gx);
    const auto* body = world->first<CH1_johnkill>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->y, std::round(gy + 50));
    EXPECT_TRUE(world->sound().playing(sfx_CH1_killed));
    EXPECT_EQ(stepsUntil(rm_CH1_mortem, 100), 45);
}

TEST_F(Girl, RepelledFromTheRingOrTheGripSheFleesAndTheScoreRises) {
    const struct {
        Phase from, fleeing;
        double dx, dy; ///< where she stands from John
    } cases[] = {
        {Phase::surround, Phase::flee, 0, -CH1_girlNME::ring},
        {Phase::grab, Phase::grabFlee, 0, -CH1_girlNME::grabAbove},
    };
    for (const auto& c : cases) {
        SetUp();
        ch1().CH1_GIRLSCORE = 2;
        auto& john = enterWithJohn(rm_CH1_2F_boysroom, 640, 700);
        faceUp();
        girlAt(john.x + c.dx, john.y + c.dy, c.from).pos = 1;
        step();
        raiseCross();
        EXPECT_EQ(ch1().CH1_GIRLSCORE, 3) << int(c.from);
        EXPECT_EQ(chapter1::CH1_HOLYON(*world), 0) << "the cross must be pressed again";
        EXPECT_EQ(girl->phase, c.fleeing);
        EXPECT_TRUE(world->sound().playing(girl->fleesfx));
        EXPECT_FALSE(world->sound().playing(sfx_CH1_aaaa));
        holdCross();
        EXPECT_EQ(ch1().CH1_GIRLSCORE, 3) << "held on, the cross does nothing more";
        EXPECT_FALSE(world->exists<CH1_surroundClone>());
        // Up and away, and the house's music comes back as she goes.
        int steps = 0;
        while (girl && steps < 40) {
            holdCross();
            ++steps;
        }
        EXPECT_FALSE(girl);
        EXPECT_GT(steps, 10);
        EXPECT_TRUE(world->sound().playing(tunes_spookyhouse));
        EXPECT_EQ(john.canmove, 1);
    }
}

TEST_F(Girl, TheCrossOnALookAlikeOrOnHerRushDoesNothing) {
    auto& john = enterWithJohn(rm_CH1_2F_boysroom, 640, 540);
    john.lastdir = spr_CH1_johnDOWN; // toward the look-alike below
    girlAt(640, 540 - CH1_girlNME::ring, Phase::surround).pos = 1;
    step();
    raiseCross();
    holdCross(5);
    EXPECT_EQ(girl->phase, Phase::surround);
    EXPECT_EQ(ch1().CH1_GIRLSCORE, 0);

    girl->phase = Phase::lunge;
    john.debugInvincible = 1; // to watch the rush without dying of it
    faceUp();
    holdCross(10);
    ASSERT_TRUE(girl);
    EXPECT_EQ(girl->phase, Phase::lunge);
    EXPECT_EQ(ch1().CH1_GIRLSCORE, 0);
}

TEST_F(Girl, UnderDebugInvincibleHerTouchNeitherGrabsNorKills) {
    for (Phase p : {Phase::stalk, Phase::lunge}) {
        SetUp();
        auto& john = enterWithJohn(rm_CH1_2F_boysroom, 640, 540);
        john.debugInvincible = 1;
        girlAt(640, 540, p);
        steps(20);
        EXPECT_TRUE(world->exists<CH1_john>()) << int(p);
        EXPECT_FALSE(world->exists<CH1_girlKILL>());
        EXPECT_NE(girl->phase, Phase::grab);
    }
    // Without it, the rush kills on contact.
    SetUp();
    enterWithJohn(rm_CH1_2F_boysroom, 640, 540);
    girlAt(640, 100, Phase::lunge);
    steps(20);
    EXPECT_TRUE(world->exists<CH1_girlKILL>());
    EXPECT_FALSE(world->exists<CH1_john>());
}

TEST_F(Girl, TheSpawnerLetsHerLooseAtItsPlaceUntilTheSixthRepel) {
    ch1().CH1_GIRLSCORE = 0;
    enterWithJohn(rm_CH1_kitchen, 648, 540);
    const auto* spawner = world->first<CH1_girlHANDLER>();
    const auto* g = world->first<CH1_girlNME>();
    ASSERT_TRUE(spawner && g);
    EXPECT_EQ(g->x, spawner->x);
    EXPECT_EQ(g->phase, Phase::hidden);
    EXPECT_FALSE(g->visible);

    SetUp();
    ch1().CH1_GIRLSCORE = 6;
    enterWithJohn(rm_CH1_2F_boysroom, 640, 540);
    world->create<CH1_girlHouse>(100, 100);
    EXPECT_FALSE(world->exists<CH1_girlNME>());
}

/// The sixth repel, from the ring, with John holding the cross up at her.
struct SixthRepel : Girl {
    CH1_john& repelInRing(engine::RoomId room) {
        ch1().CH1_GIRLSCORE = 5;
        auto& john = enterWithJohn(room, 648, 700);
        world->destroy<CH1_girlNME>(); // the room's own, waiting unseen
        faceUp();
        girlAt(john.x, john.y - CH1_girlNME::ring, Phase::surround).pos = 1;
        step();
        raiseCross();
        return john;
    }
};

TEST_F(SixthRepel, OnTheLandingSheTakesTheAtticDoorWhileJohnStandsFrozen) {
    auto& john = repelInRing(rm_CH1_2F_entrance);
    ASSERT_EQ(ch1().CH1_GIRLSCORE, 6);
    const engine::Ref<CH1_atticdoor> door(world->first<CH1_atticdoor>());
    ASSERT_TRUE(door);
    int steps = 0;
    while (girl && steps < 60) {
        EXPECT_TRUE(door) << "the door stands while she flies";
        EXPECT_EQ(john.canmove, 0) << steps;
        step(pad().hold(Key::up));
        ++steps;
    }
    EXPECT_FALSE(girl) << "she reaches the door and goes";
    EXPECT_LT(steps, 25);
    EXPECT_FALSE(door);
    EXPECT_TRUE(world->sound().playing(sfx_creepyReveal));
    EXPECT_EQ(john.canmove, 1);
    EXPECT_EQ(john.y, 700) << "he stood where he was";
}

TEST_F(SixthRepel, ElsewhereSheRisesAndJohnIsToldADoorHasOpened) {
    auto& john = repelInRing(rm_CH1_living);
    int steps = 0;
    while (girl && steps < 60) {
        EXPECT_EQ(john.canmove, 0);
        step();
        ++steps;
    }
    ASSERT_TRUE(world->exists<CH1_dooropens>());
    EXPECT_EQ(john.canmove, 0);
    steps = 0;
    while (world->exists<CH1_dooropens>() && steps < 400) {
        step();
        ++steps;
    }
    EXPECT_EQ(john.canmove, 1);
    EXPECT_FALSE(world->sound().playing(tunes_spookyhouse));
    // On the landing the door is gone from the next visit on.
    world->goTo(rm_CH1_2F_entrance);
    step();
    EXPECT_FALSE(world->exists<CH1_atticdoor>());
    EXPECT_FALSE(world->exists<CH1_girlNME>());
}

} // namespace
