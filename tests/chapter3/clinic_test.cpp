// The clinic of John's first day: its zones lead by their place (the street's two doors, the
// stairs beside the way up), the boards let Jeffrey out only to the crowbar, his catch drags
// John off by the room's pace and always ends in the capture, the gurney moves a push a press
// and stops dead on a wall, and the Jeffreys of the hide and seek see John only where their
// rooms leave him in sight.

#include "chapter3_fixture.hpp"

#include "chapter3/clinic/clinic.hpp"
#include "chapter3/clinic/cops.hpp"
#include "chapter3/clinic/gurney.hpp"
#include "chapter3/clinic/props.hpp"
#include "chapter3/clinic/jeffrey.hpp"
#include "chapter3/core/death.hpp"
#include "chapter3/core/effects.hpp"
#include "chapter3/core/notes.hpp"
#include "chapter3/core/warps.hpp"
#include "chapter3/flashbacks/fb4.hpp"
#include "chapter3/flashbacks/house.hpp"
#include "chapter3/town/street.hpp"

#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/chapter3/town.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

// Each test begins with the day set to 1. A test or case that assigns a fresh CH3State{} loses
// this value again, so one that depends on the day has to set it anew, as the zone test does. The
// base set-up runs first because the chapter's state is read from the world.
struct Clinic : Chapter3Test {
    void SetUp() override {
        Chapter3Test::SetUp();
        ch3().DAY = 1;
    }
};

/// A close look opens at the room's middle, and its picture lies over the whole screen from
/// there, not from the middle down to the right.
TEST_F(Clinic, TheCloseLooksOpenedAtTheRoomsMiddleFillTheScreen) {
    enterWithJohn(rm_clinicEXT01, 648, 700);
    const double midX = world->roomWidth() / 2.0, midY = world->roomHeight() / 2.0;
    // The looks share one loop as runtime types, so a new close look is covered by adding it to
    // this list. No step runs between making a look and measuring it: the picture has to be
    // centred from its creation on.
    for (const engine::Type look :
         {engine::Type::of<CL_BeelzeFest>(), engine::Type::of<CL_deadBird>(),
          engine::Type::of<CL_ultrasound01>(), engine::Type::of<CL_ultrasound02>(),
          engine::Type::of<CL_ultrasound03>(), engine::Type::of<CL_CindyCorpse>(),
          engine::Type::of<CL_BobCorpse>(), engine::Type::of<CL_1986_famPic>(),
          engine::Type::of<CL_1986fridgeDrawing>()}) {
        SCOPED_TRACE(std::string(look.name()));
        const auto* picture = world->create(look, midX, midY);
        ASSERT_NE(picture, nullptr);
        // The middle is worked out from the bounds, so the check holds for a picture of whatever
        // size. One drawn from its top left corner would have its middle half its width right and
        // half its height down, and would fail both lines.
        const auto box = picture->bounds();
        EXPECT_DOUBLE_EQ((box.left + box.right) / 2, midX);
        EXPECT_DOUBLE_EQ((box.top + box.bottom) / 2, midY);
        world->destroy(look);
    }
}

