/*
 * Binds the prologue's eight notes to the kit's note and book code. One table, notes(), holds a
 * row for each note type, and the lookup, the found test, the pick-up binding and the pause menu's
 * book all go through it. Whether a note is taken is kept in CH2PState, not in the note object:
 * the binding hands out the flag to be written, and noteFound reads it back.
 */
#include "chapter2/prologue/notes.hpp"

#include "chapter2/prologue/john.hpp"
#include "chapter2/prologue/names.hpp"
#include "chapter2/prologue/overlays.hpp"
#include "chapter2/prologue/pause.hpp"

#include "shell/text.hpp"

#include "assets/chapter2/prologue.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/hub/rooms.hpp"

namespace chapter2::prologue {

namespace {

using engine::Type;
using shell::Note;
using S = CH2PState;
// Only the basement's row passes a colour; the other seven leave that last cell out.
constexpr engine::Colour darkRed = 128;

} // namespace

const kit::NoteBook<NoteInfo>& notes() {
    // Names the state type once for all rows and passes on however many cells a row has, which
    // lets the colour be optional.
    const auto row = [](auto... cell) { return kit::noteRow<CH2PState>(cell...); };
    // The fourth cell counts from 0 in row order: the tomb's 1 is page 2 of the viewer. The flags
    // are member pointers, so a row fits whichever CH2PState it is applied to.
    static const kit::NoteBook<NoteInfo> book{
        {
            row(Type::of<CH2P_lore_rott>(), &S::CH2P_LORE_ROTT, Note::UNLOCK_CH2P_LORE_ROTT, 0, 34,
                36),
            row(Type::of<CH2P_lore_tomb>(), &S::CH2P_LORE_TOMB, Note::UNLOCK_CH2P_LORE_TOMB, 1, 34,
                37),
            row(Type::of<CH2P_lore_churchEntrance>(), &S::CH2P_LORE_CHURCHENTRANCE,
                Note::UNLOCK_CH2P_LORE_CHURCHENTRANCE, 2, 30, 26),
            row(Type::of<CH2P_lore_chalice>(), &S::CH2P_LORE_CHALICE,
                Note::UNLOCK_CH2P_LORE_CHALICE, 3, 40, 37),
            row(Type::of<CH2P_lore_killRoom01>(), &S::CH2P_LORE_KILLROOM01,
                Note::UNLOCK_CH2P_LORE_KILLROOM01, 4, 33, 28),
            row(Type::of<CH2P_lore_killRoom02>(), &S::CH2P_LORE_KILLROOM02,
                Note::UNLOCK_CH2P_LORE_KILLROOM02, 5, 36, 32),
            row(Type::of<CH2P_lore_killRoom03>(), &S::CH2P_LORE_KILLROOM03,
                Note::UNLOCK_CH2P_LORE_KILLROOM03, 6, 45, 37),
            // The basement's page reads in old blood.
            row(Type::of<CH2P_lore_basement>(), &S::CH2P_LORE_BASEMENT,
                Note::UNLOCK_CH2P_LORE_BASEMENT, 7, 34, 25, darkRed),
        },
        Note::UNLOCK_CH2P_LORE_ROTT};
    return book;
}

const NoteInfo* noteInfo(engine::Type note) { return notes().row(note); }

namespace {
// A type derived from CH2P_loreNote needs a row in notes(); without one noteInfo gives null and
// this test turns false for it.
const shell::Covers covered{"the prologue's notes", engine::Type::of<CH2P_loreNote>(),
                            [](engine::Type t) { return noteInfo(t) != nullptr; }};
} // namespace

bool noteFound(const engine::World& world, engine::Type note) {
    return kit::foundInPlay(const_cast<engine::World&>(world).state<CH2PState>(), noteInfo(note));
}

const kit::NoteBinding& noteBinding() {
    static const kit::NoteBinding binding{
        .player = engine::Type::of<CH2P_john>(),
        .textChapter = shell::textPrologue,
        .viewer = engine::Type::of<CH2P_notesHANDLER>(),
        .backdrop = engine::Type::of<CH2P_plainBlack>(),
        .notesRoom = rm_ZQ_CH2Notes,
        .pickup = sfx_CH2P_itempickup,
        .readingDepth = readerDepth,
        .found = [](engine::World& w, engine::Type note) -> int& {
            // A reference into the play's state, not a copy, so writing to it marks the note as
            // taken.
            return kit::flagOfNote(ch2p(w), noteInfo(note));
        },
    };
    return binding;
}

void CH2P_loreNote::created() {
    depth = 0;
    BookNote::created();
}

void CH2P_loreNote::lie() { holdPicture(*this, spr_CH2_lore); }

void CH2P_loreNote::afterTaking() { addScore(world(), notePoints); }

void CH2P_lore_basement::created() {
    auto& w = world();
    // All three conditions must hold for the page to go. With the demon unbeaten it vanishes from
    // the basement, yet it stays in the notes room or while the viewer is open, where the flag is
    // not asked for. The return skips the base set-up for a page already destroyed.
    if (w.room() != rm_ZQ_CH2Notes && ch2p(w).CH2P_FINALDEMON == 0 &&
        !w.exists<CH2P_notesHANDLER>()) {
        destroy();
        return;
    }
    CH2P_loreNote::created();
}

const kit::PauseBook& CH2P_notesHANDLER::book() const {
    // The book is built once, but pages and found are functions, so what has been taken is looked
    // up in the world and not fixed here.
    static const kit::PauseBook pauseBook{
        .pages = [] { return notes().pages(); },
        .found = &noteFound,
        .pageSound = sfx_CH2P_menusel,
        .backdrop = engine::Type::of<CH2P_plainBlack>(),
        .pauseMenu = engine::Type::of<CH2P_pauseHANDLER>(),
        .depth = readerDepth,
    };
    return pauseBook;
}

void openNotesViewer(engine::Instance& pauseMenu) {
    kit::openPauseBook(pauseMenu, engine::Type::of<CH2P_notesHANDLER>(),
                       engine::Type::of<CH2P_plainBlack>());
}

VORSA_OBJECT(CH2P_loreNote);
VORSA_OBJECT(CH2P_lore_rott);
VORSA_OBJECT(CH2P_lore_tomb);
VORSA_OBJECT(CH2P_lore_churchEntrance);
VORSA_OBJECT(CH2P_lore_chalice);
VORSA_OBJECT(CH2P_lore_killRoom01);
VORSA_OBJECT(CH2P_lore_killRoom02);
VORSA_OBJECT(CH2P_lore_killRoom03);
VORSA_OBJECT(CH2P_lore_basement);
VORSA_OBJECT(CH2P_notesHANDLER);

} // namespace chapter2::prologue
