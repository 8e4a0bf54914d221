#pragma once
// What every note of the story has in common for those who read it from outside its chapter.

#include "engine/object.hpp"

#include <string>

namespace kit {

/// A note of the story: a letter, a report, a page of a diary. Each chapter's notes are its
/// children. Whatever else a note does, it sets these two while it is created, also in the
/// hub's notes rooms, where it stays alive and only draws itself where it stands; the notes
/// viewers borrow them.
struct loreNote : engine::Object<loreNote> {
    /// The text's line count: 20 or more, for the reading window is 20 lines high.
    int lines = 0;
    /// The text in the text language, "#" for a line break.
    std::string loreText;
};

} // namespace kit
