#pragma once
// The notes row of chapter 1's pause menu: a book of the twenty notes, showing those taken in
// this play. Leaving it gives the pause menu back, with the world still stopped.

#include "kit/note_book.hpp"

#include "engine/object.hpp"

namespace chapter1 {

struct CH1_notesHANDLER : engine::Object<CH1_notesHANDLER, kit::pauseNotesViewer> {
    static constexpr double viewerDepth = -8900;
    const kit::PauseBook& book() const override;
};

/// The pause menu's notes row: the menu steps aside and the book opens over black.
void openNotesViewer(engine::Instance& pauseMenu);

} // namespace chapter1
