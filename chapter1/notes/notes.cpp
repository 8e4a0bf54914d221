/*
 * Holds the chapter's twenty notes and takes each one from lying in a room to being read and put
 * away. One table ties a note's type to its flags, its text or picture and its blocker; the
 * lookups, the book's page list and the note objects all read from it. A note fills in its text
 * when created, waits in step() for John's touch, then take() records it and stops the world until
 * close() starts it again. The found flag belongs to the current play, while the shell's own
 * record is written out at each pick-up.
 */
#include "chapter1/notes/notes.hpp"

#include "chapter1/house/girl.hpp"
#include "chapter1/house/ritual.hpp"
#include "chapter1/john.hpp"
#include "chapter1/notes/viewer.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/woods/chaser.hpp"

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

/// A picture note's text: 17 empty lines under the picture.
constexpr std::string_view pictureText =
    "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";

/// How to begin: the first note of the chapter ends with the keys, by text language and by
/// machine.
constexpr std::string_view controlsHint[2][2] = {
    {"Pressing the ESCAPE key or#START button is a good#place to start.##If you're in a hurry, "
     "hold#ENTER or the BACK#button to skip cutscenes.",
     "Pressing the START button#is a good place to start.##If you're in a hurry,#hold the BACK "
     "button#to skip cutscenes."},
    {"まずはESCAPEキーまたはSTARTボタンを#押してみるといいだろう。##急いでいるときは、ENTERキーか#"
     "BACKボタンを長押しすると、#カットシーンをスキップできます。",
     "まずはSTARTボタンを#押してみるといいだろう。##急いでいるときは、#Bボタンを長押しすると、#"
     "カットシーンをスキップできます。"},
};

// One row of the table. A textLine below zero marks a picture note, so 0 is a real text line. A
// moreText of zero or above is added after the first text, as the crib does with 15 and 16.
struct Page {
    engine::Type type;
    NoteInfo info;
};

/// The twenty, in page order.
const std::array<Page, 20>& pages() {
    using engine::Type;
    // Built on the first call and kept until the program ends, so references into it stay good.
    // storyNotesTaken() counts by position, so a row put in the middle shifts what it covers.
    static const std::array<Page, 20> list{{
        {Type::of<CH1_lore_lost>(),
         {&CH1State::CH1_LORE_LOST, Note::UNLOCK_CH1_LORE_LOST, 0, -1, 20, 20, Blocker::girl}},
        {Type::of<CH1_lore_well>(),
         {&CH1State::CH1_LORE_WELL, Note::UNLOCK_CH1_LORE_WELL, -1, -1, 20, 20, Blocker::mike,
          spr_CH1_birthdayInvite}},
        {Type::of<CH1_lore_tree>(),
         {&CH1State::CH1_LORE_TREE, Note::UNLOCK_CH1_LORE_TREE, 2, -1, 20, 20, Blocker::mike}},
        {Type::of<CH1_lore_puddles>(),
         {&CH1State::CH1_LORE_PUDDLES, Note::UNLOCK_CH1_LORE_PUDDLES, 3, -1, 20, 20,
          Blocker::mike}},
        {Type::of<CH1_lore_bones>(),
         {&CH1State::CH1_LORE_BONES, Note::UNLOCK_CH1_LORE_BONES, 4, -1, 32, 29, Blocker::mike}},
        {Type::of<CH1_lore_grave>(),
         {&CH1State::CH1_LORE_GRAVE, Note::UNLOCK_CH1_LORE_GRAVE, 5, -1, 26, 23, Blocker::mike}},
        {Type::of<CH1_lore_ruins>(),
         {&CH1State::CH1_LORE_RUINS, Note::UNLOCK_CH1_LORE_RUINS, -1, -1, 20, 20, Blocker::mike,
          spr_CH1_KJflyer}},
        {Type::of<CH1_lore_shed>(),
         {&CH1State::CH1_LORE_SHED, Note::UNLOCK_CH1_LORE_SHED, 7, -1, 34, 32}},
        {Type::of<CH1_lore_mike>(),
         {&CH1State::CH1_LORE_MIKE, Note::UNLOCK_CH1_LORE_MIKE, 8, -1, 24, 20}},
        {Type::of<CH1_lore_houseEntrance>(),
         {&CH1State::CH1_LORE_HOUSEENTRANCE, Note::UNLOCK_CH1_LORE_HOUSEENTRANCE, 9, -1, 20, 20}},
        {Type::of<CH1_lore_portrait>(),
         {&CH1State::CH1_LORE_PORTRAIT, Note::UNLOCK_CH1_LORE_PORTRAIT, -1, -1, 20, 20,
          Blocker::girl, spr_CH1_lore_portrait, false}},
        {Type::of<CH1_lore_drawing>(),
         {&CH1State::CH1_LORE_DRAWING, Note::UNLOCK_CH1_LORE_DRAWING, -1, -1, 20, 20, Blocker::girl,
          spr_CH1_lore_drawing}},
        {Type::of<CH1_lore_ducky>(),
         {&CH1State::CH1_LORE_DUCKY, Note::UNLOCK_CH1_LORE_DUCKY, 12, -1, 30, 30, Blocker::girl}},
        {Type::of<CH1_lore_girlsRoom>(),
         {&CH1State::CH1_LORE_GIRLSROOM, Note::UNLOCK_CH1_LORE_GIRLSROOM, 13, -1, 25, 25}},
        {Type::of<CH1_lore_doll>(),
         {&CH1State::CH1_LORE_DOLL, Note::UNLOCK_CH1_LORE_DOLL, 14, -1, 20, 20}},
        {Type::of<CH1_lore_crib>(),
         {&CH1State::CH1_LORE_CRIB, Note::UNLOCK_CH1_LORE_CRIB, 15, 16, 51, 47, Blocker::girl}},
        {Type::of<CH1_lore_ritualRoom>(),
         {&CH1State::CH1_LORE_RITUALROOM, Note::UNLOCK_CH1_LORE_RITUALROOM, 17, -1, 31, 36,
          Blocker::cinegirl}},
        {Type::of<CH1_lore_attic>(),
         {&CH1State::CH1_LORE_ATTIC, Note::UNLOCK_CH1_LORE_ATTIC, 18, -1, 36, 33}},
        // The secret page reads in old blood.
        {Type::of<CH1_lore_secret>(),
         {&CH1State::CH1_LORE_SECRET,
          Note::UNLOCK_CH1_LORE_SECRET,
          19,
          -1,
          32,
          22,
          Blocker::girl,
          {},
          true,
          darkRed}},
        {Type::of<CH1_lore_mirror>(),
         {&CH1State::CH1_LORE_MIRROR, Note::UNLOCK_CH1_LORE_MIRROR, 20, -1, 52, 43, Blocker::girl}},
    }};
    return list;
}

