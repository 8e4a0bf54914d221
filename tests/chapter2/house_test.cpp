// John's house and the close of the chapter: the rule that picks the ending, the doors he will
// not open, the drives and the yard with their skip, and the end screen that records them and
// hands the play on.

#include "chapter2/house/end_screen.hpp"
#include "chapter2/house/endings.hpp"
#include "chapter2/house/house.hpp"
#include "chapter2/overlays.hpp"

#include "shell/progress.hpp"
#include "shell/user_files.hpp"

#include "chapter2/scene_fixture.hpp"

#include "assets/chapter2/rooms.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace chapter2;
using namespace fixture;

// In these rows Garcia changes the ending only when no deed is done: 0, 0, 0 gives 1 with him
// alive and 2 with him dead. One or two deeds give 2 whatever his fate, and all three give 3.
TEST(EndingRule, TheThreeDeedsAndGarciaDecideTheEnding) {
    struct Case {
        int stalker, confession, murder, garcia, ending;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 3}, {1, 1, 1, 0, 3}, // all three deeds: damned, Garcia or not
        {0, 0, 0, 1, 1},                  // none, and Garcia lives: mercy
        {0, 0, 0, 0, 2},                  // none, but Garcia died
        {1, 0, 0, 1, 2}, {0, 1, 0, 1, 2}, {0, 0, 1, 1, 2},
        {1, 1, 0, 1, 2}, {0, 1, 1, 0, 2}, {1, 0, 1, 1, 2},
    };
    for (const auto& c : cases) {
        // Each row gets a new state, so no deed from the row before can count towards this one.
        CH2State s;
        s.CH2_STALKER = c.stalker;
        s.CH2_CONFESSIONDEMON = c.confession;
        s.CH2_MURDER = c.murder;
        s.CH2_GARCIAISALIVE = c.garcia;
        EXPECT_EQ(CH2_chooseEnding(s), c.ending)
            << c.stalker << c.confession << c.murder << " Garcia " << c.garcia;
    }
}

struct House : SceneTest {};

TEST_F(House, WakingChoosesTheEndingEachTimeAndTheBackDoorStandsOpenOnlyInTheThird) {
    ch2().CH2_HASLIGHT = 1;
    enterWithJohn(rm_CH2_johnRoom, 789, 419);
    // No deed was set, so this also relies on a new chapter state having Garcia alive; with him
    // dead the rule would give 2.
    EXPECT_EQ(ch2().CH2_ENDING, 1);
    EXPECT_EQ(ch2().CH2_HASLIGHT, 0) << "the flashlight is put away";
    world->enter(rm_CH2_johnKitchen);
    EXPECT_TRUE(world->exists<CH2_johnBackDoor>());

    ch2().CH2_STALKER = ch2().CH2_CONFESSIONDEMON = ch2().CH2_MURDER = 1;
    // Entering the bedroom again runs the rule again, and the 1 stored by the first visit is
    // replaced by 3. The kitchen then reads the stored ending, so the bedroom has to come first.
    world->enter(rm_CH2_johnRoom);
    EXPECT_EQ(ch2().CH2_ENDING, 3);
    world->enter(rm_CH2_johnKitchen);
    EXPECT_FALSE(world->exists<CH2_johnBackDoor>());
}

