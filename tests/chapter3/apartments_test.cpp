// The Harrow Building's common rooms: the first way in through the card and the two dark rooms
// that start the music and save, the stems brought in by the day's flags and silenced while
// locked, the stairwells' landings by the corridor John came from, the seventh floor's loop,
// the car that parks and asks "Leave?", the locked maintenance door, and the lobby shut in the
// dark.

#include "chapter3_fixture.hpp"

#include "chapter3/apartments/apartments.hpp"
#include "chapter3/apartments/building.hpp"

#include "chapter3/core/cards.hpp"
#include "chapter3/core/effects.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/overlays.hpp"
#include "shell/text.hpp"

#include "tools/devtool/building.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/rooms.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

// Rooms are crossed here without walking to their edges: a test names the room, the spot and the
// side, and the y it picks matters, since a stairwell chooses its floor by it.
struct Building3 : Chapter3Test {
    // As the tests below find them, a sounds with no flag set, b waits for KEYSAVE and c for
    // SEALACTIVATED, while d is still silent with both of those set.
    const engine::SoundId stems[4] = {bgm_apartments_a, bgm_apartments_b, bgm_apartments_c,
                                      bgm_apartments_d};
    /// Crosses `side` of the room John stands in at (x, y) and lets the room change.
    void crossAt(engine::RoomId room, double x, double y, Side side) {
        auto& j = enterWithJohn(room, x, y);
        // Called directly, so John's x need not touch the edge. The step after it lets the change
        // of room be seen by the caller.
        crossChapter(*world, side, j);
        step();
    }
};

TEST_F(Building3, TheFirstWayInShowsTheCardStartsTheStemsAndSavesOnTheWayToTheLobby) {
    auto& j = enterWithJohn(rm_APText, 648, 330);
    ch3().PARKOUTSIDEAPTS = 1;
    // This second entry runs the room's start with John already present and the car counted as
    // parked, so the arrival by car does not hold him.
    world->enter(rm_APText);
    crossChapter(*world, Side::up, j);
    // Checked before the step because the crossing itself sets the flag; the room is looked at
    // after the step.
    EXPECT_EQ(ch3().ENTERAPTS, 1);
    step();
    ASSERT_EQ(world->room(), rm_MM);
    EXPECT_EQ(ch3().LASTROOM, "rm_APText");
    // The two dark rooms pass on at once, the change each asks for taken as it starts.
    while (world->room() == rm_MM) step();
    EXPECT_EQ(world->room(), rm_1F);
    EXPECT_EQ(ch3().CH3_AUDIOGROUP, 1);
    EXPECT_EQ(j.x, 648);
    EXPECT_EQ(j.y, 769);
    for (const auto stem : stems) EXPECT_TRUE(world->sound().playing(stem));
    EXPECT_EQ(world->sound().gain(bgm_apartments_a), 1);
    EXPECT_EQ(world->sound().gain(bgm_apartments_b), 0) << "locked until the key is saved";
    // at() throws when no such file was written, so a missing save fails the test here.
    const std::string& saved = user.files.at("sav_CH3.csv");
    // Room, x and y stand on lines of their own. The position is the lobby's, 648 and 769 as
    // checked above, although the room named is the dark one.
    EXPECT_NE(saved.find("rm_initSave\n648\n769\n"), std::string::npos)
        << "the save names the room it was written in";

    // The second time, the door leads straight in.
    crossAt(rm_APText, 648, 330, Side::up);
    // ENTERAPTS is still 1, so the same door now takes one step to reach the lobby, with no rm_MM
    // between.
    EXPECT_EQ(world->room(), rm_1F);
    EXPECT_EQ(j.y, 769);
    EXPECT_TRUE(world->exists<shell::blackScrn>());
    crossAt(rm_1F, 648, 1060, Side::down);
    EXPECT_EQ(world->room(), rm_APText);
    EXPECT_EQ(j.x, 648);
    EXPECT_EQ(j.y, 410);
}

