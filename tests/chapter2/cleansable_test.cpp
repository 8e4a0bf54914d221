// Chapter 2's cursed props: the 23rd step of the lit cross cleanses, stepping off keeps the
// count and lowering the cross on the prop starts it over, a fresh aura counts as lit, the note
// lands at the point farther from John (B on a tie), and the spirit in both of its forms.

#include "chapter2/cleansable.hpp"
#include "chapter2/notes.hpp"

#include "chapter2_fixture.hpp"

#include "shell/pad.hpp"

#include "assets/chapter2/sfx.hpp"

using namespace fixture;
using chapter2::CH2_loreSpook;

namespace {

struct Props : Chapter2Test {
    /// John at (600, 600) facing down with his cross lit, and the prop under its reach.
    template <class T> Ref<T> propUnderCross(RoomId room = rm_CH2_cemB3) {
        auto& j = enterWithJohn(room, 600, 600);
        j.debugInvincible = 1;
        step(Frame{}.press(Key::space));
        return Ref<T>(world->create<T>(600, 700));
    }
    void holdCross(int n) {
        for (int i = 0; i < n; ++i) step(holding({Key::space}));
    }
};

TEST_F(Props, TheTwentyThirdLitStepCleansesAndSteppingOffKeepsTheCount) {
    auto grave = propUnderCross<chapter2::CH2_B3grave>();
    holdCross(10);
    EXPECT_EQ(grave->hp, 12);
    // He walks off with the cross still raised (a lit cross pins him, so he is carried) and
    // comes back: the count waits.
    john()->x = 100;
    holdCross(5);
    EXPECT_EQ(grave->hp, 12);
    EXPECT_EQ(grave->frame, 0) << "at rest off the cross";
    john()->x = 600;
    holdCross(12);
    EXPECT_EQ(grave->hp, 0);
    EXPECT_FALSE(world->exists<chapter2::CH2_lore_B3>());
    holdCross(1);
    EXPECT_EQ(grave->cleansed, 1);
    EXPECT_EQ(world->count<chapter2::CH2_lore_B3>(), 1);
    EXPECT_EQ(world->count<CH2_loreSpook>(), 1);
    holdCross(30);
    EXPECT_EQ(world->count<chapter2::CH2_lore_B3>(), 1) << "once";
}

TEST_F(Props, LoweringTheCrossOnThePropStartsItOverAndAFreshAuraCounts) {
    auto grave = propUnderCross<chapter2::CH2_C3grave>();
    holdCross(15);
    ASSERT_EQ(grave->hp, 7);
    step(Frame{}.release(Key::space));
    step();
    EXPECT_EQ(grave->hp, 22) << "lowered on the prop";

    // Right after a new game the aura's 3 wears a prop down before any press.
    freshPlay();
    enterWithJohn(rm_CH2_cemB3, 600, 600);
    auto& tree = world->create<chapter2::CH2_horror01>(600, 700);
    ASSERT_EQ(aura()->lit, chapter2::CH2_holy::fresh);
    steps(5);
    EXPECT_EQ(tree.hp, 17);
}

TEST_F(Props, TheGatesFigureOpensTheWayAndDropsNothing) {
    auto figure = propUnderCross<chapter2::CH2_C2gateTrig>(rm_CH2_cemC2);
    holdCross(23);
    EXPECT_EQ(figure->cleansed, 1);
    EXPECT_EQ(ch2().CH2_C2GATETRIG, 1);
    EXPECT_TRUE(world->sound().playing(sfx_CH2_gateOpen));
    EXPECT_FALSE(world->exists<kit::loreNote>());
    freshPlay();
    ch2().CH2_C2GATETRIG = 1;
    auto again = propUnderCross<chapter2::CH2_C2gateTrig>(rm_CH2_cemC2);
    holdCross(30);
    EXPECT_EQ(again->cleansed, 0) << "done once, it no longer reacts";
}

TEST_F(Props, TheNoteLandsOnThePointFartherFromJohnAndATieGoesToB) {
    enterWithJohn(rm_CH2_cemB3, 600, 600);
    auto& prop = world->create<chapter2::CH2_B3grave>(0, 0);
    const auto box = john()->bounds();
    const double mid = (box.top + box.bottom) / 2;
    const struct {
        int ax, bx;
        std::string_view farther;
    } cases[] = {{static_cast<int>(box.right) + 100, static_cast<int>(box.right) + 300, "B"},
                 {static_cast<int>(box.right) + 300, static_cast<int>(box.right) + 100, "A"},
                 {static_cast<int>(box.right) + 200, static_cast<int>(box.left) - 200, "B"}};
    for (const auto& k : cases) {
        prop.loreSpawnAX = k.ax;
        prop.loreSpawnBX = k.bx;
        prop.loreSpawnAY = prop.loreSpawnBY = static_cast<int>(mid);
        EXPECT_EQ(chapter2::CH2_loreSpawnCheck(prop), k.farther) << k.ax << " " << k.bx;
    }
}

TEST_F(Props, TheSpiritRisesAndGoesOrInTheTombFleesTheRoom) {
    const struct {
        RoomId room;
        bool heard;
    } rooms[] = {{rm_CH2_cemB3, true}, {rm_CH2_sanct_blindOnes, false}};
    for (const auto& r : rooms) {
        freshPlay();
        world->enter(r.room);
        auto& spook = world->create<CH2_loreSpook>(600, 700);
        EXPECT_EQ(spook.depth, -2100);
        EXPECT_EQ(world->sound().playing(sfx_CH2_spinningCrosses), r.heard);
        EXPECT_TRUE(world->exists<shell::ZQ_rumbleFade>()) << "the pad shakes either way";
        steps(22);
        EXPECT_TRUE(world->exists<CH2_loreSpook>());
        EXPECT_EQ(spook.y, 700 - 22 * 10);
        step();
        EXPECT_FALSE(world->exists<CH2_loreSpook>()) << "gone in its 23rd step";
    }

    // In the tomb: the three spirits of the seated dead, each fleeing by its side of the room.
    freshPlay();
    auto& j = enterWithJohn(rm_CH2_tomb, 600, 800);
    j.canmove = 0;
    const struct { double x, y; } seated[] = {{300, 400}, {300, 900}, {1000, 400}};
    std::vector<Ref<CH2_loreSpook>> spooks;
    for (const auto& s : seated) spooks.emplace_back(world->create<CH2_loreSpook>(s.x, s.y));
    EXPECT_FALSE(world->sound().playing(sfx_CH2_spinningCrosses));
    steps(9);
    for (std::size_t i = 0; i < spooks.size(); ++i) {
        EXPECT_EQ(spooks[i]->targetx < 0, i < 2) << i;
        EXPECT_EQ(spooks[i]->targety, i == 1 ? 810 : 270) << i;
    }
    steps(30);
    EXPECT_EQ(j.canmove, 0);
    steps(10);
    EXPECT_FALSE(world->exists<CH2_loreSpook>());
    EXPECT_EQ(j.canmove, 1) << "the last of them frees him";
    EXPECT_EQ(ch2().CH2_CEMSCORE, 1);
}

TEST_F(Props, EveryRowKeepsItsValues) {
    const auto rows = chapter2::cleansableRows();
    ASSERT_EQ(rows.size(), 11u);
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.type.name()));
        EXPECT_EQ(r.hp, r.type.name() == "CH2_MiriamImage" ? 60 : 22);
        EXPECT_EQ(r.note.valid(),
                  r.type.name() != "CH2_C2gateTrig" && r.type.name() != "CH2_MiriamImage");
        EXPECT_NE(r.gate, nullptr);
    }
}

} // namespace
