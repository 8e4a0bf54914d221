#pragma once
// What every note of the story has in common: the page it carries for those who read it from
// outside its chapter, and the full-screen reader that opens when the player picks it up.

#include "engine/asset_id.hpp"
#include "engine/draw_list.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

#include <string>
#include <string_view>

namespace kit {

/// The keys of the note readers and the notes viewers, read once a step. Up and down are
/// held; the page turns are a key press or a pad direction held; confirm is Space or the
/// pad's confirm (Enter does nothing here), back is Escape or the pad's back.
struct ReaderInput {
    bool up = false, down = false, left = false, right = false, confirm = false, back = false;
};
ReaderInput readReaderInput(const engine::World& world);

/// Moves a text of `lines` lines by a line for up or down, within what a window of `window`
/// lines can show; each move clears input, so a held key moves it one line per press.
void scrollReader(engine::World& world, const ReaderInput& in, int& scroll, int lines, int window);

/// A page as a note holds it and a viewer borrows it.
struct NotePage {
    /// The reading window's height in lines.
    static constexpr int window = 20;
    static constexpr double closeHintBelow = 855;

    /// The text's line count in the text language: 20 or more for a note, for the reading
    /// window is 20 lines high, and 1 for a viewer's empty page.
    int lines = 0;
    /// The text in the text language, "#" for a line break.
    std::string loreText;
    engine::Colour textColour = 0x808080;
    /// A picture note shows this over the whole screen, under its (empty) text.
    engine::SpriteId picture;
    int pictureFrame = 0;
};

/// Draws a page over the whole screen: its picture, if it has one, at 6.75 times its size; its
/// text from an eighth of the room in, moved up a line for each line of scroll; and, when
/// confirm would close it, the closing prompt in yellow below the window.
void drawNotePage(engine::Instance& reader, const NotePage& page, int scroll, bool closePrompt);

/// A note of the story: a letter, a report, a page of a diary. Each chapter's notes are its
/// children. Whatever else a note does, it sets its page while it is created, also in the
/// hub's notes rooms and under the notes viewers, where it stays alive and only draws itself
/// where it stands; the viewers borrow the page.
struct loreNote : engine::Object<loreNote>, NotePage {
    /// The first line shown, 0 up to `lines` - 20.
    int scroll = 0;
    int reading = 0;

    /// The end of the text is in view: confirm closes now.
    bool atEnd() const { return scroll == lines - window; }

    /// What the player did to an open reader in this step.
    enum class ReaderAction { none, close };
    /// One step of an open reader: confirm at the end closes; confirm before it jumps to the
    /// end; up and down move the text a line, and each move clears input, so a held key moves
    /// it one line per press. Space and the pad's confirm are confirm here, never Enter.
    ReaderAction stepReader();
    /// The picture, the text through the text lookup, and the closing prompt at the end.
    void drawReader();
};

} // namespace kit
