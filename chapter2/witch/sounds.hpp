#pragma once
// Miriam's voice: eight short cries and three long screams, one of each set chosen at random
// whenever she cries out or screams, and the scream of her charge.

#include "assets/chapter2/witch.hpp"

#include <array>

namespace chapter2 {

inline constexpr std::array<engine::SoundId, 8> witchCries{
    sfx_CH2_witchShort01, sfx_CH2_witchShort02, sfx_CH2_witchShort03, sfx_CH2_witchShort04,
    sfx_CH2_witchShort05, sfx_CH2_witchShort06, sfx_CH2_witchShort07, sfx_CH2_witchShort08};
inline constexpr std::array<engine::SoundId, 3> witchScreams{
    sfx_CH2_witchLong01, sfx_CH2_witchLong02, sfx_CH2_witchLong03};
inline constexpr engine::SoundId witchEnding = sfx_CH2_witchEnding02;

} // namespace chapter2
