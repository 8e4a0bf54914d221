// The loading room between a chapter page's continue and the saved room: the sounds it waits
// for, the reader it hands over to, and the way back when a save cannot be continued.
#include "shell/shell_fixture.hpp"

#include "chapter1/john.hpp"
#include "chapter1/mode.hpp"
#include "chapter1/state.hpp"
#include "hub/chapter_pages.hpp"
#include "hub/loading.hpp"

#include "shell/text.hpp"

#include "assets/chapter1.hpp"
#include "assets/hub.hpp"
#include "assets/shell.hpp"

#include <set>

namespace {

using namespace fixture;

// Counts the reader's runs for both entries that laterMode makes. It outlives a test, so SetUp
// sets it back to zero.
int prologueReads = 0;
// The answer of the chapter 2 entry's savedAudioGroup, nullopt when the save yields no group. The
// hook reads it when called, so a test may change it after the modes are set.
std::optional<std::string> chapter2Group;

/// Chapter 2 and its prologue as the list would hold them: the chapter's save names its group.
shell::Mode laterMode(std::string_view prefix, std::string_view save, std::string_view group) {
    shell::Mode m;
    m.prefix = prefix;
    m.saveFile = save;
    m.audioGroup = group;
    // Going to the credits stands in for resuming: arriving there shows that the reader ran, with
    // no real chapter 2 state needed.
    m.loadSave = [](World& w) {
        ++prologueReads;
        w.goTo(rm_ZQ_credits);
        return true;
    };
    return m;
}

struct Loading : ShellTest {
    std::vector<shell::Mode> listed;
    void SetUp() override {
        ShellTest::SetUp();
        prologueReads = 0;
        chapter2Group = std::nullopt;
        listed = {chapter1::chapter1Mode(), laterMode("CH2", "sav_CH2.csv", "ZQ"),
                  laterMode("CH2P", "sav_CH2P.csv", "ZQ")};
        // Index 1 is the CH2 entry. The prologue's entry gets no such hook, so it relies on its
        // fixed group "ZQ".
        listed[1].savedAudioGroup = [](World&) { return chapter2Group; };
        shell::setModes(listed);
        stepsUntil(rm_ZQ_initLoad, 5);
    }
    // The mode list is a view of the fixture's vector, so it is emptied before that vector goes.
    void TearDown() override { shell::setModes({}); }

