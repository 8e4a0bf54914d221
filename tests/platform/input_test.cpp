// Keys from synthetic events; pads from SDL's virtual joysticks, through SDL's real event queue.

#include "platform/input.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Key;
using engine::PadButton;
using engine::PadEvent;

// Every other field stays zero, so keysym.sym is SDLK_UNKNOWN: a key is recognised here by its
// scancode alone.
SDL_Event keyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The value of a Key is its bit position. The bitset's operator[] checks no bounds, so k must be
// below keyCount.
bool has(const std::bitset<engine::keyCount>& keys, Key k) {
    return keys[static_cast<std::size_t>(k)];
}

// Events are handed straight to handle(), so no SDL subsystem has to be started. Presses and
// releases last for one sample(), while keysDown carries over to the next.
TEST(Keys, TapsRepeatsAndFocusLoss) {
    platform::Input input;
    // A tap that begins and ends between two samples still counts as a press.
    input.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    input.handle(keyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
    input.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W)); // by position, whatever the layout
    // One sample covers all three events: space is pressed, released and no longer down, while W
    // has had no key-up and stays down.
    auto f = input.sample();
    EXPECT_TRUE(has(f.keysPressed, Key::space));
    EXPECT_TRUE(has(f.keysReleased, Key::space));
    EXPECT_FALSE(has(f.keysDown, Key::space));
    EXPECT_TRUE(has(f.keysDown, Key::w));

    // The keyboard's own repeat is kept apart and is never a press.
    input.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, true));
    input.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F12));
    // W's first press was given out by the sample before, so keysPressed must be clear here
    // although the key is still held.
    f = input.sample();
    EXPECT_TRUE(has(f.keysRepeated, Key::w));
    EXPECT_FALSE(has(f.keysPressed, Key::w));
    EXPECT_TRUE(has(f.keysDown, Key::w));
    EXPECT_TRUE(f.screenshotKey);

    // No key-up for W is sent; the release seen below has to come from the focus event itself.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.handle(focus);
    f = input.sample();
    EXPECT_TRUE(f.focusLost);
    EXPECT_FALSE(has(f.keysDown, Key::w)) << "losing focus releases every key";
    EXPECT_TRUE(has(f.keysReleased, Key::w));
    EXPECT_FALSE(input.sample().screenshotKey) << "F12 asks once";
}

// What reached a virtual pad's motors.
struct Motors {
    // They start at 1, so a 0 read later can only have come through recordRumble.
    Uint16 low = 1, high = 1;
};
// SDL passes back the userdata given in attach(); returning 0 tells it that the rumble worked.
int recordRumble(void* user, Uint16 low, Uint16 high) {
    auto* m = static_cast<Motors*>(user);
    m->low = low;
    m->high = high;
    return 0;
}

class RealPads : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        input = std::make_unique<platform::Input>();
    }
    // Input goes before the subsystem its pads belong to. The reset does nothing if a test has
    // already ended the input itself.
    void TearDown() override {
        input.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Returns a device index, not an instance ID. SDL keeps the bare motors pointer, so motors
    // must outlive the attached pad.
    int attach(SDL_JoystickType type, int buttons, int hats, Motors* motors) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = static_cast<Uint16>(type);
        desc.naxes = 6;
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        desc.userdata = motors;
        desc.Rumble = recordRumble;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        return index;
    }
    // Setting a virtual button, axis or hat only stores its state; the update turns it into queued
    // events. All that changed since the last pump lands in one frame.
    engine::InputFrame pump() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input->handle(e);
        return input->sample();
    }
    std::unique_ptr<platform::Input> input;
};

TEST_F(RealPads, AGamePadConnectsPressesRumblesAndLeaves) {
    Motors motors;
    const int index =
        attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_BUTTON_MAX, 0, &motors);
    auto f = pump();
    ASSERT_EQ(f.padEvents.size(), 1u);
    EXPECT_EQ(f.padEvents[0].kind, PadEvent::Kind::connected);
    EXPECT_EQ(f.padEvents[0].slot, 0) << "known game pads take slots 0 to 3";
    EXPECT_TRUE(f.pads[0].connected);
    EXPECT_FALSE(input->padDescription(0).empty());

    // SDL finds only opened joysticks by instance ID, so this must follow the pump in which the
    // input opened the pad.
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_TRUE(pad);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 3000); // inside the dead zone
    // 3000 of 32767 is about 0.09, under 0.4, so that axis must read exactly 0, while full
    // deflection still reaches 1.
    input->setDeadZone(0, 0.4);
    f = pump();
    const auto b = static_cast<std::size_t>(PadButton::face2);
    EXPECT_TRUE(f.pads[0].pressed[b]) << "the right face button is face button 2";
    EXPECT_TRUE(f.pads[0].down[b]);
    EXPECT_FLOAT_EQ(f.pads[0].axes[0], 1.0f);
    EXPECT_EQ(f.pads[0].axes[1], 0.0f);

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 0);
    // This pad was attached with no hats, so the hat value below can only be made from the d-pad
    // button.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    f = pump();
    EXPECT_TRUE(f.pads[0].released[b]);
    EXPECT_FALSE(f.pads[0].down[b]);
    EXPECT_EQ(f.pads[0].hat, SDL_HAT_UP) << "a game pad's d-pad is also its hat";

    input->rumble(0, 1.7);
    EXPECT_EQ(motors.low, 0xFFFF) << "clamped to 1";
    EXPECT_EQ(motors.high, 0xFFFF);
    input->rumble(0, -0.4);
    EXPECT_EQ(motors.low, 0);
    input->rumble(0, 0.5);
    // Half of 0xFFFF is 32767.5, so rounding either way passes.
    EXPECT_NEAR(motors.high, 0x7FFF, 1);

    SDL_JoystickDetachVirtual(index);
    f = pump();
    ASSERT_EQ(f.padEvents.size(), 1u);
    EXPECT_EQ(f.padEvents[0].kind, PadEvent::Kind::disconnected);
    EXPECT_EQ(f.padEvents[0].slot, 0);
    EXPECT_FALSE(f.pads[0].connected);
}

TEST_F(RealPads, APlainJoystickTakesSlotFourAndItsHatAndRumbleStopsAtExit) {
    Motors motors;
    const int index = attach(SDL_JOYSTICK_TYPE_UNKNOWN, 12, 1, &motors);
    auto f = pump();
    ASSERT_EQ(f.padEvents.size(), 1u);
    EXPECT_EQ(f.padEvents[0].slot, 4) << "plain joysticks take slots 4 and up";

    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_TRUE(stick);
    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_RIGHTUP);
    // SDL counts raw buttons from 0, so button 2 is the third and reads as face3.
    SDL_JoystickSetVirtualButton(stick, 2, 1);
    f = pump();
    // SDL_HAT_UP is 1 and SDL_HAT_RIGHT is 2, so the diagonal is 3.
    EXPECT_EQ(f.pads[4].hat, 3);
    EXPECT_TRUE(f.pads[4].pressed[static_cast<std::size_t>(PadButton::face3)]);
    // Only the hat was moved up; it must also count as a press of padUp.
    EXPECT_TRUE(f.pads[4].pressed[static_cast<std::size_t>(PadButton::padUp)]);

    input->rumble(4, 0.8);
    EXPECT_GT(motors.low, 0);
    // Ended while the stick is still attached, since the stopping rumble needs a device to reach.
    input.reset(); // the game ends
    EXPECT_EQ(motors.low, 0) << "vibration stops at exit";
    EXPECT_EQ(motors.high, 0);
    SDL_JoystickDetachVirtual(index);
}

} // namespace
