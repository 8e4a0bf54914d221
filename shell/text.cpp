/*
 * Serves the player's texts by line number in the current text language. LOC_initLanguage has to
 * run first: it stores the file names and the font in the globals, then has the voice tables
 * refilled. The LOC_gimme lookups take their file name from there and go through lineOf, which
 * answers an unknown file or a number out of range with an empty string.
 */
#include "shell/text.hpp"
#include "engine/assets.hpp"

#include "shell/state.hpp"
#include "shell/voices.hpp"

#include "assets/shell/fonts.hpp"

#include <array>

namespace shell {

namespace {

struct LanguageFiles {
    std::string_view ui;
    // Indexed by the header's chapter constants, so the prologue's file (CH2P) sits at 2, before
    // chapter 3's.
    std::array<std::string_view, 4> dialogue, notes;
    std::string_view caption;
    // Read back by textFont: 1 picks fnt_ZQ_JP, any other value fnt_ZQ_EN.
    int font;
};

constexpr LanguageFiles englishFiles{
    "EN_UITEXT.csv",
    {"EN_CH1_DIALOGUETEXT.csv", "EN_CH2_DIALOGUETEXT.csv", "EN_CH2P_DIALOGUETEXT.csv",
     "EN_CH3_DIALOGUETEXT.csv"},
    {"EN_CH1_NOTESTEXT.csv", "EN_CH2_NOTESTEXT.csv", "EN_CH2P_NOTESTEXT.csv",
     "EN_CH3_NOTESTEXT.csv"},
    "VORSA: The Quorvane v1.666",
    0,
};

constexpr LanguageFiles japaneseFiles{
    "JP_UITEXT.csv",
    {"JP_CH1_DIALOGUETEXT.csv", "JP_CH2_DIALOGUETEXT.csv", "JP_CH2P_DIALOGUETEXT.csv",
     "JP_CH3_DIALOGUETEXT.csv"},
    {"JP_CH1_NOTESTEXT.csv", "JP_CH2_NOTESTEXT.csv", "JP_CH2P_NOTESTEXT.csv",
     "JP_CH3_NOTESTEXT.csv"},
    "VORSA: クォーヴェイン v1.666",
    1,
};

std::string lineOf(const engine::World& world, std::string_view file, int n) {
    const auto* text = world.assets().textNamed(file);
    if (!text || n < 0 || static_cast<std::size_t>(n) >= text->lines.size()) return {};
    return text->lines[static_cast<std::size_t>(n)];
}

// A chapter outside 0 to 3 gives an empty name instead of a read past the array. The view points
// into the globals' string, so it must not be kept across a change of language.
std::string_view chapterFile(const std::array<std::string, 4>& files, int chapter) {
    if (chapter < 0 || chapter >= static_cast<int>(files.size())) return {};
    return files[static_cast<std::size_t>(chapter)];
}

/// Below this brightness (red, green and blue weighted as the eye weighs them, in thousandths)
/// letters are lost on black.
constexpr int darkBelow = 90 * 1000;
constexpr engine::Colour paleKeyline = 0xC8C8C8;

} // namespace

void keylineIfDark(engine::DrawText& text) {
    const auto c = text.colour;
    // Red is in the low byte. Full red weighs 255 * 299 = 76245 and gets a keyline; full green, at
    // 149685, does not; a grey of 90 lands exactly on the limit and stays plain.
    const int r = static_cast<int>(c & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
              b = static_cast<int>((c >> 16) & 0xFF);
    if (r * 299 + g * 587 + b * 114 >= darkBelow) return;
    text.hasKeyline = true;
    text.keyline = paleKeyline;
}

void LOC_initLanguage(engine::World& world, int textLanguage, int voiceLanguage) {
    auto& g = globals(world);
    g.languages.ZQ_TEXTLANGUAGE = textLanguage;
    g.languages.ZQ_VOICELANGUAGE = voiceLanguage;
    // Set before the language is looked up, so an unsupported one gets font 0 while the earlier
    // files stay.
    g.ZQ_FONT = 0;
    const LanguageFiles* files = textLanguage == english    ? &englishFiles
                                 : textLanguage == japanese ? &japaneseFiles
                                                            : nullptr;
    if (files) {
        g.ZQ_FONT = files->font;
        g.ZQ_UITEXTFILE = files->ui;
        for (std::size_t i = 0; i < 4; ++i) {
            g.ZQ_DIALOGUETEXTFILE[i] = files->dialogue[i];
            g.ZQ_NOTESTEXTFILE[i] = files->notes[i];
        }
        if (auto* display = world.services().display) display->setCaption(files->caption);
    }
    // Outside the block above: the voices follow their own language, even when the text language
    // is unsupported.
    LOC_initDub(world, voiceLanguage);
}

std::string LOC_gimmeUIText(const engine::World& world, int n) {
    return lineOf(world, globals(world).ZQ_UITEXTFILE, n);
}

std::string LOC_gimmeDialogueText(const engine::World& world, int chapter, int n) {
    return lineOf(world, chapterFile(globals(world).ZQ_DIALOGUETEXTFILE, chapter), n);
}

std::string LOC_gimmeNoteText(const engine::World& world, int chapter, int n) {
    return lineOf(world, chapterFile(globals(world).ZQ_NOTESTEXTFILE, chapter), n);
}

std::string lineBreaks(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '#') c = '\n';
    return out;
}

engine::FontId textFont(const engine::World& world) {
    return globals(world).ZQ_FONT == 1 ? fnt_ZQ_JP : fnt_ZQ_EN;
}

void LOC_lineSpacing(engine::Instance& reader, std::string_view loreText, double scroll,
                     engine::Colour colour) {
    constexpr double scrollStep = 45;
    constexpr double japaneseLinePitch = 62;
    const auto& w = reader.world();
    // drawText hands back a reference, and the lines below finish the text through it. With a
    // scroll of 2 the text starts 90 px above an eighth of the room's height.
    auto& t = reader.drawText(textFont(w), lineBreaks(loreText), w.roomWidth() / 8.0,
                              w.roomHeight() / 8.0 - scrollStep * scroll);
    t.halign = engine::HAlign::left;
    t.colour = colour;
    if (globals(w).languages.ZQ_TEXTLANGUAGE == japanese) t.lineSpacing = japaneseLinePitch;
}

} // namespace shell
