// The fight in the attic: the stages end where the notes say, every stage change is saved and
// comes back after a death, the shadows stand and dart, the true form runs her star, and her
// flight is the win.
#include "chapter1/lines.hpp"
#include "chapter1/attic/boss_girl.hpp"
#include "chapter1/attic/cinematics.hpp"
#include "chapter1/attic/fight.hpp"
#include "chapter1/attic/sheet.hpp"
#include "chapter1/attic/true_girl.hpp"

#include "chapter1/death.hpp"
#include "chapter1/house/girl.hpp"

#include "chapter1/chapter1_fixture.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/tunes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace chapter1;
using engine::Key;
using Stage = CH1_BOSSgirlHANDLER::Stage;
using fixture::Chapter1Test;
using fixture::holding;

constexpr double standX = 648, standY = 820; ///< below the trigger, clear of the sheet girl

// A test with several cases calls SetUp again for each of them. Notes and saved flags have to be
// set after that call and before the room is entered where the room's own start depends on them.
struct Attic : Chapter1Test {
    /// The notes of `bonus` of the eleven cursed props taken.
    void takeNotes(int bonus) {
        // The order decides which notes a smaller count stands for: 5 takes the first five. The
        // count must not pass eleven, the length of this list, and flags already set are left set.
        int* notes[] = {&ch1().CH1_LORE_TREE,     &ch1().CH1_LORE_PUDDLES, &ch1().CH1_LORE_RUINS,
                        &ch1().CH1_LORE_GRAVE,    &ch1().CH1_LORE_BONES,   &ch1().CH1_LORE_WELL,
                        &ch1().CH1_LORE_PORTRAIT, &ch1().CH1_LORE_DRAWING, &ch1().CH1_LORE_CRIB,
                        &ch1().CH1_LORE_DUCKY,    &ch1().CH1_LORE_DOLL};
        for (int i = 0; i < bonus; ++i) *notes[i] = 1;
    }
    /// John in the attic, spared every touch, with the fight started as from its trigger.
    engine::Ref<CH1_BOSSgirlHANDLER> startSpared() {
        auto& john = enterWithJohn(rm_CH1_ATTIC_boss, standX, standY);
        john.debugInvincible = 1;
        ch1().CH1_GIRLBOSS = girlBoss::begun;
        startFight(*world);
        return engine::Ref<CH1_BOSSgirlHANDLER>(world->first<CH1_BOSSgirlHANDLER>());
    }
    // Reads back what the game wrote, through the real parser. The lookup throws if no save was
    // written yet. A save that does not parse fails the test with its first problem and yields a
    // default CH1Save, so the caller can run on.
    CH1Save saved() {
        std::vector<std::string> problems;
        auto save = parseSave(*world, user.files.at(std::string(saveFile)), problems);
        EXPECT_TRUE(save) << (problems.empty() ? "" : problems.front());
        return save.value_or(CH1Save{});
    }
};

// ---- The health schedule ----------------------------------------------------------------------

