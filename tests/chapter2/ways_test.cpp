// Chapter 2's room graph: the arrival rules measured in the room being left, the lost rooms and
// their returns, the maze of A1, the shut way into the confession box, hell's wrap-around, the
// hooks every crossing runs, and the title cards' timing and sounds.
#include "chapter2/cards.hpp"
#include "chapter2/decoys.hpp"
#include "chapter2/john.hpp"
#include "chapter2/state.hpp"
#include "chapter2/warps.hpp"

#include "shell/shell_fixture.hpp"

#include "engine/assets.hpp"
#include "shell/state.hpp"

#include "assets/chapter2/cards.hpp"
#include "assets/chapter2/rooms.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using namespace chapter2;
using fixture::ShellTest;

/// A companion who trails John by a set gap, as the child and Garcia will.
struct TestFollower : engine::Object<TestFollower, kit::Follower> {
    // The gap can be changed for each follower. The base class asks for it through trailing(), and
    // by default it is the child's distance.
    double gap = childTrails;
    double trailing() const override { return gap; }
};
VORSA_OBJECT(TestFollower);

struct Ways : ShellTest {
    /// John standing in `room` at (x, y).
    CH2_john& johnIn(engine::RoomId room, double x, double y) {
        // The room is entered first, because John may come along from the last room or be placed
        // by this one. A new one is made only if neither happened, so there are never two, and his
        // position is then set in either case.
        world->enter(room);
        auto* john = world->first<CH2_john>();
        if (!john) john = &world->create<CH2_john>(x, y);
        john->x = x;
        john->y = y;
        return *john;
    }
    /// John walks over `side` of `room`, from (x, y) along it; the step ends the crossing.
    CH2_john& crossFrom(engine::RoomId room, Side side, double along) {
        // He is put just outside the chosen side, so a single step completes the crossing. Both
        // coordinates start as the position along the side and the switch replaces the one that
        // crosses it: the right side at 500 gives (1316, 500).
        constexpr double past = 20;
        const double w = 1296, h = 1080;
        double x = along, y = along;
        switch (side) {
        case Side::left:
            x = -past;
            break;
        case Side::right:
            x = w + past;
            break;
        case Side::up:
            // The top is crossed from -10, not -20. The test of the shut confession box relies on
            // that value when it checks that he has not been moved.
            y = -past + 10;
            break;
        case Side::down:
            y = h + past;
            break;
        }
        CH2_john& john = johnIn(room, x, y);
        step();
        return john;
    }
    CH2State& s() { return ch2(*world); }
};

TEST_F(Ways, OutdoorAndIndoorArrivalsAreMeasuredInTheRoomBeingLeft) {
    // The rows come in pairs, there and back. The first four are outdoors, where he arrives 36 px
    // from a side edge (1296 - 36 = 1260) or 42 from top or bottom (1080 - 42 = 1038). The last
    // four are indoors and bring him in much further, 216 px from top or bottom (1080 - 216 =
    // 864).
    const struct {
        engine::RoomId from;
        Side side;
        engine::RoomId to;
        double x, y; // the coordinate the crossing writes; the other is kept (500)
    } cases[] = {
        {rm_CH2_trail02, Side::left, rm_CH2_trail01, 1260, 500},
        {rm_CH2_trail01, Side::right, rm_CH2_trail02, 36, 500},
        {rm_CH2_trail02, Side::up, rm_CH2_cemGates, 500, 1038},
        {rm_CH2_cemGates, Side::down, rm_CH2_trail02, 500, 42},
        {rm_CH2_B3_entrance, Side::left, rm_CH2_A3_shaltRoom, 1120, 500},
        {rm_CH2_A3_shaltRoom, Side::right, rm_CH2_B3_entrance, 174, 500},
        {rm_CH2_B3_entrance, Side::up, rm_CH2_B2_killRoom, 500, 864},
        {rm_CH2_B2_killRoom, Side::down, rm_CH2_B3_entrance, 500, 216},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from.name) + " to " + std::string(c.to.name));
        CH2_john& john = crossFrom(c.from, c.side, 500);
        EXPECT_EQ(world->room(), c.to);
        EXPECT_DOUBLE_EQ(john.x, c.x);
        EXPECT_DOUBLE_EQ(john.y, c.y);
    }
}

