// The cemetery's demons: how many lit steps each takes, whom its touch kills and when, the maze
// demon's waking, and the stalker's three repels.

#include "chapter2/cemetery_fixture.hpp"

#include "chapter2/cemetery/cinematics.hpp"
#include "chapter2/cemetery/moments.hpp"
#include "chapter2/cemetery/tomb.hpp"
#include "chapter2/death.hpp"
#include "chapter2/demons/guardians.hpp"
#include "chapter2/demons/stalker.hpp"

#include "assets/chapter2/tunes.hpp"

using namespace fixture;
using chapter2::Phase;

namespace {

// Wear is given in two ways here: touch() called by hand, which lets no world time pass, and
// steps(), which runs the whole room. The first gives exact counts of lit contact; the second
// drives timers, flight and rewards.
struct CemeteryDemons : CemeteryTest {
    /// A spared player far off in the corner, so that nothing but the test's own contact
    /// wears the demon down.
    void SetUp() override {
        CemeteryTest::SetUp();
        enterWith(rm_CH2_cemB3, 100, 1000, true); // a plot with no demon of its own
    }
    // Sets the phase and clears invincible by hand, so the demon skips its waking and can be worn
    // from the first touch. The world owns it: a test that outlasts the demon's death must hold it
    // in a Ref, not by this reference.
    template <class D> D& awake(double x = 648, double y = 400) {
        auto& d = world->create<D>(x, y);
        d.phase = Phase::attack;
        d.invincible = 0;
        return d;
    }
    /// Lit contact, one step's worth at a time, until the demon starts to die; the count.
    int litStepsToDeath(chapter2::CH2_demon& d) {
        // The count includes the touch that starts the death. With hp 75, touches 1 to 75 bring it
        // to 0 and touch 76 takes it to -1 and into dying, so 76 is returned. The cap of 300 ends
        // the loop for a demon that cannot be worn, and the -1 then matches no expected count.
        for (int n = 1; n <= 300; ++n) {
            d.touch(lit());
            if (d.phase == Phase::dying) return n;
        }
        return -1;
    }
};

TEST_F(CemeteryDemons, AGuardianDiesOnTheLitStepAfterItsWearAndLeavesItsRewardsAfterTheFlicker) {
    struct Case {
        const char* name;
        chapter2::CH2_guardian& (*make)(CemeteryDemons&);
        int steps;
        // A pointer to member, so that one loop body can read whichever flag in CH2State belongs
        // to the demon under test.
        int chapter2::CH2State::*beaten;
    };
    const Case cases[] = {
        {"maze",
         [](CemeteryDemons& t) -> chapter2::CH2_guardian& {
             return t.awake<chapter2::CH2_mazeDemon>();
         },
         76, &chapter2::CH2State::CH2_MAZEDEMON},
        {"mist",
         [](CemeteryDemons& t) -> chapter2::CH2_guardian& {
             return t.awake<chapter2::CH2_mistDemon>();
         },
         76, &chapter2::CH2State::CH2_MISTDEMON},
        {"C1",
         [](CemeteryDemons& t) -> chapter2::CH2_guardian& {
             return t.awake<chapter2::CH2_c1demon>();
         },
         61, &chapter2::CH2State::CH2_C1DEMON},
    };
    // The cases share one world and its score goes on rising, so the score is read afresh on each
    // pass and compared by difference.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int scoreBefore = ch2().CH2_CEMSCORE;
        // Held in a Ref because the demon is gone by the end of the pass, and the test asks the
        // Ref itself whether it still lives.
        Ref<chapter2::CH2_guardian> d = c.make(*this);
        EXPECT_EQ(litStepsToDeath(*d.get()), c.steps)
            << "the wear brings hp to 0; the next starts the death";
        EXPECT_EQ(d->hp, -1);
        d->touch(lit());
        EXPECT_EQ(d->hp, -1) << "the flicker cannot be worn";
        // Stops one step short of the 45 to show that the flag is not set early: the demon's
        // removal, its flag and the score all come on the last step.
        steps(44);
        ASSERT_TRUE(d) << "45 steps of flicker";
        EXPECT_EQ(ch2().*c.beaten, 0);
        steps(1);
        EXPECT_FALSE(d);
        EXPECT_EQ(ch2().*c.beaten, 1);
        EXPECT_EQ(ch2().CH2_CEMSCORE, scoreBefore + 1);
        EXPECT_TRUE(world->exists<chapter2::CH2_demonBloodSplat>());
    }
    EXPECT_FALSE(world->exists<chapter2::CH2_barrier>());
    EXPECT_EQ(world->count<chapter2::CH2_DEMONMISTS>(), 0);
}

