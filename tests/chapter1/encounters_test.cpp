// The woods' smaller meetings: the twins' way, the deer, the clown, the truck, the girl at the
// house, and the spoken lines of the fox and the doors.
#include "chapter1/lines.hpp"
#include "chapter1/road/clown.hpp"
#include "chapter1/woods/chaser.hpp"
#include "chapter1/woods/deer.hpp"
#include "chapter1/woods/grid.hpp"
#include "chapter1/woods/props.hpp"
#include "chapter1/woods/sightings.hpp"
#include "chapter1/woods/twins.hpp"

#include "chapter1/chapter1_fixture.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/tunes.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace chapter1;
using engine::Key;
using fixture::Chapter1Test;
using fixture::holding;

// twinsWay() answers from its four arguments alone, so this is a plain TEST with no world behind
// it. The result is a string of direction letters compared whole, so their order counts too, and
// an empty string means no way is offered. For example, without the key and having crossed upward
// into row 3, column 0, the answer is "LU": D is missing because John came from below.
TEST(Twins, TheWayFollowsTheGoalAndNeverLeadsBackTheWayJohnCame) {
    const struct {
        bool key;
        Border crossed;
        int row, col;
        std::string_view way;
    } cases[] = {
        {false, Border::down, 3, 0, "L"}, {false, Border::up, 3, 0, "LU"},
        {false, Border::right, 2, 0, ""}, {false, Border::left, 1, 0, "LD"},
        {false, Border::up, 1, 4, ""},    {true, Border::down, 4, 2, ""},
        {true, Border::up, 1, 1, "R"},    {true, Border::left, 1, 1, ""},
        {true, Border::right, 5, 3, "U"}, {false, Border::up, 0, 2, ""},
        {false, Border::right, 6, 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(twinsWay(c.key, c.crossed, c.row, c.col), c.way)
            << c.key << " " << c.row << "," << c.col;

    // With the key, every way into column 2 but from above leads up to the house.
    for (int row = 1; row <= 5; ++row)
        for (Border b : {Border::up, Border::left, Border::right})
            EXPECT_EQ(twinsWay(true, b, row, 2), "U") << row;

    // John stands just inside the border he came in by; the boys never run out through it.
    const std::pair<Border, char> cameIn[] = {
        {Border::up, 'D'}, {Border::down, 'U'}, {Border::left, 'R'}, {Border::right, 'L'}};
    // Two key states, four borders, five rows and five columns make 200 calls. An empty way passes
    // too, since find() then gives npos. Rows 0 and 6 stay out of this sweep and are met only in
    // the table above.
    for (bool key : {false, true})
        for (auto [crossed, back] : cameIn)
            for (int row = 1; row <= 5; ++row)
                for (int col = 0; col <= 4; ++col)
                    EXPECT_EQ(twinsWay(key, crossed, row, col).find(back), std::string_view::npos)
                        << key << " " << row << "," << col;
}

// Tests that loop over cases call SetUp() again at the top of each pass, so that no case leans on
// flags or objects left by the one before.
struct Encounters : Chapter1Test {};

TEST_F(Encounters, TheTwinsRunAheadIntoTheNextRoomAndTheNextCrossingSendsTheLeadAway) {
    enterWithJohn(rm_CH1_START, 400, 300); // on the path north
    ch1().CH1_SPAWNBOYS = 1;
    auto& grid = *world->first<CH1_woodsnavHANDLER>();
    // Pins the room that lies one crossing up from the start, so the walk below lands in a known
    // place in row 5.
    grid.woods[5][2] = rm_CH1_woods02;
    // Up into (5,2) without the key: to the right or up.
    john()->y = 40;
    // John is close enough to the top for a few steps to carry him over. The limit of ten keeps a
    // crossing that fails from looping forever, and the row check after it reports that.
    for (int n = 0; n < 10 && world->room() == rm_CH1_START; ++n) step(holding({Key::up}));
    ASSERT_EQ(grid.roomrow, 5);
    auto* lead = world->first<CH1_runningBoy>();
    ASSERT_NE(lead, nullptr) << "the boys come along into the new room";
    ASSERT_TRUE(world->exists<CH1_runningBoy1>());
    // The way may offer more than one direction here, so either is accepted, but just one at a
    // time: (14, 0) or (0, -14) passes and (14, -14) fails both. Up is negative because y grows
    // downward.
    const bool right = lead->hspeed() == 14 && lead->vspeed() == 0;
    const bool up = lead->vspeed() == -14 && lead->hspeed() == 0;
    EXPECT_TRUE(right || up);

    // The flag goes down before the second crossing, so finding no lead afterwards shows both that
    // the old one has gone and that no new one was sent.
    ch1().CH1_SPAWNBOYS = 0;
    john()->y = 1040;
    for (int n = 0; n < 10 && grid.roomrow == 5; ++n) step(holding({Key::down}));
    EXPECT_FALSE(world->exists<CH1_runningBoy>());
}

TEST_F(Encounters, TheHintComesOnAfterFiveMinutesAndTheKeyStartsTheCountAgain) {
    enterWithJohn(rm_CH1_roadEAST, 600, 400);
    auto& timer = world->create<CH1_woodsTimer>();
    // Starting two short pins the threshold exactly: after one step the flag must still be 0,
    // after the second it must be 1.
    timer.t = CH1_woodsTimer::hintAfter - 2;
    step();
    EXPECT_EQ(ch1().CH1_SPAWNBOYS, 0);
    step();
    EXPECT_EQ(ch1().CH1_SPAWNBOYS, 1);
    world->create<CH1_key>(600, 400).touch(*john());
    EXPECT_EQ(timer.t, 0);
    EXPECT_EQ(ch1().CH1_SPAWNBOYS, 0);
    // From here the timer removes itself in its own step, so the check asks the world for it and
    // no longer reads through the reference.
    ch1().CH1_HOUSE = 1;
    step();
    EXPECT_FALSE(world->exists<CH1_woodsTimer>());
}

// Directions run counterclockwise from 0 at the right, with 90 up. John at (750, 500) is to the
// right of and above the deer at (600, 600), so it must flee left and down, between 181 and 269.
// Each bolting case puts John in another quadrant and accepts the opposite one; the first case has
// no direction to check.
TEST_F(Encounters, ADeerWatchesAt250AndBoltsAwayAt150) {
    const struct {
        double johnX, johnY;
        bool bolts;
        double fromDir, toDir;
    } cases[] = {
        {850, 600, false, 0, 0}, {750, 500, true, 181, 269}, {750, 700, true, 91, 179},
        {450, 700, true, 1, 89}, {450, 500, true, 271, 359},
    };
    for (const auto& c : cases) {
        SetUp();
        enterWithJohn(rm_CH1_roadEAST, c.johnX, c.johnY);
        auto& deer = world->create<CH1_deer>(600, 600);
        step();
        EXPECT_EQ(deer.startled, c.bolts) << c.johnX;
        if (!c.bolts) {
            EXPECT_EQ(deer.frame, CH1_deer::watching);
            EXPECT_EQ(deer.speed(), 0);
            continue;
        }
        EXPECT_EQ(deer.speed(), 24);
        EXPECT_GE(deer.direction(), c.fromDir);
        EXPECT_LE(deer.direction(), c.toDir);
    }
}

TEST_F(Encounters, MikeKillsANearerDeerStandsOverItThenTurnsOnJohn) {
    enterWithJohn(rm_CH1_roadEAST, 1200, 1000);
    john()->debugInvincible = 1;
    auto& deer = world->create<CH1_deer>(300, 300);
    auto& mike = world->create<CH1_abeWoods>(290, 290);
    // The target is read before any step, so Mike must have chosen it on creation. The deer is
    // about 14 px from him and John about 1150.
    ASSERT_TRUE(mike.target == engine::Type::of<CH1_deer>());
    for (int n = 0; n < 40 && !deer.dead; ++n) step();
    ASSERT_EQ(deer.dead, 1);
    step();
    EXPECT_EQ(deer.frame, CH1_deer::lying);
    EXPECT_EQ(deer.depth, CH1_deer::deadDepth);
    // The position is taken after the kill, so one more step without movement shows him standing.
    // The loop below then waits for the sound to end, and the step after it lets him act on the
    // silence.
    const double x0 = mike.x, y0 = mike.y;
    step();
    EXPECT_EQ(mike.x, x0) << "he stands while the kill sounds";
    EXPECT_EQ(mike.y, y0);
    for (int n = 0; n < 200 && world->sound().playing(sfx_CH1_killed); ++n) step();
    step();
    EXPECT_TRUE(mike.huntsJohn());
}

TEST_F(Encounters, TheFirstBufferTouchedSendsTheClownOffAndDropsTheNose) {
    const struct {
        engine::Type buffer;
        int approach;
        double hspeed;
    } cases[] = {
        {engine::Type::of<CH1_clownbufferUP>(), CH1_clown::fromAbove, 20},
        {engine::Type::of<CH1_clownbufferLEFT>(), CH1_clown::fromLeft, 20},
        {engine::Type::of<CH1_clownbufferRIGHT>(), CH1_clown::fromRight, -20},
    };
    for (const auto& c : cases) {
        SetUp();
        enterWithJohn(rm_CH1_roadSECRET, 1200, 1000);
        auto* clown = world->first<CH1_clown>();
        ASSERT_NE(clown, nullptr);
        // The lookup goes by a type held in the table, so its result has to be cast; this holds
        // because the table lists kinds of CH1_clownbuffer only.
        auto* buffer = static_cast<CH1_clownbuffer*>(world->first(c.buffer));
        ASSERT_NE(buffer, nullptr);
        buffer->touch(*john());
        step();
        EXPECT_EQ(clown->approach, c.approach);
        EXPECT_EQ(clown->hspeed(), c.hspeed);
        EXPECT_FALSE(world->exists<CH1_clownbuffer>());
        EXPECT_TRUE(world->exists<CH1_nose>());
        EXPECT_EQ(ch1().CH1_FOUNDCLOWN, 1);
    }
}

TEST_F(Encounters, TheTruckComesOnceARunAndNeverInTheFinalAct) {
    enterWithJohn(rm_CH1_roadEAST, 600, 400);
    ch1().CH1_TRUCK = 1;
    auto& trigger = world->create<CH1_trucktrig>(0, 0);
    trigger.touch(*john());
    EXPECT_FALSE(trigger.alive());
    EXPECT_FALSE(world->exists<CH1_truck>());

    ch1().CH1_TRUCK = 0;
    ch1().CH1_ENDDEMO = 1;
    auto& waiting = world->create<CH1_trucktrig>(0, 0);
    waiting.touch(*john());
    EXPECT_TRUE(waiting.alive()) << "in the final act it waits for the shot Mike";

    ch1().CH1_ENDDEMO = 0;
    // One touch need not bring the truck, so fresh triggers are tried up to a hundred times, until
    // one does.
    for (int tries = 0; tries < 100 && !world->exists<CH1_truck>(); ++tries)
        world->create<CH1_trucktrig>(0, 0).touch(*john());
    ASSERT_TRUE(world->exists<CH1_truck>());
    EXPECT_EQ(ch1().CH1_TRUCK, 1);
    const auto* truck = world->first<CH1_truck>();
    EXPECT_TRUE(truck->x == -130 || truck->x == -230 || truck->x == -430);
    EXPECT_EQ(truck->y, 804);
}

// The key is given before the room is entered, because she is already there, and CH1_GIRLSPAWN
// already set, before the first step.
TEST_F(Encounters, WithTheKeyTheGirlWalksIntoTheHouseOnceAndIsGoneInHerFourteenthStep) {
    ch1().CH1_HASKEY = 1;
    enterWithJohn(rm_CH1_houseEXT, 640, 1000);
    auto* girl = world->first<CH1_thegirl>();
    ASSERT_NE(girl, nullptr);
    EXPECT_EQ(ch1().CH1_GIRLSPAWN, 1);
    steps(13);
    ASSERT_TRUE(girl->alive());
    EXPECT_EQ(girl->y, 234);
    step();
    EXPECT_FALSE(world->exists<CH1_thegirl>());
    world->enter(rm_CH1_houseEXT);
    EXPECT_FALSE(world->exists<CH1_thegirl>()) << "she is seen once";
}

TEST_F(Encounters, TheLockedDoorAndTheFoxEachSpeakOnceAVisitAndTheFoxIsFound) {
    enterWithJohn(rm_CH1_houseEXT, 640, 1000);
    auto* door = world->first<CH1_door>();
    ASSERT_NE(door, nullptr);
    for (int i = 0; i < 3; ++i) {
        door->touch(*john());
        step();
    }
    EXPECT_EQ(world->count<CH1_itslocked>(), 1);
    auto* locked = world->first<CH1_itslocked>();
    EXPECT_TRUE(world->sound().playing(locked->voice));
    EXPECT_TRUE(locked->shown);
    for (int n = 0; n < 300 && world->sound().playing(locked->voice); ++n) step();
    step();
    EXPECT_FALSE(locked->shown);
    EXPECT_TRUE(locked->alive()) << "kept, so the door says nothing more this visit";

    auto& fox = world->create<CH1_fox>(300, 300);
    // Two touches with no step between them: the second must find the first one's line already
    // there.
    fox.touch(*john());
    fox.touch(*john());
    EXPECT_EQ(world->count<CH1_chaosreigns>(), 1);
    EXPECT_EQ(ch1().CH1_FOUNDFOX, 1);
}

TEST_F(Encounters, TheGirlsRoomLineHoldsEverythingFor15StepsASecondOfVoice) {
    for (double speedFactor : {1.0, 4.0}) {
        SetUp();
        world->setStepRate(15 * speedFactor);
        enterWithJohn(rm_CH1_2F_girlsroom, 520, 600);
        // The line removes itself: hold it weakly, as game code would across steps.
        const engine::Ref<CH1_sheishere> line{world->create<CH1_sheishere>()};
        // The hold is counted in steps, 15 for each second of voice, whatever the step rate, so
        // both speed factors expect the same number. A voice of 2.5 seconds would give 37.5,
        // rounded up to 38, and so 37 steps with the line shown.
        const double bound = 15 * world->sound().length(line->voice);
        ASSERT_GT(bound, 15);
        EXPECT_EQ(john()->canmove, 0);
        int shownSteps = 0;
        for (int n = 0; n < 400 && line; ++n) {
            step();
            shownSteps += line && line->shown;
        }
        EXPECT_EQ(shownSteps, static_cast<int>(std::ceil(bound)) - 1) << speedFactor;
        EXPECT_EQ(john()->canmove, 1);
        EXPECT_TRUE(world->sound().playing(tunes_spookyhouse));
        EXPECT_TRUE(store.achieved("CHEEV_CH1_Amy1") || log.has("CHEEV_CH1_Amy1") || !store.up);
    }
}

} // namespace
