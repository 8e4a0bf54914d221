// The settings, language and progress files: their exact layouts, what a first start gives,
// and what a damaged file keeps.
#include "shell_fixture.hpp"

#include "shell/controller.hpp"
#include "shell/language_screen.hpp"
#include "shell/line_file.hpp"
#include "shell/notice.hpp"
#include "shell/progress.hpp"
#include "shell/settings.hpp"
#include "shell/text.hpp"

#include "assets/hub.hpp"
#include "assets/shell.hpp"

#include <climits>

namespace {

using namespace fixture;
using shell::Note;

struct Files : ShellTest {};

TEST_F(Files, FirstReadsMakeTheProgressFilesWithZerosAndNothingElse) {
    // The load reports 1 even though there was no file: a missing file is made, not treated as a
    // failure.
    EXPECT_EQ(shell::ZQ_loadUnlocks(*world), 1);
    EXPECT_EQ(shell::ZQ_loadSP(*world), 1);
    EXPECT_EQ(shell::ZQ_loadNotes(*world), 1);
    // The line count is one more than the number of line breaks, since the last value has none
    // after it: 24 lines hold 23 breaks.
    for (auto [file, lines] :
         {std::pair{"ZQunlocks.csv", 24}, {"ZQSP.csv", 18}, {"ZQnotes.csv", 99}}) {
        const auto& text = user.files.at(file);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), lines - 1) << file;
        EXPECT_EQ(text.back(), '0') << file << " has no line break after its last value";
        for (const auto& l : user.lines(file)) EXPECT_EQ(l, "0") << file;
    }
    // No rule fires on zeros and nothing waits to be announced.
    EXPECT_FALSE(shell::ZQ_checkNewUnlocks(*world));
    EXPECT_TRUE(store.grants.empty());
    // The settings and language files are written only by their screens.
    EXPECT_FALSE(user.exists("ZQconfigs.csv"));
    EXPECT_FALSE(user.exists("ZQ_LOC.csv"));
}

TEST_F(Files, ValuesLandOnTheirNamedLines) {
    // One value is set in the middle and one at the end of a file, each different from the zeros
    // around it, so a field added or moved shows as a value on the wrong line. List index n is
    // line n + 1.
    g().unlocks.UNLOCK_SHADER4 = 1;
    g().unlocks.UNLOCK_OPTIONS_TOTAL = 1;
    shell::ZQ_writeUnlocks(*world);
    g().endings.SP_CH2P = 1;
    g().endings.SP_MARATHONKOS = 3;
    shell::ZQ_writeSP(*world);
    g().notes[Note::UNLOCK_CH2_LORE_TUTORIAL] = 1;
    g().notes[Note::UNLOCK_LORE_CH3E3_MRSVUVUDU] = 1;
    shell::ZQ_writeNotes(*world);

    EXPECT_EQ(user.lines("ZQunlocks.csv")[12], "1"); // line 13
    EXPECT_EQ(user.lines("ZQunlocks.csv")[23], "1"); // line 24
    EXPECT_EQ(user.lines("ZQSP.csv")[9], "1");       // line 10
    EXPECT_EQ(user.lines("ZQSP.csv")[17], "3");      // line 18
    EXPECT_EQ(user.lines("ZQnotes.csv")[20], "1");   // line 21: chapter 2's first
    EXPECT_EQ(user.lines("ZQnotes.csv")[98], "1");   // line 99: chapter 3's last

    // A fresh state, so the values checked below can only have come from the files.
    g() = shell::ShellState{};
    shell::ZQ_loadUnlocks(*world);
    shell::ZQ_loadSP(*world);
    shell::ZQ_loadNotes(*world);
    EXPECT_EQ(g().unlocks.UNLOCK_SHADER4, 1);
    EXPECT_EQ(g().endings.SP_MARATHONKOS, 3);
    EXPECT_EQ(g().notes[Note::UNLOCK_LORE_CH3E3_MRSVUVUDU], 1);
    EXPECT_FALSE(user.exists("ZQSP.csv.damaged"));
}

