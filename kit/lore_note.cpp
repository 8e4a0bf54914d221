/*
 * Takes a story note from lying in a room to being read and closed, and holds the input, scrolling
 * and drawing that note readers share. setUp() fills the page from a row, stepNote() waits for the
 * player, and take() records the find and freezes the world. From then on the reader steps until
 * close() wakes the world and destroys the note. The field reading picks between the two halves: 1
 * while the page is open, 0 while the note lies.
 */
#include "kit/lore_note.hpp"

#include "shell/pad.hpp"
#include "shell/progress.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

namespace kit {

VORSA_OBJECT(loreNote);

namespace {

constexpr int closeHintText = 9;
constexpr engine::Colour yellow = 65535;
constexpr double artScale = 6.75;

} // namespace

ReaderInput readReaderInput(const engine::World& world) {
    using engine::Key;
    using engine::PadAxis;
    using engine::PadButton;
    const auto& in = world.input();
    const auto& g = shell::globals(world);
    const int pad = g.GPSLOT;
    const double sx = in.padAxis(pad, PadAxis::leftX), sy = in.padAxis(pad, PadAxis::leftY);
    ReaderInput r;
    // A stick or pad direction counts on each step it is held, unlike the keys, so a caller that
    // turns pages has to wait for the release itself, as notesViewer does with canInput.
    r.right = in.pressed(Key::right) || in.pressed(Key::d) || sx > 0 ||
              in.padHeld(pad, PadButton::padRight) || shell::ZQ_checkHatR(world);
    r.left = in.pressed(Key::left) || in.pressed(Key::a) || sx < 0 ||
             in.padHeld(pad, PadButton::padLeft) || shell::ZQ_checkHatL(world);
    r.down = in.held(Key::down) || in.held(Key::s) || sy > 0 ||
             in.padHeld(pad, PadButton::padDown) || shell::ZQ_checkHatD(world);
    r.up = in.held(Key::up) || in.held(Key::w) || sy < 0 || in.padHeld(pad, PadButton::padUp) ||
           shell::ZQ_checkHatU(world);
    r.confirm = in.pressed(Key::space) || in.padPressed(pad, g.GP_cross);
    r.back = in.pressed(Key::escape) || in.padPressed(pad, g.GP_back);
    return r;
}

loreNote::ReaderAction loreNote::stepReader() {
    auto& w = world();
    const auto in = readReaderInput(w);
    if (in.confirm) {
        if (atEnd()) return ReaderAction::close;
        if (lines > window) {
            // A 30-line text jumps to scroll 10, where atEnd() is true, so the next confirm closes
            // it.
            scroll = lines - window;
            return ReaderAction::none;
        }
    }
    scrollReader(w, in, scroll, lines, window);
    return ReaderAction::none;
}

void scrollReader(engine::World& world, const ReaderInput& in, int& scroll, int lines, int window) {
    if (in.down) {
        // Cleared even when the text is at its limit and stays put; `in` was read before, so the
        // test for up below still sees its own value.
        world.input().clear();
        if (lines > window && scroll < lines - window) ++scroll;
    }
    if (in.up) {
        world.input().clear();
        if (scroll > 0) --scroll;
    }
}

void drawNotePage(engine::Instance& reader, const NotePage& page, int scroll, bool closePrompt) {
    const auto& w = reader.world();
    if (page.picture.valid()) {
        auto& p = reader.drawSprite(page.picture, page.pictureFrame, 0, 0);
        p.xscale = p.yscale = artScale;
    }
    shell::LOC_lineSpacing(reader, page.loreText, scroll, page.textColour);
    if (!closePrompt) return;
    auto& hint = reader.drawText(
        shell::textFont(w), shell::lineBreaks(shell::LOC_gimmeUIText(w, closeHintText)),
        w.roomWidth() / 8.0, w.roomHeight() / 8.0 + NotePage::closeHintBelow);
    hint.colour = yellow;
}

void loreNote::drawReader() { drawNotePage(*this, *this, scroll, atEnd()); }

namespace {

/// A picture note's text: 17 empty lines under the picture.
constexpr std::string_view pictureText =
    "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";

} // namespace

// The place is the flag's distance from first: with first at 12, flag 14 goes to place 2. A flag
// before first turns into a huge unsigned number and is left out like one past the end, and a
// place that no row claims keeps an empty type.
std::vector<engine::Type> notesByFlag(std::span<const NoteRow> rows, shell::Note first) {
    std::vector<engine::Type> out(rows.size());
    for (const auto& row : rows) {
        const auto at =
            static_cast<std::size_t>(static_cast<int>(row.everFound) - static_cast<int>(first));
        if (at < out.size()) out[at] = row.type;
    }
    return out;
}

NoteOrders noteOrders(std::span<const NoteRow> rows, shell::Note first) {
    NoteOrders out;
    out.byFlag = notesByFlag(rows, first);
    for (const auto& row : rows) {
        out.pages.push_back(row.type);
        // Not range-checked as in notesByFlag(), so it is a valid place in byFlag only for flags
        // from first up to first + rows.size() - 1.
        out.pageOrder.push_back(static_cast<int>(row.everFound) - static_cast<int>(first));
    }
    return out;
}

bool loreNote::setUp(const NoteRow& row, const NoteBinding& mode) {
    auto& w = world();
    if (w.room() != mode.notesRoom && mode.found(w, type()) == 1 && !w.exists(mode.viewer)) {
        destroy();
        return false;
    }
    scroll = 0;
    reading = 0;
    const int language = shell::globals(w).languages.ZQ_TEXTLANGUAGE;
    const bool japanese = language == shell::japanese;
    lines = japanese ? row.linesJP : row.linesEN;
    textColour = row.colour;
    if (row.textLine < 0) {
        loreText = pictureText;
        picture = row.picture;
        pictureFrame = row.pictureByLanguage ? language : 0;
    } else {
        loreText = shell::LOC_gimmeNoteText(w, mode.textChapter, row.textLine);
        if (row.moreText >= 0)
            loreText += shell::LOC_gimmeNoteText(w, mode.textChapter, row.moreText);
    }
    if (row.after) {
        const bool console = w.services().platform == engine::Platform::console;
        // lines is not raised for these words, so the row's line count has to include them for the
        // scroll to reach their end.
        loreText += row.after->in(japanese, console);
    }
    return true;
}

void loreNote::stepNote(const NoteRow& row, const NoteBinding& mode) {
    if (reading != 1) {
        depth = -y;
        if (world().placeMeeting(*this, x, y, mode.player)) take(row, mode);
        // Returning here leaves the reader's first step to the next one, after take() has cleared
        // the input.
        return;
    }
    depth = mode.readingDepth;
    if (stepReader() == ReaderAction::close) close(mode);
}

void loreNote::take(const NoteRow& row, const NoteBinding& mode) {
    auto& w = world();
    if (reading == 1 || (mode.heldBack && mode.heldBack(w, type()))) return;
    play(mode.pickup);
    mode.found(w, type()) = 1;
    shell::globals(w).notes[row.everFound] = 1;
    shell::ZQ_writeNotes(w);
    w.input().clear();
    shell::freezeWorld(w, *this);
    w.create(mode.backdrop, 0, 0);
    reading = 1;
    depth = mode.readingDepth;
    afterTaking();
}

// afterClosing() comes last, when the world has been activated again, so that what it starts does
// not meet frozen instances.
void loreNote::close(const NoteBinding& mode) {
    auto& w = world();
    w.input().clear();
    reading = 0;
    w.destroy(mode.backdrop);
    w.activateAll();
    destroy();
    afterClosing();
}

void loreNote::drawNote() {
    if (reading == 1)
        drawReader();
    else
        drawSelf();
}

} // namespace kit
