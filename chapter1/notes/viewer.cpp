/*
 * Fits the shared notes viewer to this chapter by giving it the page list, the found test, a sound
 * and a depth, and swaps it with the pause menu.
 */
#include "chapter1/notes/viewer.hpp"

#include "chapter1/notes/notes.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/pause.hpp"

#include "assets/shell/sfx.hpp"

namespace chapter1 {

VORSA_OBJECT(CH1_notesHANDLER);

std::span<const engine::Type> CH1_notesHANDLER::pages() const { return notePages(); }

bool CH1_notesHANDLER::found(std::size_t page) const {
    return noteFound(world(), notePages()[page]);
}

engine::SoundId CH1_notesHANDLER::pageSound() const { return sfx_menusel; }

void CH1_notesHANDLER::created() {
    depth = viewerDepth;
    kit::notesViewer::created();
}

void CH1_notesHANDLER::step() {
    depth = viewerDepth;
    kit::notesViewer::step();
}

void CH1_notesHANDLER::leave() {
    auto& w = world();
    w.destroy<CH1_plainBlack>();
    // Only the pause menu is woken here, not everything as when a note closes, so the game behind
    // it stays still.
    w.activate<CH1_pauseHANDLER>();
    destroy();
}

void openNotesViewer(engine::Instance& pauseMenu) {
    auto& w = pauseMenu.world();
    pauseMenu.deactivate();
    w.create<CH1_plainBlack>();
    w.create<CH1_notesHANDLER>().reading = 1;
    w.input().clear();
}

} // namespace chapter1
