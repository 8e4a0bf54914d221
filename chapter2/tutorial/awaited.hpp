#pragma once
// The chapter's own tunes, and two that the opening plays which are not made yet: the slow
// theme under the apartment and John's house, and the hallway's sting. Their names stand here
// until their music is in; then they come from the music's own header and these go.

#include "engine/asset_id.hpp"

#include "assets/chapter2/tunes.hpp"

namespace chapter2 {

inline constexpr engine::SoundId tunes_CH1_endDemo{"tunes_CH1_endDemo"};
inline constexpr engine::SoundId tunes_haunter{"tunes_haunter"};

} // namespace chapter2
