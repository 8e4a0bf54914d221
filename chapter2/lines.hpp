#pragma once
// Chapter 2's voice table and its speakers' colours. Entry n of the table and line n of the
// chapter's dialogue file are one spoken line, for the lines 0 to 71; the entries after them are
// cries and whispers without text.

#include "kit/spoken_line.hpp"
#include "kit/voice_tables.hpp"

#include "shell/mode.hpp"

#include "engine/object.hpp"

#include <span>

namespace chapter2 {

inline constexpr const shell::VoiceTableShape& voiceTable = kit::secondChapterVoices;

/// The sound in an entry of chapter 2's table now.
engine::SoundId voice(const engine::World& world, int slot);

/// The recordings of the table, for the mode record.
std::span<const shell::VoiceLine> recordings();

/// The speakers, red in the low byte.
inline constexpr engine::Colour garciaColour = 64 | 64 << 8 | 64 << 16;
inline constexpr engine::Colour mikeColour = engine::white;
inline constexpr engine::Colour johnColour = 1 | 34 << 8 | 124 << 16;
inline constexpr engine::Colour demonColour = 128;

/// Chapter 2's lines stand in front of the close looks and the dark of the tunnels, under the
/// reading backdrop, the wipe and the fades, with their words a little higher than chapter 1's.
inline constexpr double lineDepth = -8500, lineTextY = 844;

/// A line of the chapter's dialogue file, spoken from the entry of the same number. A chapter-2
/// line never waits for another sound and never counts steps: it lasts while its voice does,
/// or until its scene removes it.
constexpr kit::LineRules spokenLine(int line, engine::Colour colour, kit::LineEnd end,
                                    bool box = true, bool silences = false) {
    return {.table = voiceTable,
            .textChapter = 1,
            .line = line,
            .colour = colour,
            .end = end,
            .priority = 10,
            .depth = lineDepth,
            .textY = lineTextY,
            .box = box,
            .silences = silences};
}

/// A chapter-2 line: it speaks as it is made and goes by its rules; a line with more to do at
/// its start or end says so.
struct CH2_spokenLine : engine::Object<CH2_spokenLine, kit::spokenLine> {};

/// John at a door shut on him, the cemetery's little gate or the sanctum's goat door: his words
/// and his voice from the first night at the house, said again.
struct CH2_john_itslocked : engine::Object<CH2_john_itslocked, CH2_spokenLine> {
    const kit::LineRules& rules() const override;
};

} // namespace chapter2
