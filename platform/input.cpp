/*
 * Turns SDL's events and device state into one engine::InputFrame per call of sample. handle
 * collects what happens between samples: key and button edges, focus loss, quitting, and pads that
 * come and go, which connect and disconnect place in slots. sample hands these over and clears
 * them, keeps the keys still held, and has readPad poll each open pad and merge its state with the
 * collected edges. Vibration is kept per pad and renewed from sample, so a long vibration lasts
 * only while sample keeps being called.
 */
#include "platform/input.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

using engine::PadButton;

namespace {

// Slots below this are for devices opened as game controllers, those from here on for devices
// opened as plain joysticks.
constexpr int firstJoystickSlot = 4;
constexpr float triggerDown = 0.5f; ///< a trigger pulled past half way counts as its button

// SDL caps one rumble request at about a minute, so a held vibration is asked for again.
constexpr Uint32 rumbleRequestMs = 60000;
// A third of the requested time, so a vibration goes on without a gap even if samples are late by
// some seconds.
constexpr Uint32 rumbleRenewMs = 20000;

// A role's number is also its place in the button bitsets.
constexpr int bit(PadButton b) { return static_cast<int>(b); }

// A game pad's buttons by role, in SDL's order of game controller buttons.
constexpr std::array<std::pair<SDL_GameControllerButton, PadButton>, 15> controllerButtons{{
    {SDL_CONTROLLER_BUTTON_A, PadButton::face1},
    {SDL_CONTROLLER_BUTTON_B, PadButton::face2},
    {SDL_CONTROLLER_BUTTON_X, PadButton::face3},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::face4},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::select},
    {SDL_CONTROLLER_BUTTON_GUIDE, PadButton::guide},
    {SDL_CONTROLLER_BUTTON_START, PadButton::start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::stickL},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::stickR},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::shoulderL},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::shoulderR},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::padUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::padDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::padLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::padRight},
}};

// Gives -1 for an SDL button that has no role in the table; handle then ignores the event.
int controllerButton(Uint8 sdlButton) {
    for (const auto& [from, to] : controllerButtons)
        if (from == sdlButton) return bit(to);
    return -1;
}

// A plain joystick numbers its buttons in the usual order of such pads: four face buttons,
// shoulders, triggers, select, start and the two sticks. Its d-pad is the hat.
constexpr int plainButtons = bit(PadButton::stickR) + 1;

// The raw range is lopsided: -32768 / 32767 is slightly below -1, which the clamp brings back to
// -1.
float axisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// Relies on PadAxis numbering the stick axes before the triggers.
bool isStick(int axis) { return axis <= static_cast<int>(engine::PadAxis::rightY); }

Uint16 motor(double strength) {
    if (!(strength > 0)) return 0; // also NaN
    // Full strength gives 65535; 0.5 gives 32767.5, which rounds to 32768.
    return static_cast<Uint16>(std::lround(std::min(strength, 1.0) * 0xFFFF));
}

} // namespace

Input::Input() = default;

// Must run while SDL's joystick part is still up. The stop request goes out first because it needs
// the open handle. For a game controller the joystick belongs to the controller, so only the
// controller is closed.
Input::~Input() {
    for (auto& pad : pads_) {
        if (!pad.joystick) continue;
        pad.rumble = 0;
        sendRumble(pad);
        if (pad.controller)
            SDL_GameControllerClose(pad.controller);
        else
            SDL_JoystickClose(pad.joystick);
    }
}

// SDL reports a game controller's buttons both as controller events and as raw joystick events,
// numbered differently. Matching the way the pad was opened lets just one of the two count.
Input::Pad* Input::padWith(SDL_JoystickID id, bool controller) {
    for (auto& pad : pads_)
        if (pad.joystick && pad.id == id && (pad.controller != nullptr) == controller) return &pad;
    return nullptr;
}

