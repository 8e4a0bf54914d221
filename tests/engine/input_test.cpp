// Input edges: taps inside a step, clearing, repeat, focus loss, pads.

#include "engine/input.hpp"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Slot of the space bar in the frame's per-key arrays. The keyboard input in these tests goes
// through this one index, so the other keys stay at their defaults.
constexpr auto space = static_cast<std::size_t>(Key::space);

// One snapshot of the three answers for a key, so a single comparison also catches a press
// reported without its hold.
struct Edge {
    bool held, pressed, released;
    bool operator==(const Edge&) const = default;
};
Edge edge(const InputState& in, Key k) { return {in.held(k), in.pressed(k), in.released(k)}; }

// Builds what the devices report for one step: the key's level at the end of it, and whether it
// went down or up during it. The flags are independent: (false, true, true) is a tap begun and
// finished between two updates.
InputFrame keys(bool down, bool wentDown, bool wentUp) {
    InputFrame f;
    f.keysDown[space] = down;
    f.keysPressed[space] = wentDown;
    f.keysReleased[space] = wentUp;
    return f;
}

TEST(Input, KeyEdgesStepByStep) {
    struct Case {
        const char* what;
        std::vector<InputFrame> frames;
        std::vector<Edge> expected; ///< after each frame
    };
    const std::vector<Case> cases = {
        {"press, hold, release",
         {keys(true, true, false), keys(true, false, false), keys(false, false, true)},
         {{true, true, false}, {true, false, false}, {false, false, true}}},
        {"a tap inside one step is pressed and held there, released in the next",
         {keys(false, true, true), keys(false, false, false), keys(false, false, false)},
         {{true, true, false}, {false, false, true}, {false, false, false}}},
        {"let go and pressed again between two steps",
         {keys(true, true, false), keys(true, true, true)},
         {{true, true, false}, {true, true, true}}},
    };
    for (const auto& c : cases) {
        // Edges depend on the updates before, so each case starts from a fresh state. Frames and
        // expected edges are paired by index and must be equally long.
        InputState in;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            in.update(c.frames[i]);
            EXPECT_EQ(edge(in, Key::space), c.expected[i]) << c.what << ", step " << i;
        }
    }
}

TEST(Input, ClearingDropsPressesAndHoldsKeysUpUntilPressedAgain) {
    InputState in;
    InputFrame pad;
    pad.pads[0].connected = true;
    pad.pads[0].down.set(0);
    InputFrame f = keys(true, true, false);
    f.pads = pad.pads;
    in.update(f);
    in.clear();
    EXPECT_EQ(edge(in, Key::space), (Edge{false, false, false}));
    EXPECT_TRUE(in.padHeld(0, PadButton::face1)) << "held pad input stays";

    // After clear() a level of down is not enough to bring the key back, and its release passes
    // silently. The press flag in the last frame is what makes it count again.
    in.update(keys(true, false, false));
    EXPECT_FALSE(in.held(Key::space)) << "still held down, but it counts as up";
    in.update(keys(false, false, true));
    EXPECT_EQ(edge(in, Key::space), (Edge{false, false, false})) << "no release for it either";
    in.update(keys(true, true, false));
    EXPECT_EQ(edge(in, Key::space), (Edge{true, true, false}));
}

TEST(Input, RepeatIsNoPressAndLosingFocusReleasesEveryKey) {
    InputState in;
    in.update(keys(true, true, false));
    InputFrame repeat = keys(true, false, false);
    repeat.keysRepeated[space] = true;
    in.update(repeat);
    EXPECT_TRUE(in.repeated(Key::space));
    EXPECT_FALSE(in.pressed(Key::space));

    // The frame still reports the key as down; the lost focus overrides that and gives a release.
    InputFrame lost = keys(true, false, false);
    lost.focusLost = true;
    in.update(lost);
    EXPECT_EQ(edge(in, Key::space), (Edge{false, false, true}));
}

TEST(Input, PadsSlotMinusOneDeadZoneAndHat) {
    InputState in;
    InputFrame f;
    auto& pad = f.pads[4];
    pad.connected = true;
    pad.down.set(static_cast<std::size_t>(PadButton::face2));
    pad.axes[static_cast<std::size_t>(PadAxis::leftX)] = 0.1f;
    pad.axes[static_cast<std::size_t>(PadAxis::leftY)] = -0.75f;
    pad.hat = 3;
    in.update(f);
    EXPECT_TRUE(in.padHeld(4, PadButton::face2));
    EXPECT_FALSE(in.padHeld(-1, PadButton::face2));
    EXPECT_FALSE(in.padHeld(4, -1)) << "a button of -1 is never down";
    EXPECT_EQ(in.padAxis(4, PadAxis::leftX), 0) << "inside the dead zone";
    EXPECT_EQ(in.padAxis(4, PadAxis::leftY), -0.75);
    // The dead zone applies when the axis is read: the same stored sample of 0.1 now comes
    // through, with no further update. It needs a tolerance because 0.1f is not exactly 0.1 as a
    // double, while -0.75 is exact.
    in.setDeadZone(4, 0.05);
    EXPECT_NEAR(in.padAxis(4, PadAxis::leftX), 0.1, 1e-6);
    EXPECT_EQ(in.padHat(4), 3);
    EXPECT_EQ(in.padHat(-1), 0);
    EXPECT_EQ(in.connectedPads(), std::vector<int>{4});
}

} // namespace
