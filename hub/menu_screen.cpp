/*
 * Drives the hub's menu screens from the row table each one supplies. A step reads the controls,
 * lets back act first, then takes one of down, up or confirm, and last rebuilds the labels, hint
 * and cursor picture that draw() shows. Moving the cursor disarms a row that was waiting for its
 * second confirm. The helpers at the end look up modes, test and remove saves, and make the black
 * sheet between rooms.
 */
#include "hub/menu_screen.hpp"

#include "shell/overlays.hpp"
#include "shell/pad.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"
#include "shell/user_files.hpp"

#include "assets/shell/fonts.hpp"
#include "assets/shell/sfx.hpp"
#include "assets/shell/sprites.hpp"

#include "engine/assets.hpp"

#include <algorithm>

namespace hub {

std::string MenuText::text(const engine::World& world) const {
    if (japaneseLine >= 0 && shell::globals(world).languages.ZQ_TEXTLANGUAGE == shell::japanese)
        return shell::LOC_gimmeUIText(world, japaneseLine);
    if (line >= 0) return shell::LOC_gimmeUIText(world, line);
    return std::string(literal);
}

// The index is not checked: it must lie within rows(). A row without a test counts as available.
bool hubMenuLayout::rowAvailable(int row) const {
    const auto& r = rows()[static_cast<std::size_t>(row)];
    return !r.available || r.available(*this);
}

namespace {
/// The hub's menus take keys and buttons on the step they go down only, each press counted; the
/// stick and the hat repeat while held, paced by the cooldown.
shell::MenuInput hubMenuInput(const engine::World& world) {
    using engine::PadAxis;
    constexpr double stickThreshold = 0.5;
    const auto& in = world.input();
    const int pad = shell::globals(world).GPSLOT;
    // A negative slot means no pad, and the stick then reads as centred.
    const double sy = pad >= 0 ? in.padAxis(pad, PadAxis::leftY) : 0;
    auto m = shell::readMenuInput(world);
    m.down = m.pressed.down || sy > stickThreshold || shell::ZQ_checkHatD(world);
    m.up = m.pressed.up || sy < -stickThreshold || shell::ZQ_checkHatU(world);
    return m;
}
} // namespace

void hubMenuLayout::step() {
    const auto in = hubMenuInput(world());
    // Screens need at least one row, because the confirm and label code index the table by the
    // cursor without a check.
    const int last = static_cast<int>(rows().size()) - 1;

    if (in.back) {
        back();
        // On screens that go on, the rest of the step still runs after back() has asked for
        // another room.
        if (backEndsStep()) return;
    }

    skipRest_ = false;
    // Down wins over up, and either wins over confirm. At the last row the cursor stays and no
    // sound plays, yet the row is still disarmed and the cooldown still starts.
    if (cursor.takes(in.down, in.pressed.down)) {
        if (cursor.cursor_spot < last) {
            ++cursor.cursor_spot;
            play(sfx_menusel);
        }
        quitting.disarm();
        cursor.wait(shell::MenuCursor::moveCooldown);
    } else if (cursor.takes(in.up, in.pressed.up)) {
        if (cursor.cursor_spot > 0) {
            --cursor.cursor_spot;
            play(sfx_menusel);
        }
        quitting.disarm();
        cursor.wait(shell::MenuCursor::moveCooldown);
    } else if (in.confirm) {
        confirmRow();
        if (skipRest_) return;
    }

    cursor.tick();
    refreshLabels();
}

void hubMenuLayout::confirmRow() {
    const int row = cursor.cursor_spot;
    const auto& r = rows()[static_cast<std::size_t>(row)];
    // Tested before arming, so a locked row cannot be armed.
    if (!rowAvailable(row)) return;
    if (r.armed && !quitting.press(*this, sfx_demon)) {
        // The first press arms the row and stops here. On screens where this is true, step() then
        // returns before the cooldown tick and the label refresh.
        skipRest_ = armingEndsStep();
        return;
    }
    if (r.confirm) r.confirm(*this);
}

void hubMenuLayout::refreshLabels() {
    auto& w = world();
    const auto all = rows();
    labels.resize(all.size());
    quitting.tick();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const bool here = static_cast<int>(i) == cursor.cursor_spot;
        const auto& r = all[i];
        // Blanking the label whenever labelShown() is false makes an armed row blink.
        if (here && r.armed && quitting.armed() && !quitting.labelShown())
            labels[i].clear();
        else
            labels[i] = (here ? r.highlighted : r.plain).text(w);
    }
    const auto& r = all[static_cast<std::size_t>(cursor.cursor_spot)];
    // Later choices override earlier ones: the plain hint, then the locked one, then the armed
    // one. If the chosen text is empty the screen's fixed hint stands in, as on the main menu's
    // language row, which has no hint.
    const MenuText* hint = &r.hint;
    if (!rowAvailable(cursor.cursor_spot) && !r.lockedHint.empty()) hint = &r.lockedHint;
    if (r.armed && quitting.armed() && !r.armedHint.empty()) hint = &r.armedHint;
    hintText = hint->empty() ? fixedHint() : hint->text(w);
    cursorSprite = r.cursorFrame;
}

void hubMenuLayout::draw() {
    // Covers a draw that comes before the first full step, when the labels are still empty.
    if (labels.size() != rows().size()) refreshLabels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const auto tint = rowAvailable(static_cast<int>(i)) ? shell::menuWhite : shell::menuGrey;
        shell::drawMenuText(*this, labels[i], grid.labelX, grid.rowY(static_cast<int>(i)),
                            engine::HAlign::left, tint);
    }
    drawSprite(spr_ZQ_crossCursor, cursorSprite, grid.cursorX, grid.rowY(cursor.cursor_spot));
    // The hint's line ends where the Latin face's does, so the taller Japanese face is lifted
    // clear of the screen's bottom edge rather than cut by it.
    const engine::FontInfo* face = world().font(shell::textFont(world()));
    const engine::FontInfo* latin = world().font(fnt_ZQ_EN);
    // If the current face is 40 high and the Latin one 30, the hint is drawn 10 higher, at 1014. A
    // lower face or a missing one gives no lift.
    const double lift = face && latin ? std::max(0, face->lineHeight - latin->lineHeight) : 0;
    shell::drawMenuText(*this, hintText, world().roomWidth() / 2.0, hintY - lift,
                        engine::HAlign::centre, shell::menuGrey);
    drawMarks();
}

const shell::Mode* listedMode(std::string_view prefix) {
    for (const auto& m : shell::modes())
        if (m.prefix == prefix) return &m;
    return nullptr;
}

// Accepts null, so the result of listedMode can be passed straight in. A mode without a save
// reader or a file name cannot be continued.
bool canContinue(engine::World& world, const shell::Mode* mode) {
    return mode && mode->loadSave && !mode->saveFile.empty() &&
           shell::userFileExists(world, mode->saveFile);
}

void removeUserFile(engine::World& world, std::string_view file) {
    if (shell::userFileExists(world, file)) world.services().user->remove(file);
}

void wipe(engine::World& world) { world.create<shell::blackScrn>(0, 0); }

} // namespace hub
