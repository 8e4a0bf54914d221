/*
 * Holds the chapter's table of notes and answers the questions asked of it. A note type leads
 * through `noteInfo` to its row, and the row to its flag in this play, its text or picture, and
 * what holds it back. The kit's shared note code gets at all this through `noteBinding`, whose
 * hooks look up the same rows. Blockers are known here only by kind; the areas add the types that
 * stand for each kind to a list, and `blocked` searches the world for them.
 */
#include "chapter1/notes.hpp"

#include "chapter1/john.hpp"
#include "chapter1/notes_viewer.hpp"
#include "chapter1/overlays.hpp"

#include "shell/pad.hpp"
#include "shell/progress.hpp"
#include "shell/text.hpp"

#include "assets/chapter1/pictures.hpp"
#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/hub/rooms.hpp"

namespace chapter1 {

namespace {

using shell::Note;
constexpr engine::Colour darkRed = 128;

/// How to begin: the first note of the chapter ends with the keys, by text language and by
/// machine.
constexpr kit::AfterWords controlsHint{
    .english = {.desktop = "Pressing the ESCAPE key or#START button is a good#place to start.##"
                           "If you're in a hurry, hold#ENTER or the BACK#button to skip cutscenes.",
                .console = "Pressing the START button#is a good place to start.##"
                           "If you're in a hurry,#hold the BACK button#to skip cutscenes."},
    .japanese = {.desktop = "まずはESCAPEキーまたはSTARTボタンを#押してみるといいだろう。##"
                            "急いでいるときは、ENTERキーか#BACKボタンを長押しすると、#"
                            "カットシーンをスキップできます。",
                 .console =
                     "まずはSTARTボタンを#押してみるといいだろう。##"
                     "急いでいるときは、#Bボタンを長押しすると、#カットシーンをスキップできます。"},
};

/// One row: the note, its flag of this play, its flag in the notes file, its text lines, its
/// heights in English and Japanese, what holds it back, and for a picture note its picture.
NoteInfo row(engine::Type type, int CH1State::*found, Note everFound, int textLine, int linesEN,
             int linesJP, Blocker blocker = Blocker::none, engine::SpriteId picture = {}) {
    NoteInfo info;
    // The kit fills only its own part of the row, which is why the assignment goes through the
    // base. The picture belongs to that part too, so it must be set afterwards or this would
    // overwrite it.
    static_cast<kit::StateNoteRow<CH1State>&>(info) =
        kit::noteRow<CH1State>(type, found, everFound, textLine, linesEN, linesJP);
    info.blocker = blocker;
    info.picture = picture;
    return info;
}

} // namespace

// The order of the rows is the order of the pages, and code depends on it: the adjustments below
// and `storyNotesTaken` go by position. A row added in the middle shifts every later index, and
// those numbers must shift with it. Picture notes have -1 for their text line.
const kit::NoteBook<NoteInfo>& notes() {
    using engine::Type;
    // The lambda runs once, on the first call, so callers may keep pointers to the rows for the
    // rest of the program.
    static const kit::NoteBook<NoteInfo> book = [] {
        std::vector<NoteInfo> l{
            row(Type::of<CH1_lore_lost>(), &CH1State::CH1_LORE_LOST, Note::UNLOCK_CH1_LORE_LOST, 0,
                20, 21, Blocker::girl),
            row(Type::of<CH1_lore_well>(), &CH1State::CH1_LORE_WELL, Note::UNLOCK_CH1_LORE_WELL, -1,
                20, 20, Blocker::mike, spr_CH1_birthdayInvite),
            row(Type::of<CH1_lore_tree>(), &CH1State::CH1_LORE_TREE, Note::UNLOCK_CH1_LORE_TREE, 2,
                20, 21, Blocker::mike),
            row(Type::of<CH1_lore_puddles>(), &CH1State::CH1_LORE_PUDDLES,
                Note::UNLOCK_CH1_LORE_PUDDLES, 3, 20, 21, Blocker::mike),
            row(Type::of<CH1_lore_bones>(), &CH1State::CH1_LORE_BONES, Note::UNLOCK_CH1_LORE_BONES,
                4, 32, 29, Blocker::mike),
            row(Type::of<CH1_lore_grave>(), &CH1State::CH1_LORE_GRAVE, Note::UNLOCK_CH1_LORE_GRAVE,
                5, 26, 24, Blocker::mike),
            row(Type::of<CH1_lore_ruins>(), &CH1State::CH1_LORE_RUINS, Note::UNLOCK_CH1_LORE_RUINS,
                -1, 20, 20, Blocker::mike, spr_CH1_KJflyer),
            row(Type::of<CH1_lore_shed>(), &CH1State::CH1_LORE_SHED, Note::UNLOCK_CH1_LORE_SHED, 7,
                34, 32),
            row(Type::of<CH1_lore_mike>(), &CH1State::CH1_LORE_MIKE, Note::UNLOCK_CH1_LORE_MIKE, 8,
                24, 20),
            row(Type::of<CH1_lore_houseEntrance>(), &CH1State::CH1_LORE_HOUSEENTRANCE,
                Note::UNLOCK_CH1_LORE_HOUSEENTRANCE, 9, 20, 20),
            row(Type::of<CH1_lore_portrait>(), &CH1State::CH1_LORE_PORTRAIT,
                Note::UNLOCK_CH1_LORE_PORTRAIT, -1, 20, 20, Blocker::girl, spr_CH1_lore_portrait),
            row(Type::of<CH1_lore_drawing>(), &CH1State::CH1_LORE_DRAWING,
                Note::UNLOCK_CH1_LORE_DRAWING, -1, 20, 20, Blocker::girl, spr_CH1_lore_drawing),
            row(Type::of<CH1_lore_ducky>(), &CH1State::CH1_LORE_DUCKY, Note::UNLOCK_CH1_LORE_DUCKY,
                12, 30, 30, Blocker::girl),
            row(Type::of<CH1_lore_girlsRoom>(), &CH1State::CH1_LORE_GIRLSROOM,
                Note::UNLOCK_CH1_LORE_GIRLSROOM, 13, 25, 25),
            row(Type::of<CH1_lore_doll>(), &CH1State::CH1_LORE_DOLL, Note::UNLOCK_CH1_LORE_DOLL, 14,
                20, 21),
            row(Type::of<CH1_lore_crib>(), &CH1State::CH1_LORE_CRIB, Note::UNLOCK_CH1_LORE_CRIB, 15,
                51, 47, Blocker::girl),
            row(Type::of<CH1_lore_ritualRoom>(), &CH1State::CH1_LORE_RITUALROOM,
                Note::UNLOCK_CH1_LORE_RITUALROOM, 17, 31, 36, Blocker::cinegirl),
            row(Type::of<CH1_lore_attic>(), &CH1State::CH1_LORE_ATTIC, Note::UNLOCK_CH1_LORE_ATTIC,
                18, 36, 33),
            row(Type::of<CH1_lore_secret>(), &CH1State::CH1_LORE_SECRET,
                Note::UNLOCK_CH1_LORE_SECRET, 19, 32, 22, Blocker::girl),
            row(Type::of<CH1_lore_mirror>(), &CH1State::CH1_LORE_MIRROR,
                Note::UNLOCK_CH1_LORE_MIRROR, 20, 52, 44, Blocker::girl),
        };
        l[0].after = &controlsHint;      // the first note ends with the keys
        l[10].pictureByLanguage = false; // the portrait has no words on it
        l[15].moreText = 16;             // the crib's diary runs over two lines
        l[18].colour = darkRed;          // the secret page reads in old blood
        return kit::NoteBook<NoteInfo>{std::move(l), Note::UNLOCK_CH1_LORE_SHED};
    }();
    return book;
}

VORSA_OBJECT(CH1_loreNote);
VORSA_OBJECT(CH1_lore_lost);
VORSA_OBJECT(CH1_lore_well);
VORSA_OBJECT(CH1_lore_tree);
VORSA_OBJECT(CH1_lore_puddles);
VORSA_OBJECT(CH1_lore_bones);
VORSA_OBJECT(CH1_lore_grave);
VORSA_OBJECT(CH1_lore_ruins);
VORSA_OBJECT(CH1_lore_shed);
VORSA_OBJECT(CH1_lore_mike);
VORSA_OBJECT(CH1_lore_houseEntrance);
VORSA_OBJECT(CH1_lore_portrait);
VORSA_OBJECT(CH1_lore_drawing);
VORSA_OBJECT(CH1_lore_ducky);
VORSA_OBJECT(CH1_lore_girlsRoom);
VORSA_OBJECT(CH1_lore_doll);
VORSA_OBJECT(CH1_lore_crib);
VORSA_OBJECT(CH1_lore_ritualRoom);
VORSA_OBJECT(CH1_lore_attic);
VORSA_OBJECT(CH1_lore_secret);
VORSA_OBJECT(CH1_lore_mirror);

// Null for a type without a row, so a caller that reads the row itself must test it first, as
// `heldBack` does.
const NoteInfo* noteInfo(engine::Type note) { return notes().row(note); }

namespace {
// Ties each type of CH1_loreNote to the need for a row in the table. The test is a function called
// later, so the table is not built while the globals are being set up.
const shell::Covers covered{"chapter 1's notes", engine::Type::of<CH1_loreNote>(),
                            [](engine::Type t) { return noteInfo(t) != nullptr; }};
} // namespace

// Reads the flag of this play, not the lasting one in the notes file. The cast only serves to
// reach the state from a const world.
bool noteFound(const engine::World& world, engine::Type note) {
    return kit::foundInPlay(const_cast<engine::World&>(world).state<CH1State>(), noteInfo(note));
}

bool storyNotesTaken(const engine::World& world) {
    // Pages 2 to 18.
    const auto pages = notes().pages();
    // The index counts from 0, so 1 to 17 are the well's note to the attic's. That leaves out the
    // first note (0), the secret one (18), which waits for this answer, and the mirror's (19).
    for (std::size_t i = 1; i < 18; ++i)
        if (!noteFound(world, pages[i])) return false;
    return true;
}

namespace {
// With constinit the list is ready before any global with a constructor runs, so other files can
// add their blockers while they start up, in whatever order.
constinit shell::HookList<BlockerType> blockers{"what holds chapter 1's notes back"};
const shell::Needed blockersNeeded{blockers};
} // namespace

shell::HookList<BlockerType>& blockerTypes() { return blockers; }

// Several types may be entered for one blocker, and a single living instance of one of them is
// enough. A blocker nobody has entered holds nothing back, which is how rows with `none` stay
// free.
bool blocked(const engine::World& world, Blocker blocker) {
    for (const BlockerType& b : blockers.entries())
        if (b.blocker == blocker && world.exists(b.type)) return true;
    return false;
}

const kit::NoteBinding& noteBinding() {
    static const kit::NoteBinding binding{
        .player = engine::Type::of<CH1_john>(),
        .textChapter = shell::textChapter1,
        .viewer = engine::Type::of<CH1_notesHANDLER>(),
        .backdrop = engine::Type::of<CH1_plainBlack>(),
        .notesRoom = rm_ZQ_CH1Notes,
        .pickup = sfx_CH1_itempickup,
        .readingDepth = CH1_loreNote::readingDepth,
        .found = [](engine::World& w, engine::Type note) -> int& {
            // The hook returns a reference, so the kit can set the flag through it as well as read
            // it, and the change lands in the state of this play.
            return kit::flagOfNote(ch1(w), noteInfo(note));
        },
        .heldBack =
            [](const engine::World& w, engine::Type note) {
                // A type without a row is never held back; the test for null also has to come
                // before the row's blocker is read.
                const NoteInfo* row = noteInfo(note);
                return row && blocked(w, row->blocker);
            },
    };
    return binding;
}

// All the chapter's notes look alike on the floor; what each one shows is settled by its row when
// it is read.
void CH1_loreNote::lie() { sprite = spr_CH1_lore; }

// The way out of the pit: once the note is closed, John is moved to (800, 452) for the bedroom. If
// no John is found, only the room changes.
void CH1_lore_mirror::afterClosing() {
    auto& w = world();
    w.goTo(rm_CH1_masterbedroom);
    if (auto* john = w.first<CH1_john>()) {
        john->x = arriveX;
        john->y = arriveY;
    }
}

} // namespace chapter1
