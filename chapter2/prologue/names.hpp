#pragma once
// The prologue's rooms, pictures and sounds (its own, and those it shares with the church and
// the rest of chapter 2), and the few that later areas of chapter 2 make for it: the wretch,
// his tune and the witch, named here until their areas bring them.

#include "engine/asset_id.hpp"

#include "assets/chapter2/cards.hpp"
#include "assets/chapter2/church.hpp"
#include "assets/chapter2/prologue.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/chapter2/tunes.hpp"

namespace chapter2::prologue {

inline constexpr engine::SpriteId spr_CH2_wretch{"spr_CH2_wretch"};
inline constexpr engine::SoundId tunes_CH2_wretch{"tunes_CH2_wretch"};
inline constexpr engine::SpriteId spr_CH2_witch{"spr_CH2_witch"};

} // namespace chapter2::prologue
