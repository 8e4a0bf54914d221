// The tunnels: the torch and the dark it leaves, the watcher that must not see John move, the
// tunnel demon worn down in the dark, and the thralls with their knife.

#include "chapter2/chapter2_fixture.hpp"

#include "chapter2/demons/family.hpp"
#include "chapter2/pause.hpp"
#include "chapter2/tunnels/demon.hpp"
#include "chapter2/tunnels/light.hpp"
#include "chapter2/tunnels/props.hpp"
#include "chapter2/tunnels/thrall.hpp"

#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/sprites.hpp"

#include <gtest/gtest.h>

namespace {

using namespace chapter2;
using engine::Key;
using fixture::holding;

// Base for the tunnel tests. The empty input frame stands for a John who touches nothing, which
// the watcher's tests depend on, and the helper lets a test wait for an event without fixing the
// exact step in which it comes.
struct Tunnels : fixture::Chapter2Test {
    const engine::InputFrame still{};
    /// Steps until the test holds or the limit runs out; true if it held.
    template <class Test> bool stepUntil(Test&& done, int limit, const engine::InputFrame& f = {}) {
        // The condition is asked before each step, so one that already holds costs no step, and
        // once more after the last: a limit of 60 gives 60 steps and up to 61 questions. Callers
        // that drop the result check the outcome themselves afterwards.
        for (int n = 0; n < limit; ++n) {
            if (done()) return true;
            step(f);
        }
        return done();
    }
};

// ---- The torch and the dark -----------------------------------------------------------------

TEST_F(Tunnels, TheDemonsRoomIsBareUntilTheTorchIsTakenAndThenKeepsItsWallsAndNoSecondDemon) {
    enterWithJohn(rm_CH2_tunn_demon, 648, 216);
    step();
    EXPECT_FALSE(world->exists<CH2_BEAUT_tunn_demon>());
    EXPECT_FALSE(world->exists<CH2_WALLS_tunn_demon>());
    ASSERT_TRUE(world->exists<CH2_flashlight>());
    EXPECT_TRUE(world->exists<CH2_darkEdge>()) << "the screen's edges still hold him";

    const auto* torch = world->first<CH2_flashlight>();
    // John is set on the torch's own position, so the pickup needs no walking. The torch pointer
    // is not read again after the steps that follow, since taking the torch removes it from the
    // room.
    john()->x = torch->x;
    john()->y = torch->y;
    steps(2);
    EXPECT_EQ(ch2().CH2_HASLIGHT, 1);
    EXPECT_TRUE(world->exists<CH2_basementDemon>());
    EXPECT_TRUE(world->exists<CH2_demoBossHANDLER>());
    EXPECT_TRUE(world->exists<CH2_BEAUT_tunn_demon>());
    EXPECT_TRUE(world->exists<CH2_WALLS_tunn_demon>());
    const auto* dark = world->first<CH2_flashlightOverlay>();
    ASSERT_TRUE(dark);
    EXPECT_EQ(dark->alpha, 1);
    EXPECT_EQ(dark->depth, CH2_flashlightOverlay::coneDepth);

    // Back again later: the walls stand at once, and neither the torch nor the demon returns.
    const int walls = world->count<CH2_WALLS_tunn_demon>();
    // With the demon removed by hand, one found after the room is entered again could only have
    // been made anew by the room. The wall count was taken beforehand for the same reason: a
    // second set laid over the first would show as a larger number.
    world->destroy<CH2_basementDemon>();
    world->enter(rm_CH2_tunn_demon);
    step();
    EXPECT_FALSE(world->exists<CH2_flashlight>());
    EXPECT_FALSE(world->exists<CH2_basementDemon>());
    EXPECT_EQ(world->count<CH2_WALLS_tunn_demon>(), walls);
}

TEST_F(Tunnels, TheConeTurnsWithHisWalkButNotWithTheCrossAndShowsOnlyInTheDarkRooms) {
    // Setting the flag and creating the overlay by hand replaces the pickup, so the test can start
    // in a pipe room instead of the room where the torch lies.
    ch2().CH2_HASLIGHT = 1;
    enterWithJohn(rm_CH2_tunn_pipe04, 648, 540);
    world->create<CH2_flashlightOverlay>(648, 540);
    struct Case {
        Key key;
        double angle;
    };
    // Angles run anticlockwise from the right, in degrees. Right comes last on purpose: it leaves
    // the cone at 0, so in the next check a cone that still followed the held up key would read 90
    // and fail.
    for (const Case c :
         {Case{Key::up, 90}, Case{Key::left, 180}, Case{Key::down, 270}, Case{Key::right, 0}}) {
        steps(2, holding({c.key}));
        EXPECT_EQ(world->first<CH2_flashlightOverlay>()->angle, c.angle);
    }
    steps(3, holding({Key::up, Key::space}));
    EXPECT_EQ(world->first<CH2_flashlightOverlay>()->angle, 0) << "the pose keeps the last turn";
    EXPECT_EQ(world->first<CH2_flashlightOverlay>()->alpha, 1);

    world->enter(rm_CH2_tunn_openPipe02);
    steps(2);
    ASSERT_TRUE(world->exists<CH2_flashlightOverlay>()) << "carried";
    // Outside the dark rooms the overlay is hidden by its alpha and not destroyed, so both its
    // existence and its 0 have to be checked.
    EXPECT_EQ(world->first<CH2_flashlightOverlay>()->alpha, 0);
}

TEST_F(Tunnels, TheLightIsCarriedAtTheMiddleOfHisFigureSoItsPoolShowsAllOfHim) {
    // Round his feet, a beam pointed left, right or down left his head and body in the dark.
    ch2().CH2_HASLIGHT = 1;
    enterWithJohn(rm_CH2_tunn_pipe04, 648, 540);
    world->create<CH2_flashlightOverlay>(648, 540);
    // Head and feet are worked out from the sprite: the origin row times the drawn size of one art
    // pixel gives the distance from John's y up to his head. For a 13 pixel figure with its origin
    // at row 13, drawn at 6.75, the head is 87.75 above y, and the light must sit 43.875 above y.
    for (const Key key : {Key::up, Key::left, Key::down, Key::right}) {
        steps(2, holding({key}));
        const auto* dark = world->first<CH2_flashlightOverlay>();
        const auto* j = john();
        const auto* figure = world->sprite(j->sprite);
        ASSERT_TRUE(dark && j && figure);
        const double pixel = static_cast<double>(figure->pixelSize) * j->yscale;
        const double head = j->y - static_cast<double>(figure->originY) * pixel;
        const double feet = head + figure->height * pixel;
        EXPECT_EQ(dark->x, j->x);
        // Equal distances to head and feet put the light at the middle without naming an offset,
        // so the test holds for sprites of other heights. The small tolerance absorbs rounding in
        // the products above.
        EXPECT_NEAR(dark->y - head, feet - dark->y, 1e-9) << "facing " << static_cast<int>(key);
    }
}

// ---- The watcher ----------------------------------------------------------------------------

TEST_F(Tunnels, StandingStillThroughTheWholeEncounterPassesItAndNoSceneCanBeCut) {
    enterWithJohn(rm_CH2_tunn_peekaboo, 400, 540);
    step();
    ASSERT_TRUE(world->exists<CH2_peekaboo>());
    // The skip control held throughout changes nothing, nor does the pause button.
    const auto skip = holding({Key::enter});
    int scenes = 0;
    bool wasScene = false;
    // The encounter passes between the watcher and its scenes, so either one counts as still going
    // on. Asking for the watcher alone could end the loop while a scene is playing.
    const auto encounter = [&] {
        return world->exists<CH2_peekaboo>() || world->exists<CH2_peekabooScene>();
    };
    for (int n = 0; n < 900 && encounter(); ++n) {
        const bool scene = world->exists<CH2_peekabooScene>();
        // A scene is counted on the step where one first appears after a step without one, so a
        // scene lasting many steps counts once.
        if (scene && !wasScene) ++scenes;
        if (scene) {
            EXPECT_FALSE(world->exists<CH2_pauseHANDLER>()) << "the pause menu sleeps";
        }
        wasScene = scene;
        // Enter is held only while a scene plays. In between John gets the empty frame, because a
        // key held then would no longer be standing still.
        step(scene ? skip : still);
    }
    EXPECT_FALSE(encounter());
    EXPECT_EQ(scenes, 2);
    // The two flags record different ends: CH2_PEEKABOO that the encounter is over, CH2_ISEEYOU
    // that he was seen and is hunted. A pass sets the first and leaves the second at 0.
    EXPECT_EQ(ch2().CH2_PEEKABOO, 1);
    EXPECT_EQ(ch2().CH2_ISEEYOU, 0);
    EXPECT_TRUE(john()) << "alive";
}

TEST_F(Tunnels, AMoveAtTheWrongMomentBringsItOnAndItHuntsHimIntoTheNextRooms) {
    struct Case {
        const char* when;
        CH2_peekaboo::Phase phase;
        Key key;
        bool third; ///< the withdrawal's own scene comes first
    };
    // One case for each phase in which a move is noticed. The approach uses space instead of a
    // direction, which shows that raising the cross counts as a move just as walking does.
    for (const Case c : {Case{"looking", CH2_peekaboo::Phase::look, Key::left, false},
                         Case{"approaching", CH2_peekaboo::Phase::approach, Key::space, false},
                         Case{"withdrawing", CH2_peekaboo::Phase::withdraw, Key::down, true}}) {
        SCOPED_TRACE(c.when);
        ch2().CH2_ISEEYOU = 0;
        enterWithJohn(rm_CH2_tunn_peekaboo, 300, 700);
        auto& watcher =
            world->create<CH2_peekaboo>(CH2_peekabooTrig::watcherX, CH2_peekabooTrig::watcherY);
        // The phase is written straight into a watcher made by hand, so each case starts at the
        // moment it is about and does not have to play through the phases before it.
        watcher.phase = c.phase;
        steps(CH2_peekaboo::lookFor + 1, holding({c.key}));
        if (c.third) {
            EXPECT_TRUE(world->exists<CH2_cine_peekaboo03>());
        }
        stepUntil([&] { return !world->exists<CH2_peekabooScene>(); }, 100);
        ASSERT_TRUE(world->exists<CH2_peekaboo>());
        EXPECT_EQ(world->first<CH2_peekaboo>()->phase, CH2_peekaboo::Phase::attack);
        // The attack needs a step of its own before its effects can be read: the flag and the
        // car's sound are checked after this step, not on the step in which the scene ended.
        step();
        EXPECT_EQ(ch2().CH2_ISEEYOU, 1);
        EXPECT_TRUE(world->sound().playing(sfx_CH2_carSwerve));
        // Both are removed so the next case begins with a new watcher and a new John. CH2_ISEEYOU
        // is cleared at the top of the loop and not here, so it is still 1 after the last case,
        // and the room change below relies on that.
        world->destroy<CH2_peekaboo>();
        world->destroy<CH2_john>();
    }
    // The next room brings it in from the right, on his row, already coming.
    enterWithJohn(rm_CH2_tunn_peekaboo, 300, 540);
    world->enter(rm_CH2_tunn_clues);
    // The hunter is read before a step is run, so it must be placed by entering the room itself.
    // That is why its x can be compared exactly with the room's width, and its y with the 540 John
    // brought along.
    const auto* hunter = world->first<CH2_peekaboo>();
    ASSERT_TRUE(hunter);
    EXPECT_EQ(hunter->phase, CH2_peekaboo::Phase::attack);
    EXPECT_EQ(hunter->x, world->roomWidth());
    EXPECT_EQ(hunter->y, 540);
}

TEST_F(Tunnels, AMoveWhileItClimbsAwayHighInTheDarkGoesUnseen) {
    enterWithJohn(rm_CH2_tunn_peekaboo, 648, 900);
    // Y grows downward, so 10 less than blindAbove is above that line, where it no longer sees.
    // John then walks for 30 steps, and CH2_PEEKABOO at 1 shows that the watcher got away within
    // them.
    auto& watcher = world->create<CH2_peekaboo>(648, CH2_peekaboo::blindAbove - 10);
    watcher.phase = CH2_peekaboo::Phase::withdraw;
    steps(30, holding({Key::left}));
    EXPECT_FALSE(world->exists<CH2_peekabooScene>());
    EXPECT_EQ(ch2().CH2_PEEKABOO, 1);
}

// ---- The tunnel demon -----------------------------------------------------------------------

struct TunnelDemon : Tunnels {
    // The world owns the demon and this pointer does not keep it alive. A test that plays on past
    // its death must hold an engine::Ref, which turns false when the demon is gone.
    CH2_basementDemon* demon = nullptr;
    // The base must be set up first, since the lines after it use the world. The torch flag is set
    // before the room is entered, and with the torch already taken the room makes no demon, so the
    // demon and its handler are created here, the demon 90 px above John.
    void SetUp() override {
        Tunnels::SetUp();
        ch2().CH2_HASLIGHT = 1;
        enterWithJohn(rm_CH2_tunn_demon, 648, 560);
        demon = &world->create<CH2_basementDemon>(648, 470);
        world->create<CH2_demoBossHANDLER>(0, 0);
    }
};

TEST_F(TunnelDemon, TheCrossItFirstSeesStartsTheFightWithoutAWoundThenOnlyStandingOrChasingHurts) {
    // Lowered, the cross's first touch wakes it and no more; raised, it wounds a step at a time.
    aura()->lit = 0;
    // John has to face the demon for the cross to reach it, so his last direction is set to up and
    // the demon is put 90 px above him.
    john()->lastdir = spr_CH2_johnUP;
    demon->y = john()->y - 90;
    steps(2);
    EXPECT_EQ(demon->startFight, 1);
    EXPECT_EQ(demon->hp, CH2_basementDemon::maxhp);
    step(fixture::Frame{}.press(Key::space));
    steps(2, holding({Key::space}));
    // One pressed step and two held steps make three wounds of one point, 200 down to 197. The
    // touch with the lowered cross took nothing, so the count starts at full health.
    EXPECT_EQ(demon->hp, CH2_basementDemon::maxhp - 3);
    // Position and health are taken afresh for each phase, because the demon may have moved in the
    // steps before. The cross is held on it at the same distance that wounded it above, so the
    // phase alone makes the difference.
    for (auto phase : {CH2_basementDemon::Phase::vanish, CH2_basementDemon::Phase::gone}) {
        demon->phase = phase;
        demon->x = john()->x;
        demon->y = john()->y - 90;
        const int before = demon->hp;
        steps(3, holding({Key::up, Key::space}));
        EXPECT_EQ(demon->hp, before);
    }
}

TEST_F(TunnelDemon, AJumpThatWouldLandBesideJohnLandsOnACornerAndTheLitCrossPutsItDown) {
    demon->startFight = 1;
    for (int n = 0; n < 300; ++n) {
        // The vanish is put back to its last moment in each round, so one step brings the next
        // jump. Repeating this 300 times tries many landings from one fixed place of John's.
        demon->phase = CH2_basementDemon::Phase::vanish;
        demon->flickerTimer = 1;
        step(still);
        // Corners are exempt from the distance rule: a landing too close to John is sent to one,
        // and that corner may itself be near him. Exact comparison works because the positions
        // come from these same constants.
        const bool corner =
            (demon->x == CH2_basementDemon::left || demon->x == CH2_basementDemon::right) &&
            (demon->y == CH2_basementDemon::top || demon->y == CH2_basementDemon::bottom);
        if (!corner) {
            EXPECT_GE(engine::World::boxDistance(*demon, john()->x, john()->y),
                      CH2_basementDemon::keepsOff);
        }
    }
    // 200 lit steps on it standing: it dies, the top is open again and the scares stop.
    world->create<CH2_barrierUP>(648, 132);
    demon->phase = CH2_basementDemon::Phase::stand;
    // The long timer keeps the demon standing through the loop below, which may run up to 400
    // steps. If it vanished partway, lit steps would be counted that take no health, and the total
    // would no longer equal maxhp.
    demon->phase0timer = 10000;
    demon->hp = CH2_basementDemon::maxhp;
    int lit = 0;
    while (demon->hp > 0 && lit < 400) {
        demon->x = john()->x;
        demon->y = john()->y - 90;
        john()->lastdir = spr_CH2_johnUP;
        // The cross is raised by a press on the first step and then held. Both figures are put
        // back in place each time round, so contact never breaks and each counted step takes one
        // point.
        step(lit == 0 ? fixture::Frame{}.press(Key::space) : holding({Key::space}));
        ++lit;
    }
    EXPECT_EQ(lit, CH2_basementDemon::maxhp) << "200 lit steps";
    // The reference is taken while the demon still exists, because the raw pointer must not be
    // read once the dying steps have run.
    engine::Ref<CH2_basementDemon> dying = *demon;
    steps(CH2_basementDemon::dyingFor + 1);
    EXPECT_FALSE(dying);
    EXPECT_EQ(ch2().CH2_TUNNDEMON, 1);
    EXPECT_FALSE(world->exists<CH2_barrierUP>());
    EXPECT_FALSE(world->exists<CH2_demoBossHANDLER>());
    EXPECT_TRUE(world->sound().playing(sfx_CH2_carCrash));
}

// ---- The thralls ----------------------------------------------------------------------------

TEST_F(Tunnels, PipeFivesThrallChargesUnseenInTheDarkAndItsKnifeKillsHimWhateverHeDoes) {
    enterWithJohn(rm_CH2_tunn_pipe05, 646, 900);
    auto* thrall = world->first<CH2_thrall>();
    ASSERT_TRUE(thrall);
    EXPECT_EQ(thrall->alpha, 0);
    EXPECT_EQ(thrall->row().role, ThrallRole::stalker);
    // John is moved up the pipe to bring on the charge, with no key pressed, so nothing he does
    // plays a part in the attack.
    john()->x = 800;
    john()->y = 560;
    ASSERT_TRUE(stepUntil([&] { return world->exists<CH2_thrallAttack>(); }, 60));
    EXPECT_EQ(john()->canmove, 0);
    EXPECT_FALSE(world->exists<CH2_pauseHANDLER>());
    // A second touch while the knife is in him starts nothing more.
    steps(5);
    EXPECT_EQ(world->count<CH2_thrallAttack>(), 1);
    // The count starts at 5 for the steps already run since the attack began. A blow is a knife
    // voice at position 0, one that has just started, so a sound that lasts several steps is
    // counted once.
    int blows = 0, frames = 5;
    for (; world->exists<CH2_thrallAttack>() && frames < 200; ++frames) {
        const auto voices = world->audio().voices;
        step();
        for (const auto& v : world->audio().voices)
            if (v.sound == sfx_CH2_knife && v.position == 0) ++blows;
        (void)voices;
    }
    EXPECT_GE(frames, 76);
    EXPECT_EQ(blows, 6);
    EXPECT_FALSE(john()) << "the knife always ends in his death";
}

TEST_F(Tunnels, WithTheTorchPipeFivesThrallRunsAndTheNoteStalkerFleesOnlyAnAuraTrulyLit) {
    ch2().CH2_HASLIGHT = 1;
    enterWithJohn(rm_CH2_tunn_pipe05, 646, 900);
    auto* runner = world->first<CH2_thrall>();
    ASSERT_TRUE(runner);
    EXPECT_EQ(runner->row().role, ThrallRole::runner);
    EXPECT_NE(runner->alpha, 0);
    john()->x = 760;
    steps(3);
    EXPECT_EQ(ch2().CH2_TUNNTHRALL04, 1);
    EXPECT_GT(runner->x, 1000) << "away to the right";

    enterWithJohn(rm_CH2_tunn_NWlore, 700, 540);
    auto* stalker = callThrall(*world);
    ASSERT_TRUE(stalker);
    EXPECT_FALSE(stalker->active()) << "it waits with the world while the note is read";
    // The waiting thrall is woken by hand in place of closing the note. Until then it takes no
    // steps and would not reach its charging phase.
    world->activate(*stalker);
    step();
    ASSERT_EQ(stalker->phase, CH2_thrall::Phase::charging);
    // The touch is called directly, so only the value of lit decides. A freshly raised cross, 3,
    // leaves the thrall charging, and 1 turns it; a rule that accepted whatever is not 0 would
    // fail here.
    aura()->lit = CH2_holy::fresh;
    stalker->touch(*aura());
    EXPECT_EQ(stalker->phase, CH2_thrall::Phase::charging) << "3 is no light to a thrall";
    aura()->lit = 1;
    stalker->touch(*aura());
    EXPECT_EQ(stalker->phase, CH2_thrall::Phase::fleeing);
}

TEST_F(Tunnels, EachRunnerPlaysOnceWhenJohnComesFarEnoughAndRunner3WaitsForTheDemonsDeath) {
    struct Case {
        engine::RoomId room;
        int CH2State::*played;
        bool demonBeaten;
        double johnX, johnY; ///< where John stands for it to start
        bool here;           ///< whether it is in the room at all
    };
    // The last two rows share room, flag and place and differ only in whether the demon is beaten,
    // so together they show that its death alone lets the third runner appear.
    const Case cases[] = {
        {rm_CH2_tunn_thrallPipes, &CH2State::CH2_TUNNTHRALL01, false, 900, 560, true},
        {rm_CH2_tunn_toFirstPipe, &CH2State::CH2_TUNNTHRALL02, false, 174, 560, true},
        {rm_CH2_tunn_beforeDemon, &CH2State::CH2_TUNNTHRALL03, false, 648, 700, false},
        {rm_CH2_tunn_beforeDemon, &CH2State::CH2_TUNNTHRALL03, true, 648, 700, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room.name));
        // The whole chapter state is reset, and John and his cross are removed, so a flag set by
        // one runner cannot carry over into the next case.
        ch2() = {};
        ch2().CH2_TUNNDEMON = c.demonBeaten ? 1 : 0;
        world->destroy<CH2_john>();
        world->destroy<CH2_holy>();
        enterWithJohn(c.room, c.johnX, c.johnY);
        step();
        ASSERT_EQ(world->exists<CH2_thrall>(), c.here);
        if (!c.here) continue;
        // The reference turns false when the runner is destroyed, so the wait can watch for its
        // leaving without touching a dead object.
        engine::Ref<CH2_thrall> runner = *world->first<CH2_thrall>();
        stepUntil([&] { return !runner; }, 200);
        EXPECT_FALSE(runner) << "it ran off the screen";
        EXPECT_EQ(ch2().*c.played, 1);
        EXPECT_TRUE(john()) << "a runner never harms him";
        world->enter(c.room);
        step();
        EXPECT_FALSE(world->exists<CH2_thrall>()) << "once only";
    }
}

