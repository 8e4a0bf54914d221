// The third flashback: the figure of 1986 that stands in for John in the dream house, held where
// he came in until his first input and then going with him in the younger poses, and John shown
// again when it goes; the arrival and its save, and one John after coming back into the room;
// the storm's shared clock; Cindy's ghost once; Bob leaving the glass under the cross; the calls
// once each; the look back and the window; the talk in the attic by the voice language, the
// lift of the cross, the waking and the October 30 card.

#include "chapter3_fixture.hpp"

#include "chapter3/flashbacks/fb3attic.hpp"
#include "chapter3/flashbacks/fb3house.hpp"
#include "chapter3/flashbacks/fb3john.hpp"
#include "chapter3/house/morning.hpp"

#include "shell/overlays.hpp"
#include "shell/state.hpp"

#include "assets/chapter1/sprites.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter1/tunes.hpp"
#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/sprites.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

struct Flashback3 : Chapter3Test {
    void SetUp() override {
        Chapter3Test::SetUp();
        ch3().DAY = 3;
        ch3().HASCROSS = 1;
        shell::globals(*world).GPSLOT = 0;
        shell::globals(*world).settings.ZQ_CONFIG_RUMBLE = 1;
    }
    CH3_FBcrossJohn& figureAt(double x, double y) {
        enterWithJohn(rm_1986_living, x, y);
        // The figure is asked for directly, so its own rules can be tested without playing the
        // arrival.
        dreamFigure(*world);
        auto* figure = world->first<CH3_FBcrossJohn>();
        EXPECT_NE(figure, nullptr);
        return *figure;
    }
    /// John comes to in the cleared room, as the end of the second day sends him.
    void arrive(double x = 640, double y = 640) {
        enterWithJohn(rm_1986_living, x, y);
        // Entering the living room comes first and the files are cleared after it, so a save found
        // later was made by the arrival itself.
        user.files.clear();
        world->enter(rm_FB3_ritualroom);
    }
    void skipHeld() { steps(12, Frame{}.hold(Key::enter).frame); }
};

TEST_F(Flashback3, TheFigureHoldsWhereJohnCameInUntilHisFirstInput) {
    auto& figure = figureAt(640, 640);
    EXPECT_EQ(john()->alpha, 0) << "John walks hidden under it";
    // Asking again while one stands must add nothing, since several rooms of the dream may ask for
    // it.
    dreamFigure(*world);
    EXPECT_EQ(world->count<CH3_FBcrossJohn>(), 1) << "one figure however often it is asked for";

    // Something else moves John: no input of his, so the figure stays as he came.
    john()->x = 700;
    steps(3);
    EXPECT_EQ(figure.beginInput, 0);
    // John is at 700 by now and the figure still at 640: it does not copy his place before an
    // input of his own has been seen.
    EXPECT_EQ(figure.x, 640);
    EXPECT_EQ(figure.sprite, spr_johnDOWN);

    step(Frame().hold(Key::right));
    EXPECT_EQ(figure.beginInput, 1);
    EXPECT_EQ(figure.x, john()->x);
    EXPECT_EQ(figure.y, john()->y);
    EXPECT_EQ(figure.sprite, spr_CH1_johnRIGHT);
    EXPECT_EQ(figure.frame, john()->frame);
    // The depth is the negative of y, so at y 640 it is -640, and walking down the room makes it
    // smaller.
    EXPECT_EQ(figure.depth, -figure.y);

    // Once switched it stays switched, standing or walking.
    step();
    EXPECT_EQ(figure.beginInput, 1);
    EXPECT_EQ(figure.sprite, spr_CH1_johnRIGHT);
}