TEST_F(House, JohnRefusesEachDoorOnceStandingStillWhileHeSaysSo) {
    auto& j = enterWithJohn(rm_CH2_johnHall, 648, 600);
    auto* trig = world->first<CH2_johnHallDoorTrig>();
    ASSERT_TRUE(trig);
    // He is put inside the trigger by hand, so the next step is the one that sets it off.
    j.x = trig->x + 20;
    j.y = trig->y + 10;
    step();
    EXPECT_EQ(ch2().CH2_HALLWAYDOORTRIG, 1);
    EXPECT_EQ(world->count<CH2_john_notGoingInThere>(), 1);
    const auto* line = world->first<CH2_john_notGoingInThere>();
    ASSERT_TRUE(line && line->voice.valid()) << "John's own voice";
    // The voice is copied out because the line object is gone by the time the loop ends, while the
    // voice is still asked about after it.
    const auto voice = line->voice;
    int said = 0;
    for (; world->exists<CH2_john_notGoingInThere>() && said < 200; ++said) {
        EXPECT_EQ(j.canmove, 0) << "still while he says it";
        EXPECT_TRUE(world->sound().playing(voice));
        // Down is held throughout, so he is kept still against the player's input and not just for
        // want of any.
        step(Frame().hold(Key::down));
    }
    // This guards the loop itself: had the line vanished at once, the checks inside would have
    // passed without testing much.
    EXPECT_GT(said, 10);
    EXPECT_FALSE(world->sound().playing(voice));
    EXPECT_EQ(j.canmove, 1) << "free in the step his voice is found ended";
    // One more step after he is freed shows that the refusal does not start again by itself.
    step();
    EXPECT_FALSE(world->exists<CH2_john_notGoingInThere>()) << "said once";
    world->enter(rm_CH2_johnHall);
    EXPECT_FALSE(world->exists<CH2_johnHallDoorTrig>()) << "said for good";
}

// The helper returns void because ASSERT_TRUE leaves the function it stands in. A failure here
// ends inRoom but not the test that called it.
struct Ending : SceneTest {
    void inRoom(RoomId room) {
        world->enter(room);
        ASSERT_TRUE(world->exists<CH2_endingSkipper>());
    }
};

TEST_F(Ending, TheDriveStartsOnceTheFadeIsDoneAndEndsOnTheEndScreenWithThePrologueOpen) {
    ch2().CH2_ENDING = 1;
    inRoom(rm_CH2_ending01);
    auto* handler = world->first<CH2_ending01HANDLER>();
    ASSERT_TRUE(handler);
    // Nothing has begun after 40 steps and the first line is up after 50, so the fade ends
    // somewhere between the two.
    steps(40);
    EXPECT_EQ(handler->tlTrig, 0) << "still fading in";
    EXPECT_FALSE(world->exists<CH2_ENDING01DIAL>());
    steps(10);
    EXPECT_EQ(handler->tlTrig, 1);
    EXPECT_EQ(world->count<CH2_johnEnding01_01>(), 1) << "his first line";
    int maxLines = 0;
    for (int i = 0; i < 2000 && world->room() == rm_CH2_ending01; ++i) {
        step();
        // The lines are counted after every step and the highest count kept, so even a single step
        // with two lines on screen would show.
        maxLines = std::max(maxLines, world->count<CH2_ENDING01DIAL>());
    }
    EXPECT_EQ(maxLines, 1) << "one line on screen at a time";
    EXPECT_EQ(world->room(), rm_CH2_gameOver);
    EXPECT_EQ(g().unlocks.UNLOCK_CH2P, 1);
    EXPECT_EQ(user.lines(shell::unlocksFile).size(), 24u);
}

TEST_F(Ending, HoldingTheSkipLeavesNoLineOrVoiceBehindAndStillOpensThePrologue) {
    for (RoomId room : {rm_CH2_ending01, rm_CH2_ending02, rm_CH2_ending03}) {
        // The flag is cleared for each room, so every pass has to open the prologue itself and
        // cannot lean on the one before.
        g().unlocks.UNLOCK_CH2P = 0;
        ch2().CH2_ENDING = room == rm_CH2_ending02 ? 2 : 1;
        inRoom(room);
        // By now the first line of the drive has begun, so the skip cuts into a running scene and
        // there is something to clean up.
        steps(100);
        const Frame held = Frame().hold(Key::enter);
        // Twelve held steps are enough to complete the skip. The loop stops as soon as the room
        // changes, so the key is not held on into the end screen.
        for (int i = 0; i < 12 && world->room() == room; ++i) step(held);
        EXPECT_EQ(world->room(), rm_CH2_gameOver) << room.name;
        EXPECT_FALSE(world->exists<CH2_ENDING01DIAL>());
        EXPECT_FALSE(world->exists<CH2_ENDING02DIAL>());
        EXPECT_TRUE(world->audio().voices.empty()) << room.name;
        EXPECT_EQ(g().unlocks.UNLOCK_CH2P, 1);
        EXPECT_FALSE(world->exists<CH2_endingSkipper>());
        steps(2);
    }
}

