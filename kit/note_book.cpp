/*
 * Gives notesViewer its pause-menu form: pages and found flags come from book(), and leave()
 * undoes what openPauseBook() set up.
 */
#include "kit/note_book.hpp"

namespace kit {

bool pauseNotesViewer::found(std::size_t page) const {
    return book().found(world(), book().pages()[page]);
}

void pauseNotesViewer::created() {
    depth = book().depth;
    notesViewer::created();
}

void pauseNotesViewer::step() {
    depth = book().depth;
    notesViewer::step();
}

void pauseNotesViewer::leave() {
    auto& w = world();
    w.destroy(book().backdrop);
    w.activate(book().pauseMenu);
    destroy();
}

void openPauseBook(engine::Instance& pauseMenu, engine::Type viewer, engine::Type backdrop) {
    auto& w = pauseMenu.world();
    pauseMenu.deactivate();
    w.create(backdrop, 0, 0);
    // created() sets reading to 0, and the viewer would neither draw nor turn pages unless it is
    // set here afterwards.
    if (auto* book = w.create(viewer, 0, 0))
        if (auto* v = book->as<notesViewer>()) v->reading = 1;
    w.input().clear();
}

VORSA_OBJECT(pauseNotesViewer);

} // namespace kit