// Each case sets John on a spot, takes a single step and compares room and position. Where a way
// is shut, the expected room and point are the ones he started from, as with the front doors at
// (648, 680) and the bricked-up stair at (266, 562).
TEST_F(Clinic, ItsZonesLeadByTheirPlace) {
    struct Case {
        const char* what;
        RoomId from;
        double x, y;
        int enteredBefore, jeffreyKilled;
        RoomId to;
        double toX, toY;
    };
    const Case cases[] = {
        {"the street's door, the first time", rm_clinicEXT01, 648, 1000, 0, 0, rm_MM, 648, 216},
        {"the street's door after that", rm_clinicEXT01, 648, 1000, 1, 0, rm_clinic01, 259, 574},
        {"the front doors while Jeffrey lives", rm_clinicEXT01, 648, 680, 1, 0, rm_clinicEXT01, 648,
         680},
        {"the front doors once he is dead", rm_clinicEXT01, 648, 680, 1, 1, rm_clinic01, 648, 320},
        {"down the basement stairs", rm_clinic03, 1007, 322, 1, 0, rm_clinicB1a, 1007, 733},
        {"up to the ward", rm_clinic03, 648, 10, 1, 0, rm_clinic02, 648, 864},
        {"up the basement stairs", rm_clinicB1a, 1007, 330, 1, 0, rm_clinic03, 1007, 733},
        {"the bricked-up stair", rm_clinicB1a, 266, 562, 1, 0, rm_clinicB1a, 266, 562},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ch3() = CH3State{};
        ch3().DAY = 1;
        ch3().ENTERCLINIC = c.enteredBefore;
        ch3().JEFFREYKILLED = c.jeffreyKilled;
        // The second hide and seek is marked as already begun before a basement room is entered.
        ch3().HIDENSEEK2 = 1;
        auto& j = enterWithJohn(c.from, c.x, c.y);
        j.x = c.x;
        j.y = c.y;
        step();
        EXPECT_EQ(world->room(), c.to);
        EXPECT_EQ(j.x, c.toX);
        EXPECT_EQ(j.y, c.toY);
        // Taking the stairs in either direction must leave John facing down. The bricked-up stair
        // meets this condition too, as its target is rm_clinicB1a itself, so a John who goes
        // nowhere must also still face down there.
        if (c.to == rm_clinicB1a || (c.to == rm_clinic03 && c.from == rm_clinicB1a)) {
            EXPECT_EQ(j.lastdir, spr_johnDOWN);
        }
        // The conditional binds looser than the &&, so 1 is expected just for the street's door,
        // at y 1000. The front doors, at y 680 in the same room, must leave the flag as it was,
        // and so must the stairs.
        EXPECT_EQ(ch3().ENTERCLINIC, c.from == rm_clinicEXT01 && c.y > 700 ? 1 : c.enteredBefore);
        // enterWithJohn reuses a John who is already in the world. Without this the next case
        // would start with the facing and the other fields this one left on him.
        world->destroy<chapter3::john>();
    }
}

TEST_F(Clinic, UpThePassageBeforeTheRescueJeffreyWaitsAbove) {
    for (const int rescued : {0, 1}) {
        SCOPED_TRACE(rescued);
        ch3().RESCUED = rescued;
        auto& j = enterWithJohn(rm_clinicB1a, 560, 10);
        auto& ride = world->create<johnGurney>(560, 10);
        // The gurney is put in the state of one last pushed upward, at John's own place near the
        // top edge, so that the single step below carries both into the next room.
        ride.free = 0;
        ride.lastinput = johnGurney::Push::up;
        step();
        EXPECT_EQ(world->room(), rm_clinicB1b);
        EXPECT_EQ(j.y, 864);
        EXPECT_EQ(ride.y, 864) << "the gurney comes with him";
        const auto* hunter = world->first<aggroJeffrey>();
        EXPECT_EQ(hunter != nullptr, rescued == 0);
        if (hunter) {
            // He waits 200 px above the point of arrival, at y 664, so John does not land on top
            // of him.
            EXPECT_EQ(hunter->y, 864 - 200);
        }
        EXPECT_FALSE(world->exists<hideAndSeekJeffrey>()) << "the room's own went at once";
        world->destroy<aggroJeffrey>();
        world->destroy<johnGurney>();
        world->destroy<chapter3::john>();
    }
}

