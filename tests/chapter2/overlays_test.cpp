// Chapter 2's fades and its saving icon: the first fade to end frees John while a second is
// still dark, a fade with nobody to hold holds nobody, and the icon keeps out of C3's picture.

#include "chapter2/overlays.hpp"

#include "chapter2_fixture.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/sprites.hpp"

#include <set>

using namespace fixture;
using chapter2::CH2_fadeFromBlack;

namespace {

// Fades, the saving icon and the flicker cover are timed here by counting steps from their
// creation, with John's canmove or the drawn picture as the evidence. A fade lives 46 steps and
// holds the John it finds when it is made, so overlapping fades and a late John are the cases that
// matter. The icon's life and its drawing are counted apart, since a room can suppress one without
// the other.
TEST_F(Chapter2Test, TheFirstFadeToEndFreesJohnWhileTheSecondIsStillDark) {
    auto& j = enterWithJohn(rm_CH2_cemA1, 600, 600);
    world->create<CH2_fadeFromBlack>(0, 0);
    steps(20);
    auto& second = world->create<CH2_fadeFromBlack>(0, 0);
    EXPECT_EQ(j.canmove, 0);
    // 20 and 26 make 46 for the first fade, while the second is only 26 steps old and still has
    // some darkness left.
    steps(26);
    EXPECT_EQ(world->count<CH2_fadeFromBlack>(), 1) << "the first is gone in its 46th step";
    EXPECT_EQ(j.canmove, 1) << "and it freed him";
    EXPECT_GT(second.alpha, 0);
    EXPECT_EQ(second.depth, -9995);
    // The second reaches its own 46 here, 26 and 20.
    steps(20);
    EXPECT_FALSE(world->exists<CH2_fadeFromBlack>());
}

TEST_F(Chapter2Test, AFadeMadeWithNobodyThereHoldsNobodyWhoComesDuringIt) {
    world->enter(rm_CH2_cemA1);
    world->create<CH2_fadeFromBlack>(0, 0);
    steps(10);
    // John arrives after the fade has begun, so it has nobody to free and must not touch his
    // canmove.
    auto& j = world->create<chapter2::CH2_john>(600, 600);
    step(holding({Key::right}));
    EXPECT_EQ(j.canmove, 1);
    EXPECT_GT(j.x, j.xprevious) << "he walks under it";
    // With the 11 steps before, this makes 51, well past the fade's end.
    steps(40);
    EXPECT_FALSE(world->exists<CH2_fadeFromBlack>());
    EXPECT_EQ(j.canmove, 1);
}

TEST_F(Chapter2Test, TheSavingIconKeepsOutOfTheMovingStatuesPicture) {
    for (const auto room : {rm_CH2_cemA1, rm_CH2_cemC3}) {
        freshPlay();
        enterWithJohn(room, 600, 600);
        chapter2::CH2_writeSave(*world, true);
        ASSERT_TRUE(world->exists<chapter2::CH2_saving>());
        int shown = 0, steps = 0;
        // The cap of 40 ends the loop with a failed count if the icon never goes away.
        while (world->exists<chapter2::CH2_saving>() && steps < 40) {
            step();
            ++steps;
            for (const auto& c : world->drawList().world)
                if (const auto* s = std::get_if<DrawSprite>(&c))
                    shown += s->sprite == spr_CH2_saving ? 1 : 0;
        }
        EXPECT_EQ(steps, 21) << "shown for 20 steps, gone in the 21st";
        // In rm_CH2_cemC3 the icon still lives its 21 steps; only its drawing is left out.
        EXPECT_EQ(shown, room == rm_CH2_cemC3 ? 0 : 20);
    }
}

TEST_F(Chapter2Test, TheFlickerCoverFlickersOnlyUnderTheScreamAndAKeyLiftsIt) {
    world->enter(rm_CH2_cemA1);
    auto& cover = world->create<chapter2::CH2_fadey>(0, 0);
    steps(10);
    EXPECT_EQ(cover.alpha, 1) << "still without the scream";
    // The cover watches for this sound: ten silent steps left its alpha at 1, and from here it
    // takes two values.
    world->sound().play(tunes_mikescreen);
    std::set<double> seen;
    for (int i = 0; i < 12; ++i) {
        step();
        seen.insert(cover.alpha);
    }
    EXPECT_EQ(seen.size(), 2u);
    step(Frame{}.press(Key::enter));
    EXPECT_FALSE(world->exists<chapter2::CH2_fadey>());
}

} // namespace