TEST_F(Ways, TheMazeCountsRightTopLeftTopAndStartsOverOnAnyOtherCrossing) {
    // Each count from 0 to 3 is tried with three sides. Down is not in the table because it leaves
    // the corner instead of taking a turn. On the solving turn the count stays at 3 and does not
    // reach 4.
    const struct {
        int path;
        Side side;
        int after;
        bool solved;
    } table[] = {
        {0, Side::right, 1, false}, {0, Side::up, 0, false},    {0, Side::left, 0, false},
        {1, Side::up, 2, false},    {1, Side::right, 0, false}, {1, Side::left, 0, false},
        {2, Side::left, 3, false},  {2, Side::right, 0, false}, {2, Side::up, 0, false},
        {3, Side::up, 3, true},     {3, Side::right, 0, false}, {3, Side::left, 0, false},
    };
    for (const auto& t : table) {
        const MazeStep next = mazeAfter(t.path, t.side);
        EXPECT_EQ(next.path, t.after) << t.path;
        EXPECT_EQ(next.solved, t.solved) << t.path;
    }

    // Played in the room: the second right starts it over, and four more crossings solve it.
    johnIn(rm_CH2_cemA2, 648, 540);
    crossFrom(rm_CH2_cemA2, Side::up, 648);
    ASSERT_EQ(world->room(), rm_CH2_cemA1);
    // The count goes 1, 0, 0, 0, 0: the second right clears it, and the up, left and up after it
    // are wrong for a count of 0. They would have completed the path had the second right been
    // taken as a first.
    for (Side side : {Side::right, Side::right, Side::up, Side::left, Side::up}) {
        crossFrom(rm_CH2_cemA1, side, 540);
        EXPECT_EQ(world->room(), rm_CH2_cemA1) << "the corner leads into itself";
    }
    EXPECT_EQ(s().CH2_MAZEMASTER, 0);
    EXPECT_EQ(s().CH2_MAZEPATH, 0);
    for (Side side : mazeOrder) crossFrom(rm_CH2_cemA1, side, 540);
    EXPECT_EQ(s().CH2_MAZEMASTER, 1);
    // Once solved the count stands still, and the way down still starts it over.
    crossFrom(rm_CH2_cemA1, Side::right, 540);
    // Right at a count of 3 would normally clear it, so a 3 here shows that the solved maze no
    // longer counts.
    EXPECT_EQ(s().CH2_MAZEPATH, 3);
    crossFrom(rm_CH2_cemA1, Side::down, 648);
    EXPECT_EQ(world->room(), rm_CH2_cemA2);
    EXPECT_EQ(s().CH2_MAZEPATH, 0);
    EXPECT_EQ(s().CH2_MAZEMASTER, 1);
}

TEST_F(Ways, TheGatesLostRoomLeadsDeeperDownAndBackBesideTheGatesWall) {
    crossFrom(rm_CH2_cemGates, Side::left, 60);
    ASSERT_EQ(world->room(), rm_CH2_lost_a);
    EXPECT_EQ(s().CH2_LASTROOM, "rm_CH2_cemGates");
    CH2_john& deeper = crossFrom(rm_CH2_lost_a, Side::down, 648);
    EXPECT_EQ(world->room(), rm_CH2_lost_a);
    EXPECT_DOUBLE_EQ(deeper.y, 42);
    // He leaves at a height of 60, which at the gates lies in the wall, so the return puts him at
    // the foot of the wall instead of keeping his height.
    CH2_john& back = crossFrom(rm_CH2_lost_a, Side::right, 60);
    EXPECT_EQ(world->room(), rm_CH2_cemGates);
    EXPECT_DOUBLE_EQ(back.x, 36);
    EXPECT_DOUBLE_EQ(back.y, gatesWallFoot);
}