// The first part runs the same spot with and without the crowbar: either the boards break and he
// comes out, or the barrier stays and John is held by a line. The second part sets up boards in a
// room that has no Jeffrey behind them.
TEST_F(Clinic, TheBoardsGiveWayOnlyToTheCrowbar) {
    for (const int crowbar : {0, 1}) {
        SCOPED_TRACE(crowbar);
        ch3() = CH3State{};
        ch3().HASCROWBAR = crowbar;
        auto& j = enterWithJohn(rm_clinic03, 1007, 660);
        j.x = 1007;
        j.y = 660;
        step();
        EXPECT_FALSE(world->exists<trig_boards>()) << "tried once a visit";
        EXPECT_EQ(ch3().JEFFREY, crowbar);
        EXPECT_EQ(world->exists<barrierDOWN>(), crowbar == 0);
        EXPECT_EQ(world->first<clinic03_boards>()->frame, crowbar ? clinic03_boards::broken : 0);
        const auto* him = world->first<jeffrey>();
        // This stops the test when his presence does not match the crowbar, so the branches below
        // can tell the two cases apart by the pointer alone.
        ASSERT_EQ(him != nullptr, crowbar == 1);
        if (him) {
            EXPECT_EQ(him->aggroSpeed, 11);
        } else {
            EXPECT_TRUE(world->exists<john_boardsOverDoor>());
            EXPECT_EQ(j.canmove, 0);
        }
        world->destroy<chapter3::john>();
    }
    // Boards anywhere else let nobody out, but Jeffrey counts as loose.
    ch3() = CH3State{};
    ch3().HASCROWBAR = 1;
    auto& j = enterWithJohn(rm_clinic02, 648, 600);
    auto& boards = world->create<trig_boards>(600, 560);
    // The zone is stretched a hundredfold so that it reaches John, who stands 48 px to the right
    // of it and 40 px below.
    boards.xscale = boards.yscale = 100;
    j.x = 648;
    step();
    EXPECT_EQ(ch3().JEFFREY, 1);
    // The jeffrey let out in the crowbar pass above is not destroyed by the test, so this also
    // requires that he does not follow into another room.
    EXPECT_FALSE(world->exists<jeffrey>());
}

TEST_F(Clinic, HisCatchDragsByTheRoomAndEndsInTheCapture) {
    struct Case {
        double x, y;
        double dragSpeed;
        int maxT;
        double destX, destY;
    };
    // Far from the stair door and on its side: fast hauls up the stairwell; near it, slow ones.
    for (const Case& c : {Case{1100, 900, 16, 12, 1007, 500}, Case{1000, 700, 8, 20, 1007, 500},
                          Case{300, 900, 16, 12, 1030, 620}}) {
        SCOPED_TRACE(c.x);
        auto& j = enterWithJohn(rm_clinic03, c.x, c.y);
        // The boards react to John near (1007, 660), as the test before shows, and one case puts
        // him at (1000, 700). With the zone gone, the catch alone decides what happens.
        world->destroy<trig_boards>();
        j.x = c.x;
        j.y = c.y;
        // He is made right on John, so the first step is already the catch, and the drag's pace
        // and goal can be read straight after it.
        auto& him = world->create<jeffrey>(c.x, c.y);
        step();
        EXPECT_EQ(him.mode, jeffrey::Mode::drag);
        EXPECT_EQ(him.dragSpeed, c.dragSpeed);
        EXPECT_EQ(him.maxT, c.maxT);
        EXPECT_EQ(him.destX, c.destX);
        EXPECT_EQ(him.destY, c.destY);
        EXPECT_EQ(j.alpha, 0);
        EXPECT_TRUE(world->exists<johnCrawling>());
        // The search limit of 240 lies above the 226 steps allowed, so a capture that comes late
        // can be told from one in time.
        EXPECT_LE(stepsUntil(rm_CINE_captured, 240), 226) << "at the latest when time runs out";
        world->destroy<chapter3::john>();
        world->destroy<jeffrey>();
    }
}

