// The building in the dark: the camera taken up puts the lights out 45 steps later; what a late
// shot calls up by the roll of a hundred and the room; the ritual room visited once and left by
// a later shot; the winged one shown once; the rushing thrall; the whispers; the cross lying
// between the dark and John's copy; and the death room taking the dark away.

#include "chapter3_fixture.hpp"

#include "chapter3/apartments/dark.hpp"
#include "chapter3/apartments/peekaboo.hpp"
#include "chapter3/core/death.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/rooms.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

using Dark3 = Chapter3Test;

/// A plain room of the chapter to stand in.
constexpr RoomId plainRoom = rm_clinic02;

// By the check before last John has had 1 + 5 + 38 = 44 steps and the lights still hold; three
// more make 47. The change may therefore fall on step 45, 46 or 47, which leaves a little slack
// around the 45.
TEST_F(Dark3, TheCameraPutsTheLightsOutAsJohnSpeaks) {
    auto& j = enterWithJohn(plainRoom, 600, 600);
    // The cross went down the shaft; a light left up would go out all the same.
    ch3().HASCROSS = 0;
    // Both handles are kept because gain is asked in two ways below: by handle for the one sound
    // now playing, and by asset for the level that music returns to. The hum is there to show that
    // the sinking touches music alone.
    const auto hum = world->sound().play(sfx_dumbwaiter, true, 1);
    const auto stem = world->sound().play(bgm_apartments_a, true, 1);
    light()->lit = 1;
    world->create<camera>(600, 600);
    step();
    EXPECT_EQ(ch3().HASCAM, 1);
    EXPECT_EQ(light()->lit, 0);
    EXPECT_EQ(j.canmove, 0);
    EXPECT_TRUE(world->exists<john_camera>());
    steps(5);
    EXPECT_TRUE(world->sound().playing(vo_CH3_56));
    EXPECT_NEAR(world->sound().gain(stem), 0.05, 1e-9) << "the music sinks under his words";
    EXPECT_EQ(world->sound().gain(bgm_apartments_a), 1) << "and keeps its own level for later";
    EXPECT_EQ(world->sound().gain(hum), 1) << "only the music";
    steps(38);
    EXPECT_EQ(ch3().LIGHTSOUT, 0);
    steps(3);
    EXPECT_EQ(ch3().LIGHTSOUT, 1);
    EXPECT_TRUE(world->exists<cameraFlash>());
    EXPECT_TRUE(world->exists<camJohn>());
    EXPECT_EQ(j.canmove, 1);
    EXPECT_FALSE(world->sound().playing(sfx_dumbwaiter)) << "every sound stops";
    EXPECT_TRUE(world->sound().playing(sfx_lightsOut));
    EXPECT_FALSE(world->exists<john_camera>()) << "his words are cut off with the lights";
}

// Each row sets at most one flag over the same bare state, so a camera that fails to lie there can
// be put down to that flag alone. A null member pointer means the row sets nothing.
TEST_F(Dark3, TheCameraIsNotThereWhileJohnHasEitherLightOrTheLightsAreBack) {
    const struct {
        const char* what;
        int CH3State::*flag;
        bool lies;
    } cases[] = {
        {"neither cross nor camera", nullptr, true},
        {"the cross in hand", &CH3State::HASCROSS, false},
        {"the camera in hand", &CH3State::HASCAM, false},
        {"the lights back", &CH3State::LIGHTSON, false},
    };
    enterWithJohn(plainRoom, 100, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: the reset wipes the row before, the cross is then cleared, and the
        // row's flag comes last. Set any earlier, the flag would be lost, and the cross row would
        // test a John without it.
        ch3() = CH3State{};
        ch3().HASCROSS = 0;
        if (c.flag) ch3().*c.flag = 1;
        // create hands back a reference even when the camera has removed itself on being made, so
        // alive() is what tells whether it stayed.
        EXPECT_EQ(world->create<camera>(600, 600).alive(), c.lies);
        // Clears away the camera of a row where it stayed, so that the next row starts with none
        // lying about.
        world->destroy<camera>();
    }
}

