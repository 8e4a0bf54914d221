// The scene kit: the three ways a spoken line ends against the voice clock, the line groups a
// skip ends, the two-answer prompt, the conversation's timeline in each voice language, the
// words on a spot, the day card, and where a Japanese line stands in its box.

#include "fixture_mode.hpp"

#include "kit/close_look.hpp"
#include "kit/director.hpp"
#include "kit/follower.hpp"
#include "kit/prompt.hpp"
#include "kit/proximity_text.hpp"
#include "kit/spoken_line.hpp"
#include "kit/title_card.hpp"

#include "shell/text.hpp"

#include "engine/text.hpp"
#include "engine/timeline.hpp"

#include "assets/chapter1/voices.hpp"
#include "assets/hub/sfx.hpp"
#include "assets/kit.hpp"

#include <cmath>

using namespace fixture;

namespace {

// The list is a function's static, so it outlives each test and SceneKit::SetUp has to clear it.
// The test objects write their callbacks here, which lets a test check both what ran and in which
// order.
std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}
void note(std::string line) { journal().push_back(std::move(line)); }

constexpr shell::VoiceTableShape noTable{.name = "LOC_TEST_LINES", .slots = 1};
constexpr SoundId spokenVoice = vo_CH1_01;

// `waitsFor` is set for every end form, but only a waited line is held back by the pickup sound;
// the immediate and voice-bound cases below start speaking in step 1 even while it plays.
kit::LineRules rulesOf(kit::LineEnd end, kit::LineCount count, bool gated = false) {
    return {.table = noTable,
            .end = end,
            .voiceGated = gated,
            .count = count,
            .waitsFor = sfx_itempickup,
            .fixedVoice = spokenVoice,
            .fixedText = "The words."};
}

// The rules for the next TEST_line made. create() is given just a position, so a test sets this
// first and the new line copies it into `own`. Changing it later leaves lines already made as they
// were.
kit::LineRules nextRules = rulesOf(kit::LineEnd::waited, kit::lineSteps(30));

struct TEST_line : engine::Object<TEST_line, kit::spokenLine> {
    kit::LineRules own = nextRules;
    const kit::LineRules& rules() const override { return own; }
    // Runs when a line comes to its own end. A line removed with its group does not get here, and
    // the group test relies on that by expecting an empty journal.
    void ended() override { note("line:ended"); }
};
VORSA_OBJECT(TEST_line);

/// A scene's lines, which its skip ends together.
struct TEST_sceneLines : engine::Object<TEST_sceneLines, TEST_line> {};
VORSA_OBJECT(TEST_sceneLines);

struct SceneKit : FixtureMode {
    void SetUp() override {
        FixtureMode::SetUp();
        journal().clear();
        // The first language is that of the words and the second that of the voice. They are set
        // apart from each other, and tests below change one while the other stays English.
        shell::LOC_initLanguage(*world, shell::english, shell::english);
    }
    // The voice's length at 15 steps a second, left as a fraction. Callers add to it first and
    // round up last: 37.5 steps end in the 38th step, and rounding before adding half a second
    // could come out one step late.
    double voiceSteps() { return 15 * world->sound().length(spokenVoice); }
    /// The steps in which a pickup sound played now still sounds.
    int pickupSteps() {
        // The loop takes a step before its first check, so `n` counts the steps after which the
        // sound was still heard. A line made right after the sound starts waits that same number,
        // and its voice is first heard in step n + 1.
        world->sound().play(sfx_itempickup);
        int n = 0;
        for (step(); world->sound().playing(sfx_itempickup); step()) ++n;
        return n;
    }
};

/// What one line did, step by step, from the step after its making.
struct LineRun {
    int goneAt = 0;     ///< the step in whose course it was removed; 0 if it lasted
    int voiceFrom = 0;  ///< the first step after which its voice sounded
    int shownUntil = 0; ///< the last step after which it was drawn
    int firstShown = 0; ///< the first step after which it was drawn
};