    void continueChapter(int chapter) {
        // The chapter is set before the room is entered, so the loading room finds it from its
        // first step.
        hub::hubState(*world).CHAPTERTOLOAD = chapter;
        world->enter(rm_ZQ_loading);
    }
    std::string damagedLine() {
        return shell::lineBreaks(shell::LOC_gimmeUIText(*world, hub::chapterPage::damagedLine));
    }
    // Holds just enough to recognise the resumed game: the tests look for this room, x 640 and
    // score 3 afterwards.
    std::string chapter1Save() {
        chapter1::CH1Save s;
        s.room = "rm_CH1_cabinEXT";
        s.playerX = 640;
        s.playerY = 500;
        s.CH1_MIKESCORE = 3;
        return chapter1::saveText(s);
    }
};

TEST_F(Loading, ChapterOneWaitsForItsSoundsThenTheSaveTakesThePlayerBack) {
    user.files["sav_CH1.csv"] = chapter1Save();
    // Without this the group could still be loaded, and there would be no wait to measure.
    world->sound().unloadGroup(chapter1::audioGroup);
    continueChapter(1);
    int waited = 0;
    // The limit of 30 ends the loop if the room never changes, so the test fails instead of
    // hanging.
    while (world->room() == rm_ZQ_loading && waited < 30) {
        EXPECT_EQ(world->first<hub::ZQ_loading>()->alph, 0) << "a short wait shows no text";
        step();
        ++waited;
    }
    // The step that leaves the room is counted too, so the handover falls on the very step that
    // completes the load.
    EXPECT_EQ(waited, engine::SoundClock::groupLoadSteps);
    EXPECT_EQ(roomName(), "rm_CH1_cabinEXT");
    const auto* john = world->first<chapter1::CH1_john>();
    ASSERT_NE(john, nullptr);
    EXPECT_EQ(john->x, 640);
    EXPECT_EQ(chapter1::ch1(*world).CH1_MIKESCORE, 3);

    // Continuing again with the sounds still loaded passes straight through.
    continueChapter(1);
    step();
    EXPECT_EQ(roomName(), "rm_CH1_cabinEXT");
}

TEST_F(Loading, TheTextFadesInByQuartersWhileTheSoundsAreSlow) {
    // Only the prologue has a save, so continuing chapter 2 must fall to the CH2P entry and its
    // reader.
    user.files["sav_CH2P.csv"] = "0\n";
    continueChapter(2);
    auto* loading = world->first<hub::ZQ_loading>();
    // Steps on both sides of each change: alph gains 0.25 every 15 steps, so 29 still gives 0.25
    // and 30 gives 0.5. Step 90 shows that it stops at 1.
    const std::map<int, double> expected = {{1, 0},    {14, 0},   {15, 0.25}, {29, 0.25},
                                            {30, 0.5}, {44, 0.5}, {45, 0.75}, {59, 0.75},
                                            {60, 1},   {90, 1}};
    for (int n = 1; n <= 90; ++n) {
        world->sound().unloadGroup("ZQ"); // a slow disk: the group never gets there
        world->sound().loadGroup("ZQ");
        step();
        if (expected.contains(n)) {
            EXPECT_EQ(loading->alph, expected.at(n)) << n;
        }
    }
    EXPECT_EQ(prologueReads, 0);
    // The last restart of the load was just before step 90, so a full load time and one step more
    // are enough to finish.
    steps(engine::SoundClock::groupLoadSteps + 1);
    EXPECT_EQ(prologueReads, 1) << "the prologue's reader, once";
    EXPECT_EQ(roomName(), "rm_ZQ_credits");
}

TEST_F(Loading, ASaveThatCannotBeContinuedLeadsBackToItsPageAndStaysAsItWas) {
    const struct {
        const char* why;
        int chapter;
        std::string file, text;
        // Goes to the hook of the chapter 2 entry, so it matters only in the rows with chapter 2.
        std::optional<std::string> group;
        RoomId page;
        const char* logged;
        bool damaged; ///< the page says that the save is damaged
    } cases[] = {
        {"a damaged chapter 1 save",
         1,
         "sav_CH1.csv",
         "0\n1\nrm_CH1_START\n",
         {},
         rm_ZQ_CH1,
         "sav_CH1.csv",
         true},
        {"a group that does not exist", 2, "sav_CH2.csv", "0\n", "group 99", rm_ZQ_CH2, "group 99",
         true},
        {"no good save", 2, "sav_CH2.csv", "0\n", std::nullopt, rm_ZQ_CH2, "cannot be read", true},
        {"no save at all", 3, "", "", {}, rm_ZQ_CH3, "no save", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The cases share one set of files, so the saves of the case before are removed first. An
        // empty file name then means no save at all.
        user.files.erase("sav_CH1.csv");
        user.files.erase("sav_CH2.csv");
        if (!c.file.empty()) user.files[c.file] = c.text;
        chapter2Group = c.group;
        // Cleared so that a logged line found below comes from this case.
        log.lines.clear();
        continueChapter(c.chapter);
        steps(engine::SoundClock::groupLoadSteps + 2);
        EXPECT_EQ(world->room(), c.page);
        EXPECT_TRUE(log.has(c.logged));
        EXPECT_EQ(draws(damagedLine()), c.damaged) << "the page says so only of a save it has";
        if (!c.file.empty()) {
            EXPECT_EQ(user.files.at(c.file), c.text);
        }
    }
}

TEST_F(Loading, ThePageSaysInEitherLanguageThatTheSaveIsDamagedUntilItIsLeft) {
    std::set<std::string> said;
    for (int language : {shell::english, shell::japanese}) {
        shell::LOC_initLanguage(*world, language, language);
        // A set keeps equal texts once, so its size of 2 at the end proves that the two languages
        // differ.
        said.insert(damagedLine());
        user.files["sav_CH1.csv"] = "0\n1\nrm_CH1_START\n";
        continueChapter(1);
        steps(engine::SoundClock::groupLoadSteps + 2);
        ASSERT_EQ(world->room(), rm_ZQ_CH1);
        EXPECT_TRUE(draws(damagedLine())) << language;
        EXPECT_FALSE(draws(shell::LOC_gimmeUIText(*world, 200))) << "no loading text left over";
        EXPECT_EQ(user.files.at("sav_CH1.csv"), "0\n1\nrm_CH1_START\n");
    }
    EXPECT_EQ(said.size(), 2u) << "a line of each language";
    // The next visit of the page, not after a continue, says nothing of it.
    world->goTo(rm_ZQ_CH1);
    // Entered without the loading room, the page must have dropped the mark that the failed
    // continue left.
    steps(2);
    EXPECT_FALSE(draws(damagedLine()));
}

} // namespace