TEST_F(Attic, EachStageEndsAtItsThresholdForTheNotesTakenAndIsSaved) {
    struct Case {
        int bonus;
        int sheetEnds, girlEnds, fightEnds;
        bool secondShadow;
    };
    // In these rows a note raises the three thresholds by 18, 13 and 23. Five notes give 600 + 90
    // = 690, 300 + 65 = 365 and 0 + 115 = 115. Higher thresholds mean less health to burn away, so
    // notes shorten the fight, and with nine or more the second shadow does not come.
    const Case cases[] = {
        {0, 600, 300, 0, true},
        {5, 690, 365, 115, true},
        {9, 762, 417, 207, false},
        {11, 798, 443, 253, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("notes " + std::to_string(c.bonus));
        SetUp();
        takeNotes(c.bonus);
        auto fight = startSpared();
        ASSERT_TRUE(fight);
        EXPECT_FALSE(world->sound().playing(tunes_CH1_boss01)) << "nothing before the first burn";

        // The cross on her every step from here: her health falls by one a step.
        std::vector<int> endedAt;
        bool secondShadow = false, musicWithFirstShadow = false;
        int savedStage = 0;
        // The guard ends the loop should a stage fail to change, since the health would then stay
        // at 0 for good.
        for (int guard = 0; guard < 1200 && fight && fight->stage != Stage::beaten; ++guard) {
            const auto before = fight->stage;
            step();
            if (!fight) break;
            // The health is lowered after the step, at the foot of the loop. The handler therefore
            // sees each value for one whole step, and the value read here is the very threshold at
            // which the stage ended. Lowering it before this check would record one less.
            if (fight->stage != before) {
                endedAt.push_back(fight->girlhealth);
                savedStage = saved().CH1_GIRLBOSS;
                if (fight->stage == Stage::girl) {
                    EXPECT_EQ(savedStage, girlBoss::girlReached);
                }
                if (fight->stage == Stage::trueForm) {
                    EXPECT_EQ(savedStage, girlBoss::trueFormReached);
                }
            }
            // This is the first step the handler ran with her health below the mark. The music and
            // exactly one shadow must be there by its end, not a step later.
            if (fight->girlhealth == CH1_BOSSgirlHANDLER::musicMark - 1 &&
                fight->stage == Stage::sheet)
                musicWithFirstShadow =
                    world->sound().playing(tunes_CH1_boss01) && world->count<CH1_shadow>() == 1;
            if (world->count<CH1_shadow>() == 2) secondShadow = true;
            // Kept from going below 0, because with no notes the fight ends at exactly 0.
            if (fight->girlhealth > 0) --fight->girlhealth;
        }
        EXPECT_EQ(endedAt, (std::vector<int>{c.sheetEnds, c.girlEnds, c.fightEnds}));
        EXPECT_TRUE(musicWithFirstShadow);
        EXPECT_EQ(secondShadow, c.secondShadow);
        EXPECT_TRUE(world->exists<CH1_bossCine_03>());
    }
}

TEST_F(Attic, ADeathInTheStepOfAThresholdKeepsTheSaveHeHadAndTheStage) {
    auto fight = startSpared();
    // One above the threshold, so this step leaves the stage as it is and the save taken next is
    // the one that has to survive.
    fight->girlhealth = bossThresholds(0).sheet + 1;
    step();
    CH1_writeSave(*world, false);
    const std::string good = user.files.at(std::string(saveFile));

    // The last burn and a shadow's catch in one step.
    fight->girlhealth = bossThresholds(0).sheet;
    // startSpared made him invincible, which has to be undone for the catch to count.
    world->first<CH1_john>()->debugInvincible = 0;
    shadowKill(world->create<CH1_shadowAttic>(standX, standY));
    steps(3);
    EXPECT_EQ(user.files.at(std::string(saveFile)), good) << "no save without John";
    EXPECT_FALSE(world->exists<CH1_standIn>());
    EXPECT_EQ(fight->stage, Stage::sheet);
    EXPECT_EQ(ch1().CH1_GIRLBOSS, girlBoss::begun);
}

// ---- The intro and the retries ----------------------------------------------------------------

TEST_F(Attic, TheIntroSavesAfterItsThirdLineAndARetryEntersAtHerLastLineHoldingJohn) {
    auto& john = enterWithJohn(rm_CH1_ATTIC_boss, standX, standY);
    EXPECT_EQ(saved().CH1_GIRLBOSS, girlBoss::notBegun) << "the room saves a fresh fight";
    ASSERT_TRUE(world->exists<CH1_bossTrig>());
    steps(30, holding({Key::up}));
    ASSERT_TRUE(world->exists<CH1_BOSSgirlHANDLER>()) << "his walk in crossed the trigger";
    EXPECT_FALSE(world->exists<CH1_bossTrig>());
    EXPECT_TRUE(world->exists<CH1_bossBarrier>());
    EXPECT_EQ(john.canmove, 0);
    // The timeline has already run for part of the walk above, so counting the whole span from
    // here and two steps more is sure to pass the moment at which the flag is set and saved.
    steps(bossIntro::sheIsMine + 2);
    EXPECT_EQ(ch1().CH1_SHEISMINE, 1);
    EXPECT_EQ(saved().CH1_SHEISMINE, 1);

    // A retry: the saved fight has begun and the third line was heard.
    SetUp();
    // Both flags matter: the first says the fight had begun, the second that the earlier lines
    // were heard. Together they make the trigger start the intro at her last line.
    ch1().CH1_GIRLBOSS = girlBoss::begun;
    ch1().CH1_SHEISMINE = 1;
    auto& again = enterWithJohn(rm_CH1_ATTIC_boss, standX, standY);
    steps(30, holding({Key::up}));
    ASSERT_TRUE(world->exists<CH1_BOSSgirlHANDLER>());
    EXPECT_TRUE(world->exists<CH1_sheIsMine>());
    EXPECT_FALSE(world->exists<CH1_myGod>() || world->exists<CH1_uLikeMyFace>() ||
                 world->exists<CH1_haveToFinish>());
    EXPECT_EQ(again.canmove, 0) << "her line holds him";
    EXPECT_EQ(again.alpha, 1) << "and does not hide him";
    // The retry's timeline starts at sheIsMine, so what is left of it is the difference of the two
    // moments. The steps of the walk that came after the trigger are spare.
    steps(bossIntro::fightOn - bossIntro::sheIsMine, holding({Key::up}));
    EXPECT_EQ(again.canmove, 1);
}

TEST_F(Attic, EveryIntroLineSpeaksAtTheIntrosPriority) {
    enterWithJohn(rm_CH1_ATTIC_boss, standX, standY);
    steps(30, holding({Key::up}));
    ASSERT_TRUE(world->exists<CH1_BOSSgirlHANDLER>());
    std::vector<int> lines;
    for (int i = 0; i < bossIntro::fightOn; ++i) {
        // A line object lives for many steps, so a number equal to the last one recorded is passed
        // over. Each line is thus checked once, on the first step it is seen, when its voice has
        // to be sounding.
        world->each<CH1_bossLine>([&](CH1_bossLine& line) {
            const int n = line.rules().line;
            if (!lines.empty() && lines.back() == n) return;
            lines.push_back(n);
            bool found = false;
            for (const auto& v : world->sound().state().voices)
                if (v.sound == line.voice) {
                    found = true;
                    EXPECT_EQ(v.priority, 50) << "line " << n;
                }
            EXPECT_TRUE(found) << "line " << n << " is heard";
        });
        // The step comes after the look, so a line that appeared during the walk in is not missed.
        steps(1);
    }
    EXPECT_EQ(lines, (std::vector<int>{9, 10, 11, 12}));
}

TEST_F(Attic, EveryIntroVoiceEndsBeforeTheNextMomentInBothLanguages) {
    const int moments[] = {bossIntro::myGod, bossIntro::uLikeMyFace, bossIntro::haveToFinish,
                           bossIntro::sheIsMine, bossIntro::fightOn};
    for (int language : {0, 1}) {
        shell::LOC_initDub(*world, language);
        for (int i = 0; i < 4; ++i) {
            const auto voice = chapter1::voice(*world, 9 + i);
            ASSERT_TRUE(voice.valid()) << "line " << 9 + i << ", language " << language;
            const double steps = kit::stepsPerVoiceSecond * world->sound().length(voice);
            EXPECT_LT(steps, moments[i + 1] - moments[i] - 1)
                << "line " << 9 + i << ", language " << language << " is cut off";
        }
    }
}

TEST_F(Attic, ASavedStageComesBackWithItsCinematicAndSavesAgain) {
    struct Case {
        int girlBoss;
        Stage stage;
        int health;
        engine::Type cinematic;
    };
    const int b = 4;
    // A resumed stage starts with the health at which the stage before it ended, so the girl's
    // stage takes the sheet's threshold and the true form takes the girl's. The notes must be the
    // same as when it was saved, because the thresholds are worked out from them.
    const Case cases[] = {
        {girlBoss::girlReached, Stage::girl, bossThresholds(b).sheet,
         engine::Type::of<CH1_standIn>()},
        {girlBoss::trueFormReached, Stage::trueForm, bossThresholds(b).girl,
         engine::Type::of<CH1_bossCine_02>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cinematic.name()));
        SetUp();
        takeNotes(b);
        ch1().CH1_GIRLBOSS = c.girlBoss;
        enterWithJohn(rm_CH1_ATTIC_boss, standX, standY);
        EXPECT_FALSE(world->exists<CH1_bossTrig>());
        EXPECT_FALSE(world->exists<CH1_sheetGirl>());
        EXPECT_TRUE(world->exists<CH1_bossBarrier>());
        const auto* fight = world->first<CH1_BOSSgirlHANDLER>();
        ASSERT_TRUE(fight);
        // Looked at before the first step, as the room's entry alone has to restore the health.
        // The cinematic and the stage come with the step that follows.
        EXPECT_EQ(fight->girlhealth, c.health);
        EXPECT_FALSE(fight->timelineRunning()) << "no intro on a resumed stage";
        step();
        EXPECT_TRUE(world->first(c.cinematic));
        EXPECT_EQ(fight->stage, c.stage);
        // Coming back to a stage writes the same value again, so another death returns to the same
        // place.
        EXPECT_EQ(saved().CH1_GIRLBOSS, c.girlBoss);
    }

    // Once the win is saved, the room opens with no trigger and no sheet girl, and walking up
    // starts nothing.
    SetUp();
    ch1().CH1_BOSSWIN = 1;
    enterWithJohn(rm_CH1_ATTIC_boss, standX, standY);
    EXPECT_FALSE(world->exists<CH1_bossTrig>() || world->exists<CH1_sheetGirl>());
    steps(5, holding({Key::up}));
    EXPECT_FALSE(world->exists<CH1_BOSSgirlHANDLER>());
}

