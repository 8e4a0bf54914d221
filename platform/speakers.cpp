#include "platform/speakers.hpp"

#include <SDL.h>
#include <alsa/asoundlib.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace platform {

namespace {

/// Where a read goes next in a file of `size` bytes, as the C library's seek tells it; -1 outside.
sf_count_t seekTo(sf_count_t& at, sf_count_t size, sf_count_t offset, int whence) {
    const sf_count_t to = whence == SEEK_SET   ? offset
                          : whence == SEEK_CUR ? at + offset
                                               : size + offset;
    if (to < 0 || to > size) return -1;
    at = to;
    return at;
}

// libsndfile reads a short sound's encoded bytes straight from memory.
struct MemoryFile {
    const std::string& bytes;
    sf_count_t at = 0;
};

sf_count_t memLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}
sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
    auto& f = *static_cast<MemoryFile*>(user);
    return seekTo(f.at, static_cast<sf_count_t>(f.bytes.size()), offset, whence);
}
sf_count_t memRead(void* out, sf_count_t count, void* user) {
    auto& f = *static_cast<MemoryFile*>(user);
    const auto n = std::min(count, static_cast<sf_count_t>(f.bytes.size()) - f.at);
    if (n <= 0) return 0;
    std::memcpy(out, f.bytes.data() + f.at, static_cast<std::size_t>(n));
    f.at += n;
    return n;
}
sf_count_t memWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t memTell(void* user) { return static_cast<MemoryFile*>(user)->at; }

// The engine's values are clamped here and nowhere else. A voice may be raised above its
// baked level (a theme that swells past full); the limiter keeps the sum from clipping, and
// only a wild value is held to the loudest that still means anything.
constexpr double loudestVoiceGain = 16;
float deviceGain(double g) {
    return std::isnan(g) ? 0.0f : static_cast<float>(std::clamp(g, 0.0, 1.0));
}
float voiceGain(double g) {
    return std::isnan(g) ? 0.0f : static_cast<float>(std::clamp(g, 0.0, loudestVoiceGain));
}
// The limiter: the mix never goes past this, and once it has been turned down for a loud
// moment it comes back up over about this long.
constexpr float limiterCeiling = 0.98f;
constexpr double limiterReleaseSeconds = 0.15;
float devicePitch(double p) {
    return std::isnan(p) ? 1.0f : static_cast<float>(std::clamp(p, 0.0, 8.0));
}

double distanceOnClock(double a, double b, double length, bool loop) {
    const double d = std::fabs(a - b);
    return loop && length > 0 ? std::min(d, length - d) : d;
}

constexpr int maxSources = 200;

SF_VIRTUAL_IO memoryIo() { return {memLength, memSeek, memRead, memWrite, memTell}; }

// And a long sound's from the pack, a piece at a time as it plays: none of it is held but the
// piece being read.
struct PackFile {
    PackFile(const engine::AssetCatalog& a, engine::SoundId s, sf_count_t bytes)
        : assets(a), sound(s), size(bytes) {}
    const engine::AssetCatalog& assets;
    engine::SoundId sound;
    sf_count_t size;
    sf_count_t at = 0;
    std::string piece; ///< the bytes read last, from `pieceAt`
    sf_count_t pieceAt = 0;
};
constexpr sf_count_t pieceBytes = 16 << 10;

sf_count_t packLength(void* user) { return static_cast<PackFile*>(user)->size; }
sf_count_t packSeek(sf_count_t offset, int whence, void* user) {
    auto& f = *static_cast<PackFile*>(user);
    return seekTo(f.at, f.size, offset, whence);
}
sf_count_t packRead(void* out, sf_count_t count, void* user) {
    auto& f = *static_cast<PackFile*>(user);
    sf_count_t done = 0;
    while (done < count && f.at < f.size) {
        const sf_count_t into = f.at - f.pieceAt;
        if (into < 0 || into >= static_cast<sf_count_t>(f.piece.size())) {
            auto bytes =
                f.assets.soundPart(f.sound, static_cast<std::size_t>(f.at),
                                   static_cast<std::size_t>(std::min(pieceBytes, f.size - f.at)));
            if (!bytes || bytes->empty()) break; // a file that cannot be read ends here
            f.piece = std::move(*bytes);
            f.pieceAt = f.at;
            continue;
        }
        const auto n = std::min(count - done, static_cast<sf_count_t>(f.piece.size()) - into);
        std::memcpy(static_cast<char*>(out) + done, f.piece.data() + into,
                    static_cast<std::size_t>(n));
        done += n;
        f.at += n;
    }
    return done;
}
sf_count_t packTell(void* user) { return static_cast<PackFile*>(user)->at; }