TEST_F(Ending, AnOpenPrologueIsNotWrittenAgain) {
    g().unlocks.UNLOCK_CH2P = 1;
    CH2_openPrologue(*world);
    // The file does not exist at the start and still does not after the call, so a prologue that
    // is already open causes no write at all.
    EXPECT_FALSE(shell::userFileExists(*world, shell::unlocksFile));
}

TEST_F(Ending, InTheYardTheThingComesDownAndTheCinematicEndsTheChapter) {
    ch2().CH2_ENDING = 3;
    inRoom(rm_CH2_ending03);
    for (int i = 0; i < 600 && !world->exists<CH2_unspeakable>(); ++i) step();
    ASSERT_TRUE(world->exists<CH2_unspeakable>()) << "John walked up and stopped";
    // The first loop waited for the thing to appear, and this one waits for it to halt. Its
    // resting height is checked exactly, so it must not overshoot stopsAtY.
    for (int i = 0; i < 600 && world->first<CH2_unspeakable>()->moving(); ++i) step();
    EXPECT_EQ(world->first<CH2_unspeakable>()->y, CH2_unspeakable::stopsAtY);
    // After the halt there is a pause: nothing at 44 steps, the cinematic by 46.
    steps(44);
    EXPECT_FALSE(world->exists<CH2_cine_ending03>());
    steps(2);
    EXPECT_TRUE(world->exists<CH2_cine_ending03>());
    for (int i = 0; i < 300 && world->room() == rm_CH2_ending03; ++i) step();
    EXPECT_EQ(world->room(), rm_CH2_gameOver);
}

struct EndScreen : SceneTest {
    void arrive(int ending) {
        ch2().CH2_ENDING = ending;
        // John and his aura are made before the room is entered, so that they are carried into the
        // end screen and the tests can see when they are removed.
        world->create<CH2_john>(0, 0);
        world->create<CH2_holy>(0, 0);
        world->enter(rm_CH2_gameOver);
    }
};

TEST_F(EndScreen, EachEndingIsRecordedAndTheStoreCountsEachOnce) {
    store.up = store.ready = true;
    g().STEAM_API = true;
    // Ending 2 comes twice in a row. Its own stat stays at 1 the second time, and the total goes
    // 1, 2, 2, 3.
    for (int ending : {1, 2, 2, 3}) {
        arrive(ending);
        const auto& sp = g().endings;
        EXPECT_EQ(ending == 1 ? sp.SP_CH2E1 : ending == 2 ? sp.SP_CH2E2 : sp.SP_CH2E3, 1);
        EXPECT_EQ(store.stat("STAT_CH2_ending" + std::to_string(ending)), 1);
        EXPECT_EQ(g().unlocks.UNLOCK_CH2P, 1);
    }
    EXPECT_EQ(store.stat("STAT_CH2_endings"), 3) << "ending 2 twice counts once";
    EXPECT_TRUE(store.achievements.contains("CHEEV_CH2_allEndings"));
    EXPECT_EQ(g().unlocks.UNLOCK_CH2TURBO, 1) << "three endings seen";
}

TEST_F(EndScreen, WithoutTheStoreTheEndingIsStillRecordedAndNothingElseChanges) {
    // No store is switched on here, so the ending has to reach the game's own record without it,
    // and neither a stat nor a grant may be left behind.
    arrive(2);
    EXPECT_EQ(g().endings.SP_CH2E2, 1);
    EXPECT_TRUE(store.stats.empty());
    EXPECT_TRUE(store.grants.empty());
}