TEST_F(Flashback3, TheCrossAloneSwitchesItAndEachPoseHasItsYoungerOne) {
    auto& figure = figureAt(640, 640);
    step(Frame().hold(Key::up));
    step(Frame().hold(Key::space));
    EXPECT_EQ(figure.beginInput, 1);
    // The figure takes the younger cross sprite but John's own frame, since the frame holds the
    // direction and is the same in both.
    EXPECT_EQ(figure.sprite, spr_CH1_johnCROSS);
    EXPECT_EQ(figure.frame, john()->frame) << "the pose of the way he faces";

    struct Case {
        engine::SpriteId now, then;
    };
    const Case cases[] = {{spr_johnDOWN, spr_CH1_johnDOWN},
                          {spr_johnUP, spr_CH1_johnUP},
                          {spr_johnLEFT, spr_CH1_johnLEFT},
                          {spr_johnRIGHT, spr_CH1_johnRIGHT}};
    for (const Case& c : cases) {
        john()->canmove = 0; // his own step leaves the sprite as set
        john()->sprite = c.now;
        step();
        EXPECT_EQ(figure.sprite, c.then);
    }
    // A picture that is none of his poses leaves the figure as it was.
    john()->sprite = spr_bob_FRONT;
    step();
    // The table ended on the pose to the right, so that is the one left standing.
    EXPECT_EQ(figure.sprite, spr_CH1_johnRIGHT);
}

TEST_F(Flashback3, JohnShowsAgainWhenItGoesAndIsFreedHiddenWhileItStands) {
    auto& figure = figureAt(640, 640);
    john()->canmove = 0;
    // This gives John back his movement, but his alpha depends on the figure: hidden while it
    // stands, shown once it is gone. The second call below tests the other half.
    freeJohnInTheDream(*world);
    EXPECT_EQ(john()->canmove, 1);
    EXPECT_EQ(john()->alpha, 0) << "never a second John beside the figure";
    figure.destroy();
    // No step is run in between, so John is shown by the figure's going itself and not by a later
    // check.
    EXPECT_EQ(john()->alpha, 1);
    john()->canmove = 0;
    freeJohnInTheDream(*world);
    EXPECT_EQ(john()->alpha, 1);
}

TEST_F(Flashback3, ComingToSavesOnceAndComingBackDownShowsOneJohn) {
    arrive();
    EXPECT_TRUE(user.exists("sav_CH3.csv")) << "the arrival's save";
    auto* figure = world->first<CH3_FBcrossJohn>();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(john()->canmove, 1);
    EXPECT_EQ(john()->alpha, 0);

    // Up into the cellar and back down: John comes in at the top of the room, with the figure.
    world->enter(rm_FB3_B1_underliving);
    // The files are cleared again, or the arrival's own save would hide whether the second entry
    // made one.
    user.files.clear();
    // John is put at y 200, the top of the room, where the arrival had him at 640.
    john()->y = 200;
    world->enter(rm_FB3_ritualroom);
    EXPECT_FALSE(user.exists("sav_CH3.csv")) << "no save coming back in at the top";
    EXPECT_EQ(world->count<CH3_FBcrossJohn>(), 1);
    EXPECT_EQ(john()->alpha, 0) << "one John: the figure";
    EXPECT_EQ(john()->canmove, 1);
}

TEST_F(Flashback3, TheStormKeepsOneClockAcrossTheLitRooms) {
    enterWithJohn(rm_FB3_1Fentrance, 640, 640);
    // The clock belongs to the chapter and not to the room, so it is set to a known start before
    // steps are counted.
    ch3().THUNDERTIMER = 0;
    auto* lit = world->first<obj_1FentranceLit>();
    ASSERT_NE(lit, nullptr);
    // The clock has to go past 120 and not just reach it, hence 121 steps to the first flash.
    steps(thunderLit::thunderLim + 1);
    EXPECT_EQ(lit->thunder, 1) << "a flash once the clock is past 120";
    // One step short of the thunder: with thunderAt at 14, 13 steps stay silent and the single
    // step after them sounds.
    steps(thunderLit::thunderAt - 1);
    EXPECT_FALSE(world->sound().playing(sfx_fb3thunder));
    step();
    EXPECT_TRUE(world->sound().playing(sfx_fb3thunder)) << "the thunder 14 steps into it";
    steps(2);
    EXPECT_EQ(lit->thunder, 0);
    // The clock is back at 0 when the flash ends, so the next one is a full wait away.
    EXPECT_EQ(ch3().THUNDERTIMER, 0);

    // Left in the middle of a flash the clock stays past the line: the next room flashes at once.
    ch3().THUNDERTIMER = thunderLit::thunderLim + 1;
    world->enter(rm_FB3_masterbedroom);
    // A single step is enough, because the clock was left at 121. A room with a clock of its own
    // would have had to start the wait over.
    step();
    auto* master = world->first<masterLit>();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->thunder, 1);
}

