// Lisa's back room: the greeting held for John's step past its line and cut short on a retry;
// the drive-out by 51 lit steps and 50 after; the pots counted only while Alu hides, refilled by
// the lowered cross, the right one throwing it out; Alu's pace out in the open; its touch
// riding John, whose body drifts and is pushed, kills Lisa and opens the way; its defeat.

#include "chapter3_fixture.hpp"

#include "chapter3/lisa/lisa.hpp"

#include "chapter3/core/effects.hpp"
#include "chapter3/core/warps.hpp"

#include "assets/chapter2/tunes.hpp"
#include "assets/chapter3/lisa.hpp"
#include "assets/chapter3/sprites.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

struct Boss : Chapter3Test {
    chapter3::lisa* her() { return world->first<chapter3::lisa>(); }
    chapter3::alu* demon() { return world->first<chapter3::alu>(); }
    /// Into the back room with John at its door, as he comes up from her front room.
    chapter3::john& in(double y = 864) {
        ch3().HASCROSS = 1;
        auto& j = enterWithJohn(rm_boss, 648, y);
        return j;
    }
    /// John with his raised cross on `thing`, from below.
    void litOn(engine::Instance& thing, int n, double below = 60) {
        auto* j = john();
        j->x = thing.x;
        j->y = thing.y + below;
        j->sprite = j->lastdir = spr_johnUP;
        for (int k = 0; k < n; ++k) {
            j->x = thing.x;
            j->y = thing.y + below;
            step(Frame().hold(Key::space));
        }
    }
    /// The fight under way, the greeting over.
    void fighting() {
        auto& j = in(700);
        j.x = 200;
        j.y = 900;
        her()->itson = true;
        her()->phase = lisa::Phase::hunting;
    }
};

TEST_F(Boss, TheGreetingStartsPastItsLineAndARetrySkipsIt) {
    auto& j = in();
    j.y = lisa::greetsAbove;
    step();
    EXPECT_FALSE(her()->itson) << "standing on the line starts nothing";
    j.y = lisa::greetsAbove - 0.1;
    step();
    ASSERT_TRUE(her()->itson);
    EXPECT_EQ(j.canmove, 0);
    EXPECT_TRUE(world->exists<john_LisaThankGod>());
    int steps = 0;
    while (ch3().BOSSROOMSAVE != 2 && steps < 400) {
        step();
        ++steps;
    }
    EXPECT_EQ(ch3().BOSSROOMSAVE, 2) << "heard, and saved";
    EXPECT_EQ(stepsUntil([&] { return her()->phase == lisa::Phase::hunting; }, 200) > 0, true);
    EXPECT_EQ(j.canmove, 1);

    // Back from the save: straight to its last words, which bring up the fight's tune.
    world->enter(rm_boss);
    auto& again = *john();
    again.y = 700;
    step();
    EXPECT_FALSE(world->exists<john_LisaThankGod>());
    EXPECT_TRUE(world->exists<lisa_ImNotLisa>());
    EXPECT_TRUE(world->sound().playing(tunes_basementDemon));
}

TEST_F(Boss, TheFirstDriveOutTakesFiftyOneLitStepsAndEachLaterOneFifty) {
    fighting();
    auto* l = her();
    for (const int needed : {51, 50}) {
        SCOPED_TRACE(needed);
        l->phase = lisa::Phase::hunting;
        demon()->phase = alu::Phase::inside;
        litOn(*l, needed - 1);
        EXPECT_NE(l->phase, lisa::Phase::leaving);
        litOn(*l, 1);
        EXPECT_EQ(l->phase, lisa::Phase::leaving);
        EXPECT_EQ(demon()->phase, alu::Phase::rising);
        EXPECT_EQ(l->hp, lisa::maxhp - 1);
    }
}

TEST_F(Boss, APotCountsOnlyWhileAluHidesAndTheRightOneThrowsItOut) {
    fighting();
    auto* a = demon();
    auto* pot = world->first<bossPotaThingy03>();
    ASSERT_NE(pot, nullptr);
    her()->phase = lisa::Phase::wandering;
    a->phase = alu::Phase::flying;
    a->potaTarget = pot;
    litOn(*pot, 5);
    EXPECT_EQ(pot->hp, bossPota::fullHp) << "not while it flies";

    a->phase = alu::Phase::hidden;
    litOn(*pot, 5);
    EXPECT_EQ(pot->hp, bossPota::fullHp - 5);
    step(); // the button up, the cross still on it
    EXPECT_EQ(pot->hp, bossPota::fullHp) << "the lowered cross fills it again";
    a->k = 90;
    litOn(*pot, bossPota::fullHp);
    EXPECT_FALSE(pot->cleansed);
    litOn(*pot, 1);
    EXPECT_TRUE(pot->cleansed) << "the twelfth lit step";
    EXPECT_EQ(a->phase, alu::Phase::out);
    EXPECT_TRUE(world->sound().playing(sfx_alu));

    // A wrong pot lets out only a spirit.
    auto* other = world->first<bossPotaThingy01>();
    a->phase = alu::Phase::hidden;
    a->k = 90;
    litOn(*other, bossPota::fullHp + 1);
    EXPECT_TRUE(other->cleansed);
    EXPECT_TRUE(world->exists<loreSpook>());
    EXPECT_EQ(a->phase, alu::Phase::hidden);
}

