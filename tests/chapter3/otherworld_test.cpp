// The Other World: the seventh ride's doors open on its hall; its ring of three rooms, closed
// on itself once Tiffany is beaten; the rooms above the corridors leading back to the one left;
// the hall's doors back into the real car as if from the top floor, or into the cabin that is
// not the lift, and shut while Lisa is freed and the girl not beaten; the friend with the boy
// passing on the far side from John.

#include "chapter3_fixture.hpp"

#include "chapter3/otherworld/otherworld.hpp"
#include "chapter3/otherworld/seventh.hpp"

#include "chapter3/apartments/elevator.hpp"
#include "chapter3/core/cleansable.hpp"
#include "chapter3/core/death.hpp"
#include "chapter3/core/effects.hpp"
#include "chapter3/core/notes.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/line_file.hpp"
#include "shell/user_files.hpp"

#include "shell/overlays.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/otherworld.hpp"
#include "assets/chapter3/sprites.hpp"

#include <string>

using namespace fixture;
using namespace chapter3;

namespace {

// Sets up the Other World tests and is the base of the three later fixtures. Each test starts from
// a fresh CH3State, sets the flags it needs and then enters a room, since what stands there is
// settled on entry. Crossings go through crossChapter directly, so no test has to walk John to an
// edge.
struct OtherWorld : Chapter3Test {
    void SetUp() override {
        Chapter3Test::SetUp();
        // This comes after the base set-up, so whatever progress that left is replaced by the
        // defaults.
        ch3() = CH3State{};
    }
    /// John crosses `side` of `room` from (x, y); the room he is in after the step.
    engine::RoomId cross(engine::RoomId room, Side side, double x, double y) {
        // John is placed afresh in the room on each call, so a chain of crossings carries over
        // CH3State but not his last position.
        auto& j = enterWithJohn(room, x, y);
        crossChapter(*world, side, j);
        step();
        return world->room();
    }
};

TEST_F(OtherWorld, TheSeventhRideOpensOnItsHallWithTheGameClearedAtOnce) {
    for (int CH3State::*flag :
         {&CH3State::ELEVATORGAME0, &CH3State::ELEVATORGAME1, &CH3State::ELEVATORGAME2,
          &CH3State::ELEVATORGAME3, &CH3State::ELEVATORGAME4, &CH3State::ELEVATORGAME5,
          &CH3State::ELEVATORGAME6})
        ch3().*flag = 1;
    // The destination names the top floor, yet the doors open on the Other World: the seven flags
    // set above outrank it.
    ch3().DESTINATION = "rm_10F";
    EXPECT_EQ(cross(rm_INTelevator, Side::up, 648, 150), rm_OWF);
    EXPECT_DOUBLE_EQ(john()->x, 648);
    EXPECT_DOUBLE_EQ(john()->y, 350);
    for (const int s : gameSteps(*world)) EXPECT_EQ(s, 0);
    // Back into the car before the girl and out again: the top floor, not this side.
    EXPECT_EQ(cross(rm_OWF, Side::up, 648, 170), rm_INTelevator);
    EXPECT_EQ(ch3().DESTINATION, "rm_10F");
    // The return wrote rm_10F into both fields, and the flags are now 0, so the same crossing that
    // led to rm_OWF leads to rm_10F below.
    EXPECT_EQ(ch3().LASTROOM, "rm_10F");
    EXPECT_DOUBLE_EQ(john()->y, 360);
    EXPECT_EQ(john()->sprite, spr_johnDOWN);
    EXPECT_EQ(cross(rm_INTelevator, Side::up, 648, 150), rm_10F);
}

TEST_F(OtherWorld, TheRingRunsRoundUntilSheIsBeatenThenTheHallLeadsIntoItself) {
    // The first six rows go round the ring, three to the right and three to the left; the last two
    // have her beaten and lead from the hall to itself. Leaving right at 1250 puts John at 174,
    // leaving left at 40 puts him at 1296 - 176 = 1120, and his height of 600 is kept.
    const struct {
        engine::RoomId from;
        Side side;
        double x;
        int defeated;
        engine::RoomId to;
        double arriveX;
    } rows[] = {
        {rm_OWF, Side::right, 1250, 0, rm_OWBopen, 174},
        {rm_OWBopen, Side::right, 1250, 0, rm_OWBopenReversed, 174},
        {rm_OWBopenReversed, Side::right, 1250, 0, rm_OWF, 174},
        {rm_OWF, Side::left, 40, 0, rm_OWBopenReversed, 1296 - 176},
        {rm_OWBopenReversed, Side::left, 40, 0, rm_OWBopen, 1296 - 176},
        {rm_OWBopen, Side::left, 40, 0, rm_OWF, 1296 - 176},
        {rm_OWF, Side::right, 1250, 1, rm_OWF, 174},
        {rm_OWF, Side::left, 40, 1, rm_OWF, 1296 - 176},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.from.name) + " to " + std::string(r.to.name));
        ch3().TIFFANYDEFEATED = r.defeated;
        EXPECT_EQ(cross(r.from, r.side, r.x, 600), r.to);
        EXPECT_DOUBLE_EQ(john()->x, r.arriveX);
        EXPECT_DOUBLE_EQ(john()->y, 600);
    }
}

