// The sanctum's first halls: the goat door and its line, the blind ones' hunt and flight, her
// image that opens their hall, the three gates of the deeds, and the figures the dark drops
// behind John.

#include "chapter2/cemetery_fixture.hpp"

#include "chapter1/mode.hpp"
#include "chapter2/mode.hpp"

#include "shell/mode.hpp"
#include "shell/text.hpp"

#include "chapter2/cemetery/props.hpp"
#include "chapter2/church/scarecrow.hpp"
#include "chapter2/demons/family.hpp"
#include "chapter2/lines.hpp"
#include "chapter2/sanctum/blind_one.hpp"
#include "chapter2/sanctum/props.hpp"
#include "chapter2/sanctum/scares.hpp"

#include "assets/chapter2/sanctum.hpp"
#include "assets/chapter2/sprites.hpp"

using namespace fixture;
using namespace chapter2;

namespace {

struct Sanctum : CemeteryTest {
    void SetUp() override {
        CemeteryTest::SetUp();
        // The goat door's line is chapter 1's: both chapters' voices are heard.
        static const std::array modes{chapter1::chapter1Mode(), chapter2::chapter2Mode()};
        shell::setModes(modes);
        shell::LOC_initLanguage(*world, shell::english, shell::english);
    }
    Frame holding(Key k) { return Frame().hold(k); }
    /// Walks John one way until `until` holds or the room changes; false if it never held.
    template <class Until> bool walk(Key k, Until until, int limit = 200) {
        const RoomId room = world->room();
        for (int i = 0; i < limit && world->room() == room; ++i) {
            if (until()) return true;
            steps(1, holding(k).frame);
        }
        return until();
    }
};

TEST_F(Sanctum, TheGoatDoorSaysItIsLockedOnceAVisitAndHoldsJohnWhileItSpeaks) {
    world->enter(rm_CH2_sanct_entrance);
    auto& john = world->create<CH2_john>(648, 300);
    world->create<CH2_holy>(648, 300);
    Ref<CH2_baphDoor> door = *world->first<CH2_baphDoor>();
    ASSERT_TRUE(walk(Key::up, [&] { return world->exists<CH2_john_itslocked>(); }))
        << "he walked up the hall into the door";
    steps(2, holding(Key::down).frame);
    EXPECT_EQ(john.canmove, 0) << "held while he says it";
    const double heldAt = john.y;
    EXPECT_TRUE(walk(
        Key::down, [&] { return !world->exists<CH2_john_itslocked>(); }, 300));
    steps(5, holding(Key::down).frame);
    EXPECT_EQ(john.canmove, 1);
    EXPECT_GT(john.y, heldAt) << "free again once it is said";
    // Into the door again: nothing more is said this visit, and it stays shut.
    walk(
        Key::up, [] { return false; }, 60);
    EXPECT_FALSE(world->exists<CH2_john_itslocked>());
    EXPECT_TRUE(door);
    EXPECT_EQ(ch2().CH2_BAPHDOOR, 0);
    EXPECT_GT(john.y, 0) << "the shut doorway is stone";
    // A new visit hears it again.
    world->enter(rm_CH2_sanct_entrance);
    john.x = 648;
    john.y = 300;
    EXPECT_TRUE(walk(Key::up, [&] { return world->exists<CH2_john_itslocked>(); }));
}

TEST_F(Sanctum, WithTheKeyTheDoorOpensEvenIfJohnStepsAwayAndStaysOpen) {
    ch2().CH2_HASKEY = 1;
    world->enter(rm_CH2_sanct_entrance);
    auto& john = world->create<CH2_john>(648, 300);
    world->create<CH2_holy>(648, 300);
    Ref<CH2_baphDoor> door = *world->first<CH2_baphDoor>();
    ASSERT_TRUE(walk(Key::up, [&] { return door->frameSpeed > 0; })) << "the key turned";
    EXPECT_TRUE(world->sound().playing(sfx_CH2_castSymbols));
    EXPECT_FALSE(world->exists<CH2_john_itslocked>());
    walk(
        Key::down, [&] { return !door; }, 60);
    EXPECT_FALSE(door) << "it ground open with him gone from it";
    EXPECT_EQ(ch2().CH2_BAPHDOOR, 1);
    EXPECT_EQ(ch2().CH2_HASKEY, 1) << "the key is not used up";
    EXPECT_EQ(world->first<CH2_COLL_sanct_entrance>()->frame, CH2_COLL_sanct_entrance::open);
    // Up through the doorway, and out of the hall at its head.
    john.x = 648;
    walk(
        Key::up, [] { return false; }, 120);
    EXPECT_EQ(world->room(), rm_CH2_sanct_MiriamEncounter);
    // Back again, the door is gone and the doorway stays open.
    world->enter(rm_CH2_sanct_entrance);
    EXPECT_FALSE(world->exists<CH2_baphDoor>());
    EXPECT_EQ(world->first<CH2_COLL_sanct_entrance>()->frame, CH2_COLL_sanct_entrance::open);
}

TEST_F(Sanctum, ABlindOneFleesTheAuraTwiceAsFastWhenLitAndHuntsAgainFarOff) {
    auto& p = enterWith(rm_CH2_sanct_key, 300, 540);
    p.lastdir = spr_CH2_johnRIGHT;
    auto& blind = world->create<CH2_blindOne>(700, 540);
    steps(1);
    EXPECT_EQ(blind.phase, CH2_blindOne::Phase::hunting);
    EXPECT_NEAR(blind.x, 695, 0.5) << "it closes at 5 px a step";
    EXPECT_EQ(blind.xscale, 1) << "its face turned to him, on its left";
    for (int i = 0; i < 200 && blind.phase == CH2_blindOne::Phase::hunting; ++i) steps(1);
    ASSERT_EQ(blind.phase, CH2_blindOne::Phase::fleeing) << "the unlit aura met it";
    ASSERT_TRUE(playerAlive()) << "it met his cross before it met him";
    cross().lit = 0;
    double was = blind.x;
    steps(1);
    EXPECT_NEAR(blind.x - was, 15, 0.5);
    EXPECT_GT(blind.frameSpeed, 0) << "it scrambles";
    was = blind.x;
    steps(1, Frame().press(Key::space).frame);
    ASSERT_EQ(cross().lit, 1);
    EXPECT_NEAR(blind.x - was, 30, 0.5) << "the raised cross drives it twice as hard";
    for (int i = 0; i < 60 && blind.phase == CH2_blindOne::Phase::fleeing; ++i) steps(1);
    EXPECT_EQ(blind.phase, CH2_blindOne::Phase::hunting);
    EXPECT_GT(engine::World::boxDistance(blind, p.x, p.y), CH2_blindOne::calmAt);
}

TEST_F(Sanctum, ABlindOneKillsWhatItCatchesWhileItHuntsAndNeverWhileItFlees) {
    auto& p = enterWith(rm_CH2_sanct_key, 600, 540);
    world->destroy<CH2_holy>();
    auto& blind = world->create<CH2_blindOne>(600, 540);
    blind.phase = CH2_blindOne::Phase::fleeing;
    blind.touch(p);
    EXPECT_TRUE(playerAlive());
    blind.phase = CH2_blindOne::Phase::hunting;
    blind.touch(p);
    EXPECT_FALSE(playerAlive());
    steps(1);
    EXPECT_EQ(blind.frame, 0) << "with no one to hunt it stands";
}

TEST_F(Sanctum, HerImageTakesSixtyOneLitStepsAndOpensTheBlindOnesHallForGood) {
    enterWith(rm_CH2_sanct_blindOnes, 648, 400, true);
    auto* image = world->first<CH2_MiriamImage>();
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(world->exists<CH2_barrierRIGHT>());
    EXPECT_EQ(world->first<CH2_deadHand>()->alpha, 1) << "the hand shows while the way is sealed";
    for (int i = 0; i < 60; ++i) image->touch(lit());
    EXPECT_EQ(ch2().CH2_MIRIAMIMAGE, 0);
    image->touch(lit());
    EXPECT_EQ(ch2().CH2_MIRIAMIMAGE, 1);
    EXPECT_FALSE(world->exists<CH2_barrierRIGHT>());
    EXPECT_FALSE(world->exists<CH2_deadHand>());
    EXPECT_TRUE(world->exists<CH2_loreSpook>());
    world->enter(rm_CH2_sanct_blindOnes);
    EXPECT_FALSE(world->exists<CH2_MiriamImage>());
    EXPECT_FALSE(world->exists<CH2_barrierRIGHT>());
    EXPECT_FALSE(world->exists<CH2_deadHand>());
}

TEST_F(Sanctum, EachRitualGateStandsUntilItsDeedIsDone) {
    struct Case {
        int CH2State::*deed;
        engine::Type gate;
    };
    const Case cases[] = {{&CH2State::CH2_STALKER, engine::Type::of<CH2_ritualGate01>()},
                          {&CH2State::CH2_CONFESSIONDEMON, engine::Type::of<ritualGate02>()},
                          {&CH2State::CH2_MURDER, engine::Type::of<CH2_ritualGate03>()}};
    world->enter(rm_CH2_sanct_ritualGates);
    for (const Case& c : cases) EXPECT_TRUE(world->exists(c.gate)) << c.gate.name();
    for (const Case& done : cases) {
        ch2() = CH2State{};
        ch2().*done.deed = 1;
        world->enter(rm_CH2_sanct_ritualGates);
        for (const Case& c : cases) EXPECT_EQ(world->exists(c.gate), &c != &done) << c.gate.name();
    }
}

TEST_F(Sanctum, TheSpawnerDropsBehindJohnByHisFacingOneOfAKindAtATime) {
    auto& p = enterWith(rm_CH2_sanct_key, 648, 600);
    world->destroy<CH2_spawnBoisHANDLER>();
    world->destroy<CH2_key>();
    auto& hand = world->create<CH2_spawnBoisHANDLER>(0, 0);
    struct Case {
        engine::SpriteId facing;
        double bx, by;
    };
    const Case facings[] = {{spr_CH2_johnUP, 648, 870},
                            {spr_CH2_johnDOWN, 648, 330},
                            {spr_CH2_johnRIGHT, 378, 600},
                            {spr_CH2_johnLEFT, 918, 600}};
    for (const Case& c : facings) {
        p.lastdir = c.facing;
        hand.spookTimer = 0;
        steps(1);
        EXPECT_EQ(hand.spawnx, c.bx);
        EXPECT_EQ(hand.spawny, c.by);
        EXPECT_TRUE(hand.spookTimer == 29 || hand.spookTimer == 44 || hand.spookTimer == 59);
        EXPECT_EQ(std::abs(hand.runChildx - p.x) + std::abs(hand.runChildy - p.y), 250 + 225);
    }
    // With a pair standing, a draw of either pair slot drops nothing more.
    world->destroy<CH2_potaThingy>();
    world->destroy<CH2_sittingThrall>();
    world->destroy<CH2_runningChild>();
    p.lastdir = spr_CH2_johnUP;
    int pairs = 0;
    for (int i = 0; i < 40; ++i) {
        world->destroy<CH2_scarePair>();
        world->create<CH2_scarePair>(200, 900).lifeSpan = 1000;
        hand.spookTimer = 0;
        steps(1);
        pairs = std::max(pairs, world->count<CH2_scarePair>());
    }
    EXPECT_EQ(pairs, 1);
}

TEST_F(Sanctum, AFigureGoesWhenJohnOrABlindOneComesNearAndTheChildStartsOnlyOnTheFloor) {
    auto& p = enterWith(rm_CH2_sanct_key, 648, 600, true);
    world->destroy<CH2_spawnBoisHANDLER>();
    Ref<CH2_scarePair> lasting = world->create<CH2_scarePair>(648, 880);
    steps(CH2_scarePair::life);
    EXPECT_TRUE(lasting);
    steps(1);
    EXPECT_FALSE(lasting) << "gone in its 31st step";
    Ref<CH2_scarePair> near = world->create<CH2_scarePair>(648, 700);
    steps(1);
    EXPECT_FALSE(near) << "he was within 75 px of it";
    world->create<CH2_blindOne>(300, 900);
    Ref<CH2_scarePair> byBlind = world->create<CH2_scarePair>(330, 900);
    EXPECT_FALSE(byBlind) << "dropped by a blind one, gone at once";

    p.lastdir = spr_CH2_johnUP;
    Ref<CH2_runningChild> child = world->create<CH2_runningChild>(900, 400);
    steps(1);
    EXPECT_EQ(child->hspeed(), -30) << "he stands left of it: it runs away across his path";
    EXPECT_FALSE(childMayStart(1120, 400)) << "its start must lie strictly inside";
    EXPECT_TRUE(childStillRuns(1120, 400)) << "but it runs on to the box's very edge";
    Ref<CH2_runningChild> short_lived = world->create<CH2_runningChild>(640, 300);
    short_lived->setHspeed(0);
    steps(CH2_runningChild::life);
    EXPECT_TRUE(short_lived);
    steps(1);
    EXPECT_FALSE(short_lived);
}

} // namespace

