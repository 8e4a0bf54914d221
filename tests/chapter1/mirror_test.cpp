// The master bedroom's mirror after the attic: three shots crack it, the shattered glass sends
// its hand for John, and the demon of the pit behind it falls to 151 steps of the cross.
#include "chapter1/finale/gun.hpp"
#include "chapter1/mirror/hellzone.hpp"
#include "chapter1/mirror/mirror.hpp"

#include "chapter1/death.hpp"
#include "chapter1/lines.hpp"
#include "chapter1/notes.hpp"

#include "chapter1/chapter1_fixture.hpp"

#include "shell/voices.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace chapter1;
using engine::Key;
using fixture::Chapter1Test;
using fixture::Frame;
using fixture::holding;

// Space fires the gun here, and the same key raises the cross in the pit tests, so shoot() has to
// put the cross away before it uses this frame.
const Frame fire = holding({Key::space});

/// John and his cross, carried into a room as the game carries them, standing at (x, y).
CH1_john& walkInto(Chapter1Test& t, engine::RoomId room, double x, double y) {
    // An earlier John is destroyed first, so a second call cannot leave two of them in the world.
    // Any plain reference to him from before the call is dead afterwards, so callers must take the
    // one returned here.
    t.world->destroy<CH1_john>();
    auto& john = t.world->create<CH1_john>(x, y);
    if (!t.world->exists<CH1_holy>()) t.world->create<CH1_holy>(x, y);
    // John and the cross are made before the room is entered, so the room starts with him already
    // standing in it.
    t.world->enter(room);
    return john;
}

// Starts each test after the attic, with the mirror whole. CH1_GIRLUP at 1 keeps the girl out of
// the reflection, and the reflection test sets it back to 0 to bring her in.
struct Mirror : Chapter1Test {
    void SetUp() override {
        Chapter1Test::SetUp();
        ch1().CH1_BOSSWIN = 1;
        ch1().CH1_GIRLUP = 1;
    }
    /// The middle of the glass, where John stands to face it.
    double glassMiddle() {
        // The glass is read from the room itself, so a room that holds it must be entered before
        // this is called. Tests therefore enter the bedroom once to measure it, then walk John in
        // at the x they found.
        const auto b = world->first<CH1_brokenMirror>()->bounds();
        return (b.left + b.right) / 2;
    }
    CH1_john& inBedroom(double x, double y) { return walkInto(*this, rm_CH1_masterbedroom, x, y); }
    /// A new gun in his hand, and a shot the way he faces.
    void shoot(CH1_john& john, engine::SpriteId facing) {
        // Both fields are set because no walking step runs here to bring them into line. The glass
        // answers to a shot fired with the up sprite.
        john.lastdir = john.sprite = facing;
        world->deactivate<CH1_holy>();
        ch1().CH1_HASGUN = 1;
        // One gun gives one shot, so each call makes a new one.
        world->create<CH1_gun>(john.x, john.y);
        step(fire);
        // The idle steps give the bullet time to reach the glass and be spent before the caller
        // checks the mirror's state.
        steps(30);
    }
};

TEST_F(Mirror, EachUpwardShotFromANewPickupCracksItOnceAndTheThirdShattersIt) {
    world->enter(rm_CH1_masterbedroom);
    const double middle = glassMiddle();
    auto& john = inBedroom(middle, 452);
    const auto& f = johnFacings();
    ASSERT_TRUE(world->exists<CH1_mirrorjohn>());

    shoot(john, f.right);
    EXPECT_EQ(ch1().CH1_MIRRORSTATE, 0) << "a shot any other way passes it";
    shoot(john, f.up);
    EXPECT_EQ(ch1().CH1_MIRRORSTATE, 1);
    EXPECT_EQ(world->first<CH1_brokenMirror>()->frame, 1);
    EXPECT_FALSE(world->exists<CH1_bullet>()) << "the glass takes the bullet";
    // Fires again with no new pickup. A bullet here would mean that one gun could crack the glass
    // twice.
    step(fire);
    EXPECT_FALSE(world->exists<CH1_bullet>()) << "that was the gun's one shot";

    // The cracks stay with the room.
    world->enter(rm_CH1_2F_entrance);
    // The crack count lives in the chapter's state, not in the mirror object, so the mirror made
    // on this second visit takes its frame from CH1_MIRRORSTATE. John is made anew as well, which
    // is why the old reference is dropped.
    auto& back = inBedroom(middle, 452);
    EXPECT_EQ(world->first<CH1_brokenMirror>()->frame, 1);
    shoot(back, f.up);
    EXPECT_EQ(ch1().CH1_MIRRORSTATE, 2);
    // The reflection outlasts the second crack and goes with the third.
    EXPECT_TRUE(world->exists<CH1_mirrorjohn>());
    shoot(back, f.up);
    EXPECT_EQ(ch1().CH1_MIRRORSTATE, 3);
    EXPECT_EQ(world->first<CH1_brokenMirror>()->broken, 1);
    EXPECT_FALSE(world->exists<CH1_mirrorjohn>()) << "nothing shows in it any more";
    EXPECT_TRUE(world->exists<CH1_mirrorHand>()) << "he stands before the shattered glass";
}

