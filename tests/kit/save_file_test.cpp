// A save file declared once, as a later chapter will declare its own: empty lines, a second room,
// a value written twice. It reads back whole, and any line out of its range, a room that is not
// the mode's or a player outside the saved room refuses the whole file. A read save's place is
// put back: the room, the player made where none is, the cross there and unlit.

#include "kit/fixture_mode.hpp"
#include "kit/save_file.hpp"

#include "shell/shell_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using fixture::ShellTest;

// Line 6 empty, a room of the mode on line 8 and the audio group again on line 9, with no line
// break after the last.
#define SAMPLE_LINES(X)                                                                            \
    X(value, S_MODE, 0, 0, 0)                                                                      \
    X(speed, S_TURBO)                                                                              \
    X(place)                                                                                       \
    X(empty)                                                                                       \
    X(value, S_GROUP, 8, 4, 9)                                                                     \
    X(flag, S_KEY)                                                                                 \
    X(room, S_LASTROOM, "rm_ZQ_begin")                                                             \
    X(again, S_GROUP)                                                                              \
    X(value, S_SCORE, 0, 0, 666)

// S_GROUP stands twice in the list but is one member here: the `value` entry gives its start value
// 8 and its range 4 to 9, and the `again` entry adds a second line for the same value. notSaved
// stands outside the list, so it has no line in the file.
struct SampleState {
    VORSA_LINE_MEMBERS(SAMPLE_LINES)
    int notSaved = 0;
};
using SampleSave = kit::Saved<SampleState>;

constexpr auto sampleLines = VORSA_LINE_TABLE(SampleSave, SAMPLE_LINES);
const kit::SaveFile<SampleSave> sampleFile{sampleLines, "rm_ZQ_"};

struct SaveFile : ShellTest {
    // A save that reads back, with most values moved off their start values so that one lost on
    // the way shows. S_MODE stays 0, the one value its range allows, and S_LASTROOM keeps its
    // start value.
    SampleSave sample() {
        SampleSave s;
        s.S_TURBO = 2;
        s.room = "rm_ZQ_CH1";
        s.playerX = 640;
        s.playerY = 500;
        s.S_GROUP = 5;
        s.S_KEY = 1;
        s.S_SCORE = 42;
        return s;
    }
    /// The sample's text with line `n` (from 1) replaced.
    std::string withLine(int n, std::string_view line) {
        const std::string text = sampleFile.text(sample());
        const auto lines = shell::splitLines(text);
        std::vector<std::string> out(lines.begin(), lines.end());
        // `n` must be 1 to 11. The number of lines stays as it was, so a refusal comes from the
        // replaced line and not from a wrong count.
        out[static_cast<std::size_t>(n - 1)] = line;
        return shell::joinLines(out);
    }
};

TEST_F(SaveFile, TheListGivesStartValuesAndTheLinesInOrder) {
    const SampleState fresh;
    EXPECT_EQ(fresh.S_TURBO, 1);
    EXPECT_EQ(fresh.S_GROUP, 8);
    EXPECT_EQ(fresh.S_LASTROOM, "rm_ZQ_begin");
    ASSERT_EQ(sampleLines.size(), 11u);

    const std::string text = sampleFile.text(sample());
    EXPECT_EQ(text, "0\n2\nrm_ZQ_CH1\n640\n500\n\n5\n1\nrm_ZQ_begin\n5\n42");
    std::vector<std::string> problems;
    const auto back = sampleFile.parse(*world, text, problems);
    // The streamed message is evaluated when the assertion fails, so front() needs a refusal to
    // have named a problem. The refusal test below holds parse to that.
    ASSERT_TRUE(back) << problems.front();
    EXPECT_EQ(back->S_TURBO, 2);
    EXPECT_EQ(back->S_GROUP, 5);
    EXPECT_EQ(back->S_SCORE, 42);
    EXPECT_EQ(back->S_LASTROOM, "rm_ZQ_begin");
    EXPECT_EQ(back->room, "rm_ZQ_CH1");
    EXPECT_EQ(back->playerX, 640);
}

TEST_F(SaveFile, TheLaterOfTwoLinesOfOneValueIsTheOneThatStays) {
    std::vector<std::string> problems;
    const auto back = sampleFile.parse(*world, withLine(10, "6"), problems);
    ASSERT_TRUE(back) << problems.front();
    EXPECT_EQ(back->S_GROUP, 6);
}

TEST_F(SaveFile, ANewPlayWithNoPlayerYetAndThePlayerOnAnEdgeRead) {
    const auto* room = world->assets().roomNamed("rm_ZQ_CH1");
    ASSERT_NE(room, nullptr);
    // The room's edges count as inside: 0 and the full width and height are read. The noPlayer
    // values are accepted as a pair; a file where one coordinate alone says so is refused in the
    // next test.
    const struct {
        double x, y;
    } places[] = {{kit::noPlayer, kit::noPlayer},
                  {0, 0},
                  {static_cast<double>(room->width), static_cast<double>(room->height)}};
    for (const auto& p : places) {
        auto s = sample();
        s.playerX = p.x;
        s.playerY = p.y;
        std::vector<std::string> problems;
        EXPECT_TRUE(sampleFile.parse(*world, sampleFile.text(s), problems)) << p.x << ", " << p.y;
    }
}

