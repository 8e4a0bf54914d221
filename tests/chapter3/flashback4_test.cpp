// The last night in the 1986 house and where it leaves John: on the stone of the second gates,
// where he lies out of sight for a while and then gets up to the underworld's tune and a save;
// and the night of October 31 in his own bedroom, which takes the cross from him.

#include "chapter3_fixture.hpp"

#include "chapter3/flashbacks/fb4_after.hpp"

#include "shell/line_file.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/sprites.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

struct Flashback4 : Chapter3Test {};

TEST_F(Flashback4, HeLiesAtTheSecondGatesThenGetsUpToTheTuneAndTheSave) {
    user.files.clear();
    auto& j = enterWithJohn(rm_GL10_gates2, 395, 317);
    ch3().CH3_AUDIOGROUP = 13;
    j.canmove = 1;
    j.alpha = 1;
    world->create<JohnSlumped>(398, 297);
    steps(JohnSlumped::liesFor);
    EXPECT_EQ(j.canmove, 0);
    EXPECT_EQ(j.alpha, 0) << "the figure on the floor is all there is of him";
    EXPECT_FALSE(world->sound().playing(bgm_GaryLand)) << "the tune waits for him to get up";
    EXPECT_FALSE(user.exists("sav_CH3.csv"));
    step();
    EXPECT_FALSE(world->exists<JohnSlumped>());
    EXPECT_EQ(j.canmove, 1);
    EXPECT_EQ(j.alpha, 1);
    EXPECT_EQ(j.sprite, spr_johnDOWN);
    EXPECT_EQ(ch3().CH3_AUDIOGROUP, 16);
    EXPECT_TRUE(world->sound().playing(bgm_GaryLand));
    const auto save = shell::readUserFile(*world, saveFile);
    ASSERT_TRUE(save);
    const auto lines = shell::splitLines(*save);
    EXPECT_EQ(lines[4], "rm_GL10_gates2");
    EXPECT_EQ(lines[5], "395");
    EXPECT_EQ(lines[6], "317");
    // Without John the figure waits.
    world->create<JohnSlumped>(398, 297);
    world->destroy<chapter3::john>();
    steps(2 * JohnSlumped::liesFor);
    EXPECT_TRUE(world->exists<JohnSlumped>());
}

TEST_F(Flashback4, TheLastNightInHisRoomTakesTheCrossAndTheNightsSounds) {
    auto& j = enterWithJohn(rm_CH3_johnHall, 785, 429);
    ch3().DAY = 3;
    ch3().HASCROSS = 1;
    loadAudioGroup(*world, 15);
    stepsUntil([&] { return world->sound().groupLoaded(audioGroupNamed(15)); }, 300);
    world->enter(rm_CH3E3_JohnRoom);
    EXPECT_EQ(ch3().HASCROSS, 0);
    EXPECT_EQ(ch3().DAY, 4);
    EXPECT_EQ(ch3().CH3_AUDIOGROUP, 17);
    stepsUntil([&] { return world->sound().groupLoaded(audioGroupNamed(17)); }, 300);
    EXPECT_TRUE(world->sound().groupLoaded(audioGroupNamed(17)));
    EXPECT_FALSE(world->sound().groupLoaded(audioGroupNamed(15)));
    EXPECT_EQ(&j, john());
}

} // namespace
