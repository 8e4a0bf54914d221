// The cemetery's gates: the front gate's wider band to shut than to open, the C2 marker that
// opens its gate for good, and the little gate's lock and key, walked to in B2 as it is laid out.

#include "chapter2/cemetery_fixture.hpp"

#include "chapter2/cemetery/props.hpp"
#include "chapter2/cleansable.hpp"
#include "chapter2/lines.hpp"

#include "engine/assets.hpp"

#include "assets/chapter2/cemetery.hpp"

using namespace fixture;

namespace {

struct CemeteryGates : CemeteryTest {};

TEST_F(CemeteryGates, TheFrontGateOpensWithin250AndShutsOnlyBeyond350) {
    auto& p = enterWith(rm_CH2_cemGates, 100, 1000, true);
    auto& gate = world->create<chapter2::CH2_cemeteryGateClosed>(648, 300);
    const double below = gate.bounds().bottom; // the foot of the gate, open or shut
    // The point measured is 84 px right of him: stand him so that it lies straight below the
    // gate, this far off.
    const auto standOff = [&](double d) {
        p.x = 648 - chapter2::CH2_cemeteryGateClosed::lookRight;
        p.y = below + d;
        steps(1);
        return gate.open;
    };
    const std::pair<double, int> walk[] = {{400, 0}, {300, 0}, {249, 1}, {300, 1},
                                           {349, 1}, {351, 0}, {260, 0}, {200, 1}};
    for (const auto& [d, open] : walk) EXPECT_EQ(standOff(d), open) << d << " px off";
    EXPECT_EQ(gate.sprite, spr_CH2_gateOpen);
}

TEST_F(CemeteryGates, CleansingTheC2MarkerOpensItsGateForGood) {
    enterWith(rm_CH2_cemC2, 100, 1000, true);
    Ref<chapter2::CH2_cemeteryGateClosed> gate =
        world->create<chapter2::CH2_cemeteryGateClosed>(648, 200);
    auto& mark = world->create<chapter2::CH2_C2gateTrig>(400, 600);
    steps(1);
    EXPECT_EQ(gate->open, 0);
    EXPECT_EQ(gate->sprite, spr_CH2_gateClosed);
    for (int i = 0; i < 23; ++i) mark.touch(lit());
    EXPECT_EQ(ch2().CH2_C2GATETRIG, 1);
    steps(1);
    EXPECT_EQ(gate->open, 1);
    EXPECT_EQ(gate->sprite, spr_CH2_gateOpen);
    world->enter(rm_CH2_cemC2);
    auto& again = world->create<chapter2::CH2_cemeteryGateClosed>(648, 200);
    EXPECT_EQ(again.open, 1) << "built open on every later entry";
}

TEST_F(CemeteryGates, TheLockSpeaksOncePerVisitWithoutTheKeyAndOpensWithIt) {
    g().STEAM_API = 1;
    auto& p = enterWith(rm_CH2_cemB2, 648, 300, true);
    Ref<chapter2::CH2_lilGateLock> lock = world->create<chapter2::CH2_lilGateLock>(648, 300);
    steps(1);
    EXPECT_EQ(lock->itslocked, 1);
    EXPECT_EQ(world->count<chapter2::CH2_john_itslocked>(), 1);
    for (int i = 0; i < 600 && world->exists<chapter2::CH2_john_itslocked>(); ++i) steps(1);
    steps(2);
    EXPECT_FALSE(world->exists<chapter2::CH2_john_itslocked>()) << "said once a visit";
    EXPECT_EQ(p.canmove, 1);
    ch2().CH2_HASKEY = 1;
    steps(1);
    EXPECT_FALSE(lock);
    auto* through = world->first<chapter2::CH2_realB1trig>();
    ASSERT_NE(through, nullptr);
    through->touch(p);
    EXPECT_EQ(ch2().CH2_LILGATE, 1);
    EXPECT_EQ(ch2().CH2_HASKEY, 0) << "the key is used up";
    EXPECT_TRUE(store.achievements.contains("CHEEV_CH2_cemetery"));
    steps(1);
    EXPECT_EQ(world->room(), rm_CH2_realCemB1);
}

TEST_F(CemeteryGates, WithTheKeyJohnWalksRoundTheTombToTheGateAndThroughItIntoTheRealB1) {
    // From the walk below the tomb, by the trodden way round its west side: up, across behind
    // it, and north to the lock. The gate opens where he stands and lets him through.
    ch2().CH2_HASKEY = 1;
    world->enter(rm_CH2_cemB2);
    auto& john = world->create<chapter2::CH2_john>(490, 760);
    world->create<chapter2::CH2_holy>(490, 760);
    const auto walls = engine::Type::of<chapter2::CH2_COLL>();
    const auto walk = [&](Key k, auto until) {
        for (int i = 0; i < 200 && world->room() == rm_CH2_cemB2 && !until(); ++i)
            steps(1, Frame().hold(k).frame);
    };
    walk(Key::up, [&] { return john.y <= 470; });
    walk(Key::right, [&] { return john.x >= 648; });
    ASSERT_EQ(world->room(), rm_CH2_cemB2) << "the way round the tomb leads nowhere else";
    EXPECT_NEAR(john.x, 648, 20) << "nothing stops him behind the tomb";
    walk(Key::up, [] { return false; });
    ASSERT_EQ(world->room(), rm_CH2_realCemB1) << "stopped at " << john.x << ", " << john.y;
    EXPECT_EQ(ch2().CH2_LILGATE, 1);
    EXPECT_NEAR(john.y, 400, 60) << "he comes in where the gate let him through";
    EXPECT_FALSE(world->placeMeeting(john, john.x, john.y, walls))
        << "in a wall at " << john.x << ", " << john.y;
    // And he can walk on from there, up the old ground.
    const double came = john.y;
    steps(20, Frame().hold(Key::up).frame);
    EXPECT_LT(john.y, came - 150);
}

TEST_F(CemeteryGates, TheEastRailingBarsTheWalkUntilTheMirrorHasBeenTouched) {
    // Down the east walk toward C2: the railing stops him short of the edge; once the mirror
    // has freed the spirits it is gone and the walk leads on into C2.
    for (int mirror : {0, 1}) {
        SCOPED_TRACE(mirror);
        ch2().CH2_MIRROR = mirror;
        world->enter(rm_CH2_cemB2);
        auto& john = world->create<chapter2::CH2_john>(1000, 750);
        world->create<chapter2::CH2_holy>(1000, 750);
        EXPECT_EQ(world->exists<chapter2::CH2_v_fenceBarrier>(), mirror == 0);
        for (int i = 0; i < 60 && world->room() == rm_CH2_cemB2; ++i)
            steps(1, Frame().hold(Key::right).frame);
        if (mirror == 0) {
            EXPECT_EQ(world->room(), rm_CH2_cemB2);
            EXPECT_LT(john.x, 1282.5) << "he stands against the railing";
        } else {
            EXPECT_EQ(world->room(), rm_CH2_cemC2);
        }
    }
}

} // namespace
