// The house as it is laid out: every doorway, stair and the front door lead where they should,
// John lands clear of walls and of the next way out, and the rooms set out their things.
#include "chapter1/house/haunting.hpp"
#include "chapter1/house/links.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/house/nightmare.hpp"
#include "chapter1/house/ritual.hpp"
#include "chapter1/house/props.hpp"

#include "chapter1/death.hpp"
#include "chapter1/lines.hpp"

#include "chapter1/chapter1_fixture.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/tunes.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <set>

namespace {

using namespace chapter1;
using fixture::Chapter1Test;

/// A way out of a room as it is placed: its kind and the area it covers.
struct Way {
    engine::Type type;
    engine::Instance::Bounds area;
    double midX() const { return (area.left + area.right) / 2; }
    double midY() const { return (area.top + area.bottom) / 2; }
};

// Both helpers call SetUp first, so story flags set before them are lost, and references to John
// or the world taken earlier must not be used afterwards. A test that needs a flag during a
// crossing sets up its own world instead, as the landing test does with CH1_GIRLSCORE.
struct House : Chapter1Test {
    // Enters the room without placing John, so nothing is set off while the ways are gathered.
    // They are grouped by kind: doorways first, then stairs, then the front door.
    std::vector<Way> waysOut(engine::RoomId room) {
        SetUp();
        world->enter(room);
        std::vector<Way> ways;
        // Type and bounds are copied out of the instance, so the list stays usable after later
        // SetUp calls and room changes.
        const auto add = [&](engine::Instance& i) { ways.push_back({i.type(), i.bounds()}); };
        world->each<CH1_houseLink>(add);
        world->each<CH1_HOUSE_stairtrig>(add);
        world->each<CH1_HOUSE_exittrig>(add);
        return ways;
    }
    /// Stands John inside a way out and lets him take it; the room he ends up in.
    engine::RoomId take(engine::RoomId room, const Way& way) {
        // The way must come from waysOut for this same room, since only its coordinates are used
        // to find it again in the new world.
        SetUp();
        enterWithJohn(room, way.midX(), way.midY() + 20);
        // One step has to be enough for the crossing. The world is left standing in the room of
        // arrival, so a caller may still ask roomName() afterwards.
        step();
        return world->room();
    }
};

// Three tests run over this list, so a room added to the house belongs here too.
// rm_CH1_NIGHTMARE_house is left out because it is reached by her touch and not by a doorway or
// stair.
constexpr engine::RoomId houseRooms[] = {
    rm_CH1_1F_entrance,       rm_CH1_masterbedroom,   rm_CH1_living,         rm_CH1_kitchen,
    rm_CH1_B1_entrance,       rm_CH1_B1_underkitchen, rm_CH1_B1_underliving, rm_CH1_ritualroom,
    rm_CH1_B1_mannequinScare, rm_CH1_2F_entrance,     rm_CH1_2F_bathroom,    rm_CH1_2F_girlsroom,
    rm_CH1_2F_boysroom,       rm_CH1_ATTIC_entrance,  rm_CH1_ATTIC_boss,
};

TEST_F(House, EveryWayInLandsOnFreeGround) {
    for (engine::RoomId room : houseRooms) {
        for (const Way& way : waysOut(room)) {
            // John may walk in anywhere along the doorway; try both ends and the middle.
            for (double along : {0.1, 0.5, 0.9}) {
                // The same fraction is used on both axes, so the probes lie on the area's
                // diagonal, which for a narrow doorway runs along its length. An area 0..40 wide
                // and 400..600 high gives (4, 420), (20, 500) and (36, 580).
                const double atX = way.area.left + along * (way.area.right - way.area.left);
                const double atY = way.area.top + along * (way.area.bottom - way.area.top);
                // The previous probe left John in another room, so each one begins from a fresh
                // world; the flag below has to follow this call and come before the room is
                // entered.
                SetUp();
                ch1().CH1_GIRLSCORE = 6; // the attic stair open
                auto& john = enterWithJohn(room, atX, atY);
                const std::string from = roomName();
                step();
                // An assertion that ends the test, because the checks below speak of the arrival
                // and mean nothing if John never left.
                ASSERT_NE(roomName(), from) << from << " at " << atX << "," << atY;
                const std::string arrived = roomName();
                const std::string where = arrived + " at " + std::to_string(john.x) + "," +
                                          std::to_string(john.y) + " from " + from;
                // Whatever else he touches on the way stays behind with the room.
                EXPECT_TRUE(john.active()) << "held on the way out: " << where;
                // A second step gives a way out at the landing spot its chance to fire. Without
                // it, a landing on top of the next doorway would go unnoticed by the room check.
                step();
                EXPECT_EQ(roomName(), arrived) << "bounced on: " << where;
                EXPECT_FALSE(john.placeMeeting<CH1_COLL>(john.x, john.y)) << "in a wall: " << where;
                EXPECT_FALSE(john.placeMeeting<CH1_houseLink>(john.x, john.y)) << where;
                EXPECT_FALSE(john.placeMeeting<CH1_HOUSE_stairtrig>(john.x, john.y)) << where;
            }
        }
    }
}

// These two arrivals are fixed points and not reached through a doorway or stair of the house, so
// the sweep over the ways does not cover them.
TEST_F(House, TheFrontDoorAndTheNightmareLeaveJohnOnFreeGround) {
    const struct {
        engine::RoomId room;
        double x, y;
    } arrivals[] = {{rm_CH1_1F_entrance, 516, 850}, {rm_CH1_2F_girlsroom, 520, 757}};
    for (const auto& a : arrivals) {
        SetUp();
        auto& john = enterWithJohn(a.room, a.x, a.y);
        step();
        EXPECT_EQ(world->room(), a.room) << a.room.name;
        EXPECT_FALSE(john.placeMeeting<CH1_COLL>(john.x, john.y)) << a.room.name;
    }
}

// A breadth-first walk from the hall. A room is queued only when its name is first put into the
// set, so rooms that lead back to each other cannot keep the loop running.
TEST_F(House, WalkingItsWaysFromTheHallReachesEveryRoom) {
    std::set<std::string> seen{"rm_CH1_1F_entrance"};
    std::deque<engine::RoomId> todo{rm_CH1_1F_entrance};
    while (!todo.empty()) {
        const engine::RoomId room = todo.front();
        todo.pop_front();
        for (const Way& way : waysOut(room)) {
            // The front door leads out of the house, and following it would carry the search into
            // the rooms outside.
            if (way.type == engine::Type::of<CH1_HOUSE_exittrig>()) continue;
            // John is put straight into the way, so the barred attic stair does not stop the
            // search. Flags are fresh at each crossing, which also keeps the way up to
            // rm_CH1_B1_mannequinScare open.
            const engine::RoomId to = take(room, way);
            if (seen.insert(roomName()).second) todo.push_back(to);
        }
    }
    for (engine::RoomId room : houseRooms)
        EXPECT_TRUE(seen.contains(std::string(room.name))) << room.name;
}

TEST_F(House, DoorwaysKeepTheOtherCoordinateAndAnEmptySideOnlyMovesJohn) {
    // John starts at (520, 500). Up and down keep x at 520 and set y; left and right keep y at 500
    // and set x. The last row has no room on that side, so the room stays the same, yet x still
    // becomes 1060.
    const struct {
        engine::RoomId room;
        Side side;
        engine::RoomId to;
        double x, y;
    } cases[] = {
        {rm_CH1_2F_bathroom, Side::down, rm_CH1_2F_girlsroom, 520, 200},
        {rm_CH1_1F_entrance, Side::up, rm_CH1_kitchen, 520, 850},
        {rm_CH1_1F_entrance, Side::left, rm_CH1_masterbedroom, 1060, 500},
        {rm_CH1_living, Side::right, rm_CH1_kitchen, 236, 500},
        {rm_CH1_2F_girlsroom, Side::left, rm_CH1_2F_girlsroom, 1060, 500},
    };
    for (const auto& c : cases) {
        SetUp();
        step(fixture::Frame().plugIn(0)); // a pad, to hear the rumble stop
        auto& john = enterWithJohn(c.room, 520, 500);
        // The four sides are four different types, so the lambda hands each back as a plain
        // Instance reference. The right side leaves the switch and is made by the return after it,
        // which gives every path a value.
        auto& link = [&]() -> engine::Instance& {
            switch (c.side) {
            case Side::up:
                return world->create<CH1_HOUSE_UP_scrntrig>(500, 480);
            case Side::down:
                return world->create<CH1_HOUSE_DOWN_scrntrig>(500, 480);
            case Side::left:
                return world->create<CH1_HOUSE_L_scrntrig>(500, 480);
            case Side::right:
                break;
            }
            return world->create<CH1_HOUSE_R_scrntrig>(500, 480);
        }();
        // The stretch makes the trigger, placed up and left of John, reach over the spot where he
        // stands, so the next step sets it off.
        link.xscale = link.yscale = 40;
        // Emptied here so that the last entry read below can only come from the crossing. The
        // check that the list is not empty must precede back(), which is undefined on an empty
        // container.
        display.rumbles.clear();
        step(fixture::Frame().pad(0));
        EXPECT_EQ(world->room(), c.to) << c.room.name;
        EXPECT_EQ(john.x, c.x) << c.room.name;
        EXPECT_EQ(john.y, c.y) << c.room.name;
        ASSERT_FALSE(display.rumbles.empty()) << c.room.name;
        EXPECT_EQ(display.rumbles.back().second, 0) << c.room.name;
    }
}

TEST_F(House, TheBathroomsLowerEdgeAtTheNightmaresXBringsHerLineBack) {
    // The crossing keeps x, so he comes down into the girls' room at x 520.
    enterWithJohn(rm_CH1_2F_bathroom, 520, 900);
    steps(2);
    ASSERT_EQ(world->room(), rm_CH1_2F_girlsroom);
    EXPECT_TRUE(world->exists<CH1_sheishere>());
}

TEST_F(House, TheLandingsStairsSplitAtHalfTheRoomsWidth) {
    // Half of 1296 is 648, and that column still belongs to the attic side: 648 goes up and 649
    // goes down. A room without stairs, such as the living room, yields an empty result.
    const int width = 1296;
    EXPECT_EQ(stairsFrom(rm_CH1_2F_entrance, 600, width)->to, rm_CH1_ATTIC_entrance);
    EXPECT_EQ(stairsFrom(rm_CH1_2F_entrance, 648, width)->to, rm_CH1_ATTIC_entrance);
    EXPECT_EQ(stairsFrom(rm_CH1_2F_entrance, 649, width)->to, rm_CH1_1F_entrance);
    EXPECT_FALSE(stairsFrom(rm_CH1_living, 600, width));
}

TEST_F(House, TheMannequinsWaitOnlyOnceAndNeverAfterTheNightmare) {
    // Does not call SetUp, so CH1_MANNEQUINS carries over from one climb to the next. The first
    // call sets it to 1 and the second, seeing it, passes on to rm_CH1_B1_underliving.
    const auto upFromRitual = [&] {
        enterWithJohn(rm_CH1_ritualroom, 620, 110);
        step();
        return world->room();
    };
    EXPECT_EQ(upFromRitual(), rm_CH1_B1_mannequinScare);
    EXPECT_EQ(ch1().CH1_MANNEQUINS, 1);
    EXPECT_EQ(upFromRitual(), rm_CH1_B1_underliving);

    SetUp();
    // With the nightmare already past, the scare is skipped without being spent, so the counter
    // stays 0.
    ch1().CH1_GIRLUP = 1;
    EXPECT_EQ(upFromRitual(), rm_CH1_B1_underliving);
    EXPECT_EQ(ch1().CH1_MANNEQUINS, 0);
}

TEST_F(House, TheFrontDoorLeadsBackToTheWoodsOrOnToTheLastWalk) {
    for (int bossWin : {0, 1}) {
        SetUp();
        ch1().CH1_BOSSWIN = bossWin;
        // Raised beforehand so that the 0 read at the end shows the crossing cleared it.
        ch1().CH1_AUDIOOVERRIDE = 1;
        auto& john = enterWithJohn(rm_CH1_1F_entrance, 512, 920);
        step();
        EXPECT_EQ(world->room(), bossWin ? rm_CH1_woods_house : rm_CH1_houseEXT);
        EXPECT_TRUE(world->exists<CH1_blackScrn>()) << "the wipe comes out with him";
        EXPECT_TRUE(world->sound().playing(bossWin ? tunes_CH1_endDemo : tunes_CH1_moonlight));
        EXPECT_EQ(john.x, 726);
        EXPECT_EQ(john.y, 552);
        EXPECT_EQ(ch1().CH1_AUDIOOVERRIDE, 0);
    }
}

TEST_F(House, TheFirstArrivalSavesOnceAndTheHallSavesAgainAfterTheAttic) {
    const std::string file(saveFile);
    auto& john = enterWithJohn(rm_CH1_1F_entrance, 516, 850);
    EXPECT_EQ(ch1().CH1_HOUSE, 1);
    EXPECT_TRUE(user.files.contains(file));
    john.canmove = 0; // as the front door leaves him
    // The files are emptied before an entry that must not save, so a file found afterwards can
    // only come from that entry.
    user.files.clear();
    world->enter(rm_CH1_1F_entrance);
    EXPECT_EQ(john.canmove, 1);
    EXPECT_FALSE(user.files.contains(file));

    // The win allows one more save, and CH1_ENDENTRANCE then marks it as spent: the next entry
    // writes nothing. Setting CH1_MIRRORSTATE to 2 brings a save again although that mark is
    // already 1.
    ch1().CH1_BOSSWIN = 1;
    world->enter(rm_CH1_1F_entrance);
    EXPECT_TRUE(user.files.contains(file));
    EXPECT_EQ(ch1().CH1_ENDENTRANCE, 1);
    user.files.clear();
    world->enter(rm_CH1_1F_entrance);
    EXPECT_FALSE(user.files.contains(file));
    ch1().CH1_MIRRORSTATE = 2;
    world->enter(rm_CH1_1F_entrance);
    EXPECT_TRUE(user.files.contains(file));
}

TEST_F(House, TheAtticDoorBarsTheStairUntilSixRepelsAndCreaksAsItGoes) {
    auto& john = enterWithJohn(rm_CH1_2F_entrance, 250, 500);
    auto* door = world->first<CH1_atticdoor>();
    ASSERT_TRUE(door);
    // At x 250 John is on the attic side of the landing, so only the door keeps him from the
    // stair. Ending below it, at a greater y, shows he was stopped and did not slip past.
    steps(60, fixture::holding({engine::Key::up}).frame);
    EXPECT_EQ(world->room(), rm_CH1_2F_entrance);
    EXPECT_GT(john.y, door->y);
    door->destroy();
    EXPECT_TRUE(world->sound().playing(sfx_creepyReveal));

    SetUp();
    // Must be set before the room is entered, since the door's presence is already decided when
    // enterWithJohn returns.
    ch1().CH1_GIRLSCORE = 6;
    enterWithJohn(rm_CH1_2F_entrance, 250, 500);
    EXPECT_FALSE(world->exists<CH1_atticdoor>());
    steps(60, fixture::holding({engine::Key::up}).frame);
    EXPECT_EQ(world->room(), rm_CH1_ATTIC_entrance);
}

TEST_F(House, ADripperLetsItsFirstDropGoAfterOnePeriodAndTheDropEndsOnItsMark) {
    world->enter(rm_CH1_2F_bathroom);
    auto* dripper = world->first<CH1_dripper>();
    ASSERT_TRUE(dripper);
    const int period = dripper->period;
    EXPECT_TRUE(period == 39 || period == 45 || period == 67);
    // With a period of 39, the first drop appears on step 40, is gone by step 78, and the next
    // appears on step 79. Only the first wait is one step longer than the period.
    steps(period);
    EXPECT_FALSE(world->exists<CH1_drip>());
    step();
    ASSERT_EQ(world->count<CH1_drip>(), 1);
    EXPECT_EQ(world->first<CH1_drip>()->depth, -2000);
    steps(period - 1);
    EXPECT_EQ(world->count<CH1_drip>(), 0); // it reached the floor's mark
    step();
    EXPECT_EQ(world->count<CH1_drip>(), 1);
}

TEST_F(House, WallCrossesTurnAwayFromTheMiddleOnceJohnComesUpAndNotAfterTheAttic) {
    for (int bossWin : {0, 1}) {
        SetUp();
        ch1().CH1_BOSSWIN = bossWin;
        enterWithJohn(rm_CH1_living, 648, 700);
        step();
        world->each<CH1_wallcross>([](CH1_wallcross& c) { EXPECT_EQ(c.angle, 0); });
        // He is moved directly, past the height at which the crosses react. They turn by 60
        // degrees, with the sign chosen by the side of x 648 they hang on; after the boss is
        // beaten they stay at 0 and silent.
        john()->y = 480;
        steps(2);
        world->each<CH1_wallcross>([&](CH1_wallcross& c) {
            const double turned = bossWin ? 0 : (c.x < 648 ? -60 : 60);
            EXPECT_EQ(c.angle, turned) << c.x;
        });
        EXPECT_EQ(world->sound().playing(sfx_CH1_spinningCrosses), bossWin == 0);
    }
}

TEST_F(House, DeathTakesTheWaysOut) {
    enterWithJohn(rm_CH1_kitchen, 640, 500);
    // No step runs before the checks, so the ways must be gone by the time the call returns.
    CH1_killJohn(*world);
    EXPECT_FALSE(world->exists<CH1_houseLink>());
    EXPECT_FALSE(world->exists<CH1_HOUSE_stairtrig>());
}

TEST_F(House, SheWaitsInTheRoomsOfHerScoreAndTheHouseMusicPlaysUntilTheSixth) {
    // Where she can be met, score by score.
    const std::vector<std::set<std::string>> haunted = {
        {"rm_CH1_1F_entrance", "rm_CH1_masterbedroom", "rm_CH1_living", "rm_CH1_kitchen",
         "rm_CH1_B1_entrance", "rm_CH1_B1_underkitchen", "rm_CH1_B1_underliving",
         "rm_CH1_2F_entrance", "rm_CH1_2F_bathroom"},
        {"rm_CH1_1F_entrance", "rm_CH1_living", "rm_CH1_2F_entrance", "rm_CH1_2F_bathroom"},
        {"rm_CH1_masterbedroom", "rm_CH1_kitchen", "rm_CH1_2F_bathroom"},
        {"rm_CH1_1F_entrance", "rm_CH1_living", "rm_CH1_B1_entrance", "rm_CH1_B1_underkitchen",
         "rm_CH1_2F_bathroom"},
        {"rm_CH1_masterbedroom", "rm_CH1_kitchen", "rm_CH1_B1_entrance", "rm_CH1_B1_underkitchen",
         "rm_CH1_B1_underliving"},
        {"rm_CH1_1F_entrance", "rm_CH1_living", "rm_CH1_B1_entrance", "rm_CH1_B1_underkitchen",
         "rm_CH1_B1_underliving", "rm_CH1_ritualroom", "rm_CH1_2F_entrance"},
    };
    for (int score = 0; score <= 6; ++score) {
        for (engine::RoomId room : houseRooms) {
            if (room == rm_CH1_B1_mannequinScare) continue; // never seen after the nightmare
            SetUp();
            // Both flags go in before the room is entered, because her presence is read straight
            // after entry with no step between.
            ch1().CH1_GIRLUP = 1;
            ch1().CH1_GIRLSCORE = score;
            enterWithJohn(room, 648, 540);
            const bool waits = world->exists<CH1_girlHANDLER>();
            // The table has rows for scores 0 to 5 only, so this branch also keeps the index in
            // range. In row 2, for example, the kitchen has both her and the music, while the
            // living room has neither.
            if (score < 6) {
                EXPECT_EQ(waits, haunted[score].contains(roomName())) << roomName() << " " << score;
                EXPECT_EQ(world->sound().playing(tunes_spookyhouse), waits) << roomName();
            } else {
                EXPECT_FALSE(world->sound().playing(tunes_spookyhouse)) << roomName();
            }
        }
    }
    SetUp();
    // The kitchen is in the row for score 0, so here it is the unset CH1_GIRLUP alone that keeps
    // her and the music away.
    enterWithJohn(rm_CH1_kitchen, 648, 540); // before the nightmare
    EXPECT_FALSE(world->exists<CH1_girlHANDLER>());
    EXPECT_FALSE(world->sound().playing(tunes_spookyhouse));
}

TEST_F(House, TheNightmareSavesHidesJohnAndWakesHimInHerRoomWithHerLoose) {
    auto& john = enterWithJohn(rm_CH1_NIGHTMARE_house, 640, 500);
    step();
    // Fields are read by their position in the save, so reordering what is written breaks these
    // checks. The flag at index 16 is still 0 because CH1_GIRLUP turns 1 only when John wakes.
    const auto save = user.lines(std::string(saveFile));
    EXPECT_EQ(save[2], "rm_CH1_NIGHTMARE_house");
    EXPECT_EQ(save[16], "0") << "saved before she is loose";
    EXPECT_EQ(john.canmove, 0);
    EXPECT_EQ(john.alpha, 0);
    EXPECT_FALSE(world->exists<CH1_holy>());
    steps(12);
    EXPECT_TRUE(world->exists<CH1_NIGHTMARE_girl>());
    EXPECT_TRUE(world->sound().playing(sfx_CH1_cinegirl));

    // Counted after the 13 steps already run, so the untouched scene lasts more than 153 steps
    // from entry.
    EXPECT_GT(stepsUntil(rm_CH1_2F_girlsroom), 140);
    EXPECT_EQ(ch1().CH1_GIRLUP, 1);
    EXPECT_EQ(john.x, CH1_NIGHTMARE_handler::wakeX);
    EXPECT_EQ(john.alpha, 1); // held still only by what he says on waking
    EXPECT_TRUE(world->exists<CH1_holy>());
    EXPECT_TRUE(world->exists<CH1_sheishere>());
}

TEST_F(House, HoldingTheSkipForTenStepsWakesJohnAtOnce) {
    enterWithJohn(rm_CH1_NIGHTMARE_house, 640, 500);
    steps(5);
    int held = 0;
    // The limit of 40 ends the loop if the skip never works, so the test fails on the room check
    // instead of hanging.
    while (world->room() == rm_CH1_NIGHTMARE_house && held < 40) {
        step(fixture::holding({engine::Key::enter}).frame);
        ++held;
    }
    EXPECT_EQ(world->room(), rm_CH1_2F_girlsroom);
    // Ten held steps, with one more allowed for the room change to take effect.
    EXPECT_LE(held, 11);
    EXPECT_EQ(ch1().CH1_GIRLUP, 1);
}

TEST_F(House, CrossingTheRitualRoomCallsHerDownAndHerTouchIsTheNightmare) {
    auto& john = enterWithJohn(rm_CH1_ritualroom, 648, 470);
    step();
    ASSERT_EQ(world->count<CH1_cinegirl>(), 1);
    step();
    EXPECT_EQ(world->count<CH1_cinegirl>(), 1) << "one for the visit";
    // Moving him away shows that she follows to where he is now and not to where he set her off.
    john.y = 900; // he runs, but she comes through everything
    EXPECT_TRUE(world->sound().playing(sfx_CH1_cinegirl));
    steps(20);
    EXPECT_GE(world->count<CH1_symbols>(), 1) << "she marks her way";
    EXPECT_GT(stepsUntil(rm_CH1_NIGHTMARE_house, 200), 40);

    SetUp();
    // After the nightmare the trigger removes itself within a step, so crossing the same spot
    // calls nobody.
    ch1().CH1_GIRLUP = 1;
    enterWithJohn(rm_CH1_ritualroom, 648, 470);
    step();
    EXPECT_FALSE(world->exists<CH1_TRIG_ritualroom>());
    EXPECT_FALSE(world->exists<CH1_cinegirl>());
}

TEST(StalkTrail, ThePulseBeatsTwiceAndFallsAwayEveryFifteenSteps) {
    const struct {
        int t;
        double v;
    } cases[] = {{0, -0.05}, {4, 0.79}, {6, 0.79}, {16, 0.34}, {22, -1.03}};
    // The pulse depends on the step number alone and needs no world, hence no fixture. The
    // expected values are rounded to two decimals, which the tolerance of 0.01 allows for.
    for (const auto& c : cases) EXPECT_NEAR(StalkTrail::pulse(c.t), c.v, 0.01) << c.t;
}

} // namespace
