// The title intro's four lines, in both voice languages: each is heard from its moment and is
// over before the next begins.
#include "shell/shell_fixture.hpp"

#include "chapter1/mode.hpp"

#include "shell/text.hpp"
#include "shell/voices.hpp"

#include "assets/hub.hpp"
#include "assets/shell.hpp"

namespace {

using namespace fixture;

struct TitleIntro : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        shell::setModes(std::span(&chapter1::chapter1Mode(), 1));
        stepsUntil(rm_ZQ_initLoad, 5);
    }
    void TearDown() override { shell::setModes({}); }
};

TEST_F(TitleIntro, EachLineIsOverBeforeTheNextOneStarts) {
    constexpr int starts[] = {40, 105, 165, 215, 285};
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        shell::LOC_initLanguage(*world, language, language);
        world->enter(rm_CH1_intro);
        std::vector<int> heardFrom(4, -1), heardUntil(4, -1);
        for (int n = 0; n <= starts[4]; ++n) {
            step();
            for (int slot = 0; slot < 4; ++slot) {
                const auto voice = shell::voiceOf(*world, shell::VoiceTable::CH1, slot);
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

} // namespace