TEST_F(OtherWorld, TheRoomsAboveLeadBackDownToTheCorridorLeftToReachThem) {
    ch3().TIFFANYACTIVE = 1; // her talk heard: she does not call him back to it
    EXPECT_EQ(cross(rm_OWBopen, Side::up, 650, 170), rm_OWTiffanyHallway);
    // Going up records the corridor left behind. The way down reads this field, which is how two
    // corridors can share the rooms above.
    EXPECT_EQ(ch3().LASTROOM, "rm_OWBopen");
    EXPECT_EQ(cross(rm_OWTiffanyHallway, Side::up, 650, 170), rm_OWTiffany);
    // Arriving from below puts him 216 above the bottom edge, at 864; coming down again puts him
    // 216 below the top.
    EXPECT_DOUBLE_EQ(john()->y, 1080 - 216);
    EXPECT_EQ(cross(rm_OWTiffany, Side::down, 650, 1050), rm_OWTiffanyHallway);
    EXPECT_EQ(cross(rm_OWTiffanyHallway, Side::down, 650, 1050), rm_OWBopen);
    EXPECT_DOUBLE_EQ(john()->y, 216);
    EXPECT_EQ(cross(rm_OWBopenReversed, Side::up, 650, 170), rm_OWblankRoom);
    // A LASTROOM changed up there leads down to the new one.
    ch3().LASTROOM = "rm_OWBopen";
    // He went up from rm_OWBopenReversed, but the changed field decides, so he comes down in
    // rm_OWBopen.
    EXPECT_EQ(cross(rm_OWblankRoom, Side::down, 650, 1050), rm_OWBopen);
}

TEST_F(OtherWorld, OnceSheIsBeatenTheDoorsOpenOnTheFakeCabinWithTheWaltzSlowed) {
    ch3().TIFFANYDEFEATED = 1;
    // Both fields hold a floor that has nothing to do with the cabin, so the check below can tell
    // that this crossing leaves DESTINATION as it was.
    ch3().LASTROOM = ch3().DESTINATION = "rm_3F";
    // Both pieces are started first; without that, the checks that they are silent after the
    // crossing would prove nothing.
    world->sound().play(bgm_apartments_a, true);
    world->sound().play(bgm_CHIII_sad, true);
    EXPECT_EQ(cross(rm_OWF, Side::up, 700, 170), rm_OWfakeElevator);
    EXPECT_DOUBLE_EQ(john()->x, 648);
    EXPECT_DOUBLE_EQ(john()->y, 360);
    EXPECT_EQ(ch3().DESTINATION, "rm_3F");
    EXPECT_FALSE(world->sound().playing(bgm_apartments_a));
    EXPECT_FALSE(world->sound().playing(bgm_CHIII_sad)) << "the false cabin stops the dirge itself";
    EXPECT_TRUE(world->sound().playing(bgm_elevator_a));
    EXPECT_DOUBLE_EQ(world->sound().pitch(bgm_elevator_a), 0.2);
    EXPECT_TRUE(world->exists<shell::blackDelay>());
}

