// The Harrow Building's elevator: the cabin's panel opens the floor panel only where and when it
// should; the panel's cursor walks its two rows; a ride closes the doors, counts the floors and
// opens them on the chosen hall; the game's seven rides in their order (and out of it), the
// friend at the seventh floor's button, the forced rides of the lights-out chain with the tune
// slowed but never stopped, Escape as the panel's Back and not the pause key, and the woman in
// the cabin.

#include "chapter3_fixture.hpp"

#include "chapter3/apartments/elevator.hpp"
#include "chapter3/apartments/elevator_friend.hpp"
#include "chapter3/core/notes.hpp"
#include "chapter3/core/death.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/overlays.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/otherworld.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/shell/sfx.hpp"

#include <string>

using namespace fixture;
using namespace chapter3;

namespace {

struct Elevator : Chapter3Test {
    /// The fast fade that opens the panel holds every choice.
    static constexpr int fadeSteps = 16;

    void SetUp() override {
        Chapter3Test::SetUp();
        ch3() = CH3State{};
    }
    elevatorHANDLER& panel() { return *world->first<elevatorHANDLER>(); }

    /// The floor panel, opened with the cabin standing at `floor`.
    void openPanel(int floor) {
        ch3().LASTROOM = ch3().DESTINATION = std::string(hallOf(floor).name);
        enterWithJohn(rm_elevatorScrn, 800, 400);
        steps(fadeSteps);
    }
    /// The cursor put on a floor's button, and the button pressed.
    void press(int floor) {
        panel().row = (floor - 1) / 5;
        panel().column = (floor - 1) % 5;
        step(Frame().press(Key::space));
        step();
    }
    int steps7() const {
        int n = 0;
        for (int s : gameSteps(*world)) n += s;
        return n;
    }
};

TEST_F(Elevator, InAtAHallsDoorsAndOutOntoTheFloorTheCabinStandsAtWithTheGameOver) {
    auto& j = enterWithJohn(rm_5F, 648, 200);
    world->sound().play(bgm_apartments_a, true);
    ch3().ELEVATORGAME0 = 1;
    crossChapter(*world, Side::up, j);
    step();
    ASSERT_EQ(world->room(), rm_INTelevator);
    EXPECT_EQ(ch3().LASTROOM, "rm_5F");
    EXPECT_EQ(ch3().DESTINATION, "rm_5F");
    EXPECT_TRUE(world->sound().playing(bgm_elevator_a));
    EXPECT_FALSE(world->sound().playing(bgm_apartments_a));
    EXPECT_EQ(ch3().ELEVATORGAME0, 1);
    EXPECT_DOUBLE_EQ(j.x, 648);
    EXPECT_DOUBLE_EQ(j.y, 360);
    // Straight out again, with every step of the game taken: he comes out behind the building,
    // and the game is over.
    for (int CH3State::*flag :
         {&CH3State::ELEVATORGAME0, &CH3State::ELEVATORGAME1, &CH3State::ELEVATORGAME2,
          &CH3State::ELEVATORGAME3, &CH3State::ELEVATORGAME4, &CH3State::ELEVATORGAME5,
          &CH3State::ELEVATORGAME6, &CH3State::STRANGEWOMAN})
        ch3().*flag = 1;
    crossChapter(*world, Side::up, j);
    step();
    ASSERT_EQ(world->room(), rm_OWF);
    EXPECT_EQ(steps7(), 0);
    EXPECT_EQ(ch3().STRANGEWOMAN, 0);
    EXPECT_DOUBLE_EQ(j.x, 648);
    EXPECT_DOUBLE_EQ(j.y, 350);
    EXPECT_EQ(j.sprite, spr_johnDOWN);
    EXPECT_TRUE(world->exists<shell::blackDelay>());
    EXPECT_TRUE(world->sound().playing(bgm_apartments_a));
    EXPECT_FALSE(world->sound().playing(bgm_elevator_a));
}

TEST_F(Elevator, TheCursorWalksTheTwoRowsAndStaysAtTheEnds) {
    openPanel(3);
    const struct {
        Key key;
        int row, column;
        bool clicks;
    } moves[] = {
        {Key::left, 0, 0, true},  {Key::up, 0, 0, false},   {Key::right, 0, 1, true},
        {Key::right, 0, 2, true}, {Key::right, 0, 3, true}, {Key::right, 0, 4, true},
        {Key::right, 1, 0, true}, {Key::left, 0, 4, true},  {Key::down, 1, 4, true},
        {Key::down, 1, 4, false}, {Key::right, 1, 4, true}, {Key::up, 0, 4, true},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(std::to_string(m.row) + "," + std::to_string(m.column));
        world->sound().stopAll();
        step(Frame().press(m.key));
        EXPECT_EQ(panel().row, m.row);
        EXPECT_EQ(panel().column, m.column);
        EXPECT_EQ(world->sound().playing(sfx_menusel), m.clicks);
        step();
    }
    // The cursor stands at its button's place, in either language.
    EXPECT_DOUBLE_EQ(panel().cursorX, 1058);
    EXPECT_DOUBLE_EQ(panel().cursorY, 860);
    EXPECT_TRUE(draws("Which floor?"));
}

TEST_F(Elevator, ARideClosesTheDoorsCountsTheFloorsAndOpensOnTheChosenHall) {
    openPanel(3);
    press(6);
    auto& p = panel();
    EXPECT_EQ(p.doors, elevatorHANDLER::Doors::closing);
    EXPECT_EQ(world->first<elevatorButtons>()->frame, 6);
    // 26 steps shut the doors; each floor takes 30 and the display shows it as it passes.
    steps(24);
    EXPECT_EQ(p.doors, elevatorHANDLER::Doors::travelling);
    EXPECT_LE(world->first<R_elevatorDoor>()->x, 384);
    EXPECT_GE(world->first<L_elevatorDoor>()->x, 379);
    steps(30);
    EXPECT_EQ(world->first<floorNumDisplay>()->frame, 4);
    EXPECT_FALSE(draws("Which floor?"));
    const int rest = stepsUntil(rm_INTelevator, 400);
    // Shutting, three floors, opening (the first of its steps the arrival's), lingering.
    EXPECT_EQ(2 + 24 + 30 + rest, 26 + 90 + 26 + 8);
    EXPECT_EQ(ch3().LASTROOM, "rm_6F");
    EXPECT_EQ(ch3().DESTINATION, "rm_6F");
    EXPECT_DOUBLE_EQ(john()->x, 800);
    EXPECT_DOUBLE_EQ(john()->y, 400);
    EXPECT_EQ(john()->canmove, 1);
    EXPECT_DOUBLE_EQ(john()->alpha, 1);
}

TEST_F(Elevator, BackAndTheCurrentFloorReturnAtOnceAndKeepTheGame) {
    for (const bool back : {true, false}) {
        SCOPED_TRACE(back ? "Escape" : "the current floor");
        ch3().ELEVATORGAME0 = 1;
        openPanel(4);
        if (back)
            step(Frame().press(Key::escape));
        else
            press(4);
        EXPECT_EQ(world->room(), rm_INTelevator);
        EXPECT_EQ(ch3().ELEVATORGAME0, 1);
        EXPECT_EQ(ch3().LASTROOM, "rm_4F");
        // Escape is the panel's Back: the same press does not freeze the world behind it, so
        // John walks on in the cabin.
        step();
        ASSERT_NE(john(), nullptr);
        EXPECT_EQ(john()->canmove, 1);
        EXPECT_EQ(world->first<pauseHANDLER>()->pausestate, 0);
    }
}

TEST_F(Elevator, OnThePanelOnlyStartPauses) {
    shell::globals(*world).GPSLOT = 0;
    openPanel(2);
    step(Frame().padPress(0, PadButton::start));
    EXPECT_EQ(world->first<pauseHANDLER>()->pausestate, 1);
    EXPECT_EQ(world->room(), rm_elevatorScrn);
}

TEST_F(Elevator, SevenRidesInTheirOrderWinTheGameAndTheLastLightsTen) {
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(seed);
        world->random().seed_with(static_cast<std::uint64_t>(seed));
        ch3() = CH3State{};
        int at = 1;
        for (const GameRide& r : gameRides) {
            ASSERT_EQ(at, r.from);
            openPanel(at);
            press(r.button);
            EXPECT_EQ(world->first<elevatorButtons>()->frame, r.to);
            bool womanSeen = false;
            while (world->room() == rm_elevatorScrn) {
                womanSeen = womanSeen || world->exists<elevatorStrangeWoman>();
                step();
            }
            // She stands in the fifth floor's doorway only when she came up at the sixth.
            if (r.to == 5) {
                EXPECT_EQ(womanSeen, ch3().STRANGEWOMAN == 1);
            }
            at = r.to;
        }
        EXPECT_EQ(steps7(), 7);
        EXPECT_EQ(ch3().LASTROOM, "rm_10F");
        EXPECT_TRUE(log.has("Final step complete! Next stop: UNSEEN WORLD!"));
        // In the cabin she stands at its middle, or the cabin is empty.
        step();
        EXPECT_EQ(world->exists<elevatorWoman>(), ch3().STRANGEWOMAN == 1);
    }
}