TEST_F(Clinic, TheGurneyMovesAPushAPressAndStopsDeadOnAWall) {
    ch3().RESCUED = 1;
    auto& j = enterWithJohn(rm_clinicB1b, 700, 700);
    auto& ride = world->create<johnGurney>(700, 700);
    step(Frame().press(Key::right).hold(Key::right));
    for (int i = 0; i < 30; ++i) step(Frame().hold(Key::right));
    // The push adds up to 55 px, taking 700 to 755. It is spent after ten steps, while the key
    // stays down for 31, so a push that repeated while held would show as a larger x.
    EXPECT_EQ(ride.x, 755) << "one push of 10 + 9 + ... + 1, and no second while held";
    EXPECT_EQ(j.x, 755);
    // Into the right-hand wall: the push is lost against it.
    ride.x = 1100;
    // Each round is twelve steps, one with the key pressed and eleven without. That lets a
    // ten-step push run out and makes the next press count as a new one. Six pushes would cover
    // 330 px in the open, enough to bring the gurney up against the wall.
    for (int i = 0; i < 6; ++i) {
        step(Frame().press(Key::right));
        steps(11);
    }
    const double stopped = ride.x;
    step(Frame().press(Key::right));
    steps(11);
    EXPECT_EQ(ride.x, stopped);
    // Standing still is not enough: the gurney must have stopped short of the wall and not inside
    // it.
    EXPECT_FALSE(ride.placeMeeting<COLL>(ride.x, ride.y));
}

TEST_F(Clinic, TheHideAndSeekSeesJohnOnlyWhereTheRoomLeavesHimInSight) {
    using Mode = hideAndSeek::Mode;
    struct Case {
        const char* what;
        RoomId room;
        Mode mode;
        double x, y, johnX, johnY;
        bool seen;
    };
    // The first two rows differ in John's x alone: at 300 the shelves hide him, at 600 he is seen.
    // The last row has him right of the parked gurneys, yet unseen, because the seeker is already
    // up the passage at y 300.
    const Case cases[] = {
        {"in the bay behind the shelves", rm_clinicB1b, Mode::search2, 648, 450, 300, 620, false},
        {"in the open in the middle", rm_clinicB1b, Mode::search2, 648, 450, 600, 620, true},
        {"high in the room while he is in the middle", rm_clinicB1b, Mode::pause2, 648, 450, 1000,
         500, true},
        {"past the shelves on his way left", rm_clinicB1b, Mode::search1, 900, 740, 430, 600, true},
        {"both low in the room", rm_clinicB1b, Mode::pause1, 412, 720, 1000, 760, true},
        {"at the far end, done", rm_clinicB1b, Mode::doneSearching, 1015, 441, 600, 300, false},
        {"left of the parked gurneys", rm_clinicB1a, Mode::search1, 608, 812, 445, 700, false},
        {"right of them while he is down", rm_clinicB1a, Mode::search1, 608, 812, 500, 900, true},
        {"right of them once he is up the passage", rm_clinicB1a, Mode::search3, 648, 300, 900, 700,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ch3() = CH3State{};
        auto& j = enterWithJohn(c.room, c.johnX, c.johnY);
        // The room's own seeker and gurney are cleared away, so the outcome rests on the one
        // seeker made below, with the mode and place of the case.
        world->destroy<hideAndSeek>();
        world->destroy<johnGurney>();
        j.x = c.johnX;
        j.y = c.johnY;
        hideAndSeek* seeker = nullptr;
        // Each of the two rooms has its own class of seeker. The shared base pointer lets the
        // mode, timer and goal be set in one place for both.
        if (c.room == rm_clinicB1b)
            seeker = &world->create<hideAndSeekJeffrey>(c.x, c.y);
        else
            seeker = &world->create<hideAndSeekJeffrey2>(c.x, c.y);
        seeker->mode = c.mode;
        seeker->t = 45;
        seeker->destX = c.x;
        // The goal is put 100 px above him, so he is still on his way and not at its end when the
        // step runs.
        seeker->destY = c.y - 100;
        step();
        // Turning to aggro is the sign that John was seen. Unseen, the seeker may be in whatever
        // other mode the step leaves him.
        EXPECT_EQ(seeker->mode == Mode::aggro, c.seen);
        world->destroy<chapter3::john>();
    }
}

TEST_F(Clinic, HeWakesOnTheGurneyAndTheWakingIsSavedOnce) {
    auto& j = enterWithJohn(rm_mortem, 280, 392);
    // John is carried over from the death room: the reference taken there is still used after this
    // second entry. The gurney is made by the room, not by the test.
    world->enter(rm_clinicB1b);
    step();
    EXPECT_TRUE(world->exists<johnGurney>());
    EXPECT_EQ(j.alpha, 0);
    EXPECT_EQ(ch3().GURNEY, 1);
    EXPECT_TRUE(user.exists("sav_CH3.csv"));
    EXPECT_TRUE(world->sound().playing(bgm_CHIII_creepyClinic));
    // The second hide and seek counts as begun once its Jeffrey is made.
    world->destroy<johnGurney>();
    enterWithJohn(rm_clinicB1a, 500, 42);
    step();
    EXPECT_EQ(ch3().HIDENSEEK2, 1);
}

} // namespace

