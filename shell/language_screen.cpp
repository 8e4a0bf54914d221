/*
 * Stores the language choices in a line file and lets the player change them on a screen of three
 * rows. The step only stages choices in myText and myVoice; apply() puts them in force, writes the
 * file and leaves the room. ZQ_FIRSTSETLOC at 0 marks a first start, which blocks the way back and
 * sends a confirm on to the title intro instead of the main menu.
 */
#include "shell/language_screen.hpp"

#include "shell/road.hpp"
#include "shell/text.hpp"
#include "shell/user_files.hpp"

#include "assets/shell/rooms.hpp"
#include "assets/shell/sfx.hpp"
#include "assets/shell/sprites.hpp"

namespace shell {

VORSA_OBJECT(languageOptionsHANDLER);

namespace {

// The order here is the order of the lines in the file, so moving a row or putting one in between
// would misread files already stored.
constexpr Field<Languages> languageTable[] = {
    {"ZQ_FIRSTSETLOC", &Languages::ZQ_FIRSTSETLOC, 0, 1},
    {"ZQ_TEXTLANGUAGE", &Languages::ZQ_TEXTLANGUAGE, 0, 1},
    {"ZQ_VOICELANGUAGE", &Languages::ZQ_VOICELANGUAGE, 0, 1},
};

// The rows of the language screen lie on the settings screen's grid.
constexpr RowGrid grid{
    .top = 136, .pitch = 60, .labelX = 1296 / 8.0, .valueX = 1296 * 7 / 8.0, .cursorX = 110};
constexpr int titleRow = 4;
/// The confirm row says it wants two presses, and once armed that one more will do.
constexpr int lineTwice = 86, lineAgain = 16;

int flipped(int language) { return language == english ? japanese : english; }

} // namespace

void ZQ_writeLOC(engine::World& world) {
    writeLineFile<Languages>(world, languageFile, languageTable, globals(world).languages);
}

void ZQ_loadLOC(engine::World& world) {
    auto& l = globals(world).languages;
    loadLineFile<Languages>(world, languageFile, languageTable, l);
    LOC_initLanguage(world, l.ZQ_TEXTLANGUAGE, l.ZQ_VOICELANGUAGE);
}

void ZQ_setDefaultLOC(engine::World& world) {
    // With the flag back at 0, the language screen treats its next visit as a first start.
    globals(world).languages.ZQ_FIRSTSETLOC = 0;
    LOC_initLanguage(world, english, english);
    ZQ_writeLOC(world);
}

void languageOptionsHANDLER::created() {
    auto& w = world();
    depth = -9000;
    title = LOC_gimmeUIText(w, 234);
    textLabel = LOC_gimmeUIText(w, 235);
    voiceLabel = LOC_gimmeUIText(w, 236);
    confirmLabel = LOC_gimmeUIText(w, 85);
    englishLabel = LOC_gimmeUIText(w, 237);
    japaneseLabel = LOC_gimmeUIText(w, 238);
    twiceHint = LOC_gimmeUIText(w, lineTwice);
    againHint = LOC_gimmeUIText(w, lineAgain);
    // The staged choices start from what is stored, so the load comes before they are copied.
    ZQ_loadLOC(w);
    const auto& l = globals(w).languages;
    myText = l.ZQ_TEXTLANGUAGE;
    myVoice = l.ZQ_VOICELANGUAGE;
}

void languageOptionsHANDLER::step() {
    auto& w = world();
    const auto in = readMenuInput(w);
    const bool firstStart = globals(w).languages.ZQ_FIRSTSETLOC == 0;

    // Leaving this way drops the staged choices: nothing is applied or written. A confirm in the
    // same step takes precedence over going back.
    if (in.back && !in.confirm && !firstStart) {
        w.input().clear();
        road::toMainMenu(w, rm_ZQ_config);
        return;
    }

    // One branch at most runs in a step, so a move that is taken comes before a confirm made in
    // the same step.
    if (menu.takes(in.down, in.pressed.down)) {
        play(sfx_menusel);
        if (menu.cursor_spot < confirmRow) ++menu.cursor_spot;
        // Moving off or along the rows disarms the confirm, so a press made before the move does
        // not count as the first of the two.
        confirmCheck.disarm();
        menu.wait(MenuCursor::moveCooldown);
    } else if (menu.takes(in.up, in.pressed.up)) {
        play(sfx_menusel);
        if (menu.cursor_spot > textRow) --menu.cursor_spot;
        confirmCheck.disarm();
        menu.wait(MenuCursor::moveCooldown);
    } else if (menu.takes(in.right, in.pressed.right) || menu.takes(in.left, in.pressed.left)) {
        // With two languages, either way flips the choice.
        if (menu.cursor_spot == textRow || menu.cursor_spot == voiceRow) {
            play(sfx_menusel);
            int& choice = menu.cursor_spot == textRow ? myText : myVoice;
            choice = flipped(choice);
        }
        menu.wait(MenuCursor::moveCooldown);
    } else if (in.confirm && menu.cursor_spot == confirmRow) {
        // press() is true only when the confirm is complete. The return then skips the ticks and
        // the hint, since apply() has already set the change of room going.
        if (confirmCheck.press(*this, sfx_demon)) {
            apply();
            return;
        }
    }

    menu.tick();
    confirmCheck.tick();
    // Chosen after the ticks, so that the hint matches the state of the confirm that draw() will
    // show.
    hint = menu.cursor_spot != confirmRow ? std::string()
           : confirmCheck.armed()         ? againHint
                                          : twiceHint;
}

void languageOptionsHANDLER::apply() {
    auto& w = world();
    auto& l = globals(w).languages;
    // Taken before the flag is set below; read afterwards it would be false every time, and the
    // title intro would never follow.
    const bool firstStart = l.ZQ_FIRSTSETLOC == 0;
    l.ZQ_FIRSTSETLOC = 1;
    LOC_initLanguage(w, myText, myVoice);
    // ZQ_writeLOC takes its values from the globals, not from the staged choices, so it comes
    // after the flag and the languages are set.
    ZQ_writeLOC(w);
    w.input().clear();
    if (firstStart)
        road::goOn(w, {road::rm_CH1_intro, road::rm_ZQ_mainMenu, rm_ZQ_config});
    else
        road::toMainMenu(w, rm_ZQ_config);
}

void languageOptionsHANDLER::draw() {
    const auto label = [&](int row, std::string_view text) {
        drawMenuText(*this, text, grid.labelX, grid.rowY(row), engine::HAlign::left, menuWhite);
    };
    const auto value = [&](int row, int language) {
        keylineIfDark(drawMenuText(*this, language == japanese ? japaneseLabel : englishLabel,
                                   grid.valueX, grid.rowY(row), engine::HAlign::right, menuBlue));
    };
    label(titleRow, title);
    label(textRow, textLabel);
    label(voiceRow, voiceLabel);
    label(confirmRow, confirmCheck.labelShown() ? confirmLabel : std::string());
    // These are the staged choices, not the languages in force, so a flip shows before it is
    // confirmed.
    value(textRow, myText);
    value(voiceRow, myVoice);
    drawMenuText(*this, hint, world().roomWidth() / 2.0, 1024, engine::HAlign::centre, menuGrey);
    drawSprite(spr_ZQ_crossCursor, 0, grid.cursorX, grid.rowY(menu.cursor_spot));
}

} // namespace shell
