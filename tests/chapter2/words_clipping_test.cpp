// The bodies clipping read in the clearing: the music turns and climbs with the scroll, each
// line past the first screens needs a fresh press, the end falls silent, and the last confirm
// leaves a voice over black and then the clearing. Garcia's letter with nothing to say closes.

#include "chapter2/clipping.hpp"
#include "chapter2/overlays.hpp"

#include "chapter2_fixture.hpp"

#include "shell/filters.hpp"
#include "shell/state.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/tunes.hpp"

using namespace fixture;
using namespace chapter2;

namespace {

// Reads the bodies clipping line by line with simulated key presses and checks the sound, the
// screen and the closing against the scroll position. The fixture swaps the clearing's reveal for
// one that adds to this counter, which lies outside the fixture because a lambda stored as a plain
// function pointer cannot capture a member. A test takes a note, scrolls it with lineDown and
// compares what it hears with the marks of the language's layout. A note can be read once a play,
// so a second reading needs freshPlay first.
int revealed = 0;

struct Clipping : Chapter2Test {
    /// The clearing's own reveal, put back once the test is done with its counting one.
    void (*clearingsOwn)(engine::World&) = nullptr;
    void SetUp() override {
        Chapter2Test::SetUp();
        revealed = 0;
        // The base set-up and the zeroed counter come first, so only reveals of the current
        // reading are counted.
        clearingsOwn = clearingReveal().standIn({[](engine::World&) { ++revealed; }}).reveal;
    }
    void TearDown() override {
        clearingReveal().standIn({clearingsOwn});
        Chapter2Test::TearDown();
    }
    template <class T> Ref<CH2_lore_bodies> take() {
        enterWithJohn(rm_CH2_bodies, 600, 600);
        g().GPSLOT = 0;
        // Rumble is switched on and the fields' music started beforehand, because the reading is
        // later checked for shaking and for turning that music down.
        g().settings.ZQ_CONFIG_RUMBLE = 1;
        world->sound().play(tunes_CH1_moonlight, true);
        auto& note = world->create<T>(600, 610);
        step();
        // Handing back the base type lets both languages share one variable, and the handle turns
        // false once the note is gone.
        return Ref<CH2_lore_bodies>(static_cast<CH2_lore_bodies&>(note));
    }
    /// One fresh press of down and its release.
    void lineDown() {
        step(holding({Key::down}));
        // The step without a key is the release; past a certain line the note ignores a key that
        // is still held.
        step();
    }
    // Counts voices, so a cue started twice shows as 2, which a plain playing check would miss.
    int voicesOf(engine::SoundId sound) {
        int n = 0;
        for (const auto& v : world->audio().voices)
            if (v.sound == sound) ++n;
        return n;
    }
};

TEST_F(Clipping, ReadToItsEndInEitherLanguageItClimbsFallsSilentAndRevealsTheClearing) {
    const struct {
        int language;
        const ClippingLayout& at;
    } cases[] = {{shell::english, englishClipping}, {shell::japanese, japaneseClipping}};
    for (const auto& k : cases) {
        freshPlay();
        shell::LOC_initLanguage(*world, k.language, shell::english);
        // Run again for each language so that the reveal count starts at 0 and the second reading
        // can also expect exactly 1.
        SetUp();
        auto note =
            k.language == shell::english ? take<CH2_lore_bodies>() : take<CH2_lore_bodiesJP>();
        ASSERT_TRUE(note);
        EXPECT_EQ(note->lines, k.at.lines);
        EXPECT_EQ(ch2().CH2_LORE_BODIES, 1);
        EXPECT_EQ(g().notes[shell::Note::UNLOCK_CH2_LORE_BODIES], 1) << "the notes file line";

        double loudest = 0, slowest = 1, strongest = 0;
        bool silentAtTheEnd = true;
        while (!note->atEnd()) {
            // Confirm is tried at every line before the last window and must never start the exit.
            step(Frame{}.press(Key::space));
            ASSERT_FALSE(note->exitMode)
                << "no confirm before the last window, at " << note->scroll;
            lineDown();
            auto& s = world->sound();
            // Gain and pitch are sampled only while the theme has a voice, so the extremes come
            // from the theme actually sounding.
            if (voicesOf(tunes_mikescreen) > 0) {
                loudest = std::max(loudest, s.gain(tunes_mikescreen));
                slowest = std::min(slowest, s.pitch(tunes_mikescreen));
            }
            for (const auto& r : display.rumbles) strongest = std::max(strongest, r.second);
            if (note->scroll >= k.at.silence && !world->audio().voices.empty())
                silentAtTheEnd = false;
            const int at = note->scroll;
            // Checks both sides of the border: no jitter one line before scareFrom, jitter on the
            // line itself.
            if (at == CH2_lore_bodies::scareFrom - 1 || at == CH2_lore_bodies::scareFrom) {
                EXPECT_EQ(shell::scaryMoment(*world), at == CH2_lore_bodies::scareFrom)
                    << "the screen jitters over the last stretch, at " << at;
            }
            if (note->scroll == k.at.climbFrom + 1) {
                EXPECT_EQ(voicesOf(tunes_basementDemon), 1);
                EXPECT_LT(s.gain(tunes_CH1_moonlight), 1) << "the fields' music gives way";
            }
        }
        EXPECT_GT(loudest, 4) << "the theme swells far past full";
        EXPECT_EQ(slowest < 0.25, k.language == shell::japanese)
            << "only the Japanese layout's early lines play it slower than it began";
        EXPECT_GT(strongest, 0);
        EXPECT_LE(strongest, 1);
        EXPECT_TRUE(silentAtTheEnd);
        EXPECT_EQ(note->textColour, CH2_lore_bodies::purple);

        step(Frame{}.press(Key::space));
        EXPECT_TRUE(note->exitMode);
        EXPECT_TRUE(world->exists<CH2_plainBlack>()) << "the voice is heard over black";
        // Waits one step less than the full delay, so the single step below must be the one that
        // closes the note and reveals the clearing.
        steps(CH2_lore_bodies::revealAfter - 1);
        EXPECT_TRUE(note);
        EXPECT_EQ(revealed, 0);
        step();
        EXPECT_FALSE(note);
        EXPECT_EQ(revealed, 1);
        EXPECT_FALSE(world->exists<CH2_plainBlack>());
        ASSERT_NE(john(), nullptr);
        EXPECT_EQ(john()->canmove, 0) << "John stands and looks";

        // The English note is refused after the Japanese reading too, and at creation, with no
        // step run.
        const Ref<CH2_lore_bodies> again{world->create<CH2_lore_bodies>(600, 610)};
        EXPECT_FALSE(again) << "read once a play";
    }
}

TEST_F(Clipping, PastThePressAgainLineEachLineNeedsAFreshPressAndTheCuesSoundOnce) {
    auto note = take<CH2_lore_bodies>();
    while (note->scroll < englishClipping.climbFrom + 1) lineDown();
    // Every up press gets its own release, so the scroll staying put is not the effect of a held
    // key.
    for (int i = 0; i < 3; ++i) {
        step(holding({Key::up}));
        step();
    }
    EXPECT_EQ(note->scroll, englishClipping.climbFrom + 1) << "no way back up from line 80";

    freshPlay();
    auto again = take<CH2_lore_bodies>();
    while (again->scroll < englishClipping.pressAgainDown) lineDown();
    const int at = again->scroll;
    steps(5, holding({Key::down}));
    EXPECT_EQ(again->scroll, at + 1) << "held down moves one line, then waits for a release";
    step();
    step(holding({Key::up}));
    EXPECT_EQ(again->scroll, at) << "up still works below line 80";
    // Goes back above the hush line and down again, so the music cues on the way are crossed a
    // second time.
    while (again->scroll > englishClipping.hush - 2) {
        step(holding({Key::up}));
        step();
    }
    while (again->scroll < englishClipping.climbFrom + 2) lineDown();
    EXPECT_EQ(voicesOf(tunes_basementDemon), 1) << "passing the cues again repeats none";
    EXPECT_EQ(voicesOf(tunes_mikescreen), 1);
}

TEST_F(Clipping, GarciasLetterWithNoEndingClosesAtOnce) {
    enterWithJohn(rm_CH2_johnKitchen, 600, 600);
    auto& note = world->create<CH2_lore_garcia>(600, 610);
    // The handle is taken before the letter can close itself, since the plain reference is of no
    // use afterwards.
    Ref<CH2_lore_garcia> letter(note);
    step();
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->reading, 1);
    EXPECT_EQ(letter->lines, 0);
    // With 0 lines there is nothing to scroll, so the first confirm already closes it, and John
    // remains.
    step(Frame{}.press(Key::space));
    EXPECT_FALSE(letter) << "an empty letter is put down";
    EXPECT_NE(john(), nullptr);
}

} // namespace