LineRun watch(SceneKit& t, const kit::LineRules& rules, int pickupFirst, int limit = 200) {
    // The pickup sound has to start before the line is made, and nextRules has to be set before
    // create(), or the line would neither find the sound playing nor carry the rules under test.
    if (pickupFirst) t.world->sound().play(sfx_itempickup);
    nextRules = rules;
    Ref<TEST_line> line = t.world->create<TEST_line>(0, 0);
    LineRun run;
    for (int i = 1; i <= limit && !run.goneAt; ++i) {
        t.step();
        // Checked before anything is read through `line`, since the reference is empty once the
        // line is removed. Steps count from 1, which leaves 0 in a LineRun free to mean that the
        // thing never happened within `limit`.
        if (!line) {
            run.goneAt = i;
            break;
        }
        if (!run.voiceFrom && t.world->sound().playing(spokenVoice)) run.voiceFrom = i;
        if (line->shown) {
            run.shownUntil = i;
            if (!run.firstShown) run.firstShown = i;
        }
    }
    return run;
}

TEST_F(SceneKit, EachEndFormMeetsItsCountOnTheVoiceClock) {
    const int held = pickupSteps();
    // With a wait this long, a line that ignores the pickup cannot pass for one that waits behind
    // it.
    ASSERT_GT(held, 2);
    const int voice = static_cast<int>(std::ceil(voiceSteps()));
    using kit::LineEnd;
    struct Case {
        const char* what;
        kit::LineRules rules;
        bool pickup;
        int goneAt;    // counted from the line's making
        int voiceFrom; // the first step after which its voice sounds
    };
    // The counts follow from the rules at 15 steps a second. 2.58 seconds are 38.7 steps, so the
    // line goes in step 39; half a second more than the voice is 7.5 steps, added before rounding
    // up. Behind the pickup a count of 30 starts after the wait: if the sound holds it for 12
    // steps, the voice starts in step 13 and the line goes in step 42.
    const Case cases[] = {
        {"waited, 37.5 ends in the 38th counted step",
         rulesOf(LineEnd::waited, kit::lineSteps(37.5)), false, 38, 1},
        {"waited, 15 x 2.58 in the 39th", rulesOf(LineEnd::waited, kit::lineSeconds(2.58)), false,
         39, 1},
        {"waited behind the pickup: silent and uncounted until it ends",
         rulesOf(LineEnd::waited, kit::lineSteps(30)), true, held + 30, held + 1},
        {"waited, its voice and half a second", rulesOf(LineEnd::waited, kit::voicePlus(0.5)),
         false, static_cast<int>(std::ceil(voiceSteps() + 7.5)), 1},
        {"immediate: speaks at once and counts from its making, pickup or not",
         rulesOf(LineEnd::immediate, kit::lineSteps(30)), true, 30, 1},
        {"voice-bound: gone in the first step its voice no longer sounds",
         rulesOf(LineEnd::removedAfterVoice, {}), true, voice, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sounds left from the case before would spoil this one: a pickup would hold back a waited
        // line, and an old voice would be taken for this line's own.
        world->sound().stopAll();
        const LineRun run = watch(*this, c.rules, c.pickup);
        EXPECT_EQ(run.goneAt, c.goneAt);
        EXPECT_EQ(run.voiceFrom, c.voiceFrom);
        if (c.rules.end == LineEnd::waited) {
            EXPECT_EQ(run.firstShown, c.voiceFrom) << "unseen while it waits";
        }
    }
}

TEST_F(SceneKit, AVoiceGatedLineShowsOnlyWhileItsVoiceSoundsAndALineWithNoEndLastsOn) {
    const int voice = static_cast<int>(std::ceil(voiceSteps()));
    // The count outlasts the voice by 20 steps so that the box and the line end at different
    // times. For a wait of 10 steps and a voice of 40, the box is drawn after steps 11 to 50 and
    // the line is gone in step 70.
    const LineRun gated =
        watch(*this, rulesOf(kit::LineEnd::waited, kit::lineSteps(voice + 20), true), true);
    const int held = gated.voiceFrom - 1;
    EXPECT_GT(held, 0);
    EXPECT_EQ(gated.firstShown, held + 1) << "nothing drawn while it waits";
    EXPECT_EQ(gated.shownUntil, held + voice) << "the box goes with the voice";
    EXPECT_EQ(gated.goneAt, held + voice + 20) << "the line itself lives to its count";

    world->sound().stopAll();
    // The watch runs out its whole limit of 300 steps here, so goneAt stays 0 and the last step
    // drawn is the limit itself.
    const LineRun kept = watch(*this, rulesOf(kit::LineEnd::waited, kit::noEnd), false, 300);
    EXPECT_EQ(kept.goneAt, 0) << "its scene removes it";
    EXPECT_EQ(kept.shownUntil, 300) << "drawn for as long as it exists";
}

TEST_F(SceneKit, TheJapaneseVoiceTakesItsOwnCount) {
    auto rules = rulesOf(kit::LineEnd::immediate, kit::byVoiceLanguage(45, 60));
    EXPECT_EQ(watch(*this, rules, false).goneAt, 45);
    // The words stay English and the voice alone changes, so the longer count of 60 can come only
    // from the voice language.
    shell::LOC_initLanguage(*world, shell::english, shell::japanese);
    EXPECT_EQ(watch(*this, rules, false).goneAt, 60);
}

TEST_F(SceneKit, AMiddledJapaneseLineHasAsMuchOfItsBoxAboveItsLettersAsUnderThem) {
    const auto* box = world->sprite(spr_textbox);
    ASSERT_TRUE(box);
    constexpr double frameArtPixels = 3;
    const double px = box->pixelSize, originY = box->originY;
    // The inside of the frame in room pixels: 3 art pixels in from the box's top and bottom,
    // measured from its origin and scaled by the sprite's pixel size. With an origin of 0 and a
    // pixel size of 5, the inside would start 15 pixels below lineBoxY.
    const double insideTop = kit::lineBoxY + (frameArtPixels - originY) * px;
    const double insideBottom = kit::lineBoxY + (box->height - originY - frameArtPixels) * px;
    constexpr double topForTheEnglish = 844;
    for (const std::string_view words : {"古いカメラだ。", "古いカメラだ。#フラッシュは使える。"}) {
        SCOPED_TRACE(words);
        auto rules = rulesOf(kit::LineEnd::immediate, kit::noEnd);
        rules.fixedText = words;
        rules.textY = topForTheEnglish;
        rules.japaneseMiddled = true;
        // The `#` in the words becomes a line break before they are drawn, so the draw list has to
        // be searched for the converted text.
        const std::string shown = shell::lineBreaks(words);
        for (const int language : {shell::english, shell::japanese}) {
            shell::LOC_initLanguage(*world, language, shell::english);
            nextRules = rules;
            Ref<TEST_line> line = world->create<TEST_line>(0, 0);
            step();
            const DrawText* text = nullptr;
            for (const auto& c : world->drawList().world)
                if (const auto* t = std::get_if<DrawText>(&c); t && t->utf8 == shown) text = t;
            ASSERT_TRUE(text);
            if (language == shell::english) {
                EXPECT_EQ(text->y, topForTheEnglish) << "the English stands where it is put";
            } else {
                const auto* face = world->font(text->font);
                ASSERT_TRUE(face);
                // Finds where the topmost ink of the first row starts, as the least glyph offset
                // in it, beginning from the line height as an upper limit. When there is no line
                // break, find() gives npos and the whole text is the first row. at() throws if the
                // font lacks a letter.
                double highest = face->lineHeight;
                const std::string firstRow = shown.substr(0, shown.find('\n'));
                for (std::size_t pos = 0; pos < firstRow.size();)
                    highest = std::min<double>(
                        highest, face->glyphs.at(engine::nextCodePoint(firstRow, pos)).offsetY);
                // Both gaps are measured from ink to frame, not from the text's position, because
                // the glyphs start somewhat below it. The two may differ by one pixel, which
                // leaves room for rounding.
                const double above = text->y + highest - insideTop;
                const double under =
                    insideBottom - (text->y + engine::inkSize(*face, shown).height);
                EXPECT_GT(above, 0) << "the letters clear the frame";
                EXPECT_NEAR(above, under, 1);
            }
            // This line has no end of its own. Left standing, it would be drawn with the same
            // words in the next language's pass, and the search could pick the wrong one.
            line->destroy();
        }
    }
}

TEST_F(SceneKit, EndingALineGroupSilencesAndRemovesOnlyItsLines) {
    nextRules = rulesOf(kit::LineEnd::immediate, kit::noEnd);
    Ref<TEST_line> first = world->create<TEST_sceneLines>(0, 0);
    Ref<TEST_line> second = world->create<TEST_sceneLines>(0, 0);
    Ref<TEST_line> other = world->create<TEST_line>(0, 0);
    step();
    // Stopping everything and playing the voice once more makes sure that it is sounding when the
    // group ends, so the silence checked afterwards is the group's doing.
    world->sound().stopAll();
    world->sound().play(spokenVoice);
    ASSERT_TRUE(world->sound().playing(spokenVoice));
    // The group is named by its type. `other` is a TEST_line, the base of TEST_sceneLines, so it
    // does not belong to the group although it shares all its code.
    kit::endLineGroup(*world, Type::of<TEST_sceneLines>());
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(other) << "a line of no group stays";
    EXPECT_FALSE(world->sound().playing(spokenVoice));
    EXPECT_TRUE(journal().empty()) << "a removed line does not run its end";
}

// ---- The prompt -------------------------------------------------------------------------------

bool closable = false;
// Which row it shows depends on the global `closable` at the moment row() is called. Both rows are
// static, so the reference handed out stays good.
struct TEST_prompt : engine::Object<TEST_prompt, kit::yesNoPrompt> {
    const kit::PromptRow& row() const override {
        static constexpr kit::PromptRow plain{.question = "Leave?",
                                              .japaneseQuestion = "出発しますか?"};
        static constexpr kit::PromptRow walk{
            .question = "Leave?", .japaneseQuestion = "出発しますか?", .closable = true};
        return closable ? walk : plain;
    }
    // Removes the prompt but leaves canmove at 0, so the player stays held for whatever the answer
    // starts. Answering No or closing the prompt sets it back to 1 without coming through here.
    void yes() override {
        note("prompt:yes");
        destroy();
    }
};
VORSA_OBJECT(TEST_prompt);

struct Prompt : SceneKit {
    FIX_player* p = nullptr;
    void SetUp() override {
        SceneKit::SetUp();
        // The flag is a global and would otherwise carry over from a test that set it.
        closable = false;
        p = &player(600, 600);
        step();
    }
    double mid() { return world->roomWidth() / 2.0; }
};

TEST_F(Prompt, TheCursorMovesOnOneDirectionAloneAndSelectTakesTheAnswerItStandsOn) {
    Ref<TEST_prompt> prompt = world->create<TEST_prompt>(0, 0);
    EXPECT_EQ(p->canmove, 0) << "he waits for an answer";
    EXPECT_EQ(prompt->cursorX, mid() - 175);
    EXPECT_EQ(prompt->text(), "Leave?# #  Yes    No");

    step(Frame().press(Key::right).press(Key::left));
    EXPECT_EQ(prompt->sel, 0) << "both ways at once move nothing";
    step(Frame().press(Key::d));
    EXPECT_EQ(prompt->sel, 1);
    EXPECT_EQ(prompt->cursorX, mid() + 90);
    // Five steps with the stick held right leave the cursor on No: it stops at the last answer and
    // does not go round to Yes.
    steps(5, Frame().pad(0).stick(0, 0.9F, 0));
    EXPECT_EQ(prompt->sel, 1) << "the stick held right keeps it on No";
    // Select and left arrive in one step while the cursor is on No. Had the move come first, the
    // answer would be Yes and the journal would hold a line.
    step(Frame().pad(0).press(Key::space).press(Key::left));
    EXPECT_FALSE(prompt) << "Select with a direction takes the answer it stands on";
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(p->canmove, 1) << "No lets him go";

    Ref<TEST_prompt> again = world->create<TEST_prompt>(0, 0);
    step(Frame().press(Key::right));
    step(Frame().press(Key::left));
    step(Frame().press(Key::enter));
    EXPECT_FALSE(again);
    EXPECT_EQ(journal(), std::vector<std::string>{"prompt:yes"});
    EXPECT_EQ(p->canmove, 0) << "Yes leaves him to what it starts";
}

TEST_F(Prompt, OnlyTheWalksPromptClosesOnEscapeAndJapaneseHasItsOwnAnswers) {
    Ref<TEST_prompt> prompt = world->create<TEST_prompt>(0, 0);
    step(Frame().press(Key::escape));
    ASSERT_TRUE(prompt);
    // The plain prompt ignored Escape and still stands, so it is removed by hand before the
    // closable one is made.
    prompt->destroy();

    closable = true;
    shell::LOC_initLanguage(*world, shell::japanese, shell::english);
    Ref<TEST_prompt> walk = world->create<TEST_prompt>(0, 0);
    EXPECT_EQ(walk->text(), "出発しますか?#      はい      いいえ");
    step(Frame().press(Key::escape));
    EXPECT_FALSE(walk);
    EXPECT_TRUE(journal().empty()) << "closed without an answer";
    EXPECT_EQ(p->canmove, 1);
}

// ---- The conversation -------------------------------------------------------------------------

struct TEST_talk;
// Declared ahead because the timelines below call it, while its body needs the whole of TEST_talk,
// which in turn names those timelines.
void say(TEST_talk& d, const char* what);

const engine::Timeline<TEST_talk> tl_english{"tl_TEST_english",
                                             {
                                                 {0, [](TEST_talk& d) { say(d, "en:0"); }},
                                                 {20, [](TEST_talk& d) { say(d, "en:20"); }},
                                             }};
const engine::Timeline<TEST_talk> tl_japanese{"tl_TEST_japanese",
                                              {
                                                  {0, [](TEST_talk& d) { say(d, "jp:0"); }},
                                                  {30, [](TEST_talk& d) { say(d, "jp:30"); }},
                                              }};

struct TEST_talk : engine::Object<TEST_talk, kit::conversationDirector> {
    int stepsRun = 0;
    const engine::TimelineBase& timeline(bool japanese) const override {
        return japanese ? static_cast<const engine::TimelineBase&>(tl_japanese) : tl_english;
    }
    // The type of line that a skip takes away together with the conversation. say() makes its
    // lines of this same type, so they go with it.
    engine::Type lines() const override { return Type::of<TEST_sceneLines>(); }
    void skipped() override { note("talk:skipped"); }
};
VORSA_OBJECT(TEST_talk);

void say(TEST_talk& d, const char* what) {
    // The step number is written with the words, so a test sees when a moment ran as well as that
    // it ran. The line made here has no end, which keeps it there to be counted.
    note(std::string(what) + "@" + std::to_string(d.world().steps()));
    nextRules = rulesOf(kit::LineEnd::immediate, kit::noEnd);
    d.world().create<TEST_sceneLines>(0, 0);
}

TEST_F(SceneKit, TheConversationRunsTheTimelineOfTheVoiceLanguage) {
    for (const int language : {shell::english, shell::japanese}) {
        SCOPED_TRACE(language);
        journal().clear();
        // Lines without an end may still stand from the language before and would be added to the
        // count of two below.
        world->destroy<TEST_sceneLines>();
        shell::LOC_initLanguage(*world, shell::english, language);
        const auto start = world->steps();
        Ref<TEST_talk> talk = world->create<TEST_talk>(0, 0);
        // Forty steps carry either timeline past its last moment, at 20 or at 30. If `start` is
        // 100, the English moments are noted at 101 and 121 and the Japanese ones at 101 and 131.
        steps(40);
        // The moments at position 0 run in the first step after its making.
        const auto at = [&](int n) { return "@" + std::to_string(start + 1 + n); };
        if (language == shell::english)
            EXPECT_EQ(journal(), (std::vector<std::string>{"en:0" + at(0), "en:20" + at(20)}));
        else
            EXPECT_EQ(journal(), (std::vector<std::string>{"jp:0" + at(0), "jp:30" + at(30)}));
        EXPECT_EQ(world->count<TEST_sceneLines>(), 2);
        talk->destroy();
    }
}

TEST_F(SceneKit, ASkipHeldFromBeforeTheConversationCountsOnlyAfterARelease) {
    step(Frame().hold(Key::enter));
    Ref<TEST_talk> talk = world->create<TEST_talk>(0, 0);
    // Fifteen steps are more than the ten that make a skip, so the conversation's survival shows
    // that a hold begun before it is not counted.
    steps(15, Frame().hold(Key::enter));
    ASSERT_TRUE(talk) << "the control was down when it began";
    step(Frame().release(Key::enter));
    // After the release the count starts anew: nine steps held are not enough and the tenth skips.
    // By the ninth the conversation has run 25 steps, past its moment at 20, so both of its lines
    // are there to be removed.
    steps(9, Frame().hold(Key::enter));
    ASSERT_TRUE(talk);
    EXPECT_EQ(world->count<TEST_sceneLines>(), 2);
    step(Frame().hold(Key::enter));
    EXPECT_FALSE(talk);
    EXPECT_EQ(journal().back(), "talk:skipped");
    EXPECT_EQ(world->count<TEST_sceneLines>(), 0) << "its lines go with it";
}

// ---- Words on a spot, and the day card --------------------------------------------------------

bool reached = true;
// It has neither a count nor a voice to end it, so it stands until the spot takes it away. shows()
// follows the global `reached`, in place of the story's progress.
struct TEST_thought : engine::Object<TEST_thought, kit::proximityLine> {
    kit::LineRules own{.table = noTable,
                       .end = kit::LineEnd::untilRemoved,
                       .unvoiced = true,
                       .fixedText = "Not in there."};
    const kit::LineRules& rules() const override { return own; }
    bool shows() const override { return reached; }
};
VORSA_OBJECT(TEST_thought);

struct TEST_spot : engine::Object<TEST_spot, kit::proximityText> {
    void created() override { setBox(0, 0, 40, 40); }
    engine::Type text() const override { return Type::of<TEST_thought>(); }
};
VORSA_OBJECT(TEST_spot);

TEST_F(SceneKit, TheWordsOnASpotComeAndGoWithThePlayerInTheSameStep) {
    reached = true;
    world->create<TEST_spot>(400, 400);
    step();
    EXPECT_FALSE(world->exists<TEST_thought>()) << "no player, nothing";
    auto& p = player(300, 300);
    step();
    EXPECT_FALSE(world->exists<TEST_thought>());
    // The spot's box runs from 400 to 440 both ways, so 410 puts him on it and 300 well off it.
    p.x = p.y = 410;
    step();
    EXPECT_EQ(world->count<TEST_thought>(), 1);
    steps(3);
    EXPECT_EQ(world->count<TEST_thought>(), 1) << "one text however long he stands";
    EXPECT_FALSE(world->sound().playing(spokenVoice));
    p.x = p.y = 300;
    step();
    EXPECT_FALSE(world->exists<TEST_thought>());
    reached = false;
    p.x = p.y = 410;
    steps(2);
    EXPECT_FALSE(world->exists<TEST_thought>()) << "a text the story has not reached";
}

struct TEST_card : engine::Object<TEST_card, kit::dayCard> {
    engine::SpriteId date() const override { return spr_CH1_johnDOWN; }
    // Notes the card's own step count `t` at the turn, so the journal shows the step it turned in
    // and would show a second turn too.
    void turned() override { note("card:" + std::to_string(t)); }
};
VORSA_OBJECT(TEST_card);

TEST_F(SceneKit, TheDayCardShowsItsLanguagesFrameAndTurnsInItsNinetiethStep) {
    shell::LOC_initLanguage(*world, shell::japanese, shell::english);
    Ref<TEST_card> card = world->create<TEST_card>(0, 0);
    EXPECT_EQ(card->shownFrame(), 1);
    steps(89);
    EXPECT_TRUE(journal().empty());
    step();
    EXPECT_EQ(journal(), std::vector<std::string>{"card:90"});
    // The card was made while the words were Japanese and still gives frame 0 now, so its frame
    // follows the language at the time of asking.
    shell::LOC_initLanguage(*world, shell::english, shell::english);
    EXPECT_EQ(card->shownFrame(), 0);
}

} // namespace