SF_VIRTUAL_IO packIo() { return {packLength, packSeek, packRead, memWrite, packTell}; }

/// How long a sound in the pack plays, from its header; 0 when it cannot be read.
double soundSeconds(PackFile file) {
    SF_VIRTUAL_IO io = packIo();
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sf) return 0;
    sf_close(sf);
    return info.samplerate > 0 && info.frames > 0
               ? static_cast<double>(info.frames) / info.samplerate
               : 0;
}

// A sound read as it plays keeps this many seconds decoded ahead of where it is heard, read in
// pieces of this many seconds.
constexpr double streamAhead = 2;
constexpr double streamChunk = 0.25;

constexpr float fromSample = 1.0f / 32768;
// A sound of one channel is heard from straight ahead, at the same power as from one side.
constexpr float middleGain = 0.70710678f;

} // namespace

/// A long sound's decoder and the pieces decoded ahead of the mixer, each with the time in the
/// sound at which it begins, so that where the voice is can be told in the sound's own seconds.
/// The decoder is the game's thread's alone; the pieces are shared under the mixing lock.
struct Speakers::Stream {
    PackFile file;
    SNDFILE* sf = nullptr;
    SF_INFO info{};
    double seconds = 0;
    struct Chunk {
        double from = 0;
        std::vector<std::int16_t> samples;
    };
    std::deque<Chunk> chunks;
    double next = 0;    ///< where the next piece begins
    bool ended = false; ///< read to its end, not looping

    explicit Stream(const Buffer& b)
        : file{*b.assets, b.sound, static_cast<sf_count_t>(b.fileSize)} {
        SF_VIRTUAL_IO io = packIo();
        sf = sf_open_virtual(&io, SFM_READ, &info, &file);
        if (!sf || info.channels < 1 || info.channels > 2 || info.samplerate <= 0) return;
        seconds = static_cast<double>(info.frames) / info.samplerate;
    }
    ~Stream() {
        if (sf) sf_close(sf);
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    bool usable() const { return sf && seconds > 0; }
    std::size_t frames(const Chunk& c) const {
        return c.samples.size() / static_cast<std::size_t>(info.channels);
    }

    /// The next piece, going round to the start for a looping voice; empty at the end.
    Chunk read(bool loop) {
        const auto want = static_cast<sf_count_t>(streamChunk * info.samplerate);
        Chunk c{next, std::vector<std::int16_t>(static_cast<std::size_t>(want * info.channels))};
        sf_count_t got = 0;
        bool rounded = false; // back at the start with nothing read since
        while (got < want && !ended) {
            const auto n = sf_readf_short(sf, c.samples.data() + got * info.channels, want - got);
            if (n > 0) {
                got += n;
                rounded = false;
                continue;
            }
            if (!loop || rounded || sf_seek(sf, 0, SEEK_SET) < 0)
                ended = true;
            else
                rounded = true;
        }
        c.samples.resize(static_cast<std::size_t>(got * info.channels));
        next += static_cast<double>(got) / info.samplerate;
        if (loop && seconds > 0) next = std::fmod(next, seconds);
        return c;
    }
    /// Seconds decoded ahead of the front piece's `frame`.
    double ahead(double frame) const {
        double frames = -frame;
        for (const auto& c : chunks) frames += static_cast<double>(this->frames(c));
        return frames / info.samplerate;
    }
    /// Drops the pieces and reads on from `at`.
    void seek(double at) {
        chunks.clear();
        at = std::clamp(at, 0.0, seconds);
        const auto frame = std::min(static_cast<sf_count_t>(at * info.samplerate), info.frames);
        ended = sf_seek(sf, frame, SEEK_SET) < 0;
        next = static_cast<double>(frame) / info.samplerate;
    }
};

std::optional<DecodedSound> decodeOgg(const std::string& encoded) {
    MemoryFile file{encoded};
    SF_VIRTUAL_IO io = memoryIo();
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sf) return std::nullopt;
    DecodedSound out;
    out.channels = info.channels;
    out.rate = info.samplerate;
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames < 0) {
        sf_close(sf);
        return std::nullopt;
    }
    out.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    const auto got = sf_readf_short(sf, out.samples.data(), info.frames);
    sf_close(sf);
    out.samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(got, 0) * info.channels));
    return out;
}