TEST_F(Flashback3, CindyShowsOnceAndHerFaceLeavesJohnUnderTheFigure) {
    arrive();
    world->enter(rm_FB3_B1_underliving);
    auto* ghost = world->first<ghostCindy>();
    ASSERT_NE(ghost, nullptr);
    john()->x = ghost->x;
    // John need not touch her: coming to 100 below the ghost is near enough to bring up her face.
    john()->y = ghost->y + 100;
    step();
    EXPECT_EQ(world->count<CINE_1986_creepyMrsVuvudu>(), 1);
    EXPECT_EQ(ch3().CINDYINBASEMENT, 1);
    EXPECT_EQ(john()->canmove, 0);
    steps(3);
    EXPECT_FALSE(world->exists<ghostCindy>());
    EXPECT_EQ(world->count<CINE_1986_creepyMrsVuvudu>(), 1) << "made in the first step only";
    stepsUntil([&] { return !world->exists<CINE_1986_creepyMrsVuvudu>(); }, 40);
    EXPECT_EQ(john()->canmove, 1);
    // The end of the face frees John but must not show him, or he would be drawn beside the
    // figure.
    EXPECT_EQ(john()->alpha, 0) << "the figure still draws him";
    world->enter(rm_FB3_B1_underliving);
    EXPECT_FALSE(world->exists<ghostCindy>()) << "once in the dream";
}

TEST_F(Flashback3, BobStandsBehindJohnInTheGlassUntilTheCrossFindsHim) {
    // John's place is kept through the next entry, so coming in at y 700 here fixes where Bob must
    // appear in the glass.
    enterWithJohn(rm_1986_living, 640, 700);
    world->enter(rm_FB3_masterbedroom);
    step();
    auto* bob = world->first<FB3_mirrorBob>();
    ASSERT_NE(bob, nullptr);
    // Bob's y is taken from John's and turned about, as an image in a glass is: the further down
    // John stands, the higher up Bob is.
    EXPECT_EQ(bob->y, FB3_mirrorBob::behindJohn - 700);
    EXPECT_EQ(bob->x, john()->x);
    // He is in the glass above John; John faces it with the cross lit where Bob stands.
    john()->y = 300;
    steps(2, Frame().hold(Key::up));
    ASSERT_NE(light(), nullptr);
    light()->x = bob->x;
    light()->y = bob->y;
    // Bob may take a moment to notice the light, so up to three steps are allowed, stopping at the
    // one in which he starts to flee.
    for (int i = 0; i < 3 && bob->flee == 0; ++i) step(Frame().hold(Key::space));
    ASSERT_EQ(bob->flee, 1);
    const double from = bob->y;
    step();
    EXPECT_LT(bob->y, from) << "up out of the glass";
    stepsUntil([&] { return !world->exists<FB3_mirrorBob>(); }, 40);
    EXPECT_FALSE(world->exists<FB3_mirrorBob>());
}

TEST_F(Flashback3, TheDreamtGlassShowsTheCrossInThePoseOf1986TurnedAbout) {
    enterWithJohn(rm_FB3_masterbedroom, 640, 640);
    // The image is made by hand at a fixed place, so the check is of its pose and not of where the
    // room puts it.
    auto& glass = world->create<mirrorJohn>(640, 200);
    step(Frame().hold(Key::down));
    step(Frame().hold(Key::space));
    EXPECT_EQ(glass.sprite, spr_CH1_johnCROSS);
    EXPECT_EQ(glass.frame, 1) << "facing down he raises it facing up in the glass";
    // The flip goes with the changed frame, as in the bedroom glass of the first flashback. Only
    // the sprite differs, being the younger one.
    EXPECT_EQ(glass.xscale, -1);
}

