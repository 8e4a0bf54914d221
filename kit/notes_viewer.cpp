/*
 * Pages through a set of notes by making an instance of each found one and copying its page out.
 * created() fills slot with what could be made, loadPage() borrows the page that note points at,
 * and step() turns, scrolls or leaves. Input other than back has no effect until reading is set to
 * 1 from outside.
 */
#include "kit/notes_viewer.hpp"

#include "shell/state.hpp"
#include "shell/text.hpp"

namespace kit {

namespace {

constexpr int emptyPageText = 7;
constexpr engine::Colour white = 0xFFFFFF;

} // namespace

void notesViewer::created() {
    auto& w = world();
    const auto types = pages();
    totalNotes = static_cast<int>(types.size());
    slot.assign(types.size(), engine::Type{});
    // A slot stays empty when the page is not found, its type is invalid or the note could not be
    // made, and loadPage() then shows the empty page.
    for (std::size_t i = 0; i < types.size(); ++i)
        if (found(i) && types[i].valid() && w.create(types[i], offScreen, offScreen))
            slot[i] = types[i];
    canInput = 0;
    read = 0;
    reading = 0;
    scroll = 0;
    note = 0;
    loadPage();
}

void notesViewer::loadPage() {
    auto& w = world();
    // A viewer with no pages at all shows the empty page.
    const auto at = static_cast<std::size_t>(note);
    const auto type = at < slot.size() ? slot[at] : engine::Type{};
    auto* made = type.valid() ? w.first(type) : nullptr;
    const auto* borrowed = made ? made->as<loreNote>() : nullptr;
    NotePage& page = *this;
    if (borrowed) {
        // Copies the NotePage part alone, so the viewer keeps its own note, reading and canInput.
        page = *borrowed;
    } else {
        page = NotePage{};
        lines = 1;
        loreText = shell::LOC_gimmeUIText(w, emptyPageText);
    }
    // Also a found page whose note would not stay to be borrowed.
    if (type.valid()) ownPage(at);
    scroll = 0;
}

void notesViewer::step() {
    const auto in = readReaderInput(world());
    if (in.back) {
        notesGoBack();
        return;
    }
    if (reading != 1) return;
    if (in.right && canInput == 1) {
        play(pageSound());
        if (note < totalNotes - 1) ++note;
        loadPage(); // also on the last page, which brings it back to its top
        canInput = 0;
    }
    if (in.left && canInput == 1) {
        play(pageSound());
        if (note > 0) --note;
        loadPage();
        canInput = 0;
    }
    if (in.confirm && canInput == 1 && atEnd()) {
        notesGoBack();
        return;
    }
    if (in.down && lines > window && scroll < lines - window) ++scroll;
    if (in.up && scroll > 0) --scroll;
    // Turning needs a step without left or right first, so a direction held on page 1 stops at
    // page 2 until it is let go.
    if (!in.right && !in.left) canInput = 1;
}

void notesViewer::notesGoBack() {
    auto& w = world();
    reading = 0;
    read = 1;
    // slot is read after leave() has run, so an override must leave it intact.
    leave();
    for (const auto type : slot)
        if (type.valid()) w.destroy(type);
    w.input().clear();
}

void notesViewer::draw() {
    if (reading != 1) return;
    auto& w = world();
    drawNotePage(*this, *this, scroll, atEnd());
    auto& number = drawText(shell::textFont(w), std::to_string(note + 1), w.roomWidth() / 16.0,
                            w.roomHeight() / 2.0);
    number.halign = engine::HAlign::centre;
    number.colour = white;
}

} // namespace kit
