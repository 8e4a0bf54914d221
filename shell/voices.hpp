#pragma once
// The voice tables: every spoken line and voiced cry is played from the slot of its line, so a
// change of voice language only refills the tables. Each mode owns its table and says its
// shape beside its recordings (the prologue plays from chapter 2's); the shell keeps them filled.

#include "shell/mode.hpp"

#include "engine/asset_id.hpp"
#include "engine/world.hpp"

#include <span>

namespace shell {

/// The number of slots (or positions) of a table.
int voiceSlots(const VoiceTableShape& table);
/// A slot that holds a recording of its own: filled, and not one of the slots whose line runs
/// on under the voice of the slot before it.
bool voicedSlot(const VoiceTableShape& table, int slot);
/// A position that is filled at all (voiced, or holding the placeholder).
bool filledSlot(const VoiceTableShape& table, int slot);

/// Refills the tables of every mode for a voice language; any code but the two leaves them as
/// they are.
void LOC_initDub(engine::World& world, int voiceLanguage);

/// The sound in a slot now; empty for a placeholder or a slot no mode has brought yet.
engine::SoundId voiceOf(const engine::World& world, const VoiceTableShape& table, int slot);

} // namespace shell