namespace {

// Adds nothing to the set-up of Clinic; it gathers the tests of props and scenes under a suite
// name of their own.
struct ClinicProps : Clinic {};

TEST_F(ClinicProps, TheCopComesDownForTheStoppedGurneyAndCutsJohnLoose) {
    ch3().HIDENSEEK2 = 1;
    auto& j = enterWithJohn(rm_clinicB1a, 950, 720);
    // The wait for the cop can take hundreds of steps, and a seeker left in the room could find
    // John in the meantime.
    world->destroy<hideAndSeek>();
    auto& ride = world->create<johnGurney>(950, 720);
    // The gurney is marked as stopped by hand, in place of pushing it to where it would stop.
    ride.stop = 1;
    ASSERT_TRUE(world->exists<CH3_copB1a>());
    int n = 0;
    // The loop ends on the very step the rescue is recorded, so the checks below require the swap
    // of gurney, cop and John to be complete in that same step. The cap of 600 turns a cop who
    // never arrives into a failure instead of an endless run.
    while (ch3().RESCUED == 0 && n < 600) {
        step();
        ++n;
    }
    EXPECT_EQ(ch3().RESCUED, 1);
    EXPECT_FALSE(world->exists<johnGurney>());
    EXPECT_FALSE(world->exists<CH3_copB1a>());
    EXPECT_TRUE(world->exists<CH3_cop>());
    const auto* empty = world->first<gurneySP>();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(j.x, empty->x);
    EXPECT_EQ(j.y, empty->y + 20);
    EXPECT_EQ(j.canmove, 1);
    EXPECT_EQ(j.alpha, 1);
    EXPECT_TRUE(world->roomPersistent());
    EXPECT_TRUE(user.exists("sav_CH3.csv"));
}

// A lowerAfter of 0 means the cross is never lowered. With 10, steps 0 to 9 are lit and the
// eleventh is dark, after which the loop stops.
TEST_F(ClinicProps, TheBagDrainsUnderTheLitCrossAndFillsAgainWhenItIsLowered) {
    for (const int lowerAfter : {0, 10}) {
        SCOPED_TRACE(lowerAfter);
        ch3() = CH3State{};
        auto& j = enterWithJohn(rm_clinic02, 1000, 780);
        j.x = 1000;
        j.y = 780;
        auto* bag = world->first<fluidBag>();
        ASSERT_NE(bag, nullptr);
        ch3().HASCROSS = 1;
        // No arrow key is pressed in this test, so the facing has to be set by hand for the cross
        // to be held upward.
        j.sprite = j.lastdir = spr_johnUP;
        int lit = 0;
        for (; lit < 40 && bag->cleansed == 0; ++lit) {
            const bool raised = lowerAfter == 0 || lit < lowerAfter;
            step(raised ? Frame().hold(Key::space) : Frame());
            if (!raised) break;
        }
        if (lowerAfter == 0) {
            EXPECT_EQ(lit, 23) << "22 steps drain it, the 23rd cleanses it";
            EXPECT_TRUE(world->exists<lore_clinic02>());
        } else {
            // One dark step must bring the bag back to its full 22, however far the ten lit steps
            // had drained it; it does not refill bit by bit.
            EXPECT_EQ(bag->hp, 22);
            EXPECT_FALSE(world->exists<lore_clinic02>());
        }
        world->destroy<chapter3::john>();
    }
}

TEST_F(ClinicProps, TheBirdBringsTheThrallOnlyOnceItHasTwitched) {
    auto& j = enterWithJohn(rm_clinicEXT01, 420, 560);
    world->destroy<trafficHANDLER>();
    world->destroy<CH3_copGuarding>();
    // One look is two steps: John comes up close, then stands 160 px lower. Two such looks in a
    // row bring nothing; the thrall comes on the third, after twenty steps spent far off, and is
    // gone with the fourth, which also sets BIRD.
    const auto look = [&] {
        j.x = 420;
        j.y = 580;
        step();
        j.x = 430;
        j.y = 740;
        step();
    };
    look();
    look();
    EXPECT_FALSE(world->exists<CHIII_clinicAlleyThrall>()) << "not without walking off";
    j.x = 1000;
    j.y = 450;
    steps(20);
    look();
    EXPECT_TRUE(world->exists<CHIII_clinicAlleyThrall>());
    look();
    EXPECT_FALSE(world->exists<CHIII_clinicAlleyThrall>());
    EXPECT_EQ(ch3().BIRD, 1);
}

TEST_F(ClinicProps, TheFrontDoorsWaitForTheBoardsSceneWhichTakesJohnOut) {
    // This is set before the room is entered, because the barrier at the door is checked straight
    // after entry, with no step between.
    ch3().JEFFREYKILLED = 1;
    auto& j = enterWithJohn(rm_clinic01, 648, 300);
    EXPECT_FALSE(world->exists<barrierUP>()) << "the door is gone once Jeffrey is dead";
    j.x = 648;
    j.y = 250;
    step();
    EXPECT_TRUE(world->exists<CINE_JohnRemoveBoards>());
    EXPECT_EQ(ch3().REMOVEBOARDS, 1);
    // This second step proves that the scene outlives its start, since John still stands where he
    // set it off. The way out must then follow within 95 steps.
    step();
    EXPECT_EQ(world->room(), rm_clinic01) << "not cut short at its first step";
    EXPECT_LE(stepsUntil(rm_clinicEXT01, 120), 95);
    EXPECT_EQ(j.x, 648);
    EXPECT_EQ(j.y, 571);
    EXPECT_EQ(j.canmove, 1);
}

TEST_F(ClinicProps, TheWaitingRoomsWallsAreLiftedWithoutMovingTheirShapes) {
    enterWithJohn(rm_clinic01, 648, 600);
    // Without a wall in the room the loop below would run zero times and pass, so their presence
    // is required first.
    ASSERT_TRUE(world->exists<COLL_clinic01>());
    world->each<COLL_clinic01>([](COLL_clinic01& wall) { EXPECT_EQ(wall.y, -68); });
    // The reception desk's top edge and the left wall's face stand where the room puts them.
    const struct {
        double x, y;
        // The points lie in pairs on either side of an edge: the desk's top falls between y 404
        // and 406, the wall's face between x 242 and 244. The walls sit at y -68, so their shapes
        // must make up for that lift to pass. The last point is open floor.
        bool wall;
    } points[] = {{843, 404, false},
                  {843, 406, true},
                  {242, 600, true},
                  {244, 600, false},
                  {648, 600, false}};
    for (const auto& p : points)
        EXPECT_EQ(world->collisionPoint(p.x, p.y, Type::of<COLL>()) != nullptr, p.wall)
            << p.x << ", " << p.y;
}

TEST_F(ClinicProps, TheClinicsNameBoardIsInThePlayersLanguage) {
    for (const int language : {0, 1}) {
        g().languages.ZQ_TEXTLANGUAGE = language;
        // The language is set before the entry and no step follows, so the board must pick its
        // frame while the room is being made. Entering the same room a second time has to pick it
        // afresh.
        world->enter(rm_clinicEXT01);
        const auto* board = world->first<BEAUT_clinicEXT01>();
        ASSERT_TRUE(board);
        EXPECT_EQ(board->frame, language);
    }
}

TEST_F(ClinicProps, TheScansWaitOutAChaseAndThePosterIsReadFromBelow) {
    auto& j = enterWithJohn(rm_clinic04, 470, 283);
    // The room's own trigger is removed so that the chase begins and ends just when the test makes
    // and destroys its jeffrey.
    world->destroy<clinic04JeffreyTrig>();
    j.x = 470;
    j.y = 283;
    step();
    EXPECT_TRUE(world->exists<CL_ultrasound01>());
    j.x = 900;
    j.y = 700;
    // He is made 300 px to the right and 200 px below John, so that he counts as a chase without
    // catching him in the one step taken.
    world->create<jeffrey>(1200, 900);
    step();
    EXPECT_TRUE(world->exists<CL_ultrasound01>()) << "during a chase it neither goes nor comes";
    world->destroy<jeffrey>();
    step();
    EXPECT_FALSE(world->exists<CL_ultrasound01>());
    world->destroy<chapter3::john>();
    for (const double y : {790.0, 820.0}) {
        // In the porch beside the wall it hangs on.
        auto& k = enterWithJohn(rm_clinicEXT01, 575, y);
        world->destroy<trafficHANDLER>();
        k.x = 575;
        k.y = y;
        step();
        // The poster opens only for a John standing lower than y 797: 790 is too high, 820 is low
        // enough.
        EXPECT_EQ(world->exists<CL_BeelzeFest>(), y > 797) << y;
        world->destroy<chapter3::john>();
    }
}

} // namespace

