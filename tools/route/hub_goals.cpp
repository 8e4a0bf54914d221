// Goals of the boot road and the hub: the language screen, the menus, the training clearing,
// and leaving chapter 1 for the title through its pause menu.
#include "tools/route/goals.hpp"
#include "tools/route/chapter1_moves.hpp"
#include "tools/route/moves.hpp"

#include "chapter1/john.hpp"
#include "chapter1/pause.hpp"
#include "hub/menu_screen.hpp"
#include "hub/training.hpp"
#include "shell/language_screen.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

#include "assets/chapter1.hpp"
#include "assets/hub.hpp"
#include "assets/shell.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace route {

using engine::Type;

namespace {

/// The languages the language screen shows as chosen, by the names it writes in either script:
/// the text's, then the voices', down the screen.
std::vector<int> languagesShown(const Run& run) {
    // Texts are matched whole and exactly against these four spellings, so other labels on the
    // screen drop out, and a name reads the same whichever script it is drawn in.
    static const std::pair<std::string_view, int> names[] = {{"ENGLISH", shell::english},
                                                             {"JAPANESE", shell::japanese},
                                                             {"英語", shell::english},
                                                             {"日本語", shell::japanese}};
    std::vector<std::pair<double, int>> found;
    for (const auto& t : run.sight.texts)
        for (const auto& [name, language] : names)
            if (t.utf8 == name) found.emplace_back(t.y, language);
    // Pairs sort by height first, so the order in which the texts were drawn does not matter and
    // the upper row comes out first.
    std::sort(found.begin(), found.end());
    // A name written twice on its row (an outline under it) is one value.
    constexpr double sameRow = 8;
    std::vector<int> shown;
    double lastY = -1e9;
    for (const auto& [y, language] : found) {
        // With names at heights 100, 101 and 140, the first is kept because lastY starts far above
        // the screen, the second is skipped as only 1 away, and the third is kept, giving two
        // values. The distance is taken from the name just before, not from the first one of its
        // row.
        if (y - lastY > sameRow) shown.push_back(language);
        lastY = y;
    }
    return shown;
}

} // namespace

// Each step reads the screen afresh and makes at most one move: it puts the text row right, then
// the voice row, then goes for confirm. Arrival needs the room to have been seen as well as left,
// or the goal would pass before the screen had come up.
Goal chooseLanguages() {
    return {.name = "choose the languages",
            .limit = 2500,
            .arrived =
                [](Run& run) {
                    // On the first start the screen cannot be left but by confirming.
                    return run.timesIn("rm_ZQ_languageOptions") > 0 &&
                           !run.inRoom("rm_ZQ_languageOptions");
                },
            .act =
                [](Run& run) {
                    using Screen = shell::languageOptionsHANDLER;
                    if (!run.inRoom("rm_ZQ_languageOptions")) return;
                    const auto shown = languagesShown(run);
                    constexpr std::size_t textAndVoice = 2;
                    // Both values are indexed below, so a step that cannot read exactly two gives
                    // no input and leaves it to a later one.
                    if (shown.size() != textAndVoice) return;
                    const int want = run.japanese ? shell::japanese : shell::english;
                    // The screen's title is the one label above its three rows.
                    const auto seen = run.sight.cursorRow(spr_ZQ_crossCursor);
                    if (!seen) return;
                    // The title counts as row 0 in what is seen, so a cursor seen at 1 is on
                    // textRow and one seen at 2 is on the row after it.
                    const int cursor = Screen::textRow + *seen - 1;
                    // Returns true when the row still needed work and this step went into it, by
                    // moving the cursor there or by changing the value. The caller must then stop,
                    // since the values it read may no longer hold.
                    const auto setRow = [&](int row, int value) {
                        if (value == want) return false;
                        if (cursor != row)
                            chooseRow(run, cursor, row);
                        else
                            run.hands.tap(Control::right);
                        return true;
                    };
                    if (setRow(Screen::textRow, shown[0])) return;
                    if (setRow(Screen::voiceRow, shown[1])) return;
                    // Reached only when both rows already show the wanted language.
                    chooseRow(run, cursor, Screen::confirmRow);
                }};
}

// Gives no input at all; it waits for the game to come to the room by itself.
Goal reachRoom(std::string name, engine::RoomId room, int limit) {
    return {.name = std::move(name),
            .limit = limit,
            .arrived = [room](Run& run) { return run.map.room() == room; },
            .act = [](Run&) {}};
}

// The row is picked from the room the run is in now, not from a count of screens passed, so the
// list's order does not matter unless a room is listed twice, when the first entry wins. Rooms not
// listed get no input.
Goal menus(std::string name, std::vector<std::pair<engine::RoomId, int>> rows,
           std::function<bool(Run&)> arrived, int limit) {
    return {.name = std::move(name),
            .limit = limit,
            .arrived = std::move(arrived),
            .act = [rows](Run& run) {
                const auto cursor = run.sight.cursorRow(spr_ZQ_crossCursor);
                if (!cursor) return;
                for (const auto& [room, row] : rows)
                    if (run.map.room() == room) {
                        chooseRow(run, *cursor, row);
                        return;
                    }
            }};
}