TEST_F(CemeteryDemons, ALoweredCrossWearsNothing) {
    auto& d = awake<chapter2::CH2_mazeDemon>();
    // Uses cross() and not lit(), which would set lit back to 1 before the touch.
    cross().lit = 0;
    for (int i = 0; i < 100; ++i) d.touch(cross());
    EXPECT_EQ(d.hp, 75);
    EXPECT_EQ(d.damaged, 0);
}

// The 59 follows from the sweeps. Unhindered, this demon takes 61 touches, ending at hp -1, so it
// starts at 60. Here 20 touches bring it to 40 and the first return makes that 39; 19 more bring
// it to 20 and the second return makes that 19; 19 more reach 0 and one starts the death: 20 + 19
// + 19 + 1 = 59.
TEST_F(CemeteryDemons, TheC1DemonFleesAtFortyAndTwentyOnceEachAndNeedsFiftyNineStepsWhileItChases) {
    auto& p = *world->first<cemWalker>();
    p.x = 648, p.y = 540; // its returns land inside the room
    auto& d = awake<chapter2::CH2_c1demon>();
    // This counter hides the fixture's method of the same name, which is why the lambdas below
    // must call this->lit().
    int lit = 0;
    // Stops exactly at the given hp, with no world step in between, so the demon cannot react to
    // the threshold until fleeAndSweep takes its first step.
    const auto wearTo = [&](int hp) {
        while (d.hp > hp) {
            d.touch(this->lit());
            ++lit;
        }
    };
    // hpAfter is the hp once the demon is back, one less than the threshold that sent it off: worn
    // to 40, it is still at 40 while it flees and at 39 on its return.
    const auto fleeAndSweep = [&](int hpAfter) {
        steps(1);
        EXPECT_EQ(d.hp, hpAfter + 1);
        EXPECT_EQ(d.phase, Phase::attack);
        EXPECT_EQ(d.invincible, 1) << "at its flight it cannot be worn";
        EXPECT_LT(d.aggroSpeed, 0);
        // Left out of the count on purpose: the demon is invincible, so this touch must take
        // nothing. Had it worn the demon, hp would miss hpAfter when the sweep ends.
        d.touch(this->lit());
        // Put past the right edge by hand, which spares the test the length of the run.
        d.x = world->roomWidth() + 400; // it has run off the screen
        steps(1);
        ASSERT_EQ(d.phase, Phase::sweep);
        // The step that began the sweep is its first, so one fewer than sweepLength remains.
        steps(chapter2::CH2_c1demon::sweepLength - 1);
        EXPECT_EQ(d.phase, Phase::attack);
        EXPECT_EQ(d.hp, hpAfter) << "the sweep's return takes one";
        EXPECT_EQ(d.aggroSpeed, 6);
    };
    wearTo(40);
    fleeAndSweep(39);
    wearTo(20);
    fleeAndSweep(19);
    wearTo(0);
    d.touch(this->lit());
    ++lit;
    EXPECT_EQ(d.phase, Phase::dying);
    EXPECT_EQ(lit, 59);
    EXPECT_EQ(cross().lit, 0) << "its death lowers the cross";
}