TEST_F(OtherWorld, WithLisaFreedTheHallsDoorsAreAWallUntilTheGirlIsBeaten) {
    for (const int defeated : {0, 1}) {
        SCOPED_TRACE(defeated);
        ch3().ALU = 1;
        ch3().TIFFANYDEFEATED = defeated;
        enterWithJohn(rm_OWF, 648, 600);
        // The wall and the way through exclude each other: with the girl unbeaten there is a
        // barrier and no warp, with her beaten a warp and no barrier.
        EXPECT_EQ(world->exists<barrierUP>(), defeated == 0);
        EXPECT_EQ(world->exists<scrnwarpUP>(), defeated == 1);
    }
}

TEST_F(OtherWorld, TheFriendComesOnTheFarSideAndWalksOffItUntilTheBoyIsFree) {
    // John at 648 meets the friend at 243 going left, and John at 174 meets him at 1000 going
    // right. At 6 a step, 243 takes about 41 steps to reach the left edge, well inside the 300
    // allowed.
    const struct {
        double johnX;
        double x, y, hspeed;
    } sides[] = {{648, 243, 424, -6}, {174, 1000, 418, 6}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.johnX);
        elevatorFriendWithTimmy* f = nullptr;
        // The friend appears by chance, so the room is entered again until he does. At one in
        // five, missing 200 times running has odds of about 4 in 10^20.
        for (int tries = 0; tries < 200 && !f; ++tries) {
            enterWithJohn(rm_OWF, side.johnX, 600);
            f = world->first<elevatorFriendWithTimmy>();
        }
        ASSERT_NE(f, nullptr) << "one chance in five on each entry";
        EXPECT_DOUBLE_EQ(f->x, side.x);
        EXPECT_DOUBLE_EQ(f->y, side.y);
        EXPECT_DOUBLE_EQ(f->hspeed(), side.hspeed);
        // The product is below zero when scale and speed have opposite signs: positive scale at
        // -6, negative at 6.
        EXPECT_LT(f->xscale * side.hspeed, 0) << "mirrored only going right";
        stepsUntil([&] { return !world->exists<elevatorFriendWithTimmy>(); }, 300);
        EXPECT_FALSE(world->exists<elevatorFriendWithTimmy>());
    }
    // Either flag alone must keep him away, so the state is reset before each is set. Sixty
    // entries are needed because a single absence could be luck; at one in five, sixty in a row
    // come about once in 650,000.
    for (int CH3State::*freed : {&CH3State::TIMMY, &CH3State::ELEVATORFRIEND}) {
        ch3() = CH3State{};
        ch3().*freed = 1;
        for (int tries = 0; tries < 60; ++tries) {
            enterWithJohn(rm_OWF, 648, 600);
            EXPECT_FALSE(world->exists<elevatorFriendWithTimmy>());
        }
    }
}

} // namespace

