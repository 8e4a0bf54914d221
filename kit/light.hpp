#pragma once
// The darknesses of the game. Two kinds of one family lie over a dark room: the darkness that a
// carried light leaves, and the darkness of a camera whose flash lights the room for a moment
// (kit/camera_dark.hpp). Both are children of Darkness, so what asks what the dark hides asks
// once for every kind.
//
// The cone darkness is a black field drawn at seven times its size round the player, with a cone
// of light cut out of it that points the way he last walked. Chapter 1's flashlight and lantern,
// chapter 2's torch from the tunnels, the prologue and chapter 3 all carry one. A mode's darkness
// says what it looks like, at what depth it lies and in which rooms it shows; the following and
// the turning are the same everywhere.
//
//     struct CH2_flashlightOverlay : engine::Object<CH2_flashlightOverlay, kit::ConeDarkness> {
//         double layer() const override { return -7500; }
//         double opacity() const override { return darkHere(world()) ? 1 : 0; }
//     };

#include "engine/object.hpp"

namespace kit {

/// Every darkness of the game: it lies at its mode's depth and goes from room to room.
struct Darkness : engine::Object<Darkness> {
    static constexpr bool persistentByDefault = true;

    /// The depth it takes again every step.
    virtual double layer() const = 0;
};

/// The darkness round a carried light.
struct ConeDarkness : engine::Object<ConeDarkness, Darkness> {
    /// The field is drawn at this scale, so its pixels are a little coarser than the room's.
    static constexpr double fieldScale = 7;

    /// Its opacity in the room it is in now (1 to black out all but the cone, 0 to hide).
    virtual double opacity() const = 0;
    /// Takes its scale and stands at the middle of the player's figure.
    void created() override;
    /// Takes its depth and opacity; gone with the player (a death removes it).
    void step() override;
    /// Follows the middle of the player's figure and turns to the way he last walked; a pose that
    /// is no walk (the cross raised) keeps the last turn.
    void endStep() override;
};

} // namespace kit
