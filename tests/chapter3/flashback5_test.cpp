// The fifth flashback: the talk on the road in its order, each line over before the next and the
// white thing come before it first speaks, its face and the pad going with its sounds; the skip
// while it speaks; the walk past the police car to the fade and the October 31 card, or skipped
// straight to the card.

#include "chapter3_fixture.hpp"

#include "chapter3/trip/angel.hpp"

#include "shell/overlays.hpp"

#include "assets/chapter3/house.hpp"
#include "assets/chapter3/trip.hpp"

#include <vector>

using namespace fixture;
using namespace chapter3;

namespace {

// The pad tests read display.rumbles, so SetUp turns the rumble setting on before a test starts;
// the gate and the day are set here too, so every test enters its rooms from the same state.
struct Flashback5 : Chapter3Test {
    void SetUp() override {
        Chapter3Test::SetUp();
        g().GPSLOT = 0;
        g().settings.ZQ_CONFIG_RUMBLE = 1;
        ch3().GL1gateClosed = 1;
        ch3().DAY = 3;
    }
    void ontoTheRoad() { enterWithJohnHidden(rm_FB5_angel); }
    bool angelSounds() {
        return world->sound().playing(sfx_FB5_AngelShort) ||
               world->sound().playing(sfx_FB5_AngelLong);
    }
    // The second value of the latest rumble call stands for what the pad is doing now; with no
    // call recorded it reads 0, the same as a pad at rest.
    double lastRumble() { return display.rumbles.empty() ? 0 : display.rumbles.back().second; }
};

TEST_F(Flashback5, TheTalkRunsInOrderEachLineWholeAndTheWhiteThingSpeaksWithItsFace) {
    ontoTheRoad();
    const std::vector<engine::Type> order{
        engine::Type::of<FB5_John1>(),  engine::Type::of<FB5_John2>(),
        engine::Type::of<FB5_Angel1>(), engine::Type::of<FB5_Angel2>(),
        engine::Type::of<FB5_John3>(),  engine::Type::of<FB5_John4>(),
        engine::Type::of<FB5_Angel3>(), engine::Type::of<FB5_John5>(),
        engine::Type::of<FB5_Angel4>(), engine::Type::of<FB5_Angel5>(),
        engine::Type::of<FB5_John6>(),  engine::Type::of<FB5_Angel6>(),
        engine::Type::of<FB5_John7>()};
    std::vector<engine::Type> heard;
    bool spokeBeforeItCame = false, faceKeptPace = true, padKeptPace = true, sounding = false;
    // The loop ends when the road gives way to another room. The cap of 1200 steps keeps a talk
    // that never ends from hanging the test, which then fails on the order or the room below.
    for (int n = 0; n < 1200 && world->room() == rm_FB5_angel; ++n) {
        step();
        ASSERT_LE(world->count<CH3_FB5_DIALOGUE>(), 1) << "one line at a time, at step " << n;
        auto* line = world->first<CH3_FB5_DIALOGUE>();
        // A line lives for many steps, so its type is added only when it differs from the last one
        // heard. John1, John1, John2 over three steps gives two entries.
        if (line && (heard.empty() || heard.back() != line->type())) heard.push_back(line->type());
        // The face follows the sound from the step after it starts.
        const bool sounded = sounding;
        sounding = angelSounds();
        // Only steps where a sound played both before and after the step are judged. For silent,
        // sounding, sounding, silent, that is the third alone; the starting and ending steps are
        // passed over.
        if (!sounded || !sounding) continue;
        auto* face = world->first<CINE_FB5_AngelIdleSpeak>();
        spokeBeforeItCame = spokeBeforeItCame || !face;
        // A missing face is counted by spokeBeforeItCame, so the null check here keeps it from
        // being read as a wrong speed as well.
        if (face && face->frameSpeed != CINE_FB5_AngelIdleSpeak::speaking) faceKeptPace = false;
        if (lastRumble() != CINE_FB5_AngelIdleSpeak::rumble) padKeptPace = false;
    }
    EXPECT_EQ(heard, order);
    EXPECT_FALSE(spokeBeforeItCame) << "it has come out of the mist before it first speaks";
    EXPECT_TRUE(faceKeptPace);
    EXPECT_TRUE(padKeptPace);
    EXPECT_EQ(world->room(), rm_FB5_houseEXT);
    ASSERT_NE(john(), nullptr);
    EXPECT_DOUBLE_EQ(john()->alpha, 0) << "John stays out of sight";
}

TEST_F(Flashback5, ASkipWhileItSpeaksStopsItsSoundAndThePadAtOnce) {
    ontoTheRoad();
    stepsUntil([&] { return world->exists<FB5_Angel2>() && angelSounds(); }, 600);
    // The wait above may also end at its limit, so this makes sure a sound really is playing
    // before the skip is tried.
    ASSERT_TRUE(angelSounds());
    // Exactly the needed number of held steps and none to spare, so the checks below see the step
    // on which the skip takes effect.
    steps(shell::cineSkipper::stepsToSkip, Frame().hold(Key::enter).frame);
    EXPECT_FALSE(angelSounds());
    EXPECT_FALSE(world->exists<CH3_FB5_DIALOGUE>());
    EXPECT_DOUBLE_EQ(lastRumble(), 0);
    EXPECT_EQ(world->room(), rm_FB5_houseEXT);
}

TEST_F(Flashback5, TheWalkOutEndsOnTheCardThroughTheFadeOrAtOnceOnASkip) {
    for (const bool skip : {false, true}) {
        enterWithJohn(rm_FB5_houseEXT, 648, 540).alpha = 0;
        auto* walker = world->first<FB5_cineJohn>();
        ASSERT_NE(walker, nullptr);
        ASSERT_TRUE(world->exists<FB5_copCar>());
        if (skip) {
            steps(shell::cineSkipper::stepsToSkip, Frame().hold(Key::enter).frame);
            EXPECT_EQ(world->room(), rm_October31);
            EXPECT_FALSE(world->exists<shell::fadeToBlack>()) << "no fade on the way";
        } else {
            // The start is read before he moves. At one pixel a step, a start 100 pixels above
            // fadesBelow must bring the fade after 98 to 102 steps.
            const double from = walker->y;
            const int down = stepsUntil([&] { return world->exists<shell::fadeToBlack>(); }, 400);
            EXPECT_NEAR(down, FB5_cineJohn::fadesBelow - from, 2) << "one pixel a step";
            const int after = stepsUntil([&] { return world->room() != rm_FB5_houseEXT; }, 200);
            EXPECT_EQ(after, FB5_cineJohn::cardAfter);
            EXPECT_EQ(world->room(), rm_October31);
        }
        // Both ways out must leave John on the card held and unseen, so these checks stand outside
        // the branch.
        ASSERT_NE(john(), nullptr);
        EXPECT_EQ(john()->canmove, 0);
        EXPECT_DOUBLE_EQ(john()->alpha, 0);
    }
}

} // namespace