namespace {

// Adds what the fight tests share: reading the saved room back, entering the fight past the talk,
// and shining the cross on her by hand, one counted touch at a time.
struct Tiffany3 : OtherWorld {
    std::string savedRoom() {
        const auto text = shell::readUserFile(*world, saveFile);
        if (!text) return {};
        const auto lines = shell::splitLines(*text);
        // The room name is the fifth line of the save. A missing or shorter file gives an empty
        // string, so a comparison fails plainly instead of reading past the end.
        return lines.size() > 4 ? std::string(lines[4]) : std::string{};
    }
    /// Her room in the fight, with John spared her touch.
    TiffNoDemon& inTheFight() {
        // Must be set before the room is entered and John comes near, or her talk would begin in
        // place of the fight.
        ch3().TIFFANYACTIVE = 1;
        enterWithJohn(rm_OWTiffany, 648, 900).debugInvincible = 1;
        auto* t = world->first<TiffNoDemon>();
        EXPECT_NE(t, nullptr);
        return *t;
    }
    /// One step of the raised cross's light on her.
    void lightOn(engine::Instance& target) {
        light()->lit = 1;
        // as gives null for any other class, so at most the matching form of her is touched and
        // one helper serves both fights.
        if (auto* t = target.as<TiffNoDemon>()) t->touch(*light());
        if (auto* f = target.as<TiffFinal>()) f->touch(*light());
        light()->lit = 0; // so that the step's own touches count nothing more
    }
};

TEST_F(Tiffany3, NearHerTheFirstTimeTheTalkBeginsAndItsEndOrSkipStartsTheFight) {
    enterWithJohn(rm_OWTiffany, 648, 900);
    EXPECT_FALSE(world->sound().playing(bgm_TiffBattle)) << "no music on the first visit";
    auto& j = *john();
    step();
    EXPECT_EQ(world->room(), rm_OWTiffany) << "not yet near her";
    // At 900 he was too far off for the talk; 500 is near enough to start it.
    j.y = 500;
    step();
    step();
    ASSERT_EQ(world->room(), rm_CINE_Tiffany);
    EXPECT_EQ(j.canmove, 0);
    ASSERT_TRUE(world->exists<CINE_Tiffany01>());
    // Skipped: John keeps his facing, the talk counts as heard and the game is saved here.
    j.sprite = j.lastdir = spr_johnLEFT;
    steps(100);
    // Enter has to be held over several steps to skip, so one press would not do; twelve leave
    // room for the change back to her room.
    for (int k = 0; k < 12; ++k) step(Frame().hold(Key::enter));
    EXPECT_FALSE(world->exists<CH3_TIFFDIALOGUE>());
    ASSERT_EQ(world->room(), rm_OWTiffany);
    EXPECT_EQ(ch3().TIFFANYACTIVE, 1);
    // The save names the talk's room and not the fight's, which is why a continue passes through
    // the reveal first.
    EXPECT_EQ(savedRoom(), rm_CINE_Tiffany.name);
    EXPECT_DOUBLE_EQ(j.x, 648);
    EXPECT_DOUBLE_EQ(j.y, 612);
    EXPECT_EQ(j.sprite, spr_johnLEFT);
    EXPECT_EQ(j.canmove, 1);
    EXPECT_TRUE(world->sound().playing(bgm_TiffBattle));
    // Continued from that save, the reveal plays again and ends facing up into the fight.
    world->enter(rm_CINE_Tiffany);
    // The same room now opens on the reveal because TIFFANYACTIVE is already 1; the talk itself is
    // not repeated.
    EXPECT_FALSE(world->exists<CINE_Tiffany01>());
    ASSERT_TRUE(world->exists<CINE_TiffDemon>());
    stepsUntil([&] { return world->room() == rm_OWTiffany; }, 40);
    EXPECT_EQ(world->room(), rm_OWTiffany);
    EXPECT_EQ(j.sprite, spr_johnUP);
}

TEST_F(Tiffany3, EachLineOfTheTalkIsHeardToItsEndInBothVoiceLanguages) {
    for (const int voice : {shell::english, shell::japanese}) {
        SCOPED_TRACE(voice);
        // The text stays English in both passes and the voice alone changes, since the timing
        // depends on how long the recordings run.
        shell::LOC_initLanguage(*world, shell::english, voice);
        enterWithJohn(rm_CINE_Tiffany, 648, 612);
        int overlaps = 0, loudUnder = 0;
        // The loop ends when the reveal appears; 1400 steps is a cap, and the check after it tells
        // the two endings apart.
        for (int k = 0; k < 1400 && !world->exists<CINE_TiffDemon>(); ++k) {
            step();
            int speaking = 0;
            world->each<CH3_TIFFDIALOGUE>([&](engine::Instance& line) {
                // A line counts while its voice is still sounding, not while it merely exists, so
                // a silent leftover is no overlap.
                if (world->sound().playing(static_cast<kit::spokenLine&>(line).voice)) ++speaking;
            });
            if (speaking > 1) ++overlaps;
            // What plays under her words stays well down, so that they carry over it.
            if (speaking > 0)
                for (const auto& v : world->sound().state().voices)
                    if (v.sound == bgm_heartbeat || v.sound == bgm_TiffDemonReveal) {
                        constexpr double wellUnder = 0.5;
                        if (v.gain > wellUnder) ++loudUnder;
                    }
        }
        EXPECT_TRUE(world->exists<CINE_TiffDemon>());
        EXPECT_EQ(overlaps, 0) << "a voice began over the one before it";
        EXPECT_EQ(loudUnder, 0) << "the music under her words was not turned down";
        const auto* talk = world->first<CINE_Tiffany01>();
        ASSERT_NE(talk, nullptr);
        // Above 300 but short of slidesTo: the slide is well under way and not yet finished when
        // the reveal comes.
        EXPECT_GT(talk->y, 300) << "the picture has slid";
        EXPECT_LT(talk->y, CINE_Tiffany01::slidesTo);
        EXPECT_FALSE(world->exists<tiff_IMTHEDAUGHTEROFUNSPEAKABLE>());
        EXPECT_DOUBLE_EQ(world->first<CINE_Tiffany02>()->alpha, 1);
        EXPECT_GT(world->first<CINE_Tiffany03>()->alpha, 0.5);
    }
}

TEST_F(Tiffany3, SheRagesAtEachFifthAndHerThroesLetGoFourHundredNinetySpirits) {
    auto& t = inTheFight();
    EXPECT_TRUE(world->sound().playing(bgm_TiffBattle));
    ASSERT_TRUE(world->exists<barrierDOWN>());
    // Her first step takes her into the chase; before it, light would meet another phase.
    step();
    ASSERT_EQ(t.phase, TiffNoDemon::Phase::chase);
    int damaging = 0, rages = 0, guarded = 0;
    auto was = t.phase;
    for (int k = 0; k < 3000; ++k) {
        // Light is cast in the chase alone, one touch a step. Comparing her points before and
        // after sorts each touch into one that hurt or one that was guarded.
        if (t.phase == TiffNoDemon::Phase::chase) {
            const int before = t.hp;
            lightOn(t);
            if (t.hp < before)
                ++damaging;
            else
                ++guarded;
        }
        // Tested before the step, so none of the throes is used up here and the count taken below
        // covers them whole.
        if (t.phase == TiffNoDemon::Phase::throes) break;
        step();
        // Counts the change into rage and not the steps spent in it, which is why the last phase
        // is remembered.
        if (was != TiffNoDemon::Phase::rage && t.phase == TiffNoDemon::Phase::rage) ++rages;
        was = t.phase;
    }
    // 396 lit steps take the 400 points, 392 of them one point and four of them two; the 397th
    // ends the chase.
    EXPECT_EQ(damaging, 397) << "400 points less four double steps, then the one that ends it";
    EXPECT_EQ(rages, 4);
    // One guarded step at the start and one after each of the four rages make five.
    EXPECT_EQ(guarded, 5) << "her first lit step, still guarded by her wait, and the first after "
                             "each rage, still guarded by it";
    EXPECT_EQ(t.aggroSpeed, 7);
    EXPECT_EQ(t.warpCeiling, 2);
    // 57 for each of the four rages, 228 in all, read before the throes are played out.
    EXPECT_EQ(t.debugSpookCount, 4 * 57);
    const int throes = stepsUntil([&] { return !world->exists<TiffNoDemon>(); }, 400);
    EXPECT_EQ(throes, 131);
    EXPECT_EQ(ch3().TIFFANYDEFEATED, 1);
    EXPECT_FALSE(world->exists<barrierDOWN>());
    EXPECT_FALSE(world->sound().playing(bgm_TiffBattle));
    // Her body lies where she stood when the fight began, on this visit and the next.
    for (int visit = 0; visit < 2; ++visit) {
        const auto* body = world->first<TiffDefeated>();
        ASSERT_NE(body, nullptr);
        EXPECT_DOUBLE_EQ(body->x, 648);
        EXPECT_DOUBLE_EQ(body->y, 380);
        enterWithJohn(rm_OWTiffany, 648, 900);
        EXPECT_FALSE(world->exists<barrierDOWN>());
        EXPECT_TRUE(world->exists<scrnwarpDOWN>());
    }
}

TEST_F(Tiffany3, TheBarOnHerWallStandsAPixelForEachPointSheHasLeft) {
    auto& t = inTheFight();
    const auto* bar = world->first<debugHP>();
    ASSERT_NE(bar, nullptr);
    step();
    for (const int left : {TiffNoDemon::maxhp, 250, 1}) {
        SCOPED_TRACE(left);
        t.hp = left;
        // The bar follows her points during a step, so it is measured after one. With 250 left its
        // top is 250 above its foot.
        step();
        const auto box = bar->bounds();
        EXPECT_DOUBLE_EQ(box.bottom - box.top, left);
        EXPECT_DOUBLE_EQ(box.bottom, bar->y) << "it rises from its foot";
    }
}

TEST_F(Tiffany3, LoweringTheCrossClearsHerFlashAndHerTouchKillsOnlyWhileSheHunts) {
    auto& t = inTheFight();
    // Two steps get past the wait that guards her at first, so the next touch of light costs her a
    // point.
    steps(2);
    lightOn(t);
    EXPECT_TRUE(t.damaged);
    light()->lit = 0;
    // A touch by the unlit cross clears the flash and takes nothing: one point is gone, from the
    // lit touch before it.
    t.touch(*light());
    EXPECT_FALSE(t.damaged);
    EXPECT_EQ(t.hp, TiffNoDemon::maxhp - 1);
    // The fixture made him proof against her touch, so this must be lifted before she can kill
    // him.
    john()->debugInvincible = 0;
    t.touch(*john());
    step();
    EXPECT_TRUE(world->exists<johnkill>());
}

TEST_F(Tiffany3, HerLastAttackWaitsThenBarsTheWayDownUntilTenStepsOfLightEndIt) {
    ch3().TIFFANYDEFEATED = 1;
    // At 400 he is far enough away for her to keep waiting; moving him to 504 sets off the chase
    // and swaps the way down for a barrier.
    auto& j = enterWithJohn(rm_OWTiffanyHallway, 648, 400);
    j.debugInvincible = 1;
    auto* f = world->first<TiffFinal>();
    ASSERT_NE(f, nullptr);
    auto* note = world->first<lore_aptSecret>();
    ASSERT_NE(note, nullptr);
    steps(5);
    EXPECT_EQ(f->phase, TiffFinal::Phase::waiting);
    EXPECT_TRUE(world->exists<scrnwarpDOWN>());
    j.y = 504;
    step();
    ASSERT_EQ(f->phase, TiffFinal::Phase::chase);
    EXPECT_FALSE(world->exists<scrnwarpDOWN>());
    EXPECT_TRUE(world->exists<barrierDOWN>());
    // Each touch is followed by a step, so the light is spread over ten steps as in play and not
    // given at once.
    for (int k = 0; k < 10; ++k) {
        lightOn(*f);
        step();
    }
    EXPECT_EQ(f->phase, TiffFinal::Phase::dying);
    stepsUntil([&] { return !world->exists<TiffFinal>(); }, 60);
    EXPECT_EQ(ch3().TIFFANYFINAL, 1);
    EXPECT_TRUE(world->exists<scrnwarpDOWN>());
    EXPECT_FALSE(world->exists<barrierDOWN>());
    EXPECT_TRUE(world->exists<demonBloodSplat>());
    // Beaten, it does not come back, and her body is gone from her room.
    enterWithJohn(rm_OWTiffanyHallway, 648, 400);
    EXPECT_FALSE(world->exists<TiffFinal>());
    enterWithJohn(rm_OWTiffany, 648, 900);
    EXPECT_FALSE(world->exists<TiffDefeated>());
}

} // namespace