TEST_F(Attic, AfterTheIntroTheRaisedCrossOnTheSheetBringsTheMusicAndTheFirstShadow) {
    // He starts 30 lower than in the other tests, and the twelve steps up carry him over the
    // trigger.
    auto& john = enterWithJohn(rm_CH1_ATTIC_boss, standX, 850);
    steps(12, holding({Key::up}));
    ASSERT_TRUE(world->exists<CH1_BOSSgirlHANDLER>());
    steps(bossIntro::fightOn, holding({Key::up}));
    ASSERT_EQ(john.canmove, 1);
    const auto* sheet = world->first<CH1_sheetGirl>();
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(world->exists<CH1_shadow>()) << "no shadow before the first burn";
    // Up lowers y. He walks until he is within 120 below her, near enough for the cross to reach;
    // the count of 60 ends the walk if something stops him.
    for (int i = 0; i < 60 && john.y > sheet->y + 120; ++i) step(holding({Key::up}));
    step(fixture::Frame().press(Key::space));
    steps(10, holding({Key::space}));
    const auto* fight = world->first<CH1_BOSSgirlHANDLER>();
    EXPECT_LT(fight->girlhealth, CH1_BOSSgirlHANDLER::musicMark);
    EXPECT_TRUE(world->sound().playing(tunes_CH1_boss01));
    EXPECT_EQ(world->count<CH1_shadow>(), 1);
    EXPECT_TRUE(sheet->hurt);
}

