#pragma once
// The tunes that the opening and the close of the chapter play, named here until the chapter's
// music is in; then their names come from the music's own header and these go.

#include "engine/asset_id.hpp"

namespace chapter2 {

inline constexpr engine::SoundId tunes_CH1_endDemo{"tunes_CH1_endDemo"};
inline constexpr engine::SoundId tunes_basementDemon{"tunes_basementDemon"};
inline constexpr engine::SoundId tunes_haunter{"tunes_haunter"};
inline constexpr engine::SoundId tunes_CH2_cornfieldA{"tunes_CH2_cornfieldA"};
inline constexpr engine::SoundId tunes_CH2_cornfieldB{"tunes_CH2_cornfieldB"};
inline constexpr engine::SoundId tunes_CH2_ending01{"tunes_CH2_ending01"};
inline constexpr engine::SoundId tunes_CH2_ending02{"tunes_CH2_ending02"};
inline constexpr engine::SoundId tunes_CH2_ending03{"tunes_CH2_ending03"};

} // namespace chapter2