namespace {
// The sound system beneath the mixer prints its own complaints while the mixer looks for a
// device; a machine without sound gets our one line instead.
void hushSoundSystem(const char*, int, const char*, int, const char*, ...) {}

/// Set before the device is looked for.
void quieten() { snd_lib_error_set_handler(&hushSoundSystem); }
} // namespace

std::future<std::unique_ptr<Speakers>> Speakers::openBeside(engine::Log& log) {
    quieten();
    return std::async(std::launch::async, [&log] { return open(log); });
}

std::unique_ptr<Speakers> Speakers::open(engine::Log& log) {
    std::unique_ptr<Speakers> s(new Speakers(log));
    quieten();
    // The audio part of SDL alone: its events are the game's thread's to start and stop.
    if (SDL_AudioInit(nullptr) != 0) {
        log.line("No audio device: the game plays in silence");
        return s;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024; // about a fiftieth of a second
    want.callback = &Speakers::deviceWants;
    want.userdata = s.get();
    s->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!s->device_ || have.freq <= 0) {
        log.line("No audio device: the game plays in silence");
        if (s->device_) SDL_CloseAudioDevice(s->device_);
        s->device_ = 0;
        SDL_AudioQuit();
        return s;
    }
    s->rate_ = have.freq;
    SDL_PauseAudioDevice(s->device_, 0);
    return s;
}

std::unique_ptr<Speakers> Speakers::openLoopback(engine::Log& log, int sampleRate,
                                                 std::size_t budget) {
    std::unique_ptr<Speakers> s(new Speakers(log));
    s->budget_ = budget;
    if (sampleRate <= 0) {
        log.line("No loopback audio device");
        return s;
    }
    s->rate_ = sampleRate;
    s->loopback_ = true;
    return s;
}

Speakers::~Speakers() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_); // waits for the device's thread to finish its mix
    SDL_AudioQuit();
}

void Speakers::deviceWants(void* self, std::uint8_t* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    std::fill(out, out + 2 * frames, 0.0f);
    static_cast<Speakers*>(self)->mix(out, frames);
}

Speakers::Buffer* Speakers::buffer(engine::SoundId sound, const engine::AssetCatalog& assets) {
    if (auto it = buffers_.find(sound.hash); it != buffers_.end()) return &it->second;
    if (undecodable_.contains(sound.hash)) return nullptr;
    const auto undecodable = [&] {
        log_.line("Sound " + std::string(sound.name) + " could not be decoded; it stays silent");
        undecodable_.insert(sound.hash);
        return nullptr;
    };
    const auto size = assets.soundSize(sound);
    if (!size) return undecodable();
    // Known by its hash alone: the name the caller gave may not outlive the call.
    engine::SoundId key;
    key.hash = sound.hash;
    // A long sound is only looked at here; it is read as it plays.
    if (const double seconds = soundSeconds(PackFile(assets, key, static_cast<sf_count_t>(*size)));
        seconds > streamedFrom) {
        Buffer b;
        b.seconds = seconds;
        b.assets = &assets;
        b.sound = key;
        b.fileSize = *size;
        return &buffers_.emplace(sound.hash, std::move(b)).first->second;
    }
    auto encoded = assets.soundData(sound);
    if (!encoded) return undecodable();
    auto decoded = decodeOgg(*encoded);
    if (!decoded || decoded->samples.empty()) return undecodable();
    Buffer b;
    b.seconds = static_cast<double>(decoded->samples.size()) / decoded->channels / decoded->rate;
    b.bytes = decoded->samples.size() * sizeof(std::int16_t);
    b.pcm = std::make_shared<const DecodedSound>(std::move(*decoded));
    keptBytes_ += b.bytes;
    return &buffers_.emplace(sound.hash, std::move(b)).first->second;
}

