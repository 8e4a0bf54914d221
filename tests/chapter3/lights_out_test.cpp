// The chain of the building's dark in its own rooms: the hatch that asks for the cross and the
// dumbwaiter that takes it; the camera waiting in 4B only after that; the laundry and the right
// stairwell going dark; the cross in the storage room, which holds John until the lights come
// back as he walks on with it, and saves once; and the storage room's hiding thing, found only
// by the light, beaten by five hunting hits or by thirty-five lit steps.

#include "chapter3_fixture.hpp"

#include "chapter3/apartments/building.hpp"
#include "chapter3/apartments/dark.hpp"
#include "chapter3/apartments/flats.hpp"
#include "chapter3/apartments/peekaboo.hpp"
#include "chapter3/apartments/sacrifice.hpp"
#include "chapter3/core/death.hpp"

#include "shell/overlays.hpp"
#include "shell/text.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/hub/sfx.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

using LightsOut3 = Chapter3Test;

Frame holding(std::initializer_list<Key> keys) {
    Frame f;
    for (Key k : keys) f.hold(k);
    return f;
}

/// Where John stands at the hatch's button, facing it.
constexpr double atHatchX = 900, atHatchY = 297;

TEST_F(LightsOut3, TheHatchAsksOnceAnApproachAndNoLetsHimGo) {
    auto& j = enterWithJohn(rm_maint, 600, 700);
    ch3().HASCROSS = 1;
    step();
    EXPECT_FALSE(world->exists<giveCrossPrompt>());
    j.x = atHatchX;
    j.y = atHatchY;
    j.sprite = j.lastdir = spr_johnDOWN;
    step();
    EXPECT_FALSE(world->exists<giveCrossPrompt>()) << "facing away, down the room";
    j.sprite = j.lastdir = spr_johnUP;
    step();
    ASSERT_TRUE(world->exists<giveCrossPrompt>());
    EXPECT_EQ(j.canmove, 0);
    step(Frame().press(Key::right));
    step(Frame().press(Key::space));
    EXPECT_FALSE(world->exists<giveCrossPrompt>());
    EXPECT_EQ(j.canmove, 1);
    steps(5);
    EXPECT_FALSE(world->exists<giveCrossPrompt>()) << "standing there, it does not ask again";
    j.y = 600;
    step();
    j.y = atHatchY;
    step();
    EXPECT_TRUE(world->exists<giveCrossPrompt>()) << "stepped away and back";
}

TEST_F(LightsOut3, TheHatchAsksAManWhoStandsByItsButtonWhereTheCageLetsHim) {
    // The gear's cage stands under the button: he reaches it beside the cage, his feet a step
    // down the floor from the wall and his body up by the button.
    ch3().HASCROSS = 1;
    auto& j = enterWithJohn(rm_maint, 600, 700);
    j.sprite = j.lastdir = spr_johnUP;
    step();
    j.x = 850;
    j.y = 330;
    step();
    EXPECT_TRUE(world->exists<giveCrossPrompt>());
    world->destroy<giveCrossPrompt>();
    j.y = 700;
    step();
    j.x = 760;
    j.y = 300;
    step();
    EXPECT_FALSE(world->exists<giveCrossPrompt>()) << "under the hatch's far side, away from it";
}

TEST_F(LightsOut3, YesGivesTheCrossDownTheShaftAndASkipStillEndsOnTheWipe) {
    auto& j = enterWithJohn(rm_maint, atHatchX, atHatchY);
    ch3().HASCROSS = 1;
    j.sprite = j.lastdir = spr_johnUP;
    step();
    step(Frame().press(Key::space));
    EXPECT_TRUE(world->exists<john_soBeIt>());
    EXPECT_EQ(j.canmove, 0) << "held from the question to the end of the box's fall";
    steps(30);
    EXPECT_EQ(ch3().SACRIFICE, 1);
    EXPECT_EQ(ch3().HASCROSS, 0);
    ASSERT_TRUE(world->exists<CINE_dumbwaiter>());
    EXPECT_GE(world->first<CINE_dumbwaiter>()->frames(), 56);
    EXPECT_EQ(j.alpha, 0);
    // Held skip before the fade has begun.
    steps(12, holding({Key::enter}));
    EXPECT_FALSE(world->exists<CINE_dumbwaiter>());
    EXPECT_FALSE(world->exists<shell::fadeToBlack>());
    EXPECT_TRUE(world->exists<shell::blackScrn>());
    EXPECT_EQ(j.alpha, 1);
    EXPECT_EQ(j.canmove, 1);
    j.y = 600;
    step();
    j.y = atHatchY;
    steps(3);
    EXPECT_FALSE(world->exists<giveCrossPrompt>()) << "it never asks again";
}

