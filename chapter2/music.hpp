#pragma once
// The music of chapter 2's places, and the few ways its rooms and crossings start and stop it.

#include "engine/asset_id.hpp"
#include "engine/world.hpp"

#include "assets/chapter2/tunes.hpp"

namespace chapter2 {

// The chapter's own tunes, by the names its rooms and crossings know them by.
inline constexpr engine::SoundId cornfieldA = tunes_CH2_cornfieldA;
inline constexpr engine::SoundId cornfieldB = tunes_CH2_cornfieldB;
inline constexpr engine::SoundId churchTune = tunes_church;
inline constexpr engine::SoundId candyTunnelTune = tunes_CH2_candyTunnel;
inline constexpr engine::SoundId sanctumTune = tunes_CH2_sanctum;
inline constexpr engine::SoundId basementDemonTune = tunes_basementDemon;
inline constexpr engine::SoundId countDownTune = tunes_CH2_B3countDown;

/// Music loops at this priority; lines and stings play over it at 10.
inline constexpr int musicPriority = 2;

/// Starts a place's music looping unless it is playing already.
void keepPlaying(engine::World& world, engine::SoundId tune, int priority = musicPriority);
/// Both layers of the fields' music, each unless it plays already.
void cornfieldLayers(engine::World& world);
void stopIfPlaying(engine::World& world, engine::SoundId tune);

} // namespace chapter2