TEST_F(Ways, TheFirstLostRoomStopsThePadShakingUnlessEnteredByATopSide) {
    // A pad is present and rumble is switched on, so an empty list below means that no call was
    // made, not that rumble was disabled.
    g().GPSLOT = 0;
    g().settings.ZQ_CONFIG_RUMBLE = 1;
    crossFrom(rm_CH2_trail01, Side::up, 648);
    ASSERT_EQ(world->room(), rm_CH2_lost_a);
    EXPECT_TRUE(display.rumbles.empty());
    crossFrom(rm_CH2_lost_a, Side::down, 648);
    EXPECT_TRUE(display.rumbles.empty()) << "a return never stops it";
    crossFrom(rm_CH2_trail02, Side::right, 500);
    ASSERT_EQ(world->room(), rm_CH2_lost_a);
    ASSERT_EQ(display.rumbles.size(), 1u);
    // The test display keeps the calls it gets as slot and strength, so stopping the pad appears
    // as strength 0 for slot 0.
    EXPECT_EQ(display.rumbles.front(), std::pair(0, 0.0));
}

TEST_F(Ways, TheFalseB1sLostRoomKeepsGoingUpAndReturnsAboveB1sFloor) {
    crossFrom(rm_CH2_cemB1, Side::up, 648);
    ASSERT_EQ(world->room(), rm_CH2_lost_a);
    crossFrom(rm_CH2_lost_a, Side::up, 648);
    EXPECT_EQ(world->room(), rm_CH2_lost_a) << "walking on upward stays lost";
    EXPECT_EQ(s().CH2_LASTROOM, "rm_CH2_cemB1") << "a lost room never writes it";
    // He leaves at 1050, below the height allowed in B1, so his y is brought to the floor limit,
    // while his x is the usual 36 px in from the right edge.
    CH2_john& back = crossFrom(rm_CH2_lost_a, Side::left, 1050);
    EXPECT_EQ(world->room(), rm_CH2_cemB1);
    EXPECT_DOUBLE_EQ(back.x, 1260);
    EXPECT_DOUBLE_EQ(back.y, falseB1Floor);
    crossFrom(rm_CH2_cemB1, Side::up, 648);
    CH2_john& down = crossFrom(rm_CH2_lost_a, Side::down, 648);
    EXPECT_EQ(world->room(), rm_CH2_cemB1);
    EXPECT_DOUBLE_EQ(down.y, 42);
}

TEST_F(Ways, TheChurchGroundsLostRoomReturnsAt954FromBelow975) {
    // One height on each side of the limit of 975: 1000 is brought up to 954, and 900 comes back
    // unchanged.
    for (const auto& [y, expected] : {std::pair{1000.0, 954.0}, std::pair{900.0, 900.0}}) {
        crossFrom(rm_CH2_churchEXT2, Side::right, y);
        ASSERT_EQ(world->room(), rm_CH2_lost_b);
        CH2_john& back = crossFrom(rm_CH2_lost_b, Side::left, y);
        EXPECT_EQ(world->room(), rm_CH2_churchEXT2);
        EXPECT_DOUBLE_EQ(back.y, expected) << y;
    }
    crossFrom(rm_CH2_churchEXT2, Side::left, 500);
    crossFrom(rm_CH2_lost_b, Side::up, 648);
    EXPECT_EQ(world->room(), rm_CH2_lost_b) << "its top leads deeper in";
}