TEST_F(LightsOut3, TheCameraWaitsIn4BOnlyOnceTheCrossHasGoneDown) {
    ch3().HASCROSS = 0;
    enterWithJohn(rm_4B, 300, 700);
    EXPECT_FALSE(world->exists<camera>());
    ch3().SACRIFICE = 1;
    world->enter(rm_4B);
    EXPECT_TRUE(world->exists<camera>());
}

TEST_F(LightsOut3, TheLampsGoOutWithTheLightsAndComeBackWithThem) {
    // 4B's words stand from the sacrifice; its lamps die as the camera's words end.
    ch3().HASCROSS = 0;
    ch3().SACRIFICE = 1;
    enterWithJohn(rm_4B, 620, 340);
    const auto* corridor = world->first<BEAUT_4B>();
    ASSERT_TRUE(corridor);
    EXPECT_EQ(corridor->frame, 1) << "the English words, lit";
    steps(46);
    ASSERT_EQ(ch3().LIGHTSOUT, 1);
    EXPECT_EQ(corridor->frame, 3) << "the English words, in the dark";
    // Every other corridor with lamps shows its dark frame while the lights are out.
    const int dark = world->sprite(spr_BEAUT_4F)->cues.at("dark");
    EXPECT_GT(dark, 0);
    world->enter(rm_4F);
    ASSERT_TRUE(world->layer("room"));
    EXPECT_EQ(world->layer("room")->frame, dark);
    ch3().LIGHTSOUT = 0;
    ch3().LIGHTSON = 1;
    world->enter(rm_4F);
    EXPECT_EQ(world->layer("room")->frame, 0);
}

