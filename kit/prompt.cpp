/*
 * Asks a yes-or-no question while the player is held still. Creation puts the cursor on Yes and
 * calls hold(); each step reads keyboard and pad into one Answer, which moves the cursor, confirms
 * or closes. No and closing release the player and destroy the prompt, while Yes hands over to
 * yes().
 */
#include "kit/prompt.hpp"

#include "kit/player.hpp"

#include "shell/pad.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

#include "engine/world.hpp"

#include "assets/kit.hpp"

namespace kit {

namespace {

bool japanese(const engine::World& w) { return shell::globals(w).languages.ZQ_TEXTLANGUAGE == 1; }

constexpr double stickPast = 0.5;

struct Answer {
    bool right = false, left = false, select = false, close = false;
};

Answer read(const engine::World& w) {
    const auto& in = w.input();
    const int slot = shell::globals(w).GPSLOT;
    // The stick is a level, not a press: held over, it answers in every step, so step() sets the
    // cursor to a fixed place instead of toggling it.
    const double stick = in.padAxis(slot, engine::PadAxis::leftX);
    Answer a;
    a.right = in.pressed(engine::Key::right) || in.pressed(engine::Key::d) ||
              in.padPressed(slot, engine::PadButton::padRight) || stick > stickPast ||
              shell::ZQ_checkHatR(w);
    a.left = in.pressed(engine::Key::left) || in.pressed(engine::Key::a) ||
             in.padPressed(slot, engine::PadButton::padLeft) || stick < -stickPast ||
             shell::ZQ_checkHatL(w);
    a.select = in.pressed(engine::Key::space) || in.pressed(engine::Key::enter) ||
               in.padPressed(slot, shell::globals(w).GP_cross);
    a.close = in.pressed(engine::Key::escape) || in.padPressed(slot, engine::PadButton::start);
    return a;
}

} // namespace

bool yesNoPrompt::hold() {
    if (Player* p = player(world())) p->canmove = 0;
    return true;
}

void yesNoPrompt::release() {
    if (Player* p = player(world())) p->canmove = 1;
}

void yesNoPrompt::created() {
    depth = row().depth;
    sel = 0;
    // In a room 1920 wide this is 960 - 175 = 785; No then lies at 1050.
    cursorX = world().roomWidth() / 2.0 + yesX;
    cursorRowY = cursorY + row().cursorDrop;
    if (!hold()) destroy();
}

void yesNoPrompt::step() {
    const Answer a = read(world());
    const double mid = world().roomWidth() / 2.0;
    // Right and left together cancel out, and a select in the same step blocks the move, so the
    // answer taken is the one the cursor already showed.
    if (a.right && !a.left && !a.select) {
        cursorX = mid + noX;
        sel = 1;
    } else if (a.left && !a.right && !a.select) {
        cursorX = mid + yesX;
        sel = 0;
    }
    if (a.select) {
        if (sel == 0) {
            // Neither release() nor destroy() follows here: freeing the player and ending the
            // prompt are left to yes().
            yes();
            return;
        }
        release();
        destroy();
        return;
    }
    if (row().closable && a.close) {
        release();
        destroy();
    }
}

std::string yesNoPrompt::text() const {
    // The runs of spaces set the answers apart to suit yesX and noX, so wording and cursor offsets
    // change together.
    if (japanese(world())) return std::string(row().japaneseQuestion) + "#      はい      いいえ";
    return std::string(row().question) + "# #  Yes    No";
}

void yesNoPrompt::draw() {
    auto& w = world();
    const PromptRow& r = row();
    const double mid = w.roomWidth() / 2.0;
    drawSprite(r.box.valid() ? r.box : spr_textbox, 0, mid, lineBoxY);
    auto& words = drawText(shell::textFont(w), shell::lineBreaks(text()), mid, r.textY);
    words.halign = engine::HAlign::centre;
    words.colour = r.colour;
    if (japanese(w)) {
        words.lineSpacing = japaneseRows;
        words.wrapWidth = japaneseWrap;
    }
    auto& cross =
        drawSprite(r.cursor.valid() ? r.cursor : spr_garciaCrossCursor, 0, cursorX, cursorRowY);
    cross.xscale = cross.yscale = r.cursorScale;
}

VORSA_OBJECT(yesNoPrompt);

} // namespace kit
