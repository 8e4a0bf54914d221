#include "platform/speakers.hpp"

#include <alsa/asoundlib.h>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace platform {

namespace {

// libsndfile reads the encoded sound straight from memory.
struct MemoryFile {
    const std::string& bytes;
    sf_count_t at = 0;
};

sf_count_t memLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}
sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
    auto& f = *static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(f.bytes.size());
    sf_count_t to = whence == SEEK_SET   ? offset
                    : whence == SEEK_CUR ? f.at + offset
                                         : size + offset;
    if (to < 0 || to > size) return -1;
    f.at = to;
    return f.at;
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

// The engine's values are clamped here and nowhere else.
float deviceGain(double g) {
    return std::isnan(g) ? 0.0f : static_cast<float>(std::clamp(g, 0.0, 1.0));
}
float devicePitch(double p) {
    return std::isnan(p) ? 1.0f : static_cast<float>(std::clamp(p, 0.0, 8.0));
}

double distanceOnClock(double a, double b, double length, bool loop) {
    const double d = std::fabs(a - b);
    return loop && length > 0 ? std::min(d, length - d) : d;
}

constexpr int maxSources = 200;

SF_VIRTUAL_IO memoryIo() { return {memLength, memSeek, memRead, memWrite, memTell}; }

/// How long an encoded sound plays, from its header; 0 when it cannot be read.
double soundSeconds(const std::string& encoded) {
    MemoryFile file{encoded};
    SF_VIRTUAL_IO io = memoryIo();
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sf) return 0;
    sf_close(sf);
    return info.samplerate > 0 && info.frames > 0
               ? static_cast<double>(info.frames) / info.samplerate
               : 0;
}

// A sound read as it plays keeps this many buffers of this many seconds queued on its source.
constexpr int streamBuffers = 4;
constexpr double streamChunk = 0.5;

} // namespace

/// A long sound's decoder and the buffers queued on its source, with the time in the sound at
/// which each begins, so that where the source is can be told in the sound's own seconds.
struct Speakers::Stream {
    std::shared_ptr<const std::string> encoded;
    MemoryFile file{*encoded};
    SNDFILE* sf = nullptr;
    SF_INFO info{};
    double seconds = 0;
    struct Queued {
        ALuint name = 0;
        double from = 0;
    };
    std::deque<Queued> queued;
    std::vector<ALuint> spare; ///< filled by none
    double next = 0;           ///< where the next buffer begins
    bool ended = false;        ///< read to its end, not looping
    std::vector<std::int16_t> chunk;