TEST_F(SaveFile, ALineOutOfItsRangeRefusesTheWholeFile) {
    const std::string good = sampleFile.text(sample());
    // Each case spoils the good text in one place, so its refusal has one cause. The short one is
    // cut at the last line break, which drops the score and leaves ten lines, because the text has
    // no break after its last line. 3000000000 is past 2147483647, the most a 32-bit int holds, so
    // it tests the number's size as well as the range.
    const struct {
        const char* why;
        std::string text;
    } cases[] = {
        {"short", good.substr(0, good.rfind('\n'))},
        {"a line too many", good + "\n0"},
        {"a score past its most", withLine(11, "667")},
        {"a negative score", withLine(11, "-1")},
        {"three thousand million in a whole number", withLine(11, "3000000000")},
        {"a number past every whole number", withLine(11, "1e300")},
        {"half a point", withLine(11, "2.5")},
        {"a mode the game lacks", withLine(1, "1")},
        {"speed factor 3", withLine(2, "3")},
        {"the empty line holds a value", withLine(6, "0")},
        {"the repeated value out of its range", withLine(10, "10")},
        {"a saved room of another mode", withLine(3, "rm_CH1_START")},
        {"a saved room that does not exist", withLine(3, "rm_ZQ_nowhere")},
        {"a second room that does not exist", withLine(9, "rm_ZQ_nowhere")},
        {"the player far to the right", withLine(4, "1e308")},
        {"the player far to the left", withLine(4, "-100000")},
        {"the player below the room", withLine(5, "5000")},
        {"only one coordinate says no player", withLine(4, "-100")},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        EXPECT_FALSE(sampleFile.parse(*world, c.text, problems)) << c.why;
        EXPECT_FALSE(problems.empty()) << c.why;
    }
}

TEST_F(SaveFile, AFailedWriteKeepsTheOldFileAndIsToldOnce) {
    step();
    user.files["sav_S.csv"] = "old";
    user.failWrites = true;
    SampleState state;
    EXPECT_FALSE(sampleFile.write(*world, "sav_S.csv", state, nullptr));
    EXPECT_FALSE(sampleFile.write(*world, "sav_S.csv", state, nullptr));
    EXPECT_EQ(user.files.at("sav_S.csv"), "old");
    EXPECT_EQ(world->count<shell::ZQ_notice>(), 1) << "the second failure only goes to the log";
    EXPECT_TRUE(log.has("sav_S.csv could not be written"));

    user.failWrites = false;
    EXPECT_TRUE(sampleFile.write(*world, "sav_S.csv", state, nullptr));
    SampleSave expected;
    // The assignment through the base copies the listed values and leaves the place alone. The
    // room is then set to the one the world is in, and the player's coordinates keep SampleSave's
    // start values, since write was given no player.
    static_cast<SampleState&>(expected) = state;
    expected.room = roomName();
    EXPECT_EQ(user.files.at("sav_S.csv"), sampleFile.text(expected));
}

using fixture::FixtureMode;

TEST_F(FixtureMode, ARestoredPlaceHasThePlayerWhereHeStoodAndTheCrossUnlit) {
    // These two names hide the fixture's player() and cross() in this test, which is why the calls
    // below go through `this`.
    const engine::Type player = engine::Type::of<fixture::FIX_player>();
    const engine::Type cross = engine::Type::of<fixture::FIX_cross>();
    kit::SavedPlace place;
    place.room = "rm_CH1_roadWEST";
    place.playerX = 640;
    place.playerY = 500;
    for (const bool standing : {false, true}) {
        SCOPED_TRACE(standing ? "over a player and a lit cross" : "with nobody yet");
        freshRoom();
        if (standing) {
            this->player(100, 100);
            this->cross().lit = 1;
        }
        ASSERT_TRUE(kit::restorePlace(*world, place, player, cross));
        // The room, the player and the cross are looked at after one step has run on the restored
        // place. With somebody standing there before, the count must still be 1: the old player is
        // not left beside the restored one.
        step();
        EXPECT_EQ(world->room(), rm_CH1_roadWEST);
        ASSERT_EQ(world->count(player), 1);
        EXPECT_EQ(world->count(cross), 1);
        const auto* p = world->first<fixture::FIX_player>();
        EXPECT_EQ(p->x, 640);
        EXPECT_EQ(p->y, 500);
        EXPECT_EQ(world->first<fixture::FIX_cross>()->lit, 0);
    }
    // A room the game lacks: nothing is made and the room stays.
    freshRoom();
    place.room = "rm_CH1_nowhere";
    EXPECT_FALSE(kit::restorePlace(*world, place, player, cross));
    step();
    EXPECT_EQ(world->room(), rm_CH1_roadEAST);
    EXPECT_FALSE(world->exists(player));
    EXPECT_FALSE(world->exists(cross));
}

} // namespace
