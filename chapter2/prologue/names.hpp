#pragma once
// The prologue's rooms, pictures and sounds, by the names its data gives them.

#include "engine/asset_id.hpp"

namespace chapter2::prologue {

// clang-format off
// Rooms, in the order of the room list.
inline constexpr engine::RoomId rm_CH2P_gameStart{"rm_CH2P_gameStart"};
inline constexpr engine::RoomId rm_CH2P_demoSTART{"rm_CH2P_demoSTART"};
inline constexpr engine::RoomId rm_CH2P_thrallWreck{"rm_CH2P_thrallWreck"};
inline constexpr engine::RoomId rm_CH2P_L_emptyRoad{"rm_CH2P_L_emptyRoad"};
inline constexpr engine::RoomId rm_CH2P_R_emptyRoad{"rm_CH2P_R_emptyRoad"};
inline constexpr engine::RoomId rm_CH2P_cornField01{"rm_CH2P_cornField01"};
inline constexpr engine::RoomId rm_CH2P_scarecrow{"rm_CH2P_scarecrow"};
inline constexpr engine::RoomId rm_CH2P_demonCornField{"rm_CH2P_demonCornField"};
inline constexpr engine::RoomId rm_CH2P_cornDetour01{"rm_CH2P_cornDetour01"};
inline constexpr engine::RoomId rm_CH2P_cornDetour02{"rm_CH2P_cornDetour02"};
inline constexpr engine::RoomId rm_CH2P_E_churchGrounds{"rm_CH2P_E_churchGrounds"};
inline constexpr engine::RoomId rm_CH2P_W_churchGrounds{"rm_CH2P_W_churchGrounds"};
inline constexpr engine::RoomId rm_CH2P_oldChurchEXT{"rm_CH2P_oldChurchEXT"};
inline constexpr engine::RoomId rm_CH2P_deathAwaits{"rm_CH2P_deathAwaits"};
inline constexpr engine::RoomId rm_CH2P_churchEntrance{"rm_CH2P_churchEntrance"};
inline constexpr engine::RoomId rm_CH2P_loreDemonRoom{"rm_CH2P_loreDemonRoom"};
inline constexpr engine::RoomId rm_CH2P_crossRoom{"rm_CH2P_crossRoom"};
inline constexpr engine::RoomId rm_CH2P_killRoom{"rm_CH2P_killRoom"};
inline constexpr engine::RoomId rm_CH2P_thouRoom{"rm_CH2P_thouRoom"};
inline constexpr engine::RoomId rm_CH2P_shaltRoom{"rm_CH2P_shaltRoom"};
inline constexpr engine::RoomId rm_CH2P_notRoom{"rm_CH2P_notRoom"};
inline constexpr engine::RoomId rm_CH2P_darknessSurroundsThee{"rm_CH2P_darknessSurroundsThee"};
inline constexpr engine::RoomId rm_CH2P_basement{"rm_CH2P_basement"};
inline constexpr engine::RoomId rm_CH2P_finalDemon{"rm_CH2P_finalDemon"};
inline constexpr engine::RoomId rm_CH2P_hell01{"rm_CH2P_hell01"};
inline constexpr engine::RoomId rm_CH2P_hell02{"rm_CH2P_hell02"};
inline constexpr engine::RoomId rm_CH2P_hell03{"rm_CH2P_hell03"};
inline constexpr engine::RoomId rm_CH2P_demoFinal{"rm_CH2P_demoFinal"};
inline constexpr engine::RoomId rm_CH2P_demoEnding01{"rm_CH2P_demoEnding01"};
inline constexpr engine::RoomId rm_CH2P_vorsa2Title{"rm_CH2P_vorsa2Title"};
inline constexpr engine::RoomId rm_CH2P_mortem{"rm_CH2P_mortem"};

// Pictures.
inline constexpr engine::SpriteId spr_CH2P_cornDemon_a{"spr_CH2P_cornDemon_a"};
inline constexpr engine::SpriteId spr_CH2P_cornDemon_b{"spr_CH2P_cornDemon_b"};
inline constexpr engine::SpriteId spr_CH2P_randoCorn{"spr_CH2P_randoCorn"};
inline constexpr engine::SpriteId spr_CH2P_loreDemon{"spr_CH2P_loreDemon"};
inline constexpr engine::SpriteId spr_CH2P_basementDemon{"spr_CH2P_basementDemon"};
inline constexpr engine::SpriteId spr_CH2P_basementDemonDamaged{"spr_CH2P_basementDemonDamaged"};
inline constexpr engine::SpriteId spr_CH2P_flashlightOverlay{"spr_CH2P_flashlightOverlay"};
inline constexpr engine::SpriteId spr_CH2P_witchCine{"spr_CH2P_witchCine"};
inline constexpr engine::SpriteId spr_CH2P_cineDemoEnding02{"spr_CH2P_cineDemoEnding02"};
inline constexpr engine::SpriteId spr_CH2P_thrallAttack{"spr_CH2P_thrallAttack"};
inline constexpr engine::SpriteId spr_CH2P_CL_thrallWreck{"spr_CH2P_CL_thrallWreck"};
inline constexpr engine::SpriteId spr_CH2P_CL_scarecrow{"spr_CH2P_CL_scarecrow"};
inline constexpr engine::SpriteId spr_CH2P_CL_silverCross{"spr_CH2P_CL_silverCross"};
inline constexpr engine::SpriteId spr_CH2P_CL_secondDeath{"spr_CH2P_CL_secondDeath"};
inline constexpr engine::SpriteId spr_CH2P_CL_relic{"spr_CH2P_CL_relic"};
inline constexpr engine::SpriteId spr_CH2P_CL_doveStainedGlass{"spr_CH2P_CL_doveStainedGlass"};
inline constexpr engine::SpriteId spr_CH2P_CL_saintStainedGlass{"spr_CH2P_CL_saintStainedGlass"};
inline constexpr engine::SpriteId spr_CH2P_CL_crossStainedGlass{"spr_CH2P_CL_crossStainedGlass"};
inline constexpr engine::SpriteId spr_CH2P_CL_topScore{"spr_CH2P_CL_topScore"};
inline constexpr engine::SpriteId bg_CH2JP_deathAwaits{"bg_CH2JP_deathAwaits"};
inline constexpr engine::SpriteId spr_CH2P_BEAUT_basement{"spr_CH2P_BEAUT_basement"};
inline constexpr engine::SpriteId spr_CH2P_BEAUT_churchEntrance{"spr_CH2P_BEAUT_churchEntrance"};
inline constexpr engine::SpriteId spr_CH2P_BEAUT_finalDemon{"spr_CH2P_BEAUT_finalDemon"};
inline constexpr engine::SpriteId spr_CH2P_COLL_basement{"spr_CH2P_COLL_basement"};
inline constexpr engine::SpriteId spr_CH2P_COLL_finalDemon{"spr_CH2P_COLL_finalDemon"};
inline constexpr engine::SpriteId spr_CH2P_WALLS_basement{"spr_CH2P_WALLS_basement"};
inline constexpr engine::SpriteId spr_CH2P_WALLS_finalDemon{"spr_CH2P_WALLS_finalDemon"};
inline constexpr engine::SpriteId spr_CH2P_bloodChalice{"spr_CH2P_bloodChalice"};
inline constexpr engine::SpriteId spr_CH2P_bloodTrail{"spr_CH2P_bloodTrail"};
inline constexpr engine::SpriteId spr_CH2P_bossSymbols{"spr_CH2P_bossSymbols"};
inline constexpr engine::SpriteId spr_CH2P_carFlames{"spr_CH2P_carFlames"};
inline constexpr engine::SpriteId spr_CH2P_confessionBox{"spr_CH2P_confessionBox"};
inline constexpr engine::SpriteId spr_CH2P_darknessSurroundsThee{"spr_CH2P_darknessSurroundsThee"};
inline constexpr engine::SpriteId spr_CH2P_deathAwaits{"spr_CH2P_deathAwaits"};
inline constexpr engine::SpriteId spr_CH2P_demoTruck{"spr_CH2P_demoTruck"};
inline constexpr engine::SpriteId spr_CH2P_effigyFlames{"spr_CH2P_effigyFlames"};
inline constexpr engine::SpriteId spr_CH2P_hiddenStaircase{"spr_CH2P_hiddenStaircase"};
inline constexpr engine::SpriteId spr_CH2P_johnFlames{"spr_CH2P_johnFlames"};
inline constexpr engine::SpriteId spr_CH2P_ourLady{"spr_CH2P_ourLady"};
inline constexpr engine::SpriteId spr_CH2P_potaThingy{"spr_CH2P_potaThingy"};
inline constexpr engine::SpriteId spr_CH2P_relic{"spr_CH2P_relic"};
inline constexpr engine::SpriteId spr_CH2P_road{"spr_CH2P_road"};
inline constexpr engine::SpriteId spr_CH2P_rott{"spr_CH2P_rott"};
inline constexpr engine::SpriteId spr_CH2P_runningChild{"spr_CH2P_runningChild"};
inline constexpr engine::SpriteId spr_CH2P_scarePair{"spr_CH2P_scarePair"};
inline constexpr engine::SpriteId spr_CH2P_scarecrow{"spr_CH2P_scarecrow"};
inline constexpr engine::SpriteId spr_CH2P_secondDeathCutout{"spr_CH2P_secondDeathCutout"};
inline constexpr engine::SpriteId spr_CH2P_shadowcrawler{"spr_CH2P_shadowcrawler"};
inline constexpr engine::SpriteId spr_CH2P_silverCross{"spr_CH2P_silverCross"};
inline constexpr engine::SpriteId spr_CH2P_sittingThrall{"spr_CH2P_sittingThrall"};
inline constexpr engine::SpriteId spr_CH2P_symbolCircle{"spr_CH2P_symbolCircle"};
inline constexpr engine::SpriteId spr_CH2P_tomb{"spr_CH2P_tomb"};
inline constexpr engine::SpriteId spr_CH2P_truck{"spr_CH2P_truck"};
inline constexpr engine::SpriteId spr_CH2P_vorsa2Title{"spr_CH2P_vorsa2Title"};
inline constexpr engine::SpriteId spr_CH2P_wallcross{"spr_CH2P_wallcross"};
inline constexpr engine::SpriteId spr_CH2P_witch{"spr_CH2P_witch"};
inline constexpr engine::SpriteId spr_CH2P_wretch{"spr_CH2P_wretch"};

// Sounds.
inline constexpr engine::SoundId sfx_CH2P_killed{"sfx_CH2P_killed"};
inline constexpr engine::SoundId sfx_CH2P_spinningCrosses{"sfx_CH2P_spinningCrosses"};
inline constexpr engine::SoundId sfx_CH2P_menusel{"sfx_CH2P_menusel"};
inline constexpr engine::SoundId sfx_CH2P_itempickup{"sfx_CH2P_itempickup"};
inline constexpr engine::SoundId sfx_CH2P_inNomine{"sfx_CH2P_inNomine"};
inline constexpr engine::SoundId sfx_CH2P_girlDamage{"sfx_CH2P_girlDamage"};
inline constexpr engine::SoundId sfx_CH2P_loreDemonSpawn{"sfx_CH2P_loreDemonSpawn"};
inline constexpr engine::SoundId sfx_CH2P_loreDemonAttack{"sfx_CH2P_loreDemonAttack"};
inline constexpr engine::SoundId sfx_CH2P_loreDemonFlee{"sfx_CH2P_loreDemonFlee"};
inline constexpr engine::SoundId sfx_CH2P_carCrash{"sfx_CH2P_carCrash"};
inline constexpr engine::SoundId tunes_CH2P_topScore{"tunes_CH2P_topScore"};
inline constexpr engine::SoundId sfx_CH2P_mannequins{"sfx_CH2P_mannequins"};
inline constexpr engine::SoundId sfx_CH2P_witchEnding02{"sfx_CH2P_witchEnding02"};
inline constexpr engine::SoundId tunes_CH2_wretch02{"tunes_CH2_wretch02"};
inline constexpr engine::SoundId tunes_CH2_wretch{"tunes_CH2_wretch"};
inline constexpr engine::SoundId tunes_demoEnding02{"tunes_demoEnding02"};
inline constexpr engine::SoundId sfx_CH2P_carSwerve{"sfx_CH2P_carSwerve"};
inline constexpr engine::SoundId sfx_CH2P_curtain{"sfx_CH2P_curtain"};
inline constexpr engine::SoundId sfx_CH2P_truck{"sfx_CH2P_truck"};
// clang-format on

} // namespace chapter2::prologue