void Input::connect(int deviceIndex) {
    // An added device is announced by its index, which can shift as devices come and go. The
    // instance id stays with the device, and button and removal events carry it.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const auto& pad : pads_)
        if (pad.joystick && pad.id == id) return; // already ours

    const auto freeSlot = [&](int from, int to) {
        for (int s = from; s < to; ++s)
            if (!pads_[static_cast<std::size_t>(s)].joystick) return s;
        return -1;
    };
    int slot = -1;
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;
    // With all four controller slots taken, slot stays -1 and the device goes on to the joystick
    // branch.
    if (SDL_IsGameController(deviceIndex)) slot = freeSlot(0, firstJoystickSlot);
    if (slot >= 0) {
        controller = SDL_GameControllerOpen(deviceIndex);
        if (controller) joystick = SDL_GameControllerGetJoystick(controller);
    } else {
        // A plain joystick, or a fifth game pad: it is read as a joystick.
        slot = freeSlot(firstJoystickSlot, engine::padSlots);
        if (slot >= 0) joystick = SDL_JoystickOpen(deviceIndex);
    }
    // No free slot, or the device would not open; nothing has been stored yet, so the slots are
    // unchanged.
    if (!joystick) return;

    auto& pad = pads_[static_cast<std::size_t>(slot)];
    // The dead zone belongs to the slot and outlives the reset, which clears any button state and
    // vibration left from an earlier pad.
    const float deadZone = pad.deadZone;
    pad = Pad{};
    pad.deadZone = deadZone;
    pad.controller = controller;
    pad.joystick = joystick;
    pad.id = SDL_JoystickInstanceID(joystick);
    padEvents_.push_back({engine::PadEvent::Kind::connected, slot});
}

void Input::disconnect(SDL_JoystickID id) {
    for (std::size_t slot = 0; slot < pads_.size(); ++slot) {
        auto& pad = pads_[slot];
        if (!pad.joystick || pad.id != id) continue;
        if (pad.controller)
            SDL_GameControllerClose(pad.controller);
        else
            SDL_JoystickClose(pad.joystick);
        const float deadZone = pad.deadZone; // the slot keeps it for the next pad
        // The reset marks the slot empty and forgets lastDown, so buttons held at that moment give
        // no release; the disconnected event stands for them.
        pad = Pad{};
        pad.deadZone = deadZone;
        padEvents_.push_back({engine::PadEvent::Kind::disconnected, static_cast<int>(slot)});
    }
}

void Input::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int code = e.key.keysym.scancode;
        // Scancode 0 is SDL's unknown key, and the upper bound keeps the code within the key
        // bitsets.
        if (code <= 0 || code >= engine::keyCount) break;
        const auto k = static_cast<std::size_t>(code);
        if (e.type == SDL_KEYUP) {
            // A release counts only for a key known to be down. A key already let go by a loss of
            // focus is thus not released a second time when its own event comes later.
            if (keysDown_[k]) keysReleased_[k] = true;
            keysDown_[k] = false;
        } else if (e.key.repeat) {
            // A repeat from holding the key sets only its own flag, so keysPressed_ keeps to real
            // presses.
            keysRepeated_[k] = true;
        } else {
            keysDown_[k] = true;
            keysPressed_[k] = true;
        }
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            focusLost_ = true;
            // Held keys are reported as released, since their own release may happen while another
            // window has the keyboard. The copy has to come before keysDown_ is cleared.
            keysReleased_ |= keysDown_;
            keysDown_.reset();
        }
        break;
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_JOYDEVICEADDED:
        connect(e.jdevice.which);
        break;
    case SDL_JOYDEVICEREMOVED:
        disconnect(e.jdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto* pad = padWith(e.cbutton.which, true)) {
            // Only edges are noted here; whether the button is down is polled in readPad. A tap
            // shorter than a step thus still shows as pressed and released.
            if (const int b = controllerButton(e.cbutton.button); b >= 0)
                (e.type == SDL_CONTROLLERBUTTONDOWN ? pad->pressed : pad->released)[b] = true;
        }
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        // The raw button number is used directly as the role's bit, so numbers past the usual
        // layout are dropped.
        if (auto* pad = padWith(e.jbutton.which, false); pad && e.jbutton.button < plainButtons)
            (e.type == SDL_JOYBUTTONDOWN ? pad->pressed : pad->released)[e.jbutton.button] = true;
        break;
    default:
        break;
    }
}

