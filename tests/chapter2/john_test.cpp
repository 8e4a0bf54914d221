// John of chapter 2 and the aura of his cross: his pace under a double, the ditch's banks, the
// light flag's fresh 3, the aura's shape by facing, a plain joystick's d-pad and the speed.

#include "chapter2_fixture.hpp"

#include "shell/controller.hpp"
#include "shell/state.hpp"

#include <set>

#include "assets/chapter2/sprites.hpp"

using namespace fixture;
using chapter2::CH2_COLL;
using chapter2::CH2_ditchSlope;
using chapter2::CH2_ditchSlope2;
using chapter2::CH2_holy;

namespace {

// The tests drive John one step at a time: each enters a room with him, feeds a Frame of held,
// pressed or released input to step(), and reads the result off his fields and the aura's.
// Movement is read as x minus xprevious, the distance of the last step alone, so whatever happened
// earlier does not count. The two doubles declared here exist to change his pace and his footing
// on the banks. The aura tests turn on the difference between a button's edge and its held state.
VORSA_OBJECT(CH2T_slowDouble);
VORSA_OBJECT(CH2T_fastDouble);

TEST_F(Chapter2Test, HeWalksAtThePaceOfTheDoubleOverHimWhateverWasWritten) {
    auto& j = enterWithJohn(rm_CH2_cemA1, 600, 600);
    step(holding({Key::right}));
    EXPECT_DOUBLE_EQ(j.x - j.xprevious, 10);

    auto& slow = world->create<CH2T_slowDouble>(0, 0);
    // While he can move, the step sets his pace again before he walks, so this 40 is lost and the
    // 8 under the slow double is what counts.
    j.walkspeed = 40;
    step(holding({Key::right}));
    EXPECT_DOUBLE_EQ(j.x - j.xprevious, 8) << "the priest's pace, not what was written";
    // Both doubles now exist together, so the 25 also shows which of them wins.
    auto& fast = world->create<CH2T_fastDouble>(0, 0);
    step(holding({Key::right}));
    EXPECT_DOUBLE_EQ(j.x - j.xprevious, 25) << "the wretch outruns the priest";
    // Both must go, or the last check below would measure a double's pace instead of his own 10.
    fast.destroy();
    slow.destroy();

    // Frozen, a written speed lasts; freed, his own pace comes back.
    j.canmove = 0;
    j.walkspeed = 3;
    step(holding({Key::right}));
    EXPECT_DOUBLE_EQ(j.walkspeed, 3);
    EXPECT_DOUBLE_EQ(j.x, j.xprevious);
    j.canmove = 1;
    // The written 3 is replaced within this very step: he already covers 10, not 3.
    step(holding({Key::right}));
    EXPECT_DOUBLE_EQ(j.x - j.xprevious, 10);
}

TEST_F(Chapter2Test, TheBanksCarryHimEvenFrozenButNeverIntoAWall) {
    // Steepness alone sets the drift, 8 or 10; freezing him changes nothing, and the fast double
    // brings it to 0 on either bank.
    const struct {
        bool steep, frozen, wretch;
        double drift;
    } cases[] = {{false, false, false, 8}, {true, false, false, 10}, {false, true, false, 8},
                 {true, true, false, 10},  {false, false, true, 0},  {true, true, true, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.steep) + std::to_string(k.frozen) + std::to_string(k.wretch));
        freshPlay();
        auto& j = enterWithJohn(rm_CH2_hellishDemonArena, 400, 600);
        // The two arms have different types, so the cast gives the conditional one common base to
        // refer to.
        auto& bank = k.steep ? static_cast<engine::Instance&>(world->create<CH2_ditchSlope2>(0, 0))
                             : world->create<CH2_ditchSlope>(0, 0);
        // The box starts at the room's origin and covers his spot at 400, 600, so he is on the
        // bank from the first step.
        bank.setBox(0, 0, 1296, 1080);
        if (k.wretch) world->create<CH2T_fastDouble>(0, 0);
        j.canmove = k.frozen ? 0 : 1;
        // No key is held, so the whole change in x comes from the bank.
        step();
        EXPECT_DOUBLE_EQ(j.x - j.xprevious, k.drift);
    }

    // A bank that ends in a wall leaves him standing at it, not inside it.
    freshPlay();
    auto& j = enterWithJohn(rm_CH2_hellishDemonArena, 400, 600);
    world->create<CH2_ditchSlope>(0, 0).setBox(0, 0, 1296, 1080);
    const auto feet = j.bounds();
    // The wall begins 20 to the right of his box. At 8 a step he has 4 left after two steps, and a
    // full third would put him 4 inside, so six steps are enough to test the contact.
    world->create<CH2_COLL>(feet.right + 20, 0).setBox(0, 0, 50, 1080);
    for (int i = 0; i < 6; ++i) {
        step();
        EXPECT_FALSE(world->placeMeeting(j, j.x, j.y, engine::Type::of<CH2_COLL>())) << i;
    }
    // Without this check the loop would also pass if the bank never moved him.
    EXPECT_GT(j.x, 400) << "it carried him up to the wall";
    step(holding({Key::left}));
    EXPECT_LT(j.x, j.xprevious) << "and he can walk away from it";
}

