// The chapter's save is read whole or not at all, and the woods grid's cursor follows its rules.
#include "chapter1/john.hpp"
#include "chapter1/state.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/woods/grid.hpp"

#include "shell/notice.hpp"
#include "shell/text.hpp"

#include "shell/shell_fixture.hpp"

#include "assets/shell/rooms.hpp"

#include <gtest/gtest.h>

namespace {

using namespace chapter1;
using fixture::ShellTest;

struct SaveTest : ShellTest {
    std::string goodSave() {
        CH1Save s;
        s.room = "rm_CH1_cabinEXT";
        s.playerX = 640;
        s.playerY = 500;
        s.CH1_MIKESCORE = 3;
        return saveText(s);
    }
};

TEST_F(SaveTest, AWrittenSaveHas53LinesWithTwoEmptyOnesAndReadsBack) {
    const std::string text = goodSave();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), saveLines - 1);
    EXPECT_NE(text.find("\n500\n\n\n"), std::string::npos);
    std::vector<std::string> problems;
    const auto save = parseSave(*world, text, problems);
    ASSERT_TRUE(save) << (problems.empty() ? "" : problems.front());
    EXPECT_EQ(save->CH1_MIKESCORE, 3);
    EXPECT_EQ(save->CH1_MIKESPEED, 18);
    EXPECT_EQ(save->room, "rm_CH1_cabinEXT");
}

TEST_F(SaveTest, AnyBadLineRefusesTheWholeSave) {
    const std::string good = goodSave();
    auto replaceLine = [&](int line, std::string_view with) {
        std::vector<std::string> lines;
        std::istringstream in(good);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        lines[static_cast<std::size_t>(line - 1)] = with;
        std::string out;
        for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
        return out;
    };
    const struct {
        const char* why;
        std::string text;
    } cases[] = {
        {"short", good.substr(0, good.rfind('\n'))},
        {"not a number", replaceLine(22, "many")},
        {"a room of another mode", replaceLine(3, "rm_ZQ_config")},
        {"no room at all", replaceLine(3, "rm_CH1_nowhere")},
        {"unknown game mode", replaceLine(1, "3")},
        {"speed factor 3", replaceLine(2, "3")},
        {"line 6 not empty", replaceLine(6, "0")},
        {"a boss fight past its stage 2", replaceLine(19, "7")},
        {"a haunting driven off less than never", replaceLine(18, "-1")},
        {"a haunting driven off three thousand million times", replaceLine(18, "3000000000")},
        {"a flag that is neither", replaceLine(8, "2")},
        {"Mike faster than his repels make him", replaceLine(23, "100")},
        {"an ending the chapter lacks", replaceLine(30, "6")},
        {"John far outside the room", replaceLine(4, "1e308")},
        {"John left of the room", replaceLine(4, "-100000")},
        {"another audio group", replaceLine(52, "11")},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        EXPECT_FALSE(parseSave(*world, c.text, problems)) << c.why;
        EXPECT_FALSE(problems.empty()) << c.why;
    }
}

TEST_F(SaveTest, ADamagedSaveChangesNothingAndLeavesTheFileAlone) {
    ch1(*world).CH1_MIKESCORE = 7;
    user.files[std::string(saveFile)] = "0\n1\nrm_CH1_START\n";
    stepsUntil(rm_ZQ_initLoad, 5);
    const auto room = world->room();
    EXPECT_FALSE(CH1_loadSave(*world));
    step();
    EXPECT_EQ(world->room(), room) << "the caller decides where to go";
    EXPECT_EQ(ch1(*world).CH1_MIKESCORE, 7);
    EXPECT_EQ(user.files[std::string(saveFile)], "0\n1\nrm_CH1_START\n");
    EXPECT_TRUE(log.has("sav_CH1.csv"));
    // A new game will write over it, so it is kept beside itself.
    EXPECT_EQ(user.files[std::string(saveFile) + ".damaged"], "0\n1\nrm_CH1_START\n");
}

TEST_F(SaveTest, ThePlayOfANewGameBeforeJohnIsThereReads) {
    CH1Save s;
    s.room = "rm_CH1_STARTINTRO";
    std::vector<std::string> problems;
    EXPECT_TRUE(parseSave(*world, saveText(s), problems)) << problems.front();
}

TEST_F(SaveTest, TheSavingIconShowsOnlyForASaveOnDisk) {
    stepsUntil(rm_ZQ_initLoad, 5);
    user.files[std::string(saveFile)] = "the last good save";
    user.failWrites = true;
    CH1_writeSave(*world, true);
    CH1_writeSave(*world, true);
    EXPECT_EQ(world->count<CH1_saving>(), 0);
    EXPECT_EQ(user.files.at(std::string(saveFile)), "the last good save");
    EXPECT_EQ(world->count<shell::ZQ_notice>(), 1) << "told once";
    step();
    EXPECT_TRUE(draws(shell::LOC_gimmeUIText(*world, 242)));

    user.failWrites = false;
    CH1_writeSave(*world, true);
    EXPECT_EQ(world->count<CH1_saving>(), 1);
    EXPECT_NE(user.files.at(std::string(saveFile)), "the last good save");
}

TEST_F(SaveTest, LoadingKeepsTreatsAndLowersTheCross) {
    user.files[std::string(saveFile)] = goodSave();
    ch1(*world).CH1_HASTREAT = 2;
    world->create<CH1_holy>(0, 0).lit = 1;
    EXPECT_TRUE(CH1_loadSave(*world));
    EXPECT_EQ(ch1(*world).CH1_HASTREAT, 2);
    EXPECT_EQ(chapter1::CH1_HOLYON(*world), 0);
    EXPECT_EQ(ch1(*world).CH1_MIKESCORE, 3);
}

TEST(WoodsGrid, CrossingsFollowTheCursorRules) {
    const struct {
        int row, col;
        Border border;
        int toRow, toCol;
    } cases[] = {
        {1, 4, Border::right, 1, 0}, {3, 0, Border::left, 3, 4},  {1, 0, Border::up, 5, 0},
        {1, 2, Border::up, 0, 2},    {0, 2, Border::down, 1, 2},  {5, 2, Border::down, 6, 2},
        {6, 2, Border::up, 5, 2},    {6, 7, Border::right, 6, 3}, {6, 0, Border::right, 6, 2},
        {6, 5, Border::left, 6, 2},  {6, 0, Border::left, 6, 4},  {6, 5, Border::up, 5, 3},
        {6, 7, Border::up, 5, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crossedCell(c.row, c.col, c.border), std::make_pair(c.toRow, c.toCol))
            << c.row << "," << c.col;
}

TEST(WoodsGrid, TheRoadLoopsRoundTheStart) {
    std::pair<int, int> at{6, 2};
    for (int i = 0; i < 5; ++i) at = crossedCell(at.first, at.second, Border::right);
    EXPECT_EQ(at, std::make_pair(6, 7));
    EXPECT_EQ(crossedCell(6, 7, Border::right), std::make_pair(6, 3));
    at = {6, 2};
    for (int i = 0; i < 3; ++i) at = crossedCell(at.first, at.second, Border::left);
    EXPECT_EQ(at, std::make_pair(6, 4));
    EXPECT_EQ(crossedCell(6, 4, Border::left), std::make_pair(6, 2));
}

} // namespace
