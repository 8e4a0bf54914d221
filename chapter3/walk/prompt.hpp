#pragma once
// The calm walk's way out and its thoughts: the question Escape asks, and the few words John
// thinks in most rooms of his house, some of them aloud.

#include "kit/prompt.hpp"
#include "kit/proximity_text.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// "Leave?": Yes starts the whole game again; No, Escape or start lets John walk on.
struct NDW_exitPrompt : engine::Object<NDW_exitPrompt, kit::yesNoPrompt> {
    const kit::PromptRow& row() const override;
    void yes() override;
};

/// A spot in a room where John stops to think: stepping on it shows the thought, and says it
/// where he says it aloud.
struct NDW_popupTrig : engine::Object<NDW_popupTrig, kit::proximityText> {
    engine::Type text() const override;
    void created() override;
    void step() override;
};

/// The thought of the room John stands in, while he stands on its spot.
struct NDW_popupText : engine::Object<NDW_popupText, kit::proximityLine> {
    const kit::LineRules& rules() const override;
};

} // namespace chapter3
