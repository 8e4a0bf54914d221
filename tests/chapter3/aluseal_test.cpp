// The seal of Alu and what breaks it: the right half woken by 22 lit steps and the 23rd, the
// count filled again by one step of the lowered cross; the mask and the knife holding until the
// seal is awake and then breaking their halves, whose spirit holds John and brings him to the
// door; the door scene showing what still stands and putting John back; the boss door kept
// while a half stands or John has no cross; Lisa's front door and its key.

#include "chapter3_fixture.hpp"

#include "chapter3/apartments/seals.hpp"

#include "chapter3/core/effects.hpp"
#include "chapter3/core/items.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/overlays.hpp"

#include "assets/chapter1/sfx.hpp"
#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/sprites.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

struct AluSeal : Chapter3Test {
    /// John below `thing`, turned up to it, the cross in his hand.
    chapter3::john& under(engine::Instance& thing, double below = 60) {
        auto* j = john();
        const auto box = thing.bounds();
        j->x = (box.left + box.right) / 2;
        j->y = box.bottom + below;
        j->sprite = j->lastdir = spr_johnUP;
        ch3().HASCROSS = 1;
        return *j;
    }
    /// Steps with the cross held up, until `done` or `most` steps; the steps taken.
    template <class Done> int holdUp(int most, Done done) {
        int n = 0;
        while (n < most && !done()) {
            step(Frame().hold(Key::space));
            ++n;
        }
        return n;
    }
};

TEST_F(AluSeal, TheRightHalfWakesOnTheTwentyThirdLitStepAndALoweredCrossStartsItAgain) {
    for (const int lowerAt : {0, 12}) {
        SCOPED_TRACE(lowerAt);
        ch3() = CH3State{};
        enterWithJohn(rm_INT5Aa, 648, 400);
        world->destroy<sealOfALU_a>();
        auto* b = world->first<sealOfALU_b>();
        ASSERT_NE(b, nullptr);
        under(*b);
        if (lowerAt > 0) {
            holdUp(lowerAt, [] { return false; });
            EXPECT_LT(b->hp, 22);
            step(); // one step with the button up while the cross still stands on it
            EXPECT_EQ(b->hp, 22) << "the count starts again";
        }
        const int lit = holdUp(40, [&] { return ch3().SEALACTIVATED == 1; });
        EXPECT_EQ(lit, 23);
        EXPECT_TRUE(world->sound().playing(sfx_creepyReveal));
        for (int i = 0; i < 15; ++i) step();
        EXPECT_GT(world->sound().gain(bgm_apartments_c), 0) << "stem c is coming up";
    }
}

TEST_F(AluSeal, JohnSpeaksOfTheSealOnceAVisitAndTheRightHalfNotWhileTheLeftStands) {
    auto& j = enterWithJohn(rm_INT5Aa, 648, 400);
    auto* b = world->first<sealOfALU_b>();
    ASSERT_NE(b, nullptr);
    j.x = b->bounds().right - 10;
    j.y = b->bounds().bottom;
    step();
    EXPECT_FALSE(world->exists<john_seal>()) << "the left half still stands";
    world->destroy<sealOfALU_a>();
    step();
    EXPECT_TRUE(world->exists<john_seal>());
    step();
    EXPECT_EQ(j.canmove, 0) << "held while he speaks";
    world->destroy<john_seal>();
    step();
    step();
    EXPECT_FALSE(world->exists<john_seal>()) << "once a visit";
    EXPECT_EQ(j.canmove, 1);
}

TEST_F(AluSeal, JohnWalkingUpToTheBackDoorReachesTheSealAndSpeaksOfIt) {
    // The door stops him below the drawing: the left half must still reach down to him.
    enterWithJohn(rm_INT5Aa, 600, 500);
    bool spoke = false;
    for (int i = 0; i < 200 && !spoke; ++i) {
        step(Frame().hold(Key::up));
        spoke = world->exists<john_seal>();
    }
    EXPECT_TRUE(spoke);
}

TEST_F(AluSeal, TheBreakersHoldUntilTheSealWakesThenBreakTheirHalfAndLeadToTheDoor) {
    const struct {
        RoomId room;
        engine::Type breaker;
        int CH3State::*half;
    } breakers[] = {
        {rm_INT2A, engine::Type::of<knife>(), &CH3State::SEAL_b},
        {rm_B1c, engine::Type::of<ritualMask>(), &CH3State::SEAL_a},
    };
    for (const auto& c : breakers) {
        SCOPED_TRACE(std::string(c.room.name));
        for (const int awake : {0, 1}) {
            ch3() = CH3State{};
            ch3().SEALACTIVATED = awake;
            enterWithJohn(c.room, 648, 700);
            auto* thing = world->first(c.breaker);
            ASSERT_NE(thing, nullptr);
            auto& j = under(*thing, 40);
            j.canmove = 1; // the last case's spirit held him
            const int lit = holdUp(60, [&] { return ch3().*c.half != 0; });
            if (awake == 0) {
                EXPECT_EQ(ch3().*c.half, 0) << "it cannot break before the seal wakes";
                continue;
            }
            EXPECT_EQ(lit, 23);
            EXPECT_TRUE(world->exists<loreSpook>());
            step();
            EXPECT_EQ(j.canmove, 0) << "the spirit holds him";
            const double x = j.x, y = j.y;
            for (int i = 0; i < 30 && world->room() == c.room; ++i) step();
            EXPECT_EQ(world->room(), rm_cine_AluDoor);
            EXPECT_EQ(ch3().LASTROOM, c.room.name);
            EXPECT_EQ(ch3().LASTX, x);
            EXPECT_EQ(ch3().LASTY, y);
        }
    }
}