TEST_F(Files, LineEndsAndTrailingBlanksAreNoDamage) {
    std::string text;
    for (int i = 0; i < 18; ++i) text += (i == 1 ? "1 \r\n" : "0\r\n");
    user.files["ZQSP.csv"] = text + "\r\n\n";
    shell::ZQ_loadSP(*world);
    EXPECT_EQ(g().endings.SP_CH1E1, 1);
    EXPECT_FALSE(user.exists("ZQSP.csv.damaged"));
    EXPECT_FALSE(log.has("ZQSP.csv"));
}

struct Damage {
    const char* what;
    std::string text;
    int ch1e1; ///< what line 2 reads back as
};

TEST_F(Files, ADamagedProgressFileKeepsWhatReadsAndACopyOfItself) {
    // Joins the lines in the same way as the shell's own writer, so each case differs from a good
    // file only in the damage it names.
    const auto lines = [](std::vector<std::string> v) {
        return shell::joinLines(std::span<const std::string>(v));
    };
    std::vector<std::string> whole(18, "0");
    whole[1] = "1";
    auto garbled = whole;
    garbled[5] = "zero";
    auto outOfRange = whole;
    outOfRange[6] = "7";
    auto extra = whole;
    extra.push_back("1");
    const Damage cases[] = {
        {"short", lines({"0", "1", "0"}), 1},
        {"garbled line", lines(garbled), 1},
        {"flag out of range", lines(outOfRange), 1},
        {"extra line", lines(extra), 1},
        {"empty", "", 0},
        {"fraction in a flag", lines({"0", "0.5"}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the whole folder, so a .damaged copy from the case before cannot satisfy the
        // check below.
        user.files = {{"ZQSP.csv", c.text}};
        g().endings = shell::Endings{};
        g().endings.SP_CH2E2 = 1; // must not survive: the rest becomes 0
        log.lines.clear();
        EXPECT_EQ(shell::ZQ_loadSP(*world), 1);
        EXPECT_EQ(g().endings.SP_CH1E1, c.ch1e1);
        EXPECT_EQ(g().endings.SP_CH2E2, 0);
        // The copy is byte for byte, even for the empty file, which counts as damaged rather than
        // missing.
        EXPECT_EQ(user.files.at("ZQSP.csv.damaged"), c.text);
        EXPECT_TRUE(log.has("ZQSP.csv"));
        // The damaged file itself stays until something is written.
        EXPECT_EQ(user.files.at("ZQSP.csv"), c.text);
    }
}

// A line of ten megabytes is quoted by its start and its length, not whole, at every read.
TEST_F(Files, ABadLineIsLoggedByItsStartAndLength) {
    // One x and ten million nines make 10000001 bytes. With "0\n" before it and "\n0" after it,
    // the file has 10000005, the other number looked for in the log.
    const std::string huge = "x" + std::string(10'000'000, '9');
    user.files["ZQSP.csv"] = "0\n" + huge + "\n0";
    user.files["ZQconfigs.csv"] = "1\n0.25\n0.01\nそれは" + std::string(100, 'x');
    shell::ZQ_loadSP(*world);
    shell::ZQ_loadConfigs(*world);
    // Sums the log over both loads, so the limit also covers the settings file. Its bad line is
    // three characters of 3 bytes in UTF-8 and 100 of one byte: 109 in all.
    std::size_t logged = 0;
    for (const auto& l : log.lines) logged += l.size();
    EXPECT_LT(logged, 2000u);
    EXPECT_TRUE(log.has("\"x999999999"));
    EXPECT_TRUE(log.has("(10000001 bytes)"));
    EXPECT_TRUE(log.has("(109 bytes)"));
    EXPECT_EQ(user.files.at("ZQSP.csv.damaged"), ("0\n" + huge).substr(0, 65536))
        << "the copy keeps what a file of the game could hold, not ten megabytes twice";
    EXPECT_TRUE(log.has("its first 65536 of 10000005 bytes"));
}

TEST_F(Files, NumbersReadTheSameEverywhere) {
    EXPECT_EQ(shell::numberText(0.25), "0.25");
    EXPECT_EQ(shell::numberText(1), "1");
    EXPECT_EQ(shell::numberText(0.0005), "0.0005");
    EXPECT_EQ(shell::readNumber(" 0.02\r"), 0.02);
    // The whole text has to be a plain number with a point. The C library's strtod would accept
    // "nan" and "inf", and would stop early in "1e" and "0.2.1" and return the part before.
    for (const char* bad : {"", "0,25", "1e", "nan", "inf", "--1", "0.2.1"})
        EXPECT_FALSE(shell::readNumber(bad)) << bad;
}

TEST_F(Files, AWholeNumberAnIntCannotHoldIsRefusedNotWrapped) {
    // 7 is in none of the lines below, so finding it afterwards shows that a refused line left the
    // field alone.
    struct Count {
        int n = 7;
    };
    // Any number goes, so only the conversion itself can refuse it.
    constexpr shell::Field<Count> anyCount[] = {{"n", &Count::n, 1, 0}};
    // An int of 32 bits ends at 2147483647. Converting a larger double to int is undefined in C++,
    // so the range has to be tested before the conversion. 2.5 fits the range but is not whole,
    // and must not be cut to 2.
    for (const char* line : {"3000000000", "-3000000000", "1e300", "-1e300", "2.5"}) {
        Count c;
        EXPECT_TRUE(shell::readLines<Count>(line, anyCount, c).damaged()) << line;
        EXPECT_EQ(c.n, 7) << line;
    }
    // The lowest int is still a valid value; a range test that is off by one would refuse it.
    Count c;
    EXPECT_FALSE(shell::readLines<Count>("-2147483648", anyCount, c).damaged());
    EXPECT_EQ(c.n, INT_MIN);
}

TEST_F(Files, AFileTheDiskWillNotTakeIsToldToThePlayerOnceForEachKind) {
    stepsUntil(rm_ZQ_initLoad, 5);
    user.failWrites = true;
    // Eight writes fail in all. The settings make one kind; unlocks, endings and notes together
    // make the other, so two notices are expected and not four or eight.
    for (int twice = 0; twice < 2; ++twice) {
        shell::ZQ_writeConfigs(*world);
        shell::ZQ_writeUnlocks(*world);
        shell::ZQ_writeSP(*world);
        shell::ZQ_writeNotes(*world);
    }
    step();
    EXPECT_EQ(world->count<shell::ZQ_notice>(), 2);
    EXPECT_TRUE(draws(shell::LOC_gimmeUIText(*world, 239))) << "settings";
    EXPECT_TRUE(draws(shell::LOC_gimmeUIText(*world, 240))) << "progress";
    // The line stays for a few seconds, through a room change and a restart, then goes.
    world->goTo(rm_ZQ_begin);
    step();
    EXPECT_EQ(world->count<shell::ZQ_notice>(), 2);
    shell::ZQ_restartGame(*world);
    steps(3);
    EXPECT_EQ(world->count<shell::ZQ_notice>(), 2) << "put back after the restart";
    // By now the notices have had their full time, counting the steps before the restart as well.
    steps(shell::ZQ_notice::shownSteps);
    EXPECT_EQ(world->count<shell::ZQ_notice>(), 0);
    // The disk still refuses, so this write fails too. The notice being gone does not make the
    // kind new again, nor does the restart.
    shell::ZQ_writeConfigs(*world);
    EXPECT_EQ(world->count<shell::ZQ_notice>(), 0) << "once a run";
}

TEST_F(Files, SettingsDefaultWhenMissingAndPerValueWhenDamaged) {
    shell::ZQ_loadConfigs(*world);
    const shell::Settings defaults;
    EXPECT_EQ(g().settings.ZQ_CONFIG_SCANSOPACITY1, defaults.ZQ_CONFIG_SCANSOPACITY1);
    EXPECT_EQ(g().settings.ZQ_CONFIG_DEADZONE, 0.4);

    // Eleven lines with four bad values: a filter index past the list, a view mode of 5, a
    // window scale of 0 and a volume that is no number.
    user.files["ZQconfigs.csv"] = "loud\n0.5\n0.01\n12\n5\n3\n0\n0\n0\n0.3\n0";
    shell::ZQ_loadConfigs(*world);
    const auto& s = g().settings;
    // Each bad value falls back to its own default while its neighbours keep what the file says:
    // "loud" gives volume 1, filter 12 and view mode 5 give 0, window scale 0 gives 1.
    EXPECT_EQ(s.ZQ_CONFIG_MASTERVOL, 1);
    EXPECT_EQ(s.ZQ_CONFIG_SCANSOPACITY1, 0.5);
    EXPECT_EQ(s.ZQ_CONFIG_SCANSOPACITY2, 0.01);
    EXPECT_EQ(s.ZQ_CONFIG_SHADER, 0);
    EXPECT_EQ(s.ZQ_CONFIG_DISPMODE, 0);
    EXPECT_EQ(s.ZQ_CONFIG_BG, 3);
    EXPECT_EQ(s.ZQ_CONFIG_FULLSCRN, 0);
    EXPECT_EQ(s.ZQ_CONFIG_WINSCALE, 1);
    EXPECT_EQ(s.ZQ_CONFIG_RUMBLE, 0);
    EXPECT_EQ(s.ZQ_CONFIG_DEADZONE, 0.3);
    EXPECT_EQ(s.ZQ_CONFIG_DEMONS, 0);
    EXPECT_TRUE(log.has("ZQ_CONFIG_SHADER"));

    // The file is eleven lines again once written, the reals as they read, and the damaged
    // one is kept beside it.
    shell::ZQ_writeConfigs(*world);
    EXPECT_EQ(user.files.at("ZQconfigs.csv"), "1\n0.5\n0.01\n0\n0\n3\n0\n1\n0\n0.3\n0");
    // The copy holds the text as it was before the write, so the player's bad values are not lost
    // when the good file replaces them.
    EXPECT_EQ(user.files.at("ZQconfigs.csv.damaged"), "loud\n0.5\n0.01\n12\n5\n3\n0\n0\n0\n0.3\n0");
}

TEST_F(Files, TheLanguageFileDefaultsToAFirstStartInEnglish) {
    shell::ZQ_loadLOC(*world);
    EXPECT_EQ(g().languages.ZQ_FIRSTSETLOC, 0);
    EXPECT_EQ(g().languages.ZQ_TEXTLANGUAGE, 0);
    EXPECT_EQ(g().ZQ_UITEXTFILE, "EN_UITEXT.csv");

    user.files["ZQ_LOC.csv"] = "1\n3\n1";
    shell::ZQ_loadLOC(*world);
    // The three lines are the first-start mark, the text language and the voice language. Only the
    // middle one is bad, and the two around it must survive.
    EXPECT_EQ(g().languages.ZQ_FIRSTSETLOC, 1);
    EXPECT_EQ(g().languages.ZQ_TEXTLANGUAGE, 0) << "a code that is no language is English";
    EXPECT_EQ(g().languages.ZQ_VOICELANGUAGE, 1);

    // The language screen writes the file again; the damaged one is kept beside it.
    shell::ZQ_writeLOC(*world);
    EXPECT_EQ(user.files.at("ZQ_LOC.csv"), "1\n0\n1");
    EXPECT_EQ(user.files.at("ZQ_LOC.csv.damaged"), "1\n3\n1");
}

// ---- The unlock rules of the endings file -------------------------------------------------

struct Rule {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they work on
    // the endings passed in.
    void (*set)(shell::Endings&);
    int shell::Unlocks::*unlock; ///< null: nothing unlocks
    const char* cheev;           ///< null: no achievement
};

TEST_F(Files, WritingTheEndingsAppliesTheUnlockRules) {
    const Rule rules[] = {
        {"every chapter-1 ending",
         [](shell::Endings& e) {
             e.SP_CH1E1 = e.SP_CH1E2 = e.SP_CH1E3 = e.SP_CH1E4 = e.SP_CH1E5 = 1;
         },
         &shell::Unlocks::UNLOCK_CH1TURBO, nullptr},
        {"the four good endings",
         [](shell::Endings& e) { e.SP_CH1E5 = e.SP_CH2E1 = e.SP_CH3E2 = e.SP_CH2P = 1; },
         &shell::Unlocks::UNLOCK_SURVIVAL, "CHEEV_ZQ_SURVIVAL"},
        {"other endings are not the good ones",
         [](shell::Endings& e) { e.SP_CH1E1 = e.SP_CH2E1 = e.SP_CH3E2 = e.SP_CH2P = 1; }, nullptr,
         nullptr},
        {"a flawless marathon", [](shell::Endings& e) { e.SP_GCB = 3; },
         &shell::Unlocks::UNLOCK_DEMONSOPTIONAL, "CHEEV_GLOB_marathonNoKOs"},
        {"the truck thrice",
         [](shell::Endings& e) { e.SP_PENDEJO1 = e.SP_PENDEJO2 = e.SP_PENDEJO3 = 1; },
         &shell::Unlocks::UNLOCK_CBG8, "CHEEV_GLOB_pendejo"},
    };
    // No step runs in this test, so the flag that the controller would raise is set by hand next
    // to the store's own state.
    store.up = store.ready = true;
    g().STEAM_API = true;
    for (const auto& r : rules) {
        SCOPED_TRACE(r.what);
        // Unlocks, endings and the store are emptied for each rule, so nothing earned by one row
        // can satisfy or hide the next.
        g().unlocks = {};
        g().endings = {};
        store.grants.clear();
        store.achievements.clear();
        r.set(g().endings);
        shell::ZQ_writeSP(*world);
        if (r.unlock) {
            EXPECT_EQ(g().unlocks.*r.unlock, 1);
            // The new unlock has not been added to an announced total yet, so it still waits to be
            // told.
            EXPECT_TRUE(shell::ZQ_checkNewUnlocks(*world));
        } else {
            EXPECT_FALSE(shell::ZQ_checkNewUnlocks(*world));
        }
        // Compares the whole list, so a rule that grants a second achievement fails as well as one
        // that grants none.
        EXPECT_EQ(store.grants,
                  r.cheev ? std::vector<std::string>{r.cheev} : std::vector<std::string>{});
        // The unlocks file follows at once.
        g().unlocks = {};
        // The unlocks in memory were just wiped, so what is read here proves that ZQ_writeSP also
        // saved the unlocks file.
        shell::ZQ_loadUnlocks(*world);
        if (r.unlock) {
            EXPECT_EQ(g().unlocks.*r.unlock, 1);
        }
    }
}

TEST_F(Files, AnnouncedTotalsSilenceTheTestUntilTheNextUnlock) {
    g().unlocks.UNLOCK_CBG1 = g().unlocks.UNLOCK_SHADER1 = 1;
    EXPECT_TRUE(shell::ZQ_checkNewUnlocks(*world));
    const auto sums = shell::unlockSums(g().unlocks);
    // An unlock counts as new while its group's sum differs from the total stored at the last
    // announcement. Storing the present sums makes them equal; one more flag, set below, makes a
    // difference again.
    g().unlocks.UNLOCK_CBG_TOTAL = sums.backgrounds;
    g().unlocks.UNLOCK_SHADERS_TOTAL = sums.filters;
    EXPECT_FALSE(shell::ZQ_checkNewUnlocks(*world));
    g().unlocks.UNLOCK_CH1MODES = 1;
    EXPECT_TRUE(shell::ZQ_checkNewUnlocks(*world));
}

TEST_F(Files, TheNotesCountReachesTheStoreOnlyWhileItIsUp) {
    g().notes.flags.fill(1);
    shell::ZQ_writeNotes(*world);
    // The notes file is written all the same, but no statistic is sent while the store is down.
    EXPECT_TRUE(store.stats.empty());

    store.up = store.ready = true;
    g().STEAM_API = true;
    store.stats["STAT_GLOB_notes"] = 120; // set to the file's count, even when lower
    shell::ZQ_writeNotes(*world);
    // The count is the number of flags set, 99 for the full file, and it replaces the 120 instead
    // of being added to it. With every note found, the achievement follows in the same write.
    EXPECT_EQ(store.stats["STAT_GLOB_notes"], 99);
    EXPECT_EQ(store.grants, std::vector<std::string>{"CHEEV_GLOB_lore"});
}

} // namespace