TEST_F(LightsOut3, TheLaundryAndTheRightStairsGoDarkByTheChain) {
    const struct {
        const char* what;
        RoomId room;
        int sacrifice, sealA;
        bool dark;
    } cases[] = {
        {"the laundry without the camera", rm_B1a, 0, 0, true},
        {"the laundry once the mask's seal is begun", rm_B1a, 1, 1, false},
        {"the stairs before the sacrifice", rm_stairsR, 0, 0, false},
        {"the stairs after it", rm_stairsR, 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ch3() = CH3State{};
        ch3().HASCROSS = 0;
        ch3().SACRIFICE = c.sacrifice;
        ch3().SEAL_a = c.sealA;
        enterWithJohn(c.room, 648, 500);
        EXPECT_EQ(world->exists<deathDark>(), c.dark);
    }
}

/// John in the storage room with the camera, the lights out, the cross before him.
struct CrossInTheDark : LightsOut3 {
    void SetUp() override {
        LightsOut3::SetUp();
        ch3().HASCROSS = 0;
        ch3().HASCAM = 1;
        ch3().LIGHTSOUT = 1;
        ch3().SACRIFICE = 1;
        world->create<cameraFlash>(0, 0);
    }
};

TEST_F(CrossInTheDark, TheCrossHoldsJohnUntilTheLightsComeBackPastTheLineAndSavesOnce) {
    auto& j = enterWithJohn(rm_B1b, 900, 760);
    ASSERT_TRUE(world->exists<cruz>());
    step();
    EXPECT_EQ(ch3().HASCROSS, 1);
    EXPECT_EQ(ch3().HASCAM, 0);
    EXPECT_EQ(j.canmove, 0);
    EXPECT_TRUE(world->exists<cameraFlash>()) << "while the pickup sounds";
    int waited = 0;
    while (world->sound().playing(sfx_itempickup) && waited < 200) {
        step();
        ++waited;
    }
    step();
    EXPECT_FALSE(world->exists<cameraFlash>());
    EXPECT_FALSE(world->exists<camJohn>());
    EXPECT_EQ(ch3().LIGHTSON, 1);
    EXPECT_EQ(ch3().LIGHTSOUT, 0);
    EXPECT_EQ(ch3().LIGHTSONSAVE, 1);
    EXPECT_EQ(j.canmove, 1);
    EXPECT_TRUE(world->sound().playing(sfx_lightsOn));
    EXPECT_TRUE(world->exists<shell::saving>());
}

TEST_F(CrossInTheDark, AtTheLineOrShortOfItTheLightsStayOut) {
    auto& j = enterWithJohn(rm_B1c, cameraFlash::lightsBackPast, 700);
    ch3().HASCROSS = 1;
    ch3().HASCAM = 0;
    steps(5);
    EXPECT_TRUE(world->exists<cameraFlash>());
    EXPECT_EQ(ch3().LIGHTSON, 0);
    j.x = cameraFlash::lightsBackPast + 1;
    step();
    EXPECT_EQ(ch3().LIGHTSON, 1) << "in the boiler room the lights come back at once";
    EXPECT_FALSE(world->exists<cameraFlash>());
}

TEST_F(CrossInTheDark, TheLampsComeBackOnAsTheLightsDo) {
    // The moment the lights are back, a corridor's picture standing in the room shows lit.
    enterWithJohn(rm_B1c, cameraFlash::lightsBackPast + 1, 700);
    ch3().HASCROSS = 1;
    ch3().HASCAM = 0;
    world->create<BEAUT_4B>(0, 0);
    step();
    ASSERT_EQ(ch3().LIGHTSON, 1);
    EXPECT_EQ(world->first<BEAUT_4B>()->frame, 1) << "back to its lit frame at once";
}

TEST_F(CrossInTheDark, TheFlatsScenesBeginInTheDarkByWhereJohnStands) {
    // The hidden room: past x 400, in the full dark and not in a shot's light.
    auto& j = enterWithJohn(rm_INT2Aa, 400, 600);
    step();
    EXPECT_FALSE(world->exists<CINE_INT2AaPeekaboo_01>());
    j.x = 500;
    step();
    EXPECT_TRUE(world->exists<CINE_INT2AaPeekaboo_01>());
    EXPECT_EQ(ch3().INT2AaPEEKABOO, 1);
    EXPECT_EQ(j.canmove, 0);
    EXPECT_EQ(j.alpha, 0);
    // 2B: past x 380 its thing comes out on its round.
    world->destroy<CINE_INT2AaPeekaboo_01>();
    enterWithJohn(rm_INT2B, 300, 600);
    step();
    EXPECT_FALSE(world->exists<INT2b_peekaboo>());
    john()->x = 400;
    step();
    EXPECT_TRUE(world->exists<INT2b_peekaboo>());
}

TEST_F(CrossInTheDark, AShotBeforeTheAltarSetsItsThrallOnJohnAndItsBladeTakesTheDark) {
    auto& j = enterWithJohn(rm_INT3Bc, 500, 700);
    auto* thrall = world->first<altarThrall>();
    ASSERT_NE(thrall, nullptr);
    step(Frame().press(Key::space));
    EXPECT_EQ(thrall->aggro, 0) << "at x 500 the flash does not reach it";
    j.x = 650;
    steps(kit::CameraDarkness::rechargeSteps);
    step(Frame().press(Key::space));
    EXPECT_EQ(thrall->aggro, 1);
    thrall->x = j.x;
    thrall->y = j.y;
    step();
    EXPECT_TRUE(world->exists<thrallAttack>());
    EXPECT_FALSE(world->exists<cameraFlash>());
    EXPECT_FALSE(world->exists<camJohn>());
    EXPECT_TRUE(world->sound().playing(sfx_thrall_attack)) << "its cry outlasts the hush";
    for (const engine::Instance* art :
         {static_cast<const engine::Instance*>(world->first<BEAUT_INT3Bc>()),
          static_cast<const engine::Instance*>(world->first<WALL_INT3Bc>())}) {
        ASSERT_NE(art, nullptr);
        EXPECT_EQ(art->alpha, 0) << "the room goes black behind the blade";
    }
}

TEST_F(LightsOut3, TheMonitorShowsWhatTheLobbysCameraSeesToAManAtTheBench) {
    auto& j = enterWithJohn(rm_maint, 330, 600);
    step();
    EXPECT_FALSE(world->exists<CL_monitor>());
    j.y = 380;
    j.sprite = j.lastdir = spr_johnUP;
    step();
    EXPECT_TRUE(world->exists<CL_monitor>());
}

TEST_F(LightsOut3, TheLobbysCameraLettersItsPictureInTheLanguageTheGameIsReadIn) {
    for (const int language : {shell::english, shell::japanese}) {
        shell::LOC_initLanguage(*world, language, shell::english);
        auto& j = enterWithJohn(rm_maint, 330, 380);
        j.sprite = j.lastdir = spr_johnUP;
        step();
        const auto* footage = world->first<CL_securityFootage>();
        ASSERT_NE(footage, nullptr);
        EXPECT_EQ(footage->frame, language);
    }
}

/// The storage room's thing as John comes back with his cross, after the mask's seal.
struct StorageFight : LightsOut3 {
    B1b_peekaboo* thing = nullptr;
    chapter3::john* j = nullptr;
    void SetUp() override {
        LightsOut3::SetUp();
        ch3().HASCROSS = 1;
        ch3().LIGHTSON = 1;
        ch3().SEAL_a = 3;
        j = &enterWithJohn(rm_B1b, 1000, 760);
        thing = world->first<B1b_peekaboo>();
    }
    /// Out of its hiding and through its blinking, on the hunt.
    void untilItHunts() {
        j->x = 700;
        step();
        steps(B1b_peekaboo::blinkFor + 1);
    }
    /// Its box under the raised light for a step: before him, the way he faces.
    void lightOnIt() {
        thing->x = j->x;
        thing->y = j->y + 70;
        light()->lit = 1;
        j->invincible = 1;
        step(holding({Key::space}));
    }
};

TEST_F(StorageFight, ItHidesUntilTheCrossComesLeftThenBlinksAndHunts) {
    ASSERT_NE(thing, nullptr);
    EXPECT_FALSE(thing->chaser);
    steps(10);
    EXPECT_EQ(thing->phase, B1b_peekaboo::Phase::waiting);
    EXPECT_FALSE(basementPeekabooChasing(*world));
    j->x = B1b_peekaboo::waitsUntilLeftOf - 1;
    step();
    EXPECT_EQ(thing->phase, B1b_peekaboo::Phase::blinking);
    EXPECT_TRUE(basementPeekabooChasing(*world));
    steps(B1b_peekaboo::blinkFor);
    EXPECT_EQ(thing->phase, B1b_peekaboo::Phase::hunting);
    step();
    EXPECT_EQ(thing->alpha, 0) << "unseen as it hunts";
}

TEST_F(StorageFight, FiveHuntingHitsThenTheNextTouchOfTheLightEndsIt) {
    untilItHunts();
    for (int n = 0; n < B1b_peekaboo::lines; ++n) {
        SCOPED_TRACE(n);
        thing->phase = B1b_peekaboo::Phase::hunting;
        lightOnIt();
        EXPECT_EQ(thing->phase, B1b_peekaboo::Phase::recoiling);
        EXPECT_EQ(thing->linesLeft, B1b_peekaboo::lines - 1 - n);
    }
    EXPECT_GT(thing->hp, 0);
    lightOnIt();
    EXPECT_EQ(thing->phase, B1b_peekaboo::Phase::dying);
    EXPECT_EQ(light()->lit, 0) << "its death puts the light out";
    steps(B1b_peekaboo::dyingFor + 1);
    EXPECT_EQ(ch3().B1bPEEKABOO, 1);
    EXPECT_FALSE(world->exists<B1b_peekaboo>());
}

TEST_F(StorageFight, AHitInTheRecoilCostsAPointButNoLineAndThirtyFivePointsEndIt) {
    untilItHunts();
    lightOnIt();
    ASSERT_EQ(thing->phase, B1b_peekaboo::Phase::recoiling);
    const int lines = thing->linesLeft, hp = thing->hp;
    lightOnIt();
    EXPECT_EQ(thing->linesLeft, lines);
    EXPECT_EQ(thing->hp, hp - 1);
    EXPECT_EQ(thing->sprite == spr_peekabooDamaged || thing->sprite == spr_peekaboo, true);
    thing->hp = 0;
    lightOnIt();
    EXPECT_EQ(thing->phase, B1b_peekaboo::Phase::dying) << "out of points, whatever its lines";
}

TEST_F(StorageFight, HuntingItKillsWithATouch) {
    untilItHunts();
    thing->x = j->x;
    thing->y = j->y;
    j->invincible = 0;
    step();
    EXPECT_EQ(john(), nullptr);
}

} // namespace