TEST_F(CemeteryDemons, WhomTheTouchKillsPhaseByPhase) {
    struct Case {
        const char* name;
        Phase phase;
        bool kills;
    };
    // Each case gets a new player and a new demon, and touch() is called directly with no world
    // step. Their positions therefore do not matter, and the phase set by hand cannot move on
    // before the contact.
    const auto check = [&](auto make, std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Clears away the walker left by SetUp, who is spared and could not show a kill, or
            // the survivor of the case before. If the last case killed him there is none left to
            // remove.
            world->destroy<cemWalker>();
            auto& p = world->create<cemWalker>(100, 1000);
            auto& d = make();
            d.phase = c.phase;
            d.touch(p);
            EXPECT_EQ(!playerAlive(), c.kills);
            // Removed so that no demon of one case is still in the room during the next.
            d.destroy();
        }
    };
    check(
        [&]() -> chapter2::CH2_demon& { return world->create<chapter2::CH2_mazeDemon>(648, 400); },
        {{"maze dormant", Phase::dormant, true},
         {"maze intro", Phase::intro, true},
         {"maze attack", Phase::attack, true},
         {"maze dying", Phase::dying, false}});
    check([&]() -> chapter2::CH2_demon& { return world->create<chapter2::CH2_c1demon>(648, 400); },
          {{"C1 dormant", Phase::dormant, false},
           {"C1 unseen before its scene", Phase::intro, false},
           {"C1 attack", Phase::attack, true},
           {"C1 sweep", Phase::sweep, true},
           {"C1 dying", Phase::dying, false}});
    check(
        [&]() -> chapter2::CH2_demon& { return world->create<chapter2::CH2_mistDemon>(648, 400); },
        {{"mist dormant", Phase::dormant, false},
         {"mist intro", Phase::intro, false},
         {"mist riding", Phase::attack, true},
         {"mist dying", Phase::dying, false}});
    check([&]() -> chapter2::CH2_demon& { return world->create<chapter2::CH2_stalkerDemon>(); },
          {{"stalker away", Phase::dormant, false},
           {"stalker chasing", Phase::attack, true},
           {"stalker broken", Phase::dying, false}});
}

TEST_F(CemeteryDemons, TheMazeDemonBlinksWhereItStandsThenWakesAsThePlayerPassesItsLine) {
    auto& p = *world->first<cemWalker>();
    p.y = 800;
    Ref<chapter2::CH2_mazeDemon> d = world->create<chapter2::CH2_mazeDemon>(648, 400);
    // Alpha is sampled after each of the first seven steps: five that alternate between -1 and 1,
    // then 0 from the sixth on, while the demon stays dormant and invincible.
    std::vector<double> alphas;
    for (int i = 0; i < 7; ++i) {
        steps(1);
        alphas.push_back(d->alpha);
    }
    EXPECT_EQ(alphas, (std::vector<double>{-1, 1, -1, 1, -1, 0, 0}));
    EXPECT_EQ(d->phase, Phase::dormant);
    EXPECT_EQ(d->invincible, 1);
    // From 800, where the demon slept on, to 699, which is 299 px below its own 400.
    p.y = 699;
    steps(1);
    EXPECT_EQ(d->phase, Phase::intro);
    EXPECT_EQ(world->count<chapter2::CH2_barrier>(), 4);
    const double startY = 400;
    // The waking step and these 28 make 29 steps of rising at 5 px: 145 px, from 400 to 255. The
    // thirtieth step then turns the intro into the attack.
    steps(28);
    EXPECT_EQ(d->phase, Phase::intro) << "the step it wakes in is the first of thirty";
    EXPECT_EQ(d->invincible, 0) << "open to the cross while it flickers in";
    EXPECT_NEAR(startY - d->y, 5 * 29, 1e-9) << "it rises 5 px a step";
    steps(1);
    EXPECT_EQ(d->phase, Phase::attack);
    EXPECT_TRUE(world->sound().playing(tunes_haunterLoop));
}

