// What waits in the building's dark: the laundry's dark that kills a man who stays 75 steps;
// the hidden room's three pictures moved on a shot at a time and the chaser let loose after
// them; 2B's round turned to a charge by nearness or a shot; the basement's thing chasing where
// it cannot be hurt; the candles that burn near it; and the kill they share.

#include "chapter3_fixture.hpp"

#include "chapter3/apartments/building.hpp"
#include "chapter3/apartments/dark.hpp"
#include "chapter3/apartments/dark_art.hpp"
#include "chapter3/apartments/flats.hpp"
#include "chapter3/apartments/peekaboo.hpp"
#include "chapter3/core/death.hpp"

#include "assets/chapter2/tunes.hpp"
#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/rooms.hpp"

#include <vector>

using namespace fixture;
using namespace chapter3;

namespace {

using Peekaboo3 = Chapter3Test;

// The tests that use this room make the things they study by hand, at places of their own
// choosing.
constexpr RoomId plainRoom = rm_clinic02;

TEST_F(Peekaboo3, TheDarkKillsOnlyAManWithoutTheCameraBeforeTheMaskSealAndTheLights) {
    const struct {
        const char* what;
        // A pointer to the flag that should keep the dark away; null stands for the untouched
        // state and is skipped before it is used.
        int CH3State::*flag;
        bool dark;
    } cases[] = {
        {"nothing yet", nullptr, true},
        {"the camera in hand", &CH3State::HASCAM, false},
        {"the mask seal begun", &CH3State::SEAL_a, false},
        {"the lights back", &CH3State::LIGHTSON, false},
    };
    enterWithJohn(plainRoom, 600, 600);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ch3() = CH3State{};
        if (c.flag) ch3().*c.flag = 1;
        // The dark decides as it is made. With one of the flags set, create hands back an instance
        // that is already gone, which alive() tells.
        EXPECT_EQ(world->create<deathDark>(0, 0).alive(), c.dark);
        world->destroy<deathDark>();
    }
}

TEST_F(Peekaboo3, SeventyFiveStepsInTheDarkBringTheKill) {
    auto& j = enterWithJohn(plainRoom, 600, 600);
    world->create<deathDark>(0, 0);
    EXPECT_TRUE(world->sound().playing(tunes_B3countDown));
    // Both sides of the limit are checked: one step short there is no kill, and the next step
    // brings it.
    steps(deathDark::lasts - 1);
    EXPECT_FALSE(world->exists<CINE_peekabooKill>());
    step();
    EXPECT_TRUE(world->exists<CINE_peekabooKill>());
    EXPECT_EQ(j.canmove, 0);
    EXPECT_FALSE(world->sound().playing(tunes_B3countDown)) << "every sound stops for the kill";
    steps(CINE_peekabooKill::killsAt);
    // John himself has been removed and johnkill stands in his place, so j must not be read from
    // here on; john() looks him up anew.
    EXPECT_EQ(john(), nullptr);
    EXPECT_TRUE(world->exists<johnkill>());
    EXPECT_FALSE(world->exists<CINE_peekabooKill>());
}

/// Every piece of the room's own picture, shown or not, and whether any is left.
template <class... Art> std::vector<double> alphasOf(engine::World& w) {
    // One value for each instance, type by type in the order named. Comparing the result with a
    // vector of six zeros therefore checks two things at once: that there are six pieces, and that
    // each is at alpha 0. With no pieces it is empty.
    std::vector<double> alphas;
    (w.each<Art>([&](Art& a) { alphas.push_back(a.alpha); }), ...);
    return alphas;
}

TEST_F(Peekaboo3, TheLaundrysDarkPutsOutItsPictureAndTheKillTakesIt) {
    enterWithJohn(rm_B1a, 1100, 700);
    const auto* dark = world->first<deathDark>();
    ASSERT_NE(dark, nullptr) << "no camera, no lights, no seal: the laundry is dark";
    const auto art =
        alphasOf<BEAUT_B1a, WALL_B1a, washer, dryer, laundryBasket, obj_2AdiningChair>(*world);
    EXPECT_EQ(art, std::vector<double>(6, 0)) << "every piece of the room is put out";
    // A smaller depth is drawn later, so the dark lies in front of the wall.
    EXPECT_EQ(dark->depth, world->first<WALL_B1a>()->depth - 2);
    steps(deathDark::lasts + CINE_peekabooKill::killsAt + 1);
    EXPECT_TRUE(world->exists<johnkill>());
    // The room is still the laundry, so the picture went by the kill and not by a change of room.
    EXPECT_EQ(world->room(), rm_B1a);
    EXPECT_FALSE(world->exists<darkRoomArt>()) << "the kill leaves the room bare";
}

