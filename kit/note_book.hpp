#pragma once
// A mode's notes as one book: its table of rows in page order, and the orders that its viewers
// and the hub's read from it (the pages, the notes by their flags in the notes file, and each
// page's place among the flags). And the pause menu's viewer of the book, which shows the
// notes taken in this play and gives the menu back when it is left.

#include "kit/lore_note.hpp"
#include "kit/notes_viewer.hpp"

#include "shell/hooks.hpp"

#include "engine/object.hpp"

#include <span>
#include <vector>

namespace kit {

/// A row of a mode's table that also names the flag that keeps its note taken in this play.
template <class State> struct StateNoteRow : NoteRow { int State::*found = nullptr; };

/// One row: the note, its flag of this play, its flag in the notes file, its line of the
/// mode's notes file and its heights in English and Japanese.
template <class State>
StateNoteRow<State> noteRow(engine::Type type, int State::*found, shell::Note everFound,
                            int textLine, int linesEN, int linesJP,
                            engine::Colour colour = NotePage{}.textColour) {
    StateNoteRow<State> row;
    static_cast<NoteRow&>(row) = NoteRow{.type = type,
                                         .everFound = everFound,
                                         .textLine = textLine,
                                         .linesEN = linesEN,
                                         .linesJP = linesJP,
                                         .colour = colour};
    row.found = found;
    return row;
}

template <class Row> class NoteBook {
public:
    /// `first` is the flag of the mode's first note in the notes file.
    NoteBook(std::vector<Row> rows, shell::Note first)
        : rows_(std::move(rows)),
          orders_(noteOrders(std::vector<NoteRow>(rows_.begin(), rows_.end()), first)) {}
    /// The row of a note; null for a type the book lacks.
    const Row* row(engine::Type note) const {
        return rowOfNote<Row>(std::span<const Row>(rows_), note);
    }
    std::span<const engine::Type> pages() const { return orders_.pages; }
    std::span<const engine::Type> byFlag() const { return orders_.byFlag; }
    std::span<const int> pageOrder() const { return orders_.pageOrder; }

private:
    std::vector<Row> rows_;
    NoteOrders orders_;
};

/// A mode's note: its row found by its type as it is made (one the mode's table lacks says so
/// in the log and is gone at once; the mode's `shell::Covers` has the data check name it), its
/// page (the row's, unless the story changes it), the whole life of a note by the mode's
/// binding, and the picture it lies as.
template <class Self, class Row, const Row* (*Info)(engine::Type), const NoteBinding& (*Binding)()>
struct BookNote : engine::Object<Self, loreNote> {
    const Row& info() const { return *info_; }
    /// The row the note takes its page from now.
    virtual NoteRow page() const { return info(); }
    void created() override {
        info_ = Info(this->type());
        if (!shell::hasItsRow(*this, info_)) return;
        if (this->setUp(page(), Binding())) lie();
    }
    void step() override { this->stepNote(page(), Binding()); }
    void draw() override { this->drawNote(); }
    /// Where it lies, once it has its page: its picture.
    virtual void lie() = 0;

private:
    const Row* info_ = nullptr;
};

/// What the pause menu's book of a mode needs: its pages and which of them are taken in this
/// play, the sound of a page turned, the backdrop it lies over, the menu it gives back, and
/// its depth.
struct PauseBook {
    std::span<const engine::Type> (*pages)() = nullptr;
    bool (*found)(const engine::World&, engine::Type note) = nullptr;
    engine::SoundId pageSound{};
    engine::Type backdrop{}, pauseMenu{};
    double depth = 0;
};

struct pauseNotesViewer : engine::Object<pauseNotesViewer, notesViewer> {
    virtual const PauseBook& book() const = 0;
    std::span<const engine::Type> pages() const override { return book().pages(); }
    bool found(std::size_t page) const override;
    engine::SoundId pageSound() const override { return book().pageSound; }
    void leave() override;
    void created() override;
    void step() override;
};

/// The pause menu's notes row: the menu steps aside and the book opens over its backdrop.
void openPauseBook(engine::Instance& pauseMenu, engine::Type viewer, engine::Type backdrop);

} // namespace kit
