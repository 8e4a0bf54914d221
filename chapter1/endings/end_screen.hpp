#pragma once
// The end of the chapter: the ending's title over the end card, then the epilogue to read, then
// on to chapter 2 in a marathon or back to the hub.

#include "engine/object.hpp"
#include "engine/world.hpp"

#include <array>
#include <string>

namespace chapter1 {

/// What each ending brings to the end screen.
struct EndingCard {
    int SP_flag;   ///< its index among the chapter's endings, 1 to 5
    int firstNote; ///< the epilogue's first notes text line
    int lastNote;  ///< and its last; the lines are joined with nothing between them
    int linesEnglish, linesJapanese;
    int title; ///< the UI text of the first title line; the second follows it
    engine::Colour titleColour, epilogueColour;
};

/// The card of an ending 1 to 5; null for any other.
const EndingCard* endingCard(int ending);

struct CH1_gameOver : engine::Object<CH1_gameOver> {
    static constexpr int window = 20; ///< lines of the epilogue on screen at once
    static constexpr int bonusAfter = 900;

    void created() override;
    void step() override;
    void draw() override;

    int epilogue = 0;
    int scroll = 0;
    int lines = 0;
    int bonusBGM = bonusAfter;
    double pitch = 1;
    std::array<std::string, 5> epilogues;

    bool atEnd() const { return scroll >= lines - window; }

private:
    void firstConfirm();
    void leave();
};

/// Removes everything of chapter 1 that travels from room to room, put away or not.
void removeChapter1Travellers(engine::World& world);

} // namespace chapter1
