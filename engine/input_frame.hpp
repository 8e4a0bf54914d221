#pragma once
// What the platform samples for one step. The engine turns a sequence of these into held,
// pressed and released; routes and the monkey build them directly.

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

namespace engine {

/// Keys by position on the keyboard (a layout never moves W, A, S and D).
enum class Key : std::uint16_t {
    none = 0,
    a = 4,
    b,
    c,
    d,
    e,
    f,
    g,
    h,
    i,
    j,
    k,
    l,
    m,
    n,
    o,
    p,
    q,
    r,
    s,
    t,
    u,
    v,
    w,
    x,
    y,
    z,
    num1 = 30,
    num2,
    num3,
    num4,
    num5,
    num6,
    num7,
    num8,
    num9,
    num0,
    enter = 40,
    escape = 41,
    backspace = 42,
    tab = 43,
    space = 44,
    f1 = 58,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
    right = 79,
    left = 80,
    down = 81,
    up = 82,
    lctrl = 224,
    lshift = 225,
    lalt = 226,
    rctrl = 228,
    rshift = 229,
    ralt = 230,
};
constexpr int keyCount = 512;

/// Pad buttons in the engine's own numbering: face buttons 1 to 4 are the four face buttons,
/// so a profile can name "face button 2" without knowing the pad.
enum class PadButton : std::uint8_t {
    face1,
    face2,
    face3,
    face4,
    shoulderL,
    shoulderR,
    triggerL,
    triggerR,
    select,
    start,
    stickL,
    stickR,
    padUp,
    padDown,
    padLeft,
    padRight,
    guide,
    count
};
enum class PadAxis : std::uint8_t { leftX, leftY, rightX, rightY, triggerL, triggerR, count };

constexpr int padSlots = 12; ///< 0 to 3 known game pads, 4 and up plain joysticks

struct PadSample {
    bool connected = false;
    std::bitset<static_cast<int>(PadButton::count)> down;     ///< held at sampling time
    std::bitset<static_cast<int>(PadButton::count)> pressed;  ///< went down since the last sample
    std::bitset<static_cast<int>(PadButton::count)> released; ///< went up since the last sample
    /// -1..1. A stick inside the dead zone given to the platform (Display::setDeadZone) reads 0
    /// already; zeroing is all it does, so the engine's own dead zone may apply on top.
    std::array<float, static_cast<int>(PadAxis::count)> axes{};
    std::uint8_t hat = 0; ///< bits: 1 up, 2 right, 4 down, 8 left
};

struct PadEvent {
    enum class Kind : std::uint8_t { connected, disconnected } kind;
    int slot = -1;
};

struct InputFrame {
    std::bitset<keyCount> keysDown;     ///< held at sampling time
    std::bitset<keyCount> keysPressed;  ///< went down since the last sample (a tap counts)
    std::bitset<keyCount> keysReleased; ///< went up since the last sample
    std::bitset<keyCount> keysRepeated; ///< the keyboard's own repeat; never a press
    std::array<PadSample, padSlots> pads{};
    std::vector<PadEvent> padEvents;
    bool focusLost = false;     ///< releases every key
    bool quitRequested = false; ///< the window was closed
    bool screenshotKey = false; ///< F12: the local storefront's screenshot request
};

} // namespace engine
