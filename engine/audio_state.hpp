#pragma once
// The engine keeps the sound clock; this is what it tells the speakers after each step.
// The mixer makes its sources match this list and nothing else: a voice that is gone from the
// list stops, a new one starts at its position, and gain and pitch follow. With no device the
// list is simply not followed, and the game plays the same.

#include "engine/asset_id.hpp"

#include <cstdint>
#include <vector>

namespace engine {

struct VoiceState {
    std::uint64_t id = 0; ///< unique for the run; never reused
    SoundId sound;
    double position = 0; ///< seconds into the sound, by the engine's clock
    double gain = 1;     ///< voice gain times sound gain times fades; clamped only by the mixer
    double pitch = 1;    ///< voice pitch times sound pitch
    bool paused = false;
    bool loop = false;
    int priority = 0;
};

struct AudioState {
    double masterGain = 1;
    std::vector<VoiceState> voices; ///< every voice still sounding, oldest first
};

} // namespace engine