TEST_F(Ways, TheScarecrowsTopLeadsIntoTheCornAndTheChildComesBackWithJohn) {
    johnIn(rm_CH2_scarecrow2, 648, 540);
    auto& child = world->create<TestFollower>(648, 640);
    crossFrom(rm_CH2_scarecrow2, Side::up, 648);
    EXPECT_EQ(world->room(), rm_CH2_lost_corn);
    EXPECT_EQ(s().CH2_LASTROOM, "rm_CH2_scarecrow2");
    // John comes in at the bottom, at 1038, so the child is put at 1138, outside the room. It
    // follows him in from there and does not appear ahead of him.
    EXPECT_DOUBLE_EQ(child.y, 1038 + childTrails) << "100 px behind him, the way he came";
    CH2_john& back = crossFrom(rm_CH2_lost_corn, Side::right, 400);
    EXPECT_EQ(world->room(), rm_CH2_scarecrow2);
    // The crossing is to the right this time, so the child belongs on John's left. The gap changes
    // axis with the direction of travel.
    EXPECT_DOUBLE_EQ(child.x, back.x - childTrails);
    EXPECT_DOUBLE_EQ(child.y, 400);
}

TEST_F(Ways, TheConfessionBoxIsShutWhileTheChildFollowsThenTakesJohnInStill) {
    johnIn(rm_CH2_A3_shaltRoom, 264, 540);
    auto& child = world->create<TestFollower>(264, 640);
    CH2_john& john = crossFrom(rm_CH2_A3_shaltRoom, Side::up, 264);
    EXPECT_EQ(world->room(), rm_CH2_A3_shaltRoom);
    EXPECT_DOUBLE_EQ(john.y, -10) << "a shut way moves him nowhere";
    EXPECT_EQ(john.canmove, 1);
    child.destroy();
    step();
    // The room is entered afresh and the same side is tried at the same 264, so the missing
    // follower is what opens the way.
    CH2_john& inside = crossFrom(rm_CH2_A3_shaltRoom, Side::up, 264);
    EXPECT_EQ(world->room(), rm_CH2_insideConfessional);
    EXPECT_DOUBLE_EQ(inside.x, 264);
    EXPECT_DOUBLE_EQ(inside.y, 768);
    EXPECT_EQ(inside.canmove, 0);
}

TEST_F(Ways, TheCandyTunnelLeadsThroughTheCardOnlyTheFirstTime) {
    crossFrom(rm_CH2_candyTunnel, Side::up, 300);
    EXPECT_EQ(world->room(), rm_CH2_MM);
    EXPECT_EQ(s().CH2_LASTROOM, "rm_CH2_candyTunnel");
    // Setting the flag stands for having been through the card once. The same crossing then skips
    // the card and goes straight to the tunnels.
    s().CH2_CANDYTUNNEL = 1;
    CH2_john& john = crossFrom(rm_CH2_candyTunnel, Side::up, 300);
    EXPECT_EQ(world->room(), rm_CH2_tunn_entrance);
    // He crossed at 300 but arrives at 648, the middle of the room: this entrance fixes both
    // coordinates, unlike the crossings that keep one.
    EXPECT_DOUBLE_EQ(john.x, 1296 / 2.0);
    EXPECT_DOUBLE_EQ(john.y, 1080 - 216) << "the tunnels' doorway, not the fields' edge";
}

TEST_F(Ways, HellComesBackRoundEverySideButTheWayThrough) {
    CH2_john& wrapped = crossFrom(rm_CH2_hell01, Side::left, 500);
    EXPECT_EQ(world->room(), rm_CH2_hell01);
    // The far side of the same room receives him, 36 px in from its edge. Hell keeps 36 at top and
    // bottom as well, where the fields use 42.
    EXPECT_DOUBLE_EQ(wrapped.x, 1260);
    CH2_john& through = crossFrom(rm_CH2_hell01, Side::down, 500);
    EXPECT_EQ(world->room(), rm_CH2_hell02);
    EXPECT_DOUBLE_EQ(through.y, 36);
    CH2_john& out = crossFrom(rm_CH2_demoFinal, Side::up, 500);
    EXPECT_EQ(world->room(), rm_CH2_drainageDitch_b);
    EXPECT_DOUBLE_EQ(out.y, 1044);
}