TEST_F(Building3, TheStemsAreSilencedWhileLockedAndKeepTheirGainOnceOpen) {
    auto& snd = world->sound();
    // 0.6 is neither silence nor full gain, so a gain left alone can be told from one that was
    // reset.
    snd.setGain(bgm_apartments_b, 0.6);
    snd.setGain(bgm_apartments_c, 0.6);
    ch3().KEYSAVE = 1;
    enterWithJohn(rm_1F, 648, 600);
    world->enter(rm_1F);
    EXPECT_TRUE(snd.playing(bgm_apartments_a));
    EXPECT_EQ(snd.gain(bgm_apartments_b), 0.6) << "open: as it was";
    EXPECT_EQ(snd.gain(bgm_apartments_c), 0) << "locked: silenced";

    // Lisa's flat fades the open ones up; its row is the flat's, called by its start code.
    snd.stopAll();
    // KEYSAVE is still 1 from above, so b and c are both open now and d is the one left locked.
    ch3().SEALACTIVATED = 1;
    stemsFadingIn(*world);
    // 75 steps for five seconds makes 15 steps a second, enough for c to climb to full from the 0
    // it was silenced at.
    steps(75); // five seconds
    EXPECT_NEAR(snd.gain(bgm_apartments_c), 1, 0.01);
    EXPECT_EQ(snd.gain(bgm_apartments_d), 0);

    // The sad theme, the dark, and a lobby entered without John start no stems.
    struct Case {
        const char* what;
        bool sad, dark, john;
    };
    // Every row spoils one condition and leaves the other two good, so a failing row names the
    // condition that is no longer heeded.
    for (const Case c : {Case{"sad", true, false, true}, Case{"dark", false, true, true},
                         Case{"no John", false, false, false}}) {
        SCOPED_TRACE(c.what);
        snd.stopAll();
        if (c.sad) snd.play(bgm_CHIII_sad, true);
        ch3().LIGHTSOUT = c.dark;
        // Inactive Johns go too; one left over from an earlier row would make the "no John" row
        // meaningless.
        world->destroyWithInactive<chapter3::john>();
        if (c.john) world->create<chapter3::john>(648, 600);
        world->enter(rm_1F);
        // Stem a is the one to ask about: it needs no flag and did sound on the plain entry above.
        EXPECT_FALSE(snd.playing(bgm_apartments_a));
    }
}

TEST_F(Building3, AStairwellLeadsByItsLandingToTheFloorOfTheCorridorJohnCameFrom) {
    struct Case {
        engine::RoomId from, stairs;
        double y;
        std::string_view arrives;
        double x;
    };
    // The same stairwell room serves several floors, so y alone cannot decide. At 600 the upper
    // landing leads from rm_2A to rm_3A but from rm_9B to rm_10B. A smaller y is higher up: 623
    // still counts as the upper landing, and 624 already as the lower, which takes rm_10B down to
    // rm_9B. On the lower landing rm_1B leads back to itself.
    const Case cases[] = {
        {rm_2A, rm_stairsL, 700, "rm_2A", 174},
        {rm_2A, rm_stairsL, 600, "rm_3A", 174},
        {rm_3A, rm_stairsL, 700, "rm_2A", 174},
        {rm_3A, rm_stairsL, 623, "rm_3A", 174}, // 623 is the upper landing
        {rm_9B, rm_stairsR, 600, "rm_10B", 1120},
        {rm_10B, rm_stairsR, 624, "rm_9B", 1120},
        {rm_1B, rm_stairsR, 800, "rm_1B", 1120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from.name) + " " + std::to_string(c.y));
        // A left stairwell is entered over the corridor's left edge and left over its own right
        // edge; a right one is the mirror of that.
        const bool left = c.stairs == rm_stairsL;
        crossAt(c.from, left ? 20 : 1280, 500, left ? Side::left : Side::right);
        ASSERT_EQ(world->room(), c.stairs);
        EXPECT_EQ(ch3().LASTROOM, c.from.name);
        // John is set down afresh in the stairwell for this crossing, so the floor he reaches
        // rests on LASTROOM, written on the way in, and on his y.
        crossAt(c.stairs, left ? 1280 : 20, c.y, left ? Side::right : Side::left);
        EXPECT_EQ(roomName(), c.arrives);
        EXPECT_EQ(john()->x, c.x);
        EXPECT_EQ(john()->y, c.y);
    }

    // From a corridor the stairwell does not join, the upper landing leads back to it and the
    // lower one nowhere, John put at the side he would come out at all the same.
    ch3().LASTROOM = "rm_1A";
    crossAt(rm_stairsL, 1280, 600, Side::right);
    EXPECT_EQ(world->room(), rm_1A);
    // Written again so that this crossing does not depend on what the one before left in LASTROOM.
    ch3().LASTROOM = "rm_1A";
    crossAt(rm_stairsL, 1280, 700, Side::right);
    EXPECT_EQ(world->room(), rm_stairsL);
    EXPECT_EQ(john()->x, 174);
}