TEST_F(Peekaboo3, TheStairwellIsDarkOnlyAfterTheSacrificeWithItsCandles) {
    for (const int sacrifice : {0, 1}) {
        SCOPED_TRACE(sacrifice);
        ch3() = CH3State{};
        // The state is filled in before the room is entered, because the room's pieces take their
        // frame and alpha from it as it starts.
        ch3().SACRIFICE = sacrifice;
        ch3().LASTROOM = "rm_3B";
        ch3().SEALACTIVATED = 1;
        ch3().SEAL_b = 1;
        enterWithJohn(rm_stairsR, 300, 700);
        const auto* beaut = world->first<BEAUT_stairsR>();
        ASSERT_NE(beaut, nullptr);
        EXPECT_EQ(beaut->frame, 1) << "the landings of 3 and 4";
        const double shown = sacrifice ? 0 : 1;
        // Both landings' candles, the second half's among them.
        EXPECT_EQ((alphasOf<BEAUT_stairsR, WALL_stairsR, stairsR_dividingWall, candle_preLightsOut>(
                      *world)),
                  std::vector<double>(5, shown));
    }
    // The last pass of the loop left the stairwell in its dark form, after the sacrifice, and the
    // kill is played there.
    world->create<CINE_peekabooKill>(0, 0);
    steps(CINE_peekabooKill::killsAt + 1);
    EXPECT_FALSE(world->exists<darkRoomArt>());
    EXPECT_FALSE(world->exists<candle_preLightsOut>());
    EXPECT_FALSE(world->exists<candle_sealB>());
}

TEST_F(Peekaboo3, AKillIn2BTakesItsPictureAndItsTrap) {
    enterWithJohn(rm_INT2B, 648, 700);
    // The trap has to be there beforehand, or its absence after the kill would prove nothing.
    ASSERT_TRUE(world->exists<INTB_box>());
    ASSERT_TRUE(world->exists<INT2AsecretStair>());
    world->create<CINE_peekabooKill>(0, 0);
    // One step before the kill the picture still stands; two steps later, one past the kill, it
    // must be gone.
    steps(CINE_peekabooKill::killsAt - 1);
    EXPECT_TRUE(world->exists<BEAUT_INT2B>()) << "not before the frame of the kill";
    steps(2);
    EXPECT_FALSE(world->exists<BEAUT_INT2B>());
    EXPECT_FALSE(world->exists<WALLS_INT2B>());
    EXPECT_FALSE(world->exists<INTB_box>());
    EXPECT_FALSE(world->exists<INT2AsecretStair>());
}

TEST_F(Peekaboo3, EachShotMovesOnePictureAndTheShotAfterTheThirdLetsTheThingLoose) {
    auto& j = enterWithJohn(plainRoom, 700, 600);
    world->create<cameraFlash>(0, 0);
    // The test starts in the middle of the scene, so stage 1, the held John and his alpha of 0 are
    // set by hand.
    ch3().INT2AaPEEKABOO = 1;
    j.canmove = 0;
    j.alpha = 0;
    world->create<CINE_INT2AaPeekaboo_01>(0, 0);
    // A shot only starts the change; the eight steps give one picture time to go and the next to
    // come.
    const auto shotAndWait = [&] {
        peekabooShot(*world);
        steps(8);
    };
    steps(30);
    EXPECT_TRUE(world->exists<CINE_INT2AaPeekaboo_01>()) << "still until a shot";
    shotAndWait();
    EXPECT_FALSE(world->exists<CINE_INT2AaPeekaboo_01>());
    EXPECT_TRUE(world->exists<CINE_INT2AaPeekaboo_02>());
    EXPECT_FALSE(world->exists<camJohn>()) << "he is not seen while they show";
    shotAndWait();
    EXPECT_TRUE(world->exists<CINE_INT2AaPeekaboo_03>());
    shotAndWait();
    EXPECT_FALSE(world->exists<CINE_INT2AaPeekaboo_03>());
    // The third shot ends the pictures and moves the stage from 1 to 2, but John stays held and
    // nothing chases him yet.
    EXPECT_EQ(ch3().INT2AaPEEKABOO, 2);
    EXPECT_EQ(j.canmove, 0) << "held until the next shot";
    // At stage 2 a shot acts at once, with no step between: John is freed and seen again, the
    // thing is made at (198, 768) and the stage becomes 3.
    peekabooShot(*world);
    EXPECT_EQ(j.canmove, 1);
    EXPECT_EQ(j.alpha, 1);
    EXPECT_TRUE(world->exists<camJohn>());
    const auto* thing = world->first<INT2Aa_peekaboo>();
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->x, 198);
    EXPECT_EQ(thing->y, 768);
    EXPECT_EQ(ch3().INT2AaPEEKABOO, 3);
    EXPECT_TRUE(world->sound().playing(tunes_haunterLoop));
    peekabooShot(*world);
    EXPECT_EQ(world->count<INT2Aa_peekaboo>(), 1) << "stage 3: nothing more";
}

