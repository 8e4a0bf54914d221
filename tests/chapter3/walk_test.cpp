// The calm walk: John crosses from room to room by the walk's own ways, the thoughts show and
// speak while he stands on them, the scenes keep the way out shut, the pickup brakes for him,
// and "Leave?" either lets him walk on or starts the game again with no chapter-3 file written.

#include "chapter3_fixture.hpp"

#include "chapter3/core/warps.hpp"
#include "chapter3/core/lines.hpp"
#include "chapter3/house/house.hpp"
#include "chapter3/walk/neighbours.hpp"
#include "chapter3/walk/prompt.hpp"
#include "chapter3/walk/walk.hpp"

#include "shell/voices.hpp"

#include "assets/chapter3/walk.hpp"
#include "assets/shell/rooms.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

struct Walk : Chapter3Test {
    NODEMONS_john* walker() { return world->first<NODEMONS_john>(); }
    NODEMONS_john& enterWalking(RoomId room, double x, double y) {
        world->enter(room);
        auto* j = walker();
        if (!j) j = &world->create<NODEMONS_john>(x, y);
        j->x = x;
        j->y = y;
        return *j;
    }
    /// Crosses a side of the room as a zone of the room would.
    void cross(Side side) {
        auto& zone = world->create<scrnwarpRIGHT>(-1000, -1000);
        zone.crossSide(*walker(), side);
        zone.destroy();
    }
};

TEST_F(Walk, EachWayLeadsWhereTheHouseLiesAndTheSceneChangesUnderABlackSheet) {
    const double H = 1080;
    struct Case {
        RoomId from;
        Side side;
        double x, y;
        RoomId to;
        double toX, toY;
        bool sheet;
    };
    const Case cases[] = {
        {rm_NDW_johnRoom, Side::right, 1290, 500, rm_NDW_johnHall, 174, 500, false},
        {rm_NDW_johnHall, Side::left, 5, 480, rm_NDW_johnRoom, 1296 - 176, 480, false},
        {rm_NDW_johnLiving, Side::up, 650, 5, rm_NDW_johnKitchen, 650, H - 216, false},
        {rm_NDW_johnLiving, Side::down, 650, 1075, rm_NDW_johnHouseEXT, 704, 448, true},
        // The kitchen's bottom edge: the cellar stairs left of x 454, the living room from it.
        {rm_NDW_johnKitchen, Side::down, 453, 1075, rm_NDW_JohnB1, 204, 216, false},
        {rm_NDW_johnKitchen, Side::down, 454, 1075, rm_NDW_johnLiving, 454, 216, false},
        {rm_NDW_johnKitchen, Side::up, 600, 5, rm_NDW_JohnBackyard, 648, 931, false},
        {rm_NDW_JohnB1, Side::up, 250, 5, rm_NDW_johnKitchen, 270, H - 216, true},
        {rm_NDW_JohnBackyard, Side::down, 640, 1075, rm_NDW_johnKitchen, 540, 451, true},
        {rm_NDW_ForbiddenRoom, Side::down, 640, 1075, rm_NDW_johnHall, 834, 658, false},
        {rm_NDW_johnHouseEXT, Side::right, 1290, 800, rm_NDW_E_houseEXT, 42, 800, false},
        {rm_NDW_johnHouseEXT, Side::left, 5, 800, rm_NDW_W_houseEXT, 1296 - 42, 800, false},
        {rm_NDW_W_houseEXT, Side::right, 1290, 800, rm_NDW_johnHouseEXT, 42, 800, false},
        {rm_NDW_E_houseEXT, Side::left, 5, 800, rm_NDW_johnHouseEXT, 1296 - 42, 800, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from.name) + " to " + std::string(c.to.name));
        auto& j = enterWalking(c.from, c.x, c.y);
        world->destroy<NDW_blackScrn>();
        cross(c.side);
        EXPECT_EQ(j.x, c.toX);
        EXPECT_EQ(j.y, c.toY);
        EXPECT_EQ(world->exists<NDW_blackScrn>(), c.sheet);
        step();
        EXPECT_EQ(world->room(), c.to);
    }
}

TEST_F(Walk, AWayTheRoomHasNotGotChangesNothingAndTheChaptersJohnIsNotTakenByIt) {
    auto& j = enterWalking(rm_NDW_johnRoom, 5, 500);
    cross(Side::left);
    step();
    EXPECT_EQ(world->room(), rm_NDW_johnRoom);
    EXPECT_EQ(j.x, 5);
    // The house's front door takes the walk's John into the walk's living room.
    enterWalking(rm_NDW_johnHouseEXT, 704, 380);
    world->create<johnHouseEXT_entrance>(670, 350).xscale = 70;
    step();
    step();
    EXPECT_EQ(world->room(), rm_NDW_johnLiving);
    EXPECT_EQ(walker()->x, 648);
    EXPECT_EQ(walker()->y, 1080 - 216);
}

