// Real samples: the mix heard in memory while voices follow the engine.

#include "platform/speakers.hpp"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <limits>
#include <cstring>
#include <numbers>

namespace {

using namespace engine;

struct NoLog : Log {
    void line(std::string_view) override {}
};

// libsndfile writes the Ogg file into memory.
struct Sink {
    std::string bytes;
    sf_count_t at = 0;
};
sf_count_t sinkLength(void* u) {
    return static_cast<sf_count_t>(static_cast<Sink*>(u)->bytes.size());
}
sf_count_t sinkSeek(sf_count_t offset, int whence, void* u) {
    auto& s = *static_cast<Sink*>(u);
    s.at = whence == SEEK_SET   ? offset
           : whence == SEEK_CUR ? s.at + offset
                                : sinkLength(u) + offset;
    return s.at;
}
sf_count_t sinkRead(void* out, sf_count_t n, void* u) {
    auto& s = *static_cast<Sink*>(u);
    n = std::max<sf_count_t>(0, std::min(n, sinkLength(u) - s.at));
    std::memcpy(out, s.bytes.data() + s.at, static_cast<std::size_t>(n));
    s.at += n;
    return n;
}
sf_count_t sinkWrite(const void* in, sf_count_t n, void* u) {
    auto& s = *static_cast<Sink*>(u);
    const auto end = static_cast<std::size_t>(s.at + n);
    if (s.bytes.size() < end) s.bytes.resize(end);
    std::memcpy(s.bytes.data() + s.at, in, static_cast<std::size_t>(n));
    s.at += n;
    return n;
}
sf_count_t sinkTell(void* u) { return static_cast<Sink*>(u)->at; }

constexpr int rate = 44100;

float tone(int i) {
    return 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * i / rate));
}

std::string encodeOgg(const std::vector<float>& samples) {
    Sink sink;
    SF_VIRTUAL_IO io{sinkLength, sinkSeek, sinkRead, sinkWrite, sinkTell};
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open_virtual(&io, SFM_WRITE, &info, &sink);
    EXPECT_TRUE(f) << sf_strerror(nullptr);
    if (!f) return {};
    sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(f);
    return sink.bytes;
}

// One second: half a second of silence, then half a second of a 440 Hz tone. Where the device
// is in the sound can be heard.
std::string silenceThenTone() {
    std::vector<float> samples(rate);
    for (int i = rate / 2; i < rate; ++i) samples[static_cast<std::size_t>(i)] = tone(i);
    return encodeOgg(samples);
}

constexpr int longSeconds = 12;
static_assert(longSeconds > platform::Speakers::streamedFrom);

// Long enough to be read as it plays: the tone in the even seconds, silence in the odd ones.
std::string evenSecondsTone() {
    std::vector<float> samples(static_cast<std::size_t>(rate) * longSeconds);
    for (int i = 0; i < rate * longSeconds; ++i)
        if (i / rate % 2 == 0) samples[static_cast<std::size_t>(i)] = tone(i);
    return encodeOgg(samples);
}

double rms(const std::vector<float>& v) {
    double sum = 0;
    for (float x : v) sum += static_cast<double>(x) * static_cast<double>(x);
    return v.empty() ? 0 : std::sqrt(sum / static_cast<double>(v.size()));
}

class RealSamples : public ::testing::Test {
protected:
    void SetUp() override {
        PackContents c;
        c.sounds.push_back({{"sfx_halfTone", SoundKind::effect, 1.0, "", 0, 1}, silenceThenTone()});
        static const std::string evenSeconds = evenSecondsTone();
        c.sounds.push_back({{"mus_evenSeconds", SoundKind::effect, 1.0, "", 0, 1}, evenSeconds});
        assets = AssetCatalog::fromContents(c);
        speakers = platform::Speakers::openLoopback(log, rate);
        ASSERT_FALSE(speakers->silent());
    }
    // The level of the mix after a change has settled.
    double heard(const AudioState& state) {
        speakers->follow(state, *assets);
        speakers->render(rate / 100);
        return rms(speakers->render(rate / 10));
    }
    static VoiceState voice(std::uint64_t id, double position) {
        VoiceState v;
        v.id = id;
        v.sound = SoundId{"sfx_halfTone"};
        v.position = position;
        return v;
    }
    // The long sound, going round at its end.
    static VoiceState looping(std::uint64_t id, double position) {
        VoiceState v = voice(id, position);
        v.sound = SoundId{"mus_evenSeconds"};
        v.loop = true;
        return v;
    }

