#pragma once
// The three chapter pages (continue, new game, the notes found so far) and the option screens
// that start a new game of each chapter.

#include "hub/menu_screen.hpp"

#include "engine/asset_id.hpp"

namespace hub {

/// What tells one chapter's page and option screen from another's.
struct ChapterInfo {
    int number = 1;
    /// The mode the page continues and starts; chapter 2 also resumes and starts its prologue.
    std::string_view mode{}, prologue{};
    /// The chapter's ever-found note flags: the first one's place in the notes file, and how many.
    int firstNote = 0, noteCount = 0;
    int cursorFrame = 0;
    engine::RoomId page{}, newGame{}, notes{};
};

const ChapterInfo& chapter1Info();
const ChapterInfo& chapter2Info();
const ChapterInfo& chapter3Info();
/// The chapter of that number, 1 to 3; null for any other.
const ChapterInfo* chapterInfo(int number);

/// The mode that continue resumes now, when its save is there; null otherwise. Chapter 2's own
/// save wins over a prologue save.
const shell::Mode* resumedMode(engine::World& world, const ChapterInfo& info);

/// A chapter's page: back, continue, new game and the notes viewer.
struct chapterPage : engine::Object<chapterPage, hubMenuLayout> {
    static constexpr int continueRow = 1, notesRow = 3;
    static constexpr double counterY = 692, counterXOnRow = 755, counterX = 835;

    void created() override;
    std::span<const MenuRow> rows() const override;
    void back() override;
    void drawMarks() override;
    virtual const ChapterInfo& info() const = 0;

    /// How many of the chapter's notes were ever found, counted when the page opens.
    int totalNotes = 0;
    /// The page was opened by a continue that could not read the save: a line above the hint
    /// says so while the page stays open, and whether the save is damaged or may not be read.
    bool saveDamaged = false, saveUnread = false;
    static constexpr int damagedLine = 243, unreadLine = 244;
    static constexpr double damagedY = hintY - grid.pitch;
    const shell::Mode* resumes() const;
};

struct ZQ_CH1HANDLER : engine::Object<ZQ_CH1HANDLER, chapterPage> {
    const ChapterInfo& info() const override { return chapter1Info(); }
};
struct ZQ_CH2HANDLER : engine::Object<ZQ_CH2HANDLER, chapterPage> {
    const ChapterInfo& info() const override { return chapter2Info(); }
};
struct ZQ_CH3HANDLER : engine::Object<ZQ_CH3HANDLER, chapterPage> {
    void created() override;
    const ChapterInfo& info() const override { return chapter3Info(); }
};

/// A chapter's new-game options. They start from their defaults on every visit.
struct newGameScreen : engine::Object<newGameScreen, hubMenuLayout> {
    void back() override;
    virtual const ChapterInfo& info() const = 0;
    /// The mode that the start row enters with the options as they stand.
    virtual const shell::Mode* starts() const;
    /// Draws the check mark, or the speed factor ("x2", "x4") beside a row.
    void drawCheck(double atX, double atY);
    void drawTurbo(int row);

    int turbo = 1;
};

struct ZQ_CH1NGHANDLER : engine::Object<ZQ_CH1NGHANDLER, newGameScreen> {
    static constexpr int mode1Row = 1, mode2Row = 2, turboRow = 3;
    std::span<const MenuRow> rows() const override;
    const ChapterInfo& info() const override { return chapter1Info(); }
    void drawMarks() override;
    int mode = 0; ///< 0 normal, 1 flashlight, 2 lantern
};

struct ZQ_CH2NGHANDLER : engine::Object<ZQ_CH2NGHANDLER, newGameScreen> {
    static constexpr int prologueRow = 1, turboRow = 2;
    std::span<const MenuRow> rows() const override;
    const ChapterInfo& info() const override { return chapter2Info(); }
    const shell::Mode* starts() const override;
    void drawMarks() override;
    int prologueEnabled = 0;
};

struct ZQ_CH3NGHANDLER : engine::Object<ZQ_CH3NGHANDLER, newGameScreen> {
    static constexpr int needlesRow = 1, turboRow = 2;
    std::span<const MenuRow> rows() const override;
    const ChapterInfo& info() const override { return chapter3Info(); }
    void drawMarks() override;
    int needles = 1;
};

} // namespace hub
