// The last night in the 1986 house and where it leaves John. Allred's calls grow as John nears
// the room of the rite and stop once he is back in the hall; the scene on the floor runs its
// shots into Amy's rush, skipped or not, with Allred heard at full strength; the dark by the
// front door ends the night alike played out or skipped; with the gate open he wakes on October
// 31, with it shut he lies on the stone of the second gates, then gets up to the underworld's
// tune and a save; the night of October 31 in his own bedroom takes the cross from him.

#include "chapter3_fixture.hpp"

#include "chapter3/flashbacks/fb3house.hpp"
#include "chapter3/flashbacks/fb3john.hpp"
#include "chapter3/flashbacks/fb4.hpp"
#include "chapter3/flashbacks/fb4_after.hpp"

#include "chapter3/mode.hpp"

#include "shell/line_file.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/sprites.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

struct Flashback4 : Chapter3Test {
    void skipHeld() { steps(12, Frame{}.hold(Key::enter).frame); }
    /// John come into the attic as the underworld's end leaves him, on the day it gives.
    chapter3::john& intoTheAttic(int gateClosed) {
        user.files.clear();
        auto& j = enterWithJohn(rm_CH3_johnHall, atticArrivalX, atticArrivalY);
        j.canmove = 0;
        ch3().DAY = 4;
        ch3().GL1gateClosed = gateClosed;
        world->enter(rm_FB4_ATTIC_entrance);
        return j;
    }
    /// Steps until the room is another, at most `limit`.
    void stepsUntilRoom(RoomId room, int limit) {
        stepsUntil([&] { return world->room() == room; }, limit);
    }
};

TEST_F(Flashback4, TheAtticSavesAtEveryEntryAndLetsJohnWalkUnderTheFigureOf1986) {
    auto& j = intoTheAttic(0);
    EXPECT_TRUE(world->exists<CH3_FBcrossJohn>());
    EXPECT_EQ(j.canmove, 1);
    EXPECT_EQ(j.alpha, 0) << "the figure of 1986 is drawn in his place";
    EXPECT_TRUE(world->sound().playing(bgm_CHIII_creepyClinic));
    ASSERT_TRUE(user.exists("sav_CH3.csv"));
    // Coming back up the stairs: saved again, still hidden under the one figure.
    user.files.clear();
    world->enter(rm_FB4_2F_entrance);
    j.alpha = 1;
    world->enter(rm_FB4_ATTIC_entrance);
    EXPECT_EQ(world->count<CH3_FBcrossJohn>(), 1);
    EXPECT_EQ(j.alpha, 0) << "freed, but not shown over the figure";
    EXPECT_EQ(j.canmove, 1);
    EXPECT_TRUE(user.exists("sav_CH3.csv"));
}

TEST_F(Flashback4, AllredsCallsGrowTowardTheRoomOfTheRiteAndStopInTheHall) {
    // Far from Allred's scene in the room of the rite.
    auto& j = enterWithJohn(rm_FB4_B1_entrance, 600, 150);
    const auto gainNow = [&] {
        const auto* cry = world->first<FB4_AllredCry>();
        return cry ? world->sound().gain(cry->sfx) : -1;
    };
    step();
    ASSERT_TRUE(world->exists<FB4_AllredCry>());
    EXPECT_DOUBLE_EQ(gainNow(), 0.15);
    for (const auto& [room, gain] : {std::pair{rm_FB4_B1_underkitchen, 0.3},
                                     {rm_FB4_B1_underliving, 0.5},
                                     {rm_FB4_ritualroom, 1.0},
                                     {rm_FB4_B1_underliving, 0.5},
                                     {rm_FB4_B1_underkitchen, 0.3}}) {
        world->enter(room);
        j.y = 150;
        step();
        EXPECT_DOUBLE_EQ(gainNow(), gain) << world->roomName();
    }
    world->enter(rm_FB4_kitchen);
    step();
    world->enter(rm_FB4_1Fentrance);
    step();
    EXPECT_FALSE(world->exists<FB4_AllredCry>()) << "back up in the hall he no longer hears him";
    world->enter(rm_FB4_B1_underkitchen);
    step();
    EXPECT_FALSE(world->exists<FB4_AllredCry>());
    world->enter(rm_FB4_B1_entrance);
    EXPECT_TRUE(world->exists<FB4_AllredCry>()) << "the cellar's foot calls him again";
}

