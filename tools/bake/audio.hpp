#pragma once
// What the sound recipes share: running the sound tools, reading what they make, setting the
// level of a sound by its kind, and encoding it as the game plays it.

#include "tools/bake/common.hpp"

#include "engine/assets.hpp"

#include <vector>

namespace bake {

/// Runs a program with these arguments (no shell between); its output is kept in `dir`, and
/// every path handed to it is absolute. Fails at `from`:`line` with the program's own words
/// when it does not exit cleanly.
std::string runTool(const std::vector<std::string>& argv, const fs::path& dir, const fs::path& from,
                    int line);

/// Whether a program of that name is on the search path, as `runTool` looks for it.
bool findProgram(std::string_view name);

/// Runs sox as `runTool` does. sox may print "FAIL" and still exit cleanly, leaving a stub
/// behind (an effect that cannot take the channels or the length it is handed), so a FAIL line
/// in its output fails as well.
std::string runSox(const std::vector<std::string>& argv, const fs::path& dir, const fs::path& from,
                   int line);

/// A sox effect chain as written in a source, split into its words.
std::vector<std::string> chainWords(std::string_view chain);

struct Samples {
    int rate = 44100, channels = 1;
    std::vector<float> data; ///< interleaved
    double seconds() const { return static_cast<double>(data.size()) / channels / rate; }
};

Samples readSound(const fs::path& path, const fs::path& from, int line);
/// sox runs `chain` over the sound in `in` into `out` (44.1 kHz mono), and reads it back.
Samples throughChain(const fs::path& in, const fs::path& out, const std::vector<std::string>& chain,
                     const fs::path& from, int line);

/// sox's `synth` with these arguments and then `effects`, written to `wav` (44.1 kHz, mono)
/// and read back. The noise is the same on every bake.
Samples synthesize(const std::string& synth, const std::string& effects, const fs::path& wav,
                   const fs::path& from, int line);
/// A 32-bit float WAV file, for handing a mix back to sox.
void writeSound(const Samples& s, const fs::path& path);

/// Adds `s` into `mix` from `at` seconds on, `gainDb` louder, and lengthens the mix to hold it.
/// Both are of one rate and channel count.
void mixIn(Samples& mix, const Samples& s, double at, double gainDb = 0);

struct Level {
    double peak = 0;     ///< largest sample
    double loudness = 0; ///< root mean square over the parts that are not silence
};
Level measure(const Samples& s);

/// Cuts what follows the last thing to hear (38 dB under the sound's peak), keeping a quarter
/// of a second of it, so that a tune played once ends when its music does.
void trimSilentTail(Samples& s);

/// Raises the sound's beginning from silence over `seconds`, along half a cosine, so that a
/// tune whose effects leave its first sample far from zero does not begin on a thump.
void fadeIn(Samples& s, double seconds);

/// Makes a sound that is played round and round come round without a seam: its last
/// `seconds` are laid over its beginning, fading out as the beginning fades in, and then cut,
/// so that its new last frame leads into its first as it led into the frame after it. The
/// sound is that much shorter; one shorter than four times the overlap overlaps by a quarter.
void loopRound(Samples& s, double seconds);

/// Sets the level by kind, voices over effects over music, and keeps every peak below full
/// scale, riding the gain down over a sound's few sharpest peaks rather than letting them
/// hold the whole sound under its level. Fails when there is nothing to hear. A sound that is
/// one of `together` looping at once is set that much lower, equal power, so that all of them
/// playing sit at the kind's level.
void setLevel(Samples& s, engine::SoundKind kind, const fs::path& from, int line, int together = 1);

/// Ogg Vorbis, as the game decodes it.
std::string encodeOgg(const Samples& s, const fs::path& temp);

} // namespace bake
