#pragma once
// What every note of the story has in common: the page it carries for those who read it from
// outside its chapter, and the full-screen reader that opens when the player picks it up.

#include "engine/asset_id.hpp"
#include "engine/draw_list.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

#include "shell/state.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

/// The keys of the note readers and the notes viewers, read once a step. Up and down are
/// held; the page turns are a key press or a pad direction held; confirm is Space or the
/// pad's confirm (Enter does nothing here), back is Escape or the pad's back.
struct ReaderInput {
    bool up = false, down = false, left = false, right = false, confirm = false, back = false;
};
ReaderInput readReaderInput(const engine::World& world);

/// Moves a text of `lines` lines by a line for up or down, within what a window of `window`
/// lines can show; each move clears input, so a held key moves it one line per press.
void scrollReader(engine::World& world, const ReaderInput& in, int& scroll, int lines, int window);

/// A page as a note holds it and a viewer borrows it.
struct NotePage {
    /// The reading window's height in lines.
    static constexpr int window = 20;
    static constexpr double closeHintBelow = 855;

    /// The text's line count in the text language: 20 or more for a note, for the reading
    /// window is 20 lines high, and 1 for a viewer's empty page.
    int lines = 0;
    /// The text in the text language, "#" for a line break.
    std::string loreText;
    engine::Colour textColour = 0x808080;
    /// A picture note shows this over the whole screen, under its (empty) text.
    engine::SpriteId picture;
    int pictureFrame = 0;
};

/// Draws a page over the whole screen: its picture, if it has one, at 6.75 times its size; its
/// text from an eighth of the room in, moved up a line for each line of scroll; and, when
/// confirm would close it, the closing prompt in yellow below the window.
void drawNotePage(engine::Instance& reader, const NotePage& page, int scroll, bool closePrompt);

/// Words that follow a note's text, how to begin on a mode's first note: in each text language,
/// as a desktop and as a console says them.
struct AfterWords {
    struct Said {
        std::string_view desktop, console;
    };
    Said english, japanese;
    std::string_view in(bool japaneseText, bool console) const {
        const Said& said = japaneseText ? japanese : english;
        return console ? said.console : said.desktop;
    }
};

/// One note of a mode, as a row of its table: its flag in the notes file, its text (a line of
/// the mode's notes file, and a second joined straight after it), its height in each language,
/// its picture and its colour. A picture note has no line and shows its picture over 17 empty
/// lines.
struct NoteRow {
    engine::Type type;
    shell::Note everFound{};
    int textLine = -1, moreText = -1;
    int linesEN = 20, linesJP = 20;
    engine::SpriteId picture{};
    /// The picture carries written words: frame 1 is the Japanese one.
    bool pictureByLanguage = true;
    engine::Colour colour = 0x808080;
    /// Words that follow the text; none on most notes.
    const AfterWords* after = nullptr;
};

/// What a mode's notes share: who takes them, the mode's text file, the viewer under which a
/// found note still comes, the backdrop behind the reader, the pickup's sound and the reading
/// depth, and where the mode keeps what was taken in this play.
struct NoteBinding {
    engine::Type player;
    int textChapter = 0;
    engine::Type viewer;
    engine::Type backdrop;
    /// The hub's room of the mode's notes, where a found note still shows.
    engine::RoomId notesRoom;
    engine::SoundId pickup;
    double readingDepth = -7500;
    /// The note's flag of this play, in the mode's state.
    int& (*found)(engine::World&, engine::Type note) = nullptr;
    /// Something in the room holds the note back now; null when nothing ever does.
    bool (*heldBack)(const engine::World&, engine::Type note) = nullptr;
};

/// The notes of a table in the order of their flags in the notes file, from `first` on.
std::vector<engine::Type> notesByFlag(std::span<const NoteRow> rows, shell::Note first);

/// A mode's notes as its viewers and the hub's read them, from its table in page order: the
/// types of the pages, the types in the order of their flags from `first` on, and for each page
/// the place of its note among the flags.
struct NoteOrders {
    std::vector<engine::Type> pages, byFlag;
    std::vector<int> pageOrder;
};
NoteOrders noteOrders(std::span<const NoteRow> rows, shell::Note first);

/// The row of a note type in a mode's table of its notes; null for a type it lacks.
template <class Row> const Row* rowOfNote(std::span<const Row> rows, engine::Type note) {
    for (const Row& row : rows)
        if (row.type == note) return &row;
    return nullptr;
}

/// A note's flag of this play in the mode's state, by its row; a type without a row has a flag
/// of its own that nothing else reads.
template <class State, class Row> int& flagOfNote(State& state, const Row* row) {
    static int none = 0;
    return row ? state.*(row->found) : none;
}

/// Whether a note has been found in this play, by its row's flag in the mode's state; a type
/// without a row has not.
template <class State, class Row> bool foundInPlay(const State& state, const Row* row) {
    return row && state.*(row->found) == 1;
}

/// A note of the story: a letter, a report, a page of a diary. Each chapter's notes are its
/// children. Whatever else a note does, it sets its page while it is created, also in the
/// hub's notes rooms and under the notes viewers, where it stays alive and only draws itself
/// where it stands; the viewers borrow the page.
struct loreNote : engine::Object<loreNote>, NotePage {
    /// The first line shown, 0 up to `lines` - 20.
    int scroll = 0;
    int reading = 0;

    /// The end of the text is in view: confirm closes now. A page shorter than the window
    /// (an empty one too) is at its end from the first line.
    bool atEnd() const { return scroll >= lines - window; }

    /// What the player did to an open reader in this step.
    enum class ReaderAction { none, close };
    /// One step of an open reader: confirm at the end closes; confirm before it jumps to the
    /// end; up and down move the text a line, and each move clears input, so a held key moves
    /// it one line per press. Space and the pad's confirm are confirm here, never Enter.
    ReaderAction stepReader();
    /// The picture, the text through the text lookup, and the closing prompt at the end.
    void drawReader();

    /// The whole life of a mode's note, from its row and its mode's binding.
    /// At creation: a note taken in this play goes at once (unless it is in the hub's room or
    /// under a viewer); else it takes its page. False when it went.
    bool setUp(const NoteRow& row, const NoteBinding& mode);
    /// Every step: lying, it waits for the player (tested before the step's touches, so a door
    /// that sends him on in its touch leaves the notes of the old room alone); read, its reader.
    void stepNote(const NoteRow& row, const NoteBinding& mode);
    /// The player walked into it: unless it is held back, it is taken, the world stops and it
    /// is read over the backdrop.
    void take(const NoteRow& row, const NoteBinding& mode);
    /// Closing the reader: the world runs again and the note is gone.
    void close(const NoteBinding& mode);
    void drawNote();

    /// What a note of its own does once it is taken and opened (music, a creature let loose).
    virtual void afterTaking() {}
    /// What happens once the note is gone: the exit rule of a note that leads on.
    virtual void afterClosing() {}
};

} // namespace kit
