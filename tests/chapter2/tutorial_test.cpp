// The apartment building: Garcia standing at rest until the player first moves him, the cross
// that drops off the wall once, and the boy worn down by the cross through his phases.

#include "chapter2/lines.hpp"
#include "chapter2/tutorial/garcia.hpp"
#include "chapter2/tutorial/mike.hpp"
#include "chapter2/tutorial/moments.hpp"
#include "chapter2/tutorial/props.hpp"

#include "chapter2/scene_fixture.hpp"

#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/chapter2/tutorial.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace chapter2;
using namespace fixture;

struct Tutorial : SceneTest {
    CH2_garcia& garcia() {
        auto* g = world->first<CH2_garcia>();
        // This is an EXPECT because gtest's fatal checks return without a value and cannot be used
        // in a function that returns a reference.
        EXPECT_TRUE(g) << "the first room places him";
        return *g;
    }
};

TEST_F(Tutorial, GarciaStandsAtRestWhereHeIsUntilThePlayerFirstMovesThenIsDrawnWhereThePlayerIs) {
    ch2().CH2_DEMOSTART = 1; // no fade to wait for
    auto& j = enterWithJohn(rm_CH2_tutStart, 300, 800);
    auto& g = garcia();
    // His place is copied before the steps, since the reference follows him and comparing it with
    // itself afterwards would prove nothing.
    const double restX = g.x, restY = g.y;
    steps(10);
    EXPECT_EQ(g.beginInput, 0);
    EXPECT_EQ(g.x, restX);
    EXPECT_EQ(g.y, restY);
    EXPECT_EQ(g.sprite, spr_CH2_garcia) << "at rest";
    EXPECT_EQ(j.alpha, 0) << "the player walks unseen beneath him";

    // The first step with a key wakes him, and the five after it let him take up the player's
    // place. From then on John does the walking, unseen, and Garcia is the figure drawn at his
    // position.
    step(Frame().hold(Key::right));
    EXPECT_EQ(g.beginInput, 1);
    steps(5, Frame().hold(Key::right));
    EXPECT_EQ(g.x, j.x);
    EXPECT_EQ(g.y, j.y);
    EXPECT_EQ(g.sprite, spr_CH2_garciaRIGHT);
    EXPECT_EQ(j.walkspeed, CH2_garcia::ownPace) << "he walks at Garcia's pace";
    EXPECT_EQ(j.alpha, 0) << "still unseen";
}

TEST_F(Tutorial, RaisingTheCrossAloneWakesHimToo) {
    ch2().CH2_DEMOSTART = 1;
    enterWithJohn(rm_CH2_tutStart, 300, 800);
    // No direction is held, so waking him cannot be put down to movement.
    step(Frame().hold(Key::space));
    EXPECT_EQ(garcia().beginInput, 1);
}

TEST_F(Tutorial, TheWallCrossFallsOnceAfterTheNoseIsTakenAndHangsThereOnLaterVisits) {
    ch2().CH2_DEMOSTART = 1;
    auto& j = enterWithJohn(rm_CH2_tutStart, 1150, 700);
    // One step with a key wakes Garcia, so the cross then stays up for want of the nose and not
    // because play has not begun.
    step(Frame().hold(Key::left));
    steps(20);
    ASSERT_TRUE(world->exists<CH2_tutWallCross>());
    EXPECT_EQ(world->first<CH2_tutWallCross>()->falling, 0) << "not without the nose";

    ch2().CH2_NOSE = 1;
    // The step to the left moved him, so he is put back at 1150 and the second try differs from
    // the first in the nose alone.
    j.x = 1150;
    steps(20);
    EXPECT_FALSE(world->exists<CH2_tutWallCross>()) << "down on the floor";
    EXPECT_EQ(ch2().CH2_ONEOFFSCARE01, 1);

    // CH2_NOSE is still 1 here, so the condition for the fall is met again. The one-time flag set
    // by the first fall is what keeps the cross hanging.
    world->enter(rm_CH2_tutStart);
    steps(30);
    ASSERT_TRUE(world->exists<CH2_tutWallCross>()) << "back on the wall";
    EXPECT_EQ(world->first<CH2_tutWallCross>()->falling, 0);
    EXPECT_FALSE(world->exists<CH2_nasus>()) << "the nose, once taken, stays taken";
}