TEST_F(Building3, TheSeventhFloorRunsRoundIntoItself) {
    crossAt(rm_7A, 20, 500, Side::left);
    EXPECT_EQ(world->room(), rm_7A);
    // That is 1120, the x at which the right-hand stairwells also let him out.
    EXPECT_EQ(john()->x, 1296 - 176);
    crossAt(rm_7A, 1280, 500, Side::right);
    EXPECT_EQ(world->room(), rm_7F);
    crossAt(rm_7F, 1280, 500, Side::right);
    EXPECT_EQ(world->room(), rm_7B);
    crossAt(rm_7B, 1280, 800, Side::right);
    EXPECT_EQ(world->room(), rm_7A);
    EXPECT_EQ(john()->x, 174);
    // Still the value it had at the start: unlike the way into a stairwell, none of these four
    // crossings writes LASTROOM.
    EXPECT_EQ(ch3().LASTROOM, "rm_CH3_init") << "no stairwell was entered";
}

TEST_F(Building3, TheCarPullsInLetsJohnOutAndAsksAgainOnlyOnceHeHasSteppedAway) {
    auto& j = enterWithJohn(rm_APText, 100, 100);
    world->enter(rm_APText);
    EXPECT_EQ(ch3().DAY, 2);
    EXPECT_TRUE(user.exists("sav_CH3.csv")) << "the street saves until the car has parked";
    EXPECT_EQ(j.canmove, 0);
    EXPECT_EQ(j.alpha, 0);
    // The bound keeps a car that never parks from hanging the test; 300 steps are 20 seconds at 15
    // steps a second.
    int waited = 0;
    while (ch3().PARKOUTSIDEAPTS == 0 && waited++ < 300) step();
    ASSERT_EQ(ch3().PARKOUTSIDEAPTS, 1);
    EXPECT_EQ(j.x, aptEXTjohnCar::johnX);
    EXPECT_EQ(j.y, aptEXTjohnCar::johnY);
    EXPECT_EQ(j.canmove, 1);
    EXPECT_EQ(j.alpha, 1);
    const auto* car = world->first<aptEXTjohnCar>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->x, aptEXTjohnCar::parkedX) << "rolled its last few px to its place";
    EXPECT_EQ(car->frame, 1) << "its lamps out";
    // John has just been set down by the car, so these steps show that his standing there does not
    // count as walking up to it.
    steps(5);
    EXPECT_FALSE(world->exists<aptLeavePrompt>()) << "getting out asks nothing";

    ASSERT_TRUE(world->exists<aptCarTrig>());
    // He gets in from the road as from the pavement, by either front door: each side asks,
    // No lets him be, and it asks again only once he has stepped away.
    const auto body = car->bounds();
    // `feet` is how far John's box reaches below his y. Taking it off as well, on the pavement
    // side, puts the bottom of his box, not his y, 15 px above the car's top.
    const double byTheDoor = aptEXTjohnCar::parkedX + 20, feet = j.bounds().bottom - j.y;
    struct Approach {
        double at, away;
        const char* from;
    };
    for (const Approach side : {Approach{body.bottom + 30, body.bottom + 140, "the road"},
                                Approach{body.top - 15 - feet, body.top - 160, "the pavement"}}) {
        j.x = byTheDoor;
        j.y = side.away;
        // The step spent away is what lets the car ask again; without it the second approach would
        // follow straight on a No.
        step();
        EXPECT_FALSE(world->exists<aptLeavePrompt>()) << side.from << ": away from the car";
        j.y = side.at;
        step();
        ASSERT_TRUE(world->exists<aptLeavePrompt>()) << side.from;
        // Yes is the choice first marked, as the lone space further down shows, so No takes a move
        // to the right and then, in a step of its own, the space.
        step(Frame().press(Key::right));
        step(Frame().press(Key::space));
        EXPECT_FALSE(world->exists<aptLeavePrompt>()) << side.from;
        EXPECT_EQ(j.canmove, 1);
        steps(10);
        EXPECT_FALSE(world->exists<aptLeavePrompt>()) << side.from << ": on the spot after No";
    }
    // He still stands where he last said No, so he has to be seen away for a step before the
    // prompt can come back.
    j.y = body.bottom + 140;
    step();
    j.y = body.bottom + 30;
    step();
    ASSERT_TRUE(world->exists<aptLeavePrompt>());
    step(Frame().press(Key::space));
    // Yes sets the unlock and also writes it to its own file, apart from the chapter's save.
    EXPECT_EQ(shell::globals(*world).unlocks.UNLOCK_SHADER3, 1);
    EXPECT_TRUE(user.exists("ZQunlocks.csv"));
    EXPECT_EQ(j.alpha, 0);

    // Come back to the street later, the car stands parked and the street does not save.
    user.files.clear();
    enterWithJohn(rm_APText, 648, 410);
    world->enter(rm_APText);
    EXPECT_FALSE(user.exists("sav_CH3.csv"));
    ASSERT_NE(world->first<aptEXTjohnCar>(), nullptr);
    EXPECT_EQ(world->first<aptEXTjohnCar>()->x, aptEXTjohnCar::parkedX);
    EXPECT_TRUE(world->exists<aptCarTrig>());
}

