#pragma once
// The forty-four notes of chapter 3: letters, a flyer, reports, diaries, a child's drawings. John
// takes one by walking into it; it is counted for this play (in the save) and for good (in the
// notes file), the world stops and it is read over black until he closes it at its end. Most lie
// where they were left and a few come only on their day or after a deed; the cursed props and the
// beaten demons drop the others. While the lights of the apartments are out, the notes that want
// light cannot be taken. The pause menu's book shows those taken in this play; the hub's book
// every one ever taken.

#include "chapter3/core/state.hpp"

#include "kit/lore_note.hpp"
#include "kit/note_book.hpp"

#include "engine/object.hpp"

#include <span>

namespace chapter3 {

/// One note: its row of the kit's table, the flag that keeps it taken in this play, whether it
/// wants the lights on to be taken, and when it is not there at all.
struct NoteInfo : kit::StateNoteRow<CH3State> {
    bool lightsOn = false;
    /// The note lies elsewhere today, or not yet (null: always there until taken).
    bool (*absent)(const CH3State&) = nullptr;
};

const kit::NoteBinding& noteBinding();

struct CH3_loreNote : engine::Object<CH3_loreNote, kit::loreNote> {
    /// Its page, found as it is made (a note without one is gone at once).
    const NoteInfo& info() const { return *info_; }
    void created() override;
    void step() override;
    void draw() override { drawNote(); }
    /// What its area's closing fill brings on, if any.
    void afterClosing() override;

private:
    const NoteInfo* info_ = nullptr;
};

// clang-format off
struct lore_garciaLetter1 : engine::Object<lore_garciaLetter1, CH3_loreNote> {};
struct lore_reminder : engine::Object<lore_reminder, CH3_loreNote> {};
struct lore_garciaLetter2 : engine::Object<lore_garciaLetter2, CH3_loreNote> {};
struct lore_showFlyer : engine::Object<lore_showFlyer, CH3_loreNote> {};
struct lore_clinic01 : engine::Object<lore_clinic01, CH3_loreNote> {};
struct lore_clinic02 : engine::Object<lore_clinic02, CH3_loreNote> {};
struct lore_garciaLetter3 : engine::Object<lore_garciaLetter3, CH3_loreNote> {};
struct lore_Lisa01 : engine::Object<lore_Lisa01, CH3_loreNote> {};
struct lore_Lisa02 : engine::Object<lore_Lisa02, CH3_loreNote> {};
struct lore_INT5A_b : engine::Object<lore_INT5A_b, CH3_loreNote> {};
struct lore_resetElevatorGame : engine::Object<lore_resetElevatorGame, CH3_loreNote> {};
struct lore_Gary01 : engine::Object<lore_Gary01, CH3_loreNote> {};
struct lore_Tiffany01 : engine::Object<lore_Tiffany01, CH3_loreNote> {};
struct lore_elevatorFriend2 : engine::Object<lore_elevatorFriend2, CH3_loreNote> {};
struct lore_elevatorFriend : engine::Object<lore_elevatorFriend, CH3_loreNote> {};
struct lore_forbiddenDoors : engine::Object<lore_forbiddenDoors, CH3_loreNote> {};
struct lore_maint : engine::Object<lore_maint, CH3_loreNote> {};
struct lore_4F : engine::Object<lore_4F, CH3_loreNote> {};
struct lore_Tiffany02 : engine::Object<lore_Tiffany02, CH3_loreNote> {};
struct lore_altar : engine::Object<lore_altar, CH3_loreNote> {};
struct lore_eye : engine::Object<lore_eye, CH3_loreNote> {};
struct lore_espejo : engine::Object<lore_espejo, CH3_loreNote> {};
struct lore_punk : engine::Object<lore_punk, CH3_loreNote> {};
struct lore_7A : engine::Object<lore_7A, CH3_loreNote> {};
struct lore_garciaLetter4 : engine::Object<lore_garciaLetter4, CH3_loreNote> {};
struct lore_DC2 : engine::Object<lore_DC2, CH3_loreNote> {};
struct lore_DC1 : engine::Object<lore_DC1, CH3_loreNote> {};
struct lore_GL2 : engine::Object<lore_GL2, CH3_loreNote> {};
struct lore_GL3 : engine::Object<lore_GL3, CH3_loreNote> {};
struct lore_GLpieta : engine::Object<lore_GLpieta, CH3_loreNote> {};
struct lore_GL_tier2 : engine::Object<lore_GL_tier2, CH3_loreNote> {};
struct lore_rlgl : engine::Object<lore_rlgl, CH3_loreNote> {};
struct lore_GL_tier3 : engine::Object<lore_GL_tier3, CH3_loreNote> {};
struct lore_GL_tier4 : engine::Object<lore_GL_tier4, CH3_loreNote> {};
struct lore_GL_bigDemonHead : engine::Object<lore_GL_bigDemonHead, CH3_loreNote> {};
struct lore_Jakob : engine::Object<lore_Jakob, CH3_loreNote> {};
struct lore_TH1 : engine::Object<lore_TH1, CH3_loreNote> {};
struct lore_TH2 : engine::Object<lore_TH2, CH3_loreNote> {};
struct lore_CH3E3_forbiddenRoom1 : engine::Object<lore_CH3E3_forbiddenRoom1, CH3_loreNote> {};
struct lore_CH3E3_MrsVuvudu : engine::Object<lore_CH3E3_MrsVuvudu, CH3_loreNote> {};
// clang-format on

/// Karen Dunaway's letter from the sanctum, which chapter 2's notes file holds: it is the first
/// page of chapter 3's book, found from the start of every game.
struct lore_karen : engine::Object<lore_karen, CH3_loreNote> {
    void created() override;
};
// Three notes bring something on as they are put down, each by its area's closing fill: the
// clinic's secret the sad tune; Lisa's last page John's words on her notes; the building's
// secret, after the boss or Lisa's death, the sad tune rising out of silence.
struct lore_clinicSecret : engine::Object<lore_clinicSecret, CH3_loreNote> {};
struct lore_Lisa03 : engine::Object<lore_Lisa03, CH3_loreNote> {};
struct lore_aptSecret : engine::Object<lore_aptSecret, CH3_loreNote> {};

/// What holds a note back for now (a battle under way): the note of that type cannot be taken
/// while it answers true. An area adds one from its own file.
struct NoteGuardFill {
    NoteGuardFill(engine::Type note, bool (*holds)(const engine::World&));
};
/// What a note's closing brings on that belongs to its area (John's words on Lisa's notes, a
/// tune): the area adds it from its own file.
struct NoteClosingFill {
    NoteClosingFill(engine::Type note, void (*then)(engine::World&));
};

/// The forty-four, in the order of the viewers' pages 1 to 44.
const kit::NoteBook<NoteInfo>& notes();
/// Null for a type that is no page of the book (the data check fails on a note without one).
const NoteInfo* noteInfo(engine::Type note);
bool noteFound(const engine::World& world, engine::Type note);

/// The notes row of the pause menu: the book of the notes taken in this play. Karen's page is
/// there whenever her letter was ever taken, which every chapter-3 game sees to.
struct notesHANDLER : engine::Object<notesHANDLER, kit::pauseNotesViewer> {
    const kit::PauseBook& book() const override;
    void ownPage(std::size_t page) override;
    void leave() override;
};

void openNotesViewer(engine::Instance& pauseMenu);

/// The colour of a page in the viewers; the big demon's head reads in deep violet there.
engine::Colour pageColour(std::size_t page, engine::Colour noteColour);

} // namespace chapter3