// Fixture for the boy's room. Both pointers refer to objects the world owns, so a test that
// outlives the boy takes an engine::Ref to him first.
struct Cellar : Tutorial {
    CH2_bedMike* mike = nullptr;
    CH2_john* j = nullptr;
    void SetUp() override {
        Tutorial::SetUp();
        // Garcia is placed by the first room, which these tests skip, so he is made by hand at the
        // spot where John will stand.
        world->create<CH2_garcia>(1085, 673);
        j = &enterWithJohn(rm_CH2_aptBasement, 1085, 673);
        mike = world->first<CH2_bedMike>();
        ASSERT_TRUE(mike);
    }
    /// Stands Garcia at the foot of the bed, facing it, where his cross reaches the boy.
    void atTheBed() {
        // The offsets are measured from the bed, 30 to the right and 20 down. Tests call this
        // again before a step to be sure that contact holds, wherever the step before left him.
        j->x = mike->x + 30;
        j->y = mike->y + 20;
    }
};

TEST_F(Cellar, TheTalkShieldsHimAndEndsWithTheCrossLoweredSoItMustBeRaisedAgain) {
    atTheBed();
    steps(2, Frame().hold(Key::up));
    ASSERT_TRUE(mike->monologueStart) << "Garcia came within reach";
    EXPECT_EQ(j->canmove, 0) << "the talk holds the player";
    EXPECT_TRUE(world->exists<CH2_barrierRIGHT>());
    // Space is held for 200 steps, twice what would wear him down if the cross counted, so full
    // health here can only come from the shield.
    for (int i = 0; i < 200; ++i) step(Frame().hold(Key::space));
    EXPECT_EQ(mike->hp, CH2_bedMike::fullHp) << "no harm while they talk";
    while (mike->phase == CH2_bedMike::Phase::talking) step(Frame().hold(Key::space));
    EXPECT_EQ(j->canmove, 1);
    EXPECT_EQ(CH2_HOLYON(*world), 0) << "the talk's end lowers the cross";
    atTheBed();
    // Holding the key is not enough once the cross has been lowered: five held steps take nothing,
    // and the single press after them takes exactly one point.
    steps(5, Frame().hold(Key::space));
    EXPECT_EQ(mike->hp, CH2_bedMike::fullHp) << "held through the talk, the cross does not count";
    atTheBed();
    step(Frame().press(Key::space));
    EXPECT_EQ(mike->hp, CH2_bedMike::fullHp - 1) << "raised again, it does";
}