TEST_F(Building3, TheMaintenanceDoorSaysItIsLockedOnceAVisitAndOpensToItsKey) {
    auto& j = enterWithJohn(rm_10A, 780, 400);
    world->enter(rm_10A);
    auto* door = world->first<mainDoor>();
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(world->exists<barrierUP>()) << "the doorway is shut";
    for (int i = 0; i < 30 && !world->exists<john_itslocked>(); ++i) step(Frame().hold(Key::up));
    ASSERT_TRUE(world->exists<john_itslocked>());
    // Down would walk him off the door if he were free, so the key is held to show that the line
    // holds him.
    step(Frame().hold(Key::down));
    EXPECT_EQ(j.canmove, 0) << "held while he says it";
    while (world->exists<john_itslocked>()) step(Frame().hold(Key::up));
    EXPECT_EQ(world->room(), rm_10A) << "not through the shut door";
    steps(30, Frame().hold(Key::up));
    EXPECT_FALSE(world->exists<john_itslocked>()) << "once a visit";

    ch3().MAINTKEY = 1;
    // Entering again starts a new visit with the key in hand; John is then put back where his
    // first walk began.
    world->enter(rm_10A);
    j.x = 780;
    j.y = 400;
    for (int i = 0; i < 30 && world->exists<mainDoor>(); ++i) step(Frame().hold(Key::up));
    EXPECT_FALSE(world->exists<mainDoor>());
    EXPECT_FALSE(world->exists<barrierUP>());
    EXPECT_EQ(ch3().MAINTDOOR, 1);
    EXPECT_EQ(ch3().MAINTKEY, 0);
    // With the barrier gone, the same walk up that was stopped before now carries him through the
    // doorway.
    for (int i = 0; i < 40 && world->room() == rm_10A; ++i) step(Frame().hold(Key::up));
    EXPECT_EQ(world->room(), rm_maint);
    EXPECT_EQ(ch3().MAINTSAVE, 1) << "the maintenance room saves once";
}

