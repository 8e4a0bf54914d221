#pragma once
// What game code asks of the keys and pads in a step: held, pressed and released, the sticks
// and the hat. Built from the platform's samples, one InputFrame a step.
//
// A tap that began and ended between two steps counts as pressed and held in the first and as
// released in the next, so no press is ever lost to a slow step.

#include "engine/input_frame.hpp"

#include <array>
#include <bitset>
#include <vector>

namespace engine {

/// The pad buttons as game code names them; -1 ("no button yet") is never down.
using PadButtonIndex = int;

class InputState {
public:
    InputState() { deadZones_.fill(0.2); }

    /// Takes the next sample. Called by the world at the start of each step.
    void update(const InputFrame& frame);

    // Keys.
    bool held(Key k) const;
    bool pressed(Key k) const;
    bool released(Key k) const;
    /// The keyboard's own repeat of a held key; never a press.
    bool repeated(Key k) const;
    bool anyKeyPressed() const;

    /// Drops this step's presses and makes every held key count as up until it is pressed
    /// again. Pad buttons and sticks are left as they are.
    void clear();

    // Pads. A slot or button of -1, or outside the range, is never down.
    bool padConnected(int slot) const;
    bool padHeld(int slot, PadButtonIndex button) const;
    bool padPressed(int slot, PadButtonIndex button) const;
    bool padReleased(int slot, PadButtonIndex button) const;
    bool padHeld(int slot, PadButton b) const { return padHeld(slot, static_cast<int>(b)); }
    bool padPressed(int slot, PadButton b) const { return padPressed(slot, static_cast<int>(b)); }
    bool padReleased(int slot, PadButton b) const { return padReleased(slot, static_cast<int>(b)); }
    /// A stick or trigger, -1..1, and 0 inside the slot's dead zone.
    double padAxis(int slot, PadAxis axis) const;
    /// The hat as bits: 1 up, 2 right, 4 down, 8 left.
    int padHat(int slot) const;
    void setDeadZone(int slot, double deadZone);
    double deadZone(int slot) const;

    /// Slots with a pad connected now, lowest first.
    std::vector<int> connectedPads() const;

private:
    template <std::size_t N> struct Edges {
        std::bitset<N> held, pressed, released, tapRelease;
        /// A tap seen last step owes its release to this one.
        void take(const std::bitset<N>& down, const std::bitset<N>& wentDown,
                  const std::bitset<N>& wentUp);
    };

    static constexpr std::size_t padButtons = static_cast<std::size_t>(PadButton::count);

    Edges<keyCount> keys_;
    std::bitset<keyCount> repeated_;
    std::bitset<keyCount> suppressed_; ///< cleared keys that count as up until pressed again
    std::array<Edges<padButtons>, padSlots> pads_{};
    std::array<PadSample, padSlots> samples_{};
    std::array<double, padSlots> deadZones_{};
};

} // namespace engine