TEST_F(Chapter2Test, AFreshAuraShinesUntilTheFirstPressOrRelease) {
    auto& j = enterWithJohn(rm_CH2_cemA1, 600, 600);
    auto& a = *aura();
    ASSERT_EQ(a.lit, CH2_holy::fresh);
    steps(3);
    EXPECT_EQ(chapter2::CH2_HOLYON(*world), 3) << "held by nobody, the fresh 3 stays";
    EXPECT_TRUE(a.shines());
    // holding() gives the button as down without a press edge, and the light changes on edges.
    step(holding({Key::space}));
    EXPECT_EQ(a.lit, 3) << "held since before the aura came, it is no press";
    step(Frame{}.release(Key::space));
    EXPECT_EQ(a.lit, 0) << "a release clears it";

    // The release above cleared the flag, so the fresh value is put back to try a press on it.
    a.lit = CH2_holy::fresh;
    step(Frame{}.press(Key::space));
    EXPECT_EQ(a.lit, 1) << "a press lights it";
    step(holding({Key::space}));
    EXPECT_EQ(a.lit, 1);

    // A release missed while the world stood frozen: a 1 with the button up goes out.
    world->deactivateAll();
    step(Frame{}.release(Key::space));
    world->activateAll();
    // With no button down a 1 goes out, whereas the fresh 3 outlasted three such steps above; the
    // two lit values must stay distinct.
    step();
    EXPECT_EQ(a.lit, 0);

    // Pressed while frozen it does not light; released while frozen it clears.
    j.canmove = 0;
    step(Frame{}.press(Key::space));
    EXPECT_EQ(a.lit, 0);
    j.canmove = 1;
    // The sprite follows the held button and the light follows its press, so the two can disagree,
    // as here.
    step(holding({Key::space}));
    EXPECT_EQ(a.lit, 0) << "the pose shows, but the light wants a fresh press";
    EXPECT_EQ(j.sprite, spr_CH2_johnCROSS);

    // Space and the pad's cross both held: letting go of either puts it out.
    g().GPSLOT = 0;
    g().GP_cross = static_cast<int>(PadButton::face1);
    step(Frame{}.press(Key::space).padPress(0, PadButton::face1));
    ASSERT_EQ(a.lit, 1);
    // One button's release edge clears the light although the other is still down, while the pose
    // asks only whether either is held.
    step(Frame{}.release(Key::space).padHold(0, PadButton::face1));
    EXPECT_EQ(a.lit, 0);
    EXPECT_EQ(j.sprite, spr_CH2_johnCROSS) << "the pose stays while the pad holds it";
}

TEST_F(Chapter2Test, TheAuraTakesTheShapeOfHisFacingAndStandsJustBehindHim) {
    auto& j = enterWithJohn(rm_CH2_cemA1, 600, 600);
    auto& a = *aura();
    const struct {
        Key key;
        SpriteId reach;
    } cases[] = {{Key::up, spr_CH2_actualHolyUP},
                 {Key::left, spr_CH2_actualHolyLEFT},
                 {Key::down, spr_CH2_actualHolyDOWN},
                 {Key::right, spr_CH2_actualHolyRIGHT}};
    for (const auto& k : cases) {
        // This step turns him; the next one raises the cross with no direction held, so he keeps
        // the facing and stands still.
        step(holding({k.key}));
        step(holding({Key::space}));
        EXPECT_EQ(a.sprite, k.reach);
        EXPECT_DOUBLE_EQ(a.angle, 0) << "a shape of its own, not one turned";
        EXPECT_DOUBLE_EQ(a.x, j.x);
        EXPECT_DOUBLE_EQ(a.depth, j.depth + 1);
    }
}

TEST_F(Chapter2Test, APlainJoysticksDpadDoesNotWalkHimUpOrDown) {
    auto& j = enterWithJohn(rm_CH2_cemA1, 600, 600);
    // Slots 3 and 4 sit on either side of the limit: up on the d-pad works through 3 and stops
    // working from 4.
    const struct {
        int slot;
        bool moves;
    } cases[] = {{0, true}, {3, true}, {4, false}, {6, false}};
    for (const auto& k : cases) {
        g().GPSLOT = k.slot;
        step(Frame{}.padHold(k.slot, PadButton::padUp));
        EXPECT_EQ(j.y < j.yprevious, k.moves) << k.slot;
        step(Frame{}.padHold(k.slot, PadButton::padLeft));
        EXPECT_LT(j.x, j.xprevious) << "left and right still do, slot " << k.slot;
    }
    g().GPSLOT = 5;
    step(Frame{}.hat(5, 1));
    EXPECT_LT(j.y, j.yprevious) << "the hat covers up and down";
}

TEST_F(Chapter2Test, ASparedJohnFlickersAndTheChapterRunsAtItsSpeed) {
    auto& j = enterWithJohn(rm_CH2_cemA1, 600, 600);
    // The rate is 15 times this value, so 4 gives 60, and it falls back to 15 once John is gone.
    ch2().CH2_TURBO = 4;
    world->create<shell::debugBoi>(0, 0);
    step();
    EXPECT_EQ(world->stepRate(), 60);
    EXPECT_EQ(j.colour, engine::white);
    j.debugInvincible = 1;
    // A set keeps each colour once, so four steps that alternate between two colours leave two
    // entries.
    std::set<engine::Colour> seen;
    for (int i = 0; i < 4; ++i) {
        step();
        seen.insert(j.colour);
    }
    EXPECT_EQ(seen.size(), 2u) << "white and lime, step by step";
    j.destroy();
    step();
    step();
    EXPECT_EQ(world->stepRate(), 15) << "without John the chapter's speed goes";
}

} // namespace
