/*
 * Builds the new game screens of chapters 1 to 3. Rows change choices held on the screen object,
 * such as turbo, mode, prologue or needles, and drawMarks shows those choices beside the rows. The
 * start row then passes them to the chosen mode's chooseOptions and goes to its entry room.
 * starts() names that mode; while it is null the start row is unavailable, and the start functions
 * rely on this.
 */
#include "hub/chapter_pages.hpp"

#include "shell/settings.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

#include "assets/hub/rooms.hpp"
#include "assets/hub/sprites.hpp"
#include "assets/shell/sfx.hpp"

#include <string>

namespace hub {

VORSA_OBJECT(ZQ_CH1NGHANDLER);
VORSA_OBJECT(ZQ_CH2NGHANDLER);
VORSA_OBJECT(ZQ_CH3NGHANDLER);

namespace {

constexpr double checkX = 1020, checkXWideLabel = 1135;
/// The prologue's save, which a new chapter-2 game removes even while the prologue is not in
/// the game.
constexpr std::string_view prologueSave = "sav_CH2P.csv";
constexpr double turboXOnRow = 750, turboX = 900;

const shell::Unlocks& unlocks(const hubMenuLayout& s) { return shell::globals(s.world()).unlocks; }

// Cycles 1, 2, 4 and back to 1; any other value also returns to 1.
int nextTurbo(int turbo) { return turbo == 1 ? 2 : turbo == 2 ? 4 : 1; }

// An unchecked cast. It holds because each row table below is returned by one screen class alone,
// so a row that uses it must not be moved to another screen's table.
template <class Screen> Screen& screen(hubMenuLayout& s) { return static_cast<Screen&>(s); }

constexpr MenuRow backRow(int cursorFrame) {
    return {.highlighted = {35},
            .plain = {142},
            .cursorFrame = cursorFrame,
            .confirm = [](hubMenuLayout& s) { s.back(); }};
}

/// The turbo row of every screen; each chapter's own unlock opens it.
constexpr MenuRow turboRow(int cursorFrame, bool (*unlocked)(const hubMenuLayout&)) {
    return {.highlighted = {.literal = "TURBO"},
            .plain = {128},
            .hint = {129},
            .lockedHint = {147},
            .cursorFrame = cursorFrame,
            .available = unlocked,
            .confirm = [](hubMenuLayout& s) {
                // This row is in all three tables, so it casts to their common base and not to one
                // chapter's screen.
                auto& ng = static_cast<newGameScreen&>(s);
                ng.turbo = nextTurbo(ng.turbo);
                s.play(sfx_menusel);
            }};
}

// Armed, so the first confirm shows the armed hint and the second calls `start`. The availability
// test is what lets the start functions use the mode without a null check.
constexpr MenuRow startRow(int cursorFrame, void (*start)(hubMenuLayout&)) {
    return {.highlighted = {85},
            .plain = {203},
            .hint = {133},
            .armedHint = {132},
            .cursorFrame = cursorFrame,
            .armed = true,
            .available =
                [](const hubMenuLayout& s) {
                    return static_cast<const newGameScreen&>(s).starts() != nullptr;
                },
            .confirm = start};
}

/// Chapter 1: its sounds start loading here; its start room stops the menu music.
void startChapter1(hubMenuLayout& s) {
    auto& w = s.world();
    auto& ng = screen<ZQ_CH1NGHANDLER>(s);
    const auto* mode = ng.starts();
    // Globals are prepared before the options are chosen, while chapters 2 and 3 choose the
    // options first. Sharing one routine between the three would change that order for some of
    // them.
    if (mode->initGlobals) mode->initGlobals(w);
    if (!mode->audioGroup.empty()) w.sound().loadGroup(mode->audioGroup);
    if (mode->chooseOptions) mode->chooseOptions(w, {.gameMode = ng.mode, .turbo = ng.turbo});
    w.goTo(mode->entryRoom);
}

/// Chapter 2 or its prologue. Starting either removes the other's save, so that continue can
/// only resume the road last started.
void startChapter2(hubMenuLayout& s) {
    auto& w = s.world();
    auto& ng = screen<ZQ_CH2NGHANDLER>(s);
    const auto* mode = ng.starts();
    w.sound().stopAll();
    if (mode->chooseOptions) mode->chooseOptions(w, {.gameMode = 0, .turbo = ng.turbo});
    // With the prologue on, chapter 2's save goes; with it off, the prologue's save goes, by its
    // fixed name if that mode is not listed. The file name comes from the mode that is not being
    // started, so the new game's own save is not touched here.
    const auto* other = listedMode(ng.prologueEnabled ? "CH2" : "CH2P");
    if (other)
        removeUserFile(w, other->saveFile);
    else if (!ng.prologueEnabled)
        removeUserFile(w, prologueSave); // a prologue played before is over all the same
    if (mode->initGlobals) mode->initGlobals(w);
    w.goTo(mode->entryRoom);
    // An empty group name means the mode has no sounds of its own to load at this point. The load
    // is asked for after stopAll and the room change.
    if (!mode->audioGroup.empty()) w.sound().loadGroup(mode->audioGroup);
}

/// Chapter 3 loads its own sounds in its first room.
void startChapter3(hubMenuLayout& s) {
    auto& w = s.world();
    auto& ng = screen<ZQ_CH3NGHANDLER>(s);
    const auto* mode = ng.starts();
    // Silences the menu tune here, since this function asks for no audio group of its own.
    w.sound().stopAll();
    if (mode->chooseOptions)
        mode->chooseOptions(w, {.gameMode = 0, .turbo = ng.turbo, .needles = ng.needles});
    if (mode->initGlobals) mode->initGlobals(w);
    w.goTo(mode->entryRoom);
}

bool ch1Modes(const hubMenuLayout& s) { return unlocks(s).UNLOCK_CH1MODES != 0; }

/// The two chapter-1 modes exclude each other; choosing the one that is on turns it off.
void toggleMode(hubMenuLayout& s, int mode) {
    auto& ng = screen<ZQ_CH1NGHANDLER>(s);
    // 0 stands for neither mode. With mode 1 on, choosing 2 gives 2, and choosing 2 again gives 0.
    ng.mode = ng.mode == mode ? 0 : mode;
    s.play(sfx_menusel);
}

// drawMarks places the check marks and the turbo figure by row index, so the order here has to
// agree with mode1Row, mode2Row and turboRow.
const MenuRow ch1Rows[] = {
    backRow(0),
    {.highlighted = {115},
     .plain = {116},
     .hint = {117},
     .lockedHint = {147},
     .available = ch1Modes,
     .confirm = [](hubMenuLayout& s) { toggleMode(s, 1); }},
    {.highlighted = {118},
     .plain = {119},
     .hint = {120},
     .lockedHint = {147},
     .available = ch1Modes,
     .confirm = [](hubMenuLayout& s) { toggleMode(s, 2); }},
    turboRow(0, [](const hubMenuLayout& s) { return unlocks(s).UNLOCK_CH1TURBO != 0; }),
    startRow(0, startChapter1),
};

// The prologue row changes which mode the start row begins, so switching it can also change
// whether that row is available.
const MenuRow ch2Rows[] = {
    backRow(1),
    {.highlighted = {121},
     .plain = {122},
     .hint = {123},
     .lockedHint = {147},
     .cursorFrame = 1,
     .available = [](const hubMenuLayout& s) { return unlocks(s).UNLOCK_CH2P != 0; },
     .confirm =
         [](hubMenuLayout& s) {
             auto& ng = screen<ZQ_CH2NGHANDLER>(s);
             // Flips between 0 and 1, and depends on the field holding nothing else.
             ng.prologueEnabled = 1 - ng.prologueEnabled;
             s.play(sfx_menusel);
         }},
    turboRow(1, [](const hubMenuLayout& s) { return unlocks(s).UNLOCK_CH2TURBO != 0; }),
    startRow(1, startChapter2),
};

// The needles row has no availability test, so it is open from the start, unlike the turbo row,
// which waits for its unlock.
const MenuRow ch3Rows[] = {
    backRow(2),
    {.highlighted = {124},
     .plain = {125},
     .hint = {126},
     .cursorFrame = 2,
     .confirm =
         [](hubMenuLayout& s) {
             s.play(sfx_menusel);
             auto& ng = screen<ZQ_CH3NGHANDLER>(s);
             ng.needles = 1 - ng.needles;
         }},
    turboRow(2, [](const hubMenuLayout& s) { return unlocks(s).UNLOCK_CH3TURBO != 0; }),
    startRow(2, startChapter3),
};

// These rooms set up the views and leave the sound alone, so music already playing carries on.
void optionsRoom(engine::World& world) { shell::views(world); }
const engine::RoomStart ch1Options{rm_ZQ_CH1NG, optionsRoom};
const engine::RoomStart ch2Options{rm_ZQ_CH2NG, optionsRoom};
const engine::RoomStart ch3Options{rm_ZQ_CH3NG, optionsRoom};

} // namespace

void newGameScreen::back() { world().goTo(info().page); }

// Null while the chapter's mode is not listed, which greys the start row.
const shell::Mode* newGameScreen::starts() const { return listedMode(info().mode); }

void newGameScreen::drawCheck(double atX, double atY) {
    drawSprite(spr_ZQ_gameParamConfirm, 0, atX, atY);
}

void newGameScreen::drawTurbo(int row) {
    // Normal speed shows no figure; the other settings show as "x2" or "x4". The figure moves from
    // 900 to 750 while the cursor is on the row, because the row's label changes then.
    if (turbo == 1) return;
    shell::drawMenuText(*this, "x" + std::to_string(turbo), onRow(row) ? turboXOnRow : turboX,
                        grid.rowY(row), engine::HAlign::left, shell::menuBlue);
}

std::span<const MenuRow> ZQ_CH1NGHANDLER::rows() const { return ch1Rows; }

void ZQ_CH1NGHANDLER::drawMarks() {
    const bool english = shell::globals(world()).languages.ZQ_TEXTLANGUAGE == shell::english;
    // The highlighted English label needs the mark further right, at 1135; in other languages, or
    // with the cursor elsewhere, it stays at 1020.
    if (mode == 1)
        drawCheck(onRow(mode1Row) && english ? checkXWideLabel : checkX, grid.rowY(mode1Row));
    if (mode == 2) drawCheck(checkX, grid.rowY(mode2Row));
    drawTurbo(turboRow);
}

std::span<const MenuRow> ZQ_CH2NGHANDLER::rows() const { return ch2Rows; }

// Startability follows the switch: with the prologue on, it is the prologue's mode that has to be
// listed, not chapter 2's.
const shell::Mode* ZQ_CH2NGHANDLER::starts() const {
    return listedMode(prologueEnabled ? info().prologue : info().mode);
}

void ZQ_CH2NGHANDLER::drawMarks() {
    if (prologueEnabled) drawCheck(875, grid.rowY(prologueRow));
    drawTurbo(turboRow);
}

std::span<const MenuRow> ZQ_CH3NGHANDLER::rows() const { return ch3Rows; }

void ZQ_CH3NGHANDLER::drawMarks() {
    // A fixed height, not taken from the grid, so this mark does not follow if the needles row is
    // moved.
    constexpr double needlesCheckX = 1025, needlesCheckY = 576;
    if (needles) drawCheck(needlesCheckX, needlesCheckY);
    drawTurbo(turboRow);
}

} // namespace hub
