#pragma once
// Chapter 3's voice table, its speakers' colours and its spoken lines. Entry n of the table and
// line n of the chapter's dialogue file are one spoken line. Most lines of the chapter wait
// while the pickup sound plays (a note just taken, Father Allred just come in at the door) and
// then count their steps from the voice; the rest go with their voice, or count from the moment
// they are made. Each area brings the recordings of its own lines.

#include "kit/prompt.hpp"
#include "kit/proximity_text.hpp"
#include "kit/spoken_line.hpp"

#include "shell/mode.hpp"
#include "shell/overlays.hpp"

#include "engine/object.hpp"

#include "assets/hub/sfx.hpp"
#include "assets/kit.hpp"

#include <span>

namespace chapter3 {

/// Positions 0 to 291. The entries of unvoiced lines (captions, thoughts on a spot) hold the
/// placeholder, as in the other chapters' tables.
inline constexpr shell::VoiceTableShape voiceTable{.name = "LOC_CH3_LINES", .slots = 292};

/// The sound in an entry of the table now.
engine::SoundId voice(const engine::World& world, int slot);

/// The recordings of every area's lines, for the mode record.
std::span<const shell::VoiceLine> recordings();
/// Adds an area's recordings, from a static object of its file:
///     const VoiceFill houseVoices{houseRecordings};
struct VoiceFill {
    explicit VoiceFill(std::span<const shell::VoiceLine> lines);
};

/// The speakers, red in the low byte.
constexpr engine::Colour rgb(int r, int g, int b) { return r | g << 8 | b << 16; }
inline constexpr engine::Colour johnColour = rgb(1, 34, 124);
inline constexpr engine::Colour allredColour = rgb(120, 120, 120);
inline constexpr engine::Colour bobColour = rgb(85, 85, 85);
inline constexpr engine::Colour amyColour = rgb(74, 1, 144);
inline constexpr engine::Colour copColour = rgb(65, 5, 225);
inline constexpr engine::Colour tiffanyColour = rgb(139, 63, 150);
inline constexpr engine::Colour lisaColour = rgb(191, 206, 115);
inline constexpr engine::Colour mommyColour = rgb(239, 95, 0);
/// Gary, and the demon that speaks through Lisa.
inline constexpr engine::Colour garyColour = rgb(128, 0, 0);
/// John's voice when it is not his own.
inline constexpr engine::Colour theDevilColour = rgb(64, 49, 141);
inline constexpr engine::Colour angelColour = engine::white;
inline constexpr engine::Colour captionColour = engine::white;
/// The words at the end of the trip.
inline constexpr engine::Colour tripCaptionColour = rgb(128, 0, 0);
inline constexpr engine::Colour walkPromptColour = rgb(0, 0, 128);

/// The chapter's lines, thoughts and prompts lie just under the scanlines.
inline constexpr double lineDepth = shell::scanlineDepth + 20;
inline constexpr double lineTextY = 844;

/// A line of the chapter: line n of the dialogue file, spoken from entry n, ending by `end`
/// (waited, removedAfterVoice for a voice-bound line, immediate, untilRemoved) after `count`.
constexpr kit::LineRules spokenLine(int n, engine::Colour colour, kit::LineEnd end,
                                    kit::LineCount count = {}) {
    return {.table = voiceTable,
            .textChapter = 3,
            .line = n,
            .colour = colour,
            .end = end,
            .priority = 10,
            .depth = lineDepth,
            .textY = lineTextY,
            .count = count,
            .waitsFor = sfx_itempickup,
            .japaneseMiddled = true};
}
/// The same in the taller box of three rows (in Japanese the taller one still).
constexpr kit::LineRules tallLine(kit::LineRules rules, bool japaneseTaller = true) {
    rules.boxSprite = spr_textboxBigger;
    if (japaneseTaller) rules.japaneseBox = spr_JP3lines_textboxBigger;
    return rules;
}
/// The same with its box and words only while its voice sounds.
constexpr kit::LineRules voiceGated(kit::LineRules rules) {
    rules.voiceGated = true;
    return rules;
}
/// John's thought on a spot, in his colour, with no voice.
constexpr kit::LineRules thought(int n) {
    kit::LineRules rules = spokenLine(n, johnColour, kit::LineEnd::untilRemoved);
    rules.unvoiced = true;
    return rules;
}

/// A spoken line of chapter 3; a member gives its rules and what it does at its start and end.
struct dialogueLine : engine::Object<dialogueLine, kit::spokenLine> {};

/// A question of the chapter in its grey, before the gold cross.
constexpr kit::PromptRow question(std::string_view english, std::string_view japanese) {
    return {
        .question = english, .japaneseQuestion = japanese, .depth = lineDepth, .textY = lineTextY};
}

} // namespace chapter3