namespace {

// Enters the cabin with her already beaten and plays one whole fall at a time. The hole is the
// same instance through the falls that end in the cabin, so a test can keep its reference and
// watch lvl go down.
struct FalseCabin : OtherWorld {
    holeInFakeElevator& inTheCabin() {
        ch3().TIFFANYDEFEATED = 1;
        enterWithJohn(rm_OWfakeElevator, 648, 360);
        auto* hole = world->first<holeInFakeElevator>();
        EXPECT_NE(hole, nullptr);
        return *hole;
    }
    /// John walks into the hole and falls through it to the end of his fall.
    void fall(holeInFakeElevator& hole) {
        john()->x = hole.x;
        john()->y = hole.y;
        step();
        // An ASSERT leaves just this helper and not the test that called it, so the caller's own
        // checks still run. John is already back at 360 as the fall begins.
        ASSERT_TRUE(world->exists<CINE_JohnHole>());
        EXPECT_DOUBLE_EQ(john()->y, 360);
        stepsUntil([&] { return !world->exists<CINE_JohnHole>(); }, 80);
    }
};

TEST_F(FalseCabin, ItsFloorGivesWayTwiceIntoItselfAndTheThirdTimeIntoTheRealCar) {
    auto& hole = inTheCabin();
    EXPECT_TRUE(world->sound().playing(bgm_elevator_a));
    EXPECT_DOUBLE_EQ(world->sound().pitch(bgm_elevator_a), 0.2);
    EXPECT_TRUE(world->exists<damnatioMemoriae>());
    fall(hole);
    EXPECT_EQ(world->room(), rm_OWfakeElevator);
    EXPECT_EQ(hole.lvl, 9);
    // The fall ends before the floor's change is seen by the rest of the room; one more step lets
    // damnatioMemoriae go.
    step();
    EXPECT_FALSE(world->exists<damnatioMemoriae>()) << "only while the floor is whole";
    stepsUntil([&] { return john()->canmove == 1; }, 30);
    EXPECT_EQ(john()->canmove, 1);
    fall(hole);
    EXPECT_EQ(world->room(), rm_OWfakeElevator);
    EXPECT_EQ(hole.lvl, 8);
    stepsUntil([&] { return john()->canmove == 1; }, 30);
    // Turned up on purpose, so that facing down after the next step can come from the fall alone.
    john()->sprite = john()->lastdir = spr_johnUP;
    world->sound().play(bgm_apartments_a, true);
    // The third fall is played by hand, because his facing is checked after its first step and it
    // ends in another room, which is what the wait looks for.
    john()->x = hole.x;
    john()->y = hole.y;
    step();
    EXPECT_EQ(john()->sprite, spr_johnDOWN);
    stepsUntil([&] { return world->room() != rm_OWfakeElevator; }, 80);
    ASSERT_EQ(world->room(), rm_INTelevator);
    EXPECT_EQ(ch3().DESTINATION, "rm_7F");
    EXPECT_EQ(ch3().LASTROOM, "rm_7F");
    EXPECT_DOUBLE_EQ(john()->y, 360);
    EXPECT_EQ(john()->canmove, 0) << "the cover holds him";
    // stepsUntil returns the steps it took, so this bounds the cover to fifteen as well as waiting
    // for it.
    EXPECT_LE(stepsUntil([&] { return john()->canmove == 1; }, 30), 15);
    EXPECT_DOUBLE_EQ(world->sound().pitch(bgm_elevator_a), 1);
    EXPECT_FALSE(world->sound().playing(bgm_apartments_a));
    // Out of the car, onto the seventh floor.
    EXPECT_EQ(cross(rm_INTelevator, Side::up, 648, 150), rm_7F);
}

} // namespace