TEST_F(Mirror, TheReflectionStandsAcrossTheMirrorLineWithTheGirlBehindItBeforeTheNightmare) {
    ch1().CH1_GIRLUP = 0;
    auto& john = inBedroom(400, 600);
    const auto& f = johnFacings();
    // Two steps of walking up give John a facing and move him off his starting point, so the
    // checks below compare live positions rather than the 600 he was placed at.
    steps(2, holding({Key::up}));
    const CH1_mirrorjohn* reflection = world->first<CH1_mirrorjohn>();
    ASSERT_TRUE(reflection);
    EXPECT_DOUBLE_EQ(reflection->x, john.x);
    // The mirror line lies at y = 280, half of 560. A John at 600 stands 320 below it, and his
    // reflection stands 320 above it, at -40.
    EXPECT_DOUBLE_EQ(reflection->y, 560 - john.y);
    EXPECT_EQ(reflection->sprite, f.down) << "walking up to it, he meets his own face";
    const CH1_mirrorGirl* girl = world->first<CH1_mirrorGirl>();
    ASSERT_TRUE(girl);
    EXPECT_DOUBLE_EQ(girl->y, reflection->y - 30);
    // The girl is drawn behind the reflection by her greater depth, as well as standing 30 px
    // farther up.
    EXPECT_GT(girl->depth, reflection->depth);

    SetUp(); // after the nightmare, he is alone in it
    inBedroom(400, 600);
    EXPECT_TRUE(world->exists<CH1_mirrorjohn>());
    EXPECT_FALSE(world->exists<CH1_mirrorGirl>());
}

TEST_F(Mirror, TheHandTakesJohnFromBeforeTheGlassIntoThePit) {
    ch1().CH1_MIRRORSTATE = 3;
    world->enter(rm_CH1_masterbedroom);
    const double middle = glassMiddle();
    // The band before the glass is tried at its middle and at 29 px to either side. The last check
    // of this test stands him at 30, where no hand comes, so the edge lies between the two.
    for (double dx : {-29.0, 0.0, 29.0}) {
        SetUp();
        ch1().CH1_MIRRORSTATE = 3;
        // A Ref is held rather than a reference, because John has to live through the change of
        // room and the test asks below whether he did.
        engine::Ref<CH1_john> john = inBedroom(middle + dx, 452);
        EXPECT_FALSE(world->exists<CH1_mirrorjohn>());
        step();
        ASSERT_TRUE(world->exists<CH1_mirrorHand>()) << dx;
        EXPECT_EQ(ch1().CH1_MIRRORTRICK, 1);
        EXPECT_EQ(john->canmove, 0);
        // The limit is 200 steps, so a result below it means the room was reached in time.
        EXPECT_EQ(stepsUntil(rm_CH1_hellzone, 200) < 200, true) << dx;
        ASSERT_TRUE(john);
        EXPECT_DOUBLE_EQ(john->x, 648);
        EXPECT_DOUBLE_EQ(john->y, 735);
        EXPECT_EQ(john->canmove, 1);
        EXPECT_TRUE(world->exists<CH1_holy>()) << "the pit gives him his cross";
    }
    // Out of the band, nothing comes.
    SetUp();
    ch1().CH1_MIRRORSTATE = 3;
    inBedroom(middle + 30, 452);
    step();
    EXPECT_FALSE(world->exists<CH1_mirrorHand>());
}

