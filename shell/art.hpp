#pragma once
// The shell's pictures that data/shell does not hold yet, by name. Once their sources are
// there, the baked header names them and this goes.

#include "engine/asset_id.hpp"

namespace shell::art {

inline constexpr engine::SpriteId spr_scanlines{"spr_scanlines"};
inline constexpr engine::SpriteId spr_scanlinesWhite{"spr_scanlinesWhite"};
inline constexpr engine::SpriteId spr_saving{"spr_saving"};
inline constexpr engine::SpriteId spr_skipCine{"spr_skipCine"};
inline constexpr engine::SpriteId spr_crosscursor{"spr_crosscursor"};
inline constexpr engine::SpriteId spr_ZQ_crossCursor{"spr_ZQ_crossCursor"};

} // namespace shell::art
