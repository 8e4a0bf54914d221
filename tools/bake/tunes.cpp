// Music: a score in ABC notation through abc2midi, played by fluidsynth with the General MIDI
// soundfont, then crushed by the tune's own sox chain.

#include "tools/bake/audio.hpp"
#include "tools/bake/recipes.hpp"
#include "tools/bake/toml_source.hpp"

#include <fmt/format.h>

#include <cmath>
#include <regex>

namespace bake {

namespace {

constexpr const char* soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int musicPriority = 3;
constexpr int sampleRate = 44100;
/// How much of a looping tune's end is played into the effects before its beginning.
constexpr double loopWarmUpSeconds = 8;
/// How much of its beginning a looping tune plays on into after its end, before the effects.
constexpr double loopRunOnSeconds = 0.25;
/// How far before its downbeat a loop begins: far enough that the 50 ms a player hears either
/// side of the seam are both the last bar ringing on, with the first chord's attack after them.
constexpr double loopLeastLeadSeconds = 0.06, loopMostLeadSeconds = 0.1;
/// A tune played once rises from silence over its first moment: its effects, already ringing
/// on their first sample, and its first notes' attack through the resampling would otherwise
/// begin it with a thump that dies away in the first hundredths.
constexpr double onceFadeInSeconds = 0.03;

/// Of the loops of `frames` that begin `least` to `most` frames before frame `start`, the one
/// whose last frame leads into its first with the smallest step: how many frames before.
std::size_t quietestSeam(const Samples& s, std::size_t start, std::size_t frames, std::size_t least,
                         std::size_t most) {
    const auto ch = static_cast<std::size_t>(s.channels);
    most = std::min(most, start);
    least = std::min(least, most);
    std::size_t best = least;
    double bestStep = -1;
    for (std::size_t lead = least; lead <= most; ++lead) {
        const std::size_t first = start - lead, last = first + frames - 1;
        if ((last + 1) * ch > s.data.size()) break;
        double step = 0;
        for (std::size_t c = 0; c < ch; ++c)
            step = std::max(step, std::abs(static_cast<double>(s.data[first * ch + c]) -
                                           static_cast<double>(s.data[last * ch + c])));
        if (bestStep < 0 || step < bestStep) bestStep = step, best = lead;
    }
    return best;
}

std::uint32_t be(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

} // namespace

/// How long a standard MIDI file plays, to its last note, following its tempo changes.
double midiSeconds(std::string_view midi) {
    if (midi.size() < 14 || midi.substr(0, 4) != "MThd") return 0;
    const auto division = be(midi, 12, 2);
    if (division == 0 || (division & 0x8000)) return 0;
    // Every event of every track, in ticks, with the tempo changes among them.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> tempos; // tick, microseconds a beat
    std::uint64_t lastTick = 0;
    std::size_t pos = 8 + be(midi, 4, 4);
    while (pos + 8 <= midi.size()) {
        const auto length = be(midi, pos + 4, 4);
        const bool track = midi.substr(pos, 4) == "MTrk";
        std::size_t p = pos + 8;
        const std::size_t end = std::min(midi.size(), p + length);
        pos = p + length;
        if (!track) continue;
        std::uint64_t tick = 0;
        unsigned char status = 0;
        auto varLen = [&] {
            std::uint32_t v = 0;
            while (p < end) {
                const auto c = static_cast<unsigned char>(midi[p++]);
                v = (v << 7) | (c & 0x7f);
                if (!(c & 0x80)) break;
            }
            return v;
        };
        while (p < end) {
            tick += varLen();
            if (p >= end) break;
            auto c = static_cast<unsigned char>(midi[p]);
            if (c & 0x80) status = c, ++p;
            if (status == 0xff) {
                const auto type = p < end ? static_cast<unsigned char>(midi[p++]) : 0;
                const auto len = varLen();
                if (type == 0x51 && len == 3 && p + 3 <= end)
                    tempos.emplace_back(tick, be(midi, p, 3));
                p += len;
                status = 0;
            } else if (status == 0xf0 || status == 0xf7) {
                p += varLen();
                status = 0;
            } else {
                const auto kind = status & 0xf0;
                p += (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
                // The score ends with its last note, not with whatever follows it.
                if (kind == 0x80 || kind == 0x90) lastTick = std::max(lastTick, tick);
            }
        }
    }
    std::sort(tempos.begin(), tempos.end());
    double seconds = 0;
    std::uint64_t at = 0;
    std::uint32_t tempo = 500000;
    for (const auto& [tick, t] : tempos) {
        if (tick > lastTick) break;
        seconds += static_cast<double>(tick - at) * tempo / 1e6 / division;
        at = tick;
        tempo = t;
    }
    return seconds + static_cast<double>(lastTick - at) * tempo / 1e6 / division;
}

void bakeTune(Context& ctx, Output& out, const fs::path& rel) {
    const auto abcFile = ctx.sources().full(rel);
    const auto howRel = fs::path(rel).replace_extension(".toml");
    TomlSource how(ctx.sources().full(howRel), ctx.depend(howRel).text);
    const auto& root = how.root();
    how.only(root, {"programs", "sox", "loop", "group", "together"});
    std::map<std::string, int> programs;
    if (const auto* p = how.table(root, "programs")) {
        for (const auto& [voice, program] : *p) {
            const auto n = program.value<int>();
            if (!n || *n < 0 || *n > 127)
                how.fail(program, "a program is a General MIDI number from 0 to 127");
            programs[std::string(voice.str())] = *n;
        }
    }
    const bool loop = how.boolean(root, "loop").value_or(false);
    int together = 1;
    if (const auto* n = root.get("together")) {
        const auto count = n->value<int>();
        if (!n->is_integer() || !count || *count < 2 || !loop)
            how.fail(*n, "together counts the looping tunes heard at once, two or more");
        together = *count;
    }

    // Each ABC voice gets its instrument right after it is named. The score's own lines keep
    // their numbers in abc2midi's messages through `origin`.
    const auto lines = splitLines(ctx.depend(rel).text);
    std::string score;
    std::vector<int> origin{0};
    static const std::regex voiceLine(R"(^\s*V:\s*(\S+))");
    bool anyVoice = false, headerDone = false;
    auto emit = [&](const std::string& text, int from) {
        score.append(text).push_back('\n');
        origin.push_back(from);
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        emit(lines[i], n);
        std::smatch m;
        if (std::regex_search(lines[i], m, voiceLine)) {
            anyVoice = true;
            if (auto it = programs.find(m[1].str()); it != programs.end())
                emit(fmt::format("%%MIDI program {}", it->second), n);
        } else if (!headerDone && lines[i].starts_with("K:")) {
            headerDone = true;
            // A score with one voice and no V: line plays as voice 1.
            bool voices = false;
            for (const auto& l : lines) voices = voices || std::regex_search(l, voiceLine);
            if (!voices)
                if (auto it = programs.find("1"); it != programs.end())
                    emit(fmt::format("%%MIDI program {}", it->second), n);
        }
    }
    (void)anyVoice;
    if (!headerDone) fail(abcFile, 0, "the score has no K: line");

    const auto& dir = ctx.temp();
    writeFileAtomic(dir / "score.abc", score);
    const auto log =
        runTool({"abc2midi", (dir / "score.abc").string(), "-o", (dir / "score.mid").string()}, dir,
                abcFile, 0);
    // abc2midi reports a bad score and still exits cleanly; its "Error in line-char L-C" counts
    // lines of what it was given.
    static const std::regex error(R"(Error in line-char (\d+)-\d+\s*:?\s*(.*))");
    std::smatch m;
    if (std::regex_search(log, m, error)) {
        const auto given = static_cast<std::size_t>(std::stoul(m[1].str()));
        fail(abcFile, given < origin.size() ? origin[given] : 0, m[2].str());
    }
    const auto midi = readFile(dir / "score.mid");
    const double length = midiSeconds(midi);
    if (length <= 0) fail(abcFile, 0, "the score plays no notes");

    ctx.external(soundfont, abcFile, 0); // a new soundfont plays every tune anew
    runTool({"fluidsynth", "-ni", "-q", "-g", "0.6", "-r", std::to_string(sampleRate), "-F",
             (dir / "played.wav").string(), soundfont, (dir / "score.mid").string()},
            dir, abcFile, 0);
    auto played = readSound(dir / "played.wav", abcFile, 0);
    const auto channels = static_cast<std::size_t>(played.channels);
    const auto frames = static_cast<std::size_t>(std::lround(length * played.rate));
    std::size_t warmUp = 0;
    if (loop && frames > 0) {
        // A clean loop: the score's own length, with the ringing after its last note laid over
        // its beginning, where it would sound when the tune comes round again. The effects are
        // then run over the loop with its own end played before it, so that the reverb, the
        // filters and the drive are already under way at the seam, as they are each time the
        // tune comes round, and the last sample leads into the first without a step.
        const auto keep = frames * channels;
        played.data.resize(std::max(played.data.size(), keep), 0);
        for (std::size_t i = keep; i < played.data.size(); ++i)
            played.data[(i - keep) % keep] += played.data[i];
        played.data.resize(keep);
        warmUp = std::min(frames, static_cast<std::size_t>(loopWarmUpSeconds * played.rate));
        // And after its end the loop plays on into its own beginning, so that the chain's
        // resampling, which may give back a few frames fewer than it took, never leaves the
        // loop's last frames short and padded with silence: a notch at every seam.
        const auto runOn =
            std::min(frames, static_cast<std::size_t>(loopRunOnSeconds * played.rate));
        std::vector<float> round(played.data.end() - static_cast<std::ptrdiff_t>(warmUp * channels),
                                 played.data.end());
        round.insert(round.end(), played.data.begin(), played.data.end());
        round.insert(round.end(), played.data.begin(),
                     played.data.begin() + static_cast<std::ptrdiff_t>(runOn * channels));
        played.data = std::move(round);
    }
    writeSound(played, dir / "looped.wav");
    std::vector<std::string> sox = {"sox",
                                    (dir / "looped.wav").string(),
                                    "-r",
                                    std::to_string(sampleRate),
                                    "-c",
                                    "2",
                                    "-e",
                                    "floating-point",
                                    "-b",
                                    "32",
                                    (dir / "tune.wav").string()};
    for (auto& w : chainWords(how.string(root, "sox").value_or(""))) sox.push_back(std::move(w));
    runSox(sox, dir, how.file(), 0);
    auto samples = readSound(dir / "tune.wav", abcFile, 0);

    if (loop) {
        const auto kept = static_cast<std::size_t>(samples.channels);
        // The loop begins a moment before the downbeat, where the step from its last sample
        // to its first is least, so that its seam falls in what rings on rather than on the
        // first chord's attack; round and round it plays the same.
        const auto lead = quietestSeam(
            samples, warmUp, frames, static_cast<std::size_t>(loopLeastLeadSeconds * samples.rate),
            static_cast<std::size_t>(loopMostLeadSeconds * samples.rate));
        const auto from = std::min(samples.data.size(), (warmUp - lead) * kept);
        samples.data.erase(samples.data.begin(),
                           samples.data.begin() + static_cast<std::ptrdiff_t>(from));
        samples.data.resize(frames * kept, 0);
    } else {
        trimSilentTail(samples);
        fadeIn(samples, onceFadeInSeconds);
    }
    setLevel(samples, engine::SoundKind::music, abcFile, 0, together);
    engine::SoundData sound;
    sound.info = {assetName(rel),    engine::SoundKind::music,
                  samples.seconds(), how.string(root, "group").value_or(""),
                  musicPriority,     1};
    sound.encoded = encodeOgg(samples, dir);
    auto& listed = out.add(std::move(sound));
    listed.extras["loop"] = std::to_string(loop ? 1 : 0);
    if (together > 1) listed.extras["together"] = std::to_string(together);
}

} // namespace bake
