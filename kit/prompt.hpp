#pragma once
// The question with two answers that holds the player until he gives one: "Leave?" at the car's
// door, at the clinic's and the daycare's, at the end of the calm walk. The question stands in
// a box low on the screen with Yes and No under it and a cross before the answer chosen; Yes
// does what its prompt is for, No lets the player go. A prompt is a row of PromptRow (its
// question, its box, its colours and cursor) and its Yes.

#include "kit/spoken_line.hpp"

#include "engine/object.hpp"

#include <string>
#include <string_view>

namespace kit {

inline constexpr engine::Colour promptGrey = 128 | 128 << 8 | 128 << 16;

struct PromptRow {
    std::string_view question, japaneseQuestion;
    engine::Colour colour = promptGrey;
    /// Unset: the kit's one- and two-row box.
    engine::SpriteId box{};
    /// Unset: the kit's gold cross.
    engine::SpriteId cursor{};
    double cursorScale = 1;
    /// px the cursor hangs below the answers' row.
    double cursorDrop = 0;
    /// Escape or the pad's start button lets the player go without an answer.
    bool closable = false;
    double depth = lineDepth;
    double textY = 844;
};

struct yesNoPrompt : engine::Object<yesNoPrompt> {
    /// The cursor before Yes and before No, from the room's middle, on the answers' row.
    static constexpr double yesX = -175, noX = 90, cursorY = 934;
    /// Japanese rows stand farther apart, and a long question wraps.
    static constexpr double japaneseRows = 82, japaneseWrap = 999;

    /// 0 Yes, 1 No.
    int sel = 0;
    double cursorX = 0, cursorRowY = cursorY;

    virtual const PromptRow& row() const = 0;
    virtual void yes() = 0;
    /// Holds the player still while it asks; false when it cannot ask now (and is then gone).
    virtual bool hold();
    /// Lets the player go on No.
    virtual void release();

    void created() override;
    void step() override;
    void draw() override;

    /// The whole text as it is drawn: the question and the answers under it.
    std::string text() const;
};

} // namespace kit
