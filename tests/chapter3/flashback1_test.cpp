// The first flashback: the ride's two timelines and its skip, the house's plan and its stairs,
// the attic on the first way up from the cellar, Allred's talks and his following, the rooms
// left empty once visited, and the chair scene's end and its skip.

#include "chapter3_fixture.hpp"

#include "chapter3/flashbacks/car.hpp"
#include "chapter3/flashbacks/house.hpp"
#include "chapter3/flashbacks/visit.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/sprites.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

// Drives the first flashback one step at a time and looks at what the world then holds: the room,
// the instances in it, the sounds and John's place. A typical test brings John in with
// enterWithJohn, moves him or holds keys, steps, and checks again. The flags in ch3() outlast a
// change of room and decide how a room is built, so tests of a visited house write them before
// entering. The two helpers fetch Allred from the current world and measure how long a spoken line
// takes to appear.
struct Flashback1 : Chapter3Test {
    CH3_allred& allred() {
        auto* a = world->first<CH3_allred>();
        EXPECT_NE(a, nullptr);
        return *a;
    }
    /// Steps until a line of type Line is made, at most `limit` steps; the steps taken.
    template <class Line> int stepsUntilSaid(int limit) {
        // A line that is there already costs no step and gives 0. Running out gives the limit
        // itself, so callers compare the count with an exact time and do not take it as proof that
        // the line came.
        int n = 0;
        while (!world->exists<Line>() && n < limit) {
            step();
            ++n;
        }
        return n;
    }
};

TEST_F(Flashback1, APlanWithoutARoomLeadsNowhereThere) {
    // The attic house of the last night has no boys' room and no attic above its stairs.
    HousePlan attic{.landing = rm_1986_2F_entrance,
                    .bath = rm_1986_2F_bathroom,
                    .atticStairs = rm_1986_ATTIC_entrance};
    // The rooms left out of the plan keep their default, and the rows built from it must show
    // those ways as unused.
    const auto rows = houseDoorways(attic);
    // Looks a row up by its room. When none matches, the failure is recorded and an empty row
    // returned, so the checks that follow can still run.
    const auto row = [&](engine::RoomId room) {
        for (const auto& r : rows)
            if (r.room == room) return r;
        ADD_FAILURE() << "no row";
        return kit::WarpRow{};
    };
    EXPECT_FALSE(row(rm_1986_2F_entrance).down.used());
    // The bathroom is in the plan, so this side of the same row must still lead there: a gap
    // closes its own way and not the whole landing.
    EXPECT_EQ(row(rm_1986_2F_entrance).left.to, rm_1986_2F_bathroom);
    EXPECT_FALSE(row(rm_1986_ATTIC_entrance).up.used());
}

TEST_F(Flashback1, TheLandingsStairIsChosenByHalfTheRoomsWidth) {
    struct Case {
        double y;
        engine::RoomId to;
        double x, arrivesY;
    };
    // The landing is 1296 wide: below 648 the hall's stairs, above them the attic's.
    for (const Case c :
         {Case{700, rm_1986_1F_entrance, 850, 183}, Case{640, rm_1986_ATTIC_entrance, 674, 840}}) {
        // Here y grows down the screen, so "below" means the larger number: 700 is past 648 and
        // leads down to the hall at (850, 183), while 640 falls 8 short of it and leads up to the
        // attic stairs at (674, 840).
        auto& j = enterWithJohn(rm_1986_2F_entrance, 850, c.y);
        // The trigger starts 20 left of John and 20 above him and is stretched sideways, so he
        // stands in it whichever y the case gives.
        world->create<obj_1986_HOUSE_stairtrig>(j.x - 20, j.y - 20).xscale = 40;
        step();
        step();
        EXPECT_EQ(world->room(), c.to) << "from y " << c.y;
        EXPECT_EQ(john()->x, c.x);
        EXPECT_EQ(john()->y, c.arrivesY);
    }
}

