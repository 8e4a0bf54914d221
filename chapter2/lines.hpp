#pragma once
// Chapter 2's voice table and its speakers' colours. Entry n of the table and line n of the
// chapter's dialogue file are one spoken line, for the lines 0 to 71; the entries after them are
// cries and whispers without text.

#include "shell/mode.hpp"

#include "engine/object.hpp"

#include <span>

namespace chapter2 {

inline constexpr shell::VoiceTableShape voiceTable{.name = "LOC_CH2_LINES", .slots = 124};

/// The sound in an entry of chapter 2's table now.
engine::SoundId voice(const engine::World& world, int slot);

/// The recordings of the table, for the mode record.
std::span<const shell::VoiceLine> recordings();

/// The speakers, red in the low byte.
inline constexpr engine::Colour garciaColour = 64 | 64 << 8 | 64 << 16;
inline constexpr engine::Colour mikeColour = engine::white;
inline constexpr engine::Colour johnColour = 1 | 34 << 8 | 124 << 16;
inline constexpr engine::Colour demonColour = 128;

} // namespace chapter2