// ---- Close looks and followers ----------------------------------------------------------------

namespace {

struct TEST_look : engine::Object<TEST_look, kit::closeLook> {
    void created() override { show(spr_CH1_johnDOWN, 6.75, -9775); }
};
VORSA_OBJECT(TEST_look);

bool mustTurn = false;
struct TEST_window : engine::Object<TEST_window, kit::inspectable> {
    void created() override { setBox(0, 0, 40, 40); }
    engine::Type picture() const override { return Type::of<TEST_look>(); }
    double band() const override { return 30; }
    // Returning true makes the look depend on the way the player faces: with his down sprite it
    // goes although he is in the band, and with his up sprite it comes back.
    bool facingAway() const override { return mustTurn; }
};
VORSA_OBJECT(TEST_window);

TEST_F(SceneKit, ACloseLookStandsWhileThePlayerIsWithinItsBandAndGoesInTheStepHeLeaves) {
    mustTurn = false;
    world->create<TEST_window>(400, 400);
    step();
    EXPECT_FALSE(world->exists<TEST_look>()) << "no player, no look";
    auto& p = player(400, 300);
    // Moving him by reach - 25 leaves 25 pixels between his box and the window, inside the band of
    // 30. If his box ended at 330, reach would be 70 and he would move down 45, to end at 375.
    // Measuring from the box keeps this right whatever his sprite's size.
    const double reach = 400 - p.bounds().bottom; // his box's gap to the window's top
    p.y += reach - 25;
    step();
    ASSERT_EQ(world->count<TEST_look>(), 1);
    EXPECT_EQ(world->first<TEST_look>()->x, world->roomWidth() / 2.0);
    steps(2);
    EXPECT_EQ(world->count<TEST_look>(), 1) << "one picture however long he stands";
    p.y -= 10; // 35 px off
    step();
    EXPECT_FALSE(world->exists<TEST_look>());

    mustTurn = true;
    p.y += 10;
    p.sprite = spr_CH1_johnDOWN;
    step();
    EXPECT_FALSE(world->exists<TEST_look>()) << "facing down he does not see it";
    p.sprite = spr_CH1_johnUP;
    step();
    EXPECT_TRUE(world->exists<TEST_look>());
}

/// A stretch of wall a room places with its scale, with no picture of its own.
struct TEST_wallStretch : engine::Object<TEST_wallStretch, kit::inspectable> {
    engine::Type picture() const override { return Type::of<TEST_look>(); }
    double band() const override { return 30; }
};
VORSA_OBJECT(TEST_wallStretch);

TEST_F(SceneKit, ACloseLookPlacedAsAStretchOfWallAnswersAlongAllOfIt) {
    auto& stretch = world->create<TEST_wallStretch>(400, 400);
    // Without a picture or a setBox, the stretch gets its extent from its scale: starting at 400,
    // it answers a player at 580 and no longer one at 700.
    stretch.xscale = 200;
    stretch.yscale = 20;
    auto& p = player(580, 300);
    // Puts the bottom of his box at 390, within the band above the stretch's top at 400, so that
    // only his place along the wall decides.
    p.y += 400 - p.bounds().bottom - 10; // 10 px below its top, at its far end
    step();
    EXPECT_TRUE(world->exists<TEST_look>()) << "at the far end of the stretch, not its corner";
    p.x = 700;
    step();
    EXPECT_FALSE(world->exists<TEST_look>()) << "past its end";
}

struct TEST_allred : engine::Object<TEST_allred, kit::followerNPC> {
    const kit::FollowerLooks& looks() const override {
        // Three pictures serve four directions: walking left shows the right-hand one mirrored
        // through a negative xscale.
        static constexpr kit::FollowerLooks his{spr_CH1_johnUP, spr_CH1_johnRIGHT,
                                                spr_CH1_johnDOWN};
        return his;
    }
    engine::Type obstacle() const override { return Type::of<FIX_wall>(); }
};
VORSA_OBJECT(TEST_allred);

TEST_F(SceneKit, AFollowerStopsNearWalksFarAndBetweenGoesOnAsHeWas) {
    auto& p = player(900, 500);
    struct Case {
        double gap;
        double speedBefore, speedAfter;
    };
    // A gap of 90 stops a walking follower and 160 starts a standing one. At 120 he keeps the pace
    // he had, 6 or 0, so small changes of distance do not make him stop and start by turns.
    const Case cases[] = {{90, 6, 0}, {120, 6, 6}, {120, 0, 0}, {160, 0, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        auto& a = world->create<TEST_allred>(0, 500);
        step(); // boxes settle on their first frames
        a.follow = 1;
        a.moveSpeed = c.speedBefore;
        // Moves him right by the present gap less the wanted one, measured between the two boxes.
        // With 700 between them and 90 wanted, he moves 610.
        a.x += (p.bounds().left - a.bounds().right) - c.gap;
        const double before = a.x;
        step();
        EXPECT_EQ(a.moveSpeed, c.speedAfter);
        EXPECT_EQ(a.x > before, c.speedAfter > 0) << "he walks only at a pace";
        EXPECT_EQ(a.targX, p.x);
        // The next case needs a follower with no pace or target left from this one.
        a.destroy();
    }
}

TEST_F(SceneKit, AFollowerFacesTheWayHeWalksAndNothingMovesHimWithoutAPlayer) {
    auto& a = world->create<TEST_allred>(500, 500);
    struct Case {
        double heading;
        SpriteId sprite;
        bool mirrored;
    };
    // The order matters, since one follower takes all the headings in turn. 0 comes twice: after
    // 316 he is not mirrored and stays so, and after 200 he is mirrored and stays so. 135 still
    // counts as up, and 270 clears the mirroring that 180 left.
    const Case cases[] = {{90, spr_CH1_johnUP, false},     {135, spr_CH1_johnUP, false},
                          {180, spr_CH1_johnRIGHT, true},  {270, spr_CH1_johnDOWN, false},
                          {316, spr_CH1_johnRIGHT, false}, {0, spr_CH1_johnRIGHT, false},
                          {200, spr_CH1_johnRIGHT, true},  {0, spr_CH1_johnRIGHT, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        a.face(c.heading);
        EXPECT_EQ(a.sprite, c.sprite);
        EXPECT_EQ(a.xscale < 0, c.mirrored) << "exactly 0 keeps what he had";
    }
    // Everything that would make him walk is set, a pace and a target far to his left. Without a
    // player neither his place nor his target changes.
    a.follow = 1;
    a.moveSpeed = 6;
    a.targX = 10;
    step();
    EXPECT_EQ(a.x, 500);
    EXPECT_EQ(a.targX, 10) << "no player is no target";
}

} // namespace