TEST_F(Flashback4, AllredOnTheFloorRunsIntoAmysRushPlayedOutOrSkipped) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        auto& j = intoTheAttic(0);
        world->enter(rm_FB4_B1_underliving);
        step();
        world->enter(rm_FB4_ritualroom);
        j.x = 648;
        j.y = 600;
        step();
        ASSERT_TRUE(world->exists<CINE_FB4_AllredIdle>()) << "within sight of him";
        EXPECT_FALSE(world->exists<FB4_AllredCry>());
        EXPECT_EQ(j.canmove, 0);
        for (const auto cry : {sfx_FB4_AllredBeAlright, sfx_JP_CH3_FB4_Allred_FatherWard})
            EXPECT_DOUBLE_EQ(world->sound().gain(cry), 1);
        if (skip) {
            step(Frame{}.frame); // the skip counts a hold begun after the scene began
            skipHeld();
        } else {
            stepsUntil([&] { return world->exists<CINE_FB4_AmyAllredIdle>(); }, 200);
            // Amy flickers in on the odd steps of the first seven.
            std::string seen;
            for (int i = 0; i < 9; ++i) {
                seen += world->first<CINE_FB4_AmyAllredIdle>()->alpha > 0 ? 'x' : '.';
                step();
            }
            EXPECT_EQ(seen.substr(0, 9), ".x.x.x.xx") << "from its making, step by step";
        }
        stepsUntil([&] { return world->exists<FB4_attackingAmy>(); }, 400);
        ASSERT_TRUE(world->exists<FB4_attackingAmy>());
        EXPECT_FALSE(world->exists<fb4AllredShot>());
        EXPECT_FALSE(world->exists<CH3_FB4_AllredCineSkip>());
        EXPECT_EQ(j.canmove, 0);
        stepsUntilRoom(rm_October31, 400);
        EXPECT_EQ(roomName(), "rm_October31");
        EXPECT_FALSE(world->exists<CH3_FBcrossJohn>());
        EXPECT_EQ(ch3().THETRIP, 0);
    }
}

TEST_F(Flashback4, TheDarkByTheFrontDoorEndsTheNightAlikePlayedOutOrSkipped) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        auto& j = intoTheAttic(1);
        ch3().DAY = 3;
        world->sound().loadGroup(audioGroupNamed(13));
        stepsUntil([&] { return world->sound().groupLoaded(audioGroupNamed(13)); }, 300);
        world->enter(rm_FB4_1Fentrance);
        // The hall as the lightning lights it: the dark puts that out with the lamps.
        ASSERT_TRUE(world->exists<obj_1FentranceLit>()) << "the hall has its lightning";
        const auto* trig = world->first<FB4_lightsOutTrig>();
        ASSERT_TRUE(trig);
        j.x = trig->x + 20;
        j.y = trig->y + 20;
        step();
        ASSERT_TRUE(world->exists<CINE_JohnStopTurnAround>());
        EXPECT_FALSE(world->exists<obj_1FentranceLit>()) << "the lightning still lights the hall";
        EXPECT_FALSE(world->exists<CH3_FBcrossJohn>());
        EXPECT_EQ(j.alpha, 0);
        if (skip) {
            steps(20);
            skipHeld();
        }
        stepsUntilRoom(rm_GL10_gates2, 300);
        EXPECT_EQ(roomName(), "rm_GL10_gates2");
        EXPECT_FALSE(world->sound().groupLoaded(audioGroupNamed(13)));
        EXPECT_EQ(ch3().CH3_AUDIOGROUP, 16);
        EXPECT_EQ(ch3().THETRIP, 1);
        EXPECT_EQ(ch3().DAY, 3) << "the day is the trip's";
        EXPECT_TRUE(world->exists<JohnSlumped>());
        EXPECT_DOUBLE_EQ(j.x, 395);
        EXPECT_DOUBLE_EQ(j.y, 317);
    }
}

TEST_F(Flashback4, TheDarkPlaysItsPicturesToTheHeldMouth) {
    auto& j = intoTheAttic(0);
    world->enter(rm_FB4_1Fentrance);
    j.canmove = 0;
    world->create<CINE_FB4_AmyLightsIdle>(0, 0);
    std::string frames;
    for (int i = 0; i < 8; ++i) {
        frames += world->first<CINE_FB4_AmyLightsIdle>()->frame < 1 ? '0' : '1';
        step();
    }
    EXPECT_EQ(frames, "00110011") << "her face there and not there, every second step";
    stepsUntil([&] { return world->exists<CINE_FB4_AmyLightsOut>(); }, 60);
    auto* mouth = world->first<CINE_FB4_AmyLightsOut>();
    ASSERT_TRUE(mouth);
    EXPECT_TRUE(world->sound().playing(sfx_FB4_AmyOpenMouth));
    stepsUntil([&] { return mouth->held; }, 60);
    EXPECT_EQ(mouth->frame, CINE_FB4_AmyLightsOut::lastFrame);
    EXPECT_FALSE(world->sound().playing(sfx_FB4_AmyOpenMouth));
    steps(CINE_FB4_AmyLightsOut::holdsFor - 1);
    EXPECT_TRUE(world->exists<CINE_FB4_AmyLightsOut>());
    step();
    EXPECT_TRUE(world->exists<FB4_johnWakeUp>());
}