TEST_F(Attic, TheCrossStunsTheRingOnlyWhenJohnFacesHerOwnPost) {
    struct Case {
        int pos;
        bool stunned;
    };
    for (const Case c : {Case{1, true}, Case{3, false}}) {
        SCOPED_TRACE("post " + std::to_string(c.pos));
        SetUp();
        auto fight = startSpared();
        // The intro would go on holding John, so its timeline is stopped and canmove is given back
        // by hand below. A health of 500 lies between the no-note thresholds of 600 and 300, so no
        // stage ends during the test.
        fight->stopTimeline();
        fight->stage = Stage::girl;
        fight->girlhealth = 500;
        world->first<CH1_john>()->canmove = 1;
        // She stands 150 straight above him in both cases, so the only difference between them is
        // her post. Post 1 answers to the way he faces, up, and post 3 does not, even though she
        // is in front of him.
        engine::Ref<CH1_bossGirl> girl = world->create<CH1_bossGirl>(standX, standY - 150);
        girl->phase = CH1_bossGirl::Phase::surround;
        girl->pos = c.pos;
        step(fixture::Frame().press(Key::up)); // he turns to face up
        step(fixture::Frame().press(Key::space));
        steps(3, holding({Key::space}));
        ASSERT_TRUE(girl);
        EXPECT_EQ(girl->phase == CH1_bossGirl::Phase::stunned, c.stunned);
        EXPECT_EQ(fight->girlhealth < 500, c.stunned) << "the cross burns her where it meets her";
    }
}

// ---- The shadows ------------------------------------------------------------------------------