namespace {

// Covers the idol, the close looks and the two props with notes. litSteps shines the cross by
// hand, lowering it before each step so that one pass counts as one touch.
struct Seventh : OtherWorld {
    /// `n` steps of the raised cross on a prop.
    template <class Prop> void litSteps(Prop& prop, int n) {
        for (int k = 0; k < n; ++k) {
            light()->lit = 1;
            prop.touch(*light());
            light()->lit = 0;
            step();
        }
    }
};

TEST_F(Seventh, FortyOneLitStepsFreeTimmyAndHisNoteIsLostIfLeftBehind) {
    ch3().TIFFANYDEFEATED = 1;
    enterWithJohn(rm_INT7A, 300, 700);
    EXPECT_TRUE(world->sound().playing(bgm_heartbeat));
    auto* idol = world->first<obj_7A_idol>();
    ASSERT_NE(idol, nullptr);
    ASSERT_TRUE(world->exists<timmy>());
    // Forty lit steps, then the cross lowered on it: the count starts again.
    litSteps(*idol, 40);
    // Nothing left, yet not cleansed: it takes a further lit touch, the forty-first, to finish.
    EXPECT_EQ(idol->hp, 0);
    // The cross is down here, so this touch refills the count instead of lowering it; forty-one
    // unbroken steps are then needed.
    idol->touch(*light());
    EXPECT_EQ(idol->cleansed, 0);
    EXPECT_EQ(idol->hp, obj_7A_idol::count);
    litSteps(*idol, 41);
    EXPECT_EQ(idol->cleansed, 1);
    // John nearer point A: the note lies at B.
    EXPECT_EQ(idol->spawnX, 416);
    EXPECT_EQ(idol->spawnY, 838);
    stepsUntil([&] { return !world->exists<timmy>(); }, 60);
    EXPECT_EQ(ch3().TIMMY, 1);
    EXPECT_FALSE(world->sound().playing(bgm_heartbeat));
    const auto* note = world->first<lore_7A>();
    ASSERT_NE(note, nullptr);
    EXPECT_DOUBLE_EQ(note->x, 416);
    // Left behind: the boy and his note do not come back, and the idol drops nothing more.
    enterWithJohn(rm_INT7A, 300, 700);
    EXPECT_FALSE(world->exists<timmy>());
    EXPECT_FALSE(world->sound().playing(bgm_heartbeat));
    // The room has been entered anew, so the idol is looked up again and the earlier pointer is
    // not used.
    idol = world->first<obj_7A_idol>();
    litSteps(*idol, 41);
    EXPECT_EQ(idol->cleansed, 1);
    steps(60);
    EXPECT_FALSE(world->exists<lore_7A>());
}

TEST_F(Seventh, TheCloseLooksOfTheFloorAndOfTheWindowFillTheScreen) {
    // Opened at the room's middle, as every close look is: the picture lies over the whole
    // view, not from the middle down to the right.
    ch3().TIFFANYDEFEATED = 1;
    enterWithJohn(rm_7F, 648, 700);
    for (const engine::Type look :
         {engine::Type::of<CL_7thFloor>(), engine::Type::of<CL_no7thFloor>(),
          engine::Type::of<CL_OWwindow>()}) {
        SCOPED_TRACE(std::string(look.name()));
        const double midX = world->roomWidth() / 2.0, midY = world->roomHeight() / 2.0;
        // Created by its runtime type, so one loop serves the three classes. The check is on the
        // middle of the picture's bounds, which would be off if it were drawn from its corner.
        const auto* picture = world->create(look, midX, midY);
        ASSERT_NE(picture, nullptr);
        const auto box = picture->bounds();
        EXPECT_DOUBLE_EQ((box.left + box.right) / 2, midX);
        EXPECT_DOUBLE_EQ((box.top + box.bottom) / 2, midY);
    }
}

TEST_F(Seventh, ThePunkAndTheMirrorDropTheirNotesAgainUntilTheyAreRead) {
    // Each prop is paired with the flag that marks its note as read, so both go through the same
    // steps.
    const struct {
        engine::RoomId room;
        int CH3State::*read;
    } props[] = {{rm_9B, &CH3State::LORE_PUNK}, {rm_6A, &CH3State::LORE_ESPEJO}};
    /// John below the prop, facing it with the cross raised, until it is cleansed.
    const auto wearDown = [&](engine::RoomId room) {
        auto& j = enterWithJohn(room, 648, 700);
        auto* prop = world->first<cleansable>();
        EXPECT_NE(prop, nullptr);
        const auto box = prop->bounds();
        // The prop's place is known only after the room is entered, so John is moved then: centred
        // on it, 60 below its foot and facing up.
        j.x = (box.left + box.right) / 2;
        j.y = box.bottom + 60;
        j.sprite = j.lastdir = spr_johnUP;
        int lit = 0;
        // This goes through the real key and John's facing, not through litSteps. The loop stops
        // once the prop gives way, or at 40 if it holds.
        for (; lit < 40 && prop->cleansed == 0; ++lit) step(Frame().hold(Key::space));
        return std::pair{prop, lit};
    };
    for (const auto& p : props) {
        SCOPED_TRACE(std::string(p.room.name));
        ch3() = CH3State{};
        // The reset above also took the cross away, and without it holding space would raise
        // nothing.
        ch3().HASCROSS = 1;
        for (int visit = 0; visit < 2; ++visit) {
            const auto [prop, lit] = wearDown(p.room);
            EXPECT_EQ(lit, 23);
            EXPECT_TRUE(world->exists<loreSpook>());
            engine::Instance* note = nullptr;
            // Asked for by the class both notes share, so the same check fits either prop.
            world->each<CH3_loreNote>([&](engine::Instance& n) { note = &n; });
            ASSERT_NE(note, nullptr) << "dropped again while its note is unread";
            EXPECT_DOUBLE_EQ(note->x, prop->spawnX);
            EXPECT_DOUBLE_EQ(note->y, prop->spawnY);
        }
        ch3().*p.read = 1;
        // The prop is lit for the full 40 steps, well past the 23 that wore it down before, and
        // still does not give way.
        EXPECT_EQ(wearDown(p.room).first->cleansed, 0) << "read, it holds";
    }
}

} // namespace