// Rolls are picked in pairs on either side of an edge: 29 still brings the marks and 30 nothing,
// 50 turns the bleeding and 51 does not, 67 is idle and 68 opens the ritual room. Other rows hold
// the roll inside a span and change the room: 74 in the hall calls the thrall, 80 on the stairs
// calls nothing.
TEST_F(Dark3, ARollOfAHundredCallsUpByItsRowAndTheRoom) {
    const RoomId stairs = rm_stairsL, basement = rm_B1b, twoA{"rm_INT2A"}, hall = rm_4F;
    const struct {
        int roll;
        RoomId room;
        ShotEffect effect;
    } cases[] = {
        {1, hall, ShotEffect::bleedAndMalphas},
        {5, rm_VORSAritualRoom, ShotEffect::nothing},
        {6, rm_VORSAritualRoom, ShotEffect::symbols},
        {29, stairs, ShotEffect::symbols},
        {30, hall, ShotEffect::nothing},
        {39, hall, ShotEffect::nothing},
        {40, stairs, ShotEffect::bleedingTurns},
        {50, hall, ShotEffect::bleedingTurns},
        {51, hall, ShotEffect::nothing},
        {67, hall, ShotEffect::nothing},
        {68, hall, ShotEffect::ritualRoom},
        {73, stairs, ShotEffect::nothing},
        {70, twoA, ShotEffect::nothing},
        {70, basement, ShotEffect::nothing},
        {74, hall, ShotEffect::thrall},
        {94, rm_VORSAritualRoom, ShotEffect::thrall},
        {80, stairs, ShotEffect::nothing},
        {95, hall, ShotEffect::nothing},
        {100, hall, ShotEffect::nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        // The roll is passed in rather than drawn, so the whole table is checked without chance.
        EXPECT_EQ(shotEffect(c.room, c.roll), c.effect);
    }
}

TEST_F(Dark3, TheRitualRoomIsVisitedOnceAndALaterShotBringsHimBack) {
    auto& j = enterWithJohn(plainRoom, 700, 820);
    world->create<cameraFlash>(0, 0);
    shotCallsUp(*world, ShotEffect::ritualRoom);
    // The shot only asks for the move; the room changes in the step after it, hence a count of 1.
    EXPECT_EQ(stepsUntil(rm_VORSAritualRoom, 2), 1);
    EXPECT_EQ(ch3().CAM_RITUALROOM, 1);
    EXPECT_EQ(ch3().LASTROOM, plainRoom.name);
    // John left from (700, 820). His y lies below the 600 allowed here, so he cannot simply keep
    // his old place: he has to be set down within these margins.
    EXPECT_GE(j.x, 370);
    EXPECT_LE(j.x, world->roomWidth() - 370);
    EXPECT_GE(j.y, 390);
    EXPECT_LE(j.y, 600);
    EXPECT_TRUE(world->exists<cameraFlash>()) << "the dark goes with him";
    // There, the roll that toggles his bleeding always brings him back where he stood.
    shotCallsUp(*world, ShotEffect::bleedingTurns);
    EXPECT_EQ(stepsUntil(plainRoom, 2), 1);
    EXPECT_EQ(j.x, 700);
    EXPECT_EQ(j.y, 820);
    EXPECT_EQ(j.bleeding, 1);
    shotCallsUp(*world, ShotEffect::ritualRoom);
    // The first visit took one step to happen, so this step is needed before the room can prove
    // that a second was refused.
    step();
    EXPECT_EQ(world->room(), plainRoom) << "once a run";
}

TEST_F(Dark3, TheWingedOneShowsOnceInTheLightOfAShotAndHidesJohnsCopy) {
    auto& j = enterWithJohn(plainRoom, 600, 600);
    world->create<cameraFlash>(0, 0);
    shotCallsUp(*world, ShotEffect::bleedAndMalphas);
    EXPECT_EQ(j.bleeding, 1);
    EXPECT_TRUE(world->exists<bloodEmitter>());
    EXPECT_EQ(ch3().CAM_MALPHAS, 1);
    EXPECT_TRUE(world->sound().playing(sfx_camMalphas));
    const auto* malphas = world->first<CINE_camMalphas>();
    ASSERT_NE(malphas, nullptr);
    // A greater depth is drawn further back, so the sheet of darkness covers him.
    EXPECT_GT(malphas->depth, world->first<cameraFlash>()->depth) << "under the dark";
    step();
    EXPECT_EQ(world->first<camJohn>()->alpha, 0);
    // One step has already passed, so this goes one beyond shownFor; his going and the copy's
    // return are both settled by then.
    steps(CINE_camMalphas::shownFor);
    EXPECT_FALSE(world->exists<CINE_camMalphas>());
    EXPECT_EQ(world->first<camJohn>()->alpha, 1) << "seen again in the dark";
    shotCallsUp(*world, ShotEffect::bleedAndMalphas);
    EXPECT_FALSE(world->exists<CINE_camMalphas>()) << "once a run";
    EXPECT_EQ(world->count<bloodEmitter>(), 1) << "he bleeds once over";
}

TEST_F(Dark3, TheMarksComeRoundHimAndStopHisBleedingAndTheThrallRushesAlone) {
    auto& j = enterWithJohn(plainRoom, 600, 600);
    world->create<cameraFlash>(0, 0);
    // He must be bleeding first, or the marks would have nothing to stop.
    shotCallsUp(*world, ShotEffect::bleedingTurns);
    EXPECT_EQ(j.bleeding, 1);
    shotCallsUp(*world, ShotEffect::symbols);
    EXPECT_EQ(world->count<camSymbols>(), 4);
    EXPECT_EQ(j.bleeding, 0);
    EXPECT_FALSE(world->exists<bloodEmitter>());
    steps(camSymbols::lasts);
    EXPECT_FALSE(world->exists<camSymbols>());

    shotCallsUp(*world, ShotEffect::thrall);
    const auto* thrall = world->first<camThrall>();
    ASSERT_NE(thrall, nullptr);
    // Checked before any step, so this is where it starts: 200 off on both axes, at a corner about
    // John. With him at (600, 600), x is 400 or 800, and either side will do.
    EXPECT_EQ(std::abs(thrall->x - j.x), 200);
    EXPECT_EQ(std::abs(thrall->y - j.y), 200);
    shotCallsUp(*world, ShotEffect::thrall);
    EXPECT_EQ(world->count<camThrall>(), 1) << "not while one still rushes";
    steps(camThrall::lasts);
    EXPECT_FALSE(world->exists<camThrall>());
    EXPECT_NE(john(), nullptr) << "it does him no harm";
}

TEST_F(Dark3, TheWhispersComeToAManStandingStillUnlessTheDarkHasHisMind) {
    enterWithJohn(plainRoom, 600, 600);
    auto& flash = world->create<cameraFlash>(0, 0);
    // Set one short of the threshold, so a single step brings the whispers without a long wait.
    flash.t = kit::CameraDarkness::whispersAfter - 1;
    step();
    ASSERT_TRUE(world->exists<finders>());
    // Copied out while the whisper exists, since the instance is gone by the time its clip is
    // checked again.
    const auto clip = world->first<finders>()->clip;
    EXPECT_TRUE(world->sound().playing(clip));
    step(Frame{}.hold(Key::left));
    EXPECT_FALSE(world->exists<finders>());
    EXPECT_FALSE(world->sound().playing(clip)) << "the clip is hushed";
    ch3().DARKNESS = 1;
    // The count is put back to the same brink as before; otherwise silence could mean only that
    // the wait had not run out.
    flash.t = kit::CameraDarkness::whispersAfter - 1;
    step();
    EXPECT_FALSE(world->exists<finders>());
}

TEST_F(Dark3, ASaveRoomInTheDarkMakesTheDarkReadyToAnswerAShot) {
    enterWithJohn(plainRoom, 600, 600);
    ch3().HASCAM = 1;
    ch3().HASCROSS = 0;
    ch3().LIGHTSOUT = 1;
    darkPhaseResumes(*world);
    auto* sheet = world->first<cameraFlash>();
    ASSERT_NE(sheet, nullptr) << "made again for a continued save";
    // Any count other than effectsAfter would do: it shows that the second call moves the existing
    // sheet's count rather than making another sheet.
    sheet->i = 10;
    darkPhaseResumes(*world);
    EXPECT_EQ(sheet->i, kit::CameraDarkness::effectsAfter) << "one already over the room too";
    EXPECT_EQ(world->count<cameraFlash>(), 1);
    ch3().LIGHTSOUT = 0;
    world->destroy<cameraFlash>();
    darkPhaseResumes(*world);
    EXPECT_FALSE(world->exists<cameraFlash>()) << "not with the lights on";
}

TEST_F(Dark3, ATreeStandsOnlyWhereNoWallOrTreeStandsBeforeIt) {
    enterWithJohn(plainRoom, 100, 100);
    auto& first = world->create<camTree>(640, 640);
    EXPECT_TRUE(first.alive());
    // Depth is minus the tree's y, so a tree further down the room is drawn over one behind it.
    EXPECT_EQ(first.depth, -640);
    EXPECT_FALSE(world->create<camTree>(650, 645).alive()) << "on the first";
    EXPECT_TRUE(world->create<camTree>(900, 640).alive());
    world->create<COLL>(400, 600).setBox(-40, -40, 40, 40);
    EXPECT_FALSE(world->create<camTree>(400, 600).alive()) << "in a wall";
}

TEST_F(Dark3, TheCrossShinesThroughTheDarkAndTheDeathRoomTakesTheDarkAway) {
    auto& j = enterWithJohn(plainRoom, 600, 600);
    ch3().HASCAM = 1;
    ch3().HASCROSS = 0;
    auto& flash = world->create<cameraFlash>(0, 0);
    const auto& cross = world->create<cruz>(900, 700);
    // Lower depth lies nearer the eye, so the two checks below give the order from the front:
    // John's copy, the cross, the dark.
    const auto* copy = world->first<camJohn>();
    EXPECT_LT(cross.depth, flash.depth);
    EXPECT_GT(cross.depth, copy->depth);
    j.invincible = 0;
    killJohn(*world);
    const auto* body = world->first<johnkill>();
    ASSERT_NE(body, nullptr);
    EXPECT_LT(body->depth, flash.depth) << "the body lies over the dark";
    stepsUntil(rm_mortem, 400);
    EXPECT_EQ(world->room(), rm_mortem);
    // The dark is looked for one step after arrival, once the death room has had a step to run in.
    step();
    EXPECT_FALSE(world->exists<cameraFlash>());
    EXPECT_FALSE(world->exists<camJohn>());
}

} // namespace