TEST_F(Attic, AShadowStandsThenDartsFlickeringAndItsCatchStopsEveryShadow) {
    auto& john = enterWithJohn(rm_CH1_ATTIC_boss, standX, standY);
    // Straight above John, so the dart changes y alone and eight steps come to 8 * pace. The other
    // one starts in the far corner, to be still on its way when this one makes the catch.
    engine::Ref<CH1_shadow> near = world->create<CH1_shadowAttic>(standX, standY - 400);
    engine::Ref<CH1_shadow> far = world->create<CH1_shadowAttic>(0, 0);
    steps(CH1_shadow::standSteps);
    EXPECT_EQ(near->y, standY - 400) << "it stands for 27 steps";
    EXPECT_TRUE(near->visible);
    std::vector<bool> shown;
    for (int i = 0; i < 8; ++i) {
        step();
        shown.push_back(near->visible);
    }
    EXPECT_NEAR(near->y, standY - 400 + 8 * CH1_shadow::pace, 1e-9);
    // Once it moves it flickers in fours: two steps hidden, two shown.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true, false, false, true, true}));

    john.debugInvincible = 1;
    steps(60);
    // This has to be an ASSERT: the next line writes through the reference to John, which is good
    // only while he exists.
    ASSERT_TRUE(world->exists<CH1_john>()) << "a spared John is not caught";
    john.debugInvincible = 0;
    for (int i = 0; i < 80 && world->exists<CH1_john>(); ++i) step();
    EXPECT_FALSE(world->exists<CH1_john>());
    EXPECT_FALSE(world->exists<CH1_holy>());
    EXPECT_TRUE(world->exists<CH1_johnkill>());
    EXPECT_EQ(ch1().CH1_SHADOWKILL, 1);
    // One step for the catch to take hold before the far shadow's place is noted; from then on it
    // must not move at all.
    step();
    const double farX = far->x, farY = far->y;
    steps(20);
    EXPECT_EQ(far->x, farX) << "after a catch every shadow stands";
    EXPECT_EQ(far->y, farY);
}

// ---- The stage-1 girl -------------------------------------------------------------------------

TEST_F(Attic, SheWarpsToACornerThatIsNotTheNearestToJohn) {
    struct Case {
        double x, y;
        int nearest;
    };
    // The corners run round the room from the upper left: 0 and 1 above, 2 and 3 below. On a tie
    // the lower index wins, so 635, midway between the first two, counts as 0.
    const Case cases[] = {
        {400, 400, 0}, {900, 400, 1}, {900, 700, 2},
        {400, 700, 3}, {635, 420, 0}, // halfway between the first two: the first counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        SetUp();
        enterWithJohn(rm_CH1_ATTIC_boss, c.x, c.y);
        ASSERT_EQ(nearestCorner(c.x, c.y), c.nearest);
        auto& girl = world->create<CH1_bossGirl>(650, 404);
        std::vector<bool> landed(4, false);
        // The warp is called directly and no step is run, so John's nearest corner stays the same.
        // Sixty warps are enough for the three allowed corners to all turn up, and the final
        // comparison needs both that and an empty fourth.
        for (int i = 0; i < 60; ++i) {
            CH1_bossGirlWarp(*world);
            const int at = nearestCorner(girl.x, girl.y);
            ASSERT_EQ(girl.x, CH1_bossGirl::corners[static_cast<std::size_t>(at)].dx);
            landed[static_cast<std::size_t>(at)] = true;
        }
        std::vector<bool> others(4, true);
        others[static_cast<std::size_t>(c.nearest)] = false;
        EXPECT_EQ(landed, others);
    }
}

TEST_F(Attic, FoundUnseenSheRingsJohnAndOnlyHerRushAcrossHimKills) {
    enterWithJohn(rm_CH1_ATTIC_boss, standX, standY - 150);
    // She is put right on top of him, so they touch from the first step. That touch has to start
    // the ring and not a kill, since her stalk has found him while she is unseen.
    engine::Ref<CH1_bossGirl> girl = world->create<CH1_bossGirl>(standX, standY - 150);
    girl->phase = CH1_bossGirl::Phase::stalk;
    step();
    ASSERT_TRUE(girl);
    EXPECT_EQ(girl->phase, CH1_bossGirl::Phase::surround) << "her touch while unseen is no kill";
    EXPECT_TRUE(world->exists<CH1_john>());

    int ringSteps = 0;
    // She is tested before her phase is read, as she may go during a step. The count stops with
    // the step in which she leaves the ring, which makes it surroundSteps + 1, or 46.
    for (; girl && girl->phase == CH1_bossGirl::Phase::surround && ringSteps < 80; ++ringSteps) {
        step();
        if (ringSteps == 0) {
            EXPECT_EQ(world->count<CH1_surroundClone>(), 3) << "three of her hold the other posts";
            world->each<CH1_surroundClone>(
                [&](CH1_surroundClone& c) { EXPECT_EQ(c.sprite, girl->sprite) << "her face"; });
            EXPECT_EQ(std::hypot(girl->x - john()->x, girl->y - john()->y), CH1_bossGirl::ring);
        }
    }
    EXPECT_EQ(ringSteps, CH1_bossGirl::surroundSteps + 1) << "she jumps on the ring's 46th step";
    // John is not spared here, so her rush can kill. Her Ref empties when she meets him, and that
    // ends the loop.
    for (int i = 0; i < 30 && girl; ++i) step();
    EXPECT_FALSE(girl) << "her rush met him";
    EXPECT_TRUE(world->exists<CH1_girlKILL>());
}