TEST_F(Ways, NoWayOfTheChapterPutsJohnInAWall) {
    // Every side of every laid-out room with a row, walked into wherever John can stand at it (and,
    // out of each lost room, from every room of the fields that leads into it, back to which its
    // sides return him whatever stands there): where it brings him is clear of the next room's
    // walls. The cards and the last way out of the kitchen take him out of play, and are left out.
    const std::map<std::string_view, std::vector<std::string>> leadInto = {
        {rm_CH2_lost_a.name,
         {"rm_CH2_trail01", "rm_CH2_trail02", "rm_CH2_cemGates", "rm_CH2_cemB1", "rm_CH2_cemB2",
          "rm_CH2_johnStart"}},
        {rm_CH2_lost_b.name, {"rm_CH2_churchEXT2"}},
        {rm_CH2_lost_corn.name, {"rm_CH2_scarecrow2"}},
        {rm_CH2_lost_c.name, {"rm_CH2_churchExit", "rm_CH2_trailToBodies", "rm_CH2_bodies"}},
    };
    // Rooms that are not lost rooms need no particular last room, so a list of one takes them
    // through the inner loop once.
    const std::vector<std::string> fromTheTrail = {"rm_CH2_trail01"};
    const auto walls = engine::Type::of<CH2_COLL>();
    int crossings = 0;
    for (const auto rows : {outdoorLinks(), indoorLinks()}) {
        for (const kit::WarpRow& row : rows) {
            const engine::RoomId room = row.room;
            // A room that its area has not laid out yet stands open on every side.
            const auto* info = world->assets().roomNamed(room.name);
            if (!info || (info->solids.empty() && info->stamps.empty())) continue;
            for (Side side : {Side::up, Side::down, Side::left, Side::right}) {
                const kit::WarpCell& cell = row.side(side);
                if (!cell.used() || cell.to == rm_CH2_MM || cell.to == rm_CH2_ending03) continue;
                const bool across = side == Side::left || side == Side::right;
                // Places are tried every 24 px, from 30 up to 20 short of the far end. That makes
                // 43 along a side 1080 long and 52 along one of 1296.
                for (double along = 30; along < (across ? 1080 : 1296) - 20; along += 24) {
                    const auto lost = leadInto.find(room.name);
                    for (const std::string& last :
                         lost == leadInto.end() ? fromTheTrail : lost->second) {
                        s().CH2_LASTROOM = last;
                        // The last room and the maze flag are written again for each try, because
                        // the crossing before may have changed them and so where this one leads.
                        s().CH2_MAZEMASTER = 0;
                        // Where he stands just before the side: free of the room's walls.
                        const double x = across ? (side == Side::left ? 30 : 1266) : along;
                        const double y = across ? along : (side == Side::up ? 30 : 1076);
                        CH2_john& john = johnIn(room, x, y);
                        // An earlier crossing can leave him unable to move, as the confession box
                        // does, so this is restored before the next one.
                        john.canmove = 1;
                        if (world->placeMeeting(john, x, y, walls)) continue;
                        crossFrom(room, side, along);
                        ++crossings;
                        // John is carried through the crossing, so the reference taken before it
                        // still gives his new place, and the walls tested are those of the room he
                        // has reached.
                        EXPECT_FALSE(world->placeMeeting(john, john.x, john.y, walls))
                            << room.name << " " << int(side) << " at " << along << " from " << last
                            << " into " << world->roomName() << " at " << john.x << ", " << john.y;
                    }
                }
            }
        }
    }
    // The loops skip unlaid rooms, unused sides and blocked places. Without a lower limit the test
    // would also pass if they skipped everything.
    EXPECT_GT(crossings, 300);
}