TEST_F(Flashback4, TheScreenFilterShuddersAtAmyAndAtNothingElseOfTheNight) {
    const auto& mode = chapter3Mode();
    struct Case {
        RoomId room;
        SoundId sound;
        bool scary;
    };
    for (const auto& [room, sound, scary] : {
             Case{rm_FB4_ritualroom, sfx_FB4_AmyBeAlright, true},
             Case{rm_FB4_ritualroom, sfx_JP_CH3_FB4_Amy_itsGoingToBeAlright, true},
             Case{rm_FB4_ritualroom, sfx_cinegirl, true},
             Case{rm_FB4_1Fentrance, sfx_FB4_AmyOpenMouth, true},
             Case{rm_FB4_1Fentrance, sfx_cinegirl, false},
             Case{rm_FB4_ritualroom, sfx_FB4_AllredBeAlright, false},
         }) {
        SCOPED_TRACE(std::string(room.name) + " " + std::string(sound.name));
        enterWithJohn(rm_CH3_johnHall, 648, 540);
        world->enter(room);
        world->sound().stopAll();
        EXPECT_FALSE(mode.moments(*world));
        world->sound().play(sound);
        EXPECT_EQ(mode.moments(*world), scary);
    }
}

TEST_F(Flashback4, HeLiesAtTheSecondGatesThenGetsUpToTheTuneAndTheSave) {
    user.files.clear();
    auto& j = enterWithJohn(rm_GL10_gates2, 395, 317);
    ch3().CH3_AUDIOGROUP = 13;
    j.canmove = 1;
    j.alpha = 1;
    world->create<JohnSlumped>(398, 297);
    steps(JohnSlumped::liesFor);
    EXPECT_EQ(j.canmove, 0);
    EXPECT_EQ(j.alpha, 0) << "the figure on the floor is all there is of him";
    EXPECT_FALSE(world->sound().playing(bgm_GaryLand)) << "the tune waits for him to get up";
    EXPECT_FALSE(user.exists("sav_CH3.csv"));
    step();
    EXPECT_FALSE(world->exists<JohnSlumped>());
    EXPECT_EQ(j.canmove, 1);
    EXPECT_EQ(j.alpha, 1);
    EXPECT_EQ(j.sprite, spr_johnDOWN);
    EXPECT_EQ(ch3().CH3_AUDIOGROUP, 16);
    EXPECT_TRUE(world->sound().playing(bgm_GaryLand));
    const auto save = shell::readUserFile(*world, saveFile);
    ASSERT_TRUE(save);
    const auto lines = shell::splitLines(*save);
    EXPECT_EQ(lines[4], "rm_GL10_gates2");
    EXPECT_EQ(lines[5], "395");
    EXPECT_EQ(lines[6], "317");
    // Without John the figure waits.
    world->create<JohnSlumped>(398, 297);
    world->destroy<chapter3::john>();
    steps(2 * JohnSlumped::liesFor);
    EXPECT_TRUE(world->exists<JohnSlumped>());
}

TEST_F(Flashback4, TheLastNightInHisRoomTakesTheCrossAndTheNightsSounds) {
    auto& j = enterWithJohn(rm_CH3_johnHall, 785, 429);
    ch3().DAY = 3;
    ch3().HASCROSS = 1;
    loadAudioGroup(*world, 15);
    stepsUntil([&] { return world->sound().groupLoaded(audioGroupNamed(15)); }, 300);
    world->enter(rm_CH3E3_JohnRoom);
    EXPECT_EQ(ch3().HASCROSS, 0);
    EXPECT_EQ(ch3().DAY, 4);
    EXPECT_EQ(ch3().CH3_AUDIOGROUP, 17);
    stepsUntil([&] { return world->sound().groupLoaded(audioGroupNamed(17)); }, 300);
    EXPECT_TRUE(world->sound().groupLoaded(audioGroupNamed(17)));
    EXPECT_FALSE(world->sound().groupLoaded(audioGroupNamed(15)));
    EXPECT_EQ(&j, john());
}

} // namespace
