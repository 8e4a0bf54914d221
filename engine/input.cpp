/*
 * Turns each step's raw key and pad samples into the held, pressed and released state that game
 * code asks for. update() sends the keyboard and the pad slots through the same Edges::take, then
 * applies focus loss and suppression to the keys alone. The queries only read what the last update
 * left, so it has to run before them in a step. clear() acts between updates and carries its
 * effect into later ones through suppressed_.
 */
#include "engine/input.hpp"

#include <cmath>

namespace engine {

namespace {
bool validSlot(int slot) { return slot >= 0 && slot < padSlots; }
bool validButton(int button) { return button >= 0 && button < static_cast<int>(PadButton::count); }
std::size_t keyIndex(Key k) { return static_cast<std::size_t>(k) % keyCount; }
} // namespace

// A tap has down 0, wentDown 1, wentUp 1 and held 0: this step gets pressed and held, and
// tapRelease is set. With an empty next sample, released becomes 1 from tapRelease and held falls
// to 0.
template <std::size_t N>
void InputState::Edges<N>::take(const std::bitset<N>& down, const std::bitset<N>& wentDown,
                                const std::bitset<N>& wentUp) {
    // A tap held for no step at all: down and up again between two samples.
    const std::bitset<N> tap = wentDown & wentUp & ~down & ~held;
    // Reads held and tapRelease as the last step left them, so it must come before both are
    // overwritten. A key that was not held reports no ordinary release.
    released = (wentUp & ~tap & held) | tapRelease;
    pressed = wentDown;
    held = down | wentDown;
    tapRelease = tap;
}

void InputState::update(const InputFrame& frame) {
    std::bitset<keyCount> down = frame.keysDown;
    if (frame.focusLost) down.reset();
    // Copied first because take() overwrites held, and a focus loss must release what was held
    // before it.
    const std::bitset<keyCount> wasHeld = keys_.held;
    keys_.take(down, frame.keysPressed, frame.keysReleased);
    if (frame.focusLost) {
        // Leaving the window lets go of every key: what was held is released now.
        keys_.released |= wasHeld;
        keys_.held.reset();
        keys_.pressed.reset();
        // The press is dropped here, so its owed release goes too; otherwise a release would
        // follow next step.
        keys_.tapRelease.reset();
    }
    // A cleared key stays up until it is pressed again.
    suppressed_ &= ~keys_.pressed;
    // Letting go also ends suppression, and silently: held was masked to 0, so take() finds
    // nothing to release.
    suppressed_ &= keys_.held;
    keys_.held &= ~suppressed_;
    keys_.released &= ~suppressed_;
    repeated_ = frame.keysRepeated & ~suppressed_;

    for (std::size_t s = 0; s < static_cast<std::size_t>(padSlots); ++s) {
        const PadSample& pad = frame.pads[s];
        // An unplugged pad feeds in empty sets, so its held buttons go up without a release of
        // their own.
        pads_[s].take(pad.connected ? pad.down : std::bitset<padButtons>{},
                      pad.connected ? pad.pressed : std::bitset<padButtons>{},
                      pad.connected ? pad.released : std::bitset<padButtons>{});
        samples_[s] = pad;
    }
}

bool InputState::held(Key k) const { return keys_.held[keyIndex(k)]; }
bool InputState::pressed(Key k) const { return keys_.pressed[keyIndex(k)]; }
bool InputState::released(Key k) const { return keys_.released[keyIndex(k)]; }
bool InputState::repeated(Key k) const { return repeated_[keyIndex(k)]; }
bool InputState::anyKeyPressed() const { return keys_.pressed.any(); }

void InputState::clear() {
    // Added to, not assigned: keys suppressed earlier are already masked out of held and would be
    // forgotten.
    suppressed_ |= keys_.held;
    keys_.held.reset();
    keys_.pressed.reset();
    keys_.released.reset();
    keys_.tapRelease.reset();
    repeated_.reset();
}

bool InputState::padConnected(int slot) const {
    return validSlot(slot) && samples_[static_cast<std::size_t>(slot)].connected;
}

bool InputState::padHeld(int slot, PadButtonIndex button) const {
    return validSlot(slot) && validButton(button) &&
           pads_[static_cast<std::size_t>(slot)].held[static_cast<std::size_t>(button)];
}

bool InputState::padPressed(int slot, PadButtonIndex button) const {
    return validSlot(slot) && validButton(button) &&
           pads_[static_cast<std::size_t>(slot)].pressed[static_cast<std::size_t>(button)];
}

bool InputState::padReleased(int slot, PadButtonIndex button) const {
    return validSlot(slot) && validButton(button) &&
           pads_[static_cast<std::size_t>(slot)].released[static_cast<std::size_t>(button)];
}

double InputState::padAxis(int slot, PadAxis axis) const {
    if (!padConnected(slot)) return 0;
    const auto s = static_cast<std::size_t>(slot);
    const double v = static_cast<double>(samples_[s].axes[static_cast<std::size_t>(axis)]);
    // Values outside the zone are not rescaled: with a zone of 0.2, 0.1 reads 0 and 0.25 stays
    // 0.25.
    return std::fabs(v) < deadZone(slot) ? 0 : v;
}

int InputState::padHat(int slot) const {
    return padConnected(slot) ? samples_[static_cast<std::size_t>(slot)].hat : 0;
}

void InputState::setDeadZone(int slot, double zone) {
    if (validSlot(slot)) deadZones_[static_cast<std::size_t>(slot)] = zone;
}

double InputState::deadZone(int slot) const {
    return validSlot(slot) ? deadZones_[static_cast<std::size_t>(slot)] : 1;
}

std::vector<int> InputState::connectedPads() const {
    std::vector<int> slots;
    for (int s = 0; s < padSlots; ++s)
        if (padConnected(s)) slots.push_back(s);
    return slots;
}

} // namespace engine
