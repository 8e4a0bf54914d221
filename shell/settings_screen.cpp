/*
 * Runs the settings menu as one object that edits working copies of the stored settings, most of
 * them in whole units. created() loads the file and fills the copies; step() then reads the input
 * and passes it to act() for a change, to confirmRow() for a press or to leave() for the way out.
 * act() previews a change on live objects, the display, the sound or the pad, and save() turns the
 * copies back into stored values. Leaving without saving rereads the file, which drops the
 * previews.
 */
#include "shell/settings_screen.hpp"

#include "shell/mode.hpp"
#include "shell/overlays.hpp"
#include "shell/road.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

#include "assets/shell/rooms.hpp"
#include "assets/shell/sfx.hpp"
#include "assets/shell/sprites.hpp"

#include <cmath>
#include <fmt/format.h>

namespace shell {

VORSA_OBJECT(configsHANDLER);

namespace {

constexpr int labelLines[configsHANDLER::rowCount] = {35, 37, 38, 39, 40, 50, 53,
                                                      68, 72, 73, 77, 80, 83, 85};
constexpr int lineLocked = 49, lineViewBordered = 51, lineViewStretched = 52;
constexpr int lineOn = 69, lineOff = 70, lineFullScreenWait = 71;
/// Saving says it wants two presses; either armed row says that one more will do.
constexpr int lineSaveTwice = 93, lineAgain = 16;

// Row r sits at 136 + 60 * r, so the last of the fourteen is at 916, clear of the hint at 1024.
constexpr double rowTop = 136, rowPitch = 60, cursorX = 110;

// Rounds instead of truncating, because a stored decimal may land just under its whole number:
// 0.29 * 100 comes out slightly below 29 and a plain cast would give 28.
int units(double value, int perOne) { return static_cast<int>(std::lround(value * perOne)); }

/// One step of a whole-unit value within its limits.
void stepWithin(int& value, int direction, int lo, int hi) {
    // A value already at its limit stays there; nothing wraps, unlike the lists below.
    if (direction > 0 && value < hi) ++value;
    if (direction < 0 && value > lo) --value;
}

/// The next entry of a list, either way round, that `available` allows.
template <class Available> int nextAvailable(int index, int direction, int count, Available ok) {
    // Adding count keeps the left side of % from going negative: from 0 to the left in a list of
    // 8, (0 - 1 + 8) % 8 is 7. The loop ends only if `ok` accepts at least one entry; if the
    // current one is the sole match, a full lap returns it unchanged.
    do index = (index + direction + count) % count;
    while (!ok(index));
    return index;
}

} // namespace

void configsHANDLER::created() {
    auto& w = world();
    depth = -9000;
    for (int r = 0; r < rowCount; ++r)
        labels[static_cast<std::size_t>(r)] = LOC_gimmeUIText(w, labelLines[r]);
    // Must come before the copies below, which are taken from the freshly read settings.
    ZQ_loadConfigs(w);
    auto& g = globals(w);
    const auto& s = g.settings;
    volume = units(s.ZQ_CONFIG_MASTERVOL, 100);
    darkScanlines = units(s.ZQ_CONFIG_SCANSOPACITY1, 100);
    whiteScanlines = units(s.ZQ_CONFIG_SCANSOPACITY2, whiteScanlineUnits);
    filter = s.ZQ_CONFIG_SHADER;
    border = s.ZQ_CONFIG_BG;
    deadZone = units(s.ZQ_CONFIG_DEADZONE, 100);
    deadZoneShown = s.ZQ_CONFIG_DEADZONE;
    demons = s.ZQ_CONFIG_DEMONS;
    g.WINSCALE = s.ZQ_CONFIG_WINSCALE;
    windowTenths = units(s.ZQ_CONFIG_WINSCALE, 10);
    auto* display = w.services().display;
    // The display's real state wins over the stored one, since the first toggle flips whatever is
    // noted here.
    fullScreenShown = display ? display->fullscreen() : s.ZQ_CONFIG_FULLSCRN == 1;
}

bool configsHANDLER::inHub() const { return world().room() == rm_ZQ_config; }
bool configsHANDLER::padPresent() const { return globals(world()).GPSLOT != -1; }

// Handles one action a step, in the order back, down, up, sideways, confirm. The cooldowns and the
// delayed window resize are served afterwards, provided the action has not destroyed the screen.
void configsHANDLER::step() {
    auto& w = world();
    const auto in = readMenuInput(w);
    if (in.back) {
        leave(true);
        return;
    }
    // Both sideways directions are asked before the chain below, so they are polled even in a step
    // that moves the cursor.
    const bool right = menu.takes(in.right, in.pressed.right);
    const bool left = menu.takes(in.left, in.pressed.left);
    if (menu.takes(in.down, in.pressed.down)) {
        play(sfx_menusel);
        menu.cursor_spot = (menu.cursor_spot + 1) % rowCount;
        // Moving off a row drops a half-made confirmation; otherwise one press on the defaults row
        // could count towards saving.
        confirm.disarm();
        menu.wait(MenuCursor::moveCooldown);
    } else if (menu.takes(in.up, in.pressed.up)) {
        play(sfx_menusel);
        // Adding rowCount before the 1 comes off wraps the top row to the bottom: (0 + 14 - 1) %
        // 14 is 13.
        menu.cursor_spot = (menu.cursor_spot + rowCount - 1) % rowCount;
        confirm.disarm();
        menu.wait(MenuCursor::moveCooldown);
    } else if (right || left) {
        if (menu.cursor_spot >= volumeRow && menu.cursor_spot <= demonsRow) play(sfx_menusel);
        act(right ? 1 : -1);
    } else if (in.confirm) {
        confirmRow();
    }
    // Saving or restoring the defaults over a paused game destroys this object, and the rest of
    // the step must not run for it.
    if (!alive()) return;

    if (fullScreenWait > 0) --fullScreenWait;
    menu.tick();
    hint = hintText();
    confirm.tick();

    // The window can be sized only once it has left full screen.
    auto* display = w.services().display;
    // The toggle sets the wait to 30 and the same step already lowers it to 29, so the 15th step,
    // counting that one, is the earliest to resize. If the display still reports full screen then,
    // the request stays pending and is tried again on later steps.
    if (resizePending && fullScreenWait <= 15 && display && !display->fullscreen()) {
        scaleWindow(w);
        resizePending = false;
    }
}

// Changes the current row by one step, -1 for left and 1 for right, and previews it where there is
// something to show. Rows that cannot change now break out early, before any cooldown is set.
void configsHANDLER::act(int direction) {
    auto& w = world();
    auto& g = globals(w);
    auto* display = w.services().display;
    switch (menu.cursor_spot) {
    case volumeRow:
        stepWithin(volume, direction, 0, 100);
        w.sound().setMasterGain(volume / 100.0);
        break;
    case darkScanlinesRow:
        stepWithin(darkScanlines, direction, 0, 100);
        w.each<scanlines>([&](scanlines& l) { l.alpha = darkScanlines / 100.0; });
        break;
    case whiteScanlinesRow:
        stepWithin(whiteScanlines, direction, 0, 100);
        // Divides by the same 2000 that created() multiplied by: 40 gives an alpha of 0.02, and
        // the top value of 100 gives 0.05.
        w.each<scanlinesWhite>(
            [&](scanlinesWhite& l) { l.alpha = whiteScanlines / double(whiteScanlineUnits); });
        break;
    case filterRow:
        filter = nextAvailable(filter, direction, filterCount,
                               [&](int i) { return filterAvailable(w, i); });
        // Only previews the filter; the choice reaches the settings in save().
        showFilter(w, filter);
        menu.wait(pickCooldown);
        break;
    case viewModeRow:
        // Toggles between 0 and 2, and any value other than 0 goes back to 0.
        g.VIEWMODE = g.VIEWMODE == 0 ? 2 : 0;
        views(w);
        menu.wait(pickCooldown);
        break;
    case borderRow:
        border = nextAvailable(border, direction, borderCount,
                               [&](int i) { return borderAvailable(w, i); });
        w.each<MOCK_customBG>([&](MOCK_customBG& b) { b.frame = border; });
        menu.wait(pickCooldown);
        break;
    case fullScreenRow:
        // A second toggle is refused until the whole wait has run out, so the display gets time to
        // finish the first.
        if (fullScreenWait != 0) break;
        fullScreenShown = !fullScreenShown;
        if (display) display->setFullscreen(fullScreenShown);
        if (!fullScreenShown) resizePending = true;
        menu.wait(fullScreenCooldown);
        fullScreenWait = fullScreenCooldown;
        break;
    case windowScaleRow:
        if (fullScreenShown) break;
        stepWithin(windowTenths, direction, 1, 10);
        // The new scale has to be in the globals first, because scaleWindow is handed nothing but
        // the world.
        g.WINSCALE = windowTenths / 10.0;
        scaleWindow(w);
        menu.wait(scaleCooldown);
        break;
    case rumbleRow:
        if (!padPresent()) break;
        // Has no working copy: the setting itself changes here, and leaving without saving undoes
        // it by rereading the file.
        g.settings.ZQ_CONFIG_RUMBLE = g.settings.ZQ_CONFIG_RUMBLE == 1 ? 0 : 1;
        menu.wait(pickCooldown);
        break;
    case deadZoneRow: {
        if (!padPresent()) break;
        // The limits are tested on what the pad reports, while the step is made on the
        // whole-number copy: 40 becomes 41 and is sent as 0.41. The pad's answer is then read back
        // for display.
        const double now = w.input().deadZone(g.GPSLOT);
        if ((direction > 0 && now >= 0.75) || (direction < 0 && now <= 0.01)) break;
        stepWithin(deadZone, direction, 1, 75);
        w.input().setDeadZone(g.GPSLOT, deadZone / 100.0);
        deadZoneShown = w.input().deadZone(g.GPSLOT);
        break;
    }
    case demonsRow:
        if (!inHub() || g.unlocks.UNLOCK_DEMONSOPTIONAL != 1) break;
        demons = demons == 1 ? 0 : 1;
        menu.wait(pickCooldown);
        break;
    default:
        break;
    }
}

void configsHANDLER::confirmRow() {
    auto& w = world();
    if (menu.cursor_spot == backRow) {
        leave(true);
        return;
    }
    if (menu.cursor_spot != defaultsRow && menu.cursor_spot != saveRow) return;
    // The first press only arms the row and ends here; the code below runs once press() accepts
    // the confirmation.
    if (!confirm.press(*this, sfx_demon)) return;
    if (menu.cursor_spot == saveRow) {
        save();
        return;
    }
    ZQ_setDefaultConfigs(w);
    // This object's copies still hold the old values, so the screen is started afresh and
    // created() fills them again: by entering the room anew in the hub, or by a replacement object
    // over a paused game, where the room must stay.
    if (inHub()) {
        w.goTo(rm_ZQ_config);
    } else {
        create<configsHANDLER>();
        destroy();
    }
}

void configsHANDLER::save() {
    auto& w = world();
    auto& g = globals(w);
    auto& s = g.settings;
    s.ZQ_CONFIG_MASTERVOL = volume / 100.0;
    s.ZQ_CONFIG_SCANSOPACITY1 = darkScanlines / 100.0;
    s.ZQ_CONFIG_SCANSOPACITY2 = whiteScanlines / double(whiteScanlineUnits);
    s.ZQ_CONFIG_SHADER = filter;
    s.ZQ_CONFIG_DISPMODE = g.VIEWMODE;
    // Border and full screen are taken from what is really on show. Without a border object or a
    // display, the stored value is left as it was.
    if (const auto* b = w.first<MOCK_customBG>()) s.ZQ_CONFIG_BG = static_cast<int>(b->frame);
    if (auto* display = w.services().display) s.ZQ_CONFIG_FULLSCRN = display->fullscreen() ? 1 : 0;
    s.ZQ_CONFIG_WINSCALE = windowTenths / 10.0;
    s.ZQ_CONFIG_DEADZONE = deadZone / 100.0;
    s.ZQ_CONFIG_DEMONS = demons;
    ZQ_writeConfigs(w);
    // Applies the stored values as a whole, which also brings in the demons choice that had no
    // preview.
    ZQ_setConfigs(w);
    leave(false);
}

// Closes the screen, with `reload` true to discard unsaved changes. save() passes false, as the
// settings already match what it wrote.
void configsHANDLER::leave(bool reload) {
    auto& w = world();
    if (reload) ZQ_loadConfigs(w);
    if (inHub()) {
        road::toMainMenu(w, rm_ZQ_languageOptions);
        return;
    }
    // Over a paused game: the pause menu comes back, still paused.
    for (const Mode& m : modes()) {
        // A mode may hold no valid handle here, so both are checked before use.
        if (m.pauseMenu.valid()) w.activate(m.pauseMenu);
        if (m.backdrop.valid()) w.destroyWithInactive(m.backdrop);
    }
    w.destroyWithInactive<plainBlack>();
    destroy();
}

// Gives the text on the right of a row, or an empty string for the back, defaults and save rows,
// which draw() takes as nothing to draw.
std::string configsHANDLER::valueText(int row) const {
    const auto& w = world();
    const auto& g = globals(w);
    const auto ui = [&](int line) { return LOC_gimmeUIText(w, line); };
    const auto onOff = [&](bool on) { return ui(on ? lineOn : lineOff); };
    const auto percent = [](int n) { return std::to_string(n) + "%"; };
    switch (row) {
    case volumeRow:
        return percent(volume);
    case darkScanlinesRow:
        return percent(darkScanlines);
    // 0.05 at most: shown as a share of that, in percent.
    case whiteScanlinesRow:
        return percent(whiteScanlines);
    case filterRow: {
        // The index can come straight from the file, so it may name an entry that is still locked;
        // its name is then withheld.
        if (!filterAvailable(w, filter)) return ui(lineLocked);
        return ui(filterList()[static_cast<std::size_t>(filter)].nameLine);
    }
    case viewModeRow:
        return ui(g.VIEWMODE == 0 ? lineViewBordered : lineViewStretched);
    case borderRow: {
        if (!borderAvailable(w, border)) return ui(lineLocked);
        return ui(borderList()[static_cast<std::size_t>(border)].nameLine);
    }
    case fullScreenRow:
        return onOff(fullScreenShown);
    case windowScaleRow:
        return percent(static_cast<int>(std::lround(g.WINSCALE * 100)));
    case rumbleRow:
        return onOff(g.settings.ZQ_CONFIG_RUMBLE == 1);
    case deadZoneRow:
        return fmt::format("{:.2f}", deadZoneShown);
    case demonsRow:
        return onOff(demons == 1);
    default:
        return {};
    }
}

std::string configsHANDLER::hintText() const {
    const auto& w = world();
    const auto ui = [&](int line) { return LOC_gimmeUIText(w, line); };
    // Comes before the switch so that an armed row asks for the second press instead of showing
    // its usual hint.
    if ((menu.cursor_spot == defaultsRow || menu.cursor_spot == saveRow) && confirm.armed())
        return ui(lineAgain);
    switch (menu.cursor_spot) {
    case backRow:
        return ui(36);
    case fullScreenRow:
        return fullScreenWait > 0 ? ui(lineFullScreenWait) : std::string();
    case rumbleRow:
        return ui(padPresent() ? 74 : 78);
    case deadZoneRow:
        return ui(padPresent() ? 79 : 78);
    case demonsRow:
        if (!inHub()) return ui(82);
        return globals(w).unlocks.UNLOCK_DEMONSOPTIONAL == 1 ? std::string() : ui(81);
    case defaultsRow:
        return ui(84);
    case saveRow:
        return ui(lineSaveTwice);
    default:
        return {};
    }
}

void configsHANDLER::draw() {
    const auto& w = world();
    const auto& g = globals(w);
    const double labelX = w.roomWidth() * 0.125, valueX = w.roomWidth() * 0.875;
    const bool demonsLocked = g.unlocks.UNLOCK_DEMONSOPTIONAL != 1;
    for (int r = 0; r < rowCount; ++r) {
        const double rowY = rowTop + rowPitch * r;
        // Only the row under the cursor can blink, and only if it needs two confirms; the label is
        // blanked while labelShown() is false.
        const bool blinking = (r == defaultsRow || r == saveRow) && menu.cursor_spot == r;
        const std::string& label = labels[static_cast<std::size_t>(r)];
        const bool greyLabel = ((r == rumbleRow || r == deadZoneRow) && !padPresent()) ||
                               (r == demonsRow && demonsLocked);
        drawMenuText(*this, blinking && !confirm.labelShown() ? std::string() : label, labelX, rowY,
                     engine::HAlign::left, greyLabel ? menuGrey : menuWhite);
        const std::string value = valueText(r);
        if (value.empty()) continue;
        // Outside the hub an unlocked demons row keeps its white label and greys only its value,
        // because the option exists but cannot be changed there.
        const bool greyValue = (r == windowScaleRow && fullScreenShown) ||
                               (r == demonsRow && (!inHub() || demonsLocked));
        auto& shown = drawMenuText(*this, value, valueX, rowY, engine::HAlign::right,
                                   greyValue ? menuGrey : menuBlue);
        // A greyed value stays dim: it is one the row cannot change now.
        if (!greyValue) keylineIfDark(shown);
    }
    drawMenuText(*this, hint, w.roomWidth() / 2.0, 1024, engine::HAlign::centre, menuGrey);
    drawSprite(spr_crosscursor, 0, cursorX, rowTop + rowPitch * menu.cursor_spot);
}

} // namespace shell
