#pragma once
// A close look of every mode: the full-screen picture of a thing the player stands at (a photo
// pinned up, a painting, a clue scratched on a wall). The prop decides when it shows and goes;
// the picture only says how it looks: its frame held, its scale and its depth, at the room's
// middle.

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace kit {

struct closeLook : engine::Object<closeLook> {
    /// Shows the picture with its frame held, from the room's middle.
    void show(engine::SpriteId picture, double scale, double atDepth);
    void step() override;
    double lookDepth = 0;
};

/// The prop's side: the look of type T at the room's middle with a frame, made only when
/// none stands there. Answers the look.
template <class T> T& lookAt(engine::World& world, int frame) {
    T* look = world.first<T>();
    if (!look) look = &world.create<T>(world.roomWidth() / 2.0, world.roomHeight() / 2.0);
    look->frame = frame;
    return *look;
}

/// The thing the player stands at: while his box is nearer its box than its band (and, for a
/// thing he must turn to, while he does not face down, away from it) its picture stands at the
/// room's middle; in the step he leaves the band every picture of that type goes. It does
/// nothing in a step in which there is no player. One with no picture of its own is the
/// stretch of wall or floor a room places with its scale, as an invisible trigger is.
struct inspectable : engine::Object<inspectable> {
    /// The type of its picture.
    virtual engine::Type picture() const = 0;
    /// px from box to box.
    virtual double band() const = 0;
    /// The picture shows only while he is not facing down.
    virtual bool facingAway() const { return false; }
    void created() override;
    void step() override;
    void draw() override {}
};

} // namespace kit
