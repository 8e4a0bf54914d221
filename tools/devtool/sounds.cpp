#include "tools/devtool/sounds.hpp"

#include "platform/speakers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <map>

namespace devtool {

namespace {

/// A tune may end on this much silence before a player hears it as a gap.
constexpr double longestSilentTail = 0.5;
/// A voice must stand this far over the loudest effect heard beside it to be heard over it.
constexpr double voiceOverEffectsDb = 3;
/// And this far over the music heard beside it: music plays under the whole line, where an
/// effect passes, and the bake sets it 10 dB under a voice. A set of stems looping at once
/// counts by power: the first at the music level, heard alone before the others join it, and
/// each of the others as loud as the loudest of them.
constexpr double voiceOverMusicDb = 7;
/// A sample this close to full scale clips once mixed.
constexpr double clipDb = -0.1;
/// A tune played once that starts louder than this starts with a thump.
constexpr double loudestFirstSampleDb = -40;
/// And one whose first 10 ms are this much louder than what follows them starts with one too.
constexpr double largestOnsetDb = 3;
/// A loop clicks where its seam steps further than this many times what the sound does either
/// side of it, plus a floor below which no step is heard.
constexpr int seamStepsOverNear = 2, seamStepFloor = 64;
/// A loop whose level changes across its seam by more than this, and by more than it changes
/// almost anywhere else, jumps where it comes round.
constexpr double largestSeamJumpDb = 3;

} // namespace

std::vector<SoundFault> checkSounds(const Pack& pack) {
    std::vector<SoundFault> faults;
    struct Voice {
        std::string name;
        double loudnessDb;
    };
    std::map<std::string, std::vector<Voice>> voices;
    std::map<std::string, std::pair<std::string, double>> loudestEffect; // by group
    std::map<std::string, std::pair<std::string, double>> loudestMusic;  // by group, as heard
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
        if (loops && h.seamStep > seamStepsOverNear * h.stepsNearSeam + seamStepFloor)
            faults.push_back(
                {s->name, fmt::format("{} clicks where it loops: a step of {} at the seam, "
                                      "at most {} just before and after it",
                                      s->name, h.seamStep, h.stepsNearSeam)});
        if (loops && h.seamBend > h.bendsNearSeam)
            faults.push_back(
                {s->name, fmt::format("{} clicks where it loops: its seam bends it by {:.0f}, "
                                      "more than anywhere near it ({:.0f})",
                                      s->name, h.seamBend, h.bendsNearSeam)});
        if (loops && std::abs(h.seamJumpDb) > std::max(largestSeamJumpDb, h.jumpsInsideDb))
            faults.push_back(
                {s->name, fmt::format("{} jumps {:+.1f} dB where it loops, where "
                                      "it changes by {:.1f} dB or less almost everywhere else",
                                      s->name, h.seamJumpDb, h.jumpsInsideDb)});
        if (s->kind == engine::SoundKind::music) {
            if (!loops && h.onsetDb > largestOnsetDb)
                faults.push_back({s->name, fmt::format("{} starts with a thump: its first 10 ms "
                                                       "are {:.1f} dB over the 30 ms after them",
                                                       s->name, h.onsetDb)});
            if (!loops && h.firstDb > loudestFirstSampleDb)
                faults.push_back({s->name, fmt::format("{} starts with a thump: its first sample "
                                                       "is at {:.1f} dB",
                                                       s->name, h.firstDb)});
            if (!loops && h.silentTailSeconds > longestSilentTail)
                faults.push_back({s->name, fmt::format("{} ends on {:.2f} s of silence", s->name,
                                                       h.silentTailSeconds)});
            int together = 1;
            if (listed && listed->extras.contains("together"))
                together = std::max(1, std::atoi(listed->extras.at("together").c_str()));
            // One stem of N heard with the first, which is N times its power, and the N - 2
            // others beside them.
            const double heardDb = h.loudnessDb + 10 * std::log10(2 * together - 1);
            auto& loudest = loudestMusic[s->group];
            if (loudest.first.empty() || heardDb > loudest.second)
                loudest = {together > 1
                               ? fmt::format("{} and the {} heard with it", s->name, together - 1)
                               : s->name,
                           heardDb};
        } else if (s->kind == engine::SoundKind::voice) {
            voices[s->group].push_back({s->name, h.loudnessDb});
        } else {
            auto& loudest = loudestEffect[s->group];
            if (loudest.first.empty() || h.loudnessDb > loudest.second)
                loudest = {s->name, h.loudnessDb};
        }
    }
    // A voice is heard over the effects of its own group and of every group loaded beside it:
    // a chapter's voices over its areas' effects ("CH2" under "CH2_church"), an area's voices
    // over its chapter's.
    const auto meet = [](const std::string& a, const std::string& b) {
        const auto under = [](const std::string& area, const std::string& core) {
            return area.size() > core.size() && area.starts_with(core) && area[core.size()] == '_';
        };
        return a == b || under(a, b) || under(b, a);
    };
    const auto loudestBeside = [&](const std::string& group, const auto& byGroup) {
        const std::pair<std::string, double>* loudest = nullptr;
        for (const auto& [other, sound] : byGroup)
            if (meet(group, other) && (!loudest || sound.second > loudest->second))
                loudest = &sound;
        return loudest;
    };
    for (const auto& [group, list] : voices)
        for (const auto& [under, overDb] : {std::pair{&loudestEffect, voiceOverEffectsDb},
                                            std::pair{&loudestMusic, voiceOverMusicDb}}) {
            const auto* loudest = loudestBeside(group, *under);
            if (!loudest) continue;
            for (const auto& v : list)
                if (v.loudnessDb < loudest->second + overDb)
                    faults.push_back({v.name, fmt::format("{} ({:.1f} dB) is not heard over {} "
                                                          "({:.1f} dB)",
                                                          v.name, v.loudnessDb, loudest->first,
                                                          loudest->second)});
        }
    return faults;
}

} // namespace devtool