TEST_F(Flashback3, EachCallIsMadeOnceAndStaysSaidAfterAReload) {
    // The types are held as values and the flag as a pointer to a member, so one loop can run four
    // rooms whose triggers, lines and flags share no type.
    struct Case {
        RoomId room;
        engine::Type trig, line;
        int CH3State::*flag;
    };
    const Case cases[] = {
        {rm_FB3_kitchen, engine::Type::of<FB3_MrMrsVuvuduTrig>(),
         engine::Type::of<FB3_MrMrsVuvudu>(), &CH3State::JOHNLINE1},
        {rm_FB3_living, engine::Type::of<FB3_HelloTrig>(), engine::Type::of<FB3_hello>(),
         &CH3State::JOHNLINE2},
        {rm_FB3_1Fentrance, engine::Type::of<FB3_HelloLongerTrig>(),
         engine::Type::of<FB3_helloLonger>(), &CH3State::JOHNLINE3},
        {rm_FB3_2F_entrance, engine::Type::of<FB3_AmyRUHereTrig>(),
         engine::Type::of<FB3_AmyRUHere>(), &CH3State::JOHNLINE4},
    };
    for (const Case& c : cases) {
        // John comes in at the corner, away from the trigger, so the call is made by the step
        // taken after he is moved onto it.
        enterWithJohn(c.room, 0, 0);
        auto* spot = world->first(c.trig);
        ASSERT_NE(spot, nullptr) << c.room.name;
        john()->x = spot->x + 20;
        john()->y = spot->y + 20;
        step();
        EXPECT_EQ(world->count(c.line), 1) << c.room.name;
        EXPECT_EQ(ch3().*c.flag, 1) << c.room.name;
        EXPECT_FALSE(world->exists(c.trig));
        // The line is removed by hand, so one found after the room is entered again could only be
        // a new one.
        world->destroy(c.line);
        world->enter(c.room);
        step();
        EXPECT_FALSE(world->exists(c.line)) << "said once: " << c.room.name;
    }
}

TEST_F(Flashback3, TheLookBackEndsOnTheWindowOrSkippedWithoutIt) {
    enterWithJohn(rm_FB3_houseEXT, 600, 600);
    auto* trig = world->first<FB3_outsideCINEtrig>();
    ASSERT_NE(trig, nullptr);
    john()->x = trig->x + 20;
    john()->y = trig->y + 20;
    step();
    EXPECT_EQ(ch3().FB3_OUTSIDECINE, 1);
    ASSERT_TRUE(world->exists<CINE_FB3_JohnLookBack>());
    EXPECT_EQ(john()->canmove, 0);
    stepsUntil([&] { return world->exists<CINE_FB3_AmyInWindow>(); }, 200);
    auto* window = world->first<CINE_FB3_AmyInWindow>();
    ASSERT_NE(window, nullptr);
    // The steps are run to the exact moment of the thunder, since the sound is expected in it and
    // the lit picture and the shaking are checked one step later.
    stepsUntil([&] { return window->t == CINE_FB3_AmyInWindow::thunderAt; }, 40);
    EXPECT_TRUE(world->sound().playing(sfx_fb3thunder));
    step();
    // Either lit picture will do: the test does not settle which of the two is shown in that step.
    EXPECT_TRUE(window->sprite == spr_CINE_FB3_AmyInWindowLit1 ||
                window->sprite == spr_CINE_FB3_AmyInWindowLit2);
    ASSERT_FALSE(display.rumbles.empty());
    EXPECT_EQ(display.rumbles.back().second, CINE_FB3_AmyInWindow::rumble);
    stepsUntil([&] { return !world->exists<CINE_FB3_AmyInWindow>(); }, 100);
    EXPECT_EQ(john()->canmove, 1);
    EXPECT_EQ(display.rumbles.back().second, 0);
    world->enter(rm_FB3_houseEXT);
    EXPECT_FALSE(world->exists<FB3_outsideCINEtrig>()) << "the trigger does not come back";

    // The flag is put back to 0 so the trigger stands again and the same scene can be tried with a
    // skip.
    ch3().FB3_OUTSIDECINE = 0;
    world->enter(rm_FB3_houseEXT);
    trig = world->first<FB3_outsideCINEtrig>();
    ASSERT_NE(trig, nullptr);
    john()->x = trig->x + 20;
    john()->y = trig->y + 20;
    step();
    skipHeld();
    EXPECT_FALSE(world->exists<CINE_FB3_JohnLookBack>());
    // One more step gives a window made late the chance to appear before its absence is checked.
    step();
    EXPECT_FALSE(world->exists<CINE_FB3_AmyInWindow>()) << "a skip leaves the window out";
    EXPECT_EQ(john()->canmove, 1);
}

