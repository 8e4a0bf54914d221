#pragma once
// The twenty notes of chapter 1: sixteen pages of the house's story and four pictures. John
// takes one by walking into it; it is then counted for this play and for good, the world stops,
// and the note is read full screen until he closes it. A taken note does not come back in this
// play, except where a notes viewer creates it to borrow its page.

#include "chapter1/state.hpp"

#include "kit/lore_note.hpp"
#include "kit/note_book.hpp"

#include "shell/hooks.hpp"
#include "shell/state.hpp"

#include "engine/asset_id.hpp"
#include "engine/object.hpp"

#include <span>
#include <string_view>

namespace chapter1 {

struct CH1_john;

/// What may stand between John and a note, or between the cross and a cursed prop.
enum class Blocker : std::uint8_t {
    none,
    mike,     ///< the chaser of the woods
    girl,     ///< the girl who haunts the house
    cinegirl, ///< the girl coming at him in the ritual room
};
/// The blocker is in the room now.
bool blocked(const engine::World& world, Blocker blocker);
/// A blocker as the area that brings it gives it: which one it is, and its type.
struct BlockerType {
    Blocker blocker = Blocker::none;
    engine::Type type;
};
/// Every area's blockers, each added from its own file.
shell::HookList<BlockerType>& blockerTypes();

/// One note of the chapter, as the note, the viewers and the cursed props know it: its row of
/// the kit's table, the flag that keeps it taken in this play (in the save), and what holds it
/// back.
struct NoteInfo : kit::StateNoteRow<CH1State> {
    Blocker blocker = Blocker::none;
};

/// What the chapter's notes share: John takes them, over the chapter's backdrop.
const kit::NoteBinding& noteBinding();

/// The page of a note type; null for a type that is no page of the table (the data check fails
/// on a note without one).
const NoteInfo* noteInfo(engine::Type note);

/// A chapter-1 note. Each note type is only a name; what tells them apart is its row in the
/// table of pages (`noteInfo`).
struct CH1_loreNote : kit::BookNote<CH1_loreNote, NoteInfo, &noteInfo, &noteBinding> {
    static constexpr double readingDepth = -7500;
    void lie() override;
    /// John walked into it: unless it is held back, it is taken and opens.
    void take() { kit::loreNote::take(info(), noteBinding()); }
};

// clang-format off
struct CH1_lore_lost : engine::Object<CH1_lore_lost, CH1_loreNote> {};
struct CH1_lore_well : engine::Object<CH1_lore_well, CH1_loreNote> {};
struct CH1_lore_tree : engine::Object<CH1_lore_tree, CH1_loreNote> {};
struct CH1_lore_puddles : engine::Object<CH1_lore_puddles, CH1_loreNote> {};
struct CH1_lore_bones : engine::Object<CH1_lore_bones, CH1_loreNote> {};
struct CH1_lore_grave : engine::Object<CH1_lore_grave, CH1_loreNote> {};
struct CH1_lore_ruins : engine::Object<CH1_lore_ruins, CH1_loreNote> {};
struct CH1_lore_shed : engine::Object<CH1_lore_shed, CH1_loreNote> {};
struct CH1_lore_mike : engine::Object<CH1_lore_mike, CH1_loreNote> {};
struct CH1_lore_houseEntrance : engine::Object<CH1_lore_houseEntrance, CH1_loreNote> {};
struct CH1_lore_portrait : engine::Object<CH1_lore_portrait, CH1_loreNote> {};
struct CH1_lore_drawing : engine::Object<CH1_lore_drawing, CH1_loreNote> {};
struct CH1_lore_ducky : engine::Object<CH1_lore_ducky, CH1_loreNote> {};
struct CH1_lore_girlsRoom : engine::Object<CH1_lore_girlsRoom, CH1_loreNote> {};
struct CH1_lore_doll : engine::Object<CH1_lore_doll, CH1_loreNote> {};
struct CH1_lore_crib : engine::Object<CH1_lore_crib, CH1_loreNote> {};
struct CH1_lore_ritualRoom : engine::Object<CH1_lore_ritualRoom, CH1_loreNote> {};
struct CH1_lore_attic : engine::Object<CH1_lore_attic, CH1_loreNote> {};
struct CH1_lore_secret : engine::Object<CH1_lore_secret, CH1_loreNote> {};
// clang-format on

/// The last note: closing it takes John through the mirror to the master bedroom.
struct CH1_lore_mirror : engine::Object<CH1_lore_mirror, CH1_loreNote> {
    static constexpr double arriveX = 800, arriveY = 452;
    void afterClosing() override;
};

/// The twenty, in the order of the viewers' pages 1 to 20; the notes file keeps them in an
/// order of its own, from the shed's on.
const kit::NoteBook<NoteInfo>& notes();

/// The seventeen notes of the house's story (all but the first, the secret and the mirror's)
/// have been taken in this play: the secret note waits on the landing for it.
bool storyNotesTaken(const engine::World& world);

/// The note has been taken in this play.
bool noteFound(const engine::World& world, engine::Type note);

} // namespace chapter1
