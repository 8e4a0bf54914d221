// The witch and Garcia in her chamber: how long each battle holds against the cross, where the
// prayers leave her, where Garcia kneels when she stands near a wall, and her last battle's
// specials.

#include "chapter2/chapter2_fixture.hpp"

#include "chapter2/garcia/garcia.hpp"
#include "chapter2/music.hpp"
#include "chapter2/death.hpp"
#include "chapter2/witch/cinematics.hpp"
#include "chapter2/witch/sounds.hpp"
#include "chapter2/witch/witch.hpp"
#include "chapter2/tunnels/thrall.hpp"
#include "chapter2/words/garcia.hpp"

#include "kit/pentagram.hpp"

using namespace fixture;
using chapter2::CH2_coopGarcia;
using chapter2::CH2_witch;
using Phase = CH2_witch::Phase;

namespace {

// Plays the witch's battles by hand in a stepped world and checks the exact touch or step at which
// her hp, phase, target or room changes. A battle test enters a room through chamber, overwrites
// her timers, phase or position, and then either calls touch directly or steps the world. A direct
// touch is one contact with no time passing, so hp can be counted touch by touch, while timers,
// prayers and room changes need a step. Garcia's flag has to be set before the room is entered,
// because a dead Garcia is left out of it. The remaining tests cover her cutscenes and the star's
// geometry.
struct Witch : Chapter2Test {
    /// Her chamber with John at its foot, far from her, and Garcia alive or dead.
    CH2_witch& chamber(engine::RoomId room, bool garciaLives) {
        ch2().CH2_GARCIAISALIVE = garciaLives ? 1 : 0;
        // A test may call this several times, in a loop or in two blocks, so the John, the cross
        // and the Garcia of the previous call are removed before the room is entered again.
        world->destroy<chapter2::CH2_john>();
        world->destroy<chapter2::CH2_holy>();
        world->destroy<CH2_coopGarcia>();
        enterWithJohn(room, 648, 940);
        auto* witch = world->first<CH2_witch>();
        EXPECT_TRUE(witch) << "the room places her";
        return *witch;
    }
    // Raises the cross anew at each call, so touch(lit()) is one lit contact even after a test has
    // lowered it.
    chapter2::CH2_holy& lit() {
        aura()->lit = 1;
        return *aura();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world->step({});
    }
};

// Each lit touch takes 1 hp from her 1118. The warps after touches 435 and 758 therefore fall at
// 1118 - 435 = 683 and 1118 - 758 = 360.
TEST_F(Witch, AloneTheCrossWearsHerFirstShapeDownWithWarpsAt683And360AndOpensTheDarkAtZero) {
    auto& witch = chamber(rm_CH2_sanct_final, false);
    EXPECT_FALSE(world->exists<CH2_coopGarcia>()) << "a dead Garcia stays away";
    witch.beginBattleOne();
    std::vector<int> warpsAfter;
    for (int n = 1; n <= 1118; ++n) {
        witch.touch(lit());
        if (witch.phase == Phase::between) {
            warpsAfter.push_back(n);
            // Putting her back in still keeps the next touch from being recorded as a second warp.
            witch.phase = Phase::still; // she has found her new place
        }
    }
    EXPECT_EQ(warpsAfter, (std::vector<int>{435, 758}));
    EXPECT_EQ(witch.hp, 0);
    // Her hp is already 0 here; this further touch and the step after it are what lead to the next
    // room.
    witch.touch(lit());
    world->step({});
    EXPECT_EQ(world->room(), rm_CH2_sanct_final2) << "one more lit step at 0";
}

TEST_F(Witch, WhileGarciaPraysTheCrossOnlyHoldsBackHerChange) {
    auto& witch = chamber(rm_CH2_sanct_final, true);
    ASSERT_TRUE(world->exists<CH2_coopGarcia>());
    witch.beginBattleOne();
    witch.morphTimer = 100;
    // Ten touches at 1.5 each carry the timer from 100 to 115, while her hp keeps its full 1118
    // because Garcia is alive.
    for (int n = 0; n < 10; ++n) witch.touch(lit());
    EXPECT_EQ(witch.hp, 1118);
    EXPECT_DOUBLE_EQ(witch.morphTimer, 115) << "1.5 a lit step";
}

TEST_F(Witch, EachPrayerWearsHerDownAStepAtATimeAndSendsHerOffAtItsEnd) {
    struct Case {
        const char* name;
        const engine::Timeline<CH2_coopGarcia>* prayer;
        std::vector<std::pair<int, int>> hpAfter; ///< steps run, her hp
        int endsAt;                               ///< the step she is sent to warp
    };
    // The first prayer costs 1 hp a step after its first: at step 316 she has 1118 - 315 = 803.
    // The Japanese one is uneven, taking 60 hp in the 15 steps from 316 to 331. The second puts
    // her at 680 on its first step, although she enters it with 1118, and then also takes 1 a
    // step: 680 - 113 = 567 at step 114.
    const Case cases[] = {
        {"first",
         &chapter2::tl_CH2_garciaPrayer01,
         {{1, 1118}, {76, 1043}, {316, 803}, {376, 743}},
         446},
        {"first, in Japanese",
         &chapter2::tl_JP_CH2_garciaPrayer01,
         {{316, 848}, {331, 788}, {391, 728}},
         461},
        {"second", &chapter2::tl_CH2_garciaPrayer02, {{1, 680}, {114, 567}, {279, 402}}, 349},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& witch = chamber(rm_CH2_sanct_final, true);
        witch.beginBattleOne();
        witch.hp = 1118;
        witch.thrallSpawn = 100000; // no thrall comes for Garcia while he prays here
        auto* garcia = world->first<CH2_coopGarcia>();
        ASSERT_TRUE(garcia);
        garcia->prayer = 3; // he prays what the test gives him, and no more
        garcia->startTimeline(*c.prayer);
        int ran = 0;
        for (const auto& [at, hp] : c.hpAfter) {
            // The table counts steps from the prayer's start, so only the difference is run: for
            // the first prayer 1, then 75, 240 and 60.
            steps(at - ran);
            ran = at;
            EXPECT_EQ(witch.hp, hp) << "after " << at << " steps";
        }
        // Stops one step short of the end, so the two checks below pin the warp to a single step;
        // for the first prayer that is 446 - 1 - 376 = 69 steps.
        steps(c.endsAt - 1 - ran);
        EXPECT_NE(witch.phase, Phase::between);
        steps(1);
        EXPECT_EQ(witch.phase, Phase::between) << "sent off at the prayer's end";
    }
}

TEST_F(Witch, NearAWallGarciaKneelsOnAnotherSideOfHerWhenBothSidesFacingHimFail) {
    // She stands by the left wall, high up; he is above her and to her left, so both sides
    // that face him fall outside the room's praying ground.
    auto& witch = chamber(rm_CH2_sanct_final, true);
    witch.beginBattleOne();
    witch.x = 210;
    witch.y = 350;
    auto* garcia = world->first<CH2_coopGarcia>();
    ASSERT_TRUE(garcia);
    garcia->x = 180;
    garcia->y = 320;
    // With no target held, he has to choose a kneeling place during the next step, from the
    // positions just set.
    garcia->haveTarget = 0;
    world->step({});
    EXPECT_EQ(garcia->haveTarget, 1);
    // Which side he takes is left open; the place only has to pass the same spotValid check for
    // this room's width.
    EXPECT_TRUE(CH2_coopGarcia::spotValid(garcia->targetX, garcia->targetY, world->roomWidth()))
        << garcia->targetX << ", " << garcia->targetY;
}

TEST_F(Witch, InTheDarkOnlyHerRushAndHerLurkKillAndTheLoweredCrossProvokesHer) {
    struct Case {
        Phase phase;
        bool kills;
    };
    const Case cases[] = {{Phase::still, false}, {Phase::between, false}, {Phase::rush, true},
                          {Phase::flank, true},  {Phase::streak, false},  {Phase::away, false}};
    // Each case touches John directly in one phase, with no step between, so she cannot move on to
    // another phase first. A kill shows as a CH2_johnkill in the world.
    for (const Case& c : cases) {
        SCOPED_TRACE(CH2_witch::number(c.phase));
        auto& witch = chamber(rm_CH2_sanct_final2, false);
        ASSERT_EQ(witch.battle, 2);
        witch.phase = c.phase;
        witch.touch(*john());
        EXPECT_EQ(world->exists<chapter2::CH2_johnkill>(), c.kills);
        // Removed after each case, or the next one would find this kill and take it for its own.
        world->destroy<chapter2::CH2_johnkill>();
    }
    auto& witch = chamber(rm_CH2_sanct_final2, false);
    witch.phase = Phase::flank;
    witch.hp = 50;
    aura()->lit = 0;
    // The lowered cross rouses her without costing hp: the two touches here take her from 50 to
    // 49, and that one point belongs to the lit touch.
    witch.touch(*aura());
    EXPECT_EQ(witch.behindYouAggro, 1) << "turned on with the cross down, she comes";
    EXPECT_TRUE(world->sound().playing(chapter2::witchEnding));
    witch.touch(lit());
    EXPECT_EQ(witch.phase, Phase::away) << "the light sends her off";
    EXPECT_EQ(witch.hp, 49);
}

TEST_F(Witch, HerLastBattleTurnsToTheSpecialOnceAtEachQuarterOfEveryShape) {
    for (int shape = 0; shape <= 2; ++shape) {
        SCOPED_TRACE(shape);
        ch2().CH2_MIRIAMMORPH = shape;
        auto& witch = chamber(rm_CH2_sanct_final3, false);
        // Maximums of 100, 200 and 300 all divide evenly by four, so the quarters compared below
        // are exact.
        witch.maxhp = 100 * (shape + 1);
        witch.hp = witch.maxhp;
        std::vector<int> specialsAt;
        while (witch.hp > 0) {
            // A special leaves her in away, so she is put back in rush before each touch;
            // otherwise one special would be counted again on the touches after it.
            witch.phase = Phase::rush;
            const int before = witch.hp;
            witch.touch(lit());
            // Records the hp she had before the touch. With a maximum of 200 the list is 150, 100,
            // 50: full health starts no special, and each quarter starts exactly one.
            if (witch.phase == Phase::away) specialsAt.push_back(before);
        }
        const int q = witch.maxhp / 4;
        EXPECT_EQ(specialsAt, (std::vector<int>{3 * q, 2 * q, q}));
        world->step({});
        EXPECT_EQ(world->room(), rm_CH2_witchDefeated) << "the hit that brings her to 0 ends it";
        EXPECT_EQ(ch2().CH2_GARCIAISALIVE, 0);
    }
}

TEST_F(Witch, HerSpecialDashKillsGarciaAndHuntsJohnFromThenOn) {
    auto& witch = chamber(rm_CH2_sanct_final3, true);
    witch.phaseZeroTimer = 0;
    steps(1); // out of the dark: Garcia comes back to John's side
    auto* garcia = world->first<CH2_coopGarcia>();
    ASSERT_TRUE(garcia);
    // Sets up the dash at its moment of contact: the timer has run out, Garcia is the prey, and
    // she stands on his very spot, so one step decides it.
    witch.phase = Phase::lunge;
    witch.phaseTwoPointFiveTimer = 0;
    witch.target = engine::Type::of<CH2_coopGarcia>();
    witch.x = garcia->x;
    witch.y = garcia->y;
    steps(1);
    EXPECT_FALSE(world->exists<CH2_coopGarcia>());
    EXPECT_TRUE(world->exists<chapter2::CH2_deadGarcia>());
    EXPECT_EQ(ch2().CH2_GARCIAISALIVE, 0);
    EXPECT_EQ(witch.phase, Phase::between);
    // The target is a type, not an object, so it can be switched to the player once Garcia is
    // gone.
    EXPECT_TRUE(witch.target == engine::Type::of<kit::Player>());
}

// Her keep-offs are measured from the point she stands on, and her figure rises far above it:
// many draws, and never once does she come back on top of the one she keeps off.
TEST_F(Witch, SheNeverComesBackOnTopOfJohnOrGarcia) {
    constexpr int draws = 600;
    {
        auto& witch = chamber(rm_CH2_sanct_final, false);
        witch.beginBattleOne();
        john()->x = 648;
        john()->y = 480;
        for (int n = 0; n < draws; ++n) {
            // Renewed for each draw and larger than the 500 steps a draw may take, so no thrall
            // joins in and reaches John.
            witch.thrallSpawn = 1000;
            witch.phase = Phase::between;
            for (int tries = 0; tries < 500 && witch.phase == Phase::between; ++tries) steps(1);
            // John must be looked up again each time, since a warp that caught him would leave
            // nothing to measure the distance to.
            ASSERT_TRUE(john()) << "her warp landed on John, draw " << n;
            ASSERT_GT(engine::World::boxDistance(witch, *john()), 0) << "draw " << n;
        }
    }
    {
        auto& witch = chamber(rm_CH2_sanct_final3, true);
        witch.phaseZeroTimer = 0;
        steps(1);
        auto* garcia = world->first<CH2_coopGarcia>();
        ASSERT_TRUE(garcia);
        for (int n = 0; n < draws; ++n) {
            // Garcia is put back on the same spot before each draw, so wherever he has walked
            // since, she keeps off the same point.
            garcia->x = 648;
            garcia->y = 500;
            witch.phase = Phase::away;
            witch.phaseTwoTimer = 0;
            for (int tries = 0; tries < 500 && witch.phase == Phase::away; ++tries) steps(1);
            ASSERT_TRUE(world->exists<CH2_coopGarcia>()) << "she came back on Garcia, draw " << n;
            // Also fails when the 500 tries run out while she is still away, so a draw without a
            // return cannot pass.
            ASSERT_EQ(witch.phase, Phase::lunge);
            ASSERT_GT(engine::World::boxDistance(witch, *garcia), 0) << "draw " << n;
        }
    }
}

// A thrall whose way to John led round her, lit, runs for its door: back the way it came, not
// on round her into him.
TEST_F(Witch, ALitThrallRunsHomeFromItsWayRoundHer) {
    auto& witch = chamber(rm_CH2_sanct_final, true);
    witch.beginBattleOne();
    witch.x = 352;
    witch.y = 799;
    witch.thrallSpawn = 1000;
    auto* garcia = world->first<CH2_coopGarcia>();
    ASSERT_TRUE(garcia);
    garcia->x = 371; // either prey, it runs the same way
    garcia->y = 601;
    john()->x = 374;
    john()->y = 623;
    auto& thrall = world->create<chapter2::CH2_thrall>(174, 768);
    // The thrall leaves the world when it gets home, so this handle is tested before the plain
    // reference is used, in the loops and in the gap check below.
    engine::Ref<chapter2::CH2_thrall> caller = thrall;
    const auto gap = [&] { return engine::World::boxDistance(thrall, *john()); };
    const auto closing = [&] {
        return thrall.aggro == chapter2::CH2_thrall::Aggro::chasing && gap() < 150;
    };
    // Runs until the thrall is chasing and within 150 of John, so that the light meets it late on
    // its way round her.
    for (int n = 0; n < 60 && caller && !closing(); ++n) steps(1);
    ASSERT_TRUE(caller && john() && closing());
    thrall.touch(lit());
    ASSERT_EQ(thrall.aggro, chapter2::CH2_thrall::Aggro::fleeing);
    const double litAt = gap();
    for (int n = 0; n < 40 && caller; ++n) {
        steps(1);
        ASSERT_TRUE(john()) << "the fleeing thrall ran into John";
        if (caller) {
            // The gap at the moment of lighting is the floor: at no step of the flight may it come
            // nearer to John than that.
            EXPECT_GE(gap(), litAt) << "step " << n;
        }
    }
    EXPECT_FALSE(caller) << "it is home";
}

TEST_F(Witch, TheStarIsTracedThroughItsSixPointsWithTheCrookedRightCorner) {
    // The corners lie at fixed offsets from the centre. The upper left is 500 - 140 = 360 and the
    // upper right 500 + 135 = 635, five short of a mirror image. The sixth point repeats the first
    // and closes the line.
    const kit::StarPoints star = kit::starAround(500, 600);
    EXPECT_EQ(star.x, (std::array<double, 6>{360, 500, 635, 340, 660, 360}));
    EXPECT_EQ(star.y, (std::array<double, 6>{450, 760, 450, 630, 630, 450}));
}

TEST_F(Witch, SkippingHerWakingStillOpensTheFirstBattleWithItsMusic) {
    auto& witch = chamber(rm_CH2_sanct_final, true);
    world->create<chapter2::CH2_cineDemoEnding02>(0, 0);
    // Enter is held for at most 12 steps. The test never calls beginBattleOne itself, so the
    // battle, the music and John's freedom must all come from the skipped scene.
    for (int n = 0; n < 12 && world->exists<chapter2::CH2_cineDemoEnding02>(); ++n)
        world->step(holding({Key::enter}));
    EXPECT_FALSE(world->exists<chapter2::CH2_cineDemoEnding02>());
    EXPECT_EQ(witch.battle, 1);
    EXPECT_TRUE(world->sound().playing(chapter2::basementDemonTune));
    EXPECT_EQ(john()->canmove, 1);
}

TEST_F(Witch, SheGreetsJohnOnceInHerHallAndGarciaComesUpToSpeakToHim) {
    auto& john = enterWithJohn(rm_CH2_sanct_MiriamEncounter, 648, 600);
    ASSERT_TRUE(world->exists<CH2_witch>());
    steps(3);
    EXPECT_EQ(john.canmove, 1) << "below the line she waits unseen";
    john.y = 540;
    steps(1);
    EXPECT_EQ(john.canmove, 0) << "her greeting holds him";
    // John stands at 540, so she appears 200 below him.
    EXPECT_EQ(world->first<CH2_witch>()->y, 740) << "she stands behind him";
    steps(30);
    EXPECT_TRUE(world->exists<chapter2::CH2_cine_witchEncounter>());
    EXPECT_FALSE(world->exists<CH2_witch>());
    EXPECT_EQ(ch2().CH2_MIRIAMENCOUNTER, 1);
    // The waits from here on are capped, so a scene that never ends fails the checks after it and
    // does not hang the run.
    for (int n = 0; n < 80 && world->exists<chapter2::CH2_cine_witchEncounter>(); ++n)
        world->step({});
    auto* garcia = world->first<CH2_coopGarcia>();
    ASSERT_TRUE(garcia) << "he is there when it ends";
    EXPECT_EQ(garcia->y, 760);
    for (int n = 0; n < 60 && garcia->mono1 == 0; ++n) world->step({});
    EXPECT_EQ(garcia->mono1, 1) << "he walked up to John and began";
    EXPECT_TRUE(world->exists<chapter2::CH2_garciaMonologue>());
    EXPECT_EQ(john.canmove, 0);
    for (int n = 0; n < 600 && garcia->timelineRunning(); ++n) world->step({});
    EXPECT_EQ(john.canmove, 1) << "his monologue's end lets John go";
    // Her encounter flag is set by now, so entering the same room again must not place her.
    world->enter(rm_CH2_sanct_MiriamEncounter);
    EXPECT_FALSE(world->exists<CH2_witch>()) << "once per play";
}

} // namespace