void Speakers::keepToBudget() {
    // What the engine lists now stays, played or not: it would be read again at once.
    if (keptBytes_ <= budget_) return;
    std::unordered_set<const Buffer*> playing;
    for (const auto& [id, voice] : voices_) playing.insert(voice.buffer);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> unheard; // when last heard, and which
    for (const auto& [hash, b] : buffers_)
        if (!playing.contains(&b) && b.heard != follows_) unheard.emplace_back(b.heard, hash);
    std::sort(unheard.begin(), unheard.end());
    for (const auto& [heard, hash] : unheard) {
        if (keptBytes_ <= budget_) break;
        auto it = buffers_.find(hash);
        keptBytes_ -= it->second.bytes;
        buffers_.erase(it);
    }
}

double Speakers::heard(const Voice& v) const {
    if (!v.stream) return v.frame / v.pcm->rate;
    const Stream& s = *v.stream;
    if (s.chunks.empty()) return s.next;
    const double at = s.chunks.front().from + v.frame / s.info.samplerate;
    return v.loop && s.seconds > 0 ? std::fmod(at, s.seconds) : at;
}

void Speakers::moveTo(Voice& v, double at) {
    ++moves_;
    if (v.stream) {
        v.stream->seek(at);
        v.frame = 0;
    } else {
        v.frame = at * v.pcm->rate;
    }
    v.running = true;
}

void Speakers::follow(const engine::AudioState& state, const engine::AssetCatalog& assets) {
    if (silent()) return;
    ++follows_;
    // The device's thread waits while the voices change, so that the sounds of one step start
    // together. A stream's pieces are short: reading one holds it up for a millisecond or so.
    std::unique_lock lock(mixing_);
    masterGain_ = deviceGain(state.masterGain);
    for (auto& [id, voice] : voices_) voice.seen = false;

    for (const auto& wanted : state.voices) {
        Buffer* buf = buffer(wanted.sound, assets);
        if (!buf) continue;
        buf->heard = follows_;
        const bool loop = wanted.loop;
        double at = std::max(0.0, std::isnan(wanted.position) ? 0.0 : wanted.position);
        if (loop && buf->seconds > 0) at = std::fmod(at, buf->seconds);
        if (!loop && at >= buf->seconds) continue; // over by the engine's clock

        auto it = voices_.find(wanted.id);
        const bool fresh = it == voices_.end();
        if (fresh) {
            if (voices_.size() >= static_cast<std::size_t>(maxSources))
                continue; // no voice left for it
            Voice v;
            v.buffer = buf;
            v.pcm = buf->pcm;
            if (!buf->pcm) {
                v.stream = std::make_shared<Stream>(*buf);
                if (!v.stream->usable()) continue;
            }
            it = voices_.emplace(wanted.id, std::move(v)).first;
        }
        Voice& v = it->second;
        v.seen = true;
        v.fading = false; // heard again before its fade was over
        v.gain = voiceGain(wanted.gain);
        v.pitch = devicePitch(wanted.pitch);
        v.loop = loop;
        v.paused = wanted.paused;
        // Turned down to nothing, by its own gain or the master's: neither read nor mixed, and
        // what it had read ahead goes. Its place is the engine's clock alone, and it is put
        // there again as it is next heard, as a voice that drifted is.
        if (v.gain <= 0 || masterGain_ <= 0) {
            v.running = false;
            if (v.stream) v.stream->chunks.clear();
            continue;
        }
        // New, run out before the engine's clock says so, drifted from it, or unheard till now.
        if (fresh || !v.running || distanceOnClock(heard(v), at, buf->seconds, loop) > driftLimit)
            moveTo(v, at);
        if (Stream* s = v.stream.get())
            while (!s->ended && s->ahead(v.frame) < streamAhead) {
                auto chunk = s->read(loop);
                if (chunk.samples.empty()) break;
                ++piecesRead_;
                s->chunks.push_back(std::move(chunk));
            }
    }
    // A voice the engine no longer lists fades out over a few milliseconds in the mix, and goes
    // once it is silent.
    const int fadeFrames = std::max(1, static_cast<int>(stopFade * rate_));
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        bool gone = false;
        if (!v.seen) {
            if (!v.running || v.paused || v.gain <= 0) {
                gone = true;
            } else if (!v.fading) {
                v.fading = true;
                v.fadeLeft = fadeFrames;
            } else {
                gone = v.fadeLeft <= 0;
            }
        }
        it = gone ? voices_.erase(it) : std::next(it);
    }
    lock.unlock();
    keepToBudget();
}