/// A stand-in for the one the witch's callers may go for instead of John.
struct CH2T_companion : engine::Object<CH2T_companion> {};
VORSA_OBJECT(CH2T_companion);

TEST_F(Tunnels, HerCallersHuntJohnOrHerEnemyFleeHomeFromTheLightAndGoWithHerDarkBattle) {
    // The counters are static so that the lambdas below can use them without a capture. They are
    // assigned again on the next line because a static's initializer runs once, even if the test
    // is repeated in the same process.
    static int battle = 1, home = 0, caught = 0;
    battle = 1, home = 0, caught = 0;
    ThrallCaller caller = *thrallCaller();
    caller.battle = [](const engine::World&) { return battle; };
    caller.cameHome = [](engine::World&) { ++home; };
    caller.companion = [](const engine::World& w) -> engine::Instance* {
        return w.first<CH2T_companion>();
    };
    caller.companionCaught = [](engine::World&, engine::Instance& who) {
        ++caught;
        who.destroy();
    };
    const ThrallCaller before = thrallCaller().standIn(caller);
    enterWithJohn(rm_CH2_sanct_final, 648, 800);
    auto& companion = world->create<CH2T_companion>(900, 800);
    companion.setBox(-10, -10, 10, 10);
    auto& thrall = world->create<CH2_thrall>(1120, 498);
    ASSERT_EQ(thrall.row().role, ThrallRole::attacker);
    aura()->lit = 0;
    steps(CH2_thrall::firstChoice + 1);
    EXPECT_EQ(thrall.aggro, CH2_thrall::Aggro::chasing);
    // Whichever it chose, it reaches its prey; with the enemy gone it comes for John.
    engine::Ref<CH2_thrall> caller1 = thrall;
    // The thrall may choose John and reach him. He has to survive that, because he and his cross
    // are used again below.
    john()->debugInvincible = 1;
    stepUntil([&] { return caught > 0 || engine::World::boxDistance(thrall, *john()) == 0; }, 120);
    // This part runs only if the thrall went for John first. With the companion gone and time for
    // a new choice, John must be its target.
    if (caught == 0) {
        world->destroy<CH2T_companion>();
        steps(CH2_thrall::firstChoice + 2);
        EXPECT_EQ(thrall.targetsCompanion, false);
    }
    // The light sends it home, where it is gone and her count falls.
    thrall.aggro = CH2_thrall::Aggro::chasing;
    aura()->lit = 1;
    thrall.touch(*aura());
    EXPECT_EQ(thrall.aggro, CH2_thrall::Aggro::fleeing);
    stepUntil([&] { return !caller1; }, 200);
    EXPECT_FALSE(caller1);
    EXPECT_EQ(home, 1);
    // A fresh one goes the moment her dark battle begins.
    engine::Ref<CH2_thrall> caller2 = world->create<CH2_thrall>(174, 768);
    battle = 2;
    // One step is enough: a value of 2 stands for her dark battle, and the new thrall goes without
    // light or touch.
    step();
    EXPECT_FALSE(caller2);
    thrallCaller().standIn(before);
}

} // namespace