void Input::readPad(Pad& pad, engine::PadSample& out) const {
    out.connected = true;
    if (pad.controller) {
        for (const auto& [from, to] : controllerButtons)
            out.down[bit(to)] = SDL_GameControllerGetButton(pad.controller, from) != 0;
        // The axis number is handed to SDL unchanged, so PadAxis must keep SDL's order of
        // controller axes.
        for (int a = 0; a < static_cast<int>(engine::PadAxis::count); ++a)
            out.axes[static_cast<std::size_t>(a)] = axisValue(
                SDL_GameControllerGetAxis(pad.controller, static_cast<SDL_GameControllerAxis>(a)));
        // A controller's d-pad arrives as buttons, so the hat is built from them: up (1) and right
        // (2) together give 3. The joystick branch goes the other way, from hat to buttons, so
        // both kinds of pad fill both fields.
        out.hat =
            static_cast<std::uint8_t>((out.down[bit(PadButton::padUp)] ? SDL_HAT_UP : 0) |
                                      (out.down[bit(PadButton::padRight)] ? SDL_HAT_RIGHT : 0) |
                                      (out.down[bit(PadButton::padDown)] ? SDL_HAT_DOWN : 0) |
                                      (out.down[bit(PadButton::padLeft)] ? SDL_HAT_LEFT : 0));
    } else {
        const int buttons = std::min(SDL_JoystickNumButtons(pad.joystick), plainButtons);
        // Buttons the device does not have are not asked for and keep the sample's initial state.
        for (int b = 0; b < buttons; ++b) out.down[b] = SDL_JoystickGetButton(pad.joystick, b);
        const int axes =
            std::min(SDL_JoystickNumAxes(pad.joystick), static_cast<int>(engine::PadAxis::count));
        for (int a = 0; a < axes; ++a)
            out.axes[static_cast<std::size_t>(a)] = axisValue(SDL_JoystickGetAxis(pad.joystick, a));
        out.hat = SDL_JoystickNumHats(pad.joystick) > 0 ? SDL_JoystickGetHat(pad.joystick, 0) : 0;
        out.down[bit(PadButton::padUp)] = (out.hat & SDL_HAT_UP) != 0;
        out.down[bit(PadButton::padRight)] = (out.hat & SDL_HAT_RIGHT) != 0;
        out.down[bit(PadButton::padDown)] = (out.hat & SDL_HAT_DOWN) != 0;
        out.down[bit(PadButton::padLeft)] = (out.hat & SDL_HAT_LEFT) != 0;
    }
    // Only for controllers, where the triggers are axes; a plain joystick's triggers were already
    // read among its numbered buttons.
    if (pad.controller) {
        out.down[bit(PadButton::triggerL)] =
            out.axes[static_cast<int>(engine::PadAxis::triggerL)] > triggerDown;
        out.down[bit(PadButton::triggerR)] =
            out.axes[static_cast<int>(engine::PadAxis::triggerR)] > triggerDown;
    }
    for (int a = 0; a < static_cast<int>(engine::PadAxis::count); ++a) {
        auto& v = out.axes[static_cast<std::size_t>(a)];
        // Each stick axis is judged alone and not rescaled: with a dead zone of 0.2, 0.15 becomes
        // 0 while 0.25 stays 0.25. Triggers are left as read.
        if (isStick(a) && std::fabs(v) < pad.deadZone) v = 0;
    }
    // Buttons that come from axes and the hat have no events of their own; a change since the
    // last sample is their press or release.
    out.pressed = pad.pressed | (out.down & ~pad.lastDown);
    // The collected events and the change since the last sample are joined, so a press seen by
    // both still sets one bit. A trigger going from 0.6 to 0.3 shows here as a release.
    out.released = pad.released | (~out.down & pad.lastDown);
}

