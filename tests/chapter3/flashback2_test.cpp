// The second flashback: Allred's lines on the room's clock under the opening shot, the readings
// cut short (no casting, the fourth still bringing the family down), the family stopping when
// John goes back down the room, the kitchen talk cut short and finished by a later visit, the
// words at the shut doors, the room after the rite by the text language, and the cross that
// ends the night on the October 29 card.

#include "chapter3_fixture.hpp"

#include "chapter3/flashbacks/kitchen.hpp"
#include "chapter3/flashbacks/ritual.hpp"
#include "chapter3/house/morning.hpp"

#include "chapter3/core/warps.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

// Takes John through the second night, from the room of the rite to the kitchen and back to his
// cross. Three flags carry the night from room to room: FB2_A once the family is down and the way
// out open, FB2_B once the kitchen talk has begun, FB2_C once it counts as finished. A room
// entered with them set comes up in its later form, so a test either plays up to a flag or writes
// it first. The readings are tested by reaching the book with toTheBook, walking onto it with
// touchTheBook and cutting in with skipHeld, in that order.
struct Flashback2 : Chapter3Test {
    void SetUp() override {
        // The base fixture goes first, so the day and the cross are written over the state it
        // leaves and are not undone by it.
        Chapter3Test::SetUp();
        ch3().DAY = 2;
        ch3().HASCROSS = 1;
    }
    /// Into the room of the rite, through the opening shot, to the book on its crate.
    FB2_ritualeRomanum& toTheBook() {
        enterWithJohn(rm_1986_ritualroom2, 734, 420);
        // The book is not there on arrival but comes once the opening shot is over, so the helper
        // waits for it and not for a fixed number of steps.
        stepsUntil([&] { return world->exists<FB2_ritualeRomanum>(); }, 400);
        auto* book = world->first<FB2_ritualeRomanum>();
        EXPECT_NE(book, nullptr);
        steps(30); // the pickup sound it plays holds nothing up here
        return *book;
    }
    /// John walks onto the book where it lies.
    void touchTheBook() {
        auto* book = world->first<FB2_ritualeRomanum>();
        // ASSERT_NE can stand here because the helper returns nothing. On a failure it leaves this
        // helper alone, and the calling test goes on to its own checks.
        ASSERT_NE(book, nullptr);
        john()->x = book->x;
        john()->y = book->y;
        step();
    }
    // The key is held long enough to count as a skip. It counts as let go only after a step
    // without it, so two skips in a row need such a step between them.
    void skipHeld() { steps(12, Frame{}.hold(Key::enter).frame); }
};

TEST_F(Flashback2, AllredSpeaksOnTheRoomsClockWhileTheOpeningShotStillRuns) {
    enterWithJohn(rm_1986_ritualroom2, 100, 100);
    EXPECT_EQ(ch3().HASCROSS, 0) << "he came down without his cross";
    const int said = stepsUntil([&] { return world->exists<FB2_Allred_a>(); }, 200);
    // The steps counted are those since John came in, so the first line must fall exactly on the
    // room's count, whatever the shot is doing at that moment.
    EXPECT_EQ(said, CH3_allred2::firstLineAt);
    EXPECT_TRUE(world->exists<CINE_FB2Amy>()) << "the shot is longer than the wait";
    stepsUntil([&] { return !world->exists<CINE_FB2Amy>(); }, 200);
    // John came in at (100, 100), so finding him at the shot's own spot shows that its end moved
    // him there.
    EXPECT_EQ(john()->x, CINE_FB2Amy::johnX);
    EXPECT_EQ(john()->y, CINE_FB2Amy::johnY);
    EXPECT_EQ(john()->canmove, 1);
    EXPECT_TRUE(world->sound().playing(bgm_CHIII_creepyClinic));
    EXPECT_FALSE(world->sound().playing(sfx_FB2_AmyLaugh));
}

TEST_F(Flashback2, AmyCriesOutUnderTheCrossOnlyWhenNoShotCoversTheRoom) {
    enterWithJohn(rm_1986_ritualroom2, 734, 420);
    auto* allred = world->first<CH3_allred2>();
    ASSERT_NE(allred, nullptr);
    step();
    ASSERT_EQ(allred->sprite, spr_AllredCROSS_down);
    EXPECT_FALSE(world->sound().playing(sfx_girlDamage)) << "under the opening shot";
    // Amy's state changes even though no cry is heard: the shot holds back the sound, not the
    // hurt.
    EXPECT_EQ(world->first<FB2_amy>()->yee, FB2_amy::hurt);
    // The same moment is played a second time with the room uncovered: the shot is removed, and
    // Allred is put back to the start of his standing phase with his count at 0.
    world->destroy<CINE_FB2Amy>();
    allred->phase = CH3_allred2::Phase::standing;
    allred->i = 0;
    step();
    EXPECT_TRUE(world->sound().playing(sfx_girlDamage));
}