    explicit Stream(std::shared_ptr<const std::string> bytes) : encoded(std::move(bytes)) {
        SF_VIRTUAL_IO io = memoryIo();
        sf = sf_open_virtual(&io, SFM_READ, &info, &file);
        if (!sf || info.channels < 1 || info.channels > 2 || info.samplerate <= 0) return;
        seconds = static_cast<double>(info.frames) / info.samplerate;
        spare.resize(streamBuffers);
        alGenBuffers(streamBuffers, spare.data());
        if (alGetError() != AL_NO_ERROR) spare.clear();
    }
    ~Stream() {
        if (sf) sf_close(sf);
        for (const auto& q : queued) spare.push_back(q.name);
        if (!spare.empty()) alDeleteBuffers(static_cast<ALsizei>(spare.size()), spare.data());
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    bool usable() const { return sf && !spare.empty(); }

    /// Takes back the buffers the source has played.
    void reclaim(ALuint source) {
        ALint played = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
        for (; played > 0 && !queued.empty(); --played) {
            ALuint name = 0;
            alSourceUnqueueBuffers(source, 1, &name);
            queued.pop_front();
            spare.push_back(name);
        }
    }
    /// Queues what the spare buffers can hold, going round to the start for a looping voice.
    void fill(ALuint source, bool loop) {
        const auto frames = static_cast<sf_count_t>(streamChunk * info.samplerate);
        chunk.resize(static_cast<std::size_t>(frames * info.channels));
        while (!spare.empty() && !ended) {
            sf_count_t got = 0;
            bool rounded = false; // back at the start with nothing read since
            while (got < frames) {
                const auto n = sf_readf_short(sf, chunk.data() + got * info.channels, frames - got);
                if (n > 0) {
                    got += n;
                    rounded = false;
                    continue;
                }
                if (!loop || rounded || sf_seek(sf, 0, SEEK_SET) < 0) {
                    ended = true;
                    break;
                }
                rounded = true;
            }
            if (got == 0) break;
            const ALuint name = spare.back();
            spare.pop_back();
            alBufferData(name, info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                         chunk.data(), static_cast<ALsizei>(got * info.channels * 2),
                         info.samplerate);
            alSourceQueueBuffers(source, 1, &name);
            queued.push_back({name, next});
            next += static_cast<double>(got) / info.samplerate;
            if (loop && seconds > 0) next = std::fmod(next, seconds);
        }
    }
    /// Where the source is in the sound.
    double heard(ALuint source, bool loop) const {
        if (queued.empty()) return next;
        float offset = 0;
        alGetSourcef(source, AL_SEC_OFFSET, &offset);
        const double at = queued.front().from + static_cast<double>(offset);
        return loop && seconds > 0 ? std::fmod(at, seconds) : at;
    }
    /// Leaves the source stopped at its start, with the sound queued from `at` on.
    void restart(ALuint source, double at, bool loop) {
        alSourceRewind(source);
        alSourcei(source, AL_BUFFER, 0);
        for (const auto& q : queued) spare.push_back(q.name);
        queued.clear();
        at = std::clamp(at, 0.0, seconds);
        const auto frame = std::min(static_cast<sf_count_t>(at * info.samplerate), info.frames);
        ended = sf_seek(sf, frame, SEEK_SET) < 0;
        next = static_cast<double>(frame) / info.samplerate;
        fill(source, loop);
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

/// Set before the device is looked for. The environment is set on the caller's thread: a
/// change to it while another thread reads it is not safe.
void quieten() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    snd_lib_error_set_handler(&hushSoundSystem);
}
} // namespace

std::future<std::unique_ptr<Speakers>> Speakers::openBeside(engine::Log& log) {
    quieten();
    return std::async(std::launch::async, [&log] { return open(log); });
}

std::unique_ptr<Speakers> Speakers::open(engine::Log& log) {
    std::unique_ptr<Speakers> s(new Speakers(log));
    quieten();
    auto* device = alcOpenDevice(nullptr);
    // The game sends nothing to effects: a context with no sends keeps less for each voice.
    const ALCint attrs[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    ALCcontext* context = device ? alcCreateContext(device, attrs) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        log.line("No audio device: the game plays in silence");
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        return s;
    }
    s->device_ = device;
    s->context_ = context;
    return s;
}

std::unique_ptr<Speakers> Speakers::openLoopback(engine::Log& log, int sampleRate,
                                                 std::size_t budget) {
    std::unique_ptr<Speakers> s(new Speakers(log));
    s->budget_ = budget;
    auto* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device ||
        !alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        log.line("No loopback audio device");
        if (device) alcCloseDevice(device);
        return s;
    }
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            sampleRate,
                            0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context || !alcMakeContextCurrent(context)) {
        log.line("No loopback audio context");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return s;
    }
    s->device_ = device;
    s->context_ = context;
    s->loopback_ = true;
    return s;
}

Speakers::~Speakers() {
    if (!context_) return;
    for (auto& [id, source] : sources_) {
        alSourceStop(source.name);
        alDeleteSources(1, &source.name);
    }
    sources_.clear(); // the streams' buffers, while the context is there to take them
    if (!idle_.empty()) alDeleteSources(static_cast<ALsizei>(idle_.size()), idle_.data());
    for (auto& [id, buffer] : buffers_)
        if (buffer.name) alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

Speakers::Buffer* Speakers::buffer(engine::SoundId sound, const engine::AssetCatalog& assets) {
    if (auto it = buffers_.find(sound.hash); it != buffers_.end()) return &it->second;
    if (undecodable_.contains(sound.hash)) return nullptr;
    auto encoded = assets.soundData(sound);
    const auto undecodable = [&] {
        log_.line("Sound " + std::string(sound.name) + " could not be decoded; it stays silent");
        undecodable_.insert(sound.hash);
        return nullptr;
    };
    if (!encoded) return undecodable();
    // A long sound is only looked at here; it is read as it plays.
    if (const double seconds = soundSeconds(*encoded); seconds > streamedFrom) {
        Buffer b;
        b.seconds = seconds;
        b.encoded = std::make_shared<const std::string>(std::move(*encoded));
        b.bytes = b.encoded->size();
        keptBytes_ += b.bytes;
        return &buffers_.emplace(sound.hash, std::move(b)).first->second;
    }
    auto decoded = decodeOgg(*encoded);
    if (!decoded || decoded->samples.empty()) return undecodable();
    Buffer b;
    alGenBuffers(1, &b.name);
    alBufferData(b.name, decoded->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 decoded->samples.data(),
                 static_cast<ALsizei>(decoded->samples.size() * sizeof(std::int16_t)),
                 decoded->rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b.name);
        undecodable_.insert(sound.hash);
        return nullptr;
    }
    b.seconds = static_cast<double>(decoded->samples.size()) / decoded->channels / decoded->rate;
    b.bytes = decoded->samples.size() * sizeof(std::int16_t);
    keptBytes_ += b.bytes;
    return &buffers_.emplace(sound.hash, b).first->second;
}

