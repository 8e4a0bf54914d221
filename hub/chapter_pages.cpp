/*
 * Builds the three chapter pages from one table and one shared set of rows. The rows are plain
 * functions without captures, so each gets its chapter by casting the menu back to chapterPage and
 * asking info(). Opening a page counts its found notes and takes up the report of a failed
 * continue. Whether continue is offered, and which mode it resumes, is worked out from the saves
 * by resumedMode on each call. Continue passes the chapter number on through hubState before
 * moving to the loading room.
 */
#include "hub/chapter_pages.hpp"

#include "hub/notes_viewer.hpp"
#include "hub/titles.hpp"

#include "shell/road.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"
#include "shell/user_files.hpp"

#include "assets/hub/rooms.hpp"

#include <array>
#include <string>

namespace hub {

VORSA_OBJECT(ZQ_CH1HANDLER);
VORSA_OBJECT(ZQ_CH2HANDLER);
VORSA_OBJECT(ZQ_CH3HANDLER);

namespace {

// Colours hold red in the lowest byte, then green, then blue: 65535 is 255 + 255 * 256, full red
// and green without blue.
constexpr engine::Colour counterYellow = 65535;

// Kept in order of number, since chapterInfo looks up number - 1. The note ranges follow on
// without gaps: 0 to 19, 20 to 54, 55 to 98. Changing one count therefore moves the first note of
// the chapters after it.
const ChapterInfo chapters[] = {
    {.number = 1,
     .mode = "CH1",
     .firstNote = 0,
     .noteCount = 20,
     .cursorFrame = 0,
     .page = rm_ZQ_CH1,
     .newGame = rm_ZQ_CH1NG,
     .notes = rm_ZQ_CH1Notes},
    {.number = 2,
     .mode = "CH2",
     .prologue = "CH2P",
     .firstNote = 20,
     .noteCount = 35,
     .cursorFrame = 1,
     .page = rm_ZQ_CH2,
     .newGame = rm_ZQ_CH2NG,
     .notes = rm_ZQ_CH2Notes},
    {.number = 3,
     .mode = "CH3",
     .firstNote = 55,
     .noteCount = 44,
     .cursorFrame = 2,
     .page = rm_ZQ_CH3,
     .newGame = rm_ZQ_CH3NG,
     .notes = rm_ZQ_CH3Notes},
};

// The cast is unchecked, so these rows may be given only to a menu that is a chapterPage.
const chapterPage& page(const hubMenuLayout& s) { return static_cast<const chapterPage&>(s); }

/// Continue: chapter 2's own save wins over a prologue save, which is removed as the player
/// goes on, so only the road last started can be resumed.
void continueChapter(hubMenuLayout& s) {
    auto& w = s.world();
    const auto& p = page(s);
    const auto& info = p.info();
    hubState(w).CHAPTERTOLOAD = info.number;
    const auto* mode = p.resumes();
    // The number is recorded even when nothing can be resumed, but no save is removed and the room
    // stays.
    if (!mode) return;
    // The prologue save is kept when the prologue itself is being resumed, because the loading
    // still needs it.
    if (const auto* prologue = listedMode(info.prologue); prologue && mode != prologue)
        removeUserFile(w, prologue->saveFile);
    w.sound().stopAll();
    shell::road::goOn(w, {rm_ZQ_loading});
}

void openNotes(hubMenuLayout& s) {
    auto& w = s.world();
    // The wipe is made only if the road accepts the move; otherwise the page stays as it is.
    if (shell::road::goOn(w, {page(s).info().notes})) wipe(w);
}

// The order is fixed by continueRow = 1 and notesRow = 3 in chapterPage, so a row inserted above
// them must move those constants too. The cursor frame is a template argument so that each page's
// rows are built at compile time.
template <int cursorFrame> constexpr std::array<MenuRow, 4> pageRows() {
    return {{
        {.highlighted = {35},
         .plain = {142},
         .cursorFrame = cursorFrame,
         .confirm = [](hubMenuLayout& s) { s.back(); }},
        {.highlighted = {107},
         .plain = {108},
         .hint = {110},
         .lockedHint = {109},
         .cursorFrame = cursorFrame,
         .available = [](const hubMenuLayout& s) { return page(s).resumes() != nullptr; },
         .confirm = continueChapter},
        {.highlighted = {111},
         .plain = {112},
         .hint = {113},
         .cursorFrame = cursorFrame,
         .confirm =
             [](hubMenuLayout& s) {
                 s.world().goTo(page(s).info().newGame);
                 wipe(s.world());
             }},
        {.highlighted = {3},
         .plain = {4},
         .hint = {5},
         .cursorFrame = cursorFrame,
         .available =
             [](const hubMenuLayout& s) {
                 return page(s).totalNotes > 0 && notesShown(page(s).info());
             },
         .confirm = openNotes},
    }};
}

constexpr auto page1Rows = pageRows<0>();
constexpr auto page2Rows = pageRows<1>();
constexpr auto page3Rows = pageRows<2>();

template <class Title> void openPage(engine::World& world) {
    shell::views(world);
    world.create<Title>(world.roomWidth() / 2.0, 192);
}

const engine::RoomStart page1Room{rm_ZQ_CH1, openPage<ZQ_CH1title>};
const engine::RoomStart page2Room{rm_ZQ_CH2, openPage<ZQ_CH2title>};
const engine::RoomStart page3Room{rm_ZQ_CH3, openPage<ZQ_CH3title>};

} // namespace

const ChapterInfo& chapter1Info() { return chapters[0]; }
const ChapterInfo& chapter2Info() { return chapters[1]; }
const ChapterInfo& chapter3Info() { return chapters[2]; }

void chapterPage::created() {
    const auto& flags = shell::globals(world()).notes.flags;
    const auto& i = info();
    // A reference, so the reset below clears the shared report: a failed continue of chapter 2
    // shows on the next visit to its page and is gone on the one after. Opening another chapter's
    // page clears it as well.
    auto& failed = hubState(world()).continueFailed;
    saveDamaged = failed == i.number;
    // continueUnread is not reset here, so it means something only together with a failure of this
    // chapter.
    saveUnread = saveDamaged && hubState(world()).continueUnread;
    failed = 0;
    // Something that is no file where a save belongs leaves nothing to continue; the log says
    // why the row is grey.
    for (const auto prefix : {i.mode, i.prologue})
        if (const auto* m = prefix.empty() ? nullptr : listedMode(prefix);
            m && !m->saveFile.empty() && shell::userFileOccupied(world(), m->saveFile) &&
            !shell::userFileExists(world(), m->saveFile))
            world().log(std::string(m->saveFile) + ": " + shell::whyUnread(world(), m->saveFile) +
                        "; there is nothing to continue");
    totalNotes = 0;
    // Adds the flags up, which gives a count as long as each is 0 or 1; chapter 2 reads places 20
    // to 54.
    for (int n = i.firstNote; n < i.firstNote + i.noteCount; ++n)
        totalNotes += flags[static_cast<std::size_t>(n)];
}

void ZQ_CH3HANDLER::created() {
    // This override replaces the page's own creation event, so without the call the notes would
    // stay at 0 and a failed continue would go unreported.
    chapterPage::created();
    shell::globals(world()).SURVIVAL = 0;
}

// The spans point at constants that live as long as the program, so the caller may keep them.
std::span<const MenuRow> chapterPage::rows() const {
    switch (info().number) {
    case 1:
        return page1Rows;
    case 2:
        return page2Rows;
    default:
        return page3Rows;
    }
}

const ChapterInfo* chapterInfo(int number) {
    if (number < 1 || number > static_cast<int>(std::size(chapters))) return nullptr;
    return &chapters[number - 1];
}

// With both saves present the chapter wins, with only the prologue's the prologue is returned, and
// with neither the result is null.
const shell::Mode* resumedMode(engine::World& world, const ChapterInfo& info) {
    const auto* chapter = listedMode(info.mode);
    const auto* prologue = listedMode(info.prologue);
    const bool chapterSaved = canContinue(world, chapter);
    if (canContinue(world, prologue) && !chapterSaved) return prologue;
    return chapterSaved ? chapter : nullptr;
}

const shell::Mode* chapterPage::resumes() const {
    // Row checks see a const page, while resumedMode takes a world it could change; the cast
    // bridges the two.
    return resumedMode(const_cast<engine::World&>(world()), info());
}

void chapterPage::back() { world().goTo(rm_ZQ_begin); }

void chapterPage::drawMarks() {
    const auto& i = info();
    const auto text = std::to_string(totalNotes) + "/" + std::to_string(i.noteCount);
    // The counter stands at 755 while the cursor is on the notes row and at 835 otherwise.
    const double at = onRow(notesRow) ? counterXOnRow : counterX;
    // With 20 notes in the chapter, "19/20" is still blue and "20/20" turns yellow.
    shell::drawMenuText(*this, text, at, counterY, engine::HAlign::left,
                        totalNotes >= i.noteCount ? counterYellow : shell::menuBlue);
    if (saveDamaged)
        shell::drawMenuText(
            *this, shell::LOC_gimmeUIText(world(), saveUnread ? unreadLine : damagedLine),
            world().roomWidth() / 2.0, damagedY, engine::HAlign::centre, shell::menuWhite);
}

} // namespace hub
