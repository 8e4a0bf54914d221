/*
 * Runs the notes viewers of three chapters on kit::notesViewer. What differs between them sits in
 * a ViewerInfo, which the shared base asks for through viewer(). On opening, created() turns the
 * chapter's listed modes into two parallel lists, a note type and a flag for each page, and
 * found() looks a page's flag up in the global notes. Each step runs the kit's machine first and
 * tidies the screen afterwards, for the viewers that want it, once read is 1.
 */
#include "hub/notes_viewer.hpp"

#include "hub/chapter_pages.hpp"
#include "hub/menu_screen.hpp"

#include "kit/lore_note.hpp"

#include "shell/pad.hpp"
#include "shell/settings.hpp"
#include "shell/text.hpp"

#include "assets/chapter2/sfx.hpp"
#include "assets/hub/rooms.hpp"
#include "assets/shell/sfx.hpp"

namespace hub {

VORSA_OBJECT(ZQ_CH1NOTESHANDLER);
VORSA_OBJECT(ZQ_CH2NOTESHANDLER);
VORSA_OBJECT(ZQ_CH3NOTESHANDLER);

namespace {

using shell::Note;

const ViewerInfo chapter1Viewer{
    .chapter = &chapter1Info(),
    .pageSound = sfx_menusel,
    .depth = -8900,
    .depthEveryStep = true,
};

const ViewerInfo chapter2Viewer{
    .chapter = &chapter2Info(),
    .pageSound = sfx_CH2_menusel,
    .depth = -5000,
    .tidiesOnClose = true,
};

const ViewerInfo chapter3Viewer{
    .chapter = &chapter3Info(),
    .pageSound = sfx_menusel,
    .depth = -5000,
    .tidiesOnClose = true,
};

const engine::RoomStart chapter3NotesRoom{rm_ZQ_CH3Notes,
                                          [](engine::World& world) { shell::views(world); }};
const engine::RoomStart chapter1NotesRoom{rm_ZQ_CH1Notes,
                                          [](engine::World& world) { shell::views(world); }};
const engine::RoomStart chapter2NotesRoom{rm_ZQ_CH2Notes,
                                          [](engine::World& world) { shell::views(world); }};

/// The pages of chapter 2's book that show one line in place of their note: the clipping and
/// Garcia's letter.
constexpr std::size_t clippingPage = 17, lettersPage = 24;
constexpr int readWhereItLayLine = 19;

/// The modes that bring a chapter's notes, in the order of their flags.
std::vector<const shell::Mode*> noteModes(const ChapterInfo& chapter) {
    // An empty prefix or an unlisted mode is left out, so this holds none, one or two modes.
    // noteType() and viewerPages() both count flags along this order and so agree.
    std::vector<const shell::Mode*> out;
    for (const auto prefix : {chapter.mode, chapter.prologue})
        if (const auto* m = prefix.empty() ? nullptr : listedMode(prefix)) out.push_back(m);
    return out;
}

} // namespace

bool notesShown(const ChapterInfo& chapter) {
    const auto* own = listedMode(chapter.mode);
    return own && !own->notes.empty();
}

engine::Type noteType(const ChapterInfo& chapter, shell::Note flag) {
    // Flags run on from firstNote through the modes' lists. With firstNote 10 and lists of 5 and 3
    // notes, flag 16 gives 6, past the first list, and 6 - 5 = 1 picks the second list's second
    // note. A flag below firstNote wraps to a huge index and ends at the empty type.
    auto index = static_cast<std::size_t>(static_cast<int>(flag) - chapter.firstNote);
    for (const auto* m : noteModes(chapter)) {
        if (index < m->notes.size()) return m->notes[index];
        index -= m->notes.size();
    }
    return {};
}

std::vector<ViewerPage> viewerPages(const ChapterInfo& chapter) {
    std::vector<ViewerPage> out;
    int first = chapter.firstNote;
    for (const auto* m : noteModes(chapter)) {
        const int count = static_cast<int>(m->notes.size());
        const auto page = [&](int at) {
            if (at < 0 || at >= count) return;
            out.push_back({m->notes[static_cast<std::size_t>(at)], static_cast<Note>(first + at)});
        };
        if (m->notePageOrder.empty())
            for (int at = 0; at < count; ++at) page(at);
        else
            for (const int at : m->notePageOrder) page(at);
        // Moves on by the mode's notes, not by the pages added, so a page order that leaves notes
        // out does not shift the next mode's flags.
        first += count;
    }
    return out;
}

const ViewerInfo& ZQ_CH1NOTESHANDLER::viewer() const { return chapter1Viewer; }

const ViewerInfo& ZQ_CH2NOTESHANDLER::viewer() const { return chapter2Viewer; }

void ZQ_CH2NOTESHANDLER::ownPage(std::size_t page) {
    if (page != clippingPage && page != lettersPage) return;
    lines = 1;
    loreText = shell::LOC_gimmeNoteText(world(), shell::textChapter2, readWhereItLayLine);
    textColour = kit::NotePage{}.textColour;
    picture = {};
}

const ViewerInfo& ZQ_CH3NOTESHANDLER::viewer() const { return chapter3Viewer; }

void hubNotesViewer::created() {
    const auto& v = viewer();
    depth = v.depth;
    // Both lists are filled before the base's created() runs, so pages() and found() can already
    // answer during it.
    types.clear();
    flags.clear();
    for (const auto& page : viewerPages(*v.chapter)) {
        types.push_back(page.note);
        flags.push_back(page.flag);
    }
    kit::notesViewer::created();
    reading = 1;
}

bool hubNotesViewer::found(std::size_t page) const {
    return page < flags.size() && shell::globals(world()).notes[flags[page]] == 1;
}

void hubNotesViewer::step() {
    const auto& v = viewer();
    if (v.depthEveryStep) depth = v.depth;
    kit::notesViewer::step();
    // Chapter 1's viewer goes no further, as its tidiesOnClose stays false. The alive() test keeps
    // the tidying from running on a viewer that the base step has already destroyed.
    if (read != 1 || !v.tidiesOnClose || !alive()) return;
    auto& w = world();
    if (const auto* own = listedMode(v.chapter->mode); own && own->backdrop.valid())
        w.destroy(own->backdrop);
    destroy();
    const auto filter = shell::globals(w).CURRENTSHADER;
    if (filter.valid() && !w.exists(filter)) w.create(filter, 0, 0);
}

void hubNotesViewer::leave() { world().goTo(viewer().chapter->page); }

} // namespace hub
