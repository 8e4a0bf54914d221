#pragma once
// The voice tables that more than one mode plays from. Chapter 2 has John say his words at a
// door shut on him from chapter 1's table, as he said them the first night at the house; the
// thrall at the clinic's alley in chapter 3 shrieks from chapter 2's.

#include "shell/mode.hpp"

namespace kit {

/// Chapter 1's table. The epilogue is one recording that runs on under lines 15 to 22, which
/// have none of their own; a spoken line takes the slot of its dialogue line, and the cries,
/// which have no text, take 25 to 57.
inline constexpr shell::SlotRange firstNightRunsOn[] = {{15, 22}};
inline constexpr shell::VoiceTableShape firstNightVoices{
    .name = "LOC_CH1_LINES", .slots = 58, .runOn = firstNightRunsOn};

/// Chapter 2's table: lines 0 to 71 are spoken, the slots after them cries and whispers.
inline constexpr shell::VoiceTableShape secondChapterVoices{.name = "LOC_CH2_LINES", .slots = 124};

} // namespace kit