namespace {

TEST_F(Clinic, TheDayEndsInTheDreamOfTheSecondNight) {
    enterWithJohn(rm_clinic02, 648, 600);
    auto& end = world->create<B1aOutroHANDLER>(0, 0);
    steps(B1aOutroHANDLER::fadesAt);
    EXPECT_TRUE(world->exists<shell::fadeToBlack>());
    EXPECT_EQ(ch3().DAY, 1);
    // Together with the fadesAt steps before, this stops one short of dreamsAt, and the single
    // step after it must make the change. The day has to stay 1 through the start of the fade and
    // turn with the room.
    steps(B1aOutroHANDLER::dreamsAt - B1aOutroHANDLER::fadesAt - 1);
    // The handler is read here, while its room still stands, and not again after the change of
    // room.
    EXPECT_EQ(end.t, B1aOutroHANDLER::dreamsAt - 1);
    step();
    EXPECT_EQ(world->room(), rm_1986_ritualroom2);
    EXPECT_EQ(ch3().DAY, 2);
    EXPECT_EQ(ch3().CH3_AUDIOGROUP, 11);
}

} // namespace

namespace {

TEST_F(Clinic, FoundOnTheGurneyHeLiesInHisBloodThrownEitherSide) {
    auto& j = enterWithJohn(rm_clinicB1b, 500, 400);
    world->create<johnGurney>(500, 400);
    j.x = 500;
    j.y = 400;
    // The death is called directly and no step follows, so the blood is measured exactly where it
    // was thrown.
    gurneyDeath(*world);
    EXPECT_FALSE(world->exists<johnGurney>());
    const auto* body = world->first<johnGurneyKill>();
    ASSERT_NE(body, nullptr);
    std::vector<std::pair<double, double>> blood;
    world->each<demonBloodSplat>([&](demonBloodSplat& b) { blood.emplace_back(b.x, b.y); });
    // One splat lies on the body itself, one 40 px left and one 50 px right of the gurney at (500,
    // 400), both 20 px lower. Comparing whole lists also fixes their number and the order in which
    // the world visits them.
    const std::vector<std::pair<double, double>> thrown{{body->x, body->y}, {460, 420}, {550, 420}};
    EXPECT_EQ(blood, thrown);
}

} // namespace