TEST_F(Flashback1, TheFirstWayUpFromTheCellarIsTheSilentAttic) {
    auto& j = enterWithJohn(rm_1986_B1_entrance, 600, 500);
    auto& a = allred();
    a.x = 640;
    a.y = 520;
    const auto music = world->sound().play(bgm_FB1, true);
    // Walking left of the stairs' foot, Allred comes after him.
    step();
    // Being persistent is what takes Allred along through a change of room, so it has to hold
    // before John reaches the way up.
    ASSERT_TRUE(a.persistent);
    // (600, 160) is the way up. The end of the test comes in at the same spot and must reach
    // another room, so the difference comes from the state and not from the place.
    j.y = 160;
    j.x = 600;
    step();
    step();
    ASSERT_EQ(world->room(), rm_1986_ATTIC_boss);
    EXPECT_EQ(john()->x, 648);
    EXPECT_EQ(john()->y, 850);
    EXPECT_TRUE(world->sound().paused(music)) << "every sound is held while she waits";
    ASSERT_NE(world->first<CH3_allred>(), nullptr);
    // Allred has come along but is fully transparent, so he is in the world without being seen in
    // the attic.
    EXPECT_EQ(world->first<CH3_allred>()->alpha, 0);
    // Up to her: the sounds come back and he is under the kitchen, Allred behind him.
    john()->y = 510;
    step();
    ASSERT_EQ(world->room(), rm_1986_B1_underkitchen);
    EXPECT_EQ(john()->x, 648);
    // 1080 - 400 puts John at y 680, and Allred, 200 further down, at 880.
    EXPECT_EQ(john()->y, 1080 - 400);
    ASSERT_NE(world->first<CH3_allred>(), nullptr);
    EXPECT_EQ(world->first<CH3_allred>()->y, john()->y + 200);
    EXPECT_EQ(world->first<CH3_allred>()->alpha, 1);
    EXPECT_TRUE(world->sound().playing(music));
    EXPECT_FALSE(world->sound().paused(music));
    // The flag remembers that the attic has had its turn. It is still set when the cellar is
    // entered again below, and that makes the next way up lead straight to the kitchen's cellar.
    EXPECT_EQ(ch3().FB1_WARPTOATTIC, 1);
    // The next way up is the ordinary one.
    enterWithJohn(rm_1986_B1_entrance, 600, 160);
    step();
    step();
    EXPECT_EQ(world->room(), rm_1986_B1_underkitchen);
}

TEST_F(Flashback1, AllredGivesUpFollowingWhenJohnGoesBackToTheStairs) {
    auto& j = enterWithJohn(rm_1986_B1_entrance, 1080, 183);
    step();
    EXPECT_FALSE(allred().persistent) << "John has not gone on yet";
    j.x = 980;
    step();
    EXPECT_TRUE(allred().persistent);
    // Only 50 back toward the stairs is enough: at 980 Allred was coming along, at 1030 he gives
    // up. The line between the two lies somewhere in that stretch.
    j.x = 1030;
    step();
    EXPECT_FALSE(allred().persistent);
    EXPECT_FALSE(allred().follow);
}

TEST_F(Flashback1, TheTalksRunOnTheirStepsInEachVoiceLanguage) {
    struct Case {
        int voice;
        int understandAt, afraidAt;
    };
    for (const Case c : {Case{shell::english, 45, 90}, Case{shell::japanese, 60, 105}}) {
        // The first round leaves FB1_1FKITCHEN at 1, and a visited kitchen has no talk in it, so
        // the chapter's state is cleared before the next voice is tried.
        ch3() = {};
        shell::LOC_initLanguage(*world, shell::english, c.voice);
        enterWithJohn(rm_1986_kitchen, 600, 850);
        auto& a = allred();
        a.x = 1024;
        a.y = 608;
        const int bob = stepsUntilSaid<FB1_Bob_shesInTheBack>(50);
        // The counts add up, each wait starting where the one before it ended, so all three are
        // measured from the entry into the kitchen.
        const int understand = bob + stepsUntilSaid<FB1_Allred_iUnderstand>(200);
        const int afraid = understand + stepsUntilSaid<FB1_Allred_DontBeAfraid>(200);
        // Bob's line counts as moment 1 of the talk, so a line at moment 45 comes 44 steps after
        // his. With the Japanese voice, 60 gives 59.
        EXPECT_EQ(understand - bob, c.understandAt - 1) << "voice " << c.voice;
        EXPECT_EQ(afraid - bob, c.afraidAt - 1) << "voice " << c.voice;
        EXPECT_TRUE(world->exists<FB1_barrier>()) << "John stays while Allred talks";
        // Time for the rest of the talk to run out. The flag is set and the barrier gone by its
        // end, and not at the last line's first step.
        steps(200);
        EXPECT_EQ(ch3().FB1_1FKITCHEN, 1);
        EXPECT_FALSE(world->exists<FB1_barrier>());
    }
}

