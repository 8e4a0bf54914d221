#pragma once
// The pause menu of every mode: Escape or Start freezes the world and shows five rows (resume,
// notes, options, quit to title, quit game) over black; the quit rows need a second confirm.
// A mode's menu derives from its Object and from PauseMenu, and hands in what differs: what may
// refuse the pause, how its notes open, and what it draws beside the rows.

#include "shell/menu.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"

#include <array>
#include <algorithm>
#include <span>
#include <string>
#include <string_view>

namespace kit {

struct PauseHooks {
    /// Asked when the pause key is pressed while running; true when the mode shows something
    /// else instead of pausing (and has done so).
    bool (*refuse)(engine::Instance& menu) = nullptr;
    /// Opens the mode's notes viewer over its own black backdrop.
    void (*openNotes)(engine::Instance& menu) = nullptr;
    /// What the mode puts away when the player quits to the title (its audio group, say),
    /// before the game starts again.
    void (*cleanUp)(engine::World&) = nullptr;
    /// True while a screen of the mode takes Escape as its own Back (a floor panel, say): then
    /// only the pad's Start pauses, so that one press does not both leave it and pause.
    bool (*escapeTaken)(const engine::World&) = nullptr;
};

struct PauseMenu {
    enum Row { resumeRow = -1, notesRow, optionsRow, quitTitleRow, quitGameRow };
    static constexpr double rowX = 544, firstRowY = 452, rowPitch = 60, cursorX = 444;
    static constexpr double hintY = 1024;
    /// While paused the menu is drawn in front of all the frozen world: props, trees and walls
    /// sort by their feet down to minus the room's height, layers lie behind. The scanlines and
    /// the screens opened from the menu lie in front of it.
    static constexpr double pausedDepth = -4500;
    static constexpr double runningDepth = 0;

    int pausestate = 0;
    int menuPos = resumeRow;
    shell::armedConfirm quitting;
    int cursorCooldown = 0;
    std::array<std::string, 5> labels;
    std::string hint;

    /// One step of the menu, run from the owner's step event.
    void stepMenu(engine::Instance& self, const PauseHooks& hooks);
    /// Pauses when running, resumes when paused.
    void togglePause(engine::Instance& self);
    /// Resumes, but only while paused with the cursor on resume.
    void unpause(engine::Instance& self);
    /// Resumes without the checks of unpause: what the pad's back button does.
    void resume(engine::Instance& self, bool stopScareMusic);
    /// The black, the rows, the cursor and the hint; the mode draws its map and items between.
    void drawRows(engine::Instance& self, engine::SpriteId cursor) const;
    void drawHint(engine::Instance& self) const;
};

/// How the pause menu's strip of carried things is laid out: a row each, `pitch` px apart from
/// `top`, the words at `textX` and each picture from `pictureX`. The frame round it keeps clear
/// of the words of the menu's last row, `rowAbove`.
struct StripLayout {
    double top = 752, pitch = 60;
    double pictureX = 544, textX = 644;
    double rowAbove = PauseMenu::firstRowY +
                      PauseMenu::rowPitch * (PauseMenu::quitGameRow - PauseMenu::resumeRow);
};

/// One thing the player may carry, as the strip shows it.
template <class State> struct Carried {
    /// The flag that says he has it (at 1); none for what he always has.
    int State::*has = nullptr;
    /// A flag that hides it while it is up too: two things that share a place and are not
    /// shown together.
    int State::*notWith = nullptr;
    engine::SpriteId picture{};
    int frame = 0;
    /// The picture's scale: 1 for a picture drawn at its own size.
    double scale = 1;
    /// The picture's place from the row's start (its x at `pictureX`, its y the row's).
    double dx = 0, dy = 0;
    /// Its words: a line of the UI text, or words of its own where that is below 0.
    int text = -1;
    std::string_view words{};
    /// Its row; below 0, the row after the last thing drawn. Things that share a row are
    /// drawn over one another, later ones over earlier.
    int row = -1;
};

/// Draws one thing of the strip in a row; the row taken.
int drawCarried(engine::Instance& menu, const StripLayout& layout, int row,
                engine::SpriteId picture, int frame, double scale, double dx, double dy, int text,
                std::string_view words);

/// The frame round the strip's rows, so that what he carries reads as a list apart from the
/// menu's rows above it and not as one more of them.
void drawStripFrame(engine::Instance& menu, const StripLayout& layout, int rows);

/// Draws what the player carries, in the table's order: each thing whose flag is up, its
/// picture and its words in its row, in a frame of their own.
template <class State>
void drawCarriedStrip(engine::Instance& menu, const StripLayout& layout,
                      std::span<const Carried<State>> items, const State& state) {
    int next = 0, rows = 0;
    for (const Carried<State>& item : items) {
        if (item.has && state.*item.has != 1) continue;
        if (item.notWith && state.*item.notWith == 1) continue;
        next = drawCarried(menu, layout, item.row >= 0 ? item.row : next, item.picture, item.frame,
                           item.scale, item.dx, item.dy, item.text, item.words) +
               1;
        rows = std::max(rows, next);
    }
    drawStripFrame(menu, layout, rows);
}

/// A mode's strip, as its pause row names it: `.strip = &kit::carriedStrip<CH2State, layout,
/// strip>` draws the table `strip` by the mode's state.
template <class State, const StripLayout& Layout, const auto& Items>
void carriedStrip(engine::Instance& menu) {
    drawCarriedStrip<State>(menu, Layout, std::span<const Carried<State>>(Items),
                            menu.world().state<State>());
}

/// The music of the scare screen that refuses a pause; resuming stops it.
void setScareMusic(engine::SoundId music);

/// What a mode's pause menu is beyond the five rows: what may refuse the pause and how its
/// notes open, the music of the scare screen that refuses it, its cursor, its strip of what the
/// player carries (`drawCarriedStrip` with the mode's table), and what it lays under the rows
/// (a map) and over the strip (a score).
struct PauseRow {
    PauseHooks hooks{};
    engine::SoundId scareMusic{};
    engine::SpriteId cursor{};
    void (*strip)(engine::Instance& menu) = nullptr;
    void (*under)(engine::Instance& menu) = nullptr;
    void (*over)(engine::Instance& menu) = nullptr;
};

/// A mode's pause menu, made from its row: over black, what the row lays under, the rows and
/// the cursor, the strip and what the row lays over it, and the hint.
struct pauseHandler : engine::Object<pauseHandler>, PauseMenu {
    virtual const PauseRow& row() const = 0;
    void step() override;
    void draw() override;
};

} // namespace kit