TEST_F(Peekaboo3, TheHiddenRoomsThingComesAtEightAndItsTouchTakesTheDarkAndKills) {
    auto& j = enterWithJohn(plainRoom, 700, 600);
    world->create<cameraFlash>(0, 0);
    auto& thing = world->create<INT2Aa_peekaboo>(300, 600);
    step();
    // Both stand at y 600 and John is to the right at 700, so the first step takes it from 300 to
    // 308.
    EXPECT_EQ(thing.x, 308) << "8 px a step";
    EXPECT_EQ(thing.xscale, -1) << "turned to him";
    // Put on John's own spot, it touches him in the next step without having to cross the room.
    thing.x = j.x;
    step();
    EXPECT_FALSE(world->exists<cameraFlash>());
    EXPECT_FALSE(world->exists<camJohn>());
    EXPECT_TRUE(world->exists<CINE_peekabooKill>());
    EXPECT_EQ(j.canmove, 0);
}

TEST_F(Peekaboo3, TwoBsThingChargesWhenHeComesNearOrAShotFindsItNear) {
    auto& j = enterWithJohn(plainRoom, 200, 600);
    auto& thing = world->create<INT2b_peekaboo>(0, 0);
    // Making it sets the flag at once; the same flag turns away the second one at the end of this
    // test.
    EXPECT_EQ(ch3().INT2BPEEKABOO, 1);
    step();
    EXPECT_FALSE(thing.aggressive) << "on its round";
    // A shot from far off does nothing; one within 150 px sets it on him.
    patrolShot(*world);
    EXPECT_FALSE(thing.aggressive);
    // 149 px to its left at the same height, just inside the 150 px at which a shot sets it on
    // him.
    j.x = thing.x - 149;
    j.y = thing.y;
    patrolShot(*world);
    EXPECT_TRUE(thing.aggressive);
    EXPECT_TRUE(world->sound().playing(sfx_carSwerve));
    const double before = thing.x;
    step();
    // John is to the left, so x must fall by 16. The small tolerance allows for a direction worked
    // out in fractions.
    EXPECT_NEAR(before - thing.x, 16, 0.01) << "off its round and straight at him";
    // Once a game: another is gone as it is made.
    EXPECT_FALSE(world->create<INT2b_peekaboo>(0, 0).alive());
}

TEST_F(Peekaboo3, TheBasementsThingChasesWhereTheLightCannotHurtItAndKillsOnTouch) {
    auto& j = enterWithJohn(plainRoom, 600, 600);
    ch3().SEAL_a = 0;
    EXPECT_FALSE(world->create<B1b_peekaboo>(100, 600).alive()) << "not before the mask seal";
    ch3().SEAL_a = 1;
    // Set to 1 first, so that it can be seen to be cleared when the thing is made.
    ch3().NOTSOFAST = 1;
    auto& thing = world->create<B1b_peekaboo>(100, 600);
    EXPECT_EQ(ch3().NOTSOFAST, 0);
    EXPECT_TRUE(thing.chaser);
    EXPECT_TRUE(basementPeekabooChasing(*world));
    step();
    EXPECT_EQ(thing.x, 116) << "16 px a step";
    EXPECT_TRUE(world->sound().playing(sfx_carSwerve));
    const int hp = thing.hp;
    light()->lit = 1;
    thing.x = j.x;
    thing.y = j.y;
    // It now stands on John, whose touch would end the test. Sparing him for one step shows that
    // the lit light takes no hp from it; once he is no longer spared, the same touch kills.
    j.invincible = 1;
    step();
    EXPECT_EQ(thing.hp, hp) << "the light does nothing to it here";
    j.invincible = 0;
    step();
    EXPECT_EQ(john(), nullptr);
    ch3().B1bPEEKABOO = 1;
    EXPECT_FALSE(world->create<B1b_peekaboo>(100, 600).alive()) << "not once it is beaten";
}

TEST_F(Peekaboo3, TheBasementsCandlesBurnOnlyNearTheThingOnceItHasBeenAbout) {
    enterWithJohn(plainRoom, 600, 900);
    // The thing will appear at (300, 300), which puts this candle 50 px from it and the other
    // about 700.
    auto& near = world->create<peekabooCandle>(300, 350);
    auto& far = world->create<peekabooCandle>(1000, 350);
    step();
    EXPECT_EQ(near.sprite, spr_johnCandle) << "with nothing about, every candle burns";
    ch3().HASCAM = 1;
    step();
    EXPECT_EQ(near.sprite, spr_unlitCandle) << "dark while the camera is in hand";
    // With the camera still in hand both candles would stay dark, and the thing cannot be made
    // before the mask seal, so both flags change before it is created.
    ch3().HASCAM = 0;
    ch3().SEAL_a = 1;
    auto& thing = world->create<B1b_peekaboo>(300, 300);
    // Hiding, as it waits in its own room.
    thing.chaser = false;
    thing.phase = B1b_peekaboo::Phase::waiting;
    step();
    EXPECT_EQ(near.sprite, spr_johnCandle) << "near it, seen or not";
    EXPECT_EQ(far.sprite, spr_unlitCandle);
    thing.destroy();
    step();
    // Nothing is about, as in the first step when this candle burned, but now the seal has begun,
    // so no thing means no light.
    EXPECT_EQ(near.sprite, spr_unlitCandle) << "gone, it leaves them dark";
}

} // namespace
