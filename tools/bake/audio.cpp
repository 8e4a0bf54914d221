#include "tools/bake/audio.hpp"

#include <fmt/format.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <numbers>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bake {

namespace {

/// Loudness each kind is set to (root mean square, decibels below full scale). Speech sits on
/// top, effects under it, and music under both.
double targetDb(engine::SoundKind kind) {
    switch (kind) {
    case engine::SoundKind::voice:
        return -15;
    case engine::SoundKind::effect:
        return -21;
    case engine::SoundKind::music:
        return -25;
    }
    return -20;
}
/// Nothing may come closer to full scale than this, so no mix of a few sounds clips hard.
constexpr double ceilingDb = -1;
/// Quieter than this is silence, for loudness and for "is there anything to hear".
constexpr double silenceDb = -50;

double fromDb(double db) { return std::pow(10.0, db / 20); }

/// The start of a sox command that reads `input` (a file, or `-n` and its options) into `wav`,
/// 44.1 kHz mono floating point; the effects follow.
std::vector<std::string> soxInto(std::vector<std::string> input, const fs::path& wav) {
    std::vector<std::string> sox = {"sox"};
    sox.insert(sox.end(), input.begin(), input.end());
    sox.insert(sox.end(), {"-r", "44100", "-c", "1", "-e", "floating-point", "-b", "32"});
    sox.push_back(wav.string());
    return sox;
}

SNDFILE* openToWrite(const Samples& s, const fs::path& path, int format) {
    SF_INFO info{};
    info.samplerate = s.rate;
    info.channels = s.channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) fail(path, 0, fmt::format("cannot be written: {}", sf_strerror(nullptr)));
    return f;
}

} // namespace

std::string runTool(const std::vector<std::string>& argv, const fs::path& dir, const fs::path& from,
                    int line) {
    const auto log = dir / fmt::format("{}.log", fs::path(argv[0]).filename().string());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int status = -1;
    const int err = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0)
        fail(from, line,
             fmt::format("{} cannot be run ({}); is it installed?", argv[0], std::strerror(err)));
    waitpid(pid, &status, 0);
    std::string output;
    try {
        output = readFile(log);
    } catch (const Failure&) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        auto last = output.substr(0, 600);
        while (!last.empty() && (last.back() == '\n' || last.back() == ' ')) last.pop_back();
        fail(from, line,
             fmt::format("{} failed: {}", argv[0], last.empty() ? "no reason given" : last));
    }
    return output;
}

bool findProgram(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const auto candidate = fs::path(dir.empty() ? "." : dir) / name;
        std::error_code ec;
        if (access(candidate.c_str(), X_OK) == 0 && !fs::is_directory(candidate, ec)) return true;
    }
    return false;
}

std::string runSox(const std::vector<std::string>& argv, const fs::path& dir, const fs::path& from,
                   int line) {
    const auto output = runTool(argv, dir, from, line);
    std::istringstream lines(output);
    for (std::string l; std::getline(lines, l);) {
        std::istringstream words(l);
        std::string first, second;
        words >> first >> second;
        if (first == "FAIL" || second == "FAIL") fail(from, line, fmt::format("sox failed: {}", l));
    }
    return output;
}

