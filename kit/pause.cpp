/*
 * Runs a pause menu: it freezes the world, moves a cursor over five rows and draws them over
 * black. pauseHandler takes its hooks and pictures from row() and passes them to PauseMenu, whose
 * stepMenu() handles the input first and then rebuilds labels and hint, which the draw calls only
 * show. Resume and pad back wake the world through resume(), while the notes and options rows
 * deactivate the menu with pausestate still 1, so it is still paused when it is activated again.
 * The strip functions at the end draw the things carried.
 */
#include "kit/pause.hpp"

#include "shell/overlays.hpp"
#include "shell/pad.hpp"
#include "shell/progress.hpp"
#include "shell/settings_screen.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

#include "assets/shell/sfx.hpp"
#include "engine/assets.hpp"

namespace kit {

namespace {

// One value for the whole program, set again by each pauseHandler as it steps, so the last one to
// step decides what resume() stops; while it is invalid nothing is stopped.
engine::SoundId scareMusic;

bool pauseKeyPressed(const engine::World& world, const PauseHooks& hooks) {
    const int pad = shell::globals(world).GPSLOT;
    // A null escapeTaken leaves Escape to the menu; when the hook claims it, the pad's start still
    // pauses.
    const bool escapeIsOurs = !hooks.escapeTaken || !hooks.escapeTaken(world);
    return (escapeIsOurs && world.input().pressed(engine::Key::escape)) ||
           world.input().padPressed(pad, engine::PadButton::start);
}

/// UI text lines of each row: highlighted, plain, and the hint shown on it (-1 for none).
struct RowText {
    int highlighted, plain, hint;
};
constexpr RowText rowTexts[] = {{1, 2, -1}, {3, 4, 5}, {10, 11, -1}, {12, 13, 14}, {17, 18, 19}};
constexpr int armedMarathonHint = 15, armedHint = 16;

} // namespace

void setScareMusic(engine::SoundId music) { scareMusic = music; }

void pauseHandler::step() {
    const PauseRow& r = row();
    setScareMusic(r.scareMusic);
    stepMenu(*this, r.hooks);
}

void pauseHandler::draw() {
    if (pausestate != 1) return;
    const PauseRow& r = row();
    auto& w = world();
    drawRect(0, 0, w.roomWidth(), w.roomHeight(), engine::Colour{0});
    if (r.under) r.under(*this);
    drawRows(*this, r.cursor);
    if (r.strip) r.strip(*this);
    if (r.over) r.over(*this);
    drawHint(*this);
}

VORSA_OBJECT(pauseHandler);

void PauseMenu::togglePause(engine::Instance& self) {
    auto& world = self.world();
    if (pausestate == 0) {
        pausestate = 1;
        menuPos = resumeRow;
        self.depth = pausedDepth;
        // The pad stops shaking whatever the rumble setting says.
        if (auto* display = world.services().display)
            display->rumble(shell::globals(world).GPSLOT, 0);
        shell::freezeWorld(world, self);
        world.sound().pauseAll();
    } else {
        resume(self, true);
    }
}

void PauseMenu::resume(engine::Instance& self, bool stopScareMusic) {
    auto& world = self.world();
    world.activateAll();
    // Stopped before resumeAll(), or the scare would play on with the other paused sounds. Pad
    // back passes false and lets it go on.
    if (stopScareMusic && scareMusic.valid()) world.sound().stop(scareMusic);
    world.sound().resumeAll();
    pausestate = 0;
    self.depth = runningDepth;
    world.input().clear();
}

void PauseMenu::unpause(engine::Instance& self) {
    if (pausestate == 1 && menuPos == resumeRow) resume(self, true);
}

void PauseMenu::stepMenu(engine::Instance& self, const PauseHooks& hooks) {
    auto& world = self.world();
    if (pausestate == 1 && shell::padBackPressed(world)) {
        resume(self, false);
        return;
    }
    if (pauseKeyPressed(world, hooks)) {
        // The hook can refuse only the opening; the key closes an open menu without asking it.
        if (pausestate == 0 && hooks.refuse && hooks.refuse(self)) return;
        togglePause(self);
    }
    // The step that opens the menu carries on past here, so the labels are filled before they are
    // first drawn.
    if (pausestate != 1) return;

    const shell::MenuInput in = shell::readMenuInput(world);
    // A direction moves the cursor once the cooldown is over: held, it moves every third step.
    const bool down = (in.pressed.down || in.down) && cursorCooldown == 0;
    const bool up = (in.pressed.up || in.up) && cursorCooldown == 0;
    if (in.confirm) {
        switch (menuPos) {
        case resumeRow:
            unpause(self);
            return;
        case notesRow:
            self.deactivate();
            if (hooks.openNotes) hooks.openNotes(self);
            world.input().clear();
            return;
        case optionsRow:
            self.deactivate();
            world.create<shell::plainBlack>();
            world.create<shell::configsHANDLER>();
            world.input().clear();
            return;
        case quitTitleRow:
            // A press that returns false ends the step before tick() and the label loop, so the
            // armed label and hint appear from the next step on.
            if (!quitting.press(self, sfx_demon)) return;
            shell::ZQ_returnToHub(world, hooks.cleanUp);
            return;
        case quitGameRow:
            if (!quitting.press(self, sfx_demon)) return;
            world.quit();
            return;
        default:
            break;
        }
    } else if (down || up) {
        self.play(sfx_menusel);
        menuPos += down ? 1 : -1;
        if (menuPos > quitGameRow) menuPos = resumeRow;
        if (menuPos < resumeRow) menuPos = quitGameRow;
        cursorCooldown = shell::MenuCursor::moveCooldown;
        // Moving the cursor drops an armed quit, so arming one quit row cannot carry over to the
        // other.
        quitting.disarm();
    }
    if (cursorCooldown > 0) --cursorCooldown;

    quitting.tick();
    const bool marathon = shell::globals(world).endings.SP_MARATHON == 1;
    hint.clear();
    for (int row = resumeRow; row <= quitGameRow; ++row) {
        const RowText& t = rowTexts[row + 1];
        auto& label = labels[static_cast<std::size_t>(row + 1)];
        if (row != menuPos) {
            label = shell::LOC_gimmeUIText(world, t.plain);
            continue;
        }
        // Only the row under the cursor gets here, so the blank label of an armed quit blinks that
        // row alone.
        const bool armedRow = quitting.armed() && row >= quitTitleRow;
        label =
            armedRow && !quitting.labelShown() ? " " : shell::LOC_gimmeUIText(world, t.highlighted);
        if (armedRow)
            hint = shell::LOC_gimmeUIText(world, marathon ? armedMarathonHint : armedHint);
        else if (t.hint >= 0)
            hint = shell::LOC_gimmeUIText(world, t.hint);
    }
    // The controller that applies the chapter's speed factor is frozen with the world.
    world.setStepRate(15);
}

void PauseMenu::drawRows(engine::Instance& self, engine::SpriteId cursor) const {
    for (int row = 0; row < 5; ++row)
        shell::drawMenuText(self, labels[static_cast<std::size_t>(row)], rowX,
                            firstRowY + rowPitch * row, engine::HAlign::left, shell::menuWhite);
    self.drawSprite(cursor, 0, cursorX, firstRowY + rowPitch * (menuPos + 1));
}

void PauseMenu::drawHint(engine::Instance& self) const {
    shell::drawMenuText(self, hint, self.world().roomWidth() / 2.0, hintY, engine::HAlign::centre,
                        shell::menuGrey);
}

void drawStripFrame(engine::Instance& menu, const StripLayout& layout, int rows) {
    if (rows <= 0) return;
    // Wide enough for the longest thing carried, clear of the cursor's column on its left and of
    // the last row's words above.
    constexpr double inLeft = 40, longestWords = 620, above = 10, below = 16, line = 4;
    const double left = layout.pictureX - inLeft, right = layout.textX + longestWords;
    // With layout.top 800, pitch 50 and two rows, the frame runs from 790 to 916.
    const double top = layout.top - above, bottom = layout.top + layout.pitch * rows + below;
    const engine::Colour c = shell::menuGrey;
    // The Japanese face's lines are taller than the Latin one's, and the words of the menu's last
    // row then reach down to the strip itself: the frame is left open at its top rather than
    // drawn through them.
    const engine::FontInfo* face = menu.world().font(shell::textFont(menu.world()));
    const double wordsEnd = layout.rowAbove + (face ? face->lineHeight : 0);
    // With top at 790 the line's upper edge is 788: words that end at 788 still let it be drawn,
    // words that end at 789 leave the frame open.
    if (wordsEnd <= top - line / 2) menu.drawLine(left, top, right, top, line, c);
    menu.drawLine(left, bottom, right, bottom, line, c);
    menu.drawLine(left, top, left, bottom, line, c);
    menu.drawLine(right, top, right, bottom, line, c);
}

// A text of 0 or more picks a UI line, and a negative one uses words instead. dx and dy shift the
// picture alone, while the words keep the row's own y: top 800, pitch 50 and row 2 give 900.
int drawCarried(engine::Instance& menu, const StripLayout& layout, int row,
                engine::SpriteId picture, int frame, double scale, double dx, double dy, int text,
                std::string_view words) {
    const double y = layout.top + layout.pitch * row;
    auto& drawn = menu.drawSprite(picture, frame, layout.pictureX + dx, y + dy);
    drawn.xscale = drawn.yscale = scale;
    const std::string said =
        text >= 0 ? shell::LOC_gimmeUIText(menu.world(), text) : std::string(words);
    shell::drawMenuText(menu, said, layout.textX, y, engine::HAlign::left, shell::menuWhite);
    return row;
}

} // namespace kit
