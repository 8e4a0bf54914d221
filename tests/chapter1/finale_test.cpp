// The final act: the gun's one shot, what it hits and what that chooses, the line by the car,
// and Mike on the road, whole or shot, with the truck that ends him.
#include "chapter1/finale/gun.hpp"
#include "chapter1/finale/road.hpp"
#include "chapter1/finale/targets.hpp"

#include "chapter1/death.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/pause.hpp"
#include "chapter1/road/start.hpp"
#include "chapter1/woods/chaser.hpp"
#include "chapter1/woods/deer.hpp"
#include "chapter1/woods/grid.hpp"
#include "chapter1/woods/props.hpp"
#include "chapter1/woods/sightings.hpp"

#include "shell/pad.hpp"

#include "chapter1/chapter1_fixture.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/tunes.hpp"

#include <gtest/gtest.h>

namespace {

using namespace chapter1;
using engine::Key;
using fixture::Chapter1Test;
using fixture::Frame;
using fixture::holding;

const Frame fire = holding({Key::space});

/// The four walk sprites, in the order the tables below number them.
engine::SpriteId facing(int i) {
    const auto& f = johnFacings();
    const engine::SpriteId all[] = {f.down, f.up, f.right, f.left};
    return all[i];
}

struct FinalAct : Chapter1Test {
    void SetUp() override {
        Chapter1Test::SetUp();
        ch1().CH1_BOSSWIN = 1;
        ch1().CH1_ENDDEMO = 1;
    }
    /// John in a room of the final act, facing one way, with the gun in his hand.
    CH1_john& armed(engine::RoomId room, double x, double y, engine::SpriteId faced) {
        auto& j = enterWithJohn(room, x, y);
        j.lastdir = j.sprite = faced;
        world->deactivate<CH1_holy>();
        ch1().CH1_HASGUN = 1;
        world->create<CH1_gun>(x, y);
        return j;
    }
    const kit::Facings& f() const { return johnFacings(); }
};

TEST_F(FinalAct, TheGunFiresOnceTheWayJohnFacesAndHeWalksAgainWhenTheBulletIsGone) {
    const struct {
        int facing; ///< down, up, right, left
        double dx, dy, direction;
    } cases[] = {{0, 0, 87, 270}, {1, 0, -87, 90}, {2, 87, 0, 0}, {3, -87, 0, 180}};
    for (const auto& c : cases) {
        SetUp();
        engine::Ref<CH1_john> john = armed(rm_CH1_woods_c, 648, 540, facing(c.facing));
        step(fire);
        CH1_bullet* bullet = world->first<CH1_bullet>();
        ASSERT_TRUE(bullet) << c.facing;
        EXPECT_DOUBLE_EQ(bullet->xstart, 648 + c.dx);
        EXPECT_DOUBLE_EQ(bullet->ystart, 540 + c.dy);
        EXPECT_DOUBLE_EQ(bullet->direction(), c.direction);
        EXPECT_EQ(world->first<CH1_gun>()->shots, 0);
        EXPECT_EQ(john->canmove, 0) << "he stands while it flies";
        EXPECT_FALSE(world->sound().playing(tunes_CH1_endDemo));

        steps(30, fire);
        EXPECT_FALSE(world->exists<CH1_bullet>()) << "out of the room";
        EXPECT_FALSE(world->exists<CH1_gun>());
        EXPECT_EQ(ch1().CH1_HASGUN, 0);
        EXPECT_TRUE(world->exists<CH1_holy>()) << "his cross is back";
        EXPECT_EQ(john->canmove, 1);
        EXPECT_EQ(ch1().CH1_ENDING, 0) << "a miss chooses nothing";
    }
}

TEST_F(FinalAct, TheHallOffersTheGunAndAFireHeldThroughJohnsWordFiresAsItEnds) {
    ch1().CH1_ENDDEMO = 0;
    auto& john = enterWithJohn(rm_CH1_1F_entrance, 300, 600);
    ASSERT_TRUE(world->exists<CH1_KILLHER>());
    CH1_gunPickUp* pickup = world->first<CH1_gunPickUp>();
    ASSERT_TRUE(pickup);
    EXPECT_EQ(world->first<CH1_KILLHER>()->frame, 0) << "the English writing";
    john.x = pickup->x;
    john.y = pickup->y;
    step(fire);
    EXPECT_EQ(ch1().CH1_HASGUN, 1);
    EXPECT_FALSE(world->exists<CH1_holy>()) << "no cross while the gun is carried";
    ASSERT_TRUE(world->exists<CH1_aGun>());
    int held = 0;
    while (world->exists<CH1_aGun>() && held < 200) {
        EXPECT_EQ(john.canmove, 0);
        step(fire);
        ++held;
    }
    EXPECT_GT(held, 5) << "the line takes its time";
    EXPECT_FALSE(world->exists<CH1_bullet>());
    step(fire);
    EXPECT_TRUE(world->exists<CH1_bullet>()) << "the held fire goes off once he can move";
}

// A shot fired in the very step John leaves the room goes with that room: he must walk again
// and the gun be spent, as if the bullet had flown out.
TEST_F(FinalAct, AShotInTheStepOfARoomChangeStillGivesJohnBack) {
    world->create<CH1_ENDDEMO_woodsnavHANDLER>();
    world->first<CH1_ENDDEMO_woodsnavHANDLER>()->roomrow = 2;
    world->first<CH1_ENDDEMO_woodsnavHANDLER>()->roomcol = 0;
    // At the east border, he fires as he crosses it.
    engine::Ref<CH1_john> john = armed(rm_CH1_woods_c, 1285, 540, f().right);
    step(fire);
    ASSERT_EQ(world->room(), rm_CH1_woods_d);
    ASSERT_TRUE(john);
    EXPECT_EQ(john->canmove, 1);
    EXPECT_EQ(john->alpha, 1);
    EXPECT_FALSE(world->exists<CH1_gun>());
    EXPECT_EQ(ch1().CH1_HASGUN, 0);
    EXPECT_TRUE(world->exists<CH1_holy>());
    const double arrived = john->x;
    steps(3, holding({Key::right}));
    EXPECT_GT(john->x, arrived);
}

// The pad's confirm that closes a reader or a menu is still held as the world wakes; the gun,
// frozen through the press, takes it for nothing. A fresh press fires.
TEST_F(FinalAct, ThePadPressThatClosesAMenuDoesNotFireTheOnlyBullet) {
    g().GPSLOT = 0;
    g().GP_cross = static_cast<int>(engine::PadButton::face1);
    auto& john = armed(rm_CH1_woods_c, 648, 540, f().right);
    step(Frame().pad(0));
    shell::freezeWorld(*world, john);
    step(Frame().padPress(0, engine::PadButton::face1));
    world->activateAll();
    steps(5, Frame().padHold(0, engine::PadButton::face1));
    EXPECT_FALSE(world->exists<CH1_bullet>());
    EXPECT_EQ(world->first<CH1_gun>()->shots, 1);

    step(Frame().pad(0));
    step(Frame().padPress(0, engine::PadButton::face1));
    EXPECT_TRUE(world->exists<CH1_bullet>());
}

TEST_F(FinalAct, EachTargetHitChoosesItsEnding) {
    const struct {
        const char* name;
        engine::RoomId room;
        engine::Type target;
        int ending;
    } cases[] = {
        {"girl", rm_CH1_woods_b, engine::Type::of<CH1_endGirl>(), 1},
        {"clown", rm_CH1_woods_g, engine::Type::of<CH1_endClown>(), 2},
        {"fox", rm_CH1_woods_k, engine::Type::of<CH1_endFox>(), 3},
        {"deer", rm_CH1_woods_h, engine::Type::of<CH1_ending4Deer>(), 4},
    };
    for (const auto& c : cases) {
        SetUp();
        world->enter(c.room);
        const engine::Instance* target = world->first(c.target);
        ASSERT_TRUE(target) << c.name;
        const double tx = target->x, ty = target->y;
        // From the east, 250 px off: the deer watches at that range but does not bolt, and the
        // clown's ring is not reached.
        armed(c.room, tx + 250, ty, f().left);
        step(fire);
        steps(12);
        EXPECT_EQ(ch1().CH1_ENDING, c.ending) << c.name;
        EXPECT_FALSE(world->exists<CH1_bullet>()) << c.name;
        EXPECT_TRUE(world->exists<CH1_john>()) << c.name;
        EXPECT_EQ(world->first<CH1_john>()->canmove, 1) << c.name;
    }
}

TEST_F(FinalAct, WhatTheBulletLeavesAndWhatStaysAway) {
    world->enter(rm_CH1_woods_b);
    const double gx = world->first<CH1_endGirl>()->x;
    armed(rm_CH1_woods_b, gx + 250, world->first<CH1_endGirl>()->y, f().left);
    steps(10, fire);
    ASSERT_EQ(ch1().CH1_ENDING, 1);
    EXPECT_FALSE(world->exists<CH1_endGirl>());
    ASSERT_TRUE(world->exists<CH1_deadGirl>());
    EXPECT_DOUBLE_EQ(world->first<CH1_deadGirl>()->x, gx);

    // With an ending chosen the others are gone from their rooms, but the deer still stands.
    for (engine::RoomId room : {rm_CH1_woods_b, rm_CH1_woods_g, rm_CH1_woods_k}) {
        world->enter(room);
        EXPECT_FALSE(world->exists<CH1_endGirl>() || world->exists<CH1_endClown>() ||
                     world->exists<CH1_endClownTrig>() || world->exists<CH1_endFox>());
    }
    world->enter(rm_CH1_woods_h);
    EXPECT_TRUE(world->exists<CH1_ending4Deer>());

    // The fox stays where it sat, dead.
    SetUp();
    world->enter(rm_CH1_woods_k);
    const CH1_endFox& fox = *world->first<CH1_endFox>();
    armed(rm_CH1_woods_k, fox.x + 250, fox.y, f().left);
    steps(10, fire);
    ASSERT_TRUE(world->exists<CH1_endFox>());
    EXPECT_EQ(world->first<CH1_endFox>()->frame, CH1_endFox::dead);

    // The deer lies where it fell, under everything that stands but on the glade's ground,
    // not beneath it.
    SetUp();
    world->enter(rm_CH1_woods_h);
    const double dx = world->first<CH1_ending4Deer>()->x, dy = world->first<CH1_ending4Deer>()->y;
    armed(rm_CH1_woods_h, dx - 250, dy, f().right);
    steps(10, fire);
    ASSERT_TRUE(world->exists<CH1_ending4Deer>());
    const CH1_deer& deer = *world->first<CH1_ending4Deer>();
    ASSERT_EQ(deer.dead, 1);
    EXPECT_EQ(deer.frame, CH1_deer::lying);
    const auto* ground = world->layer("ground");
    ASSERT_TRUE(ground);
    EXPECT_LT(deer.depth, ground->depth);
    for (const engine::Instance* other : world->all()) {
        if (other == &deer || !other->visible) continue;
        EXPECT_LE(other->depth, deer.depth);
    }
}

TEST_F(FinalAct, TheGirlSendsJohnBackTheWayHeCameAndTheClownRunsFromHim) {
    const struct {
        int facing;
        double dx, dy;
    } pushes[] = {{2, -100, 0}, {3, 100, 0}, {0, 0, -100}, {1, 0, 100}};
    for (const auto& p : pushes) {
        SetUp();
        world->enter(rm_CH1_woods_b);
        const CH1_endGirl& girl = *world->first<CH1_endGirl>();
        auto& john = enterWithJohn(rm_CH1_woods_b, girl.x, girl.y);
        john.lastdir = john.sprite = facing(p.facing);
        const double x = john.x, y = john.y;
        world->first<CH1_endGirl>()->touch(john);
        EXPECT_DOUBLE_EQ(john.x, x + p.dx);
        EXPECT_DOUBLE_EQ(john.y, y + p.dy);
    }

    // Into the ring from the upper left, the clown runs right; from the lower right, left.
    for (auto [fromX, fromY, pace] :
         {std::tuple{-1.0, -1.0, CH1_endClown::runPace}, {1.0, 1.0, -CH1_endClown::runPace}}) {
        SetUp();
        world->enter(rm_CH1_woods_g);
        const auto ring = world->first<CH1_endClownTrig>()->bounds();
        const double midX = (ring.left + ring.right) / 2, midY = (ring.top + ring.bottom) / 2;
        auto& john = enterWithJohn(rm_CH1_woods_g, midX + fromX * 100, midY + fromY * 100);
        world->first<CH1_endClownTrig>()->touch(john);
        step();
        EXPECT_DOUBLE_EQ(world->first<CH1_endClown>()->hspeed(), pace);
        EXPECT_FALSE(world->exists<CH1_endClownTrig>());
    }
}

TEST_F(FinalAct, WithAnEndingChosenTheCarTakesJohnIntoIt) {
    const engine::RoomId rooms[] = {rm_CH1_ending01, rm_CH1_ending02, rm_CH1_ending03,
                                    rm_CH1_ending04};
    for (int ending = 1; ending <= 4; ++ending) {
        SetUp();
        ch1().CH1_ENDING = ending;
        world->enter(rm_CH1_START);
        const auto line = world->first<CH1_endMikeTrig>()->bounds();
        engine::Ref<CH1_john> john = enterWithJohn(rm_CH1_START, line.right - 5, line.top + 40);
        step();
        EXPECT_EQ(john->canmove, 0);
        EXPECT_FALSE(world->exists<CH1_endMike>());
        const int taken = stepsUntil(rooms[ending - 1], 40);
        EXPECT_EQ(taken, 11) << ending << ": once the fade is black";
        EXPECT_FALSE(john && john->active()) << "he is not about in the ending's scene";
    }
}

// Mike, unshot, catches John: the catch screen, and John's body where Mike stood.
TEST_F(FinalAct, MikesCatchEndsOnTheDeathRoad) {
    world->enter(rm_CH1_START);
    auto& john = enterWithJohn(rm_CH1_START, 900, 540);
    world->first<CH1_endMikeTrig>()->touch(john);
    ASSERT_TRUE(world->exists<CH1_endMike>());
    int n = 0;
    while (!world->exists<CH1_mikeKillScreen>() && n++ < 100) step();
    ASSERT_TRUE(world->exists<CH1_mikeKillScreen>());
    EXPECT_FALSE(world->exists<CH1_endMikeTrig>()) << "one Mike a visit";
    int m = 0;
    while (!world->exists<CH1_deadjohn>() && m++ < 200) step();
    ASSERT_TRUE(world->exists<CH1_deadjohn>());
    EXPECT_FALSE(world->exists<CH1_endMike>());
    EXPECT_FALSE(world->exists<CH1_john>());
    EXPECT_EQ(stepsUntil(rm_CH1_mortem, 100) < 100, true);
}

// Wherever John stands to shoot him, the shot Mike drags himself to the west end of the near
// lane, where the truck comes for him; nothing else ends the wait. A John standing in Mike's way
// is caught, and one in the truck's lane goes under it too.
TEST_F(FinalAct, TheTruckFindsAShotMikeWhereverHeWasShot) {
    const struct {
        double x, y;
        int facing;
        engine::RoomId end;
    } places[] = {
        {1200, 150, 3, rm_CH1_ending05}, // the north-east trees, Mike coming from the west
        {1150, 520, 3, rm_CH1_ending05}, // the far lane, east of the car
        {560, 560, 3, rm_CH1_ending05},  // short of the car's tail
        {450, 120, 0, rm_CH1_ending05},  // up the path, Mike coming from below
        {300, 1000, 1, rm_CH1_ending05}, // the south trees, Mike coming up from the road
        {80, 300, 0, rm_CH1_ending05},   // west end, north of the road
        {1100, 950, 3, rm_CH1_ending05}, // the south-east corner
        {1200, 780, 3, rm_CH1_mortem},   // in the near lane: the truck takes him too
        {150, 650, 2, rm_CH1_mortem},    // between Mike and the ditch: Mike limps into him
    };
    const double ahead = 260;
    for (const auto& p : places) {
        SetUp();
        armed(rm_CH1_START, p.x, p.y, facing(p.facing));
        const double dx[] = {0, 0, ahead, -ahead}, dy[] = {ahead, -ahead, 0, 0};
        world->create<CH1_endMike>(p.x + dx[p.facing], p.y + dy[p.facing]);
        step(fire);
        int n = 0;
        while (world->first<CH1_endMike>() && world->first<CH1_endMike>()->shot == 0 && n++ < 20)
            step();
        ASSERT_EQ(ch1().CH1_ENDING, 5) << p.x << "," << p.y;
        EXPECT_FALSE(world->exists<CH1_pauseHANDLER>());
        stepsUntil(p.end, 900);
        EXPECT_EQ(world->room(), p.end) << p.x << "," << p.y << ": " << roomName();
    }
}

// The whole road as it is played: John reaches the car with the bullet unspent, Mike comes out
// of the trees at the west end, John turns and fires, and the truck does the rest.
TEST_F(FinalAct, MikeLetLooseByTheCarShotAndTakenByTheTruck) {
    world->enter(rm_CH1_START);
    const auto line = world->first<CH1_endMikeTrig>()->bounds();
    armed(rm_CH1_START, line.right - 5, CH1_endMikeTrig::mikeY, facing(3));
    step();
    ASSERT_TRUE(world->exists<CH1_endMike>());
    EXPECT_FALSE(world->exists<CH1_endMikeTrig>());
    EXPECT_FALSE(world->sound().playing(tunes_CH1_endDemo));
    step(fire);
    EXPECT_EQ(stepsUntil(rm_CH1_ending05, 900) < 900, true) << roomName();
    EXPECT_EQ(ch1().CH1_ENDING, 5);
}

TEST_F(FinalAct, TheSplatFadesTheRoadOutOnItsScheduleIntoTheLastEnding) {
    engine::Ref<CH1_john> john = enterWithJohn(rm_CH1_START, 1100, 300);
    world->create<CH1_mikeSplat>(30, 774);
    steps(60);
    EXPECT_FALSE(world->exists<CH1_fadeToBlack>());
    step();
    EXPECT_TRUE(world->exists<CH1_fadeToBlack>()) << "on its 61st step";
    steps(9);
    EXPECT_EQ(john->alpha, 1);
    step();
    EXPECT_EQ(john->alpha, 0) << "on its 71st";
    EXPECT_EQ(world->first<CH1_car>()->alpha, 0);
    steps(4);
    EXPECT_EQ(world->room(), rm_CH1_START);
    step();
    EXPECT_EQ(world->room(), rm_CH1_ending05) << "on its 76th";
}

} // namespace