TEST_F(Cellar, AHundredLitStepsInAllWearHimDownBleedingBelowHalfThenThirtyNineStepsToHisFlight) {
    // As the talk leaves him.
    mike->monologueStart = true;
    // The exorcism is started directly, and the talk is marked as begun so that standing at the
    // bed does not start it again.
    mike->beginExorcism();
    atTheBed();
    step(Frame().press(Key::space));
    int lit = 1;
    // The lambda changes the outer count, so lit stays the number of contact steps and can be set
    // against his health: the first press and the 40 steps below make 41, which leaves 59.
    auto wear = [&](int n) {
        for (int i = 0; i < n; ++i, ++lit) {
            atTheBed();
            step(Frame().hold(Key::space));
        }
    };
    wear(40);
    const int before = mike->hp;
    EXPECT_EQ(before, 100 - lit);
    EXPECT_EQ(world->count<CH2_bloodDrop>(), 0) << "no blood above half";
    // Lowered, the cross takes nothing and gives nothing back.
    steps(10);
    EXPECT_EQ(mike->hp, before);
    EXPECT_EQ(mike->damaged, 0);
    atTheBed();
    // After the pause the cross is down, so it has to be pressed before holding counts again, and
    // that step joins the count.
    step(Frame().press(Key::space));
    ++lit;
    wear(20);
    EXPECT_LT(mike->hp, 50);
    // The number of drops is taken just before a single step of contact, so the comparison after
    // it measures what one step adds.
    const int drops = world->count<CH2_bloodDrop>();
    EXPECT_GT(drops, 0);
    atTheBed();
    step(Frame().hold(Key::space));
    EXPECT_EQ(world->count<CH2_bloodDrop>(), drops + 1) << "one drop a step of contact below half";
    while (mike->phase == CH2_bedMike::Phase::exorcism && lit < 130) wear(1);
    ASSERT_EQ(mike->phase, CH2_bedMike::Phase::defeated);
    EXPECT_EQ(mike->hp, 0);
    EXPECT_GE(lit, 100);
    EXPECT_LE(lit, 102);
    EXPECT_EQ(j->canmove, 0) << "his scream holds Garcia";
    engine::Ref<CH2_bedMike> bed = *mike;
    // The step he fell to 0 was the first of his second phase.
    steps(37);
    EXPECT_TRUE(bed) << "38 steps of his second phase";
    EXPECT_EQ(bed->hp, 0) << "never below 0";
    // The fall to 0 was step 1 and the 37 steps bring it to 38, so this one is the 39th. Checking
    // on both sides of it fixes the exact length.
    step();
    EXPECT_FALSE(bed) << "gone on the 39th";
    EXPECT_TRUE(world->exists<CH2_cineMike>());
    EXPECT_FALSE(world->exists<CH2_barrierRIGHT>());
}

TEST_F(Cellar, OnceHeHasRunUpTheStairsTheDoorsAreOpenAndHisBedIsEmpty) {
    ch2().CH2_MIKEESCAPE = 1;
    world->enter(rm_CH2_aptBasement);
    EXPECT_FALSE(world->exists<CH2_bedMike>());
    world->enter(rm_CH2_apt);
    EXPECT_FALSE(world->exists<CH2_aptDoor>());
    EXPECT_FALSE(world->exists<CH2_closetDoorR>());
    EXPECT_FALSE(world->exists<CH2_polaroid03>());
    ASSERT_TRUE(world->exists<CH2_BEAUT_apt>());
    // Frames count from 0, so 1 is the picture's second image, shown once he has fled.
    EXPECT_EQ(world->first<CH2_BEAUT_apt>()->frame, 1);
}

TEST_F(Tutorial, LeavingByTheFrontDoorHeIsThroughItBeforeHeRisesOverTheWallAboveIt) {
    // The flat's picture shows wall above the doorway's lintel, at art row 14; his figure
    // stands 13 art pixels tall on his feet.
    constexpr double lintel = 14 * 6.75, figure = 13 * 6.75;
    // His escape is what opens the flat's doors, and without it the way up into the hallway would
    // be shut.
    ch2().CH2_MIKEESCAPE = 1;
    auto& j = enterWithJohn(rm_CH2_apt, 690, 760); // clear of the sofa, below the doorway
    double highestFeet = j.y;
    for (int i = 0; i < 100 && world->room() == rm_CH2_apt; ++i) {
        // Y grows downward, so the smallest y is the highest point. It is recorded before each
        // step, so the place where he arrives in the hallway is never taken for a height in the
        // flat.
        highestFeet = std::min(highestFeet, j.y);
        step(Frame().hold(Key::up));
    }
    EXPECT_EQ(world->room(), rm_CH2_aptHallway) << "up through the open door";
    // The lintel is at 94.5 and the figure is 87.75 tall, so his feet must stay below 182.25. The
    // next check, 283, makes sure he got as far as the doorway and was not carried off before it.
    EXPECT_GT(highestFeet - figure, lintel) << "his head never rose over the wall above the door";
    EXPECT_LT(highestFeet, 283) << "he stepped into the doorway first";
}

