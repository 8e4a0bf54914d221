#pragma once
// The notes row of chapter 1's pause menu: a book of the twenty notes, showing those taken in
// this play. Leaving it gives the pause menu back, with the world still stopped.

#include "kit/notes_viewer.hpp"

#include "engine/object.hpp"

namespace chapter1 {

struct CH1_notesHANDLER : engine::Object<CH1_notesHANDLER, kit::notesViewer> {
    static constexpr double viewerDepth = -8900;

    std::span<const engine::Type> pages() const override;
    bool found(std::size_t page) const override;
    engine::SoundId pageSound() const override;
    void leave() override;
    void created() override;
    void step() override;
};

/// The pause menu's notes row: the menu steps aside and the book opens over black.
void openNotesViewer(engine::Instance& pauseMenu);

} // namespace chapter1