TEST_F(EndScreen, OnlyTheFirstEndingWithNoDeathInAMarathonAddsToTheStreak) {
    struct Case {
        int ending, deaths, streak;
    };
    for (const Case c : {Case{1, 0, 1}, Case{1, 2, 0}, Case{2, 0, 0}, Case{3, 0, 0}}) {
        // The streak is cleared for each case, because the first one raises it to 1 and the others
        // expect 0.
        g().endings.SP_GCB = 0;
        g().endings.SP_MARATHON = 1;
        // The deaths of the run are read from this counter: ending 1 with 0 adds to the streak,
        // and the same ending with 2 does not.
        g().endings.SP_MARATHONKOS = c.deaths;
        arrive(c.ending);
        EXPECT_EQ(g().endings.SP_GCB, c.streak) << "ending " << c.ending << ", " << c.deaths;
    }
}

TEST_F(EndScreen, JohnAndHisAuraAreGoneOnEveryRoadOut) {
    // Back to the hub with nothing new, through the announcement, and (with no chapter 3 in the
    // list) a marathon going back to the hub too.
    for (int road = 0; road < 3; ++road) {
        g().endings.SP_MARATHON = road == 2 ? 1 : 0;
        g().unlocks.UNLOCK_CBG_TOTAL = 0;
        // On road 1 something is unlocked while the total still stands at 0, which gives the
        // screen something new to announce.
        g().unlocks.UNLOCK_CBG1 = road == 1 ? 1 : 0;
        arrive(1);
        // Both are still there on arrival and go only at the confirm, before the room itself
        // changes.
        ASSERT_TRUE(world->exists<CH2_john>());
        step(Frame().press(Key::space));
        EXPECT_FALSE(world->exists<CH2_john>()) << "road " << road;
        EXPECT_FALSE(world->exists<CH2_holy>()) << "road " << road;
        steps(2);
        EXPECT_NE(world->room(), rm_CH2_gameOver) << "road " << road;
    }
}

} // namespace

namespace {

TEST_F(Ending, EachOfJohnsLinesIsSaidToItsEndBeforeTheNextInBothLanguages) {
    for (int language : {0, 1})
        for (RoomId room : {rm_CH2_ending01, rm_CH2_ending02}) {
            voicesIn(*this, language);
            ch2().CH2_ENDING = room == rm_CH2_ending01 ? 1 : 2;
            inRoom(room);
            int heard = 0;
            std::map<std::string, double> said; // each recording heard, and its baked length
            for (int i = 0; i < 2000 && world->room() == room; ++i) {
                step();
                const int speaking = voicesSpeaking(*world);
                ASSERT_LE(speaking, 1) << room.name << " in language " << language << " at " << i;
                // No more than one voice speaks at a time, as just asserted, so this sum is the
                // number of steps in which John was speaking.
                heard += speaking;
                // Only recordings whose names start with vo_ count as lines. The map is keyed by
                // name, so a line heard over many steps is entered once.
                for (const auto& v : world->audio().voices)
                    if (v.sound.name.starts_with("vo_"))
                        said[std::string(v.sound.name)] = world->sound().length(v.sound);
            }
            // Every line is heard, and heard whole: as many steps as their recordings last,
            // give or take a step at each end of each.
            EXPECT_EQ(said.size(), room == rm_CH2_ending01 ? 10u : 6u) << room.name;
            // The recordings' lengths in seconds are turned into steps and added up. The allowance
            // is two steps a line, so 20 for the ten lines of the first drive and 12 for the six
            // of the second; a line cut shorter than that fails.
            double whole = 0;
            for (const auto& [name, seconds] : said) whole += seconds * world->stepRate();
            EXPECT_GE(heard, whole - 2.0 * static_cast<double>(said.size())) << room.name;
            EXPECT_EQ(world->room(), rm_CH2_gameOver);
        }
}

} // namespace
