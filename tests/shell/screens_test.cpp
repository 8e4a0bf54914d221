// The language and settings screens, driven by keys and by a pad, step by step.
#include "shell_fixture.hpp"

#include "shell/filters.hpp"
#include "shell/language_screen.hpp"
#include "shell/overlays.hpp"
#include "shell/settings_screen.hpp"
#include "shell/text.hpp"

#include "assets/shell/rooms.hpp"
#include "assets/shell/sfx.hpp"

#include <cmath>

namespace {

using namespace fixture;
using shell::configsHANDLER;
using shell::languageOptionsHANDLER;

// Drives both screens on a world booted afresh for each test. Cursor moves share a cooldown of a
// few steps, so a test that wants two moves in a row must wait, as with `steps(3)`, or set `menu`
// itself.
struct Screens : ShellTest {
    /// Boots to the first room and opens a screen directly.
    template <class Screen> Screen& open(RoomId room) {
        // On a second call in the same test the boot room is already behind, so this spends up to
        // five steps without input before the new room is entered.
        stepsUntil(rm_ZQ_initLoad, 5);
        world->enter(room);
        auto* screen = world->first<Screen>();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    /// One press of a key, then a step with it let go.
    void tap(Key k) {
        // `press` marks the key as held too, so this one step serves code that reads held keys and
        // code that reads fresh presses. The empty step after it is the release, which makes a tap
        // two steps long.
        step(Frame().press(k));
        step();
    }
    // The release step still carries `pad(0)`: a frame without it would show the pad as
    // disconnected, not just its button as let go.
    void padTap(PadButton b) {
        step(Frame().padPress(0, b));
        step(Frame().pad(0));
    }
};

// ---- The language screen ----------------------------------------------------------------

TEST_F(Screens, AFirstStartMustConfirmTwiceAndCannotGoBack) {
    // The user folder holds no language file here, which is what makes this a first start. Escape
    // must then leave the room as it is.
    auto& screen = open<languageOptionsHANDLER>(rm_ZQ_languageOptions);
    EXPECT_EQ(screen.menu.cursor_spot, languageOptionsHANDLER::textRow);
    EXPECT_EQ(screen.hint, "") << "the language rows need no word";
    tap(Key::escape);
    tap(Key::enter); // confirm on the text row does nothing
    EXPECT_EQ(roomName(), "rm_ZQ_languageOptions");
    EXPECT_FALSE(screen.confirmCheck.armed());

    tap(Key::right); // Japanese text
    // Lets the cooldown of the last move run out, or the next move would be ignored.
    steps(3);
    step(Frame().hold(Key::down));
    step();
    steps(3);
    // S moves down as the Down key does. Two moves lead from the text row past the voice row to
    // the confirm row.
    step(Frame().hold(Key::s));
    step();
    EXPECT_EQ(screen.menu.cursor_spot, languageOptionsHANDLER::confirmRow);
    EXPECT_EQ(screen.hint, shell::LOC_gimmeUIText(*world, 86)) << "it says two presses are wanted";
    tap(Key::space);
    EXPECT_TRUE(screen.confirmCheck.armed());
    EXPECT_EQ(screen.hint, shell::LOC_gimmeUIText(*world, 16)) << "and that one more will do";
    EXPECT_TRUE(world->sound().playing(sfx_demon));
    EXPECT_FALSE(user.exists("ZQ_LOC.csv"));
    // A single step instead of a tap, so the file and the chosen text table are checked right
    // after the second confirm, and the room one step later.
    step(Frame().press(Key::enter));
    // The second line is the text language, 1 after the Right tap, and the third the voice
    // language, still 0.
    EXPECT_EQ(user.files.at("ZQ_LOC.csv"), "1\n1\n0");
    EXPECT_EQ(g().ZQ_UITEXTFILE, "JP_UITEXT.csv");
    step();
    // The first confirm ever leads to the title intro.
    EXPECT_EQ(roomName(), "rm_CH1_intro");
}

TEST_F(Screens, ALaterVisitGoesBackWithoutWritingAndTheLabelsKeepTheirLanguage) {
    user.files["ZQ_LOC.csv"] = "1\n0\n1";
    auto& screen = open<languageOptionsHANDLER>(rm_ZQ_languageOptions);
    EXPECT_EQ(screen.myVoice, 1);
    const std::string title = screen.title;
    // Left from 0 wraps to 1. The choice is staged in `myText`, and the title keeps the wording it
    // had when the screen opened.
    tap(Key::left);
    EXPECT_EQ(screen.myText, 1);
    EXPECT_EQ(screen.title, title);
    tap(Key::escape);
    EXPECT_EQ(user.files.at("ZQ_LOC.csv"), "1\n0\n1");
    // The staged 1 is dropped on the way out, so the state still holds the file's 0.
    EXPECT_EQ(g().languages.ZQ_TEXTLANGUAGE, 0);
    EXPECT_EQ(roomName(), "rm_ZQ_mainMenu");
}

TEST_F(Screens, HeldDownMovesEveryThirdStepAndStopsAtTheLastRow) {
    auto& screen = open<languageOptionsHANDLER>(rm_ZQ_languageOptions);
    std::vector<int> rows;
    for (int i = 0; i < 9; ++i) {
        step(Frame().hold(Key::down));
        rows.push_back(screen.menu.cursor_spot);
    }
    // The cursor starts on row 6: the first step moves it to 7, the fourth to 8, and the seventh
    // would move it again but 8 is the last row.
    EXPECT_EQ(rows, (std::vector<int>{7, 7, 7, 8, 8, 8, 8, 8, 8}));
}

TEST_F(Screens, MovingDisarmsButLeftAndRightDoNot) {
    auto& screen = open<languageOptionsHANDLER>(rm_ZQ_languageOptions);
    screen.menu.cursor_spot = languageOptionsHANDLER::confirmRow;
    tap(Key::enter);
    ASSERT_TRUE(screen.confirmCheck.armed());
    // The confirm row was armed by the tap. Waiting out the cooldown makes sure that Right, and
    // later Up, is really taken, so the armed state is tested against a real move.
    steps(3);
    tap(Key::right);
    EXPECT_TRUE(screen.confirmCheck.armed());
    steps(3);
    tap(Key::up);
    EXPECT_FALSE(screen.confirmCheck.armed());
    EXPECT_EQ(screen.menu.cursor_spot, languageOptionsHANDLER::voiceRow);
}

TEST_F(Screens, APadDrivesTheLanguageScreenOnceItIsAnnounced) {
    auto& screen = open<languageOptionsHANDLER>(rm_ZQ_languageOptions);
    step(Frame().plugIn(0));
    EXPECT_EQ(g().GPSLOT, 0);
    // Three ways a pad can say down: its button, the left stick with a positive y, and bit 4 of
    // the hat.
    const struct {
        const char* what;
        Frame frame;
    } downs[] = {
        {"d-pad", Frame().padHold(0, PadButton::padDown)},
        {"stick", Frame().stick(0, 0, 0.8f)},
        {"hat", Frame().hat(0, 4)},
    };
    for (const auto& d : downs) {
        SCOPED_TRACE(d.what);
        // The 0 clears the cooldown. The cases follow each other step by step, so without it the
        // second and third would be ignored.
        screen.menu = {languageOptionsHANDLER::textRow, 0};
        step(d.frame);
        EXPECT_EQ(screen.menu.cursor_spot, languageOptionsHANDLER::voiceRow);
    }
    screen.menu = {languageOptionsHANDLER::confirmRow, 0};
    padTap(PadButton::face1);
    padTap(PadButton::face1);
    EXPECT_TRUE(user.exists("ZQ_LOC.csv"));
}

TEST_F(Screens, ATapInsideTheCooldownIsNotTakenAndOneAfterItIs) {
    // A tap and its release are one step each: the second tap falls inside the first's cooldown.
    auto& language = open<languageOptionsHANDLER>(rm_ZQ_languageOptions);
    const int first = language.menu.cursor_spot;
    tap(Key::down);
    // The first tap moves on step 1 and the cursor can move again on step 4. This press comes on
    // step 3 and is lost; the next comes on step 5 and counts.
    tap(Key::down);
    EXPECT_EQ(language.menu.cursor_spot, first + 1);
    tap(Key::down);
    EXPECT_EQ(language.menu.cursor_spot, first + 2) << "the cooldown is over";

    user.files["ZQconfigs.csv"] = "0.8\n0.25\n0.02\n0\n0\n1\n0\n0.5\n1\n0.4\n1"; // windowed
    auto& settings = open<configsHANDLER>(rm_ZQ_config);
    settings.menu = {configsHANDLER::volumeRow, 0};
    tap(Key::down);
    tap(Key::s);
    EXPECT_EQ(settings.menu.cursor_spot, configsHANDLER::volumeRow + 1);
    settings.menu = {configsHANDLER::windowScaleRow, 0};
    const double scale = g().WINSCALE;
    tap(Key::left);
    tap(Key::left);
    EXPECT_NEAR(g().WINSCALE, scale - 0.1, 1e-9) << "the second tap falls in the scale's wait";
}

// ---- The settings screen -------------------------------------------------------------------

TEST_F(Screens, BackUndoesEveryPreview) {
    user.files["ZQconfigs.csv"] = "0.8\n0.25\n0.02\n0\n0\n1\n0\n0.5\n1\n0.4\n1";
    auto& screen = open<configsHANDLER>(rm_ZQ_config);
    step(Frame().plugIn(0));
    // Puts the cursor on a row, holds the key for `n` steps, then lets go and clears the cooldown
    // for the next row. Each frame keeps the pad connected, because the rumble and dead zone rows
    // are locked without one.
    const auto hold = [&](int row, Key k, int n) {
        screen.menu = {row, 0};
        for (int i = 0; i < n; ++i) step(Frame().hold(k).pad(0));
        step(Frame().pad(0));
        screen.menu.inputCooldown = 0;
    };
    // The volume moves by 0.01 on every held step with no wait between: five steps take 0.8 to
    // 0.75.
    hold(configsHANDLER::volumeRow, Key::left, 5);
    EXPECT_NEAR(world->sound().masterGain(), 0.75, 1e-9);
    hold(configsHANDLER::filterRow, Key::right, 1);
    EXPECT_TRUE(world->exists<shell::greyscale>());
    hold(configsHANDLER::viewModeRow, Key::right, 1);
    EXPECT_EQ(g().VIEWMODE, 2);
    hold(configsHANDLER::borderRow, Key::right, 1);
    EXPECT_EQ(world->first<shell::MOCK_customBG>()->frame, 10) << "2 to 9 are locked";
    hold(configsHANDLER::windowScaleRow, Key::left, 1);
    // One step left takes the scale from 0.5 to 0.4, and 0.4 of the 1920 wide display is 768.
    EXPECT_EQ(display.width, 768);
    hold(configsHANDLER::rumbleRow, Key::right, 1);
    EXPECT_EQ(g().settings.ZQ_CONFIG_RUMBLE, 0);
    hold(configsHANDLER::deadZoneRow, Key::right, 3);
    EXPECT_NEAR(world->input().deadZone(0), 0.43, 1e-9);

    tap(Key::escape);
    EXPECT_NEAR(world->sound().masterGain(), 0.8, 1e-9);
    EXPECT_TRUE(world->exists<shell::chromAb>());
    EXPECT_FALSE(world->exists<shell::greyscale>());
    EXPECT_EQ(g().VIEWMODE, 0);
    EXPECT_EQ(world->first<shell::MOCK_customBG>()->frame, 1);
    EXPECT_EQ(display.width, 960);
    EXPECT_EQ(g().settings.ZQ_CONFIG_RUMBLE, 1);
    EXPECT_NEAR(world->input().deadZone(0), 0.4, 1e-9);
    EXPECT_EQ(user.files.at("ZQconfigs.csv"), "0.8\n0.25\n0.02\n0\n0\n1\n0\n0.5\n1\n0.4\n1");
}

TEST_F(Screens, LeftAndRightStepInWholeUnitsAndStopAtTheLimits) {
    auto& screen = open<configsHANDLER>(rm_ZQ_config);
    screen.menu = {configsHANDLER::whiteScanlinesRow, 0};
    for (int i = 0; i < 80; ++i) step(Frame().hold(Key::right));
    EXPECT_EQ(screen.whiteScanlines, 100);
    EXPECT_EQ(world->first<shell::scanlinesWhite>()->alpha, 0.05);
    // The row counts in whole units, 100 of them for an opacity of 0.05. Forty steps left give 60,
    // and so 0.03 exactly; adding up small fractions could miss these exact comparisons.
    for (int i = 0; i < 40; ++i) step(Frame().hold(Key::left));
    EXPECT_EQ(world->first<shell::scanlinesWhite>()->alpha, 0.03);

    // The window scale, with the same reach both ways (windowed first).
    screen.menu = {configsHANDLER::fullScreenRow, 0};
    step(Frame().hold(Key::left));
    EXPECT_FALSE(display.full) << "Left works on the full-screen row as Right does";
    // Leaves time for the delayed resize that follows the switch to a window, before the scale is
    // changed.
    steps(30);
    screen.menu = {configsHANDLER::windowScaleRow, 0};
    for (int i = 0; i < 200; ++i) step(Frame().hold(Key::left));
    EXPECT_EQ(g().WINSCALE, 0.1);
    for (int i = 0; i < 200; ++i) step(Frame().hold(Key::right));
    EXPECT_EQ(g().WINSCALE, 1);
}

TEST_F(Screens, SwitchingToWindowedWaitsBeforeResizing) {
    user.files["ZQconfigs.csv"] = "1\n0.25\n0.02\n0\n0\n0\n1\n0.5\n1\n0.4\n1";
    auto& screen = open<configsHANDLER>(rm_ZQ_config);
    screen.menu = {configsHANDLER::fullScreenRow, 0};
    display.width = 1920;
    step(Frame().hold(Key::right));
    EXPECT_FALSE(display.full);
    // The step that made the switch counts as the first hinted one. `resizedAfter` stays 0 until
    // the width first becomes 960, half of 1920, and then keeps that step's number.
    int hinted = 1, resizedAfter = 0;
    for (int n = 1; n <= 40; ++n) {
        step();
        if (screen.hint == shell::LOC_gimmeUIText(*world, 71)) ++hinted;
        if (!resizedAfter && display.width == 960) resizedAfter = n;
    }
    // The switching step and the 28 after it. The window is resized midway, on the 14th step after
    // the switch, while the hint still shows.
    EXPECT_EQ(hinted, 29);
    EXPECT_EQ(resizedAfter, 14);
}

TEST_F(Screens, SavingWritesTheStagedValuesAndDefaultsNeedTwoPresses) {
    auto& screen = open<configsHANDLER>(rm_ZQ_config);
    screen.menu = {configsHANDLER::darkScanlinesRow, 0};
    // Three held steps of 0.01 take the default 0.25 to 0.28, the value looked for in the file's
    // second line below.
    steps(3, Frame().hold(Key::right));
    step();
    screen.menu = {configsHANDLER::saveRow, 0};
    step();
    EXPECT_EQ(screen.hint, shell::LOC_gimmeUIText(*world, 93));
    tap(Key::enter);
    EXPECT_FALSE(user.exists("ZQconfigs.csv"));
    EXPECT_EQ(screen.hint, shell::LOC_gimmeUIText(*world, 16));
    step(Frame().press(Key::enter));
    EXPECT_EQ(user.lines("ZQconfigs.csv").size(), 11u);
    EXPECT_EQ(user.lines("ZQconfigs.csv")[1], "0.28");
    EXPECT_EQ(g().settings.ZQ_CONFIG_SCANSOPACITY1, 0.28);
    step();
    EXPECT_EQ(roomName(), "rm_ZQ_mainMenu");

    // The file now holds 0.28, so finding 0.25 afterwards proves that the defaults were written.
    // Unlike saving, this ends in the settings room.
    auto& again = open<configsHANDLER>(rm_ZQ_config);
    again.menu = {configsHANDLER::defaultsRow, 0};
    tap(Key::enter);
    EXPECT_EQ(again.hint, shell::LOC_gimmeUIText(*world, 16));
    tap(Key::enter);
    step();
    EXPECT_EQ(user.lines("ZQconfigs.csv")[1], "0.25");
    EXPECT_EQ(roomName(), "rm_ZQ_config");
}

TEST_F(Screens, LockedRowsSayWhyAndDoNothing) {
    auto& screen = open<configsHANDLER>(rm_ZQ_config);
    // No pad is plugged in here, which is why the rumble and dead zone rows share one hint.
    const std::pair<int, int> hints[] = {
        {configsHANDLER::rumbleRow, 78},
        {configsHANDLER::deadZoneRow, 78},
        {configsHANDLER::demonsRow, 81},
        {configsHANDLER::backRow, 36},
    };
    for (auto [row, line] : hints) {
        screen.menu = {row, 0};
        step(Frame().hold(Key::right));
        step();
        EXPECT_EQ(screen.hint, shell::LOC_gimmeUIText(*world, line)) << row;
    }
    EXPECT_EQ(g().settings.ZQ_CONFIG_RUMBLE, 1);
    EXPECT_EQ(screen.demons, 1);

    g().unlocks.UNLOCK_SHADER2 = 1; // "Toilet Colors", index 5: the only locked one open
    screen.menu = {configsHANDLER::filterRow, 0};
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        step(Frame().hold(Key::right));
        steps(5);
        seen.push_back(screen.filter);
    }
    // Right skips the locked indexes 3, 4 and 6, and wraps from 7 back to 0.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 5, 7, 0}));
    EXPECT_FALSE(world->exists<shell::SCREENEFFECT>() && screen.filter == 7);
}

// ---- Read through a grey filter ----------------------------------------------------------

/// How bright a colour comes out of the "Greyscale" filter, 0 to 1: the eye's weights, the darks
/// sunk a little deeper.
double throughGreyscale(engine::Colour c) {
    const double r = (c & 0xFF) / 255.0, g = ((c >> 8) & 0xFF) / 255.0,
                 b = ((c >> 16) & 0xFF) / 255.0;
    // Pure blue comes out near 0.05 and pure red near 0.17, so a plain blue letter would fall
    // below the 0.15 the test asks for.
    return std::pow(0.2126 * r + 0.7152 * g + 0.0722 * b, 1.15);
}

TEST_F(Screens, EveryWordOfBothScreensCanBeReadThroughTheGreyscaleFilter) {
    // Below this a letter on black is lost; the dimmed labels and hints stay above it.
    constexpr double readable = 0.15;
    const auto checkTexts = [&](const char* screen) {
        int values = 0;
        for (const auto& c : world->drawList().world) {
            const auto* t = std::get_if<DrawText>(&c);
            if (!t || t->utf8.empty()) continue;
            // The brighter of letter and outline counts, since a dark letter can still be read by
            // a bright keyline.
            const double seen = std::max(throughGreyscale(t->colour),
                                         t->hasKeyline ? throughGreyscale(t->keyline) : 0.0);
            EXPECT_GE(seen, readable) << screen << ": \"" << t->utf8 << "\"";
            if (t->colour == shell::menuBlue) ++values;
        }
        // Guards against passing the brightness check by giving up the blue: at least two texts
        // must still have that colour.
        EXPECT_GT(values, 1) << screen << " keeps its values blue";
    };
    // The 1 in the fourth line selects the greyscale filter from the start.
    user.files["ZQconfigs.csv"] = "1\n0.25\n0.02\n1\n0\n1\n0\n0.5\n1\n0.4\n1";
    open<configsHANDLER>(rm_ZQ_config);
    step(Frame().plugIn(0));
    step(Frame().pad(0));
    EXPECT_TRUE(world->exists<shell::greyscale>());
    checkTexts("the settings screen");
    open<languageOptionsHANDLER>(rm_ZQ_languageOptions);
    step();
    checkTexts("the language screen");
}

} // namespace