void Speakers::mix(float* out, int frames) {
    std::lock_guard lock(mixing_);
    for (auto& [id, v] : voices_) {
        // A voice turned down to nothing stands still here until it is heard again.
        if (!v.running || v.paused) continue;
        // The samples from `data` on, `count` frames of `channels`, heard at this rate.
        const auto play = [&](const std::int16_t* data, std::size_t count, int channels,
                              int sourceRate, const std::int16_t* after, int from) {
            const double step = v.pitch * sourceRate / rate_;
            const float scale = v.gain * (channels == 1 ? middleGain : 1.0f) * fromSample;
            const float fadeStep = 1.0f / std::max(1.0f, static_cast<float>(stopFade * rate_));
            int i = from;
            for (; i < frames && v.frame < static_cast<double>(count); ++i) {
                float fade = 1;
                if (v.fading) {
                    if (v.fadeLeft <= 0) {
                        v.running = false;
                        return frames;
                    }
                    fade = static_cast<float>(v.fadeLeft--) * fadeStep;
                }
                const auto k = static_cast<std::size_t>(v.frame);
                const auto t = static_cast<float>(v.frame - static_cast<double>(k));
                const std::int16_t* a = data + k * static_cast<std::size_t>(channels);
                const std::int16_t* b = k + 1 < count ? a + channels : after;
                const auto at = [&](int c) {
                    return b ? a[c] + t * static_cast<float>(b[c] - a[c]) : a[c];
                };
                const float l = at(0), r = channels == 2 ? at(1) : l;
                out[2 * i] += l * scale * fade;
                out[2 * i + 1] += r * scale * fade;
                v.frame += step;
            }
            return i;
        };
        if (!v.stream) {
            const DecodedSound& pcm = *v.pcm;
            const auto count = pcm.samples.size() / static_cast<std::size_t>(pcm.channels);
            int done = 0;
            while (done < frames) {
                const bool round = v.loop && count > 0;
                done = play(pcm.samples.data(), count, pcm.channels, pcm.rate,
                            round ? pcm.samples.data() : nullptr, done);
                if (v.frame < static_cast<double>(count)) continue;
                if (!round) {
                    v.running = false;
                    break;
                }
                v.frame = std::fmod(v.frame, static_cast<double>(count));
            }
            continue;
        }
        Stream& s = *v.stream;
        int done = 0;
        while (done < frames && !s.chunks.empty()) {
            const auto& front = s.chunks.front();
            const auto count = s.frames(front);
            const std::int16_t* after = s.chunks.size() > 1 ? s.chunks[1].samples.data() : nullptr;
            done =
                play(front.samples.data(), count, s.info.channels, s.info.samplerate, after, done);
            if (v.frame < static_cast<double>(count)) break;
            v.frame -= static_cast<double>(count);
            s.chunks.pop_front();
        }
        if (s.chunks.empty() && s.ended) v.running = false;
    }
    // A sum that would pass the ceiling is turned down at once, on its first loud frame, and
    // let back up slowly: louder than full is heard as louder, never as a clipped edge.
    const auto release = static_cast<float>(1 - std::exp(-1 / (limiterReleaseSeconds * rate_)));
    for (int i = 0; i < frames; ++i) {
        float& l = out[2 * i];
        float& r = out[2 * i + 1];
        l *= masterGain_;
        r *= masterGain_;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        const float wanted = peak * limiter_ > limiterCeiling ? limiterCeiling / peak : 1.0f;
        limiter_ = wanted < limiter_ ? wanted : limiter_ + (wanted - limiter_) * release;
        l *= limiter_;
        r *= limiter_;
    }
}

std::vector<float> Speakers::render(int frames) {
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * 2, 0.0f);
    if (!loopback_ || frames <= 0) return out;
    mix(out.data(), frames);
    return out;
}

} // namespace platform
