#pragma once
// The hub's notes viewers: every note the player has ever found in a chapter, on any play, a
// page at a time. A viewer holds no texts of its own: it creates each found note off-screen and
// borrows its text and line count, so a note reads the same here as in its chapter.

#include "shell/state.hpp"

#include "engine/asset_id.hpp"
#include "engine/object.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hub {

struct ChapterInfo;

/// A page of a viewer, in page order.
struct NotePage {
    /// The ever-found flag of the notes file.
    shell::Note flag;
    /// The picture under the text once found, by its registered name; the chapter brings it.
    std::string_view picture{};
    /// The picture has a frame for each text language.
    bool pictureByLanguage = true;
    engine::Colour colour = 0x808080;
};

/// What tells one chapter's viewer from another's.
struct ViewerInfo {
    std::span<const NotePage> pages;
    const ChapterInfo* chapter = nullptr;
    engine::SoundId pageSound;
    double depth = 0;
};

/// The viewers' one machine.
struct notesViewer : engine::Object<notesViewer> {
    /// The reading window's height in lines.
    static constexpr int window = 20;
    static constexpr double closeHintBelow = 855;

    void created() override;
    void step() override;
    void draw() override;
    virtual const ViewerInfo& viewer() const = 0;

    int totalNotes = 0;
    /// For each page, the note's type when the page was ever found; empty when not.
    std::vector<engine::Type> slot;
    int note = 0;
    int lines = 1;
    std::string loreText;
    int scroll = 0;
    int canInput = 0;
    int reading = 0, read = 0;

    /// Confirm would close the viewer now: the page is shown to its end.
    bool atEnd() const { return lines == 1 || scroll == lines - window; }

private:
    void loadPage();
    void close();
};

struct ZQ_CH1NOTESHANDLER : engine::Object<ZQ_CH1NOTESHANDLER, notesViewer> {
    const ViewerInfo& viewer() const override;
    void step() override;
};

/// The chapter's notes can be shown: its modes are listed and bring all of its note types.
bool notesShown(const ChapterInfo& chapter);
/// The note type of a page's flag, from the modes of the list; empty when none brings it.
engine::Type noteType(const ChapterInfo& chapter, shell::Note flag);

} // namespace hub