TEST_F(Flashback1, WhileTheDoorOpensJohnWaitsOutOfSightWhereHeWillComeIn) {
    auto& j = enterWithJohn(rm_1986_houseEXT, 540, 330); // on the porch's step
    stepsUntil(rm_FB1_openDoor, 5);
    ASSERT_EQ(world->room(), rm_FB1_openDoor);
    // Keys held through the door's opening move no one: he comes into the hall where he stood.
    for (const Key key : {Key::down, Key::left}) {
        SCOPED_TRACE(static_cast<int>(key));
        // The first key finds the door already opening, reached from the porch. That round ends in
        // the hall, so the second key needs the door's room entered anew.
        if (world->room() != rm_FB1_openDoor) world->enter(rm_FB1_openDoor);
        // John is set on the same spot for both keys, so a step taken under the held key would
        // show as a difference in the hall.
        j.x = 544;
        j.y = 864;
        // The key stays down through the step that changes the room as well, and the count of 80
        // ends the loop if the door never gives way to the hall.
        for (int n = 0; n < 80 && world->room() == rm_FB1_openDoor; ++n) step(Frame().hold(key));
        ASSERT_EQ(world->room(), rm_1986_1F_entrance);
        EXPECT_EQ(j.x, 544);
        EXPECT_EQ(j.y, 864);
        EXPECT_EQ(j.alpha, 1);
        EXPECT_EQ(j.canmove, 1) << "the hall lets him go";
    }
}

TEST_F(Flashback1, AVisitedHallAndKitchenStandEmpty) {
    // The flags go in before the rooms are entered: the hall is checked without a single step, so
    // it must already be empty as it is built.
    ch3().FB1_1FENTRANCE = 1;
    ch3().FB1_1FKITCHEN = 1;
    enterWithJohn(rm_1986_1F_entrance, 544, 864);
    EXPECT_FALSE(world->exists<CH3_allred>());
    EXPECT_FALSE(world->exists<cindyVuvudu>());
    EXPECT_FALSE(world->exists<BobVuvudu>());
    EXPECT_FALSE(world->exists<FB1_barrier>());
    enterWithJohn(rm_1986_kitchen, 600, 850);
    // The kitchen, unlike the hall, gets one step first, so anyone who takes himself away on his
    // first step has had the chance to do it.
    step();
    EXPECT_FALSE(world->exists<CH3_allred>());
    EXPECT_FALSE(world->exists<BobVuvudu>()) << "with no Allred, Bob is not here either";
    EXPECT_FALSE(world->exists<FB1_barrier>());
}

TEST_F(Flashback1, TheRideRunsOnTheVoiceLanguagesTimelineAndItsSkipStopsItsSounds) {
    for (const int voice : {shell::english, shell::japanese}) {
        shell::LOC_initLanguage(*world, shell::english, voice);
        world->enter(rm_FB1_car);
        step();
        const auto* bg = world->first<CH3_FB1_carBG>();
        ASSERT_NE(bg, nullptr);
        // Naming the base class calls engine::Instance's own timeline(), whatever the derived
        // class may declare under that name.
        EXPECT_EQ(bg->engine::Instance::timeline()->name(),
                  voice == shell::japanese ? "tl_CH3_FB1_car_JP" : "tl_CH3_FB1_car");
    }
    // The loop leaves the ride with the Japanese voice running, and the skip is tried on that one.
    // The sound is started by hand so there is surely something to stop.
    world->sound().play(bgm_FB1, true);
    for (int n = 0; n < 40 && world->room() != rm_1986_houseEXT; ++n)
        step(Frame{}.hold(Key::enter).frame);
    ASSERT_EQ(world->room(), rm_1986_houseEXT);
    EXPECT_FALSE(world->sound().playing(bgm_FB1)) << "the skip stops the ride's sounds";
    EXPECT_TRUE(world->exists<shell::blackScrn>()) << "the house's front opens on the sheet";
    EXPECT_FALSE(world->exists<shell::fadeFromBlackFAST>());
    // In the house the flashback's sounds start again.
    steps(2);
    EXPECT_TRUE(world->sound().playing(bgm_FB1));
    EXPECT_TRUE(world->sound().playing(bgm_thunderousLoop));
    // Playing and being heard are separate here: the thunder loop is already running, but at gain
    // 0 it is silent.
    EXPECT_EQ(world->sound().gain(bgm_thunderousLoop), 0);
}

