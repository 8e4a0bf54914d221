/*
 * Runs the notes book opened from the pause menu. openNotesViewer() puts the menu to sleep and
 * lays the black backdrop under a new reader; leave() undoes this by removing the backdrop, waking
 * the menu and destroying the reader.
 */
#include "chapter2/notes/viewer.hpp"

#include "chapter2/notes/notes.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/pause.hpp"

#include "shell/text.hpp"

#include "assets/chapter2/sfx.hpp"

namespace chapter2 {

namespace {

/// The bodies' clipping is read only where it lies: its page holds one line of the UI text.
constexpr std::size_t clippingPage = 17;
constexpr int clippingText = 8;

} // namespace

VORSA_OBJECT(CH2_notesHANDLER);

std::span<const engine::Type> CH2_notesHANDLER::pages() const { return notePages(); }

bool CH2_notesHANDLER::found(std::size_t page) const {
    return noteFound(world(), notePages()[page]);
}

engine::SoundId CH2_notesHANDLER::pageSound() const { return sfx_CH2_menusel; }

// Other pages keep what they have. The default text colour is set as well, so no other page's
// colour carries over.
void CH2_notesHANDLER::ownPage(std::size_t page) {
    if (page != clippingPage) return;
    lines = 1;
    loreText = shell::LOC_gimmeUIText(world(), clippingText);
    textColour = kit::NotePage{}.textColour;
}

void CH2_notesHANDLER::created() {
    depth = readerDepth;
    kit::notesViewer::created();
}

void CH2_notesHANDLER::step() {
    depth = readerDepth;
    kit::notesViewer::step();
}

void CH2_notesHANDLER::leave() {
    auto& w = world();
    w.destroy<CH2_plainBlack>();
    w.activate<CH2_pauseHANDLER>();
    destroy();
}

void openNotesViewer(engine::Instance& pauseMenu) {
    auto& w = pauseMenu.world();
    pauseMenu.deactivate();
    w.create<CH2_plainBlack>();
    w.create<CH2_notesHANDLER>().reading = 1;
    // Drops the press that chose the menu row, so the new reader does not act on it too.
    w.input().clear();
}

} // namespace chapter2
