// The way home from the clinic: John's car at the kerb asks "Leave?" only once he has stepped
// away from where he got out and come back; Yes leaves the crowbar and grants the day's
// achievement only with Jeffrey dead; the drive home by night lets go of everything carried,
// takes the night's sounds, sends its trees left, and ends in the lot, whose end saves the second
// day and goes into the dream; a continue from that save sits John in the dark car again.

#include "chapter3_fixture.hpp"

#include "chapter3/core/trees.hpp"
#include "chapter3/house/drive.hpp"
#include "chapter3/town/car.hpp"
#include "chapter3/town/outro.hpp"
#include "chapter3/town/street.hpp"

#include "shell/overlays.hpp"

#include "assets/chapter1/sprites.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/seals.hpp"
#include "assets/chapter3/town.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

struct WayHome : Chapter3Test {
    void SetUp() override {
        Chapter3Test::SetUp();
        store.up = store.ready = true;
        ch3().DAY = 1;
        ch3().CH3_AUDIOGROUP = 3;
    }
};

TEST_F(WayHome, TheCarAsksOnlyOnceHeHasSteppedAwayFromWhereHeGotOut) {
    // Where the drive out leaves him, beside the car.
    auto& j = enterWithJohn(rm_clinicEXT01, 870, 278);
    steps(10);
    EXPECT_FALSE(world->exists<clinicLeavePrompt>()) << "not as he gets out";
    j.x = 920; // not yet 25 px off
    step();
    j.x = 870;
    step();
    EXPECT_FALSE(world->exists<clinicLeavePrompt>());
    j.x = 960;
    step();
    EXPECT_FALSE(world->exists<clinicLeavePrompt>());
    j.x = 870;
    step();
    ASSERT_TRUE(world->exists<clinicLeavePrompt>());
    EXPECT_EQ(j.canmove, 0);
    step(Frame().press(Key::right));
    step(Frame().press(Key::space));
    EXPECT_FALSE(world->exists<clinicLeavePrompt>()) << "No";
    EXPECT_EQ(j.canmove, 1);
    steps(20);
    EXPECT_FALSE(world->exists<clinicLeavePrompt>()) << "standing on there asks nothing";
}

TEST_F(WayHome, YesLeavesTheCrowbarAndTheDayIsDoneOnlyWithJeffreyDead) {
    for (const int killed : {0, 1}) {
        SCOPED_TRACE(killed);
        store.achievements.clear();
        g().STEAM_API = true;
        auto& j = enterWithJohn(rm_clinicEXT01, 870, 278);
        ch3().HASCROWBAR = 1;
        ch3().JEFFREYKILLED = killed;
        world->create<clinicLeavePrompt>(648, 540);
        step(Frame().press(Key::space));
        EXPECT_EQ(j.canmove, 0);
        EXPECT_EQ(j.alpha, 0) << "in the car";
        EXPECT_EQ(ch3().HASCROWBAR, 0);
        EXPECT_EQ(store.achievements.contains("CHEEV_CH3_clinic"), killed == 1);
        step();
        EXPECT_EQ(world->room(), rm_roadOutro);
    }
}

TEST_F(WayHome, TheDriveHomeLeavesEverythingCarriedAndEndsInTheLotWhateverWasWon) {
    // Jeffrey and Mommy both beaten lead to the first seal; else the night ends in the lot.
    for (const int won : {0, 1}) {
        SCOPED_TRACE(won);
        auto& j = enterWithJohn(rm_clinicEXT01, 870, 278);
        auto& s = ch3();
        s.JEFFREYKILLED = s.MOMMY = won;
        s.HASCAM = s.HASCROWBAR = s.HASKEY = s.MAINTKEY = 1;
        world->sound().play(bgm_CHIII_overworld, true, 2);
        world->sound().loadGroup(audioGroupNamed(2));
        world->sound().loadGroup(audioGroupNamed(3));
        j.canmove = 0;
        j.alpha = 0;
        world->enter(rm_roadOutro);
        EXPECT_EQ(s.HASCAM + s.HASCROWBAR + s.HASKEY + s.MAINTKEY, 0);
        EXPECT_EQ(s.CH3_AUDIOGROUP, 11) << "the night's sounds";
        steps(90);
        EXPECT_LT(world->sound().gain(bgm_CHIII_overworld), 0.01) << "faded over six seconds";
        const auto* tree = world->first<reverseTree>();
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->hspeed(), -kit::drivePace) << "the trees go by the other way";
        EXPECT_FALSE(world->exists<roadTree>());
        steps(89);
        EXPECT_EQ(world->room(), rm_roadOutro);
        step();
        EXPECT_EQ(world->room(), won == 1 ? rm_GarySeals1 : rm_clinicB1aOutro);
        EXPECT_EQ(world->sound().gain(bgm_CHIII_overworld), 1) << "its level back for later";
        EXPECT_FALSE(world->sound().groupLoaded(audioGroupNamed(2)));
        EXPECT_FALSE(world->sound().groupLoaded(audioGroupNamed(3)));
        EXPECT_EQ(j.alpha, 0);
    }
}