TEST_F(Building3, InTheDarkTheLobbysStreetDoorAndItsLiftAreShut) {
    ch3().SACRIFICE = 1;
    ch3().LIGHTSOUT = 1;
    auto& j = enterWithJohn(rm_1F, 648, 900);
    world->enter(rm_1F);
    EXPECT_TRUE(world->exists<CHIIIdemoPotaBarrier>());
    EXPECT_FALSE(world->exists<scrnwarpUP>()) << "the lift's doors are barriers";
    EXPECT_TRUE(world->exists<barrierUP>());
    steps(40, Frame().hold(Key::down));
    EXPECT_EQ(world->room(), rm_1F) << "no way out to the car";
    EXPECT_LT(j.y, 1012);
    // The walk above tries one straight line down; this asks about the other ways to the door.
    EXPECT_FALSE(devtool::streetDoorInReach({pack, *catalog})) << "nor by any way round";

    // Both flags have to turn: LIGHTSON takes the web from the street door, and LIGHTSOUT at 0
    // ends the dark.
    ch3().LIGHTSON = 1;
    ch3().LIGHTSOUT = 0;
    world->enter(rm_1F);
    EXPECT_FALSE(world->exists<CHIIIdemoPotaBarrier>());
    j.x = 648;
    j.y = 900;
    for (int i = 0; i < 40 && world->room() == rm_1F; ++i) step(Frame().hold(Key::down));
    EXPECT_EQ(world->room(), rm_APText);
}

TEST_F(Building3, TheCandlesStandByTheirMomentsAndGoOutInTheDark) {
    world->enter(rm_1F);
    struct Case {
        engine::Type type;
        int CH3State::*flag;
    };
    const Case cases[] = {{engine::Type::of<candle_preLightsOut>(), &CH3State::SEALACTIVATED},
                          {engine::Type::of<candle_sacrifice>(), &CH3State::SACRIFICE},
                          {engine::Type::of<candle_lightsOn>(), &CH3State::LIGHTSON}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.name());
        // The fresh state clears the flag of the row before and its LIGHTSOUT, so the candle can
        // be let stand by its own flag alone.
        ch3() = CH3State{};
        // Made before its moment, a candle is gone at once, with no step taken, so the pointer
        // returned is not kept.
        world->create(c.type, 100, 100);
        EXPECT_FALSE(world->exists(c.type));
        ch3().*c.flag = 1;
        auto* made = world->create(c.type, 100, 100);
        ASSERT_TRUE(world->exists(c.type));
        EXPECT_EQ(made->sprite, spr_johnCandle);
        ch3().LIGHTSOUT = 1;
        // The flame is looked at in the candle's step, so one already standing goes out without
        // being made again.
        step();
        EXPECT_EQ(made->sprite, spr_unlitCandle);
        world->destroy(c.type);
    }
}

} // namespace

namespace {

TEST_F(Building3, TheFourthFloorsCorridorShowsTheDaubedWordInTheTextsLanguageAfterTheSacrifice) {
    // Inside this test these names are the corridor's picture numbers 0, 1 and 2. They hide the
    // fixture's Frame, and the languages are written shell::english and shell::japanese to keep
    // them apart.
    enum Frame { asItWas, english, japanese };
    struct Case {
        int sacrifice;
        int language;
        int frame;
    };
    for (const Case c : {Case{0, shell::english, asItWas}, Case{0, shell::japanese, asItWas},
                         Case{1, shell::english, english}, Case{1, shell::japanese, japanese}}) {
        SCOPED_TRACE(c.sacrifice * 10 + c.language);
        // Language and flag are set before the room is entered, because the picture is checked
        // with no step taken by the test.
        shell::LOC_initLanguage(*world, c.language, shell::english);
        ch3() = CH3State{};
        ch3().SACRIFICE = c.sacrifice;
        enterWithJohn(rm_4B, 648, 600);
        const auto* corridor = world->first<BEAUT_4B>();
        ASSERT_NE(corridor, nullptr);
        EXPECT_EQ(static_cast<int>(corridor->frame), c.frame);
    }
}

} // namespace