namespace {

/// John is in the game and free to walk.
bool johnFree(Run& run) { return chapter1Free(chapter1John(run)); }

// Rows of the hub's screens.
constexpr int mainStartRow = 0, mainTrainingRow = 1;
constexpr int beginChapter1Row = 1;
// Starting and continuing take the same road as far as this page and part here; a new game has one
// more screen to answer.
constexpr int pageContinueRow = 1, pageNewGameRow = 2;
constexpr int newGameStartRow = 4;

} // namespace

Goal startChapter1() {
    return menus("start a new chapter 1",
                 {{rm_ZQ_mainMenu, mainStartRow},
                  {rm_ZQ_begin, beginChapter1Row},
                  {rm_ZQ_CH1, pageNewGameRow},
                  {rm_ZQ_CH1NG, newGameStartRow}},
                 [](Run& run) { return run.map.room() == rm_CH1_START && johnFree(run); });
}

// Being free to walk is not enough here: John must also stand in the room and at the place held in
// run.kept.
Goal continueChapter1() {
    return menus(
        "continue chapter 1 where it was saved",
        {{rm_ZQ_mainMenu, mainStartRow},
         {rm_ZQ_begin, beginChapter1Row},
         {rm_ZQ_CH1, pageContinueRow}},
        [](Run& run) {
            const Body john = chapter1John(run);
            // With nothing kept there is no place to compare with, so the goal cannot arrive and
            // lasts until its limit.
            if (!chapter1Free(john) || !run.kept) return false;
            const auto& at = *run.kept;
            return run.map.roomName() == at.room && std::abs(john.x - at.x) < 1 &&
                   std::abs(john.y - at.y) < 1;
        },
        2000);
}

Goal quitToTitle() { return quitToTitleBy(spr_crosscursor); }

// Works in two stages told apart by whether the cursor is in sight: without it the pause control
// is tapped, with it the quit row is chosen. The caller names the cursor sprite to look for.
Goal quitToTitleBy(engine::SpriteId cursor) {
    return {.name = "quit to the title from the pause menu",
            .limit = 600,
            .arrived = [](Run& run) { return run.map.room() == rm_ZQ_mainMenu; },
            .act =
                [cursor](Run& run) {
                    // The pause menu shows its cursor beside resume, the row above the first.
                    const auto row = run.sight.cursorRow(cursor);
                    // Zero stands for not pressed yet; the goal keeps its press time in the run's
                    // shared linger slot.
                    auto& pressedAt = run.memory.linger;
                    if (!row) {
                        // Pressed once, and given a step or two to show.
                        if (pressedAt > 0 && run.goalStep - pressedAt < 4) return;
                        run.hands.tap(Control::pause);
                        // One is added so that a press on step 0 is not taken for no press. That
                        // press is stored as 1, steps 1 to 4 wait, and step 5 presses again if no
                        // cursor has shown.
                        pressedAt = run.goalStep + 1;
                        return;
                    }
                    // Taking one off makes the first row below resume row 0, the numbering
                    // quitTitleRow is compared in.
                    chooseRow(run, *row - 1, kit::PauseMenu::quitTitleRow);
                }};
}

namespace {

/// The trainee, the one the route steers in the clearing.
const Type clearingWalls = Type::of<chapter1::CH1_COLL>();
Body trainee(Run& run) { return body(run, chapter1::johnFacings(), clearingWalls); }

} // namespace

// Covers the way in from the main menu too, so it can start there. No treats are counted; the
// change of room ends it.
Goal trainingTreats() {
    return {.name = "walk to the three treats",
            .limit = 1500,
            .arrived = [](Run& run) { return run.map.room() == rm_CH1_training01; },
            .act =
                [](Run& run) {
                    if (run.map.room() == rm_ZQ_mainMenu) {
                        if (const auto row = run.sight.cursorRow(spr_ZQ_crossCursor))
                            chooseRow(run, *row, mainTrainingRow);
                        return;
                    }
                    const auto who = trainee(run);
                    if (who && who.canMove) walkInto(run, who, clearingWalls, spr_CH1_treat);
                }};
}

// Has to follow the treats: it arrives on the main menu, so begun there it would pass at once
// without a fight.
Goal trainingDemon() {
    return {.name = "drive the demon off three times",
            .limit = 2500,
            .arrived = [](Run& run) { return run.map.room() == rm_ZQ_mainMenu; },
            .act =
                [](Run& run) {
                    const auto who = trainee(run);
                    const auto demon = run.sight.first(spr_CH1_demon);
                    if (!who || !demon) return;
                    // Close enough that the lit fan covers it, then face it and hold the cross.
                    constexpr double reach = 110;
                    const double d = std::hypot(demon->x - who.x, demon->y - who.y);
                    // Two distances keep him from wavering between walking and holding the cross.
                    // At 140 he walks closer if confirm was not held before, but goes on with the
                    // cross if it was, and gives it up only beyond 165.
                    if (d > reach && !run.hands.heldBefore(Control::confirm)) {
                        walkTo(run, who, clearingWalls, demon->x, demon->y, reach);
                        return;
                    }
                    if (d > reach * 1.5) {
                        walkTo(run, who, clearingWalls, demon->x, demon->y, reach);
                        return;
                    }
                    const auto& facings = chapter1::johnFacings();
                    // The facing is worked out again on each step from where both stand, so the
                    // cross follows a moving demon.
                    crossToward(run, who, facings, facingAt(who, facings, demon->x, demon->y),
                                chapter1CrossLit(run));
                }};
}

} // namespace route
