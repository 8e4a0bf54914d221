#pragma once
// Words that stand on the screen while the player stands on a spot: John's thought before a
// shut door, the name of a thing he looks at. The spot is a trigger placed in the room that
// makes its text when he steps on it and takes it away when he steps off; the text is an
// unvoiced line of the mode's dialogue file, which some texts show only once the story has
// reached them.

#include "kit/spoken_line.hpp"

#include "engine/object.hpp"

namespace kit {

/// The spot. It does nothing in a step in which there is no player.
struct proximityText : engine::Object<proximityText> {
    /// The type of its text, made at (0, 0).
    virtual engine::Type text() const = 0;
    void step() override;
    void draw() override {}
};

/// The text: a line with no voice and no end of its own, there while its spot holds it.
struct proximityLine : engine::Object<proximityLine, spokenLine> {
    /// Whether the story has reached it; a text that answers false is gone as it is made.
    virtual bool shows() const { return true; }
    void created() override;
};

} // namespace kit
