#include "tools/devtool/sounds.hpp"

#include "platform/speakers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <map>

namespace devtool {

namespace {

/// Quieter than this is silence, here as in the bake: -50 dB under full scale.
constexpr double silenceDb = -50;
/// A tune may end on this much silence before a player hears it as a gap.
constexpr double longestSilentTail = 0.5;
/// A voice must stand this far over the loudest effect of its group to be heard over it.
constexpr double voiceOverEffectsDb = 3;
/// A sample this close to full scale clips once mixed.
constexpr double clipDb = -0.1;
/// A tune played once that starts louder than this starts with a thump.
constexpr double loudestFirstSampleDb = -40;

double toDb(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-10)); }

} // namespace

Heard hear(int channels, int rate, const std::vector<std::int16_t>& samples) {
    Heard h;
    const auto ch = static_cast<std::size_t>(std::max(channels, 1));
    const std::size_t frames = samples.size() / ch;
    if (frames == 0) return h;
    const auto at = [&](std::size_t f, std::size_t c) { return int{samples[f * ch + c]}; };
    int peak = 0, first = 0;
    for (std::size_t c = 0; c < ch; ++c) {
        first = std::max(first, std::abs(at(0, c)));
        for (std::size_t f = 0; f + 1 < frames; ++f)
            h.largestStep = std::max(h.largestStep, std::abs(at(f + 1, c) - at(f, c)));
        h.seamStep = std::max(h.seamStep, std::abs(at(0, c) - at(frames - 1, c)));
    }
    for (auto v : samples) peak = std::max(peak, std::abs(int{v}));
    h.peakDb = toDb(peak / 32768.0);
    h.firstDb = toDb(first / 32768.0);

    // Loudness and silence in windows of 10 ms and 50 ms, as the bake measures them.
    const double gate = std::pow(10.0, silenceDb / 20) * 32768;
    const auto windowPeak = [&](std::size_t from, std::size_t to) {
        int p = 0;
        for (std::size_t i = from * ch; i < to * ch; ++i)
            p = std::max(p, std::abs(int{samples[i]}));
        return p;
    };
    const auto tenMs = static_cast<std::size_t>(rate / 100);
    std::size_t end = frames;
    while (end >= tenMs && windowPeak(end - tenMs, end) < gate) end -= tenMs;
    h.silentTailSeconds = static_cast<double>(frames - end) / rate;

    const auto fiftyMs = static_cast<std::size_t>(rate / 20);
    double sum = 0;
    std::size_t counted = 0;
    for (std::size_t from = 0; from < frames; from += fiftyMs) {
        const auto to = std::min(frames, from + fiftyMs);
        double w = 0;
        for (std::size_t i = from * ch; i < to * ch; ++i) w += double(samples[i]) * samples[i];
        const auto n = (to - from) * ch;
        if (std::sqrt(w / static_cast<double>(n)) < gate) continue;
        sum += w;
        counted += n;
    }
    if (counted) h.loudnessDb = toDb(std::sqrt(sum / static_cast<double>(counted)) / 32768);
    return h;
}

std::vector<SoundFault> checkSounds(const Pack& pack) {
    std::vector<SoundFault> faults;
    struct Voice {
        std::string name;
        double loudnessDb;
    };
    std::map<std::string, std::vector<Voice>> voices;
    std::map<std::string, std::pair<std::string, double>> loudestEffect; // by group
    for (const auto* s : pack.catalog->sounds()) {
        const auto data = pack.catalog->soundData(engine::SoundId{s->name});
        const auto decoded = data ? platform::decodeOgg(*data) : std::nullopt;
        if (!decoded) continue; // a sound that cannot be decoded is the voices' check's fault
        const Heard h = hear(decoded->channels, decoded->rate, decoded->samples);
        const auto* listed = pack.find("sound", s->name);
        const bool loops =
            listed && listed->extras.contains("loop") && listed->extras.at("loop") == "1";
        if (h.peakDb > clipDb)
            faults.push_back(
                {s->name, fmt::format("{} clips: its peak is {:.2f} dB", s->name, h.peakDb)});
        if (s->kind == engine::SoundKind::music) {
            if (loops && h.seamStep > h.largestStep)
                faults.push_back(
                    {s->name, fmt::format("{} clicks where it loops: a step of {} at the seam, "
                                          "at most {} inside it",
                                          s->name, h.seamStep, h.largestStep)});
            if (!loops && h.firstDb > loudestFirstSampleDb)
                faults.push_back({s->name, fmt::format("{} starts with a thump: its first sample "
                                                       "is at {:.1f} dB",
                                                       s->name, h.firstDb)});
            if (!loops && h.silentTailSeconds > longestSilentTail)
                faults.push_back({s->name, fmt::format("{} ends on {:.2f} s of silence", s->name,
                                                       h.silentTailSeconds)});
        } else if (s->kind == engine::SoundKind::voice) {
            voices[s->group].push_back({s->name, h.loudnessDb});
        } else {
            auto& loudest = loudestEffect[s->group];
            if (loudest.first.empty() || h.loudnessDb > loudest.second)
                loudest = {s->name, h.loudnessDb};
        }
    }
    for (const auto& [group, list] : voices) {
        const auto effect = loudestEffect.find(group);
        if (effect == loudestEffect.end()) continue;
        for (const auto& v : list)
            if (v.loudnessDb < effect->second.second + voiceOverEffectsDb)
                faults.push_back(
                    {v.name,
                     fmt::format("{} ({:.1f} dB) is not heard over {} ({:.1f} dB)", v.name,
                                 v.loudnessDb, effect->second.first, effect->second.second)});
    }
    return faults;
}

} // namespace devtool
