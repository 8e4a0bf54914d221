#pragma once
// The twenty-seven notes of chapter 2: letters, diaries, a parish register, a newspaper. John
// takes one by walking into it; it is counted for this play (in the save) and for good (in the
// notes file), the world stops and it is read over black until he closes it at its end. Most
// lie where they were left; the cursed props and the demons drop the others.

#include "chapter2/state.hpp"

#include "kit/lore_note.hpp"
#include "kit/note_book.hpp"

#include "engine/asset_id.hpp"
#include "engine/object.hpp"

#include <span>

namespace chapter2 {

/// One note of the chapter: its row of the kit's table and the flag that keeps it taken in
/// this play.
using NoteInfo = kit::StateNoteRow<CH2State>;

const kit::NoteBinding& noteBinding();

/// The page of a note type; null for a type that is no page of the table (the data check fails
/// on a note without one).
const NoteInfo* noteInfo(engine::Type note);

/// A chapter-2 note. A note type is a name; its row in the table of pages tells it apart, and
/// the few notes with a rule of their own override a hook (Garcia's letter, its page).
struct CH2_loreNote : kit::BookNote<CH2_loreNote, NoteInfo, &noteInfo, &noteBinding> {
    /// While read, in front of the backdrop and behind the scanlines.
    static constexpr double readingDepth = -9750;
    void lie() override;
};

// clang-format off
struct CH2_lore_tutorial : engine::Object<CH2_lore_tutorial, CH2_loreNote> {};
struct CH2_lore_treeDeer : engine::Object<CH2_lore_treeDeer, CH2_loreNote> {};
struct CH2_lore_B3 : engine::Object<CH2_lore_B3, CH2_loreNote> {};
struct CH2_lore_B2 : engine::Object<CH2_lore_B2, CH2_loreNote> {};
struct CH2_lore_mazeDemon : engine::Object<CH2_lore_mazeDemon, CH2_loreNote> {};
struct CH2_lore_mistDemon : engine::Object<CH2_lore_mistDemon, CH2_loreNote> {};
struct CH2_lore_C3 : engine::Object<CH2_lore_C3, CH2_loreNote> {};
struct CH2_lore_c1demon : engine::Object<CH2_lore_c1demon, CH2_loreNote> {};
struct CH2_lore_stalker : engine::Object<CH2_lore_stalker, CH2_loreNote> {};
struct CH2_lore_outsideChurch : engine::Object<CH2_lore_outsideChurch, CH2_loreNote> {};
struct CH2_lore_scarecrow : engine::Object<CH2_lore_scarecrow, CH2_loreNote> {};
struct CH2_lore_churchIntB3 : engine::Object<CH2_lore_churchIntB3, CH2_loreNote> {};
struct CH2_lore_churchIntA3 : engine::Object<CH2_lore_churchIntA3, CH2_loreNote> {};
struct CH2_lore_churchIntA2 : engine::Object<CH2_lore_churchIntA2, CH2_loreNote> {};
struct CH2_lore_churchIntB1 : engine::Object<CH2_lore_churchIntB1, CH2_loreNote> {};
struct CH2_lore_churchBasement01 : engine::Object<CH2_lore_churchBasement01, CH2_loreNote> {};
struct CH2_lore_tunn_E : engine::Object<CH2_lore_tunn_E, CH2_loreNote> {};
struct CH2_lore_tunn_NW : engine::Object<CH2_lore_tunn_NW, CH2_loreNote> {};
/// Taken, it calls a thrall out of the dark behind John.
struct CH2_lore_tunn_secret : engine::Object<CH2_lore_tunn_secret, CH2_loreNote> {
    void afterTaking() override;
};
struct CH2_lore_tunn_secret2 : engine::Object<CH2_lore_tunn_secret2, CH2_loreNote> {};
struct CH2_lore_karen : engine::Object<CH2_lore_karen, CH2_loreNote> {};
struct CH2_lore_reminder : engine::Object<CH2_lore_reminder, CH2_loreNote> {};
// clang-format on

/// Her words on the ritual room's gate: as John takes them in, one of her thralls steps out
/// beside the far gate, held with the rest of the world until he has read them (the tunnels'
/// thralls answer both notes).
struct CH2_lore_ritualGates : engine::Object<CH2_lore_ritualGates, CH2_loreNote> {
    void afterTaking() override;
};

/// Father Garcia's confession in the box: the church's music comes up as it is opened, and
/// closing it sends John on into the shalt room.
struct CH2_lore_confession : engine::Object<CH2_lore_confession, CH2_loreNote> {
    static constexpr double arriveX = 483, arriveY = 845;
    void afterTaking() override;
    void afterClosing() override;
};

/// Garcia's last letter, on John's table at the end: what it says depends on what John did,
/// and closing it ends the chapter's play. After the third ending there is no letter.
struct CH2_lore_garcia : engine::Object<CH2_lore_garcia, CH2_loreNote> {
    kit::NoteRow page() const override;
    void created() override;
    void afterTaking() override;
    void afterClosing() override;
};

/// John's own page, pinned up on the kitchen wall: it is taken from below, where he can reach,
/// so its box lies 68 px above its picture.
struct CH2_lore_john : engine::Object<CH2_lore_john, CH2_loreNote> {
    static constexpr double raisedBy = 68;
    void created() override;
};

/// The notes in the order of the pages of the viewers, 1 to 27 (the reminder last); the save
/// and the notes file keep them in the order of their flags, from the tutorial's on.
const kit::NoteBook<NoteInfo>& notes();
/// The note has been taken in this play.
bool noteFound(const engine::World& world, engine::Type note);

} // namespace chapter2