// The counters stand outside the test because the hooks are plain functions, which cannot capture
// its locals.
int hooksRun = 0, churchFeeds = 0;
void countCrossing(kit::Crossing&) { ++hooksRun; }
void countFeed(kit::Crossing&) { ++churchFeeds; }

TEST_F(Ways, EveryCrossingRunsTheCommonHooksAndOnlyTheChurchFeedsItsCounter) {
    auto& reset = crossingHook(CrossingHook::stalkerReset);
    auto& feed = crossingHook(CrossingHook::screenSwitchFeed);
    const CrossingEffect stalkers = reset.standIn(&countCrossing);
    const CrossingEffect church = feed.standIn(&countFeed);
    hooksRun = churchFeeds = 0;
    crossFrom(rm_CH2_trail01, Side::right, 500);
    crossFrom(rm_CH2_cemA1, Side::right, 500);
    EXPECT_EQ(hooksRun, 2);
    EXPECT_EQ(churchFeeds, 0);
    // The way out of the kill room is the one church crossing here, so the feed must go from 0 to
    // 1, after two crossings in the fields left it alone.
    crossFrom(rm_CH2_B2_killRoom, Side::down, 500);
    EXPECT_EQ(churchFeeds, 1);
    reset.standIn(stalkers);
    feed.standIn(church);
}

struct Cards : Ways {
    /// Through the card from `from`; the steps the card room lasts.
    int throughCard(engine::RoomId from) {
        // The card looks at the last room to choose its picture and where it leads, so the name
        // has to be written before the card room is entered.
        s().CH2_LASTROOM = std::string(from.name);
        johnIn(rm_CH2_MM, 648, 540);
        int n = 0;
        // The step that leaves the card is included in the count. The limit ends the loop if the
        // card never leaves, and callers notice this from the room or the number.
        while (world->room() == rm_CH2_MM && n < 100) {
            step();
            ++n;
        }
        return n;
    }
};

TEST_F(Cards, TheCardShowsItsAreasNameOverTheWholeScreen) {
    s().CH2_LASTROOM = "rm_CH2_cemB2";
    johnIn(rm_CH2_MM, 648, 540);
    steps(10);
    bool shown = false;
    // The draw list holds several kinds of command, so the sprites are picked out first. The card
    // must start at the top left corner and have some opacity, since one drawn fully transparent
    // would be in the list but not seen.
    for (const auto& c : world->drawList().world)
        if (const auto* d = std::get_if<engine::DrawSprite>(&c))
            shown |= d->sprite == spr_CH2_card_tomb && d->x == 0 && d->y == 0 && d->alpha > 0;
    EXPECT_TRUE(shown);
}

TEST_F(Cards, TheCardLeavesInItsHandlersFortySixthStepAndSwapsTheSounds) {
    // The state must look as it does after the apartment, with its sound group marked and loaded,
    // so that the unloading has something to act on.
    s().CH2_AUDIOGROUP = 8;
    world->sound().loadGroup("CH2");
    EXPECT_EQ(throughCard(rm_CH2_aptHallway), cardSteps + 1);
    EXPECT_EQ(world->room(), rm_CH2_johnStart);
    const auto* john = world->first<CH2_john>();
    ASSERT_TRUE(john);
    // He was put on the card at (648, 540), so this place comes from the card's own row. The card
    // also gives him back his movement and visibility.
    EXPECT_DOUBLE_EQ(john->x, 696);
    EXPECT_DOUBLE_EQ(john->y, 606);
    EXPECT_EQ(john->canmove, 1);
    EXPECT_DOUBLE_EQ(john->alpha, 1);
    EXPECT_EQ(s().CH2_AUDIOGROUP, 5);
    EXPECT_FALSE(world->sound().groupLoaded("CH2"));
    EXPECT_GT(world->sound().groupProgress("CH2_cemetery"), 0);

    throughCard(rm_CH2_cemB2);
    EXPECT_EQ(world->room(), rm_CH2_tomb);
    EXPECT_EQ(s().CH2_AUDIOGROUP, 5) << "the tomb is still the cemetery's";
    throughCard(rm_CH2_churchEXT2);
    EXPECT_EQ(s().CH2_AUDIOGROUP, 6);
    EXPECT_FALSE(world->sound().groupLoaded("CH2_cemetery"));
}

