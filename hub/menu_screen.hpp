#pragma once
// The hub's menu screens: one machine that reads the menu controls, moves the cross cursor with
// its cooldown, arms the risky rows and draws the labels, and a table of rows for each screen.

#include "shell/menu.hpp"
#include "shell/mode.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hub {

/// What the hub remembers between its screens.
struct HubState {
    /// The chapter that the loading room hands over to, 1 to 3; 0 for none.
    int CHAPTERTOLOAD = 0;
    /// The chapter whose continue was just called off because its save could not be read; its
    /// page says so. 0 for none.
    int continueFailed = 0;
    /// Its save stood there but the game may not read it (not damaged, and left as it is).
    bool continueUnread = false;
};
inline HubState& hubState(engine::World& world) { return world.state<HubState>(); }

/// A label or hint: a line of the interface texts, or a few words that stand in the code.
/// `japaneseLine` replaces either while the text language is Japanese.
struct MenuText {
    int line = -1;
    std::string_view literal{};
    int japaneseLine = -1;
    bool empty() const { return line < 0 && literal.empty() && japaneseLine < 0; }
    std::string text(const engine::World& world) const;
};

struct hubMenuLayout;

/// One row of a hub menu.
struct MenuRow {
    MenuText highlighted{}, plain{};
    /// The hint while the cursor is on the row; `lockedHint` instead while the row is not
    /// available, and `armedHint` while it is armed (each when given).
    MenuText hint{}, lockedHint{}, armedHint{};
    int cursorFrame = 0;
    /// It acts only on a second confirm.
    bool armed = false;
    /// Null for a row that is always available. An unavailable row is dark grey, and a confirm
    /// on it does nothing.
    bool (*available)(const hubMenuLayout&) = nullptr;
    void (*confirm)(hubMenuLayout&) = nullptr;
};

/// The menu machine shared by every hub screen.
struct hubMenuLayout : engine::Object<hubMenuLayout> {
    static constexpr shell::RowGrid grid{.top = 512, .pitch = 60, .labelX = 544, .cursorX = 490};
    static constexpr double hintY = 1024;

    void step() override;
    void draw() override;

    /// The screen's rows, top to bottom.
    virtual std::span<const MenuRow> rows() const = 0;
    /// Escape or the pad's back button.
    virtual void back() {}
    /// The main menu ends its step on back; the other screens go on.
    virtual bool backEndsStep() const { return false; }
    /// The first press on an armed row skips the rest of the step on some screens.
    virtual bool armingEndsStep() const { return true; }
    /// What a screen draws beside its rows (marks, counters).
    virtual void drawMarks() {}
    /// The hint line when no row gives one (the main menu's version label).
    virtual std::string fixedHint() const { return {}; }

    bool rowAvailable(int row) const;
    bool onRow(int row) const { return cursor.cursor_spot == row; }

    shell::MenuCursor cursor;
    /// `quitting` on the main menu and the option screens, `mmconfirm` on chapter select.
    shell::armedConfirm quitting;
    std::vector<std::string> labels;
    std::string hintText;
    int cursorSprite = 0;
    double textspace = grid.pitch;

private:
    void refreshLabels();
    void confirmRow();
    bool skipRest_ = false;
};

/// The mode of the list with that prefix; null while the game does not list it.
const shell::Mode* listedMode(std::string_view prefix);
/// The mode is listed and its save file exists.
bool canContinue(engine::World& world, const shell::Mode* mode);
/// Removes a user file if it is there.
void removeUserFile(engine::World& world, std::string_view file);

/// A black sheet slides off the next room.
void wipe(engine::World& world);

} // namespace hub
