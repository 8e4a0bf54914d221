// The unlock announcement: which rows it shows, where and when, what it stores, and where it
// leads from each of its two rooms.
#include "shell/shell_fixture.hpp"

#include "hub/unlocks.hpp"

#include "shell/progress.hpp"
#include "shell/road.hpp"
#include "shell/text.hpp"

#include "assets/hub/rooms.hpp"
#include "assets/hub/sfx.hpp"
#include "assets/shell/rooms.hpp"

namespace {

using namespace fixture;
using hub::ZQ_unlocksHANDLER;

struct Unlocks : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        stepsUntil(rm_ZQ_initLoad, 5);
    }
    /// The yellow rows drawn now, as (y, text).
    std::vector<std::pair<double, std::string>> rows() {
        // Other draw commands give a null pointer and are passed over, as is text in another
        // colour. The rows keep the order in which they are drawn, which the comparison relies on.
        std::vector<std::pair<double, std::string>> out;
        for (const auto& c : world->drawList().world)
            if (const auto* t = std::get_if<DrawText>(&c); t && t->colour == 65535)
                out.emplace_back(t->y, t->utf8);
        return out;
    }
    // The expected text goes through the same lookup and line breaking as the screen's, so the
    // cases name line numbers and not wording.
    std::string ui(int line) { return shell::lineBreaks(shell::LOC_gimmeUIText(*world, line)); }
};

TEST_F(Unlocks, OnlyTheKindsThatGrewAreToldInOrderWithoutGaps) {
    // A row is expected from step `from` onwards, at height `y`, with interface text number
    // `line`.
    struct Row {
        int from;
        double y;
        int line;
    };
    const struct {
        const char* what;
        int backgrounds, filters, modes, options;
        std::vector<Row> rows;
        int endsAt, chimes;
    } cases[] = {
        {"only the options", 0, 0, 0, 1, {{18, 425, 198}}, 58, 1},
        {"two borders and a filter", 2, 1, 0, 0, {{18, 425, 193}, {28, 545, 194}}, 78, 2},
        {"all four",
         1,
         1,
         2,
         1,
         {{18, 425, 192}, {28, 545, 194}, {38, 665, 197}, {48, 785, 198}},
         88,
         4},
        {"nothing", 0, 0, 0, 0, {}, 58, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the stored totals as well as the flags. Totals kept from the case before would
        // make the same unlocks count as already told.
        g().unlocks = {};
        auto& u = g().unlocks;
        u.UNLOCK_CBG2 = c.backgrounds >= 1;
        u.UNLOCK_CBG5 = c.backgrounds >= 2;
        u.UNLOCK_SHADER3 = c.filters >= 1;
        u.UNLOCK_CH1TURBO = c.modes >= 1;
        u.UNLOCK_SURVIVAL = c.modes >= 2;
        u.UNLOCK_DEMONSOPTIONAL = c.options >= 1;
        world->enter(shell::road::rm_ZQ_newUnlocks);
        EXPECT_TRUE(world->sound().playing(sfx_ZQ_unlock));
        int chimes = 0, endedAt = 0;
        for (int n = 1; n <= 100 && !endedAt; ++n) {
            // The sound is stopped before the step, so hearing it afterwards means that this step
            // started it. One that was already playing before the stop is not counted, so a chime
            // renewed on the very next step counts once.
            const bool chimed = world->sound().playing(sfx_itempickup);
            world->sound().stop(sfx_itempickup);
            step();
            chimes += !chimed && world->sound().playing(sfx_itempickup);
            // Checked before the rows, because the next room draws none of them. Leaving on step
            // 58 means that rows are compared on steps 1 to 57.
            if (world->room() != shell::road::rm_ZQ_newUnlocks) {
                endedAt = n;
                break;
            }
            std::vector<std::pair<double, std::string>> expected;
            for (const auto& r : c.rows)
                if (n >= r.from) expected.emplace_back(r.y, ui(r.line));
            ASSERT_EQ(rows(), expected) << "step " << n;
        }
        EXPECT_EQ(endedAt, c.endsAt);
        EXPECT_EQ(chimes, c.chimes);
        EXPECT_EQ(roomName(), "rm_ZQ_Kolvest");
        EXPECT_FALSE(shell::ZQ_checkNewUnlocks(*world)) << "each unlock is told once";
        // Counted from zero, entry 20 of the file holds the backgrounds' total and entry 22 the
        // modes'. Both must equal the number of flags set above.
        EXPECT_EQ(user.lines("ZQunlocks.csv").at(20), std::to_string(c.backgrounds));
        EXPECT_EQ(user.lines("ZQunlocks.csv").at(22), std::to_string(c.modes));
    }
}

TEST_F(Unlocks, TotalsAboveTheSumsAreLoweredAndTheWayBackRestartsTheGame) {
    g().unlocks = {};
    g().unlocks.UNLOCK_CBG_TOTAL = 3; // an edited file
    // The opposite mismatch to the one above: a flag is set while its total is still 0, so this
    // total must rise to 1 as the backgrounds' falls from 3 to 0.
    g().unlocks.UNLOCK_SHADER1 = 1;
    world->enter(shell::road::rm_ZQ_newUnlocks2);
    // The room holds for 67 steps and is left on the 68th.
    steps(67);
    EXPECT_EQ(world->room(), shell::road::rm_ZQ_newUnlocks2);
    step();
    // The whole game starts over: through the boot room, which only a restart enters.
    EXPECT_TRUE(roomName() == "rm_TEST" || roomName() == "rm_ZQ_initLoad") << roomName();
    EXPECT_EQ(g().unlocks.UNLOCK_CBG_TOTAL, 0);
    EXPECT_EQ(g().unlocks.UNLOCK_SHADERS_TOTAL, 1);
    EXPECT_EQ(user.lines("ZQunlocks.csv").at(20), "0");
}

} // namespace
