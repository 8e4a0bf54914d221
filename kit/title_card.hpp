#pragma once
// The cards that fill the screen between two stretches of a story: the name of the place the
// player comes to, or the date of the day that begins. A card shows its picture (its second
// frame for Japanese words) for a count of steps and then moves the story on.

#include "engine/object.hpp"

namespace kit {

struct titleCard : engine::Object<titleCard> {
    engine::SpriteId art{};
    /// The picture's second frame holds its Japanese words; a card cut in letters of no
    /// language has one frame for both.
    bool japaneseFrame = true;
    /// Steps shown, counted at the start of each of its steps: 1 in its first.
    int t = 0;
    /// The step in which the story moves on.
    int turnsAt = 0;

    /// The frame of the text language now.
    int shownFrame() const;
    void step() override;
    void draw() override;
    /// What the card moves on to, in its last step.
    virtual void turned() {}
};

/// The card of a new day: its date for six seconds, and then the morning in the player's room.
struct dayCard : engine::Object<dayCard, titleCard> {
    static constexpr int shows = 90;
    virtual engine::SpriteId date() const = 0;
    void created() override;
};

} // namespace kit
