/*
 * Holds the table of chapter 2's notes and the settings through which the kit handles them, plus
 * the hooks of the few notes that act on their own. A note's type is the key: noteInfo() turns it
 * into a table row, which leads to the page's text and to the note's flag in CH2State. noteFound()
 * reads that flag, while noteBinding() hands it out by reference.
 */
#include "chapter2/notes.hpp"

#include "chapter2/john.hpp"
#include "chapter2/clipping.hpp"
#include "chapter2/notes_viewer.hpp"
#include "chapter2/overlays.hpp"

#include "shell/progress.hpp"
#include "shell/text.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/chapter2/tunes.hpp"
#include "assets/hub/rooms.hpp"

#include <array>

namespace chapter2 {

namespace {

using shell::Note;
constexpr engine::Colour darkRed = 128;

/// The reminder ends with the pause key, by text language and by machine (desktop, console).
constexpr kit::AfterWords reminderKeys{
    .english = {.desktop = "Pressing the ESCAPE key or#the START button is a good#way to remember "
                           "what you#don't realize you have#forgotten.##"
                           "If you're in a hurry, hold#ENTER or the BACK button#to skip cutscenes.",
                .console = "Pressing the START button#is a good way to remember#what you don't "
                           "realize#you have forgotten.##"
                           "If you're in a hurry,#hold the BACK button#to skip cutscenes."},
    .japanese = {.desktop =
                     "人々が残すメモは記憶の片隅に#残るみたいだESCAPEキーか#"
                     "STARTボタンを押せば忘れていた#事さえ知らなかった気が付きがある#かもしれない##"
                     "急いでいるときは、ENTERキーか#BACKボタンを長押しすると、#"
                     "カットシーンをスキップできます。",
                 .console =
                     "人々が残すメモは記憶の片隅に#残るみたいだ。STARTボタンを押せば#"
                     "忘れていた事さえ知らなかった#気が付きがあるかもしれない。##"
                     "急いでいるときは、#Bボタンを長押しすると、#カットシーンをスキップできます。"},
};

/// Garcia's letter after the first ending and after the second.
constexpr int garciaFirstLine = 26, garciaSecondLine = 27;
// Line counts of the two letters in English and Japanese. The first pair goes into the table;
// page() swaps in the second along with garciaSecondLine, so a letter's text line and counts have
// to change together.
constexpr int garciaFirstEN = 23, garciaFirstJP = 27, garciaSecondEN = 20, garciaSecondJP = 20;

} // namespace

// Built on the first call and kept until the program ends, so the row pointers that noteInfo()
// hands out stay usable between calls.
const kit::NoteBook<NoteInfo>& notes() {
    using engine::Type;
    using S = CH2State;
    static const kit::NoteBook<NoteInfo> book = [] {
        const auto row = [](auto... cell) { return kit::noteRow<CH2State>(cell...); };
        // Cells run: note type, save flag, unlock id, text line, English line count, Japanese line
        // count and an optional colour. Row position sets the page, not the text line: the bodies'
        // clipping is the eighteenth row, page 17 counted from 0, though its text line is 29. The
        // notes viewer names that page by number, so a row added or removed ahead of it has to be
        // matched there.
        std::vector<NoteInfo> l{
            row(Type::of<CH2_lore_tutorial>(), &S::CH2_LORE_TUTORIAL,
                Note::UNLOCK_CH2_LORE_TUTORIAL, 1, 23, 20),
            row(Type::of<CH2_lore_treeDeer>(), &S::CH2_LORE_TREEDEER,
                Note::UNLOCK_CH2_LORE_TREEDEER, 3, 20, 20),
            row(Type::of<CH2_lore_B3>(), &S::CH2_LORE_B3, Note::UNLOCK_CH2_LORE_B3, 4, 20, 20),
            row(Type::of<CH2_lore_B2>(), &S::CH2_LORE_B2, Note::UNLOCK_CH2_LORE_B2, 5, 25, 28,
                darkRed),
            row(Type::of<CH2_lore_mazeDemon>(), &S::CH2_LORE_MAZEDEMON,
                Note::UNLOCK_CH2_LORE_MAZEDEMON, 7, 30, 25),
            row(Type::of<CH2_lore_mistDemon>(), &S::CH2_LORE_MISTDEMON,
                Note::UNLOCK_CH2_LORE_MISTDEMON, 6, 31, 36),
            row(Type::of<CH2_lore_C3>(), &S::CH2_LORE_C3, Note::UNLOCK_CH2_LORE_C3, 8, 36, 37),
            row(Type::of<CH2_lore_c1demon>(), &S::CH2_LORE_C1DEMON, Note::UNLOCK_CH2_LORE_C1DEMON,
                9, 33, 36),
            row(Type::of<CH2_lore_stalker>(), &S::CH2_LORE_STALKER, Note::UNLOCK_CH2_LORE_STALKER,
                10, 31, 32),
            row(Type::of<CH2_lore_outsideChurch>(), &S::CH2_LORE_OUTSIDECHURCH,
                Note::UNLOCK_CH2_LORE_OUTSIDECHURCH, 11, 20, 20, darkRed),
            row(Type::of<CH2_lore_scarecrow>(), &S::CH2_LORE_SCARECROW,
                Note::UNLOCK_CH2_LORE_SCARECROW, 12, 43, 42),
            row(Type::of<CH2_lore_churchIntB3>(), &S::CH2_LORE_CHURCHINTB3,
                Note::UNLOCK_CH2_LORE_CHURCHINTB3, 13, 37, 38),
            row(Type::of<CH2_lore_churchIntA3>(), &S::CH2_LORE_CHURCHINTA3,
                Note::UNLOCK_CH2_LORE_CHURCHINTA3, 14, 20, 20),
            row(Type::of<CH2_lore_churchIntA2>(), &S::CH2_LORE_CHURCHINTA2,
                Note::UNLOCK_CH2_LORE_CHURCHINTA2, 15, 23, 22),
            row(Type::of<CH2_lore_churchIntB1>(), &S::CH2_LORE_CHURCHINTB1,
                Note::UNLOCK_CH2_LORE_CHURCHINTB1, 16, 23, 22),
            row(Type::of<CH2_lore_confession>(), &S::CH2_LORE_CONFESSION,
                Note::UNLOCK_CH2_LORE_CONFESSION, 17, 25, 25),
            row(Type::of<CH2_lore_churchBasement01>(), &S::CH2_LORE_BASEMENT01,
                Note::UNLOCK_CH2_LORE_BASEMENT01, 18, 28, 27),
            row(Type::of<CH2_lore_bodies>(), &S::CH2_LORE_BODIES, Note::UNLOCK_CH2_LORE_BODIES, 29,
                207, 206),
            row(Type::of<CH2_lore_tunn_E>(), &S::CH2_LORE_TUNN_E, Note::UNLOCK_CH2_LORE_TUNN_E, 20,
                35, 27),
            row(Type::of<CH2_lore_tunn_NW>(), &S::CH2_LORE_TUNN_NW, Note::UNLOCK_CH2_LORE_TUNN_NW,
                21, 35, 26),
            row(Type::of<CH2_lore_tunn_secret>(), &S::CH2_LORE_TUNN_SECRET,
                Note::UNLOCK_CH2_LORE_TUNN_SECRET, 22, 21, 20),
            row(Type::of<CH2_lore_tunn_secret2>(), &S::CH2_LORE_TUNN_SECRET2,
                Note::UNLOCK_CH2_LORE_TUNN_SECRET2, 23, 42, 39),
            row(Type::of<CH2_lore_ritualGates>(), &S::CH2_LORE_SANCT_RITUALGATES,
                Note::UNLOCK_CH2_LORE_SANCT_RITUALGATES, 24, 20, 20, darkRed),
            row(Type::of<CH2_lore_karen>(), &S::CH2_LORE_KAREN, Note::UNLOCK_CH2_LORE_KAREN, 25, 20,
                20),
            row(Type::of<CH2_lore_garcia>(), &S::CH2_LORE_GARCIA, Note::UNLOCK_CH2_LORE_GARCIA,
                garciaFirstLine, garciaFirstEN, garciaFirstJP),
            row(Type::of<CH2_lore_john>(), &S::CH2_LORE_JOHN, Note::UNLOCK_CH2_LORE_JOHN, 28, 25,
                25),
            row(Type::of<CH2_lore_reminder>(), &S::CH2_LORE_REMINDER,
                Note::UNLOCK_CH2_LORE_REMINDER, 2, 20, 20),
        };
        // Finds the reminder by position, so its row has to stay last; a row added after it would
        // take these closing words instead.
        l.back().after = &reminderKeys; // the reminder ends with the pause key
        return kit::NoteBook<NoteInfo>{std::move(l), Note::UNLOCK_CH2_LORE_TUTORIAL};
    }();
    return book;
}

VORSA_OBJECT(CH2_loreNote);
VORSA_OBJECT(CH2_lore_tutorial);
VORSA_OBJECT(CH2_lore_reminder);
VORSA_OBJECT(CH2_lore_treeDeer);
VORSA_OBJECT(CH2_lore_B3);
VORSA_OBJECT(CH2_lore_B2);
VORSA_OBJECT(CH2_lore_mazeDemon);
VORSA_OBJECT(CH2_lore_mistDemon);
VORSA_OBJECT(CH2_lore_C3);
VORSA_OBJECT(CH2_lore_c1demon);
VORSA_OBJECT(CH2_lore_stalker);
VORSA_OBJECT(CH2_lore_outsideChurch);
VORSA_OBJECT(CH2_lore_scarecrow);
VORSA_OBJECT(CH2_lore_churchIntB3);
VORSA_OBJECT(CH2_lore_churchIntA3);
VORSA_OBJECT(CH2_lore_churchIntA2);
VORSA_OBJECT(CH2_lore_churchIntB1);
VORSA_OBJECT(CH2_lore_confession);
VORSA_OBJECT(CH2_lore_churchBasement01);
VORSA_OBJECT(CH2_lore_tunn_E);
VORSA_OBJECT(CH2_lore_tunn_NW);
VORSA_OBJECT(CH2_lore_tunn_secret);
VORSA_OBJECT(CH2_lore_tunn_secret2);
VORSA_OBJECT(CH2_lore_ritualGates);

VORSA_OBJECT(CH2_lore_karen);
VORSA_OBJECT(CH2_lore_garcia);
VORSA_OBJECT(CH2_lore_john);

// The Japanese clipping has no row of its own. Swapping its type before the lookup gives both
// clippings one row and one flag, so taking either marks the same note as found.
const NoteInfo* noteInfo(engine::Type note) {
    // The two clippings are one note, set in either language.
    if (note == engine::Type::of<CH2_lore_bodiesJP>()) note = engine::Type::of<CH2_lore_bodies>();
    return notes().row(note);
}

namespace {
// Asks through noteInfo() rather than the table itself, so the Japanese clipping counts as covered
// too.
const shell::Covers covered{"chapter 2's notes", engine::Type::of<CH2_loreNote>(),
                            [](engine::Type t) { return noteInfo(t) != nullptr; }};
} // namespace

bool noteFound(const engine::World& world, engine::Type note) {
    return kit::foundInPlay(const_cast<engine::World&>(world).state<CH2State>(), noteInfo(note));
}

// `found` returns a reference to the flag, so the kit can set a note as taken through the same
// function that it reads it with.
const kit::NoteBinding& noteBinding() {
    static const kit::NoteBinding binding{
        .player = engine::Type::of<CH2_john>(),
        .textChapter = shell::textChapter2,
        .viewer = engine::Type::of<CH2_notesHANDLER>(),
        .backdrop = engine::Type::of<CH2_plainBlack>(),
        .notesRoom = rm_ZQ_CH2Notes,
        .pickup = sfx_CH2_itempickup,
        .readingDepth = CH2_loreNote::readingDepth,
        .found = [](engine::World& w, engine::Type note) -> int& {
            return kit::flagOfNote(ch2(w), noteInfo(note));
        },
    };
    return binding;
}

void CH2_loreNote::lie() {
    sprite = spr_CH2_lore;
    frameSpeed = 0;
}

void CH2_lore_confession::afterTaking() {
    constexpr int musicPriority = 2;
    auto& sound = world().sound();
    // Music that is already playing is left alone, so opening the confession does not start it a
    // second time.
    if (!sound.playing(tunes_church)) sound.play(tunes_church, true, musicPriority);
}

void CH2_lore_confession::afterClosing() {
    auto& w = world();
    w.goTo(rm_CH2_A3_shaltRoom);
    // The arrival point (483, 845) is a place in the shalt room, so it belongs with the room
    // change above. Without a John only the room changes.
    if (auto* john = w.first<CH2_john>()) {
        john->x = arriveX;
        john->y = arriveY;
    }
}

kit::NoteRow CH2_lore_garcia::page() const {
    kit::NoteRow r = info();
    const auto& w = world();
    const int ending = const_cast<engine::World&>(w).state<CH2State>().CH2_ENDING;
    if (w.room() != noteBinding().notesRoom && ending == 2) {
        r.textLine = garciaSecondLine;
        r.linesEN = garciaSecondEN;
        r.linesJP = garciaSecondJP;
    } else if (w.room() == noteBinding().notesRoom || ending != 1) {
        // No ending, no letter: in the hub's room its page is the stock line.
        r.textLine = -1;
        r.linesEN = r.linesJP = 0;
    }
    return r;
}

// After the third ending the note goes before the base sets anything up. Otherwise the base runs
// first and may itself end the note, hence the alive() test; a page at -1 then has its text and
// picture emptied, which has to follow the base's set-up to last.
void CH2_lore_garcia::created() {
    if (ch2(world()).CH2_ENDING == 3) {
        destroy();
        return;
    }
    CH2_loreNote::created();
    if (alive() && page().textLine < 0) {
        loreText.clear();
        picture = {};
    }
}

void CH2_lore_garcia::afterTaking() {
    constexpr double silence = 0, overMs = 2000;
    auto& sound = world().sound();
    // The tune is faded to nothing over two seconds, not stopped, so it still counts as playing
    // afterwards.
    if (sound.playing(tunes_CH1_endDemo)) sound.setGain(tunes_CH1_endDemo, silence, overMs);
}

// John is frozen and made invisible before the ending's room is asked for. Ending 1 leads to the
// first ending's room and any other value to the second's.
void CH2_lore_garcia::afterClosing() {
    auto& w = world();
    if (auto* john = w.first<CH2_john>()) {
        john->canmove = 0;
        john->alpha = 0;
    }
    w.goTo(ch2(w).CH2_ENDING == 1 ? rm_CH2_ending01 : rm_CH2_ending02);
}

void CH2_lore_john::created() {
    CH2_loreNote::created();
    if (!alive()) return;
    // Only this note's own box is raised; the picture stays where it hangs.
    const auto box = bounds();
    // bounds() is in room coordinates while setBox() takes offsets from the note's position, hence
    // the subtractions. With y at 500 and a box from 480 to 520, the offsets become -88 and -48,
    // so the box spans 412 to 452: the same height, 68 px further up.
    setBox(box.left - x, box.top - y - raisedBy, box.right - x, box.bottom - y - raisedBy);
}

} // namespace chapter2
