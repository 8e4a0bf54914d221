#include "hub/notes_viewer.hpp"

#include "hub/chapter_pages.hpp"
#include "hub/menu_screen.hpp"

#include "kit/lore_note.hpp"

#include "shell/pad.hpp"
#include "shell/settings.hpp"
#include "shell/text.hpp"

#include "assets/hub.hpp"
#include "assets/shell.hpp"

namespace hub {

VORSA_OBJECT(ZQ_CH1NOTESHANDLER);

namespace {

using shell::Note;

constexpr int emptyPageText = 7, closeHintText = 9;
constexpr engine::Colour grey = 0x808080, darkRed = 128, yellow = 65535, white = 0xFFFFFF;
constexpr double artScale = 6.75;
/// Found notes wait outside the view while the viewer borrows from them.
constexpr double offScreen = -100;

constexpr NotePage chapter1Pages[] = {
    {Note::UNLOCK_CH1_LORE_LOST},
    {Note::UNLOCK_CH1_LORE_WELL, "spr_CH1_birthdayInvite"},
    {Note::UNLOCK_CH1_LORE_TREE},
    {Note::UNLOCK_CH1_LORE_PUDDLES},
    {Note::UNLOCK_CH1_LORE_BONES},
    {Note::UNLOCK_CH1_LORE_GRAVE},
    {Note::UNLOCK_CH1_LORE_RUINS, "spr_CH1_KJflyer"},
    {Note::UNLOCK_CH1_LORE_SHED},
    {Note::UNLOCK_CH1_LORE_MIKE},
    {Note::UNLOCK_CH1_LORE_HOUSEENTRANCE},
    {Note::UNLOCK_CH1_LORE_PORTRAIT, "spr_CH1_lore_portrait", false},
    {Note::UNLOCK_CH1_LORE_DRAWING, "spr_CH1_lore_drawing"},
    {Note::UNLOCK_CH1_LORE_DUCKY},
    {Note::UNLOCK_CH1_LORE_GIRLSROOM},
    {Note::UNLOCK_CH1_LORE_DOLL},
    {Note::UNLOCK_CH1_LORE_CRIB},
    {Note::UNLOCK_CH1_LORE_RITUALROOM},
    {Note::UNLOCK_CH1_LORE_ATTIC},
    // The secret page reads in old blood.
    {Note::UNLOCK_CH1_LORE_SECRET, {}, true, darkRed},
    {Note::UNLOCK_CH1_LORE_MIRROR},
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

struct PageInput {
    bool right = false, left = false, down = false, up = false, confirm = false, back = false;
};

/// Pages turn on a press of a key, or while the stick, the d-pad or the hat is pushed; the
/// text scrolls while any of them is held. Enter does not close a note.
PageInput readPageInput(const engine::World& world) {
    using engine::Key;
    using engine::PadAxis;
    using engine::PadButton;
    const auto& in = world.input();
    const auto& g = shell::globals(world);
    const int pad = g.GPSLOT;
    const double sx = in.padAxis(pad, PadAxis::leftX), sy = in.padAxis(pad, PadAxis::leftY);
    PageInput p;
    p.right = in.pressed(Key::right) || in.pressed(Key::d) || sx > 0 ||
              in.padHeld(pad, PadButton::padRight) || shell::ZQ_checkHatR(world);
    p.left = in.pressed(Key::left) || in.pressed(Key::a) || sx < 0 ||
             in.padHeld(pad, PadButton::padLeft) || shell::ZQ_checkHatL(world);
    p.down = in.held(Key::down) || in.held(Key::s) || sy > 0 ||
             in.padHeld(pad, PadButton::padDown) || shell::ZQ_checkHatD(world);
    p.up = in.held(Key::up) || in.held(Key::w) || sy < 0 || in.padHeld(pad, PadButton::padUp) ||
           shell::ZQ_checkHatU(world);
    p.confirm = in.pressed(Key::space) || in.padPressed(pad, g.GP_cross);
    p.back = in.pressed(Key::escape) || in.padPressed(pad, g.GP_back);
    return p;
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
    notesViewer::step();
}

void notesViewer::created() {
    auto& w = world();
    const auto& v = viewer();
    const auto& flags = shell::globals(w).notes;
    depth = v.depth;
    totalNotes = static_cast<int>(v.pages.size());
    slot.assign(v.pages.size(), engine::Type{});
    for (std::size_t i = 0; i < v.pages.size(); ++i) {
        if (!flags[v.pages[i].flag]) continue;
        const auto type = noteType(*v.chapter, v.pages[i].flag);
        if (type.valid() && w.create(type, offScreen, offScreen)) slot[i] = type;
    }
    canInput = 0;
    read = 0;
    reading = 1;
    scroll = 0;
    note = 0;
    loadPage();
}

void notesViewer::loadPage() {
    auto& w = world();
    const auto type = slot[static_cast<std::size_t>(note)];
    auto* found = type.valid() ? w.first(type) : nullptr;
    const auto* borrowed = found ? found->as<kit::loreNote>() : nullptr;
    if (borrowed) {
        lines = borrowed->lines;
        loreText = borrowed->loreText;
    } else {
        lines = 1;
        loreText = shell::LOC_gimmeUIText(w, emptyPageText);
    }
    scroll = 0;
}

void notesViewer::step() {
    const auto in = readPageInput(world());
    if (in.back) {
        close();
        return;
    }
    if (in.right && canInput == 1) {
        play(viewer().pageSound);
        if (note < totalNotes - 1) ++note;
        loadPage(); // also on the last page, which brings it back to its top
        canInput = 0;
    }
    if (in.left && canInput == 1) {
        play(viewer().pageSound);
        if (note > 0) --note;
        loadPage();
        canInput = 0;
    }
    if (in.confirm && canInput == 1 && atEnd()) {
        close();
        return;
    }
    if (in.down && lines > window && scroll < lines - window) ++scroll;
    if (in.up && scroll > 0) --scroll;
    if (!in.right && !in.left) canInput = 1;
}

void notesViewer::close() {
    auto& w = world();
    reading = 0;
    read = 1;
    w.goTo(viewer().chapter->page);
    for (const auto type : slot)
        if (type.valid()) w.destroy(type);
    w.input().clear();
}

void notesViewer::draw() {
    if (reading != 1) return;
    auto& w = world();
    const auto& page = viewer().pages[static_cast<std::size_t>(note)];
    const bool found = slot[static_cast<std::size_t>(note)].valid();
    const auto textColour = found ? page.colour : grey;
    const auto* picture =
        found && !page.picture.empty() ? w.assets().spriteNamed(page.picture) : nullptr;
    if (picture) {
        const int language = shell::globals(w).languages.ZQ_TEXTLANGUAGE;
        auto& p = drawSprite(engine::SpriteId(picture->name), page.pictureByLanguage ? language : 0,
                             0, 0);
        p.xscale = p.yscale = artScale;
    }
    shell::LOC_lineSpacing(*this, loreText, scroll, textColour);
    const double left = w.roomWidth() / 8.0, top = w.roomHeight() / 8.0;
    if (atEnd()) {
        auto& hint = drawText(shell::textFont(w),
                              shell::lineBreaks(shell::LOC_gimmeUIText(w, closeHintText)), left,
                              top + closeHintBelow);
        hint.colour = yellow;
    }
    auto& number = drawText(shell::textFont(w), std::to_string(note + 1), w.roomWidth() / 16.0,
                            w.roomHeight() / 2.0);
    number.halign = engine::HAlign::centre;
    number.colour = white;
}

} // namespace hub