TEST_F(Walk, AThoughtShowsAndSpeaksEachTimeHeStepsOnItAndOnlyOnceAtATime) {
    auto& j = enterWalking(rm_NDW_johnHall, 300, 900);
    const auto voice = shell::voiceOf(*world, voiceTable, 275);
    ASSERT_TRUE(voice.valid()) << "the hall's thought has John's voice";
    const auto* spot = world->first<NDW_popupTrig>();
    ASSERT_NE(spot, nullptr);
    const double onX = spot->x + 60, onY = spot->y + 60;
    for (int visit = 0; visit < 2; ++visit) {
        j.x = onX;
        j.y = onY;
        steps(3);
        EXPECT_EQ(world->count<NDW_popupText>(), 1);
        EXPECT_TRUE(draws("This light bulb is almost gone."));
        EXPECT_TRUE(world->sound().playing(voice));
        world->sound().stopAll();
        j.x = 300;
        j.y = 900;
        step();
        EXPECT_FALSE(world->exists<NDW_popupText>());
    }
}

TEST_F(Walk, EscapeAsksToLeaveExceptDuringTheScenesAndNoLetsHimWalkOn) {
    auto& j = enterWalking(rm_NDW_johnRoom, 600, 700);
    step();
    // Not while a scene plays.
    world->create<NDW_CINE_pingPong>(0, 0);
    step(Frame().press(Key::escape));
    EXPECT_FALSE(world->exists<NDW_exitPrompt>());
    world->destroy<NDW_CINE_pingPong>();
    freeWalker(*world);
    step();
    // The press that opens it does not close it; it holds him where he stands.
    step(Frame().press(Key::escape));
    ASSERT_TRUE(world->exists<NDW_exitPrompt>());
    step(Frame().hold(Key::escape));
    EXPECT_TRUE(world->exists<NDW_exitPrompt>());
    EXPECT_TRUE(draws("Leave?\n \n  Yes    No"));
    steps(3, Frame().hold(Key::right));
    EXPECT_EQ(j.x, 600) << "frozen while asked";
    // Over to No and confirm: he walks on at once, and no new question opens.
    step(Frame().press(Key::right));
    step(Frame().press(Key::space));
    EXPECT_FALSE(world->exists<NDW_exitPrompt>());
    step(Frame().hold(Key::right));
    EXPECT_GT(j.x, 600);
    // Escape in the question closes it too.
    step(Frame().press(Key::escape));
    ASSERT_TRUE(world->exists<NDW_exitPrompt>());
    step();
    step(Frame().press(Key::escape));
    EXPECT_FALSE(world->exists<NDW_exitPrompt>());
}

TEST_F(Walk, YesStartsTheWholeGameAgainAndTheWalkWritesNoFile) {
    user.files.clear();
    enterWalking(rm_NDW_johnRoom, 600, 700);
    world->create<NDW_exitPrompt>(0, 0);
    step();
    step(Frame().press(Key::enter));
    step();
    EXPECT_TRUE(roomName().starts_with("rm_ZQ")) << roomName() << ": the game from its start";
    EXPECT_EQ(walker(), nullptr);
    EXPECT_FALSE(user.exists("sav_CH3.csv"));
    EXPECT_FALSE(user.exists("sav_MM.csv"));
}

TEST_F(Walk, TheCardWantsAFreshPressOrEndsByItselfInItsOwnTime) {
    world->enter(rm_NDW_intro);
    step(Frame().hold(Key::enter)); // held from the main menu
    steps(10, Frame().hold(Key::enter));
    EXPECT_EQ(world->room(), rm_NDW_intro);
    step(Frame().press(Key::space));
    step();
    EXPECT_EQ(world->room(), rm_NDW_johnRoom);
    EXPECT_TRUE(world->exists<NDW_CINE_slippersIntro>()) << "carried into the bedroom";
    ASSERT_NE(walker(), nullptr);
    EXPECT_EQ(walker()->alpha, 0) << "hidden under the scene";

    world->enter(rm_NDW_intro);
    EXPECT_EQ(stepsUntil(rm_NDW_johnRoom, 600), NDW_intro::lastStep);
}

TEST_F(Walk, ThePickupBrakesForHimOnlyWhileHeStandsAheadOfItInTheRoad) {
    auto& j = enterWalking(rm_NDW_W_houseEXT, 900, 820);
    auto& truck = world->create<NDW_truck>(50, 880);
    steps(40);
    EXPECT_LT(truck.speed(), 1) << "it stands before him";
    EXPECT_NEAR(world->boxDistance(truck, j.x, j.y), 96, 10) << "about 96 px off";
    EXPECT_GT(j.x, truck.x);
    // Off the road and out of its way, it drives on at its pace.
    j.y = 640;
    step();
    EXPECT_EQ(truck.speed(), NDW_truck::cruise);
}

} // namespace
