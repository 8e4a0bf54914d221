// The controller's pad and step-rate rules, the storefront wrapper, the pad pieces (profile,
// hat, skip, rumble) and the screen filter's moments, with small modes made for the tests.
#include "shell_fixture.hpp"

#include "shell/controller.hpp"
#include "shell/filters.hpp"
#include "shell/mode.hpp"
#include "shell/notice.hpp"
#include "shell/overlays.hpp"
#include "shell/pad.hpp"
#include "shell/settings.hpp"
#include "shell/store.hpp"
#include "shell/text.hpp"
#include "shell/voices.hpp"

#include "assets/shell/rooms.hpp"

#include <cmath>

namespace {

using namespace fixture;

/// A player of a made-up mode, and a thing whose presence is that mode's scary moment.
struct testPlayer : Object<testPlayer> {
    // Starts free, so a 0 in a test shows that something has held this player.
    int canmove = 1;
    void draw() override {}
};
struct otherPlayer : Object<otherPlayer> {
    int canmove = 1;
    void draw() override {}
};
struct testScare : Object<testScare> {
    void draw() override {}
};
VORSA_OBJECT(testPlayer);
VORSA_OBJECT(otherPlayer);
VORSA_OBJECT(testScare);

double turbo = 0; // 0: the mode has set no speed factor
bool otherScared = false;

// Both modes share this function: the cast is null for another type, so a call touches only the
// player it was handed. It sets rather than counts, so one release undoes any number of holds.
void hold(Instance& p, bool frozen) {
    if (auto* t = p.as<testPlayer>()) t->canmove = frozen ? 0 : 1;
    if (auto* o = p.as<otherPlayer>()) o->canmove = frozen ? 0 : 1;
}

// Each mode owns its table. The first is shaped as chapter 1's; the second as chapter 3's, with
// positions that no line ever took.
constexpr shell::SlotRange firstRunsOn[] = {{15, 22}};
// Slots 15 to 22 count as filled but not as voiced.
constexpr shell::VoiceTableShape firstTable{.name = "LOC_FIRST", .slots = 58, .runOn = firstRunsOn};
constexpr shell::SlotRange secondRunsOn[] = {{0, 0},   {21, 21}, {51, 51}, {63, 63},
                                             {72, 72}, {89, 89}, {93, 93}, {105, 105}};
// Both ends of a range count, so {108, 116} is nine positions, and the whole list is 53. None of
// them is also in secondRunsOn, so the two lists can be subtracted from 292 one after the other.
constexpr shell::SlotRange secondNeverFilled[] = {
    {23, 23},   {108, 116}, {125, 126}, {129, 129}, {131, 131}, {133, 133}, {142, 142},
    {148, 148}, {151, 151}, {161, 161}, {164, 164}, {166, 166}, {173, 173}, {175, 175},
    {183, 183}, {190, 190}, {201, 201}, {208, 208}, {213, 213}, {215, 215}, {220, 220},
    {223, 232}, {241, 242}, {253, 253}, {261, 262}, {267, 274}};
constexpr shell::VoiceTableShape secondTable{
    .name = "LOC_SECOND", .slots = 292, .runOn = secondRunsOn, .neverFilled = secondNeverFilled};

// Slot 2 is a good entry. Slot 16 lies inside firstRunsOn's 15 to 22, so it must be refused and
// its number logged.
const shell::VoiceLine testVoices[] = {
    {2, SoundId{"vo_test_2"}, SoundId{"vo_JP_test_2"}},
    {16, SoundId{"vo_test_16"}, SoundId{"vo_JP_test_16"}},
};
const shell::VoiceLine otherVoices[] = {
    {1, SoundId{"vo_other_1"}, SoundId{"vo_JP_other_1"}},
    {23, SoundId{"vo_other_23"}, SoundId{"vo_JP_other_23"}},
};

// The order counts: with players of both modes in the room, only the moments of the mode listed
// first are asked.
std::vector<shell::Mode> testModes() {
    shell::Mode first;
    first.name = "first";
    first.player = Type::of<testPlayer>();
    // An empty result leaves the rate at the base of 15. Any other value multiplies that base.
    first.speedFactor = [](const World&) -> std::optional<double> {
        if (turbo == 0) return std::nullopt;
        return turbo;
    };
    first.holdPlayer = &hold;
    first.fadeHold = shell::FadeHold::everyFade;
    first.voiceTable = &firstTable;
    first.voices = testVoices;
    first.moments = [](const World& w) { return w.exists<testScare>(); };
    shell::Mode second;
    second.name = "second";
    second.player = Type::of<otherPlayer>();
    second.setsOwnStepRate = true;
    second.holdPlayer = &hold;
    second.fadeHold = shell::FadeHold::fastFadeAndCover;
    second.moments = [](const World&) { return otherScared; };
    second.voiceTable = &secondTable;
    second.voices = otherVoices;
    return {first, second};
}

struct Controller : ShellTest {
    // A member, so the list outlives the test body; TearDown sets an empty list before this vector
    // is destroyed.
    std::vector<shell::Mode> modes = testModes();
    void SetUp() override {
        ShellTest::SetUp();
        shell::setModes(modes);
        // Both globals are shared by the tests of one process, so a value left by one test would
        // leak into the next.
        turbo = 0;
        otherScared = false;
        stepsUntil(rm_ZQ_initLoad, 5);
        world->enter(rm_ZQ_config); // a quiet room with the controller carried in
    }
    void TearDown() override { shell::setModes({}); }
};

TEST_F(Controller, ThePadInTheHighestSlotIsActiveAndProfilesFollowTheLastConnected) {
    EXPECT_EQ(g().GPSLOT, -1);
    EXPECT_EQ(g().GP_cross, -1);
    step(Frame().plugIn(0));
    EXPECT_EQ(g().GP_cross, static_cast<int>(PadButton::face1));
    // The frame carries pad 0 along with the new pad in slot 4, so both are present and the higher
    // slot has to win.
    step(Frame().pad(0).plugIn(4));
    EXPECT_EQ(g().GPSLOT, 4);
    EXPECT_EQ(g().GP_cross, static_cast<int>(PadButton::face2));
    EXPECT_EQ(g().GP_back, static_cast<int>(PadButton::face3));
    EXPECT_TRUE(log.has("Gamepad detected!"));

    // Unplugging one of two: no pad until the next step's refresh finds the other.
    step(Frame().pad(0).unplug(4));
    EXPECT_EQ(g().GPSLOT, 0);
    EXPECT_TRUE(log.has("No gamepad detected!"));
    EXPECT_NEAR(world->input().deadZone(0), 0.4, 1e-9);
}

TEST_F(Controller, APadKeepsItsConfirmAndBackAcrossARestart) {
    step(Frame().plugIn(0));
    shell::ZQ_restartGame(*world);
    // No plugIn follows the restart; the pad is merely still there in the frames. The shell has to
    // find it again and give it the buttons it had before.
    step(Frame().pad(0));
    steps(2, Frame().pad(0));
    EXPECT_EQ(g().GPSLOT, 0);
    EXPECT_EQ(g().GP_cross, static_cast<int>(PadButton::face1)) << "the pad is announced again";
    EXPECT_EQ(g().GP_back, static_cast<int>(PadButton::face2));
}

TEST_F(Controller, TheStepRateFollowsTheFirstPlayersSpeedFactor) {
    step();
    EXPECT_EQ(world->stepRate(), 15);
    world->create<testPlayer>();
    step();
    EXPECT_EQ(world->stepRate(), 15) << "a factor never set falls through";
    // The factor changes while the player is already in the room and must take effect in the next
    // step: 15 * 4 = 60.
    turbo = 4;
    step();
    EXPECT_EQ(world->stepRate(), 60);
    world->destroy<testPlayer>();
    world->create<otherPlayer>();
    // 42 is neither 15 nor a multiple of it, and turbo is still 4, so a write by the controller
    // would show as another number.
    world->setStepRate(42);
    step();
    EXPECT_EQ(world->stepRate(), 42) << "a mode that keeps its own rate is left alone";
}

TEST_F(Controller, ScreenshotsAreNamedByTheLocalClockAndHandedOver) {
    store.requested = true;
    step();
    // The clock's parts are not padded with zeros: 9:07:03 on 5 January gives 1-5-9-7-3. The
    // display gets the bare name, the store the full path.
    EXPECT_EQ(display.pictures, std::vector<std::string>{"VORSA_2024-1-5-9-7-3.png"});
    EXPECT_EQ(store.shotFile, "/user/VORSA_2024-1-5-9-7-3.png");

    // More shots in the same second, with one name of theirs already taken: none is saved over
    // another.
    user.files["VORSA_2024-1-5-9-7-3_3.png"] = "the player's own";
    // The first round finds the plain name taken and saves as _2. The second finds _2 taken by
    // that shot and _3 by the player's file, so it goes on to _4. This needs a clock that stands
    // still between steps.
    for (int i = 0; i < 2; ++i) {
        store.requested = true;
        step();
    }
    EXPECT_EQ(display.pictures,
              (std::vector<std::string>{"VORSA_2024-1-5-9-7-3.png", "VORSA_2024-1-5-9-7-3_2.png",
                                        "VORSA_2024-1-5-9-7-3_4.png"}));
    EXPECT_EQ(user.files.at("VORSA_2024-1-5-9-7-3_3.png"), "the player's own");
    EXPECT_EQ(store.shotFile, "/user/VORSA_2024-1-5-9-7-3_4.png");
}

TEST_F(Controller, AScreenshotTheFolderWillNotTakeIsToldOnce) {
    display.savesPictures = false;
    for (int twice = 0; twice < 2; ++twice) {
        store.requested = true;
        step();
    }
    EXPECT_TRUE(store.shotFile.empty()) << "nothing handed over";
    EXPECT_EQ(world->count<shell::ZQ_notice>(), 1);
    EXPECT_EQ(world->first<shell::ZQ_notice>()->line, 241);
}

TEST_F(Controller, QuittingShutsTheStorefrontDownAndARestartDoesNot) {
    shell::ZQ_restartGame(*world);
    step();
    EXPECT_FALSE(store.wasShutDown);
    // The flag is down again before gameEnd, so what follows counts as a plain quit.
    EXPECT_EQ(g().RESTARTING, 0);
    world->gameEnd();
    EXPECT_TRUE(store.wasShutDown);
}

TEST_F(Controller, StatisticsAreNotWrittenBeforeTheyAreReady) {
    store.stats["STAT_GLOB_playerMortis"] = 41;
    store.up = true;
    // A death room counts without asking whether the client is ready.
    shell::ZQ_setStat(*world, "STAT_GLOB_playerMortis",
                      shell::ZQ_getStat(*world, "STAT_GLOB_playerMortis") + 1);
    // The client is up but not ready, so the write is dropped and the 41 survives, whatever
    // ZQ_getStat returned.
    EXPECT_EQ(store.stats["STAT_GLOB_playerMortis"], 41);
    shell::ZQ_gimmeCheev(*world, "CHEEV_GLOB_mortis");
    EXPECT_TRUE(store.grants.empty());

    store.ready = true;
    step();
    // The flag goes up during a step, not at the moment the store becomes ready, so the step has
    // to come before the next write.
    EXPECT_TRUE(g().STEAM_API);
    shell::ZQ_setStat(*world, "STAT_GLOB_playerMortis",
                      shell::ZQ_getStat(*world, "STAT_GLOB_playerMortis") + 1);
    EXPECT_EQ(store.stats["STAT_GLOB_playerMortis"], 42);
    store.achievements.insert("CHEEV_GLOB_mortis");
    shell::ZQ_gimmeCheev(*world, "CHEEV_GLOB_mortis");
    EXPECT_TRUE(store.grants.empty()) << "already achieved: no grant";

    // In order: the statistic of this one ending, the count of different endings seen, the
    // achievement for all of them, and the count that earns it.
    const shell::EndingRecord ending{"STAT_CH1_ending2", "STAT_CH1_endings", "CHEEV_CH1_allEndings",
                                     5};
    store.stats["STAT_CH1_endings"] = 4;
    // The first call finds the ending unseen, raises 4 to 5 and so reaches the total that earns
    // the achievement. The second finds it already marked and changes neither the count nor the
    // grants.
    shell::ZQ_recordEndingStat(*world, ending);
    shell::ZQ_recordEndingStat(*world, ending);
    EXPECT_EQ(store.stats["STAT_CH1_endings"], 5) << "a second sight of an ending adds nothing";
    EXPECT_EQ(store.grants, std::vector<std::string>{"CHEEV_CH1_allEndings"});
}

TEST_F(Controller, TheHatCountsDiagonals) {
    step(Frame().plugIn(0));
    // The hat is a set of bits: 1 up, 2 right, 4 down, 8 left. So 3 is up and right, and 12 is
    // down and left. 5 would be up and down at once and must read as no direction.
    const struct {
        int hat;
        bool u, d, l, r;
    } cases[] = {{1, true, false, false, false},
                 {3, true, false, false, true},
                 {12, false, true, true, false},
                 {6, false, true, false, true},
                 {5, false, false, false, false}};
    for (const auto& c : cases) {
        step(Frame().hat(0, c.hat));
        EXPECT_EQ(shell::ZQ_checkHatU(*world), c.u) << c.hat;
        EXPECT_EQ(shell::ZQ_checkHatD(*world), c.d) << c.hat;
        EXPECT_EQ(shell::ZQ_checkHatL(*world), c.l) << c.hat;
        EXPECT_EQ(shell::ZQ_checkHatR(*world), c.r) << c.hat;
    }
}

TEST_F(Controller, ASkipCountsOnlyAfterTheHeldKeyIsLetGo) {
    const auto enter = Frame().hold(Key::enter);
    step(enter);
    shell::cineSkipper skipper(*world);
    // Twelve steps are more than the ten that complete a skip, so a skipper that counted the held
    // key would be done by now.
    for (int i = 0; i < 12; ++i) {
        step(enter);
        skipper.step(*world);
    }
    EXPECT_EQ(skipper.skip, 0) << "held over from the last cinematic";
    step(Frame().release(Key::enter));
    skipper.step(*world);
    // Nine steps are one short of a skip: the prompt is showing, but the skipper is not done. The
    // step without the key then drops both the count and the prompt.
    for (int i = 0; i < 9; ++i) {
        step(enter);
        skipper.step(*world);
    }
    EXPECT_TRUE(world->exists<shell::skipCine>());
    EXPECT_FALSE(skipper.done());
    step();
    skipper.step(*world);
    EXPECT_EQ(skipper.skip, 0) << "letting go after 9 starts again";
    EXPECT_FALSE(world->exists<shell::skipCine>());
    for (int i = 0; i < 10; ++i) {
        step(enter);
        skipper.step(*world);
    }
    EXPECT_TRUE(skipper.done());
}

TEST_F(Controller, TheRumbleFadeFallsAndStopsAlsoWhenCutShort) {
    step(Frame().plugIn(0));
    // Drops whatever plugging in sent, so that entry i is the fade's own call in its step i + 1.
    display.rumbles.clear();
    world->create<shell::ZQ_rumbleFade>();
    for (int i = 0; i < 16; ++i) step(Frame().pad(0));
    ASSERT_EQ(display.rumbles.size(), 16u);
    EXPECT_DOUBLE_EQ(display.rumbles[0].second, 1);
    EXPECT_NEAR(display.rumbles[4].second, 0.825, 1e-3);
    // The fall speeds up: 0.175 over the first four steps, 1.33 over the next ten. It runs on
    // below zero, so the end is a stop of its own and not the moment the strength reaches 0.
    EXPECT_NEAR(display.rumbles[14].second, -0.505, 1e-3);
    EXPECT_EQ(display.rumbles[15].second, 0) << "stopped in its 16th step";
    EXPECT_FALSE(world->exists<shell::ZQ_rumbleFade>());

    // Cut short by a room change, then by a freeze: the motors stop either way.
    world->create<shell::ZQ_rumbleFade>();
    steps(3, Frame().pad(0));
    world->goTo(rm_ZQ_config);
    step(Frame().pad(0));
    EXPECT_EQ(display.rumbles.back().second, 0);
    auto& fade = world->create<shell::ZQ_rumbleFade>();
    steps(3, Frame().pad(0));
    shell::freezeWorld(*world, *world->first<shell::debugBoi>());
    // The freeze switches the fade off without destroying it, so the reference is still good. A
    // fade that no longer steps cannot stop the motors later; they have to be stopped at the
    // freeze.
    EXPECT_FALSE(fade.active());
    EXPECT_EQ(display.rumbles.back().second, 0);
    EXPECT_TRUE(world->exists<shell::scanlines>());

    // Switched off, nothing reaches the pad.
    world->activateAll();
    g().settings.ZQ_CONFIG_RUMBLE = 0;
    display.rumbles.clear();
    shell::ZQ_rumble(*world, 1);
    EXPECT_TRUE(display.rumbles.empty());
}

TEST_F(Controller, TheAberrationJittersInTheFirstPlayersMoments) {
    auto* filter = world->first<shell::chromAb>();
    ASSERT_NE(filter, nullptr);
    // Runs n steps and collects the different offsets seen. A set of just {2} means calm; more
    // than one value means jitter.
    const auto offsets = [&](int n) {
        std::set<int> seen;
        for (int i = 0; i < n; ++i) {
            step();
            seen.insert(filter->redOffset);
        }
        return seen;
    };
    EXPECT_EQ(offsets(5), std::set<int>{2});
    world->create<otherPlayer>();
    otherScared = true;
    EXPECT_GT(offsets(20).size(), 2u);
    // Both players: only the first mode's moments count.
    world->create<testPlayer>();
    // otherScared is still true here, so calm shows that the second mode is not asked once a
    // player of the first is present.
    EXPECT_EQ(offsets(5), std::set<int>{2});
    world->create<testScare>();
    // The values vary, so only their bounds are tested: from the calm 2 up to 8.
    const auto jitter = offsets(30);
    EXPECT_GE(*jitter.begin(), 2);
    EXPECT_LE(*jitter.rbegin(), 8);
    world->destroy<testScare>();
    EXPECT_EQ(offsets(1), std::set<int>{2}) << "a moment that ends calms the same step";
    // Without players the skip flash is a moment.
    world->destroy<testPlayer>();
    world->destroy<otherPlayer>();
    // otherScared is true even now, but with its player gone it no longer counts; the jitter below
    // has to come from the flash.
    world->create<shell::skipFX>();
    EXPECT_GT(offsets(3).size(), 1u);
}

TEST_F(Controller, FadesHoldThePlayersTheirModesName) {
    auto& chapter = world->create<testPlayer>();
    auto& survivor = world->create<otherPlayer>();
    auto& slow = world->create<shell::fadeFromBlack>();
    // No step has run since the fade was created, so the hold is part of its creation and not of
    // its first step.
    EXPECT_EQ(chapter.canmove, 0);
    EXPECT_EQ(survivor.canmove, 1) << "the slow fade holds only chapter players";
    // Tells this fade to leave the players as they are when it ends; the check after it is gone
    // depends on this.
    slow.unfreeze = 0;
    steps(46);
    EXPECT_FALSE(world->exists<shell::fadeFromBlack>());
    EXPECT_EQ(chapter.canmove, 0) << "kept frozen by its creator";

    world->create<shell::fadeFromBlackFAST>();
    EXPECT_EQ(survivor.canmove, 0);
    steps(16);
    EXPECT_EQ(chapter.canmove, 1);
    EXPECT_EQ(survivor.canmove, 0) << "the quick fade frees only the first";

    world->create<shell::blackDelay>();
    steps(8);
    EXPECT_TRUE(world->exists<shell::blackDelay>());
    // Frozen again by hand, so that the 1 below proves a release at the end of the cover, in step
    // 9 to 15 of its life.
    chapter.canmove = 0;
    steps(7);
    EXPECT_FALSE(world->exists<shell::blackDelay>());
    EXPECT_EQ(chapter.canmove, 1);
    EXPECT_EQ(survivor.canmove, 1);

    auto& toBlack = world->create<shell::fadeToBlack>();
    steps(60);
    // The fade stays after reaching full black: alpha holds at 1 while count goes on below zero.
    EXPECT_EQ(toBlack.alpha, 1);
    EXPECT_EQ(toBlack.count, -15);
}

TEST_F(Controller, TheVoiceTablesHaveTheirShapeAndFollowTheVoiceLanguage) {
    int voiced[2] = {}, filled[2] = {};
    const shell::VoiceTableShape* tables[] = {&firstTable, &secondTable};
    for (int t = 0; t < 2; ++t)
        for (int s = 0; s < shell::voiceSlots(*tables[t]); ++s) {
            voiced[t] += shell::voicedSlot(*tables[t], s);
            filled[t] += shell::filledSlot(*tables[t], s);
        }
    // The first table has 58 slots, all filled, less 8 that run on: 50. The second has 292 less 53
    // never filled: 239, less 8 that run on: 231.
    EXPECT_EQ(voiced[0], 50);
    EXPECT_EQ(filled[0], 58);
    EXPECT_EQ(voiced[1], 231);
    EXPECT_EQ(filled[1], 239);

    shell::LOC_initLanguage(*world, 1, 1);
    EXPECT_EQ(shell::voiceOf(*world, firstTable, 2), SoundId{"vo_JP_test_2"});
    EXPECT_EQ(shell::voiceOf(*world, secondTable, 1), SoundId{"vo_JP_other_1"});
    EXPECT_EQ(shell::voiceOf(*world, secondTable, 2), SoundId{}) << "one mode's voice is its own";
    EXPECT_TRUE(log.has("slot 16")) << "a recording for a slot without a voice is refused";
    EXPECT_TRUE(log.has("slot 23")) << "and one for a position never filled";
    EXPECT_EQ(shell::voiceOf(*world, secondTable, 23), SoundId{});
    EXPECT_EQ(shell::voiceOf(*world, firstTable, 58), SoundId{}) << "past the table's end";
    // 7 is no voice language, yet the Japanese recording is still found: a bad code must not leave
    // the slot silent.
    shell::LOC_initLanguage(*world, 1, 7);
    EXPECT_EQ(shell::voiceOf(*world, firstTable, 2), SoundId{"vo_JP_test_2"});
    shell::LOC_initLanguage(*world, 1, 0);
    EXPECT_EQ(shell::voiceOf(*world, firstTable, 2), SoundId{"vo_test_2"});
    EXPECT_EQ(shell::voiceOf(*world, secondTable, 1), SoundId{"vo_other_1"});
    EXPECT_EQ(g().ZQ_UITEXTFILE, "JP_UITEXT.csv") << "the voice alone changes no text";
}

TEST_F(Controller, TextLinesComeBackWholeInTheTextLanguage) {
    shell::LOC_initLanguage(*world, 0, 0);
    EXPECT_EQ(shell::LOC_gimmeUIText(*world, 0), "VORSA");
    EXPECT_EQ(shell::LOC_gimmeUIText(*world, 237), "ENGLISH");
    // The break mark comes back untouched; turning it into a line break is left to lineBreaks,
    // tested below.
    EXPECT_EQ(shell::LOC_gimmeUIText(*world, 7).find('#') != std::string::npos, true);
    EXPECT_EQ(shell::LOC_gimmeUIText(*world, 100000), "");
    EXPECT_EQ(shell::LOC_gimmeDialogueText(*world, 9, 0), "");
    shell::LOC_initLanguage(*world, 1, 0);
    EXPECT_NE(shell::LOC_gimmeUIText(*world, 237), "ENGLISH");
    EXPECT_EQ(g().ZQ_FONT, 1);
    EXPECT_EQ(shell::lineBreaks("one#two"), "one\ntwo");
}

TEST_F(Controller, FilterAndBorderNamesReadTheSameInBothLanguages) {
    std::vector<int> named;
    // Entries of type nobody are left out, as they have no filter whose name could be compared.
    for (const auto& f : shell::filterList())
        if (f.type != engine::Type::of<shell::nobody>()) named.push_back(f.nameLine);
    for (const auto& b : shell::borderList()) named.push_back(b.nameLine);
    named.pop_back(); // the last border is no border, in the language's own word for none
    for (const int line : named) {
        shell::LOC_initLanguage(*world, 0, 0);
        // Held as a string of its own, so it outlasts the change of language on the next line.
        const std::string english = shell::LOC_gimmeUIText(*world, line);
        shell::LOC_initLanguage(*world, 1, 0);
        EXPECT_EQ(shell::LOC_gimmeUIText(*world, line), english) << line;
        // Without this, a line missing from both languages would pass as equal.
        EXPECT_FALSE(english.empty()) << line;
    }
}

} // namespace
