/*
 * Builds the table of chapter 3's notes and carries each one from lying in a room to being read
 * again in the pause menu's book. A placed note finds its row by its own type, removes itself when
 * its row says it is absent, and leaves the rest to the kit through one shared binding. Areas add
 * guards and closings to two lists: the first can hold a note back, the second runs as a note is
 * put down. The pause viewer pages through the same table, so the order of the rows is the order
 * of the pages.
 */
#include "chapter3/core/notes.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"

#include "shell/hooks.hpp"
#include "shell/overlays.hpp"
#include "shell/text.hpp"

#include "assets/chapter3/pictures.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/hub/rooms.hpp"
#include "assets/hub/sfx.hpp"
#include "assets/shell/sfx.hpp"

#include <array>
#include <utility>
#include <vector>

namespace chapter3 {

namespace {

using engine::Type;
using shell::Note;
using S = CH3State;

// Red sits in the lowest byte of these colours: 8421504 is 0x808080, an even grey, while 128 is
// 0x000080, a red at half strength with no green or blue.
constexpr engine::Colour grey = 8421504;
constexpr engine::Colour darkGrey = 0x282828;
constexpr engine::Colour darkRed = 128;
constexpr engine::Colour paleGreen = 0x73CEBF;
constexpr engine::Colour violet = 0x963F8B;
constexpr engine::Colour deepViolet = 0x91014B;

/// The reminder ends with the pause and skip keys, by text language and by machine (desktop,
/// console).
constexpr kit::AfterWords reminderKeys{
    .english = {.desktop = "Press ESCAPE or the START#button to review your notes.##"
                           "If you're in a hurry, hold#ENTER or the BACK button#to skip cutscenes.",
                .console = "Press the START button#to review your notes.##"
                           "If you're in a hurry,#hold the BACK button#to skip cutscenes."},
    .japanese = {.desktop = "ESCAPEキーまたはSTARTボタンを押すと、#メモを確認することができます。##"
                            "急いでいるときは、ENTERキーか#BACKボタンを長押しすると、#"
                            "カットシーンをスキップできます。",
                 .console =
                     "STARTボタンを押すと、#メモを確認することができます。##"
                     "急いでいるときは、#Bボタンを長押しすると、#カットシーンをスキップできます。"},
};

/// Karen's letter is line 25 of chapter 2's notes file.
constexpr int karenLine = 25;

struct Base {
    Type type;
    // A pointer to a member names the flag without tying the row to one state object, so the same
    // static table serves whichever CH3State the world holds when the flag is read.
    int S::*found;
    Note everFound;
    int textLine, linesEN, linesJP;
    engine::Colour colour;
};
// The part a row may leave out. Rows name these fields as they set them, and C++ wants named
// fields in the order of declaration, so moving a field here breaks rows that set several, such as
// the fourth floor's lightsOn followed by absent.
struct More {
    int moreText = -1;
    // Set by the two elevatorFriend rows, whose textLine is -1 because a drawing stands in place
    // of a line of text.
    engine::SpriteId picture{};
    bool lightsOn = false;
    bool (*absent)(const CH3State&) = nullptr;
};
NoteInfo row(const Base& b, const More& m) {
    NoteInfo info;
    // Assigns the inherited part alone and leaves NoteInfo's own lightsOn and absent untouched. It
    // must come before the lines below: moreText and picture live in that inherited part, and this
    // assignment would overwrite them if they were set first.
    static_cast<kit::StateNoteRow<S>&>(info) =
        kit::noteRow<S>(b.type, b.found, b.everFound, b.textLine, b.linesEN, b.linesJP, b.colour);
    info.moreText = m.moreText;
    info.picture = m.picture;
    info.lightsOn = m.lightsOn;
    info.absent = m.absent;
    return info;
}

// The list lives inside the function so that it is built on first use. Guards are added by objects
// that areas keep in their own source files, and C++ does not fix the order in which statics of
// different files are built; a plain global list could still be unbuilt when the first guard
// arrives.
std::vector<std::pair<Type, bool (*)(const engine::World&)>>& guards() {
    static std::vector<std::pair<Type, bool (*)(const engine::World&)>> list;
    return list;
}
// Built on first use for the same reason as the guards. Entries from different files may come in
// any order, so no closing should count on running before another.
std::vector<std::pair<Type, void (*)(engine::World&)>>& closings() {
    static std::vector<std::pair<Type, void (*)(engine::World&)>> list;
    return list;
}

/// The note cannot be taken now: it wants light in the dark apartments, or something of its
/// area holds it back.
bool heldBack(const engine::World& w, Type note) {
    // Null for a type outside the book; such a note has no light rule, but its guards are still
    // asked.
    const NoteInfo* row = noteInfo(note);
    if (row && row->lightsOn && ch3(w).LIGHTSOUT == 1) return true;
    // Several guards may name the same note, and one that answers true is enough to hold it back.
    // They are asked afresh on each call, so a note comes free as soon as its guards let go.
    for (const auto& [type, holds] : guards())
        if (type == note && holds(w)) return true;
    return false;
}

/// The page of the big demon's head is read in deep violet in the books.
constexpr std::size_t bigDemonHeadPage = 38;

} // namespace

// The object itself keeps nothing: it appends to the list and may then go. No entry is taken out
// again, so the guard stays for the whole run and must judge from the world it is given whether it
// applies.
NoteGuardFill::NoteGuardFill(Type note, bool (*holds)(const engine::World&)) {
    guards().emplace_back(note, holds);
}
// Works like the guard's fill: the entry outlives the object, and a second fill for the same note
// adds to the first instead of replacing it.
NoteClosingFill::NoteClosingFill(Type note, void (*then)(engine::World&)) {
    closings().emplace_back(note, then);
}

// The book is built on the first call and shared from then on, so pointers to its rows can be
// kept, as each placed note does.
const kit::NoteBook<NoteInfo>& notes() {
    static const kit::NoteBook<NoteInfo> book{
        [] {
            std::vector<NoteInfo> l{
                row({Type::of<lore_karen>(), &S::LORE_KAREN, Note::UNLOCK_LORE_KAREN, -1, 20, 20,
                     grey},
                    {}),
                row({Type::of<lore_garciaLetter1>(), &S::LORE_GARCIALETTER1,
                     Note::UNLOCK_LORE_GARCIALETTER1, 1, 24, 24, darkGrey},
                    {}),
                row({Type::of<lore_reminder>(), &S::LORE_REMINDER, Note::UNLOCK_LORE_REMINDER, 2,
                     20, 22, grey},
                    {.lightsOn = true}),
                row({Type::of<lore_garciaLetter2>(), &S::LORE_GARCIALETTER2,
                     Note::UNLOCK_LORE_GARCIALETTER2, 3, 24, 24, darkGrey},
                    {}),
                row({Type::of<lore_showFlyer>(), &S::LORE_SHOWFLYER, Note::UNLOCK_LORE_SHOWFLYER, 4,
                     24, 27, grey},
                    {}),
                row({Type::of<lore_clinic01>(), &S::LORE_CLINIC01, Note::UNLOCK_LORE_CLINIC01, 5,
                     40, 41, darkRed},
                    {}),
                row({Type::of<lore_clinic02>(), &S::LORE_CLINIC02, Note::UNLOCK_LORE_CLINIC02, 6,
                     20, 20, grey},
                    {}),
                row({Type::of<lore_clinicSecret>(), &S::LORE_CLINICSECRET,
                     Note::UNLOCK_LORE_CLINICSECRET, 7, 20, 20, darkRed},
                    {.absent = [](const CH3State& s) { return s.MOMMY == 0; }}),
                row({Type::of<lore_garciaLetter3>(), &S::LORE_GARCIALETTER3,
                     Note::UNLOCK_LORE_GARCIALETTER3, 8, 20, 20, darkGrey},
                    {.absent = [](const CH3State& s) { return s.DAY < 2; }}),
                row({Type::of<lore_Lisa01>(), &S::LORE_LISA01, Note::UNLOCK_LORE_LISA01, 9, 26, 28,
                     paleGreen},
                    {.lightsOn = true, .absent = [](const CH3State& s) { return s.DAY < 2; }}),
                row({Type::of<lore_Lisa02>(), &S::LORE_LISA02, Note::UNLOCK_LORE_LISA02, 10, 25, 26,
                     paleGreen},
                    {.lightsOn = true, .absent = [](const CH3State& s) { return s.DAY < 2; }}),
                row({Type::of<lore_Lisa03>(), &S::LORE_LISA03, Note::UNLOCK_LORE_LISA03, 11, 20, 22,
                     paleGreen},
                    {.lightsOn = true}),
                row({Type::of<lore_INT5A_b>(), &S::LORE_INT5A_b, Note::UNLOCK_LORE_INT5A_b, 12, 20,
                     20, darkRed},
                    {.lightsOn = true}),
                row({Type::of<lore_resetElevatorGame>(), &S::LORE_RESETELEVATORGAME,
                     Note::UNLOCK_LORE_RESETELEVATORGAME, 13, 20, 20, grey},
                    {.lightsOn = true}),
                row({Type::of<lore_Gary01>(), &S::LORE_GARY01, Note::UNLOCK_LORE_GARY01, 14, 20, 20,
                     darkRed},
                    {.lightsOn = true}),
                row({Type::of<lore_Tiffany01>(), &S::LORE_TIFFANY01, Note::UNLOCK_LORE_TIFFANY01,
                     15, 20, 20, violet},
                    {.lightsOn = true}),
                row({Type::of<lore_elevatorFriend2>(), &S::LORE_ELEVATORFRIEND2,
                     Note::UNLOCK_LORE_ELEVATORFRIEND2, -1, 20, 20, grey},
                    {.picture = spr_TimmysDrawing2, .lightsOn = true}),
                row({Type::of<lore_elevatorFriend>(), &S::LORE_ELEVATORFRIEND,
                     Note::UNLOCK_LORE_ELEVATORFRIEND, -1, 20, 20, grey},
                    {.picture = spr_TimmysDrawing, .lightsOn = true}),
                row({Type::of<lore_forbiddenDoors>(), &S::LORE_FORBIDDENDOORS,
                     Note::UNLOCK_LORE_FORBIDDENDOORS, 18, 20, 20, grey},
                    {.lightsOn = true}),
                row({Type::of<lore_maint>(), &S::LORE_MAINT, Note::UNLOCK_LORE_MAINT, 19, 38, 34,
                     grey},
                    {.lightsOn = true}),
                row({Type::of<lore_4F>(), &S::LORE_4F, Note::UNLOCK_LORE_4F, 20, 20, 20, grey},
                    {.lightsOn = true,
                     .absent = [](const CH3State& s) { return s.FOURTHFLOOR == 0; }}),
                row({Type::of<lore_Tiffany02>(), &S::LORE_TIFFANY02, Note::UNLOCK_LORE_TIFFANY02,
                     21, 20, 20, violet},
                    {.lightsOn = true}),
                row({Type::of<lore_altar>(), &S::LORE_ALTAR, Note::UNLOCK_LORE_ALTAR, 22, 29, 28,
                     darkRed},
                    {.lightsOn = true}),
                row({Type::of<lore_eye>(), &S::LORE_EYE, Note::UNLOCK_LORE_EYE, 23, 44, 39,
                     darkRed},
                    {.lightsOn = true}),
                row({Type::of<lore_espejo>(), &S::LORE_ESPEJO, Note::UNLOCK_LORE_ESPEJO, 24, 38, 30,
                     grey},
                    {.lightsOn = true}),
                row({Type::of<lore_punk>(), &S::LORE_PUNK, Note::UNLOCK_LORE_PUNK, 25, 69, 65,
                     grey},
                    {.moreText = 26, .lightsOn = true}),
                row({Type::of<lore_7A>(), &S::LORE_7A, Note::UNLOCK_LORE_7A, 27, 20, 20, grey},
                    {.lightsOn = true}),
                row({Type::of<lore_aptSecret>(), &S::LORE_APTSECRET, Note::UNLOCK_LORE_APTSECRET,
                     28, 20, 20, darkRed},
                    {.absent = [](const CH3State& s) { return s.TIFFANYDEFEATED == 0; }}),
                row({Type::of<lore_garciaLetter4>(), &S::LORE_GARCIALETTER4,
                     Note::UNLOCK_LORE_GARCIALETTER4, 29, 24, 24, darkGrey},
                    {.absent = [](const CH3State& s) { return s.DAY < 3; }}),
                row({Type::of<lore_DC2>(), &S::LORE_DC2, Note::UNLOCK_LORE_DC2, 30, 20, 20,
                     darkRed},
                    {.lightsOn = true}),
                row({Type::of<lore_DC1>(), &S::LORE_DC1, Note::UNLOCK_LORE_DC1, 31, 25, 20,
                     deepViolet},
                    {.lightsOn = true}),
                row({Type::of<lore_GL2>(), &S::LORE_GL2, Note::UNLOCK_LORE_GL2, 32, 35, 35, grey},
                    {.lightsOn = true}),
                row({Type::of<lore_GL3>(), &S::LORE_GL3, Note::UNLOCK_LORE_GL3, 33, 20, 20,
                     darkRed},
                    {.lightsOn = true}),
                row({Type::of<lore_GLpieta>(), &S::LORE_GL_PIETA, Note::UNLOCK_LORE_GL_PIETA, 34,
                     20, 20, grey},
                    {.lightsOn = true}),
                row({Type::of<lore_GL_tier2>(), &S::LORE_GL_TIER2, Note::UNLOCK_LORE_GL_TIER2, 35,
                     46, 41, grey},
                    {.lightsOn = true}),
                row({Type::of<lore_rlgl>(), &S::LORE_RLGL, Note::UNLOCK_LORE_RLGL, 36, 20, 20,
                     grey},
                    {.lightsOn = true}),
                row({Type::of<lore_GL_tier3>(), &S::LORE_GL_TIER3, Note::UNLOCK_LORE_GL_TIER3, 37,
                     27, 27, grey},
                    {.lightsOn = true}),
                row({Type::of<lore_GL_tier4>(), &S::LORE_GL_TIER4, Note::UNLOCK_LORE_GL_TIER4, 38,
                     30, 35, grey},
                    {.lightsOn = true}),
                row({Type::of<lore_GL_bigDemonHead>(), &S::LORE_BIGDEMONHEAD,
                     Note::UNLOCK_LORE_BIGDEMONHEAD, 39, 23, 20, grey},
                    {.lightsOn = true,
                     .absent = [](const CH3State& s) { return s.DEFEATEDBIGDEMONHEAD == 0; }}),
                row({Type::of<lore_Jakob>(), &S::LORE_JAKOB, Note::UNLOCK_LORE_JAKOB, 40, 47, 44,
                     darkRed},
                    {.lightsOn = true}),
                row({Type::of<lore_TH1>(), &S::LORE_TH1, Note::UNLOCK_LORE_TH1, 41, 30, 28, grey},
                    {.lightsOn = true, .absent = [](const CH3State& s) { return s.DAY == 4; }}),
                row({Type::of<lore_TH2>(), &S::LORE_TH2, Note::UNLOCK_LORE_TH2, 42, 20, 20, grey},
                    {.lightsOn = true, .absent = [](const CH3State& s) { return s.DAY == 4; }}),
                row({Type::of<lore_CH3E3_forbiddenRoom1>(), &S::LORE_CH3E3_FORBIDDENROOM1,
                     Note::UNLOCK_LORE_CH3E3_FORBIDDENROOM1, 43, 34, 37, grey},
                    {.lightsOn = true}),
                row({Type::of<lore_CH3E3_MrsVuvudu>(), &S::LORE_CH3E3_MRSVUVUDU,
                     Note::UNLOCK_LORE_CH3E3_MRSVUVUDU, 44, 46, 47, grey},
                    {.lightsOn = true, .absent = [](const CH3State& s) { return s.DAY < 4; }}),
            };
            // Index 2 is lore_reminder. The row keeps just the address, which stays good because
            // reminderKeys lasts as long as the program.
            l[2].after = &reminderKeys;
            l[0].textLine = karenLine; // read from chapter 2's file
            return l;
        }(),
        Note::UNLOCK_LORE_KAREN};
    return book;
}

const NoteInfo* noteInfo(Type note) { return notes().row(note); }

namespace {
// Gives the shell the base type of these notes and a test for whether a type has its row, so a
// note type added without one answers false.
const shell::Covers covered{"chapter 3's notes", Type::of<CH3_loreNote>(),
                            [](Type t) { return noteInfo(t) != nullptr; }};
} // namespace

// Reads this play's state and not the lasting record, so a note taken in an earlier game counts as
// not found here.
bool noteFound(const engine::World& world, Type note) {
    return kit::foundInPlay(ch3(world), noteInfo(note));
}

// What the kit's shared note code needs to know of this chapter. Both setUp() and stepNote() get
// this same object, so a change here reaches all the chapter's notes at once.
const kit::NoteBinding& noteBinding() {
    static const kit::NoteBinding binding{
        .player = Type::of<john>(),
        .textChapter = shell::textChapter3,
        .viewer = Type::of<notesHANDLER>(),
        .backdrop = Type::of<shell::plainBlack>(),
        .notesRoom = rm_ZQ_CH3Notes,
        .pickup = sfx_itempickup,
        .readingDepth = -8900,
        .found = [](engine::World& w, Type note) -> int& {
            // Hands back the flag itself and not a copy, so whoever asks can mark the note as
            // taken as well as read whether it is.
            return kit::flagOfNote(ch3(w), noteInfo(note));
        },
        .heldBack = &heldBack,
    };
    return binding;
}

void CH3_loreNote::created() {
    auto& w = world();
    // type() is the type of the actual note, so the derived notes need no code of their own to
    // find their rows.
    info_ = noteInfo(type());
    // Must come before the first info(), which follows info_ without checking it for null.
    if (!shell::hasItsRow(*this, info_)) return;
    // Away today or not yet: but the hub's book and the pause menu's borrow every note.
    const auto absent = info().absent;
    // On day 2 lore_garciaLetter4 is absent, since 2 is less than 3, and goes at once; in the
    // hub's notes room, or while notesHANDLER exists, the same note stays so that its page can be
    // read. The test for null comes first because many rows have no absent function to call.
    if (absent && w.room() != rm_ZQ_CH3Notes && !w.exists<notesHANDLER>() && absent(ch3(w))) {
        destroy();
        return;
    }
    depth = -y;
    // When setUp() refuses, the look of a note lying in the room is not put on.
    if (!setUp(info(), noteBinding())) return;
    sprite = spr_CH3_lore;
    // Stops the sprite from running through its frames while the note lies there.
    frameSpeed = 0;
}

// Relies on created() having found the row, since info() reads through info_.
void CH3_loreNote::step() { stepNote(info(), noteBinding()); }

// The base goes first, because it works from a binding that names chapter 3's text; the letter's
// words from chapter 2 are then put over whatever it left in loreText.
void lore_karen::created() {
    CH3_loreNote::created();
    // The base may have destroyed the note on one of its early returns, and a note that is gone
    // needs no text.
    if (!alive()) return;
    loreText = shell::LOC_gimmeNoteText(world(), shell::textChapter2, karenLine);
}

void CH3_loreNote::afterClosing() {
    // Runs each closing that names this note, without stopping at the first. A closing must not
    // itself make a NoteClosingFill: growing the list during the loop would leave the loop
    // pointing at freed memory.
    for (const auto& [type, then] : closings())
        if (type == this->type()) then(world());
}

// Pages count from 0, so 38 is the thirty-ninth. The row of that note stays grey, and the violet
// appears just where a viewer asks here; other pages get back the colour they came with.
engine::Colour pageColour(std::size_t page, engine::Colour noteColour) {
    return page == bigDemonHeadPage ? deepViolet : noteColour;
}

// The pages come from notes() and the found test from this play's flags, with Karen's letter as
// the exception: it is looked up in the lasting record, so it shows even when this play's
// LORE_KAREN flag is unset.
const kit::PauseBook& notesHANDLER::book() const {
    static const kit::PauseBook pauseBook{
        .pages = [] { return notes().pages(); },
        .found =
            [](const engine::World& w, Type page) {
                // Karen's page is there whenever her letter was ever taken.
                if (page == Type::of<lore_karen>())
                    return shell::globals(w).notes[Note::UNLOCK_LORE_KAREN] == 1;
                return noteFound(w, page);
            },
        .pageSound = sfx_menusel,
        .backdrop = Type::of<shell::plainBlack>(),
        .pauseMenu = Type::of<pauseHANDLER>(),
        .depth = -8900,
    };
    return pauseBook;
}

// Takes textColour as the page's own colour and replaces it, so that colour has to be set before
// this runs. With 44 slots the last page is 43; a page past the end, or one whose slot is not
// valid, keeps the colour it had.
void notesHANDLER::ownPage(std::size_t page) {
    if (!slot.empty() && page < slot.size() && slot[page].valid())
        textColour = pageColour(page, textColour);
}

// The kit closes the book first, and the layers are looked over afterwards, so one lost on the way
// out is caught. screenLayers() also brings back the two kinds of scanlines, and adds nothing
// where all are present.
void notesHANDLER::leave() {
    kit::pauseNotesViewer::leave();
    // The screen filter comes back should the book have lost it.
    screenLayers(world());
}

// Reached from the pause menu's notes row, which in a survival run wakes the menu again instead of
// calling this.
void openNotesViewer(engine::Instance& pauseMenu) {
    kit::openPauseBook(pauseMenu, Type::of<notesHANDLER>(), Type::of<shell::plainBlack>());
}

// The base comes first, then the forty-four notes in the order of the book, then the viewer. A new
// note takes a struct in the header, a row in notes() and a line here.
VORSA_OBJECT(CH3_loreNote);
VORSA_OBJECT(lore_karen);
VORSA_OBJECT(lore_garciaLetter1);
VORSA_OBJECT(lore_reminder);
VORSA_OBJECT(lore_garciaLetter2);
VORSA_OBJECT(lore_showFlyer);
VORSA_OBJECT(lore_clinic01);
VORSA_OBJECT(lore_clinic02);
VORSA_OBJECT(lore_clinicSecret);
VORSA_OBJECT(lore_garciaLetter3);
VORSA_OBJECT(lore_Lisa01);
VORSA_OBJECT(lore_Lisa02);
VORSA_OBJECT(lore_Lisa03);
VORSA_OBJECT(lore_INT5A_b);
VORSA_OBJECT(lore_resetElevatorGame);
VORSA_OBJECT(lore_Gary01);
VORSA_OBJECT(lore_Tiffany01);
VORSA_OBJECT(lore_elevatorFriend2);
VORSA_OBJECT(lore_elevatorFriend);
VORSA_OBJECT(lore_forbiddenDoors);
VORSA_OBJECT(lore_maint);
VORSA_OBJECT(lore_4F);
VORSA_OBJECT(lore_Tiffany02);
VORSA_OBJECT(lore_altar);
VORSA_OBJECT(lore_eye);
VORSA_OBJECT(lore_espejo);
VORSA_OBJECT(lore_punk);
VORSA_OBJECT(lore_7A);
VORSA_OBJECT(lore_aptSecret);
VORSA_OBJECT(lore_garciaLetter4);
VORSA_OBJECT(lore_DC2);
VORSA_OBJECT(lore_DC1);
VORSA_OBJECT(lore_GL2);
VORSA_OBJECT(lore_GL3);
VORSA_OBJECT(lore_GLpieta);
VORSA_OBJECT(lore_GL_tier2);
VORSA_OBJECT(lore_rlgl);
VORSA_OBJECT(lore_GL_tier3);
VORSA_OBJECT(lore_GL_tier4);
VORSA_OBJECT(lore_GL_bigDemonHead);
VORSA_OBJECT(lore_Jakob);
VORSA_OBJECT(lore_TH1);
VORSA_OBJECT(lore_TH2);
VORSA_OBJECT(lore_CH3E3_forbiddenRoom1);
VORSA_OBJECT(lore_CH3E3_MrsVuvudu);
VORSA_OBJECT(notesHANDLER);

} // namespace chapter3