TEST_F(AluSeal, TheDoorShowsWhatStandsBreaksTheHalfJustCleansedAndPutsJohnBack) {
    ch3().SEAL_a = 1; // the mask just cleansed; the knife's half still stands
    ch3().LASTROOM = "rm_INT2A";
    ch3().LASTX = 700;
    ch3().LASTY = 600;
    enterWithJohn(rm_cine_AluDoor, 0, 0);
    auto* a = world->first<cine_SealA>();
    auto* b = world->first<cine_SealB>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    int steps = 0;
    while (steps < 200 && world->exists<cine_SealA>()) {
        step();
        ++steps;
        EXPECT_EQ(b->alpha, 1) << "the standing half neither blinks nor goes";
    }
    EXPECT_EQ(ch3().SEAL_a, 2);
    EXPECT_EQ(ch3().SEAL_b, 0);
    EXPECT_TRUE(world->sound().playing(sfx_carCrash));
    while (world->room() == rm_cine_AluDoor && steps < 200) {
        step();
        ++steps;
    }
    EXPECT_EQ(steps, 121) << "back after the 121st step";
    EXPECT_EQ(world->room(), rm_INT2A);
    EXPECT_EQ(john()->x, 700);
    EXPECT_EQ(john()->y, 600);
    EXPECT_EQ(john()->canmove, 1);

    // Entered again with the left half broken before, that half is not there.
    ch3().SEAL_b = 1;
    world->enter(rm_cine_AluDoor);
    EXPECT_FALSE(world->exists<cine_SealA>());
    EXPECT_TRUE(world->exists<cine_SealB>());
}

TEST_F(AluSeal, TheBossDoorStandsWhileAHalfStandsOrJohnHasNoCross) {
    const struct {
        int a, b, cross;
        bool stands;
    } cases[] = {
        {0, 0, 1, true},
        {3, 0, 1, true},
        {0, 2, 1, true},
        {3, 3, 1, false},
        {1, 1, 1, false},
        // Both halves broken in the dark before the sacrifice gave the cross back: without it
        // the boss's room would save behind a shut way out.
        {3, 3, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.cross);
        ch3() = CH3State{};
        ch3().SEAL_a = c.a;
        ch3().SEAL_b = c.b;
        ch3().HASCROSS = c.cross;
        enterWithJohn(rm_INT5Aa, 648, 700);
        EXPECT_EQ(world->exists<INT5Aa_bossDoor>(), c.stands);
        EXPECT_EQ(world->exists<sealOfALU_a>(), c.a == 0);
        EXPECT_EQ(world->exists<sealOfALU_b>(), c.b == 0);
    }
}

TEST_F(AluSeal, LisasDoorOpensToTheKeyAndIsGoneForGood) {
    ch3().HASKEY = 1;
    auto& j = enterWithJohn(rm_5A, 648, 400);
    auto* door = world->first<obj_5Adoor>();
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(world->exists<barrierUP>());
    j.x = door->x + 20;
    j.y = door->bounds().bottom + 30;
    step();
    EXPECT_FALSE(world->exists<obj_5Adoor>());
    EXPECT_EQ(ch3().HASKEY, 0) << "the key is used up";
    EXPECT_EQ(ch3().LISAAPTDOOR, 1);
    EXPECT_FALSE(world->exists<barrierUP>()) << "the way in is open at once";
    world->enter(rm_5A);
    EXPECT_FALSE(world->exists<obj_5Adoor>());
}

TEST_F(AluSeal, LisasDoorOpensWhereverHeStopsAgainstItWithTheKey) {
    // He walks a whole step at a time and stops short of the barrier by up to one: whatever
    // row he sets off from, the key meets the lock.
    for (const double offset : {0.0, 2.5, 5.0, 7.5, 9.9}) {
        SCOPED_TRACE(offset);
        ch3() = CH3State{};
        ch3().HASKEY = 1;
        auto& j = enterWithJohn(rm_5A, 648, 600 + offset);
        int n = 0;
        while (world->exists<obj_5Adoor>() && n++ < 120) step(Frame().hold(Key::up));
        EXPECT_FALSE(world->exists<obj_5Adoor>()) << "stopped at y " << j.y;
        EXPECT_EQ(ch3().LISAAPTDOOR, 1);
    }
}

} // namespace
