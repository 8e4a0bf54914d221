#pragma once
// Every text the player reads is a line of a text file of the text language, looked up by its
// number (counted from 0). A "#" in a text is a line break that the drawing code puts in.

#include "engine/asset_id.hpp"
#include "engine/draw_list.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

#include <string>
#include <string_view>

namespace shell {

inline constexpr int english = 0;
inline constexpr int japanese = 1;

/// Chapter indices of the dialogue and notes files.
inline constexpr int textChapter1 = 0, textChapter2 = 1, textPrologue = 2, textChapter3 = 3;

/// Sets the text and voice languages and all that follows from them: the text files, the font,
/// the window caption and the voice tables. A text language other than the two keeps the files
/// and the caption as they were.
void LOC_initLanguage(engine::World& world, int textLanguage, int voiceLanguage);

/// Line n of the interface texts; empty past the end of the file.
std::string LOC_gimmeUIText(const engine::World& world, int n);
std::string LOC_gimmeDialogueText(const engine::World& world, int chapter, int n);
std::string LOC_gimmeNoteText(const engine::World& world, int chapter, int n);

/// The text with each "#" turned into a line break.
std::string lineBreaks(std::string_view text);

/// Colours too dark to read on the night get a pale keyline round their letters: the darkest
/// speakers, and the menus' blue values, which the grey filters turn nearly black.
void keylineIfDark(engine::DrawText& text);

/// The font of the text language.
engine::FontId textFont(const engine::World& world);

/// Draws the body of a note being read: `loreText` from an eighth of the room in, moved up
/// 45 px for each line of `scroll`. Japanese lines stand 62 px apart.
void LOC_lineSpacing(engine::Instance& reader, std::string_view loreText, double scroll,
                     engine::Colour colour);

} // namespace shell