// Joins the fixture with a parameter, so the test below keeps all the helpers of Flashback3 and is
// run once for each voice listed at the end.
struct AtticTalk : Flashback3, ::testing::WithParamInterface<int> {};

TEST_P(AtticTalk, RunsOnceByTheVoiceLanguageToTheLiftTheWakingAndTheCard) {
    const int voice = GetParam();
    shell::LOC_initLanguage(*world, shell::english, voice);
    // The figure comes with the arrival, and the attic's trigger is then shown to take it away.
    // Going straight to the attic would leave that untested.
    arrive();
    world->enter(rm_FB3_ATTIC_boss);
    auto* trig = world->first<FB3_AmyAtticTrig>();
    ASSERT_NE(trig, nullptr);
    john()->x = trig->x + 200;
    john()->y = trig->y + 60;
    step();
    EXPECT_FALSE(world->exists<CH3_FBcrossJohn>()) << "himself again";
    EXPECT_EQ(john()->alpha, 1);
    EXPECT_EQ(john()->canmove, 0);
    EXPECT_EQ(trig->trig, 1);
    step();
    EXPECT_TRUE(world->exists<FB3_Amy_HereAtLast>()) << "the talk's first moment";
    steps(20);
    EXPECT_EQ(trig->trig, 1);
    // John has stood in the trigger for all of these steps, so the count of one shows that
    // standing there does not start the talk again.
    EXPECT_EQ(world->count<FB3_Amy_HereAtLast>(), 1) << "the talk starts once";

    // The held lines stay until the talk takes them away, whatever their voices.
    stepsUntil([&] { return world->exists<FB3_AmyCouldntSaveHer>(); }, 400);
    // Forty steps with nothing to end the line but the talk itself. It has to be there still, and
    // be gone when the next line comes.
    steps(40);
    EXPECT_TRUE(world->exists<FB3_AmyCouldntSaveHer>());
    stepsUntil([&] { return world->exists<FB3_JohnEnough>(); }, 100);
    EXPECT_FALSE(world->exists<FB3_AmyCouldntSaveHer>());

    stepsUntil([&] { return world->exists<FB3_AmyNobodysComing>(); }, 400);
    const int lastLine = trig->timelinePosition();
    // The wait ends at whichever comes first, the tune falling silent or the lift beginning, so
    // that the order of the two can be read off afterwards.
    stepsUntil(
        [&] {
            return !world->sound().playing(tunes_spookyhouse) ||
                   world->exists<CINE_FB3_JohnLiftCross>();
        },
        200);
    // No lift yet means that the silence ended the wait. With the Japanese voice the lift is
    // already there when the wait is over.
    const bool stoppedBeforeTheLift = !world->exists<CINE_FB3_JohnLiftCross>();
    EXPECT_EQ(stoppedBeforeTheLift, voice == shell::english)
        << "the English voice stops the tune a moment sooner";
    EXPECT_GT(trig->timelinePosition(), lastLine);

    auto* lift = world->first<CINE_FB3_JohnLiftCross>();
    // With the English voice the lift is still to come and has to be waited for. With the Japanese
    // one it was found just above.
    if (!lift) {
        stepsUntil([&] { return world->exists<CINE_FB3_JohnLiftCross>(); }, 200);
        lift = world->first<CINE_FB3_JohnLiftCross>();
    }
    ASSERT_NE(lift, nullptr);
    step();
    EXPECT_FALSE(world->exists<atticLit>()) << "no lightning while the cross goes up";
    EXPECT_TRUE(world->sound().playing(bgm_heartbeat));
    int cries = 0;
    while (world->exists<CINE_FB3_JohnLiftCross>()) {
        // Both values are read before the step, because the step may start the cry, move the
        // picture on or end the lift altogether.
        const bool before = world->sound().playing(sfx_cinegirl);
        const int at = lift->shownFrame();
        step();
        // Counts the change from silent to sounding, so a cry that lasts many steps is counted
        // once, and a second one would be noticed.
        if (!before && world->sound().playing(sfx_cinegirl)) {
            ++cries;
            EXPECT_EQ(at, CINE_FB3_JohnLiftCross::criesAt);
        }
        // The step that ends the lift also stills the pad, so the full strength is asked for only
        // while the lift is still there.
        if (at > CINE_FB3_JohnLiftCross::criesAt && world->exists<CINE_FB3_JohnLiftCross>()) {
            EXPECT_EQ(display.rumbles.back().second, 1);
        }
    }
    EXPECT_EQ(cries, 1);
    EXPECT_EQ(display.rumbles.back().second, 0);
    ASSERT_TRUE(world->exists<FB3_johnWakeUp>());
    EXPECT_FALSE(world->sound().playing(bgm_heartbeat));
    stepsUntil([&] { return world->exists<CINE_CH3E3_wakeUpCross>(); }, 40);
    auto* cross = world->first<CINE_CH3E3_wakeUpCross>();
    ASSERT_NE(cross, nullptr);
    EXPECT_LT(cross->yscale, 0) << "the dreamt cross hangs upside down";
    // An upright cross is made at the spot of the first flashback's waking just to measure it. A
    // negative scale turns the picture over about its origin, so the dreamt one must be placed
    // differently to cover the same height.
    const auto upright =
        world->create<CINE_CH3E3_wakeUpCross>(FB1_johnWakeUp::crossX, FB1_johnWakeUp::crossY)
            .bounds();
    EXPECT_NEAR(cross->bounds().top, upright.top, 0.01) << "where the upright one hangs";
    EXPECT_NEAR(cross->bounds().bottom, upright.bottom, 0.01);
    world->destroy<CINE_CH3E3_wakeUpCross>();
    skipHeld();
    step();
    EXPECT_EQ(world->room(), rm_October30);
    stepsUntil([&] { return world->room() == rm_CH3_johnRoom; }, 120);
    EXPECT_EQ(world->room(), rm_CH3_johnRoom);
    EXPECT_EQ(john()->x, 786);
    EXPECT_EQ(john()->y, 429);
    EXPECT_EQ(john()->alpha, 1);
    EXPECT_EQ(ch3().HASCROSS, 1);
    // The day is still 3 after the card: the waking brings John back to his room without moving
    // the day on.
    EXPECT_EQ(ch3().DAY, 3);
}
INSTANTIATE_TEST_SUITE_P(Voices, AtticTalk, ::testing::Values(shell::english, shell::japanese));

TEST_F(Flashback3, ASkippedLiftGoesStraightToTheWaking) {
    // John is brought straight into the attic and the lift made by hand, so the skip is tested
    // without the talk before it.
    enterWithJohn(rm_FB3_ATTIC_boss, 640, 640);
    world->create<CINE_FB3_JohnLiftCross>(0, 0);
    skipHeld();
    EXPECT_FALSE(world->exists<CINE_FB3_JohnLiftCross>());
    EXPECT_TRUE(world->exists<FB3_johnWakeUp>());
    // The skip can come before the lift has shaken the pad at all, so an empty record counts as
    // still.
    EXPECT_EQ(display.rumbles.empty() ? 0.0 : display.rumbles.back().second, 0);
}

} // namespace
