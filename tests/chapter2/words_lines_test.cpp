// Garcia's words in the sanctum: his prayers hold the witch back every step they are said and
// stop at once when he or John dies; his monologues' words go with him while the voice runs
// out, and the second frees John; the lines with recordings of their own sound the same in
// every language.

#include "chapter2/death.hpp"
#include "chapter2/words/garcia.hpp"

#include "chapter2_fixture.hpp"

#include "shell/text.hpp"

#include "assets/chapter2/voices.hpp"

using namespace fixture;
using namespace chapter2;

namespace {

double heldBack = 0;
bool dead = false;

struct GarciaLines : Chapter2Test {
    /// The sanctum's own hooks, put back once the test is done with its stand-ins.
    SanctumHooks sanctums;
    bool saved = false;
    void SetUp() override {
        Chapter2Test::SetUp();
        heldBack = 0;
        dead = false;
        const SanctumHooks was = sanctumHooks().standIn(
            {.garciaDead = [](const engine::World&) { return dead; },
             .holdWitchBack = [](engine::World&, double by) { heldBack += by; }});
        // A test that sets up again keeps the sanctum's own from its first time.
        if (!saved) sanctums = was;
        saved = true;
        enterWithJohn(rm_CH2_sanct_coop, 600, 800);
    }
    void TearDown() override {
        sanctumHooks().standIn(sanctums);
        Chapter2Test::TearDown();
    }
    bool sounding(engine::SoundId sound) const {
        for (const auto& v : world->audio().voices)
            if (v.sound == sound) return true;
        return false;
    }
};

TEST_F(GarciaLines, APrayerHoldsTheWitchBackEachStepAndStopsWhenGarciaOrJohnDies) {
    sanctumHooks().standIn({.garciaDead = sanctumHooks()->garciaDead});
    Ref<CH2_garciaPrayer01> alone(world->create<CH2_garciaPrayer01>(0, 0));
    steps(3);
    EXPECT_TRUE(alone) << "with no witch and Garcia alive it stays until its scene takes it";

    for (const bool byJohn : {false, true}) {
        SetUp();
        Ref<CH2_garciaPrayer05> prayer(world->create<CH2_garciaPrayer05>(0, 0));
        const auto voice = prayer->voice;
        ASSERT_TRUE(voice.valid());
        steps(4);
        EXPECT_DOUBLE_EQ(heldBack, 2.0);
        EXPECT_TRUE(draws(shell::lineBreaks(shell::LOC_gimmeDialogueText(*world, 1, 43))));
        if (byJohn)
            world->create<CH2_johnkill>(600, 800);
        else
            dead = true;
        step();
        EXPECT_DOUBLE_EQ(heldBack, 2.5) << "held back in the step it ends too";
        EXPECT_FALSE(prayer);
        EXPECT_FALSE(sounding(voice)) << "the prayer is cut off";
    }
}

TEST_F(GarciaLines, WhenGarciaDiesAMonologuesWordsGoItsVoiceRunsOutAndJohnIsFree) {
    john()->canmove = 0; // the second monologue's runner holds him
    Ref<CH2_garciaMono2_03> line(world->create<CH2_garciaMono2_03>(0, 0));
    const auto voice = line->voice;
    step();
    EXPECT_TRUE(draws(shell::lineBreaks(shell::LOC_gimmeDialogueText(*world, 1, 36))));
    dead = true;
    step();
    EXPECT_FALSE(line);
    EXPECT_TRUE(sounding(voice));
    EXPECT_EQ(john()->canmove, 1);

    dead = false;
    john()->canmove = 0;
    Ref<CH2_garciaMono1_02> first(world->create<CH2_garciaMono1_02>(0, 0));
    dead = true;
    step();
    EXPECT_FALSE(first);
    EXPECT_EQ(john()->canmove, 0) << "the first monologue never held him";
}

TEST_F(GarciaLines, TheLinesRecordedOnceSoundAndReadTheSameInEveryLanguage) {
    const struct {
        engine::Type type;
        engine::SoundId recording;
        int textLine;
    } cases[] = {{engine::Type::of<CH2_garciaPrayer00>(), sfx_garciaPrayer00, 38},
                 {engine::Type::of<CH2_garciaPrayer16>(), sfx_garciaPrayer16, 54},
                 {engine::Type::of<CH2_garciaPrayer17>(), sfx_garciaPrayer17, 54},
                 {engine::Type::of<CH2_garciaPrayer18>(), sfx_garciaPrayer18, 54},
                 {engine::Type::of<CH2_garciaMono2_05>(), sfx_garciaMono2_05, -1}};
    for (const int language : {shell::english, shell::japanese}) {
        shell::LOC_initLanguage(*world, language, language);
        for (const auto& k : cases) {
            world->sound().stopAll();
            auto& line = static_cast<CH2_spokenLine&>(*world->create(k.type, 0, 0));
            EXPECT_EQ(line.voice, k.recording);
            step();
            EXPECT_TRUE(sounding(k.recording));
            EXPECT_TRUE(draws(k.textLine < 0 ? std::string("Let us go.")
                                             : shell::lineBreaks(shell::LOC_gimmeDialogueText(
                                                   *world, 1, k.textLine))));
            line.destroy();
        }
    }
}

} // namespace