TEST_F(Elevator, ARideOutOfOrderStartsTheGameOver) {
    const struct {
        const char* what;
        int from, button, to;
    } cases[] = {
        {"a button never in the game", 6, 3, 3},
        {"a button of the game from the wrong floor", 6, 10, 10},
        {"the first floor's button out of turn", 6, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ch3() = CH3State{};
        ch3().ELEVATORGAME0 = ch3().ELEVATORGAME1 = ch3().ELEVATORGAME2 = 1;
        openPanel(c.from);
        press(c.button);
        EXPECT_EQ(steps7(), 0);
        EXPECT_EQ(panel().destinationFloor, c.to);
        EXPECT_TRUE(log.has("ELEVATOR GAME RESET!"));
    }
}

TEST_F(Elevator, TheSeventhFloorsButtonFlickersTheFriendInAndRidesNowhere) {
    ch3().ELEVATORGAME0 = 1;
    openPanel(4);
    bool friendSeen = false;
    for (int n = 0; n < 15; ++n) {
        press(7);
        EXPECT_EQ(panel().doors, elevatorHANDLER::Doors::open);
        EXPECT_TRUE(world->sound().playing(sfx_elevator7F));
        const double pitch = world->sound().pitch(sfx_elevator7F);
        EXPECT_GE(pitch, 0.75);
        EXPECT_LE(pitch, 1.2);
        friendSeen = friendSeen || world->exists<elevatorFriend>();
    }
    EXPECT_TRUE(friendSeen);
    EXPECT_EQ(ch3().ELEVATORFRIEND, 1);
    EXPECT_EQ(ch3().ELEVATORGAME0, 1);
    // Once the chime has died the black and the friend are gone.
    for (int n = 0; n < 200 && world->sound().playing(sfx_elevator7F); ++n) step();
    step();
    EXPECT_FALSE(world->exists<shell::plainBlack>());
    EXPECT_FALSE(world->exists<elevatorFriend>());
}

TEST_F(Elevator, AForcedRideGoesToTheFourthFloorWithTheTuneSlowedButNeverStopped) {
    const struct {
        int from;
        int length;
    } cases[] = {{4, 0}, {6, 2}, {9, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        ch3() = CH3State{};
        ch3().SACRIFICE = 1;
        openPanel(c.from);
        world->sound().play(bgm_elevator_a, true);
        world->sound().setPitch(bgm_elevator_a, 1);
        press(9);
        EXPECT_EQ(ch3().FOURTHFLOOR, 1);
        EXPECT_EQ(panel().rideLength, c.length);
        bool thrall = false;
        double lowest = 1;
        while (world->room() == rm_elevatorScrn) {
            thrall = thrall || world->exists<CINE_elevatorThrall>();
            lowest = std::min(lowest, world->sound().pitch(bgm_elevator_a));
            step();
        }
        EXPECT_TRUE(thrall);
        EXPECT_GT(lowest, 0);
        EXPECT_GE(lowest, lowestForcedPitch);
        EXPECT_EQ(ch3().LASTROOM, "rm_4F");
        EXPECT_EQ(steps7(), 0);
    }
}

TEST_F(Elevator, TheCabinsPanelOpensOnlyToJohnFacingItWhileItIsHis) {
    const struct {
        const char* what;
        double x, y;
        bool facingUp;
        int fourth, lightsOn;
        bool opens;
    } cases[] = {
        {"at the panel facing it", 794, 300, true, 0, 0, true},
        {"a stride short of the wall under it", 794, 315, true, 0, 0, true},
        {"facing away", 794, 300, false, 0, 0, false},
        {"beside it", 830, 300, true, 0, 0, false},
        {"below it", 794, 320, true, 0, 0, false},
        {"after the forced ride", 794, 300, true, 1, 0, false},
        {"with the lights back", 794, 300, true, 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ch3().LASTROOM = "rm_5F";
        ch3().FOURTHFLOOR = c.fourth;
        ch3().LIGHTSON = c.lightsOn;
        auto& j = enterWithJohn(rm_INTelevator, c.x, c.y);
        j.canmove = 0;
        j.sprite = j.lastdir = c.facingUp ? spr_johnUP : spr_johnDOWN;
        EXPECT_EQ(world->first<miniButtons>()->frame, 5);
        steps(2);
        EXPECT_EQ(world->room() == rm_elevatorScrn, c.opens);
    }
}

TEST_F(Elevator, OneTapOfUpUnderThePanelOpensItWhereverItLeavesHimAtIt) {
    // A tap walks him one stride; from just below the panel that stride ends at it, and the
    // same press opens it. From farther off it only walks him nearer.
    const struct {
        double y;
        bool opens;
    } cases[] = {{300, true}, {312, true}, {325, true}, {345, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        ch3().LASTROOM = "rm_5F";
        auto& j = enterWithJohn(rm_INTelevator, 794, c.y);
        j.canmove = 1;
        j.sprite = j.lastdir = spr_johnRIGHT;
        step();
        step(Frame().press(Key::up).release(Key::up));
        steps(3);
        EXPECT_EQ(world->room() == rm_elevatorScrn, c.opens);
    }
}

TEST_F(Elevator, TheCabinWomanComesOnlyInTheGameAndHerBiteKills) {
    // Not in the game, or with her not come, the cabin is empty.
    enterWithJohn(rm_INTelevator, 800, 400);
    EXPECT_FALSE(world->exists<elevatorWoman>());
    ch3().ELEVATORGAME0 = ch3().ELEVATORGAME1 = ch3().ELEVATORGAME2 = ch3().ELEVATORGAME3 =
        ch3().ELEVATORGAME4 = ch3().ELEVATORGAME5 = ch3().STRANGEWOMAN = 1;
    enterWithJohn(rm_INTelevator, 800, 400);
    auto* her = world->first<elevatorWoman>();
    ASSERT_NE(her, nullptr);
    // She walks in to the cabin's middle and stands; the light's edge rouses her.
    steps(80);
    EXPECT_DOUBLE_EQ(her->x, elevatorWoman::standX);
    EXPECT_DOUBLE_EQ(her->y, elevatorWoman::standY);
    EXPECT_EQ(her->phase, elevatorWoman::Phase::calm);
    john()->canmove = 0;
    light()->x = her->x;
    light()->y = her->y;
    her->touch(*light());
    EXPECT_EQ(her->phase, elevatorWoman::Phase::roused);
    for (int n = 0; n < 40 && !world->exists<CINE_elevatorLadyAttack>(); ++n) step();
    EXPECT_TRUE(world->exists<CINE_elevatorLadyAttack>());
    EXPECT_EQ(her->phase, elevatorWoman::Phase::caught);
    for (int n = 0; n < 80 && !world->exists<johnkill>(); ++n) step();
    EXPECT_TRUE(world->exists<johnkill>());
    // Walking out of the cabin starts the game over and takes her away.
    resetElevatorGame(*world);
    EXPECT_EQ(steps7(), 0);
    EXPECT_FALSE(world->exists<elevatorWoman>());
}

struct StairwellFriend : Elevator {
    /// The friend hung over the stairwell, made as its room would make it; null when it is not
    /// there this time.
    elevatorFriendAggro* hang(double johnY) {
        enterWithJohn(rm_stairsR, 648, johnY);
        john()->canmove = 0;
        // The one the room hangs there is put aside: this one is made where the test sees it.
        world->destroy<elevatorFriendAggro>();
        world->create<elevatorFriendAggro>(420, 98);
        return world->first<elevatorFriendAggro>();
    }
    void readyToHunt() {
        ch3().HASCROSS = ch3().ELEVATORFRIEND = 1;
        ch3().LIGHTSOUT = 0;
    }
    elevatorFriendAggro& hunting(std::uint64_t fromSeed = 1) {
        for (std::uint64_t seed = fromSeed;; ++seed) {
            world->random().seed_with(seed);
            readyToHunt();
            if (auto* f = hang(400)) {
                for (int n = 0; n < 200 && f->phase != elevatorFriendAggro::Phase::hunting; ++n)
                    step();
                return *f;
            }
        }
    }
};

TEST_F(StairwellFriend, ItHangsThereOnAboutHalfTheVisitsAndOnlyWithTheCrossInTheLight) {
    const struct {
        const char* what;
        int cross, lightsOut, seen;
    } never[] = {
        {"without the cross", 0, 0, 1},
        {"in the dark", 1, 1, 1},
        {"before it has shown itself", 1, 0, 0},
    };
    for (const auto& c : never) {
        SCOPED_TRACE(c.what);
        int there = 0;
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            world->random().seed_with(seed);
            ch3().HASCROSS = c.cross;
            ch3().LIGHTSOUT = c.lightsOut;
            ch3().ELEVATORFRIEND = c.seen;
            there += hang(400) != nullptr;
        }
        EXPECT_EQ(there, 0);
    }
    int there = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        world->random().seed_with(seed);
        readyToHunt();
        there += hang(400) != nullptr;
    }
    EXPECT_GT(there, 10);
    EXPECT_LT(there, 30);
}

TEST_F(StairwellFriend, ItDropsOnlyOnceJohnIsUpOnItsLandingAndItsTouchKills) {
    for (std::uint64_t seed = 1;; ++seed) {
        world->random().seed_with(seed);
        readyToHunt();
        if (auto* f = hang(700)) {
            steps(200);
            EXPECT_EQ(f->phase, elevatorFriendAggro::Phase::waiting);
            break;
        }
    }
    auto& f = hunting();
    EXPECT_GT(f.y, elevatorFriendAggro::landsBelow);
    EXPECT_EQ(f.sprite, spr_elevatorFriendAggro);
    EXPECT_TRUE(f.visible);
    f.touch(*static_cast<kit::Player*>(john()));
    EXPECT_TRUE(world->exists<johnkill>());
}

TEST_F(StairwellFriend, LeftAloneItHuntsAWhileThenClimbsAway) {
    auto& f = hunting();
    john()->x = 100;
    steps(elevatorFriendAggro::huntSteps);
    EXPECT_NE(f.phase, elevatorFriendAggro::Phase::hunting);
    steps(120);
    EXPECT_FALSE(world->exists<elevatorFriendAggro>());
}

TEST_F(StairwellFriend, TheRaisedCrossBurnsItAwayAndTheEighthBurnEndsIt) {
    ch3().ELEVATORFRIENDSCORE = 6;
    auto& f = hunting();
    light()->lit = 1;
    f.touch(*light());
    EXPECT_EQ(light()->lit, 0);
    EXPECT_EQ(ch3().ELEVATORFRIENDSCORE, 7);
    EXPECT_EQ(f.phase, elevatorFriendAggro::Phase::fleeing);
    // An unraised cross does nothing to it.
    auto& g = hunting(100);
    g.touch(*light());
    EXPECT_EQ(g.phase, elevatorFriendAggro::Phase::hunting);
    light()->lit = 1;
    g.touch(*light());
    EXPECT_EQ(g.phase, elevatorFriendAggro::Phase::dying);
    steps(elevatorFriendAggro::dyingSteps + 1);
    EXPECT_FALSE(world->exists<elevatorFriendAggro>());
    EXPECT_EQ(ch3().ELEVATORFRIEND, 0);
    EXPECT_TRUE(world->exists<lore_elevatorFriend>());
}

TEST_F(Elevator, TheFriendsGlimpseIsThereOneVisitInFiveAndBlinksOutWhenJohnNearsOrRaisesTheCross) {
    enterWithJohn(rm_mortem, 200, 600);
    const auto glimpse = [&](std::uint64_t seed) -> elevatorBoi* {
        world->random().seed_with(seed);
        auto& b = world->create<elevatorBoi>(1000, 600);
        return b.alive() ? &b : nullptr;
    };
    for (std::uint64_t seed = 1; seed <= 20; ++seed)
        EXPECT_EQ(glimpse(seed), nullptr) << "never before it has shown itself at the panel";
    ch3().ELEVATORFRIEND = 1;
    int there = 0;
    elevatorBoi* kept = nullptr;
    for (std::uint64_t seed = 1; seed <= 100; ++seed)
        if (auto* b = glimpse(seed)) {
            ++there;
            if (kept)
                b->destroy();
            else
                kept = b;
        }
    EXPECT_GT(there, 8);
    EXPECT_LT(there, 35);
    ASSERT_NE(kept, nullptr);

    step();
    EXPECT_GT(kept->xscale, 0) << "turned to John on its left";
    EXPECT_FALSE(world->sound().playing(sfx_elevator7F)) << "far off, it only stands";
    john()->x = 1100;
    step();
    EXPECT_LT(kept->xscale, 0);
    EXPECT_TRUE(world->sound().playing(sfx_elevator7F));
    steps(elevatorBoi::blinkSteps);
    EXPECT_FALSE(world->exists<elevatorBoi>());

    world->sound().stop(sfx_elevator7F);
    john()->x = 200;
    elevatorBoi* lit = nullptr;
    for (std::uint64_t seed = 1; !lit && seed <= 100; ++seed) lit = glimpse(seed);
    ASSERT_NE(lit, nullptr);
    lit->touch(*light());
    EXPECT_EQ(lit->byebye, 0) << "the cross lowered does nothing";
    light()->lit = 1;
    lit->touch(*light());
    EXPECT_EQ(lit->byebye, 1);
    EXPECT_TRUE(world->sound().playing(sfx_elevator7F));
}

} // namespace
