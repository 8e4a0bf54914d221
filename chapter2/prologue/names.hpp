#pragma once
// The prologue's rooms, pictures and sounds: its own, those it shares with the church and the
// rest of chapter 2 (the wretch and his tune are the clearing's), and the witch, named here
// until her own area brings her picture.

#include "engine/asset_id.hpp"

#include "assets/chapter2/cards.hpp"
#include "assets/chapter2/church.hpp"
#include "assets/chapter2/clearing.hpp"
#include "assets/chapter2/prologue.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/chapter2/tunes.hpp"

namespace chapter2::prologue {

inline constexpr engine::SpriteId spr_CH2_witch{"spr_CH2_witch"};

} // namespace chapter2::prologue