TEST_F(CemeteryDemons, TheStalkerIsDrivenOffTwiceAndBrokenTheThirdTime) {
    Ref<chapter2::CH2_stalkerDemon> s = world->create<chapter2::CH2_stalkerDemon>();
    EXPECT_EQ(s->x, world->roomWidth() / 2.0);
    // One step short of the wait, so that the pair of checks pins the exact step on which it comes
    // in.
    steps(chapter2::CH2_stalkerDemon::firstWait - 1);
    EXPECT_EQ(s->phase, Phase::dormant);
    steps(1);
    ASSERT_EQ(s->phase, Phase::attack) << "it comes in from an edge 150 steps after the star";
    auto& p = *world->first<cemWalker>();
    for (int repel = 1; repel <= 2; ++repel) {
        SCOPED_TRACE(repel);
        // It reaches him as he raises the cross: the light meets it in the step's touches.
        s->x = p.x, s->y = p.y + 120;
        // The stalker now stands 120 px below him, the way a new cemWalker faces. The cross is
        // raised by the key here, so this repel goes through the world's own contacts and not
        // through a direct touch().
        Frame raise;
        raise.press(Key::space);
        steps(1, raise);
        EXPECT_EQ(s->repel, repel);
        EXPECT_EQ(s->flee, 1);
        EXPECT_EQ(s->aggroSpeed, -25);
        s->touch(lit());
        EXPECT_EQ(s->repel, repel) << "driven off, it cannot be hurt again until it is back";
        // Moved far out by hand, so that the next step finds it gone and sends it back to dormant.
        s->x = 5000; // it has run off
        steps(1);
        EXPECT_EQ(s->phase, Phase::dormant);
        // Cuts the second wait down to its last step; the step that follows brings it back to the
        // attack with flee cleared, ready to be hurt again.
        s->phaseTimer = 1;
        steps(1);
        ASSERT_EQ(s->phase, Phase::attack);
        EXPECT_EQ(s->flee, 0);
    }
    // With two repels behind it, the same lit touch now breaks it instead of driving it off.
    s->touch(lit());
    EXPECT_EQ(s->phase, Phase::dying);
    steps(44);
    ASSERT_TRUE(s);
    steps(1);
    EXPECT_FALSE(s);
    EXPECT_EQ(ch2().CH2_STALKER, 1);
    EXPECT_EQ(ch2().CH2_CEMSCORE, 0) << "the stalker counts for no score";
}

TEST_F(CemeteryDemons, TheStalkersNoteFallsAtThePointFartherFromThePlayer) {
    auto& s = world->create<chapter2::CH2_stalkerDemon>();
    steps(1); // B3's points: (266, 588) and (542, 340)
    auto& p = *world->first<cemWalker>();
    // He stands exactly on one point and then on the other, so his distances are 0 and about 371
    // px and the choice cannot hang on rounding.
    p.x = 266, p.y = 588;
    EXPECT_EQ(s.notePlace(), (std::pair<double, double>{542, 340}));
    p.x = 542, p.y = 340;
    EXPECT_EQ(s.notePlace(), (std::pair<double, double>{266, 588}));
}

TEST_F(CemeteryDemons, AC1DemonWornOutBeforeItsSceneEndsStaysDeadAndLeavesNoChaseMusic) {
    auto& p = *world->first<cemWalker>();
    p.y = 699;
    Ref<chapter2::CH2_c1demon> d = world->create<chapter2::CH2_c1demon>(648, 400);
    steps(1);
    ASSERT_EQ(d->phase, Phase::intro);
    steps(chapter2::CH2_c1demon::untilScene);
    Ref<chapter2::CH2_cine_c1demon> scene = world->first<chapter2::CH2_cine_c1demon>();
    ASSERT_TRUE(scene);
    EXPECT_EQ(p.canmove, 0);
    EXPECT_EQ(litStepsToDeath(*d.get()), 61) << "unseen, it is already open to the cross";
    // Ended by hand while the demon is already dying. This is the order under test: the scene's
    // end must free the player yet leave the phase alone and start no chase music.
    scene->end();
    EXPECT_EQ(d->phase, Phase::dying) << "the scene's end does not bring it back to the attack";
    EXPECT_FALSE(world->sound().playing(tunes_haunterLoop));
    EXPECT_EQ(p.canmove, 1);
    // The death flicker runs its usual 45 steps after the scene, and the music is checked again
    // once the demon is gone.
    steps(45);
    EXPECT_FALSE(d);
    EXPECT_EQ(ch2().CH2_C1DEMON, 1);
    EXPECT_FALSE(world->sound().playing(tunes_haunterLoop));
}

TEST_F(CemeteryDemons, TheC1DemonsSceneSkippedOrNotStartsItsAttackAndTheChase) {
    auto& p = *world->first<cemWalker>();
    p.y = 699;
    Ref<chapter2::CH2_c1demon> d = world->create<chapter2::CH2_c1demon>(648, 400);
    steps(1 + chapter2::CH2_c1demon::untilScene);
    Ref<chapter2::CH2_cine_c1demon> scene = world->first<chapter2::CH2_cine_c1demon>();
    ASSERT_TRUE(scene);
    Frame enter;
    // Held, not pressed, since the skip counts held steps; the 12 run leave two to spare.
    enter.hold(Key::enter);
    steps(12, enter);
    EXPECT_FALSE(scene) << "ten held steps skip it";
    EXPECT_EQ(d->phase, Phase::attack);
    EXPECT_TRUE(world->sound().playing(tunes_haunterLoop));
    EXPECT_EQ(p.canmove, 1);
}

