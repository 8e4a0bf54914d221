#pragma once
// The hub's notes viewers: every note the player has ever found in a chapter, on any play, a
// page at a time, on the notes viewers' one machine. Leaving one goes back to the chapter page.

#include "kit/notes_viewer.hpp"

#include "shell/state.hpp"

#include "engine/asset_id.hpp"
#include "engine/object.hpp"

#include <span>
#include <vector>

namespace hub {

struct ChapterInfo;

/// What tells one chapter's viewer from another's. Its pages are the chapter's modes' own, in
/// their page order, the chapter's before its prologue's.
struct ViewerInfo {
    const ChapterInfo* chapter = nullptr;
    engine::SoundId pageSound;
    double depth = 0;
    /// The depth is set again at every step, not only when the viewer opens.
    bool depthEveryStep = false;
    /// Closing also clears what the chapter left on screen: its black backdrop goes, the viewer
    /// goes at once, and the screen filter comes back if none is standing.
    bool tidiesOnClose = false;
};

struct hubNotesViewer : engine::Object<hubNotesViewer, kit::notesViewer> {
    virtual const ViewerInfo& viewer() const = 0;

    /// Opens at once on page 1.
    void created() override;
    void step() override;
    std::span<const engine::Type> pages() const override { return types; }
    bool found(std::size_t page) const override;
    engine::SoundId pageSound() const override { return viewer().pageSound; }
    void leave() override;

    /// The note type of each page, from the modes that bring the chapter's notes, and its flag.
    std::vector<engine::Type> types;
    std::vector<shell::Note> flags;
};

struct ZQ_CH1NOTESHANDLER : engine::Object<ZQ_CH1NOTESHANDLER, hubNotesViewer> {
    const ViewerInfo& viewer() const override;
};

/// Chapter 2's notes, then its prologue's. Two pages are not borrowed: the bodies' clipping and
/// Garcia's letter are read only where they lie, and show one line of the chapter's notes.
struct ZQ_CH2NOTESHANDLER : engine::Object<ZQ_CH2NOTESHANDLER, hubNotesViewer> {
    const ViewerInfo& viewer() const override;
    void ownPage(std::size_t page) override;
};

/// Chapter 3's forty-four, in the pages of the chapter's own book.
struct ZQ_CH3NOTESHANDLER : engine::Object<ZQ_CH3NOTESHANDLER, hubNotesViewer> {
    const ViewerInfo& viewer() const override;
};

/// The chapter's notes can be shown: its own mode is listed and brings its note types (a
/// prologue's pages come with the prologue).
bool notesShown(const ChapterInfo& chapter);
/// The note type of a page's flag, from the modes of the list; empty when none brings it.
engine::Type noteType(const ChapterInfo& chapter, shell::Note flag);
/// The chapter's pages in its modes' own page order: each page's note type and its flag.
struct ViewerPage {
    engine::Type note;
    shell::Note flag;
};
std::vector<ViewerPage> viewerPages(const ChapterInfo& chapter);

} // namespace hub
