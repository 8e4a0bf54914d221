#include "hub/notes_viewer.hpp"

#include "hub/chapter_pages.hpp"
#include "hub/menu_screen.hpp"

#include "kit/lore_note.hpp"

#include "shell/pad.hpp"
#include "shell/settings.hpp"
#include "shell/text.hpp"

#include "assets/hub/rooms.hpp"
#include "assets/shell/sfx.hpp"

namespace hub {

VORSA_OBJECT(ZQ_CH1NOTESHANDLER);

namespace {

using shell::Note;

constexpr Note chapter1Pages[] = {
    Note::UNLOCK_CH1_LORE_LOST,       Note::UNLOCK_CH1_LORE_WELL,
    Note::UNLOCK_CH1_LORE_TREE,       Note::UNLOCK_CH1_LORE_PUDDLES,
    Note::UNLOCK_CH1_LORE_BONES,      Note::UNLOCK_CH1_LORE_GRAVE,
    Note::UNLOCK_CH1_LORE_RUINS,      Note::UNLOCK_CH1_LORE_SHED,
    Note::UNLOCK_CH1_LORE_MIKE,       Note::UNLOCK_CH1_LORE_HOUSEENTRANCE,
    Note::UNLOCK_CH1_LORE_PORTRAIT,   Note::UNLOCK_CH1_LORE_DRAWING,
    Note::UNLOCK_CH1_LORE_DUCKY,      Note::UNLOCK_CH1_LORE_GIRLSROOM,
    Note::UNLOCK_CH1_LORE_DOLL,       Note::UNLOCK_CH1_LORE_CRIB,
    Note::UNLOCK_CH1_LORE_RITUALROOM, Note::UNLOCK_CH1_LORE_ATTIC,
    Note::UNLOCK_CH1_LORE_SECRET,     Note::UNLOCK_CH1_LORE_MIRROR,
};

const ViewerInfo chapter1Viewer{
    .pages = chapter1Pages,
    .chapter = &chapter1Info(),
    .pageSound = sfx_menusel,
    .depth = -8900,
};

const engine::RoomStart chapter1NotesRoom{rm_ZQ_CH1Notes,
                                          [](engine::World& world) { shell::views(world); }};

/// The modes that bring a chapter's notes, in the order of their flags.
std::vector<const shell::Mode*> noteModes(const ChapterInfo& chapter) {
    std::vector<const shell::Mode*> out;
    for (const auto prefix : {chapter.mode, chapter.prologue})
        if (const auto* m = prefix.empty() ? nullptr : listedMode(prefix)) out.push_back(m);
    return out;
}

} // namespace

bool notesShown(const ChapterInfo& chapter) {
    std::size_t brought = 0;
    for (const auto* m : noteModes(chapter)) brought += m->notes.size();
    return brought == static_cast<std::size_t>(chapter.noteCount);
}

engine::Type noteType(const ChapterInfo& chapter, shell::Note flag) {
    auto index = static_cast<std::size_t>(static_cast<int>(flag) - chapter.firstNote);
    for (const auto* m : noteModes(chapter)) {
        if (index < m->notes.size()) return m->notes[index];
        index -= m->notes.size();
    }
    return {};
}

const ViewerInfo& ZQ_CH1NOTESHANDLER::viewer() const { return chapter1Viewer; }

void ZQ_CH1NOTESHANDLER::step() {
    depth = viewer().depth;
    kit::notesViewer::step();
}

void hubNotesViewer::created() {
    const auto& v = viewer();
    depth = v.depth;
    types.clear();
    for (const auto flag : v.pages) types.push_back(noteType(*v.chapter, flag));
    kit::notesViewer::created();
    reading = 1;
}

bool hubNotesViewer::found(std::size_t page) const {
    return shell::globals(world()).notes[viewer().pages[page]] == 1;
}

void hubNotesViewer::leave() { world().goTo(viewer().chapter->page); }

} // namespace hub