TEST_F(Attic, TheHandsCinematicIsCutAt56StepsAndASkipBeforeTheHandMakesNoSound) {
    struct Case {
        bool skip;
        int lastsAtMost;
        bool handHeard;
    };
    for (const Case c : {Case{false, CH1_bossCine_02::longest, true}, Case{true, 20, false}}) {
        SCOPED_TRACE(c.skip ? "skipped" : "watched");
        SetUp();
        enterWithJohn(rm_CH1_ATTIC_boss, standX, standY);
        engine::Ref<CH1_bossCine_02> cine = world->create<CH1_bossCine_02>(0, 0);
        EXPECT_EQ(john()->alpha, 0) << "John is hidden while it plays";
        bool heard = false;
        int lasted = 0;
        for (; cine && lasted < 200; ++lasted) {
            // Enter is held from the fourth step on, so the cinematic is under way before it is
            // skipped and the hand has not shown yet.
            step(c.skip && lasted > 2 ? holding({Key::enter}) : fixture::Frame());
            // Gathered over all the steps, since the sound may be over by the time the loop ends.
            heard = heard || world->sound().playing(sfx_CH1_handReveal);
        }
        EXPECT_LE(lasted, c.lastsAtMost);
        EXPECT_EQ(heard, c.handHeard);
        // Watched or skipped, the end must be the same: the true form, her music, and John seen
        // and free again. A skip that missed one of these would leave him hidden or held in the
        // fight.
        EXPECT_TRUE(world->exists<CH1_trueGirl>());
        EXPECT_TRUE(world->sound().playing(tunes_CH1_boss03));
        EXPECT_EQ(john()->alpha, 1);
        EXPECT_EQ(john()->canmove, 1);
    }
}

// ---- The true form ----------------------------------------------------------------------------

TEST_F(Attic, TheTrueFormRunsHerFiveStrokesThenTheWholeStarAtHerSpeedForTheNotes) {
    struct Case {
        int bonus;
        double pace;
    };
    // The pace drops by eleven for the eleven notes, 35 - 11 = 24.
    for (const Case c : {Case{0, 35}, Case{11, 24}}) {
        SCOPED_TRACE("notes " + std::to_string(c.bonus));
        SetUp();
        takeNotes(c.bonus);
        world->enter(rm_CH1_ATTIC_boss); // without John she throws nothing and sends nothing
        engine::Ref<CH1_trueGirl> girl = world->create<CH1_trueGirl>(650, 404);
        engine::Ref<CH1_bossPath> star = world->first<CH1_bossPath>();
        ASSERT_TRUE(star);
        EXPECT_EQ(girl->pathSpeed, c.pace);
        steps(CH1_trueGirl::entrySteps);
        EXPECT_EQ(star->alpha, 1) << "the star is on the floor by the end of her entry";
        EXPECT_EQ(girl->phase, CH1_trueGirl::Phase::strokes);

        // The points she stops at, in order, and the runs that are open to the cross.
        std::vector<std::pair<double, double>> stops;
        std::vector<int> runs; ///< the stroke, or 5 for the whole star
        // She is already on her first stroke here, so starting from true lets its end count as the
        // first stop.
        bool wasRunning = true, openWhileStrokes = false;
        int stepsToStar = 0;
        bool starSeen = false;
        for (int i = 0; i < 2000 && runs.size() < 7; ++i) {
            step();
            if (girl->phase == CH1_trueGirl::Phase::fullStar) starSeen = true;
            if (!starSeen) ++stepsToStar;
            if (girl->vulnerable && girl->phase != CH1_trueGirl::Phase::fullStar)
                openWhileStrokes = true;
            const bool running = girl->onPath();
            // A stop is the change from running to standing. The phase and stroke are read in that
            // same step, while they still name the run that has just ended.
            if (wasRunning && !running) {
                stops.emplace_back(std::round(girl->x), std::round(girl->y));
                runs.push_back(girl->phase == CH1_trueGirl::Phase::fullStar ? 5 : girl->stroke);
            }
            wasRunning = running;
        }
        // The first five are the strokes, each beginning where the last ended. The whole star then
        // closes at 432, 336, the point it set out from, and the seventh is stroke 0 of a new
        // round.
        const std::vector<std::pair<double, double>> points{
            {864, 336}, {515, 626}, {648, 156}, {781, 626}, {432, 336}, {432, 336}, {864, 336}};
        EXPECT_EQ(stops, points);
        EXPECT_EQ(runs, (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));
        EXPECT_FALSE(openWhileStrokes);
        EXPECT_EQ(star->alpha, 1);
        // Five waits of 46 steps, and the strokes at her pace.
        const double strokes = stepsToStar - 5 * (CH1_trueGirl::strokeWait + 1);
        EXPECT_GT(strokes * c.pace, 1800);
        EXPECT_LT(strokes * c.pace, 2600);
    }
}