    NoLog log;
    std::unique_ptr<AssetCatalog> assets;
    std::unique_ptr<platform::Speakers> speakers;
};

TEST_F(RealSamples, AVoicePlaysFromTheEnginesPositionPausesAndStops) {
    AudioState state;
    state.voices = {voice(1, 0.6)};
    const double playing = heard(state);
    EXPECT_GT(playing, 0.2) << "started where the engine's clock is: in the tone";

    state.voices[0].position = 0.7;
    state.voices[0].paused = true;
    EXPECT_LT(heard(state), 0.01) << "paused";

    state.voices[0].paused = false;
    EXPECT_GT(heard(state), 0.2) << "resumed";

    state.voices.clear();
    EXPECT_LT(heard(state), 0.01) << "gone from the list: stopped";
}

// A stop fades the voice out over a few milliseconds: no click of a wave cut in one sample, and
// silence once the fade is over.
TEST_F(RealSamples, AStoppedVoiceFadesOutInsteadOfBeingCut) {
    AudioState state;
    state.voices = {voice(1, 0.6)};
    ASSERT_GT(heard(state), 0.2);
    state.voices.clear();
    speakers->follow(state, *assets);
    const int fade = static_cast<int>(platform::Speakers::stopFade * rate);
    const auto after = speakers->render(2 * fade);
    const auto loudest = [&](int from, int to) {
        float most = 0;
        for (int i = from; i < to; ++i)
            most = std::max(most, std::abs(after[static_cast<std::size_t>(2 * i)]));
        return most;
    };
    EXPECT_GT(loudest(0, fade / 4), 0.2f) << "the tone goes on as the fade begins";
    EXPECT_LT(loudest(3 * fade / 4, fade), loudest(0, fade / 4) / 2) << "and grows quieter";
    EXPECT_EQ(loudest(fade + 1, 2 * fade), 0.0f) << "silent after it";
    EXPECT_LT(heard(state), 0.01) << "and gone";
}

TEST_F(RealSamples, ASourceThatDriftsFromTheClockIsMovedBackToIt) {
    AudioState state;
    state.voices = {voice(2, 0.0)};
    EXPECT_LT(heard(state), 0.01) << "the silent first half";
    // The engine says the voice is already in its second half: the device must follow.
    state.voices[0].position = 0.65;
    EXPECT_GT(heard(state), 0.2);
}

// A long sound is read as it plays, a few buffers ahead: it follows the engine's clock for longer
// than its queue holds, goes round at its end while it loops, and follows a jump and a pause.
TEST_F(RealSamples, ALongSoundReadAsItPlaysKeepsToTheClockAndGoesRound) {
    AudioState state;
    state.voices = {looping(5, 0)};
    auto& v = state.voices[0];
    // Steps of a tenth of a second from `from`, each heard as the engine's clock says: the tone
    // in an even second. A step that holds a change of second is judged from 10 ms after it, so
    // that the change at the sound's end is heard to go straight round to its start.
    const auto play = [&](double from, int steps) {
        int wrong = 0;
        for (int step = 0; step < steps; ++step) {
            v.position = from + 0.1 * step;
            speakers->follow(state, *assets);
            auto samples = speakers->render(rate / 10);
            double t = std::fmod(v.position, longSeconds);
            if (std::floor(t) != std::floor(t + 0.099)) {
                const double into = std::floor(t + 0.099) - t + 0.01;
                samples.erase(samples.begin(),
                              samples.begin() + static_cast<long>(into * rate) * 2);
                t = std::fmod(std::floor(t + 0.099), longSeconds);
            }
            const double level = rms(samples);
            wrong += static_cast<int>(t) % 2 == 0 ? level < 0.2 : level > 0.02;
        }
        return wrong;
    };
    EXPECT_EQ(play(9.45, 60), 0) << "six seconds, round the end and on";
    EXPECT_EQ(play(4.45, 20), 0) << "after a jump back";
    v.paused = true;
    EXPECT_LT(heard(state), 0.01) << "paused";
    v.paused = false;
    EXPECT_EQ(play(6.45, 10), 0) << "resumed where it was paused";
}

