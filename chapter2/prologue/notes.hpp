#pragma once
// The eight notes of the prologue: a body's last words, a grave's, the church's own, and the
// three pages that lay out the commandment the church must be walked by. John takes one by
// walking into it; it is counted for this play (in the save, worth 20 to the score) and for
// good (in the notes file), the world stops and it is read over black until he closes it. The
// pause menu's book shows those taken in this play; the hub's chapter-2 book, after chapter
// 2's own, every one ever taken.

#include "chapter2/prologue/state.hpp"

#include "kit/lore_note.hpp"
#include "kit/note_book.hpp"

#include "engine/object.hpp"

#include <span>

namespace chapter2::prologue {

/// One note: its row of the kit's table and the flag that keeps it taken in this play.
using NoteInfo = kit::StateNoteRow<CH2PState>;

/// Each note taken adds this to the score.
inline constexpr int notePoints = 20;

const kit::NoteBinding& noteBinding();

/// The row of a note type; null for a type that is no prologue note (the data check fails on a
/// note without one).
const NoteInfo* noteInfo(engine::Type note);

struct CH2P_loreNote : kit::BookNote<CH2P_loreNote, NoteInfo, &noteInfo, &noteBinding> {
    /// A note a prop drops lies at depth 0 whatever its maker's.
    void created() override;
    void lie() override;
    void afterTaking() override;
};

// clang-format off
struct CH2P_lore_rott : engine::Object<CH2P_lore_rott, CH2P_loreNote> {};
struct CH2P_lore_tomb : engine::Object<CH2P_lore_tomb, CH2P_loreNote> {};
struct CH2P_lore_churchEntrance : engine::Object<CH2P_lore_churchEntrance, CH2P_loreNote> {};
struct CH2P_lore_chalice : engine::Object<CH2P_lore_chalice, CH2P_loreNote> {};
struct CH2P_lore_killRoom01 : engine::Object<CH2P_lore_killRoom01, CH2P_loreNote> {};
struct CH2P_lore_killRoom02 : engine::Object<CH2P_lore_killRoom02, CH2P_loreNote> {};
struct CH2P_lore_killRoom03 : engine::Object<CH2P_lore_killRoom03, CH2P_loreNote> {};
// clang-format on
/// The basement's page lies there only once the final demon is beaten.
struct CH2P_lore_basement : engine::Object<CH2P_lore_basement, CH2P_loreNote> {
    void created() override;
};

/// The eight, in the order of the viewers' pages 1 to 8.
const kit::NoteBook<NoteInfo>& notes();
bool noteFound(const engine::World& world, engine::Type note);

/// The notes row of the pause menu: the book of the eight.
struct CH2P_notesHANDLER : engine::Object<CH2P_notesHANDLER, kit::pauseNotesViewer> {
    const kit::PauseBook& book() const override;
};

void openNotesViewer(engine::Instance& pauseMenu);

} // namespace chapter2::prologue