TEST_F(Flashback2, ACutReadingStopsItsWordsAndFreesJohnWithoutTheCasting) {
    toTheBook();
    touchTheBook();
    ASSERT_TRUE(world->exists<FB2_John1>());
    EXPECT_EQ(john()->canmove, 0);
    // The book moves on at the touch and not at the end of the reading. John is still standing on
    // the old spot when he is freed, and so does not start the next reading by it.
    EXPECT_EQ(world->first<FB2_ritualeRomanum>()->x, 445) << "the book lies at its next spot";
    // The voice does not start in the step of the touch. It has to be sounding before the skip, or
    // finding it silent afterwards would prove nothing.
    steps(3);
    ASSERT_TRUE(world->sound().playing(sfx_FB2_latin1));
    skipHeld();
    EXPECT_FALSE(world->exists<CINE_FB2John_a>());
    EXPECT_FALSE(world->exists<FB2_John1>());
    // A reading heard out goes on from the first shot to this second one. The cut has to end the
    // first without making the second.
    EXPECT_FALSE(world->exists<CINE_FB2John_b>()) << "no casting after a cut";
    EXPECT_FALSE(world->sound().playing(sfx_FB2_latin1));
    EXPECT_FALSE(world->sound().playing(sfx_castSymbols));
    EXPECT_EQ(john()->canmove, 1);
    EXPECT_EQ(john()->alpha, 1);
}

TEST_F(Flashback2, AReadingHeardOutIsCastAndTheFourthCutShortStillBringsTheFamily) {
    toTheBook();
    touchTheBook();
    stepsUntil([&] { return world->exists<CINE_FB2John_b>(); }, 200);
    ASSERT_TRUE(world->exists<CINE_FB2John_b>());
    EXPECT_TRUE(world->sound().playing(sfx_castSymbols));
    stepsUntil([&] { return john()->canmove == 1; }, 100);
    EXPECT_FALSE(world->exists<CINE_FB2John_b>());
    // The reading above was heard out, so the count goes on at 2, and the second, third and fourth
    // are cut short. Cut readings must count toward the four just as the one heard out does.
    for (int reading = 2; reading <= 4; ++reading) {
        touchTheBook();
        skipHeld();
        steps(2, Frame{}.frame); // let go, so the next hold counts
    }
    EXPECT_FALSE(world->exists<FB2_ritualeRomanum>()) << "the book is gone after four";
    EXPECT_TRUE(world->exists<FB2_bob>());
    EXPECT_TRUE(world->exists<FB2_cindy>());
    // They come down the stairs; Amy asks for her mother; Allred's line opens the way out.
    stepsUntil([&] { return ch3().FB2_A == 1; }, 400);
    EXPECT_EQ(ch3().FB2_A, 1);
    // The barrier goes with the flag: the way out must be open by the time FB2_A reads 1.
    EXPECT_FALSE(world->exists<barrierDOWN>());
}

TEST_F(Flashback2, TheFamilyKeepStillWhileJohnIsBackDownTheRoom) {
    enterWithJohn(rm_1986_ritualroom2, 640, 600);
    ch3().FB2_A = 1;
    auto& bob = world->create<FB2_bob>(707, 300);
    // Bob is put past his way down the stairs, so his very first step already decides whether to
    // go after John.
    bob.phase = fb2Vuvudu::Phase::inTheRoom;
    step();
    EXPECT_EQ(bob.followJohn, 0);
    EXPECT_EQ(bob.y, 300) << "John is at the chair end";
    john()->y = 200;
    step();
    EXPECT_EQ(bob.followJohn, 1);
    EXPECT_LT(bob.y, 300) << "he goes after John toward the way out";
    // His place is taken after the step that moved him, so the check does not depend on how fast
    // he walks.
    const double stoppedAt = bob.y;
    // Coming back down by 50 is enough to stop him: with John at 200 he followed, with John at 250
    // he does not.
    john()->y = 250;
    step();
    EXPECT_EQ(bob.y, stoppedAt);
}

TEST_F(Flashback2, TheKitchenTalkCutShortIsFinishedByTheNextVisit) {
    enterWithJohn(rm_1986_kitchen2, 640, 600);
    auto& cindy = world->create<FB2_cindy>(900, 700);
    // Cindy is made as she would be after following John up from the cellar, already in the room
    // and going with him, so the talk can start without playing the rite first.
    cindy.phase = fb2Vuvudu::Phase::inTheRoom;
    cindy.followJohn = 1;
    step();
    EXPECT_EQ(ch3().FB2_B, 1) << "standing in the middle of the kitchen";
    EXPECT_FALSE(cindy.persistent) << "from now on she stays here";
    steps(20);
    EXPECT_TRUE(world->exists<FB2_JohnBest>());
    // Out at once: the talk is cut, the way-out words not yet his.
    world->enter(rm_1986_B1_entrance2);
    EXPECT_FALSE(world->exists<FB2_cindy>()) << "she stayed in the kitchen";
    // FB2_B is 1 and FB2_C still 0, the mark of a talk begun but not finished. The next visit has
    // to settle it, or John would be left without his words at the doors.
    EXPECT_EQ(ch3().FB2_C, 0);
    world->enter(rm_1986_kitchen2);
    // With the trigger gone the talk cannot start a second time.
    EXPECT_FALSE(world->exists<FB2_kitchenTrig>());
    EXPECT_TRUE(world->exists<FB2_dummyCindy>());
    EXPECT_TRUE(world->exists<FB2_pacingBob>());
    // No step is run after entering, so the talk is marked finished as the room comes up.
    EXPECT_EQ(ch3().FB2_C, 1);
}

