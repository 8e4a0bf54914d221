// Chapter 2's rooms as they are entered: the fields' second music layer thinning and coming
// back, and the saves written on the way in, once or every time, with the icon or without.
#include "chapter2/john.hpp"
#include "chapter2/music.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/state.hpp"

#include "shell/shell_fixture.hpp"

#include "assets/chapter2/rooms.hpp"

#include <gtest/gtest.h>

namespace {

using namespace chapter2;
using fixture::ShellTest;

struct Rooms : ShellTest {
    void enterAt(engine::RoomId room, double x, double y) {
        auto* john = world->first<CH2_john>();
        if (!john) john = &world->create<CH2_john>(x, y);
        john->x = x;
        john->y = y;
        world->enter(room);
    }
    /// Saves kept on entering: the icon for each one shown, and whether the file changed.
    struct Kept {
        int icons = 0;
        bool written = false;
    };
    Kept entering(engine::RoomId room, double x = 648, double y = 540) {
        user.files.erase(std::string(saveFile));
        enterAt(room, x, y);
        return {world->count<CH2_saving>(), user.files.count(std::string(saveFile)) != 0};
    }
};

TEST_F(Rooms, TheFieldsSecondLayerThinsOnTheTrailAndReturnsAtTheGatesOnlyOnceFadedOut) {
    cornfieldLayers(*world);
    enterAt(rm_CH2_trail02, 648, 540);
    steps(15);
    const double fading = world->sound().gain(cornfieldB);
    EXPECT_LT(fading, 1);
    EXPECT_GT(fading, 0);
    enterAt(rm_CH2_cemGates, 648, 540);
    steps(15);
    EXPECT_LT(world->sound().gain(cornfieldB), fading) << "a fade under way is left to run";
    steps(30);
    ASSERT_DOUBLE_EQ(world->sound().gain(cornfieldB), 0);
    enterAt(rm_CH2_cemGates, 648, 540);
    steps(15);
    EXPECT_GT(world->sound().gain(cornfieldB), 0) << "from silence it comes back";
    EXPECT_TRUE(world->sound().playing(cornfieldA));
}

TEST_F(Rooms, EntrySavesAreKeptWhereAndAsOftenAsTheyAlwaysWere) {
    CH2State& s = ch2(*world);
    // The basement: twice the first time, never again.
    Kept k = entering(rm_CH2_basement);
    EXPECT_EQ(k.icons, 2);
    EXPECT_EQ(s.CH2_ENTERBASEMENT + s.CH2_SAVEBASEMENT, 2);
    EXPECT_FALSE(entering(rm_CH2_basement).written);
    // The tomb every time, with the icon; the first room of hell every time, without.
    EXPECT_EQ(entering(rm_CH2_tomb).icons, 1);
    EXPECT_EQ(entering(rm_CH2_tomb).icons, 1);
    k = entering(rm_CH2_hell01);
    EXPECT_TRUE(k.written);
    EXPECT_EQ(k.icons, 0);
    // Out of the basement's back stair (x 351) only, not along the trail from the clearing.
    EXPECT_TRUE(entering(rm_CH2_churchExit, 351, 560).written);
    EXPECT_FALSE(entering(rm_CH2_churchExit, 300, 560).written);
    // C3 once, quietly, after the C2 gate has opened.
    EXPECT_FALSE(entering(rm_CH2_cemC3).written);
    s.CH2_C2GATETRIG = 1;
    k = entering(rm_CH2_cemC3);
    EXPECT_TRUE(k.written);
    EXPECT_EQ(k.icons, 0);
    // The save holds the flag that guards it.
    const std::string text = user.files.at(std::string(saveFile));
    EXPECT_FALSE(entering(rm_CH2_cemC3).written);
    std::vector<std::string> problems;
    const auto read = parseSave(*world, text, problems);
    ASSERT_TRUE(read) << (problems.empty() ? "" : problems.front());
    EXPECT_EQ(read->CH2_C2GATESAVE, 1);
    EXPECT_EQ(read->room, "rm_CH2_cemC3");
}

TEST_F(Rooms, TheMazeStartsOverWhereverTheWestPlotIsEntered) {
    ch2(*world).CH2_MAZEPATH = 2;
    enterAt(rm_CH2_cemA2, 648, 540);
    EXPECT_EQ(ch2(*world).CH2_MAZEPATH, 0);
}

} // namespace