TEST_F(Tutorial, EachPolaroidShowsItsPhotoWhileThePlayerStandsAtItAndTakesItAwayAfter) {
    auto& j = enterWithJohn(rm_CH2_apt, 648, 700);
    step();
    EXPECT_FALSE(world->exists<CH2_CL_mikeyPolaroids>());
    // The order matters: the index of each prop is also the frame its photo must show.
    const std::array<engine::Type, 3> props{engine::Type::of<CH2_polaroid01>(),
                                            engine::Type::of<CH2_polaroid02>(),
                                            engine::Type::of<CH2_polaroid03>()};
    for (int i = 0; i < 3; ++i) {
        const auto* prop = world->first(props[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(prop);
        j.x = prop->x;
        j.y = prop->y + 10;
        step();
        const auto* look = world->first<CH2_CL_mikeyPolaroids>();
        ASSERT_TRUE(look) << "polaroid " << i;
        EXPECT_EQ(static_cast<int>(look->frame), i);
        // He goes back to where the test began, a place already shown to open no photo, so a photo
        // still there would be one that was not taken away.
        j.x = 648;
        j.y = 700;
        step();
        EXPECT_FALSE(world->exists<CH2_CL_mikeyPolaroids>()) << "polaroid " << i;
    }
}

} // namespace

namespace {

struct Hallway : Tutorial {
    void SetUp() override {
        Tutorial::SetUp();
        // Garcia is made already awake, so the first key walks him and is not spent on rousing
        // him.
        world->create<CH2_garcia>(648, 635).beginInput = 1;
        enterWithJohn(rm_CH2_aptHallway, 648, 635);
    }
    /// Walks Garcia up the hallway until Mike turns on him.
    void meetMike() {
        for (int i = 0; i < 60 && !world->exists<CH2_cine_tutMikey>(); ++i)
            step(Frame().hold(Key::right));
        ASSERT_TRUE(world->exists<CH2_cine_tutMikey>());
    }
    /// Plays on until the title card is asked for, and says in which step.
    int stepsToTheCard() {
        // The step is counted from 0 and -1 means the card never came. Callers ask for more than
        // 0, which rules out both a failure and a card on the very first step.
        for (int i = 0; i < 1000; ++i) {
            step();
            if (world->room() == rm_CH2_MM) return i;
        }
        return -1;
    }
};

TEST_F(Hallway, TheFilterShakesFromTheFaceOnAndSkippingLeadsToTheSameEndAsWatching) {
    meetMike();
    EXPECT_FALSE(tutorialScare(*world));
    // The shake is checked before each step of the scene, so a start even one shown frame too
    // early is caught, and the check after the loop shows that it does begin.
    while (world->exists<CH2_cine_tutMikey>() &&
           world->first<CH2_cine_tutMikey>()->shownFrame() < CH2_cine_tutMikey::shakeFrom) {
        EXPECT_FALSE(tutorialScare(*world));
        step();
    }
    EXPECT_TRUE(tutorialScare(*world)) << "his face";
    const int watched = stepsToTheCard();
    ASSERT_GT(watched, 0);
    EXPECT_EQ(ch2().CH2_LASTROOM, "rm_CH2_aptHallway");
    EXPECT_EQ(g().unlocks.UNLOCK_CBG2, 1) << "Garcia ran off after him";

    // The second run starts over in the same test. Garcia goes because SetUp makes another, and
    // the room name and unlock are cleared so that the final checks can be met only by the skipped
    // run.
    world->destroy<CH2_garcia>();
    ch2().CH2_LASTROOM = "";
    g().unlocks.UNLOCK_CBG2 = 0;
    SetUp();
    meetMike();
    for (int i = 0; i < 12 && world->exists<CH2_cine_tutMikey>(); ++i)
        step(Frame().hold(Key::enter));
    EXPECT_FALSE(world->exists<CH2_cine_tutMikey>()) << "held away";
    ASSERT_GT(stepsToTheCard(), 0);
    EXPECT_EQ(ch2().CH2_LASTROOM, "rm_CH2_aptHallway");
    EXPECT_EQ(g().unlocks.UNLOCK_CBG2, 1);
}

} // namespace

namespace {

TEST_F(Cellar, TheTalkGivesEveryLineTimeToBeSaidInBothLanguages) {
    for (int language : {0, 1}) {
        voicesIn(*this, language);
        // The talk is started from its timeline and marked as begun, so it does not depend on
        // Garcia's walk to the bed and is not started a second time.
        mike->monologueStart = true;
        mike->startTimeline(tl_CH2_tutorialMonologue);
        int lines = 0;
        for (int i = 0; i < 600 && mike->phase == CH2_bedMike::Phase::talking; ++i) {
            step();
            // Checked at each step, this catches a line that begins before the one before it has
            // ended, which a look at the end alone would miss.
            ASSERT_LE(voicesSpeaking(*world), 1) << "language " << language << " at " << i;
            lines = std::max(lines, world->count<CH2_spokenLine>());
        }
        EXPECT_EQ(mike->phase, CH2_bedMike::Phase::exorcism);
        EXPECT_EQ(voicesSpeaking(*world), 0) << "all said before the exorcism";
        EXPECT_EQ(lines, 1);
        // The first language leaves him in the exorcism. Without this reset the loop for the
        // second would stop at once and test nothing.
        mike->phase = CH2_bedMike::Phase::talking;
    }
}

TEST_F(Hallway, GarciaIsDoneSpeakingBeforeHeRunsInBothLanguages) {
    for (int language : {0, 1}) {
        voicesIn(*this, language);
        auto* g = world->first<CH2_garcia>();
        ASSERT_TRUE(g);
        g->startTimeline(tl_CH2_aptHallway);
        for (int i = 0; i < 400 && world->room() == rm_CH2_aptHallway; ++i) {
            step();
            ASSERT_LE(voicesSpeaking(*world), 1) << "language " << language << " at " << i;
            // The run is looked for in the same step as the voices, so a line that still sounds
            // when he sets off is caught even if it ends soon after.
            if (world->exists<CH2_garciaRun>()) {
                EXPECT_EQ(voicesSpeaking(*world), 0);
            }
        }
        EXPECT_EQ(world->room(), rm_CH2_MM);
        // The card has taken the world out of the hallway, so the fixture is built again for the
        // next language.
        SetUp();
    }
}

} // namespace

namespace {

TEST_F(Tutorial, ThePlacedPlayerAndGarciaAreKeptOnceWhenTheRoomIsEnteredAgainOrASaveBringsJohn) {
    ch2().CH2_DEMOSTART = 1;
    // A new game: the room makes them both.
    world->enter(rm_CH2_tutStart);
    EXPECT_EQ(world->count<CH2_john>(), 1);
    EXPECT_EQ(world->count<CH2_garcia>(), 1);
    EXPECT_EQ(john()->alpha, 0) << "unseen beneath Garcia";
    // Back from the living room, and rebuilt from a save that made John before the room.
    world->enter(rm_CH2_apt);
    world->enter(rm_CH2_tutStart);
    EXPECT_EQ(world->count<CH2_john>(), 1);
    EXPECT_EQ(world->count<CH2_garcia>(), 1);
    // Removing Garcia and keeping John gives the state after a save: the room must add the one who
    // is missing and leave the one who is there.
    world->destroy<CH2_garcia>();
    world->enter(rm_CH2_tutStart);
    EXPECT_EQ(world->count<CH2_john>(), 1);
    EXPECT_EQ(world->count<CH2_garcia>(), 1);
}

} // namespace