TEST_F(CemeteryDemons, TheScreenJittersWhileTheMazeDemonFlickersInAndTheStarIsTraced) {
    auto& d = world->create<chapter2::CH2_mazeDemon>(648, 400);
    EXPECT_FALSE(chapter2::cemeteryScare(*world));
    // The phase is set without stepping, so the scare is shown to follow from the demon's present
    // phase alone.
    d.phase = Phase::intro;
    EXPECT_TRUE(chapter2::cemeteryScare(*world));
    d.phase = Phase::attack;
    EXPECT_FALSE(chapter2::cemeteryScare(*world));
    // The demon is left in its attack, which has just been shown to cause no jitter, so a true
    // result here can come only from the star.
    auto& star = world->create<chapter2::CH2_pentaRockHANDLER>();
    star.activeState = chapter2::CH2_pentaRockHANDLER::State::tracing;
    EXPECT_TRUE(chapter2::cemeteryScare(*world));
}

TEST_F(CemeteryDemons, InPlayTheLightWearsADemonAndItsTouchKills) {
    auto& p = *world->first<cemWalker>();
    p.x = 648, p.y = 300;
    auto& mist = awake<chapter2::CH2_mistDemon>(648, 430); // in the fan of light below him
    Frame raise;
    raise.press(Key::space);
    steps(1, raise);
    EXPECT_EQ(mist.hp, 74);
    EXPECT_EQ(mist.damaged, 1);
    // He was spared until now so that the wear could be seen first; from here a touch can kill
    // him.
    p.debugInvincible = 0;
    mist.x = p.x, mist.y = p.y;
    steps(1);
    EXPECT_FALSE(playerAlive());
    EXPECT_TRUE(world->exists<cemBody>());
}

TEST_F(CemeteryDemons, TheMistDemonHoldsStillWhileNoBandIsInReachAndDoesNotFlyOffItsPlot) {
    // Its only band drifts in from the far left, short of where it may ride; it was last
    // riding east at full speed.
    world->create<chapter2::CH2_demonsMist_01>(60, 420);
    auto& mist = awake<chapter2::CH2_mistDemon>(648, 400);
    // Gives it leftover motion to the east, 30 px a step. If nothing stopped it, ten steps would
    // carry it 300 px, to 948.
    mist.moveToward(1200, 400, 30);
    steps(10);
    EXPECT_LE(mist.x, 648 + 30) << "at most the one step it was already taking";
    EXPECT_NEAR(mist.y, 400, 1);
    // Once the band is in reach it rides to it again.
    steps(20);
    EXPECT_LT(mist.x, 600);
}

TEST_F(CemeteryDemons, OnceTheMazeIsSolvedItsDemonWakesInA1AndHuntsJohnDown) {
    // The test walker persists from room to room; without this he would come along to A1 and stand
    // beside John as a second player.
    world->destroy<cemWalker>();
    // Set before the room is entered, because the placed demon must still be there right after
    // entry.
    ch2().CH2_MAZEMASTER = 1;
    world->enter(rm_CH2_cemA1);
    Ref<chapter2::CH2_mazeDemon> d = world->first<chapter2::CH2_mazeDemon>();
    ASSERT_TRUE(d) << "the placed demon stays once the maze is solved";
    world->create<chapter2::CH2_john>(648, 690);
    world->create<chapter2::CH2_holy>(648, 690);
    steps(1);
    EXPECT_EQ(d->phase, Phase::intro);
    int step = 0;
    // The bound ends the hunt if John is never caught; the check after the loop then fails instead
    // of the test hanging.
    while (world->exists<chapter2::CH2_john>() && step < 1500) {
        steps(1);
        ++step;
    }
    EXPECT_FALSE(world->exists<chapter2::CH2_john>());
    EXPECT_TRUE(world->exists<chapter2::CH2_johnkill>()) << "he dies by the chapter's own road";
}

} // namespace