std::vector<std::string> chainWords(std::string_view chain) {
    std::vector<std::string> words;
    std::istringstream in{std::string(chain)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

Samples readSound(const fs::path& path, const fs::path& from, int line) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f)
        fail(from, line,
             fmt::format("the sound tools made nothing readable: {}", sf_strerror(nullptr)));
    Samples s;
    s.rate = info.samplerate;
    s.channels = info.channels;
    s.data.resize(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(f, s.data.data(), info.frames);
    sf_close(f);
    return s;
}

Samples throughChain(const fs::path& in, const fs::path& out, const std::vector<std::string>& chain,
                     const fs::path& from, int line) {
    auto sox = soxInto({in.string()}, out);
    sox.insert(sox.end(), chain.begin(), chain.end());
    runSox(sox, out.parent_path(), from, line);
    return readSound(out, from, line);
}

Samples synthesize(const std::string& synth, const std::string& effects, const fs::path& wav,
                   const fs::path& from, int line) {
    // -R: the same noise every time, so a bake is repeatable.
    auto sox = soxInto({"-R", "-n"}, wav);
    sox.push_back("synth");
    for (auto& w : chainWords(synth)) sox.push_back(std::move(w));
    for (auto& w : chainWords(effects)) sox.push_back(std::move(w));
    runSox(sox, wav.parent_path(), from, line);
    return readSound(wav, from, line);
}

void writeSound(const Samples& s, const fs::path& path) {
    SNDFILE* f = openToWrite(s, path, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    sf_writef_float(f, s.data.data(), static_cast<sf_count_t>(s.data.size()) / s.channels);
    sf_close(f);
}

void mixIn(Samples& mix, const Samples& s, double at, double gainDb) {
    if (mix.data.empty()) mix.rate = s.rate, mix.channels = s.channels;
    const auto channels = static_cast<std::size_t>(mix.channels);
    const auto offset =
        static_cast<std::size_t>(std::lround(std::max(0.0, at) * mix.rate)) * channels;
    if (mix.data.size() < offset + s.data.size()) mix.data.resize(offset + s.data.size(), 0);
    const double gain = fromDb(gainDb);
    for (std::size_t i = 0; i < s.data.size(); ++i)
        mix.data[offset + i] += static_cast<float>(static_cast<double>(s.data[i]) * gain);
}

Level measure(const Samples& s) {
    Level level;
    for (float v : s.data) level.peak = std::max(level.peak, static_cast<double>(std::abs(v)));
    // Loudness over 50 ms windows, leaving out the silent ones, so pauses do not count.
    const std::size_t window =
        static_cast<std::size_t>(s.rate / 20) * static_cast<std::size_t>(s.channels);
    const double gate = fromDb(silenceDb);
    double sum = 0;
    std::size_t counted = 0;
    for (std::size_t start = 0; start < s.data.size(); start += window) {
        const auto end = std::min(s.data.size(), start + window);
        double w = 0;
        for (std::size_t i = start; i < end; ++i) {
            const double v = s.data[i];
            w += v * v;
        }
        if (std::sqrt(w / static_cast<double>(end - start)) < gate) continue;
        sum += w;
        counted += end - start;
    }
    level.loudness = counted ? std::sqrt(sum / static_cast<double>(counted)) : 0;
    return level;
}

namespace {

/// Holds every sample at or under `ceiling`: the gain falls in a straight line over the
/// 2 ms before a peak and climbs back over the 60 ms after it, so the limiting is not heard
/// as a click or a pump.
void limit(Samples& s, double ceiling) {
    const auto channels = static_cast<std::size_t>(s.channels);
    const std::size_t frames = s.data.size() / channels;
    if (frames == 0) return;
    std::vector<double> gain(frames, 1.0);
    for (std::size_t f = 0; f < frames; ++f)
        for (std::size_t c = 0; c < channels; ++c) {
            const double v = std::abs(static_cast<double>(s.data[f * channels + c]));
            if (v > ceiling) gain[f] = std::min(gain[f], ceiling / v);
        }
    const double fall = 1.0 / (0.002 * s.rate), rise = 1.0 / (0.060 * s.rate);
    for (std::size_t f = frames - 1; f-- > 0;) gain[f] = std::min(gain[f], gain[f + 1] + fall);
    for (std::size_t f = 1; f < frames; ++f) gain[f] = std::min(gain[f], gain[f - 1] + rise);
    for (std::size_t f = 0; f < frames; ++f)
        for (std::size_t c = 0; c < channels; ++c)
            s.data[f * channels + c] =
                static_cast<float>(static_cast<double>(s.data[f * channels + c]) * gain[f]);
}

void scale(Samples& s, double gain) {
    for (auto& v : s.data) v = static_cast<float>(static_cast<double>(v) * gain);
}

} // namespace

void trimSilentTail(Samples& s) {
    const auto channels = static_cast<std::size_t>(s.channels);
    const double gate = measure(s).peak * fromDb(-38);
    std::size_t last = 0; // one past the last frame to hear
    for (std::size_t i = 0; i < s.data.size(); ++i)
        if (std::abs(static_cast<double>(s.data[i])) > gate) last = i / channels + 1;
    const auto keep = last + static_cast<std::size_t>(s.rate / 4);
    if (keep * channels < s.data.size()) s.data.resize(keep * channels);
}

void fadeIn(Samples& s, double seconds) {
    const auto channels = static_cast<std::size_t>(s.channels);
    const auto frames =
        std::min(s.data.size() / channels, static_cast<std::size_t>(std::lround(seconds * s.rate)));
    for (std::size_t f = 0; f < frames; ++f) {
        const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(f) /
                                                 static_cast<double>(frames));
        for (std::size_t c = 0; c < channels; ++c)
            s.data[f * channels + c] =
                static_cast<float>(static_cast<double>(s.data[f * channels + c]) * gain);
    }
}

void loopRound(Samples& s, double seconds) {
    const auto channels = static_cast<std::size_t>(s.channels);
    const std::size_t frames = s.data.size() / channels;
    const auto overlap =
        std::min(frames / 4, static_cast<std::size_t>(std::lround(seconds * s.rate)));
    if (overlap == 0) return;
    const std::size_t kept = frames - overlap;
    for (std::size_t f = 0; f < overlap; ++f) {
        // Equal power: the two are unrelated noise and tone, so their powers add.
        const double t = (static_cast<double>(f) + 0.5) / static_cast<double>(overlap);
        const double in = std::sin(t * std::numbers::pi / 2),
                     out = std::cos(t * std::numbers::pi / 2);
        for (std::size_t c = 0; c < channels; ++c) {
            auto& head = s.data[f * channels + c];
            const double tail = s.data[(kept + f) * channels + c];
            head = static_cast<float>(static_cast<double>(head) * in + tail * out);
        }
    }
    s.data.resize(kept * channels);
}

void setLevel(Samples& s, engine::SoundKind kind, const fs::path& from, int line, int together) {
    const auto level = measure(s);
    if (level.peak < fromDb(silenceDb) || level.loudness <= 0)
        fail(from, line, "the sound is silent");
    // Unrelated sounds add by power: n of them together are 10 log n dB over one.
    const double target = targetDb(kind) - 10 * std::log10(std::max(1, together));
    // Twice: limiting the peaks takes a little off the loudness, which the second round gives back.
    for (int round = 0; round < 2; ++round) {
        scale(s, fromDb(target) / measure(s).loudness);
        limit(s, fromDb(ceilingDb));
    }
}

namespace {

/// The checksum of an Ogg page: CRC-32 with polynomial 0x04c11db7, not reflected, from 0.
std::uint32_t oggChecksum(std::string_view page) {
    std::uint32_t crc = 0;
    for (const unsigned char byte : page) {
        crc ^= static_cast<std::uint32_t>(byte) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

/// The encoder numbers its stream at random; one number for every sound keeps a sound baked
/// from the same source the same bytes on every bake. Each page's checksum is made anew.
void fixStreamNumber(std::string& ogg) {
    constexpr std::uint32_t streamNumber = 0x56525341;
    constexpr std::size_t headerSize = 27, numberAt = 14, checksumAt = 22, segmentsAt = 26;
    std::size_t at = 0;
    while (at + headerSize <= ogg.size() && ogg.compare(at, 4, "OggS") == 0) {
        const std::size_t segments = static_cast<unsigned char>(ogg[at + segmentsAt]);
        if (at + headerSize + segments > ogg.size()) return;
        std::size_t size = headerSize + segments;
        for (std::size_t i = 0; i < segments; ++i)
            size += static_cast<unsigned char>(ogg[at + headerSize + i]);
        if (at + size > ogg.size()) return;
        for (std::size_t i = 0; i < 4; ++i) {
            ogg[at + numberAt + i] = static_cast<char>((streamNumber >> (8 * i)) & 0xff);
            ogg[at + checksumAt + i] = 0;
        }
        const auto crc = oggChecksum(std::string_view(ogg).substr(at, size));
        for (std::size_t i = 0; i < 4; ++i)
            ogg[at + checksumAt + i] = static_cast<char>((crc >> (8 * i)) & 0xff);
        at += size;
    }
}

} // namespace

std::string encodeOgg(const Samples& s, const fs::path& temp) {
    const auto path = temp / "encoded.ogg";
    SNDFILE* f = openToWrite(s, path, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    double quality = 0.5;
    sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    // The Vorbis writer takes its input a block at a time: one call with a whole minute of
    // music overruns its analysis buffer.
    constexpr std::size_t block = 4096;
    const auto channels = static_cast<std::size_t>(s.channels);
    const std::size_t frames = s.data.size() / channels;
    for (std::size_t at = 0; at < frames; at += block) {
        const std::size_t n = std::min(block, frames - at);
        sf_writef_float(f, s.data.data() + at * channels, static_cast<sf_count_t>(n));
    }
    sf_close(f);
    auto ogg = readFile(path);
    fixStreamNumber(ogg);
    return ogg;
}

} // namespace bake
