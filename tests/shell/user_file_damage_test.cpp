// Every file of the user's folder against what a disk, an editor or a crash can make of it: cut at
// every byte, a line of junk, numbers that overflow or are not numbers, a line of a megabyte. The
// reader must not fall over, must keep every value that still reads, and must leave the game with
// values it can write back whole.
#include "shell_fixture.hpp"

#include "shell/language_screen.hpp"
#include "shell/line_file.hpp"
#include "shell/progress.hpp"
#include "shell/settings.hpp"

#include <functional>

namespace {

using namespace fixture;

/// One file as the tests see it: its name, its reader, and its table over the shell's state.
struct UserFile {
    std::string_view name;
    std::function<void(World&)> load;
    /// Writes the state's current values as the file's text.
    std::function<std::string(World&)> write;
    /// Reads `text` into fresh start values, as the loader does; the report of what was wrong.
    std::function<shell::ReadReport(std::string_view)> check;
    /// Sets every value to one that differs from its start value and still lies in range.
    std::function<void(World&)> fill;
    /// The line of each field as the loaded state holds it.
    std::function<std::vector<std::string>(World&)> values;
};

template <class S>
std::vector<std::string> fieldValues(std::span<const shell::Field<S>> fields, const S& s) {
    std::vector<std::string> out;
    const auto text = shell::writeLines(s, fields);
    for (auto line : shell::splitLines(text)) out.emplace_back(line);
    return out;
}

/// Every field at its upper bound (or 1 where any value goes), which no start value is.
template <class S> void fillFields(std::span<const shell::Field<S>> fields, S& s) {
    for (const auto& f : fields)
        std::visit(
            [&](auto member) {
                auto& v = shell::valueOf(s, member);
                using V = std::decay_t<decltype(v)>;
                if constexpr (!std::is_same_v<V, std::string>)
                    v = static_cast<V>(f.lo > f.hi ? 1 : (f.hi == v ? f.lo : f.hi));
            },
            f.member);
}

template <class S>
UserFile lineFile(std::string_view name, void (*load)(World&),
                  std::span<const shell::Field<S>> fields, S shell::ShellState::*part) {
    return UserFile{
        name,
        load,
        [=](World& w) { return shell::writeLines(shell::globals(w).*part, fields); },
        [=](std::string_view text) {
            S fresh{};
            return shell::readLines(text, fields, fresh);
        },
        [=](World& w) { fillFields(fields, shell::globals(w).*part); },
        [=](World& w) { return fieldValues(fields, shell::globals(w).*part); },
    };
}

std::vector<UserFile> userFiles() {
    return {
        lineFile(
            "ZQunlocks.csv", [](World& w) { shell::ZQ_loadUnlocks(w); }, shell::unlockFields(),
            &shell::ShellState::unlocks),
        lineFile(
            "ZQSP.csv", [](World& w) { shell::ZQ_loadSP(w); }, shell::endingFields(),
            &shell::ShellState::endings),
        lineFile(
            "ZQnotes.csv", [](World& w) { shell::ZQ_loadNotes(w); }, shell::noteFields(),
            &shell::ShellState::notes),
        lineFile("ZQconfigs.csv", shell::ZQ_loadConfigs, shell::settingsFields(),
                 &shell::ShellState::settings),
    };
}

struct UserFileDamage : ShellTest {
    /// The file with every value away from its start value, as the game wrote it.
    std::string fullFile(const UserFile& file) {
        startProgram();
        file.fill(*world);
        return file.write(*world);
    }
    /// What the game holds after reading `text` as `file` in a fresh run.
    std::vector<std::string> loadFrom(const UserFile& file, std::string_view text) {
        user.files.clear();
        user.files[std::string(file.name)] = std::string(text);
        startProgram();
        file.load(*world);
        // Whatever was read, the game can write it back as a whole, clean file.
        EXPECT_FALSE(file.check(file.write(*world)).damaged()) << file.name << " after reading:\n"
                                                               << text;
        return file.values(*world);
    }
    std::vector<std::string> startValues(const UserFile& file) {
        startProgram();
        return file.values(*world);
    }
};

TEST_F(UserFileDamage, AFileCutAtAnyByteKeepsEveryLineBeforeTheCut) {
    for (const auto& file : userFiles()) {
        const std::string full = fullFile(file);
        const auto fullValues = loadFrom(file, full);
        const auto start = startValues(file);
        for (std::size_t cut = 0; cut <= full.size(); ++cut) {
            const auto got = loadFrom(file, full.substr(0, cut));
            // A line counts as whole when its break survived the cut.
            const auto wholeLines = static_cast<std::size_t>(
                std::count(full.begin(), full.begin() + static_cast<long>(cut), '\n'));
            for (std::size_t i = 0; i < got.size(); ++i) {
                // The line the cut runs through may read as a shorter number; the rest may not.
                if (i == wholeLines) continue;
                EXPECT_EQ(got[i], i < wholeLines ? fullValues[i] : start[i])
                    << file.name << " cut at " << cut << ", line " << i + 1;
            }
        }
    }
}

TEST_F(UserFileDamage, AJunkLineCostsOnlyItsOwnValue) {
    const std::string huge(1 << 20, '9');
    const std::vector<std::string> junk = {"nan", "-nan", "inf",        "1e999",    "-1e999",
                                           "0x1", "1,5",  "one",        "\x01\xff", huge,
                                           "1 1", "--1",  "3000000000", "1e300",    "-1e300"};
    for (const auto& file : userFiles()) {
        const std::string full = fullFile(file);
        const auto fullValues = loadFrom(file, full);
        const auto start = startValues(file);
        const auto lines = shell::splitLines(full);
        for (std::size_t at = 0; at < lines.size(); at += 3) {
            for (const auto& j : junk) {
                std::string text;
                for (std::size_t i = 0; i < lines.size(); ++i)
                    text +=
                        (i == at ? j : std::string(lines[i])) + (i + 1 < lines.size() ? "\n" : "");
                const auto got = loadFrom(file, text);
                for (std::size_t i = 0; i < got.size(); ++i)
                    EXPECT_EQ(got[i], i == at ? start[i] : fullValues[i])
                        << file.name << ", line " << at + 1 << " reading \"" << j.substr(0, 12)
                        << "\"";
            }
        }
        // Extra lines of anything after the last take nothing away.
        EXPECT_EQ(loadFrom(file, full + "\n" + huge + "\nnan\n"), fullValues) << file.name;
    }
}

TEST_F(UserFileDamage, TheLanguageFileOnlyEverGivesALanguageTheGameHas) {
    for (const std::string text :
         {"1\n7\n-3", "1\nnan\n1e999", "", "1", "1\n1", "\n\n\n", "1\n1\n1\n1\n1"}) {
        user.files.clear();
        user.files["ZQ_LOC.csv"] = text;
        startProgram();
        shell::ZQ_loadLOC(*world);
        const auto& l = g().languages;
        EXPECT_TRUE(l.ZQ_TEXTLANGUAGE == 0 || l.ZQ_TEXTLANGUAGE == 1) << text;
        EXPECT_TRUE(l.ZQ_VOICELANGUAGE == 0 || l.ZQ_VOICELANGUAGE == 1) << text;
        EXPECT_TRUE(l.ZQ_FIRSTSETLOC == 0 || l.ZQ_FIRSTSETLOC == 1) << text;
    }
}

} // namespace