namespace {

TEST_F(Building3, JohnGoesIntoTheLiftUnderWhatHangsBeforeItAndTheThingInTheDoorStaysOverIt) {
    ch3().SACRIFICE = 1;
    struct Case {
        engine::RoomId room;
        double y;
        double decor;
    };
    // The smaller depth is drawn in front. In rm_4F the decor is at 0 with John at y 300 and at
    // -1900 by 269; in the lobby it is still at 0 with him at 270 and has come forward by 230.
    for (const Case c : {Case{rm_4F, 300, 0}, Case{rm_4F, 269, -1900}, Case{rm_1F, 270, 0},
                         Case{rm_1F, 230, -1900}}) {
        SCOPED_TRACE(c.y);
        auto& j = enterWithJohn(c.room, 648, 600);
        // One step is taken with John far below the lift, so the change of depth has to happen
        // while he moves and not just when the room is made.
        step();
        j.y = c.y;
        step();
        const engine::Instance* decor =
            c.room == rm_4F ? static_cast<engine::Instance*>(world->first<BEAUT_4F>())
                            : world->first<BEAUT_DEMO1F>();
        ASSERT_NE(decor, nullptr);
        EXPECT_EQ(decor->depth, c.decor);
        if (c.room != rm_1F) continue;
        const auto* thing = world->first<potaThingy>();
        ASSERT_NE(thing, nullptr);
        // Away from the lift its depth follows its own y. At a y of 1066 that would be -1066,
        // behind the lamp's -1900, so it is moved to -1950, 50 in front.
        EXPECT_EQ(thing->depth, c.decor < 0 ? -1950 : -thing->y)
            << "in front of the lamp while John is under it";
    }
}

TEST_F(Building3, TheThingInTheStreetDoorAndItsWebStandOnlyFromTheSacrificeToTheLights) {
    struct Case {
        int sacrifice, lightsOn;
        bool stands;
    };
    // All four pairs of the two flags: of these, the sacrifice made and the lights not yet back is
    // the one that lets both stand.
    for (const Case c :
         {Case{0, 0, false}, Case{1, 0, true}, Case{1, 1, false}, Case{0, 1, false}}) {
        SCOPED_TRACE(c.sacrifice * 10 + c.lightsOn);
        ch3() = CH3State{};
        ch3().SACRIFICE = c.sacrifice;
        ch3().LIGHTSON = c.lightsOn;
        enterWithJohn(rm_1F, 648, 600);
        EXPECT_EQ(world->exists<potaThingy>(), c.stands);
        EXPECT_EQ(world->exists<CHIIIdemoPotaBarrier>(), c.stands);
    }
    // Made once the lights are back, the thing takes its web with it.
    ch3().SACRIFICE = 1;
    ch3().LIGHTSON = 0;
    enterWithJohn(rm_1F, 648, 600);
    ASSERT_TRUE(world->exists<CHIIIdemoPotaBarrier>());
    // The room's own thing is removed first; otherwise it would still be found below, even if the
    // new one had gone.
    world->destroy<potaThingy>();
    ch3().LIGHTSON = 1;
    // The thing decides as it is made, so both checks follow with no step between.
    world->create<potaThingy>(648, 1066);
    EXPECT_FALSE(world->exists<potaThingy>());
    EXPECT_FALSE(world->exists<CHIIIdemoPotaBarrier>());
}

} // namespace