// A voice at no gain keeps to the clock unheard, short or read as it plays: it is neither read
// nor mixed nor put anywhere at any step, and is heard in its place when turned up.
TEST_F(RealSamples, AVoiceTurnedDownToNothingKeepsToTheClockUnheard) {
    AudioState state;
    state.voices = {voice(9, 0.0), looping(10, 0.0)};
    for (auto& v : state.voices) v.gain = 0;
    for (int step = 0; step < 20; ++step) {
        for (auto& v : state.voices) v.position = 0.1 * step;
        speakers->follow(state, *assets);
        EXPECT_LT(rms(speakers->render(rate / 10)), 1e-6) << "unheard at step " << step;
    }
    EXPECT_EQ(speakers->moves(), 0u) << "put nowhere while unheard";
    EXPECT_EQ(speakers->piecesRead(), 0u) << "and nothing read";
    // Two seconds on: the long one is in its tone again, the short one played out.
    for (auto& v : state.voices) {
        v.position = 2.0;
        v.gain = 1;
    }
    EXPECT_GT(heard(state), 0.2) << "turned up where the clock is";
    EXPECT_EQ(speakers->moves(), 1u) << "the long one put there once; the short one never heard";
}

// A long voice faded down to nothing stops being read, beyond what it had read ahead, and mixed;
// turned up again, by its own gain and by the master's, it is heard from where the engine's clock
// is, not from where it stood, and reads only what any start reads.
TEST_F(RealSamples, ALongVoiceFadedToNothingAndUpAgainFollowsTheClock) {
    AudioState state;
    state.voices = {looping(11, 0)};
    auto& v = state.voices[0];
    const auto step = [&](double position, double gain) {
        v.position = position;
        v.gain = gain;
        speakers->follow(state, *assets);
        return rms(speakers->render(rate / 10));
    };
    ASSERT_GT(step(0.05, 1), 0.2);
    const auto aStart = speakers->piecesRead();
    ASSERT_GT(aStart, 0u);
    // The engine fades it over half a second in its first second's tone, then holds it at
    // nothing for longer than it had read ahead.
    double last = step(0.15, 1);
    for (int i = 1; i <= 4; ++i) {
        const double level = step(0.15 + 0.1 * i, 1 - 0.25 * i);
        EXPECT_LT(level, last) << "fading, step " << i;
        last = level;
    }
    EXPECT_EQ(last, 0.0);
    const auto held = speakers->piecesRead();
    for (int i = 0; i < 30; ++i) EXPECT_EQ(step(0.65 + 0.1 * i, 0), 0.0) << "held at nothing";
    state.masterGain = 0;
    EXPECT_EQ(step(3.65, 1), 0.0) << "up again under a master gain of nothing";
    EXPECT_EQ(speakers->piecesRead(), held) << "nothing read past what it held";

    // The master comes back in an odd second, where the sound is silent; the voice had stood
    // in its first second's tone.
    state.masterGain = 1;
    const auto moved = speakers->moves();
    EXPECT_LT(step(5.5, 1), 0.02) << "where the clock is";
    EXPECT_EQ(speakers->moves(), moved + 1);
    EXPECT_EQ(speakers->piecesRead(), held + aStart) << "read ahead as any start is";
    for (int i = 1; i <= 6; ++i) {
        const double level = step(5.5 + 0.1 * i, 1);
        if (i < 5)
            EXPECT_LT(level, 0.02) << "step " << i;
        else
            EXPECT_GT(level, 0.2) << "into the next even second's tone, step " << i;
    }
}

