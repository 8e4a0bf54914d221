/*
 * Describes the chapter's notes book as a table of settings and leaves the opening and running of
 * it to the kit.
 */
#include "chapter1/notes_viewer.hpp"

#include "chapter1/notes.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/pause.hpp"

#include "assets/shell/sfx.hpp"

namespace chapter1 {

VORSA_OBJECT(CH1_notesHANDLER);

const kit::PauseBook& CH1_notesHANDLER::book() const {
    static const kit::PauseBook pauseBook{
        .pages = [] { return notes().pages(); },
        .found = &noteFound,
        .pageSound = sfx_menusel,
        .backdrop = engine::Type::of<CH1_plainBlack>(),
        .pauseMenu = engine::Type::of<CH1_pauseHANDLER>(),
        .depth = viewerDepth,
    };
    return pauseBook;
}

// The backdrop type is named both here and in book(), so change the two together.
void openNotesViewer(engine::Instance& pauseMenu) {
    kit::openPauseBook(pauseMenu, engine::Type::of<CH1_notesHANDLER>(),
                       engine::Type::of<CH1_plainBlack>());
}

} // namespace chapter1