TEST_F(Cards, JapaneseShowsEveryCardsOwnArtButTheSanctumsAndTheTunnelsWriteTheUnlocks) {
    g().languages.ZQ_TEXTLANGUAGE = 1;
    for (const CardRow& row : cardRows()) {
        s().CH2_LASTROOM = std::string(row.from.name);
        johnIn(rm_CH2_MM, 648, 540);
        // The handler is made on entering and its frame is read before a step is run, so the
        // language must already be settled at that point.
        const auto* handler = world->first<CH2_MMHANDLER>();
        ASSERT_TRUE(handler);
        EXPECT_EQ(handler->shownFrame(), row.from == rm_CH2_tunn_pipe06 ? 0 : 1) << row.from.name;
    }
    g().STEAM_API = true;
    store.up = true;
    g().unlocks.UNLOCK_SHADER2 = 1;
    // The filter is already unlocked and the file is erased, so finding it afterwards proves a new
    // write, even though that unlock did not change.
    user.files.erase("ZQunlocks.csv");
    throughCard(rm_CH2_candyTunnel);
    EXPECT_EQ(world->room(), rm_CH2_tunn_entrance);
    EXPECT_TRUE(user.files.count("ZQunlocks.csv")) << "written though the filter was unlocked";
    EXPECT_TRUE(store.achieved("CHEEV_CH2_candyTunnel"));
    throughCard(rm_CH2_tunn_pipe06);
    EXPECT_TRUE(store.achieved("CHEEV_CH2_sanctum"));
    EXPECT_EQ(s().CH2_AUDIOGROUP, 4);
}

TEST_F(Cards, TheDarknessCardFreesJohnWhereTheStairLeftHimAndUnlocksItsBorder) {
    g().STEAM_API = true;
    store.up = true;
    auto& john = johnIn(rm_CH2_darknessSurroundsThee, 648, 350);
    // He is left unable to move and invisible, as the stair leaves him, so the checks below show
    // that the card restores both.
    john.canmove = 0;
    john.alpha = 0;
    const int steps = stepsUntil(rm_CH2_basement, 100);
    EXPECT_EQ(steps, cardSteps + 1);
    EXPECT_EQ(john.canmove, 1);
    EXPECT_DOUBLE_EQ(john.alpha, 1);
    // This card does not place him: the basement receives him at the coordinates he had before it,
    // unlike the cards that write an arrival.
    EXPECT_DOUBLE_EQ(john.x, 648);
    EXPECT_DOUBLE_EQ(john.y, 350);
    EXPECT_EQ(g().unlocks.UNLOCK_CBG3, 1);
    EXPECT_TRUE(user.files.count("ZQunlocks.csv"));
    EXPECT_TRUE(store.achieved("CHEEV_CH2_churchBasement"));
}

TEST_F(Cards, TheSanctumArrivalKeepsTheXJohnClimbedOutAt) {
    johnIn(rm_CH2_tunn_pipe06, 311, 540);
    // The odd value of 311 cannot be confused with the middle of the room at 648, so finding it
    // again shows that his x was kept through the card. His y is set by the arrival, 1080 - 216 =
    // 864.
    crossFrom(rm_CH2_tunn_pipe06, Side::up, 311);
    ASSERT_EQ(world->room(), rm_CH2_MM);
    stepsUntil(rm_CH2_sanct_entrance, 100);
    const auto* john = world->first<CH2_john>();
    ASSERT_TRUE(john);
    EXPECT_DOUBLE_EQ(john->x, 311);
    EXPECT_DOUBLE_EQ(john->y, 1080 - 216);
}

} // namespace