namespace {

TEST_F(Sanctum, EveryDoorwayOfTheHallsLeadsOntoOpenFloor) {
    // Where each way in puts John, along the stretch of the doorway he came through: the side
    // doors halfway down the walls, the stairs and the goat door in the middle of the top and
    // bottom, and the whole foot of the entrance where he climbs out of the last drain.
    struct Arrival {
        RoomId room;
        bool alongX; ///< the arrival runs along x at `at` in y, else along y at `at` in x
        double at, from, to;
    };
    const Arrival arrivals[] = {
        {rm_CH2_sanct_entrance, true, 864, 170, 1120},    // from the card
        {rm_CH2_sanct_entrance, false, 1120, 472, 675},   // back from the blind ones
        {rm_CH2_sanct_entrance, true, 216, 567, 729},     // back down the goat door's stair
        {rm_CH2_sanct_blindOnes, false, 174, 472, 675},   // in from the entrance
        {rm_CH2_sanct_blindOnes, false, 1120, 472, 675},  // back from the key room
        {rm_CH2_sanct_key, false, 174, 472, 675},         // in from the blind ones
        {rm_CH2_sanct_key, true, 216, 567, 729},          // down from the ritual room
        {rm_CH2_sanct_ritualGates, true, 864, 567, 729}}; // up the stair
    ch2().CH2_BAPHDOOR = 1;
    ch2().CH2_MIRIAMIMAGE = 1;
    const auto walls = engine::Type::of<CH2_COLL>();
    for (const Arrival& a : arrivals) {
        world->enter(a.room);
        auto& john = world->create<CH2_john>(0, 0);
        for (double along = a.from; along <= a.to; along += 8) {
            const double x = a.alongX ? along : a.at, y = a.alongX ? a.at : along;
            EXPECT_FALSE(world->placeMeeting(john, x, y, walls))
                << a.room.name << ": in a wall at " << x << ", " << y;
        }
    }
}

} // namespace