TEST_F(Flashback1, SkippingAmysAnswerStillsThePadAndGoesOnToTheLastGlimpse) {
    // A pad slot and the rumble setting are given before the scene starts, so its shaking reaches
    // the record in display.rumbles.
    g().GPSLOT = 0;
    g().settings.ZQ_CONFIG_RUMBLE = 1;
    world->enter(rm_FB1_amyInChair);
    // Through the first two shots to her answer.
    int n = 0;
    while (!world->exists<FB1_Amy_helloPriest>() && n < 600) {
        step();
        ++n;
    }
    ASSERT_TRUE(world->exists<FB1_Amy_helloPriest>());
    steps(3);
    ASSERT_FALSE(display.rumbles.empty());
    EXPECT_EQ(display.rumbles.back().second, FB1_Amy_helloPriest::rumble);
    steps(20, Frame{}.hold(Key::enter).frame);
    EXPECT_FALSE(world->exists<FB1_chairLine>()) << "every line of the scene is gone";
    EXPECT_FALSE(world->exists<CINE_amyInChair_c>());
    // The record keeps every change in order, so its last entry tells how the pad was left: 0
    // after the answer's own strength means it was stilled.
    EXPECT_EQ(display.rumbles.back().second, 0);
    EXPECT_FALSE(world->exists<FB1_amySneakPeek>()) << "the last glimpse is short";
    EXPECT_FALSE(world->sound().playing(sfx_ending01));
}

TEST_F(Flashback1, TheBellTollsOnlyOnceAmyHasSpoken) {
    world->enter(rm_FB1_amyInChair);
    while (!world->exists<CINE_amyInChair_c>()) step();
    bool bellWhileSpeaking = false, bell = false;
    for (int i = 0; i < 67; ++i) {
        step();
        const auto* amy = world->first<FB1_Amy_helloPriest>();
        // She counts as speaking while her line exists, its voice has been started and it still
        // sounds. A line whose voice has not begun yet does not count.
        const bool speaking = amy && amy->played && world->sound().playing(amy->voice);
        if (world->sound().playing(sfx_ending01)) {
            bell = true;
            if (speaking) bellWhileSpeaking = true;
        }
    }
    // Without this check a scene in which the bell is not heard at all would pass the next one.
    EXPECT_TRUE(bell);
    EXPECT_FALSE(bellWhileSpeaking);
}

TEST_F(Flashback1, TheMirrorShowsJohnTurnedAboutTheGlass) {
    auto& j = enterWithJohn(rm_1986_masterbedroom, 500, 420);
    j.sprite = spr_johnUP;
    j.frame = 2;
    step();
    const auto* m = world->first<obj_1986_mirrorjohn>();
    ASSERT_NE(m, nullptr);
    // The image is turned about y 280, half of 560: John at 420 stands 140 below that line, and
    // his image 140 above it, at 140.
    EXPECT_EQ(m->y, 560 - john()->y);
    EXPECT_EQ(m->sprite, spr_johnDOWN);
    j.sprite = spr_johnCROSS;
    j.frame = 0;
    step();
    // The raised cross keeps its directions as frames of one sprite, so turning him about changes
    // frame 0 to 1 where walking changes the sprite. The scale of -1 swaps left and right as a
    // glass does.
    EXPECT_EQ(m->frame, 1);
    EXPECT_EQ(m->xscale, -1);
}

} // namespace
