/*
 * Supplies the kit's pause-menu book with chapter 2's pages, found test, sound, backdrop and
 * depth, and replaces the one page that is not read here.
 */
#include "chapter2/notes_viewer.hpp"

#include "chapter2/notes.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/pause.hpp"

#include "shell/text.hpp"

#include "assets/chapter2/sfx.hpp"

namespace chapter2 {

namespace {

/// The bodies' clipping is read only where it lies: its page holds one line of the UI text.
constexpr std::size_t clippingPage = 17;
// Index from 0 into the rows of notes(), where the clipping stands eighteenth; it has to follow
// any change of order there.
constexpr int clippingText = 8;

} // namespace

VORSA_OBJECT(CH2_notesHANDLER);

const kit::PauseBook& CH2_notesHANDLER::book() const {
    static const kit::PauseBook pauseBook{
        .pages = [] { return notes().pages(); },
        .found = &noteFound,
        .pageSound = sfx_CH2_menusel,
        .backdrop = engine::Type::of<CH2_plainBlack>(),
        .pauseMenu = engine::Type::of<CH2_pauseHANDLER>(),
        .depth = readerDepth,
    };
    return pauseBook;
}

// Cuts the clipping to a single line in the default colour and leaves other pages untouched.
void CH2_notesHANDLER::ownPage(std::size_t page) {
    if (page != clippingPage) return;
    lines = 1;
    loreText = shell::LOC_gimmeUIText(world(), clippingText);
    textColour = kit::NotePage{}.textColour;
}

void openNotesViewer(engine::Instance& pauseMenu) {
    kit::openPauseBook(pauseMenu, engine::Type::of<CH2_notesHANDLER>(),
                       engine::Type::of<CH2_plainBlack>());
}

} // namespace chapter2
