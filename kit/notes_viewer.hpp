#pragma once
// The notes viewers: a book of a chapter's notes, a page at a time, with an empty page for a
// note not found. A viewer holds no texts of its own: it creates each found note off-screen and
// borrows its page (text, line count, colour and picture), so a note reads the same in the
// viewer as where it was found, in either language. The hub's viewers show every note ever
// found; a chapter's pause menu shows those found in this play.

#include "kit/lore_note.hpp"

#include "engine/asset_id.hpp"
#include "engine/object.hpp"

#include <span>
#include <string>
#include <vector>

namespace kit {

/// The one machine of every notes viewer. A viewer says which notes it shows and which of them
/// are found, and where it goes when it is left.
struct notesViewer : engine::Object<notesViewer>, NotePage {
    /// Found notes wait outside the view while the viewer borrows from them.
    static constexpr double offScreen = -100;

    /// The note types of the pages, in page order.
    virtual std::span<const engine::Type> pages() const = 0;
    /// The page's note counts as found.
    virtual bool found(std::size_t page) const = 0;
    virtual engine::SoundId pageSound() const = 0;
    /// Leaves the viewer, after the notes it made are gone and before input is cleared.
    virtual void leave() = 0;
    /// A found page that shows words of the viewer's own in place of its note's (a note whose
    /// reading is a scene of its own, or one that would not stay to be borrowed); the viewer
    /// has loaded the borrowed page, or the empty one, first.
    virtual void ownPage(std::size_t /*page*/) {}

    /// Makes the found notes and loads page 1. The viewer stays idle until `reading` is 1.
    void created() override;
    void step() override;
    void draw() override;

    int totalNotes = 0;
    /// For each page, the note's type when the page is found; empty when not.
    std::vector<engine::Type> slot;
    int note = 0;
    int scroll = 0;
    int canInput = 0;
    int reading = 0, read = 0;

    /// Confirm would close the viewer now: the page is shown to its end, or is empty.
    bool atEnd() const { return lines == 1 || scroll == lines - window; }
    /// Leaves: the notes the viewer made go, then the viewer's own way out, then input.
    void notesGoBack();

private:
    void loadPage();
};

} // namespace kit