TEST_F(Boss, AluOutInTheOpenGoesFasterAsItWeakens) {
    const std::pair<int, double> cases[] = {{200, 6}, {150, 6}, {149, 8}, {100, 8},
                                            {99, 10}, {50, 10}, {49, 12}, {0, 12}};
    for (const auto& [hp, pace] : cases) EXPECT_EQ(alu::outSpeed(hp), pace) << hp;
}

TEST_F(Boss, RiddenJohnIsPushedLeftAndDownWhenBothWaysAreHeld) {
    fighting();
    auto& body = world->create<possessedJohn>(648, 600);
    body.targx = body.x;
    body.targy = body.y;
    body.j = 100;
    step(Frame().hold(Key::left).hold(Key::right).hold(Key::up).hold(Key::down));
    EXPECT_EQ(body.hOffset, -possessedJohn::nudge);
    EXPECT_EQ(body.vOffset, possessedJohn::nudge);
    EXPECT_TRUE(world->exists<fightIt>());
}

TEST_F(Boss, RiddenJohnPushedIntoAWallComesBackClearOfIt) {
    // The body's box turns with its picture; John's does not. Pushed hard against the room's
    // right wall, in either of its two turns, the body hands back a John who can walk away.
    for (const int turned : {0, 1}) {
        SCOPED_TRACE(turned);
        fighting();
        auto& body = world->create<possessedJohn>(1000, 500);
        body.targx = 1900; // beyond the wall: it drives into it
        body.targy = body.y;
        body.j = 1000;
        body.t = 1000;
        for (int k = 0; k < 40 + 8 * turned; ++k) step(Frame().hold(Key::right));
        body.t = 1;
        step(Frame().hold(Key::right));
        ASSERT_FALSE(world->exists<possessedJohn>());
        auto* j = john();
        EXPECT_FALSE(world->placeMeeting(*j, j->x, j->y, engine::Type::of<COLL>()))
            << "handed back at " << j->x << ", " << j->y;
    }
}

TEST_F(Boss, AluRidesJohnAndHisHandsKillLisaAndOpenTheWay) {
    fighting();
    auto* a = demon();
    auto* j = john();
    her()->phase = lisa::Phase::wandering;
    a->phase = alu::Phase::hunting;
    a->alpha = 1;
    a->x = j->x;
    a->y = j->y - 20;
    step();
    ASSERT_TRUE(world->exists<CINE_possession>());
    EXPECT_EQ(a->phase, alu::Phase::riding);
    EXPECT_EQ(j->alpha, 0);
    ASSERT_GT(stepsUntil([&] { return world->exists<possessedJohn>(); }, 100), 0);
    EXPECT_FALSE(world->exists<CINE_possession>());
    EXPECT_EQ(her()->phase, lisa::Phase::standingBy);

    auto* body = world->first<possessedJohn>();
    body->x = her()->x;
    body->y = her()->y;
    step();
    EXPECT_EQ(ch3().LISADEAD, 1);
    EXPECT_EQ(ch3().ALU, 0);
    EXPECT_FALSE(world->exists<chapter3::lisa>());
    EXPECT_TRUE(world->exists<deadLisa>());
    EXPECT_FALSE(world->exists<fightIt>());
    stepsUntil([&] { return world->exists<john_ohNoLisa>(); }, 60);
    EXPECT_EQ(ch3().DEMOENDING, 2);
    EXPECT_EQ(john()->alpha, 1);
    EXPECT_EQ(john()->canmove, 1);
    EXPECT_TRUE(world->exists<barrierDOWN>());
    stepsUntil([&] { return !world->exists<barrierDOWN>(); }, 200);
    EXPECT_TRUE(world->exists<scrnwarpDOWN>()) << "John's last words open the way";
    EXPECT_TRUE(world->roomPersistent());
}

TEST_F(Boss, BeatenAluLeavesLisaAliveAndSheRunsOutDownTheMiddle) {
    fighting();
    auto* a = demon();
    her()->phase = lisa::Phase::wandering;
    a->phase = alu::Phase::out;
    a->hp = 0;
    a->l = 1000;
    a->x = 648;
    a->y = 500;
    litOn(*a, 1, 100);
    EXPECT_EQ(a->phase, alu::Phase::beaten);
    EXPECT_EQ(her()->phase, lisa::Phase::standingBy);
    stepsUntil([&] { return !world->exists<chapter3::alu>(); }, 100);
    EXPECT_EQ(ch3().ALU, 1);
    EXPECT_EQ(ch3().DEMOENDING, 1);
    ASSERT_NE(her(), nullptr);
    EXPECT_EQ(her()->phase, lisa::Phase::runningOut);
    john()->x = 200;
    john()->y = 500;
    stepsUntil([&] { return her() == nullptr; }, 200);
    EXPECT_TRUE(world->exists<scrnwarpDOWN>());
    EXPECT_FALSE(world->exists<barrierDOWN>());
    EXPECT_TRUE(world->roomPersistent());

    // Entered afresh after a restart: no Lisa, and the way out already open.
    world->setRoomPersistent(false);
    world->enter(rm_boss);
    EXPECT_FALSE(world->exists<chapter3::lisa>());
    EXPECT_FALSE(world->exists<barrierDOWN>());
    EXPECT_TRUE(world->exists<scrnwarpDOWN>());
}

} // namespace
