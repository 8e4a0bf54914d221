#pragma once
// What a player hears of one sound: the measures the sound checks judge it by.

#include <cstdint>
#include <vector>

namespace devtool {

/// What the checks measure of one decoded sound (16-bit samples, interleaved).
struct Heard {
    int largestStep = 0; ///< between two samples of a channel, inside the sound
    /// The largest step within a few frames either side of the seam, the sound played round
    /// from its last frame into its first: a click or a notch at the seam shows here.
    int seamStep = 0;
    /// The largest step within windows of the same width a little before and after the seam:
    /// how much the sound itself moves there, which a seam may match but not exceed.
    int stepsNearSeam = 0;
    /// How far the seam bends the sound's course (the mean of its four frames against the line
    /// through the eight before them), and the most it bends anywhere within a tenth of a
    /// second of the seam: a break in a low hum under a hiss shows here, not as a step.
    double seamBend = 0, bendsNearSeam = 0;
    /// How much louder the 50 ms after the seam are than the 50 ms before it: the change of
    /// level a player hears each time a loop comes round.
    double seamJumpDb = 0;
    /// How far the level changes in that way elsewhere in the sound, at 95 in 100 of its points:
    /// a tune's own accents, which its seam may match.
    double jumpsInsideDb = 0;
    /// How much louder its first 10 ms are than the 30 ms after them: a thump that dies away.
    double onsetDb = 0;
    double firstDb = -200; ///< the loudest channel's first sample
    double silentTailSeconds = 0;
    double loudnessDb = -200; ///< root mean square over the parts that are not silence
    double peakDb = -200;
};
Heard hear(int channels, int rate, const std::vector<std::int16_t>& samples);

} // namespace devtool