// The types alone, in page order, copied out once because notePages() hands out a span and needs
// them side by side.
const std::array<engine::Type, 20>& pageTypes() {
    static const auto list = [] {
        std::array<engine::Type, 20> out{};
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = pages()[i].type;
        return out;
    }();
    return list;
}

} // namespace

// A further note needs a line here, a row in pages(), and the size 20 raised in pages(),
// pageTypes() and notesByFlag().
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

// A type that is not in the table gets the first page's entry, so there is always something to
// refer to, but noteFound() then answers for the first note.
const NoteInfo& noteInfo(engine::Type note) {
    for (const auto& page : pages())
        if (page.type == note) return page.info;
    return pages().front().info;
}

const NoteInfo& CH1_loreNote::info() const { return noteInfo(type()); }

std::span<const engine::Type> notePages() { return pageTypes(); }

std::span<const engine::Type> notesByFlag() {
    // The notes file keeps them in an order of its own; each note knows its flag.
    static const auto list = [] {
        std::array<engine::Type, 20> out{};
        // Numbering starts at the shed: its note goes to slot 0, and one whose number is 3 higher
        // goes to slot 3. The twenty numbers must run on from there without gaps or repeats, since
        // the slot is not checked against the array.
        const int first = static_cast<int>(Note::UNLOCK_CH1_LORE_SHED);
        for (const auto& page : pages())
            out[static_cast<std::size_t>(static_cast<int>(page.info.everFound) - first)] =
                page.type;
        return out;
    }();
    return list;
}

bool noteFound(const engine::World& world, engine::Type note) {
    // The cast is there to call state() from a const world; the flag itself is only read.
    return const_cast<engine::World&>(world).state<CH1State>().*(noteInfo(note).found) == 1;
}

bool storyNotesTaken(const engine::World& world) {
    // Pages 2 to 18.
    const auto pages = notePages();
    // Indexes 1 to 17, which is seventeen notes, from the well to the attic. The first note, the
    // secret page and the mirror's page do not count.
    for (std::size_t i = 1; i < 18; ++i)
        if (!noteFound(world, pages[i])) return false;
    return true;
}