// What is heard is the same, sample for sample, beside voices at no gain.
TEST_F(RealSamples, VoicesAtNoGainChangeNothingThatIsHeard) {
    auto alone = platform::Speakers::openLoopback(log, rate);
    AudioState heardAlone;
    heardAlone.voices = {voice(12, 0.5)};
    AudioState beside = heardAlone;
    beside.voices.push_back(voice(13, 0.55));
    beside.voices.push_back(looping(14, 0.2));
    for (std::size_t i = 1; i < 3; ++i) beside.voices[i].gain = 0;
    for (int step = 0; step < 5; ++step) {
        for (auto* s : {&heardAlone, &beside})
            for (auto& v : s->voices) v.position += 0.1;
        speakers->follow(beside, *assets);
        alone->follow(heardAlone, *assets);
        EXPECT_TRUE(speakers->render(rate / 10) == alone->render(rate / 10)) << "step " << step;
    }
}

// Past the budget, the sounds that nothing plays are let go and read again when next heard; what
// plays, or is listed, stays.
TEST_F(RealSamples, SoundsPastTheBudgetGoWhenUnheardAndComeBackWhenPlayed) {
    speakers.reset();
    speakers = platform::Speakers::openLoopback(log, rate, 0);
    ASSERT_FALSE(speakers->silent());
    AudioState state;
    state.voices = {voice(6, 0.6)};
    EXPECT_GT(heard(state), 0.2);
    EXPECT_GT(speakers->keptBytes(), 0u) << "kept while it plays";
    state.voices.clear();
    heard(state); // its fade plays out
    heard(state);
    EXPECT_EQ(speakers->keptBytes(), 0u) << "let go once nothing plays it";
    state.voices = {voice(7, 0.6)};
    EXPECT_GT(heard(state), 0.2) << "read again";
    state.voices.push_back(voice(8, 0.6));
    state.voices[1].sound = SoundId{"mus_evenSeconds"};
    state.voices[1].position = 1.5; // silent there, so the first is heard alone
    EXPECT_GT(heard(state), 0.2) << "the first goes on beside the second";
}

TEST_F(RealSamples, WildValuesAreClampedAndMasterGainScalesTheMix) {
    AudioState state;
    state.voices = {voice(3, 0.6)};
    const double plain = heard(state);
    state.voices[0].gain = std::numeric_limits<double>::infinity();
    state.voices[0].pitch = std::nan("");
    const double wild = heard(state);
    EXPECT_GT(wild, plain) << "a wild gain plays loud, a NaN pitch at 1";
    state.voices[0].gain = -3;
    EXPECT_LT(heard(state), 0.01);
    state.voices[0].gain = 1;
    state.masterGain = 0;
    EXPECT_LT(heard(state), 0.01);
}

TEST_F(RealSamples, AGainAboveOnePlaysLouderAndTheLimiterKeepsTheSumFromClipping) {
    AudioState state;
    state.voices = {voice(3, 0.6)};
    const double plain = heard(state);
    const auto peak = [](const std::vector<float>& v) {
        float p = 0;
        for (float x : v) p = std::max(p, std::fabs(x));
        return p;
    };
    // Five times over, and four voices of it at once: far past full scale as a plain sum.
    for (int i = 4; i < 7; ++i) state.voices.push_back(voice(static_cast<std::uint64_t>(i), 0.6));
    for (auto& v : state.voices) v.gain = 5;
    speakers->follow(state, *assets);
    const auto loud = speakers->render(rate / 5);
    EXPECT_GT(rms(loud), 1.5 * plain) << "louder than full is heard as louder";
    EXPECT_LT(peak(loud), 0.99f) << "and never clips";
    // The limiter lets go once the loud moment has passed: one voice at 1, after the half
    // second of silence that its sound begins with, is heard as before.
    state.voices = {voice(8, 0)};
    speakers->follow(state, *assets);
    speakers->render(rate / 2);
    EXPECT_NEAR(rms(speakers->render(rate / 10)), plain, plain * 0.1);
}

TEST(Speakers, ASoundThatWillNotDecodeStaysSilentAndTheRestPlays) {
    EXPECT_FALSE(platform::decodeOgg("not an ogg file"));
    auto ok = platform::decodeOgg(silenceThenTone());
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->channels, 1);
    EXPECT_EQ(ok->rate, rate);
    EXPECT_NEAR(static_cast<double>(ok->samples.size()), rate, rate * 0.01);
}

} // namespace
