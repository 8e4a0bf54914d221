// The creatures that several modes share, placed as they are in a room of another mode: each
// hunts that mode's player and kills him by that mode's road (its body, its death room), and
// leaves chapter 1's counters as they were.

#include "chapter2/church/ghost.hpp"
#include "chapter2/death.hpp"
#include "chapter2/demons/stalker.hpp"
#include "chapter2/john.hpp"
#include "chapter2/tunnels/demon.hpp"

#include "chapter1/attic/sheet.hpp"
#include "chapter1/attic/true_girl.hpp"
#include "chapter1/house/girl.hpp"
#include "chapter1/mirror/hellzone.hpp"
#include "chapter1/state.hpp"
#include "chapter1/woods/chaser.hpp"

#include "prologue/prologue_fixture.hpp"

#include "assets/chapter2/rooms.hpp"

#include <functional>
#include <type_traits>

using namespace fixture;

namespace {

// A binding that leaves out what the creature cannot do without does not compile.
static_assert(!std::is_default_constructible_v<chapter1::ChaserBinding>);
static_assert(!std::is_default_constructible_v<chapter1::GirlBinding>);

struct BoundCreatures : PrologueTest {
    /// The player of the prologue or of chapter 2 in one of its rooms, his cross lowered.
    kit::Player& enter(bool prologue) {
        kit::Player* j = nullptr;
        if (prologue) {
            j = &enterWithJohn(rm_CH2P_demoSTART, 600, 600);
        } else {
            world->enter(rm_CH2_cemA1);
            j = &world->create<chapter2::CH2_john>(600, 600);
            world->create<chapter2::CH2_holy>(0, 0);
        }
        kit::lowerCross(*world);
        return *j;
    }
};

TEST_F(BoundCreatures, EachKindKillsAnotherModesPlayerByThatModesRoad) {
    using Make = std::function<void(engine::World&, double x, double y)>;
    const struct {
        const char* creature;
        bool prologue;
        Make make;
    } cases[] = {
        {"chapter 1's chaser", false,
         [](engine::World& w, double x, double y) { w.create<chapter1::CH1_abe>(x - 300, y); }},
        {"chapter 1's girl", true,
         [](engine::World& w, double x, double y) { w.create<chapter1::CH1_girlNME>(x, y); }},
        {"the attic's shadow", true,
         [](engine::World& w, double x, double y) { w.create<chapter1::CH1_shadow>(x, y); }},
        {"the attic's dash", false,
         [](engine::World& w, double x, double y) { w.create<chapter1::CH1_shadow2>(x, y); }},
        {"the pit's demon", false,
         [](engine::World& w, double x, double y) {
             w.create<chapter1::CH1_mirrorDemon>(x, y + 150);
         }},
        {"the tunnel demon", true,
         [](engine::World& w, double x, double y) { w.create<chapter2::CH2_basementDemon>(x, y); }},
        {"chapter 2's stalking demon", true,
         [](engine::World& w, double, double) { w.create<chapter2::CH2_stalkerDemon>(0, 0); }},
        {"the church's charger", true,
         [](engine::World& w, double x, double y) {
             w.create<chapter2::CH2_churchDemonKamikaze>(x + 400, y);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.creature);
        freshPlay();
        const chapter1::CH1State chapterOne = chapter1::ch1(*world);
        kit::Player& p = enter(c.prologue);
        c.make(*world, p.x, p.y);
        const engine::Type body = c.prologue ? engine::Type::of<CH2P::CH2P_johnkill>()
                                             : engine::Type::of<chapter2::CH2_johnkill>();
        for (int i = 0; i < 3000 && !world->exists(body); ++i) step();
        ASSERT_TRUE(world->exists(body)) << "the mode's own body";
        EXPECT_FALSE(world->exists<kit::Player>());
        for (int i = 0; i < 60 && world->exists(body); ++i) step();
        EXPECT_EQ(world->room(), c.prologue ? rm_CH2P_mortem : rm_CH2_mortem)
            << "the mode's own death room";
        const chapter1::CH1State& after = chapter1::ch1(*world);
        EXPECT_EQ(after.CH1_MIKESCORE, chapterOne.CH1_MIKESCORE);
        EXPECT_EQ(after.CH1_MIKESPEED, chapterOne.CH1_MIKESPEED);
        EXPECT_EQ(after.CH1_GIRLSCORE, chapterOne.CH1_GIRLSCORE);
        EXPECT_EQ(after.CH1_SHADOWKILL, chapterOne.CH1_SHADOWKILL);
        EXPECT_EQ(after.CH1_DEADDIR, chapterOne.CH1_DEADDIR);
        EXPECT_FALSE(world->exists<chapter1::CH1_mikeKillScreen>()) << "no catch screen";
        EXPECT_FALSE(world->exists<chapter1::CH1_girlKILL>()) << "no kill picture";
    }
}

TEST_F(BoundCreatures, AnUnboundChaserCountsHisRepelsForHimself) {
    kit::Player& p = enter(false);
    p.invincible = 1;
    auto& mike = world->create<chapter1::CH1_abe>(p.x, p.y + 40);
    const int chapterCount = chapter1::ch1(*world).CH1_MIKESCORE;
    step(Frame{}.press(Key::space));
    step(keysHeld({Key::space}));
    EXPECT_EQ(mike.repel, 1);
    EXPECT_EQ(mike.repels, 1);
    EXPECT_EQ(mike.pace, chapter1::ChaserRules::firstPace + chapter1::ChaserRules::speedPerRepel);
    EXPECT_EQ(chapter1::ch1(*world).CH1_MIKESCORE, chapterCount);
    EXPECT_EQ(mike.target, engine::Type::of<kit::screenEdgeWarp>()) << "off to the room's edge";
}

} // namespace