// A hand that reaches the floor without him goes back up empty and lets him go; standing in the
// band again brings a new one.
TEST_F(Mirror, AnEmptyHandLetsJohnGo) {
    ch1().CH1_MIRRORSTATE = 3;
    world->enter(rm_CH1_masterbedroom);
    const double middle = glassMiddle();
    engine::Ref<CH1_john> john = inBedroom(middle, 960); // below the hand's reach
    step();
    engine::Ref<CH1_mirrorHand> hand = *world->first<CH1_mirrorHand>();
    int n = 0;
    // Direction 270 is straight down, so this follows the hand until it turns back. The count
    // stops the loop if the hand should hang, and the checks after it then fail instead of the
    // test running on.
    while (hand && hand->direction() == 270 && n++ < 100) {
        EXPECT_EQ(john->canmove, 0);
        step();
    }
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->grabJohn, 0);
    EXPECT_EQ(john->canmove, 1) << "the empty hand frees him";
    // At 60 px he is well outside the band. Left inside it, he would bring the next hand as soon
    // as this one had gone, and the check that none comes could not be made.
    john->x = middle + 60; // he steps out of the band
    n = 0;
    while (hand && n++ < 100) step();
    EXPECT_FALSE(hand) << "gone up into the glass";
    step();
    EXPECT_FALSE(world->exists<CH1_mirrorHand>()) << "none comes while he stands clear";
    EXPECT_EQ(john->canmove, 1);
    john->x = middle;
    step();
    EXPECT_TRUE(world->exists<CH1_mirrorHand>()) << "back before the glass, a new one comes";
    EXPECT_EQ(john->canmove, 0);
}

// Starts John where the hand sets him down, with the demon the room makes. Both are held as Refs,
// which turn false once their object is gone, and the tests use that to see the demon's end.
struct Pit : Chapter1Test {
    engine::Ref<CH1_mirrorDemon> demon;
    engine::Ref<CH1_john> john;
    void SetUp() override {
        Chapter1Test::SetUp();
        john = walkInto(*this, rm_CH1_hellzone, 648, 735);
        demon = *world->first<CH1_mirrorDemon>();
    }
    /// John stands on the demon, cross raised, for a step. It is kept from jumping away.
    void crossOnIt() {
        // The timer is set anew on each step, so it does not run out however many steps a test
        // takes. Setting it to 0 forces a jump, as the last test here does.
        demon->teleportTimer = 1000;
        john->x = demon->x;
        john->y = demon->y;
        step(holding({Key::space}));
    }
};

TEST_F(Pit, NeitherHurtNorDeadlyWhileItRisesThen150StepsEmptyItAndThe151stFellsIt) {
    store.up = store.ready = true;
    g().STEAM_API = true;
    step(Frame().press(Key::space));
    // The press above was step 1, so this loop covers steps 2 to 30 of the rise. John stands on
    // the demon with the cross raised, yet its hp stays at 150 and he lives.
    for (int i = 2; i <= 30; ++i) {
        crossOnIt();
        ASSERT_TRUE(world->exists<CH1_john>()) << "no kill while it rises, step " << i;
        EXPECT_EQ(demon->hp, 150);
    }
    john->debugInvincible = 1; // so the hunt's touch spares him while the cross works
    // Each step of the cross takes one hp, so 150 steps bring it to 0 while it still hunts. The
    // fall begins on the following step, not on the one that empties it.
    for (int i = 0; i < 150; ++i) crossOnIt();
    EXPECT_EQ(demon->hp, 0);
    EXPECT_EQ(demon->phase, CH1_mirrorDemon::hunting);
    crossOnIt();
    EXPECT_EQ(demon->phase, CH1_mirrorDemon::falling);
    EXPECT_TRUE(world->sound().playing(sfx_CH1_mirrorExit));

    john->debugInvincible = 0;
    for (int i = 0; i < 45; ++i) {
        ASSERT_TRUE(demon) << "falling, step " << i;
        crossOnIt();
        ASSERT_TRUE(world->exists<CH1_john>()) << "no kill while it falls";
    }
    step();
    EXPECT_FALSE(demon) << "gone on the 46th step of its fall";
    EXPECT_EQ(ch1().CH1_MIRRORDEMON, 1);
    EXPECT_EQ(g().unlocks.UNLOCK_SHADER1, 1);
    EXPECT_NE(std::find(store.grants.begin(), store.grants.end(), "CHEEV_CH1_secretBoss"),
              store.grants.end());
}