// Handing over empties the collected edges, so a second call straight after would miss them; call
// it once per step, after the step's events went through handle.
engine::InputFrame Input::sample() {
    engine::InputFrame frame;
    frame.keysDown = keysDown_;
    frame.keysPressed = keysPressed_;
    frame.keysReleased = keysReleased_;
    frame.keysRepeated = keysRepeated_;
    frame.focusLost = focusLost_;
    frame.quitRequested = quit_;
    frame.screenshotKey = keysPressed_[static_cast<std::size_t>(engine::Key::f12)];
    frame.padEvents = std::move(padEvents_);
    // A moved-from vector has no promised content, so it is cleared to be surely empty.
    padEvents_.clear();
    keysPressed_.reset();
    keysReleased_.reset();
    keysRepeated_.reset();
    focusLost_ = false;
    quit_ = false;

    const Uint32 now = SDL_GetTicks();
    for (std::size_t slot = 0; slot < pads_.size(); ++slot) {
        auto& pad = pads_[slot];
        if (!pad.joystick) continue;
        readPad(pad, frame.pads[slot]);
        // Has to follow readPad, which compares against the state of the sample before.
        pad.lastDown = frame.pads[slot].down;
        pad.pressed.reset();
        pad.released.reset();
        // The unsigned difference stays right when SDL's millisecond counter wraps: sent at
        // 0xFFFFFFF0 and now 0x10 gives 32.
        if (pad.rumble > 0 && now - pad.rumbleSent >= rumbleRenewMs) sendRumble(pad);
    }
    return frame;
}

void Input::sendRumble(Pad& pad) {
    const Uint16 m = motor(pad.rumble);
    // A strength of zero is sent with no duration, which stops the motors at once.
    SDL_JoystickRumble(pad.joystick, m, m, m ? rumbleRequestMs : 0);
    pad.rumbleSent = SDL_GetTicks();
}

void Input::rumble(int slot, double strength) {
    if (!connected(slot)) return;
    auto& pad = pads_[static_cast<std::size_t>(slot)];
    // NaN fails the comparison and becomes 0, so sample does not renew it.
    pad.rumble = strength > 0 ? std::min(strength, 1.0) : 0.0;
    sendRumble(pad);
}

// Works on an empty slot too: connect keeps the value for the pad that arrives later. NaN and
// negative values turn the dead zone off.
void Input::setDeadZone(int slot, double deadZone) {
    if (slot < 0 || slot >= engine::padSlots) return;
    pads_[static_cast<std::size_t>(slot)].deadZone =
        deadZone > 0 ? static_cast<float>(std::min(deadZone, 1.0)) : 0.0f;
}

bool Input::connected(int slot) const {
    return slot >= 0 && slot < engine::padSlots &&
           pads_[static_cast<std::size_t>(slot)].joystick != nullptr;
}

std::string Input::padDescription(int slot) const {
    if (!connected(slot)) return {};
    const auto& pad = pads_[static_cast<std::size_t>(slot)];
    if (pad.controller) {
        // SDL allocates this text, so it is copied and freed. Without a mapping, the description
        // below is used instead.
        char* mapping = SDL_GameControllerMapping(pad.controller);
        if (mapping) {
            std::string text(mapping);
            SDL_free(mapping);
            return text;
        }
    }
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(pad.joystick), guid, sizeof guid);
    const char* name = SDL_JoystickName(pad.joystick);
    // SDL may have no name for the device, and a string must not be built from a null pointer.
    return std::string(guid) + "," + (name ? name : "joystick") + ", plain joystick";
}

} // namespace platform