TEST_F(Flashback2, TheShutDoorsGiveJohnsReasonOnlyOnceTheTalkIsOver) {
    for (const int talked : {0, 1}) {
        ch3().FB2_B = 1;
        auto& j = enterWithJohn(rm_1986_kitchen2, 640, 500);
        // The pacing Bob sets the flag as he comes; here the talk is as the case has it.
        world->destroy<FB2_pacingBob>();
        // This must come after the room is entered, since entering sets the flag to 1. Written
        // earlier, the case with 0 would be lost.
        ch3().FB2_C = talked;
        auto* trig = world->first<CH3FB2_cantLeaveTrig>();
        ASSERT_NE(trig, nullptr);
        // The offsets put John inside the trigger and not on its corner, and the spot he is sent
        // back to below is clear of it.
        j.x = trig->x + 100;
        j.y = trig->y + 30;
        step();
        EXPECT_EQ(world->exists<CH3FB2_cantLeaveText>(), talked == 1) << "talked " << talked;
        j.x = 640;
        j.y = 500;
        step();
        EXPECT_FALSE(world->exists<CH3FB2_cantLeaveText>()) << "gone as he steps off";
    }
}

TEST_F(Flashback2, TheRoomAfterTheRiteShowsAllredAndHisBloodInTheTextLanguage) {
    struct Case {
        int fb2b, hasCross, text;
        bool allred, english, japanese, cross;
    };
    // The first row is the room before the kitchen talk, with Allred still up. The others come
    // after it: his blood follows the text language, and the cross lies there unless John already
    // has it.
    for (const Case c : {Case{0, 0, shell::english, false, false, false, false},
                         Case{1, 0, shell::english, true, true, false, true},
                         Case{1, 0, shell::japanese, true, false, true, true},
                         Case{1, 1, shell::english, true, true, false, false}}) {
        ch3().FB2_A = 1;
        ch3().FB2_B = c.fb2b;
        shell::LOC_initLanguage(*world, c.text, shell::english);
        enterWithJohn(rm_1986_ritualroom2, 640, 200);
        // Entering can take the cross from John, as it does at the start of the night. The case's
        // own value is therefore written once he is in, and the room entered again to be built
        // from it.
        ch3().HASCROSS = c.hasCross;
        world->enter(rm_1986_ritualroom2);
        EXPECT_EQ(world->exists<AllredKOd>(), c.allred) << c.fb2b << c.text;
        EXPECT_EQ(world->exists<AllredBlood1>(), c.english) << c.fb2b << c.text;
        EXPECT_EQ(world->exists<JP_AllredBlood>(), c.japanese) << c.fb2b << c.text;
        EXPECT_EQ(world->exists<CH3_FB2_cross>(), c.cross) << c.fb2b << c.hasCross;
        // The two sides must differ: the Allred who speaks and Amy are there exactly when the
        // fallen Allred is not.
        EXPECT_NE(world->exists<CH3_allred2>(), c.allred);
        EXPECT_NE(world->exists<FB2_amy>(), c.allred);
        EXPECT_FALSE(world->exists<barrierDOWN>()) << "the way out is open after the rite";
    }
}

TEST_F(Flashback2, TakingUpTheCrossEndsTheNightOnTheOctober29Card) {
    ch3().FB2_A = 1;
    ch3().FB2_B = 1;
    ch3().FB2_C = 1;
    enterWithJohn(rm_1986_ritualroom2, 640, 200);
    // The cross is taken from John between two entries, so that the second one lays it out for him
    // to pick up.
    ch3().HASCROSS = 0;
    world->enter(rm_1986_ritualroom2);
    auto* cross = world->first<CH3_FB2_cross>();
    ASSERT_NE(cross, nullptr);
    world->sound().play(bgm_CHIII_creepyClinic, true);
    john()->x = cross->x;
    john()->y = cross->y;
    step();
    EXPECT_EQ(ch3().HASCROSS, 1);
    EXPECT_TRUE(world->exists<johnCROSSsp>());
    EXPECT_FALSE(world->sound().playing(bgm_CHIII_creepyClinic));
    EXPECT_TRUE(world->sound().playing(bgm_FB2_getCross));
    EXPECT_EQ(john()->canmove, 0);
    const int woke = stepsUntil([&] { return world->exists<FB1_johnWakeUp>(); }, 300);
    // The count starts after the step in which he took the cross, so the waking must come exactly
    // wakesAt steps into the pose.
    EXPECT_EQ(woke, johnCROSSsp::wakesAt);
    EXPECT_FALSE(world->sound().playing(tunes_B3countDown)) << "the waking stops every sound";
    // The waking has to play out before the card comes up, hence the longer limit.
    stepsUntil([&] { return world->room() == rm_October29; }, 400);
    EXPECT_EQ(world->room(), rm_October29);
}

} // namespace