TEST_F(Pit, FromOneToTwoAtNightItComesAndFallsWithOtherSounds) {
    const engine::SoundId defeatVoice = chapter1::voice(*world, 55); // its line at its fall
    // Checked first, because a voice that was not found would count as silent and the rows outside
    // the hour would pass without proving anything.
    ASSERT_TRUE(defeatVoice.valid());
    const struct {
        int hour, minute;
        bool late;
    } times[] = {{0, 59, false}, {1, 0, true}, {1, 59, true}, {2, 0, false}, {13, 30, false}};
    // The rows sit on both edges of the hour: 0:59 and 2:00 are out, 1:00 and 1:59 are in. 13:30
    // shows that one in the afternoon does not count.
    for (const auto& t : times) {
        SCOPED_TRACE(std::to_string(t.hour) + ":" + std::to_string(t.minute));
        SetUp();
        // The clock is set after SetUp and before the first step, because the intro sound is
        // already playing when that step ends.
        clock.time.hour = t.hour;
        clock.time.minute = t.minute;
        step(Frame().press(Key::space));
        EXPECT_EQ(world->sound().playing(sfx_CH1_mirrorIntro2), t.late);
        EXPECT_EQ(world->sound().playing(sfx_CH1_mirrorIntro), !t.late);
        john->debugInvincible = 1;
        for (int i = 0; i < 40 && demon->phase != CH1_mirrorDemon::hunting; ++i) crossOnIt();
        ASSERT_EQ(demon->phase, CH1_mirrorDemon::hunting);
        // Skips the 150 steps of the cross, since this test is about the sounds and not the count.
        demon->hp = 0;
        for (int i = 0; i < 3 && demon->phase == CH1_mirrorDemon::hunting; ++i) crossOnIt();
        ASSERT_EQ(demon->phase, CH1_mirrorDemon::falling);
        EXPECT_EQ(world->sound().playing(defeatVoice), t.late);
        EXPECT_EQ(world->sound().playing(sfx_CH1_mirrorExit), !t.late);
    }
}

TEST_F(Pit, ItKillsOnTouchOnceItHunts) {
    // The rise takes 30 steps, so the 31st is the first in which it hunts. John has neither the
    // cross raised nor invincibility here, so the touch is fatal.
    steps(31);
    ASSERT_EQ(demon->phase, CH1_mirrorDemon::hunting);
    john->x = demon->x;
    john->y = demon->y;
    step();
    EXPECT_FALSE(world->exists<CH1_john>());
    EXPECT_TRUE(world->exists<CH1_johnkill>());
}

// The note falls on the far side of the pit from John.
TEST_F(Pit, TheNoteFallsAcrossThePitFromJohn) {
    for (auto [johnX, noteX, noteY] : {std::tuple{1000.0, 409.0, 625.0}, {300.0, 815.0, 566.0}}) {
        SetUp();
        demon->phase = CH1_mirrorDemon::falling;
        // A fall with its timer run out ends on the next step, which drops the note at once.
        demon->phaseTwoTimer = 0;
        john->x = johnX;
        john->y = 200;
        demon->x = 648;
        demon->y = 1000;
        step();
        const CH1_lore_mirror* dropped = world->first<CH1_lore_mirror>();
        ASSERT_TRUE(dropped);
        // The spot is read from xstart and ystart, where the note was made, so any later movement
        // of the note would not matter.
        EXPECT_DOUBLE_EQ(dropped->xstart, noteX);
        EXPECT_DOUBLE_EQ(dropped->ystart, noteY);
    }
}

TEST_F(Pit, AJumpNeverLandsOnJohn) {
    steps(31);
    ASSERT_EQ(demon->phase, CH1_mirrorDemon::hunting);
    john->debugInvincible = 1;
    int near = 0;
    for (int jumps = 0; jumps < 400; ++jumps) {
        john->x = 640;
        john->y = 570;
        demon->teleportTimer = 0;
        step();
        // Measures from the point that was drawn for the jump, not from where the demon ended up.
        // When the draw is too close to John, the demon is put below the room's lower edge
        // instead.
        const double d = std::hypot(demon->newX - john->x, demon->newY - john->y);
        if (d > CH1_mirrorDemon::jumpClearance) continue;
        ++near;
        EXPECT_GT(demon->y, world->roomHeight()) << "below the pit's lower edge instead";
    }
    // Without this count the test would pass even if no draw had come near John and the rule had
    // not been tried at all.
    EXPECT_GT(near, 0) << "some draws fell near him";
}

} // namespace
