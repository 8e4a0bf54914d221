#pragma once
// How the baked sounds play, heard as a player hears them: a looping tune that clicks where it
// comes round, a tune played once that begins on a thump or ends in silence, a voice drowned by the
// effects around it, a sound that clips.

#include "tools/devtool/pack.hpp"

#include <string>
#include <vector>

namespace devtool {

struct SoundFault {
    std::string sound;
    std::string reason;
};

std::vector<SoundFault> checkSounds(const Pack& pack);

/// What the checks measure of one decoded sound (16-bit samples, interleaved).
struct Heard {
    int largestStep = 0;   ///< between two samples of a channel, inside the sound
    int seamStep = 0;      ///< from the last sample of a channel to its first
    double firstDb = -200; ///< the loudest channel's first sample
    double silentTailSeconds = 0;
    double loudnessDb = -200; ///< root mean square over the parts that are not silence
    double peakDb = -200;
};
Heard hear(int channels, int rate, const std::vector<std::int16_t>& samples);

} // namespace devtool