// A note is held back for as long as an instance of its blocker's type exists. The return after
// the switch answers for a value outside the enumerators.
bool blocked(const engine::World& world, Blocker blocker) {
    switch (blocker) {
    case Blocker::none:
        return false;
    case Blocker::mike:
        return world.exists<CH1_abe>();
    case Blocker::girl:
        return world.exists<CH1_girlNME>();
    case Blocker::cinegirl:
        return world.exists<CH1_cinegirl>();
    }
    return false;
}

void CH1_loreNote::created() {
    auto& w = world();
    const NoteInfo& note = info();
    // A note already taken in this play removes itself when its room makes it again, but stays in
    // the notes room or while the book is open. The early return leaves the fields below unset.
    if (w.room() != rm_ZQ_CH1Notes && ch1(w).*note.found == 1 && !w.exists<CH1_notesHANDLER>()) {
        destroy();
        return;
    }
    sprite = spr_CH1_lore;
    scroll = 0;
    reading = 0;
    const int language = shell::globals(w).languages.ZQ_TEXTLANGUAGE;
    lines = language == shell::japanese ? note.linesJP : note.linesEN;
    textColour = note.colour;
    if (note.textLine < 0) {
        loreText = pictureText;
        picture = note.picture;
        // The language number doubles as the frame number, so a picture that goes by language
        // needs a frame for each. The portrait has this turned off and shows frame 0 in every
        // language.
        pictureFrame = note.pictureByLanguage ? language : 0;
    } else {
        loreText = shell::LOC_gimmeNoteText(w, shell::textChapter1, note.textLine);
        if (note.moreText >= 0)
            loreText += shell::LOC_gimmeNoteText(w, shell::textChapter1, note.moreText);
    }
    // This has to follow the choice of text above, which assigns loreText and would wipe the hint.
    if (is<CH1_lore_lost>()) {
        const bool console = w.services().platform == engine::Platform::console;
        loreText += controlsHint[language == shell::japanese ? 1 : 0][console ? 1 : 0];
    }
}

void CH1_loreNote::take() {
    auto& w = world();
    const NoteInfo& note = info();
    // A blocked note changes nothing, and step() tries again on each step John touches it, so it
    // can be taken as soon as the blocker is gone.
    if (reading == 1 || blocked(w, note.blocker)) return;
    play(sfx_CH1_itempickup);
    // Two records are kept: this one stops the note from appearing again in this play, and the
    // shell's is written out at once, without waiting for a chapter save.
    ch1(w).*note.found = 1;
    shell::globals(w).notes[note.everFound] = 1;
    shell::ZQ_writeNotes(w);
    // Cleared so that a key pressed while walking does not act on the reader. The backdrop is made
    // after the freeze, so that the freeze does not take it in.
    w.input().clear();
    shell::freezeWorld(w, *this);
    w.create<CH1_plainBlack>();
    reading = 1;
    depth = readingDepth;
}

void CH1_loreNote::step() {
    if (reading != 1) {
        // Depth follows y, so a note lower on the screen is drawn in front of things higher up.
        depth = -y;
        // John's overlap is tested here, before the step's touches: a door or a stair that
        // moves him in its touch has already sent him on to the next room, and a note of the
        // room he leaves, lying where he arrives, must not stop the world as he goes.
        if (touching<CH1_john>()) take();
        return;
    }
    depth = readingDepth;
    // The reader first runs on the step after take(), because the branch above returns.
    if (stepReader() == ReaderAction::close) close();
}

// Undoes take(). Input is cleared so that the press that closed the note does nothing in the game.
// afterClosing() comes last, so a note that sends John elsewhere does so once the world is active
// again.
void CH1_loreNote::close() {
    auto& w = world();
    w.input().clear();
    reading = 0;
    w.destroy<CH1_plainBlack>();
    w.activateAll();
    destroy();
    afterClosing();
}

void CH1_loreNote::draw() {
    if (reading == 1)
        drawReader();
    else
        drawSelf();
}

// The room change is asked for first and John's place is set after it. With no John, only the room
// changes.
void CH1_lore_mirror::afterClosing() {
    auto& w = world();
    w.goTo(rm_CH1_masterbedroom);
    if (auto* john = w.first<CH1_john>()) {
        john->x = arriveX;
        john->y = arriveY;
    }
}

} // namespace chapter1
