#pragma once
// The notes row of chapter 2's pause menu: a book of the twenty-seven notes, showing those taken
// in this play. Leaving it gives the pause menu back, with the world still stopped.

#include "kit/note_book.hpp"

#include "engine/object.hpp"

namespace chapter2 {

struct CH2_notesHANDLER : engine::Object<CH2_notesHANDLER, kit::pauseNotesViewer> {
    const kit::PauseBook& book() const override;
    void ownPage(std::size_t page) override;
};

/// The pause menu's notes row: the menu steps aside and the book opens over black.
void openNotesViewer(engine::Instance& pauseMenu);

} // namespace chapter2