TEST_F(WayHome, TheNightsTreesComeInPastTheRightEdgeOnTheVergeEvery15To30Steps) {
    enterWithJohn(rm_clinicEXT01, 870, 278);
    world->enter(rm_roadOutro);
    std::vector<int> gaps;
    int last = 0, made = 0;
    for (int n = 1; n < roadDrive::fadeAt; ++n) {
        step();
        const int now = world->count<reverseTree>();
        if (now > made) {
            gaps.push_back(n - last);
            last = n;
            const auto* newest = world->first<reverseTree>();
            world->each<reverseTree>([&](reverseTree& t) {
                if (t.x > newest->x) newest = &t;
            });
            EXPECT_GT(newest->x, world->roomWidth()) << "in from past the right edge";
            EXPECT_GE(newest->y, kit::vergeTop);
            EXPECT_LE(newest->y, kit::vergeBottom);
        }
        made = now;
    }
    ASSERT_GE(gaps.size(), 4U);
    EXPECT_TRUE(gaps[0] == 15 || gaps[0] == 20 || gaps[0] == 30) << gaps[0];
    for (std::size_t i = 1; i < gaps.size(); ++i) {
        EXPECT_GE(gaps[i], 15);
        EXPECT_LE(gaps[i], 30);
    }
}

TEST_F(WayHome, TheCarsGlassIsDarkOnTheNightRoadAndPaleOnTheMorningOne) {
    const struct {
        RoomId road;
        SpriteId car, notCar;
    } cases[] = {
        {rm_roadOutro, spr_CH1_carNight, spr_CH1_car},
        {rm_roadIntro, spr_CH1_car, spr_CH1_carNight},
    };
    for (const auto& c : cases) {
        enterWithJohn(c.road, 0, 0);
        step();
        int cars = 0;
        for (const auto& cmd : world->drawList().world) {
            const auto* d = std::get_if<engine::DrawSprite>(&cmd);
            if (!d) continue;
            cars += d->sprite == c.car;
            EXPECT_NE(d->sprite, c.notCar) << c.road.name;
        }
        EXPECT_EQ(cars, 1) << c.road.name;
    }
}

TEST_F(WayHome, AReverseTreeMadePastTheLeftEdgeIsGoneAtOnce) {
    enterWithJohn(rm_roadOutro, 0, 0);
    world->destroy<reverseTree>();
    EXPECT_FALSE(world->create<reverseTree01>(-2000, 300).alive());
    auto& kept = world->create<reverseTree02>(100, 300);
    steps(10);
    EXPECT_TRUE(kept.alive()) << "it goes on past the edge until the room ends";
    EXPECT_LT(kept.x, 0);
}

TEST_F(WayHome, TheLotEndsInTheDreamAndAContinueFromItsSaveSitsHimInTheDarkCarAgain) {
    auto& j = enterWithJohn(rm_clinicEXT01, 870, 278);
    j.canmove = 0;
    j.alpha = 0;
    world->enter(rm_clinicB1aOutro);
    ASSERT_TRUE(world->exists<outroCar>());
    EXPECT_EQ(stepsUntil(rm_1986_ritualroom2, 200), 150);
    EXPECT_EQ(ch3().DAY, 2);

    // The lot's own save, as its end writes it, continued into a game with no John yet: the
    // lot again, John unseen in the car, and the dream after it.
    world->enter(rm_clinicB1aOutro);
    CH3_writeSave(*world, false);
    world->destroy<chapter3::john>();
    world->destroy<holy>();
    ASSERT_TRUE(CH3_loadSave(*world));
    step();
    ASSERT_EQ(world->room(), rm_clinicB1aOutro);
    ASSERT_NE(john(), nullptr);
    EXPECT_EQ(john()->alpha, 0);
    EXPECT_EQ(john()->canmove, 0);
    EXPECT_EQ(stepsUntil(rm_1986_ritualroom2, 200), 150);
}

} // namespace
