#pragma once
// Keys and pads, gathered from the window's events between steps and handed to the engine as
// one InputFrame a step. Known game pads take slots 0 to 3, plain joysticks 4 and up.

#include "engine/input_frame.hpp"

#include <SDL.h>

#include <array>
#include <bitset>
#include <string>

namespace platform {

class Input {
public:
    /// Needs SDL's joystick and game controller parts running. Pads already plugged in arrive
    /// as connection events like any later one.
    Input();
    /// Stops every pad's vibration.
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void handle(const SDL_Event& event);
    /// Everything since the last sample. Keys that went down and up again in between still
    /// count as pressed.
    engine::InputFrame sample();

    /// Both motors, clamped to 0..1; held until set again. Slot -1 and empty slots do nothing.
    void rumble(int slot, double strength);
    /// Stick readings nearer the centre than this read 0.
    void setDeadZone(int slot, double deadZone);
    std::string padDescription(int slot) const;
    bool connected(int slot) const;

private:
    static constexpr int buttonCount = static_cast<int>(engine::PadButton::count);
    using Buttons = std::bitset<buttonCount>;

    struct Pad {
        SDL_GameController* controller = nullptr; ///< slots 0 to 3
        SDL_Joystick* joystick = nullptr;         ///< every slot; owned only by plain joysticks
        SDL_JoystickID id = -1;
        float deadZone = 0;
        double rumble = 0;
        Uint32 rumbleSent = 0;
        Buttons pressed, released, lastDown;
    };

    void connect(int deviceIndex);
    void disconnect(SDL_JoystickID id);
    Pad* padWith(SDL_JoystickID id, bool controller);
    void sendRumble(Pad& pad);
    void readPad(Pad& pad, engine::PadSample& out) const;

    std::array<Pad, engine::padSlots> pads_{};
    std::bitset<engine::keyCount> keysDown_, keysPressed_, keysReleased_, keysRepeated_;
    std::vector<engine::PadEvent> padEvents_;
    bool focusLost_ = false, quit_ = false;
};

} // namespace platform
