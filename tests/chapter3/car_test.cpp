// The car at John's kerb and the drive out: the car asks "Leave?" when he walks up to its
// door, and after a No asks again only once he has stepped 25 px away and come back; Yes hides
// him and starts the drive; the drive fades out of its tune, takes the clinic's sounds, plants
// its trees, goes to black from its 120th step and at its 180th brings him to the clinic's street
// with a save, or at once on a skip held ten steps after a release, without the fade.

#include "chapter3_fixture.hpp"

#include "chapter3/core/trees.hpp"
#include "chapter3/house/car.hpp"
#include "chapter3/house/drive.hpp"

#include "shell/overlays.hpp"

#include "assets/chapter3/house.hpp"
#include "assets/chapter3/town.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

struct Car3 : Chapter3Test {};

TEST_F(Car3, NoLetsHimGoAndTheCarAsksAgainOnlyOnceHeHasSteppedAway) {
    auto& j = enterWithJohn(rm_CH3_johnHouseEXT, 700, 600);
    auto* door = world->first<johnCarTrig>();
    ASSERT_NE(door, nullptr);
    const double atX = door->x + 60, atY = door->y + 30;
    j.x = atX;
    j.y = atY;
    step();
    ASSERT_TRUE(world->exists<carLeavePrompt>());
    EXPECT_EQ(j.canmove, 0);
    step(Frame().press(Key::right));
    step(Frame().press(Key::space));
    EXPECT_FALSE(world->exists<carLeavePrompt>()) << "No";
    EXPECT_EQ(j.canmove, 1);
    steps(20);
    EXPECT_FALSE(world->exists<carLeavePrompt>()) << "standing on the spot asks nothing";
    j.y = door->y - 20; // 20 px off: not far enough
    step();
    j.y = atY;
    step();
    EXPECT_FALSE(world->exists<carLeavePrompt>());
    j.y = door->y - 40; // 25 px and more
    step();
    j.y = atY;
    step();
    ASSERT_TRUE(world->exists<carLeavePrompt>());
    step(Frame().press(Key::space));
    EXPECT_EQ(j.alpha, 0) << "Yes hides him";
    EXPECT_EQ(j.canmove, 0);
    step();
    EXPECT_EQ(world->roomName(), "rm_roadIntro") << "not out over the street's west side";
    EXPECT_EQ(j.x, 0);
    EXPECT_EQ(j.y, 0);
}

TEST_F(Car3, TheDriveFadesOutAtItsHundredAndTwentiethStepAndArrivesAtItsHundredAndEightieth) {
    auto& j = enterWithJohn(rm_CH3_johnHouseEXT, 700, 600);
    ch3().DAY = 1;
    world->sound().play(bgm_CHIII_sad, true, 1);
    j.canmove = 0;
    j.alpha = 0;
    world->enter(rm_roadIntro);
    EXPECT_EQ(ch3().CH3_AUDIOGROUP, 3) << "the clinic's sounds";
    steps(119);
    EXPECT_TRUE(world->sound().groupLoaded(audioGroupNamed(3)));
    EXPECT_LT(world->sound().gain(bgm_CHIII_sad), 0.01) << "faded out over eight seconds";
    EXPECT_FALSE(world->exists<shell::fadeToBlack>());
    EXPECT_TRUE(world->exists<roadTree>()) << "the trees go by";
    step();
    EXPECT_TRUE(world->exists<shell::fadeToBlack>());
    steps(59);
    EXPECT_EQ(world->room(), rm_roadIntro);
    step();
    EXPECT_EQ(world->room(), rm_clinicStart);
    EXPECT_EQ(j.x, 870);
    EXPECT_EQ(j.y, 278);
}

TEST_F(Car3, AHoldFromThePromptDoesNotSkipTheDriveButAFreshOneDoesWithoutTheFade) {
    auto& j = enterWithJohn(rm_CH3_johnHouseEXT, 700, 600);
    ch3().DAY = 1;
    j.canmove = 0;
    step();
    // Enter is still held from the prompt's answer as the drive begins.
    world->goTo(rm_roadIntro);
    step(Frame().hold(Key::enter));
    ASSERT_EQ(world->roomName(), "rm_roadIntro");
    steps(20, Frame().hold(Key::enter));
    EXPECT_EQ(world->roomName(), "rm_roadIntro") << "held since before the drive";
    step(Frame().release(Key::enter));
    steps(5, Frame().hold(Key::enter));
    step();
    steps(9, Frame().hold(Key::enter));
    EXPECT_EQ(world->roomName(), "rm_roadIntro") << "a let-go starts the count again";
    step(Frame().hold(Key::enter));
    step();
    EXPECT_EQ(world->room(), rm_clinicStart);
    EXPECT_FALSE(world->exists<shell::fadeToBlack>()) << "a skip before step 120 has no fade";
}

TEST_F(Car3, TheLaterMorningsDriveByTheirDayToTheirPlace) {
    struct Case {
        int day;
        int group; ///< the sounds loaded as the drive begins (0: those of before)
        bool saved;
        std::string_view arrives; ///< empty: the game from its start
    };
    // The daycare's lot saves again as it is entered, John still in the car at the road's middle.
    for (const Case c : {Case{2, 1, false, "rm_APText"}, Case{3, 0, true, "rm_DC_start"}}) {
        SCOPED_TRACE(c.day);
        user.files.clear();
        auto& j = enterWithJohn(rm_CH3_johnHouseEXT, 700, 600);
        ch3().DAY = c.day;
        ch3().CH3_AUDIOGROUP = 2;
        j.canmove = 0;
        j.alpha = 0;
        world->enter(rm_roadIntro);
        EXPECT_EQ(ch3().CH3_AUDIOGROUP, c.group ? c.group : 2);
        steps(179);
        ASSERT_EQ(world->room(), rm_roadIntro);
        step();
        // The save names the road, and John in the car at its middle.
        if (c.saved) {
            ASSERT_TRUE(user.exists("sav_CH3.csv"));
            const std::string& saved = user.files.at("sav_CH3.csv");
            EXPECT_NE(saved.find(std::string(c.arrives) + "\n648\n540\n"), std::string::npos)
                << saved;
        }
        if (c.arrives.empty()) {
            EXPECT_TRUE(roomName().starts_with("rm_ZQ"))
                << roomName() << ": the game from its start";
            continue;
        }
        EXPECT_EQ(roomName(), c.arrives);
        EXPECT_EQ(j.canmove, 0) << "still in the car";
        EXPECT_EQ(j.alpha, 0);
    }
}

} // namespace