void Speakers::keepToBudget() {
    // What the engine lists now stays, played or not: it would be read again at once.
    if (keptBytes_ <= budget_) return;
    std::unordered_set<const Buffer*> playing;
    for (const auto& [id, source] : sources_) playing.insert(source.buffer);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> unheard; // when last heard, and which
    for (const auto& [hash, b] : buffers_)
        if (!playing.contains(&b) && b.heard != follows_) unheard.emplace_back(b.heard, hash);
    std::sort(unheard.begin(), unheard.end());
    for (const auto& [heard, hash] : unheard) {
        if (keptBytes_ <= budget_) break;
        auto it = buffers_.find(hash);
        if (it->second.name) alDeleteBuffers(1, &it->second.name);
        keptBytes_ -= it->second.bytes;
        buffers_.erase(it);
    }
}

void Speakers::follow(const engine::AudioState& state, const engine::AssetCatalog& assets) {
    if (!context_) return;
    alListenerf(AL_GAIN, deviceGain(state.masterGain));
    for (auto& [id, source] : sources_) source.seen = false;

    std::vector<ALuint> starting; // started together, so sounds of one step stay in time
    ++follows_;
    for (const auto& voice : state.voices) {
        Buffer* buf = buffer(voice.sound, assets);
        if (!buf) continue;
        buf->heard = follows_;
        double at = std::max(0.0, std::isnan(voice.position) ? 0.0 : voice.position);
        if (voice.loop && buf->seconds > 0) at = std::fmod(at, buf->seconds);
        if (!voice.loop && at >= buf->seconds) continue; // over by the engine's clock

        auto it = sources_.find(voice.id);
        std::shared_ptr<Stream> stream;
        if (it == sources_.end() && !buf->name) {
            stream = std::make_shared<Stream>(buf->encoded);
            if (!stream->usable()) continue;
        }
        if (it == sources_.end()) {
            ALuint name = 0;
            if (!idle_.empty()) {
                name = idle_.back();
                idle_.pop_back();
            } else if (static_cast<int>(sources_.size()) < maxSources) {
                alGenSources(1, &name);
                if (alGetError() != AL_NO_ERROR) continue;
            } else {
                continue; // the device has no voice left for it
            }
            if (stream) {
                stream->restart(name, at, voice.loop);
            } else {
                alSourcei(name, AL_BUFFER, static_cast<ALint>(buf->name));
                alSourcef(name, AL_SEC_OFFSET, static_cast<float>(at));
            }
            it = sources_.emplace(voice.id, Source{name, voice.id, buf, false, stream}).first;
        }
        auto& source = it->second;
        source.seen = true;
        alSourcef(source.name, AL_GAIN, deviceGain(voice.gain));
        alSourcef(source.name, AL_PITCH, devicePitch(voice.pitch));
        // A stream goes round by itself: looped, its queue would go round instead.
        alSourcei(source.name, AL_LOOPING, voice.loop && !source.stream ? AL_TRUE : AL_FALSE);
        Stream* const s = source.stream.get();
        if (s) {
            s->reclaim(source.name);
            s->fill(source.name, voice.loop);
        }
        // Moves the source to the engine's position.
        const auto moveTo = [&](double to) {
            if (s)
                s->restart(source.name, to, voice.loop);
            else
                alSourcef(source.name, AL_SEC_OFFSET, static_cast<float>(to));
        };

        ALint playing = 0;
        alGetSourcei(source.name, AL_SOURCE_STATE, &playing);
        double heard = 0;
        if (s) {
            heard = s->heard(source.name, voice.loop);
        } else {
            float offset = 0;
            alGetSourcef(source.name, AL_SEC_OFFSET, &offset);
            heard = offset;
        }
        const bool drifted = distanceOnClock(heard, at, buf->seconds, voice.loop) > driftLimit;
        if (voice.paused) {
            if (playing == AL_PLAYING) alSourcePause(source.name);
            if (drifted) moveTo(at);
        } else if (playing != AL_PLAYING) {
            // New, resumed, or run out on the device before the engine's clock says so.
            if (s) {
                if (playing == AL_STOPPED || drifted) moveTo(at);
            } else {
                if (playing == AL_STOPPED) alSourceRewind(source.name);
                moveTo(at);
            }
            starting.push_back(source.name);
        } else if (drifted) {
            moveTo(at);
            if (s) starting.push_back(source.name); // a restarted stream waits to be played
        }
    }

    for (auto it = sources_.begin(); it != sources_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        alSourceStop(it->second.name);
        alSourcei(it->second.name, AL_BUFFER, 0);
        idle_.push_back(it->second.name);
        it = sources_.erase(it);
    }
    if (!starting.empty()) alSourcePlayv(static_cast<ALsizei>(starting.size()), starting.data());
    keepToBudget();
}

std::vector<float> Speakers::render(int frames) {
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * 2, 0.0f);
    if (!loopback_ || frames <= 0) return out;
    alcRenderSamplesSOFT(static_cast<ALCdevice*>(device_), out.data(), frames);
    return out;
}

} // namespace platform
