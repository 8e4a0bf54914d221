#pragma once
// The speakers follow the engine's sound clock: after each step their voices are made to match
// the AudioState, and nothing else. The game mixes its own voices into the device's stream:
// short sounds are decoded once and kept; long ones (the music) are read from their file as they
// play, a second or two ahead. With no audio device every call does nothing and the game plays
// the same in silence.

#include "engine/assets.hpp"
#include "engine/audio_state.hpp"
#include "engine/services.hpp"

#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

/// An Ogg Vorbis file decoded to 16-bit samples.
struct DecodedSound {
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples; ///< interleaved
};
std::optional<DecodedSound> decodeOgg(const std::string& encoded);

class Speakers {
public:
    /// A voice further than this from the engine's position is moved back to it.
    static constexpr double driftLimit = 0.05;
    /// Sounds longer than this are read as they play, not decoded whole.
    static constexpr double streamedFrom = 10;
    /// The decoded sounds kept for when they are heard again: past this many bytes, those that
    /// none plays go, the longest unheard first. (A long one holds none: it is read as it plays.)
    static constexpr std::size_t keptBudget = std::size_t{2} << 20;
    /// A sound the engine stops fades out over this long rather than being cut in one sample.
    static constexpr double stopFade = 0.006;

    /// The system's default device; without one, silence and one log line.
    static std::unique_ptr<Speakers> open(engine::Log& log);
    /// The same, on a thread of its own beside what the caller does meanwhile: the device is
    /// slow to open and nothing needs it before the first picture is shown.
    static std::future<std::unique_ptr<Speakers>> openBeside(engine::Log& log);
    /// A device that renders into memory, for hearing the mix in tests.
    static std::unique_ptr<Speakers> openLoopback(engine::Log& log, int sampleRate,
                                                  std::size_t budget = keptBudget);
    ~Speakers();
    Speakers(const Speakers&) = delete;
    Speakers& operator=(const Speakers&) = delete;

    bool silent() const { return rate_ == 0; }
    /// The bytes of the sounds kept now.
    std::size_t keptBytes() const { return keptBytes_; }
    void follow(const engine::AudioState& state, const engine::AssetCatalog& assets);
    /// How many times a voice has been put at the engine's position, for benchmarks and tests:
    /// once as it is first heard, and again only after a jump, a drift from the clock or a time
    /// turned down to nothing.
    std::uint64_t moves() const { return moves_; }
    /// How many pieces of the long sounds have been read as they play, for tests.
    std::uint64_t piecesRead() const { return piecesRead_; }
    /// Loopback only: the next frames of the mix, interleaved stereo floats.
    std::vector<float> render(int frames);

private:
    explicit Speakers(engine::Log& log) : log_(log) {}
    struct Buffer {
        std::shared_ptr<const DecodedSound> pcm; ///< none: a sound read as it plays
        double seconds = 0;
        std::size_t bytes = 0;
        std::uint64_t heard = 0; ///< the last follow that played it
        /// Where such a sound is read from, and how many bytes its file holds.
        const engine::AssetCatalog* assets = nullptr;
        engine::SoundId sound;
        std::size_t fileSize = 0;
    };
    struct Stream;
    /// One sound playing, as the mixer sees it.
    struct Voice {
        const Buffer* buffer = nullptr;
        std::shared_ptr<const DecodedSound> pcm;
        std::shared_ptr<Stream> stream; ///< for a sound read as it plays
        double frame = 0;               ///< where it is: in the sound, or in the stream's chunk
        float gain = 1, pitch = 1;
        bool loop = false, paused = false;
        bool running = false; ///< heard, and not yet played out
        bool seen = false;
        /// Stopped by the engine: frames left of the short fade that ends it without a click.
        int fadeLeft = 0;
        bool fading = false;
    };
    Buffer* buffer(engine::SoundId sound, const engine::AssetCatalog& assets);
    /// Lets go of the sounds that none plays, the longest unheard first, down to the budget.
    void keepToBudget();
    /// Where a voice is in its sound, in seconds.
    double heard(const Voice& v) const;
    /// Puts a voice at `at` seconds into its sound.
    void moveTo(Voice& v, double at);
    /// Adds the voices into `out` (interleaved stereo, `frames` long), as the device plays.
    void mix(float* out, int frames);
    static void deviceWants(void* self, std::uint8_t* stream, int bytes);

    engine::Log& log_;
    std::uint32_t device_ = 0; ///< the audio device; 0 with none or in memory
    bool loopback_ = false;
    int rate_ = 0;      ///< the mix's samples a second; 0: silent
    std::mutex mixing_; ///< held by the device's thread while it mixes
    float masterGain_ = 1;
    float limiter_ = 1; ///< the limiter's gain, 1 while the mix is under its ceiling
    std::unordered_map<std::uint64_t, Buffer> buffers_; ///< by sound name hash
    std::unordered_map<std::uint64_t, Voice> voices_;   ///< by voice id
    std::unordered_set<std::uint64_t> undecodable_;     ///< logged once, then left silent
    std::size_t budget_ = keptBudget;
    std::size_t keptBytes_ = 0;
    std::uint64_t follows_ = 0;
    std::uint64_t moves_ = 0;
    std::uint64_t piecesRead_ = 0;
};

} // namespace platform