/// How far `thing` goes in each step while it walks its path, from one step's end to the next.
template <class T> std::vector<double> strides(engine::World& world, engine::Ref<T> thing) {
    std::vector<double> out;
    for (int i = 0; i < 400 && thing && thing->onPath(); ++i) {
        const double x = thing->x, y = thing->y;
        world.step({});
        if (!thing) break; // it went at its path's end
        out.push_back(std::hypot(thing->x - x, thing->y - y));
    }
    return out;
}

/// Her strides on the five strokes of the star.
std::vector<double> trueFormStrides(Attic& t, int bonus) {
    t.takeNotes(bonus);
    t.world->enter(rm_CH1_ATTIC_boss);
    engine::Ref<CH1_trueGirl> girl = t.world->create<CH1_trueGirl>(650, 404);
    t.steps(CH1_trueGirl::entrySteps);
    std::vector<double> all;
    while (girl->phase == CH1_trueGirl::Phase::strokes && all.size() < 400) {
        const auto run = strides(*t.world, girl);
        all.insert(all.end(), run.begin(), run.end());
        for (int i = 0; i < 400 && girl->phase == CH1_trueGirl::Phase::strokes && !girl->onPath();
             ++i)
            t.step();
    }
    return all;
}

TEST_F(Attic, EveryPathOfTheLastStageIsWalkedAtThePaceItIsGiven) {
    struct Case {
        const char* what;
        double pace;
        // A plain function pointer is enough because the lambdas capture nothing; the fixture
        // comes in as their argument.
        std::vector<double> (*walk)(Attic&);
    };
    const Case cases[] = {
        {"her strokes with no notes", 35, [](Attic& t) { return trueFormStrides(t, 0); }},
        {"her strokes with all eleven", 24, [](Attic& t) { return trueFormStrides(t, 11); }},
        {"her shot", 22,
         [](Attic& t) {
             // John is in the room but spared, so a touch cannot kill him in the middle of the
             // walk.
             t.enterWithJohn(rm_CH1_ATTIC_boss, standX, standY).debugInvincible = 1;
             return strides(*t.world, engine::Ref<CH1_trueGirlShot>(
                                          &t.world->create<CH1_trueGirlShot>(300, 300, -2)));
         }},
        {"the dash", 20,
         [](Attic& t) {
             t.enterWithJohn(rm_CH1_ATTIC_boss, standX, standY).debugInvincible = 1;
             return strides(*t.world,
                            engine::Ref<CH1_shadow2>(&t.world->create<CH1_shadow2Attic>(300, 300)));
         }},
        {"the beaten girl", 6,
         [](Attic& t) {
             t.world->enter(rm_CH1_ATTIC_boss);
             return strides(*t.world,
                            engine::Ref<CH1_cineGirl2>(&t.world->create<CH1_cineGirl2>(648, 500)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        std::vector<double> s = c.walk(*this);
        // At least four strides, so three are left for the median once the last is dropped.
        ASSERT_GT(s.size(), 3u);
        // The last step may end short at the path's end, and a corner cuts a step's straight
        // line; no step goes further than the pace, and most go just that far.
        s.pop_back();
        EXPECT_LE(*std::max_element(s.begin(), s.end()), c.pace * 1.01);
        // This puts the median in the middle place without a full sort. The short steps at the
        // ends of the strokes are few and do not move it, where a mean would come out too low. For
        // a pace of 35 it must lie within 0.35.
        std::nth_element(s.begin(), s.begin() + s.size() / 2, s.end());
        EXPECT_NEAR(s[s.size() / 2], c.pace, c.pace * 0.01);
    }
}

TEST_F(Attic, TheCrossHurtsTheTrueFormOnlyWhileAShotFliesOrSheStandsOpen) {
    auto fight = startSpared();
    fight->stopTimeline();
    fight->stage = Stage::trueForm;
    // Above 0, the end of this stage with no notes, and far enough that the nine burning steps
    // below cannot reach it.
    fight->girlhealth = 500;
    auto* john = world->first<CH1_john>();
    engine::Ref<CH1_trueGirl> girl = world->create<CH1_trueGirl>(standX, standY);
    steps(CH1_trueGirl::entrySteps + 1);
    ASSERT_EQ(girl->phase, CH1_trueGirl::Phase::strokes);
    girl->pathStop(); // she waits at the end of her stroke, beside John
    // Her first stroke may have left shots in the air, and one of them would open her to the cross
    // and spoil the first check.
    world->destroy<CH1_trueGirlShot>();
    girl->wait = 0;

    // Runs n steps with the lit cross on her and returns the health they cost. She moves on her
    // own in a step, so she is put back on John before each one, and the cross is lit again each
    // time.
    const auto burn = [&](int n) {
        const int before = fight->girlhealth;
        for (int i = 0; i < n; ++i) {
            girl->x = john->x;
            girl->y = john->y;
            kit::cross(*world)->lit = 1;
            step(holding({Key::space}));
        }
        return before - fight->girlhealth;
    };
    // The wait runs out on the first step: she is off on her next stroke with no shot out.
    EXPECT_EQ(burn(3), 0);
    // The shot is far away in the corner: it matters that one exists, not where it is.
    world->create<CH1_trueGirlShot>(0, 0, -2);
    EXPECT_EQ(burn(3), 3) << "while a shot flies";
    // The shot goes before she is opened, so that the last three burns can come from her open
    // stand alone.
    world->destroy<CH1_trueGirlShot>();
    girl->phase = CH1_trueGirl::Phase::fullStar;
    girl->vulnerable = 1;
    EXPECT_EQ(burn(3), 3) << "while she stands open";
}

// ---- The end --------------------------------------------------------------------------------

TEST_F(Attic, TheLastBurnClearsHerDashAndHerFlightIsTheSavedWin) {
    // The store has to be up and ready and the game told to use it before the win, or the
    // achievement checked at the end would have nowhere to go.
    store.up = store.ready = true;
    g().STEAM_API = 1;
    auto fight = startSpared();
    fight->stopTimeline();
    fight->stage = Stage::trueForm;
    fight->girlhealth = 1;
    // Her place when she falls is what the cinematic takes over as lastx and lasty, so it is
    // chosen away from John and checked below.
    world->create<CH1_trueGirl>(864, 336);
    world->create<CH1_shadow2Attic>(100, 100);
    ASSERT_TRUE(world->exists<CH1_shadow2>());
    fight->girlhealth = 0;
    step();
    EXPECT_FALSE(world->exists<CH1_shadow2>()) << "a dash on its way cannot kill after the win";
    EXPECT_FALSE(world->exists<CH1_trueGirl>());
    auto* cine = world->first<CH1_bossCine_03>();
    ASSERT_TRUE(cine);
    EXPECT_EQ(cine->lastx, 864);
    EXPECT_EQ(cine->lasty, 336);
    EXPECT_FALSE(world->exists<CH1_john>()) << "away while the cinematic plays";

    // The win is set by the girl's flight at the end of the cinematic and not by the last burn, so
    // the steps run until the flag appears, 400 at most.
    for (int i = 0; i < 400 && ch1().CH1_BOSSWIN == 0; ++i) step();
    EXPECT_EQ(ch1().CH1_BOSSWIN, 1);
    // The win has to undo what the fight set up: John is back, the way out is open and the
    // cinematic's girl is gone. The save, the achievement and the unlock must all be there by the
    // same step.
    EXPECT_TRUE(world->exists<CH1_john>());
    EXPECT_FALSE(world->exists<CH1_bossBarrier>());
    EXPECT_FALSE(world->exists<CH1_cineGirl2>());
    EXPECT_EQ(saved().CH1_BOSSWIN, 1);
    EXPECT_TRUE(store.achievements.contains("CHEEV_CH1_Amy2"));
    EXPECT_EQ(g().unlocks.UNLOCK_CBG1, 1);
}

} // namespace
