// The title intro's four lines, in both voice languages: each is heard from its moment and is
// over before the next begins.
#include "shell/shell_fixture.hpp"

#include "chapter1/lines.hpp"
#include "chapter1/mode.hpp"

#include "hub/titles.hpp"

#include "shell/filters.hpp"
#include "shell/pad.hpp"
#include "shell/text.hpp"
#include "shell/voices.hpp"

#include "assets/hub/rooms.hpp"
#include "assets/shell/rooms.hpp"

namespace {

using namespace fixture;

struct TitleIntro : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        // The mode list is set through a free function, so TearDown empties it again rather than
        // leaving this test's single mode behind.
        shell::setModes(std::span(&chapter1::chapter1Mode(), 1));
        stepsUntil(rm_ZQ_initLoad, 5);
    }
    void TearDown() override { shell::setModes({}); }
};

TEST_F(TitleIntro, EachLineIsOverBeforeTheNextOneStarts) {
    // Five moments for four lines: the fifth, 285, is only the bound by which the last line must
    // be over, and the loop below runs up to and including it.
    constexpr int starts[] = {40, 105, 165, 215, 285};
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        shell::LOC_initLanguage(*world, language, language);
        world->enter(rm_CH1_intro);
        // A slot keeps -1 until its line is heard. A line that never plays fails the start check,
        // since -1 is far more than one step from 40.
        std::vector<int> heardFrom(4, -1), heardUntil(4, -1);
        for (int n = 0; n <= starts[4]; ++n) {
            step();
            for (int slot = 0; slot < 4; ++slot) {
                const auto voice = chapter1::voice(*world, slot);
                ASSERT_TRUE(voice.valid()) << slot;
                if (!world->sound().playing(voice)) continue;
                if (heardFrom[slot] < 0) heardFrom[slot] = n;
                heardUntil[slot] = n;
            }
        }
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_NEAR(heardFrom[slot], starts[slot], 1) << slot;
            EXPECT_LT(heardUntil[slot], starts[slot + 1]) << slot;
        }
    }
}

TEST_F(TitleIntro, TheSubtitleReadsOverTheRoadAndItsTrees) {
    shell::LOC_initLanguage(*world, 0, 0);
    world->enter(rm_CH1_intro);
    // Step 120 falls within the second line, between its start at 105 and the third's at 165.
    for (int n = 0; n < 120; ++n) step();
    const auto* info = engine::typeNamed("CH1_introHANDLER");
    ASSERT_NE(info, nullptr);
    const engine::Instance* subtitle = world->first(engine::Type(*info));
    ASSERT_NE(subtitle, nullptr);
    int scenery = 0;
    for (const engine::Instance* i : world->all()) {
        // The title and the black covers come over everything, the subtitle too.
        if (i == subtitle || i->depth <= -3000) continue;
        ++scenery;
        EXPECT_GT(i->depth, subtitle->depth) << i->type().name();
    }
    // Without this count the loop would also pass in a room where nothing was compared.
    EXPECT_GT(scenery, 5);
}

TEST_F(TitleIntro,
       ThePictureJittersWhileTheTitleShowsOverItsIntroAndTheSkipFlashDoesNotCountThere) {
    world->enter(rm_CH1_intro);
    int withTitle = 0, without = 0;
    for (int n = 0; n < 400 && world->room() == rm_CH1_intro; ++n) {
        const bool title = world->exists<hub::ZQ_title>();
        // Compared before each step, so the room is also checked as it stands on entry. The two
        // counts below prove that both answers came up.
        EXPECT_EQ(shell::scaryMoment(*world), title) << "step " << n;
        (title ? withTitle : without)++;
        step();
    }
    EXPECT_GT(withTitle, 0);
    EXPECT_GT(without, 0);
    // On the menus the title is only a title.
    ASSERT_NE(world->room(), rm_CH1_intro);
    EXPECT_TRUE(world->exists<hub::ZQ_title>());
    EXPECT_FALSE(shell::scaryMoment(*world));
    world->enter(rm_CH1_intro);
    world->destroy<hub::ZQ_title>();
    world->create<shell::skipFX>();
    EXPECT_FALSE(shell::scaryMoment(*world));
}

} // namespace
