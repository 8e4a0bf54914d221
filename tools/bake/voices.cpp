// Voices: each line of the voice script read by its speaker's speech engine in the speaker's
// voice, then through the speaker's own sox chain, with the voices under the speaker mixed in
// behind it. English words come from the dialogue files; Japanese is read from the line's kana.
// A line that code gives a fixed window is made to fit it, or the bake fails. A line may
// instead be parts of one recording, each spoken inside its own span of it. Cries are
// performances: takes, spoken or synthesised, bent by their own chains and laid together before
// the speaker's chain.

#include "tools/bake/audio.hpp"
#include "tools/bake/plan.hpp"
#include "tools/bake/recipes.hpp"
#include "tools/bake/toml_source.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace bake {

namespace {

constexpr int voicePriority = 2;
/// A line too long for its window is read faster, up to this much faster than the speaker
/// usually speaks.
constexpr double fastestReading = 1.5;
/// A part asked to fill its span is read slower, down to this share of the speaker's pace.
constexpr double slowestReading = 0.8;
constexpr int fitAttempts = 4;
/// A cry's takes are mixed and scaled to this peak before the speaker's chain.
constexpr double cryMixPeak = 0.5;
/// How much of a looping cry's end is laid over its beginning.
constexpr double cryLoopOverlapSeconds = 0.5;
constexpr std::array languages = {"en", "jp"};

struct Reading;

/// A program that reads words aloud, and what a reading in it may set.
struct Engine {
    std::string_view name;    ///< as a script names it, and the program that is run
    std::string_view package; ///< the Debian package that brings it
    bool takesSpread;         ///< whether a reading may set how far its intonation ranges
    double speed;             ///< a reading's pace when it gives none
    /// The program's arguments that read the words in `text` into `wav` at `speed`.
    std::vector<std::string> (*command)(const Reading&, double speed, const fs::path& text,
                                        const fs::path& wav);
};

/// How one voice reads: its engine, the engine's voice, and where its pitch and pace sit.
/// espeak-ng's pitch is its own 0 to 99 and its speed words a minute; flite's pitch and spread
/// are the mean and deviation of its intonation in hertz, and its speed a share of the voice's
/// own pace. A flite voice left without a pitch or spread keeps its own.
struct Reading {
    const Engine* engine = nullptr;
    std::string voice;
    std::optional<double> pitch, spread;
    double speed = 1;
};

std::vector<std::string> espeakCommand(const Reading& r, double speed, const fs::path& text,
                                       const fs::path& wav) {
    return {"espeak-ng",
            "-v",
            r.voice,
            "-p",
            fmt::format("{}", std::lround(r.pitch.value_or(50))),
            "-s",
            fmt::format("{}", std::lround(speed)),
            "-w",
            wav.string(),
            "-f",
            text.string()};
}

std::vector<std::string> fliteCommand(const Reading& r, double speed, const fs::path& text,
                                      const fs::path& wav) {
    std::vector<std::string> argv{"flite", "-voice", r.voice, "--setf",
                                  fmt::format("duration_stretch={:.4f}", 1 / speed)};
    if (r.pitch)
        argv.insert(argv.end(), {"--setf", fmt::format("int_f0_target_mean={:.2f}", *r.pitch)});
    if (r.spread)
        argv.insert(argv.end(), {"--setf", fmt::format("int_f0_target_stddev={:.2f}", *r.spread)});
    argv.insert(argv.end(), {"-f", text.string(), "-o", wav.string()});
    return argv;
}

/// The engines a script may name; a reading that names none is espeak-ng's. Japanese is read
/// by espeak-ng from its kana.
constexpr std::array engines = {
    Engine{"espeak-ng", "espeak-ng", false, 160, espeakCommand},
    Engine{"flite", "flite", true, 1, fliteCommand},
};

const Engine& engineNamed(const TomlSource& src, const toml::table& reading) {
    const auto name = src.string(reading, "engine").value_or("espeak-ng");
    for (const auto& e : engines)
        if (e.name == name) return e;
    src.fail(*reading.get("engine"),
             fmt::format("there is no engine '{}'; a voice is read by espeak-ng or flite", name));
}

Reading readingOf(const TomlSource& src, const toml::table& speaker, std::string_view lang) {
    const auto* t = src.table(speaker, lang);
    if (!t) src.fail(speaker, fmt::format("the speaker has no '{}' voice", lang));
    const auto& engine = engineNamed(src, *t);
    if (engine.takesSpread)
        src.only(*t, {"engine", "voice", "pitch", "spread", "speed"});
    else
        src.only(*t, {"engine", "voice", "pitch", "speed"});
    Reading r{&engine, src.needString(*t, "voice"), src.number(*t, "pitch"),
              src.number(*t, "spread"), src.number(*t, "speed").value_or(engine.speed)};
    if (r.speed <= 0) src.fail(*t->get("speed"), "'speed' is above 0");
    return r;
}

/// One voice of a speaker: the speaker's own, or one that speaks under it.
struct Voice {
    Reading reading;
    std::vector<std::string> chain;
    double delay = 0, gain = 0;
};

/// The voices a speaker reads a line with in one language, its own first.
std::vector<Voice> voicesOf(const TomlSource& src, const toml::table& speaker,
                            std::string_view lang) {
    std::vector<Voice> voices{
        {readingOf(src, speaker, lang), chainWords(src.string(speaker, "sox").value_or("")), 0, 0}};
    for (const auto* under : src.tables(speaker, "under")) {
        src.only(*under, {"en", "jp", "sox", "delay", "gain"});
        Voice v{readingOf(src, *under, lang), chainWords(src.string(*under, "sox").value_or("")),
                src.number(*under, "delay").value_or(0), src.number(*under, "gain").value_or(0)};
        if (v.delay < 0) src.fail(*under->get("delay"), "'delay' is seconds, 0 or more");
        voices.push_back(std::move(v));
    }
    return voices;
}

/// "EN_CH1_DIALOGUETEXT.csv:12"
std::pair<std::string, std::size_t> lineRef(const TomlSource& src, const toml::table& line,
                                            std::string_view key) {
    const auto ref = src.needString(line, key);
    const auto colon = ref.rfind(':');
    char* end = nullptr;
    const auto n = colon == std::string::npos ? 0 : std::strtoul(ref.c_str() + colon + 1, &end, 10);
    if (colon == std::string::npos || colon == 0 || !end || *end != '\0')
        src.fail(*line.get(key),
                 fmt::format("'{}' names a text line, as \"EN_CH1_DIALOGUETEXT.csv:12\"", key));
    return {ref.substr(0, colon), n};
}

/// A line or a cry of the script.
struct Entry {
    const toml::table* table;
    bool cry;
};

struct Script {
    TomlSource src;
    std::string group;
    const toml::table* speakers = nullptr;
    std::vector<Entry> entries; ///< the lines, then the cries
};

Script readScript(const Sources& sources, const fs::path& rel) {
    const auto* f = sources.find(rel);
    Script s{TomlSource(sources.full(rel), f ? f->text : std::string()), {}, nullptr, {}};
    const auto& root = s.src.root();
    s.src.only(root, {"group", "speaker", "line", "cry"});
    s.group = s.src.string(root, "group").value_or("");
    s.speakers = s.src.table(root, "speaker");
    for (const auto* t : s.src.tables(root, "line")) s.entries.push_back({t, false});
    for (const auto* t : s.src.tables(root, "cry")) s.entries.push_back({t, true});
    return s;
}

std::string writeText(const toml::table& t) {
    std::ostringstream out;
    out << toml::toml_formatter(t);
    return std::move(out).str();
}

/// The voices flite has, asked of it once.
const std::set<std::string>& fliteVoices(const fs::path& dir, const fs::path& file, int line) {
    static const std::set<std::string> voices = [&] {
        std::istringstream listed(runTool({"flite", "-lv"}, dir, file, line));
        std::set<std::string> names;
        for (std::string word; listed >> word;)
            if (word != "Voices" && word != "available:") names.insert(word);
        return names;
    }();
    return voices;
}

/// Fails at `line` when the reading's engine is not installed, or has no such voice: an
/// engine left to guess reads in a voice of its own choosing.
void checkEngine(const Reading& reading, const fs::path& dir, const fs::path& file, int line) {
    const auto& engine = *reading.engine;
    if (!findProgram(engine.name))
        fail(file, line,
             fmt::format("the voice is read by {}, which is not installed: install Debian's {} "
                         "(packages.txt lists it)",
                         engine.name, engine.package));
    if (engine.name == "flite" && !fliteVoices(dir, file, line).contains(reading.voice)) {
        std::string known;
        for (const auto& v : fliteVoices(dir, file, line)) known += (known.empty() ? "" : ", ") + v;
        fail(file, line, fmt::format("flite has no voice '{}' (it has {})", reading.voice, known));
    }
}

/// The reading's engine reads `text`, then sox runs `chain` over it.
Samples speak(Context& ctx, const std::string& text, const Reading& reading, double speed,
              const std::vector<std::string>& chain, const fs::path& file, int line) {
    const auto& dir = ctx.temp();
    checkEngine(reading, dir, file, line);
    {
        std::ofstream words(dir / "words.txt", std::ios::binary);
        words << text;
    }
    runTool(reading.engine->command(reading, speed, dir / "words.txt", dir / "spoken.wav"), dir,
            file, line);
    return throughChain(dir / "spoken.wav", dir / "voiced.wav", chain, file, line);
}

/// A voice's chain can leave it starting or stopping away from zero; a few milliseconds of
/// ramp at each end keep that from clicking where it enters the mix or the recording ends.
void rampEnds(Samples& s) {
    const auto frames = s.data.size() / static_cast<std::size_t>(s.channels);
    const auto ramp = std::min(frames / 2, static_cast<std::size_t>(s.rate / 200));
    for (std::size_t i = 0; i < ramp; ++i)
        for (std::size_t c = 0; c < static_cast<std::size_t>(s.channels); ++c) {
            const auto g = static_cast<float>(static_cast<double>(i) / static_cast<double>(ramp));
            s.data[i * static_cast<std::size_t>(s.channels) + c] *= g;
            s.data[(frames - 1 - i) * static_cast<std::size_t>(s.channels) + c] *= g;
        }
}

/// Every voice of the speaker reads the words `factor` times faster than it usually speaks.
Samples perform(Context& ctx, const std::string& words, const std::vector<Voice>& voices,
                double factor, const fs::path& file, int line) {
    Samples mix;
    for (const auto& v : voices) {
        auto voice = speak(ctx, words, v.reading, v.reading.speed * factor, v.chain, file, line);
        rampEnds(voice);
        mixIn(mix, voice, v.delay, v.gain);
    }
    return mix;
}

/// The words performed within `window` seconds when there is one: read faster, up to the
/// fastest reading, or fail at `line` naming `what`. Given a share to `fill`, a reading that
/// leaves more of the window empty is read slower first, down to the slowest reading.
Samples performWithin(Context& ctx, const std::string& words, const std::vector<Voice>& voices,
                      std::optional<double> window, const TomlSource& src, int line,
                      std::string_view what, double fill = 0) {
    if (words.find_first_not_of(" \t") == std::string::npos)
        src.fail(line, fmt::format("{} has no words to speak", what));
    double factor = 1;
    Samples samples = perform(ctx, words, voices, factor, src.file(), line);
    for (int attempt = 1; window && samples.seconds() < fill * *window && attempt < fitAttempts;
         ++attempt) {
        const double slower =
            std::max(slowestReading, factor * samples.seconds() / (fill * *window) * 1.02);
        if (slower >= factor) break;
        factor = slower;
        samples = perform(ctx, words, voices, factor, src.file(), line);
    }
    for (int attempt = 1; window && samples.seconds() > *window && attempt < fitAttempts;
         ++attempt) {
        const double faster = std::min(fastestReading, factor * samples.seconds() / *window * 1.05);
        if (faster <= factor) break;
        factor = faster;
        samples = perform(ctx, words, voices, factor, src.file(), line);
    }
    if (window && samples.seconds() > *window)
        src.fail(line, fmt::format("{} lasts {:.2f} s even read fast; its window is {:.2f} s", what,
                                   samples.seconds(), *window));
    return samples;
}

/// A recording at the voices' level, encoded and listed.
Listed& addVoice(Context& ctx, Output& out, const Script& s, Samples samples,
                 const std::string& sound, std::string_view lang, int line) {
    setLevel(samples, engine::SoundKind::voice, s.src.file(), line);
    engine::SoundData data;
    data.info = {sound, engine::SoundKind::voice, samples.seconds(), s.group, voicePriority, 1};
    data.encoded = encodeOgg(samples, ctx.temp());
    auto& listed = out.add(std::move(data));
    listed.extras["lang"] = std::string(lang);
    return listed;
}

/// A recording named as a sound effect (`sfx_...`) is one performance heard in both voice
/// languages; every other recording has a Japanese twin.
bool heardInBothLanguages(std::string_view name) { return name.starts_with("sfx_"); }

std::string recordingName(const std::string& name, std::string_view lang) {
    return lang == "en" ? name : "vo_JP_" + name.substr(3);
}

/// The words of a line or part in one language: English from its dialogue line, Japanese from
/// its kana (espeak-ng drops kanji it has no word for). None when it has no `lang` entry.
std::optional<std::string> wordsOf(Context& ctx, const TomlSource& src, const toml::table& t,
                                   std::string_view lang) {
    if (!t.get(lang)) return std::nullopt;
    const auto [file, n] = lineRef(src, t, lang);
    auto words = ctx.textLine(file, n, src.file(), TomlSource::lineOf(*t.get(lang)));
    if (lang == "en") {
        return englishAsRead(std::move(words));
    }
    const auto kana = src.string(t, "kana");
    if (!kana) src.fail(t, "a Japanese line needs 'kana', the reading espeak-ng speaks");
    return *kana;
}

/// A recording under several dialogue lines: each part spoken from its `from` and over by its
/// `to`, silence between, lasting to the latest `to`. None when no part speaks `lang`.
std::optional<Samples> recordParts(Context& ctx, const TomlSource& src,
                                   const std::vector<const toml::table*>& parts,
                                   const std::vector<Voice>& voices, std::string_view lang,
                                   const std::string& name, double fill) {
    Samples recording;
    double end = 0;
    std::size_t spoken = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto& part = *parts[i];
        const int at = TomlSource::lineOf(part);
        const double from = src.needNumber(part, "from"), to = src.needNumber(part, "to");
        if (from < 0) src.fail(*part.get("from"), "'from' is seconds, 0 or more");
        if (to <= from) src.fail(*part.get("to"), "'to' comes after 'from'");
        end = std::max(end, to);
        const auto words = wordsOf(ctx, src, part, lang);
        if (!words) continue;
        ++spoken;
        mixIn(recording,
              performWithin(ctx, *words, voices, to - from, src, at,
                            fmt::format("part {} of {}", i + 1, name), fill),
              from);
    }
    if (spoken == 0) return std::nullopt;
    if (spoken != parts.size())
        src.fail(*parts.front(), fmt::format("every part has '{}', or none", lang));
    recording.data.resize(static_cast<std::size_t>(std::lround(end * recording.rate)) *
                              static_cast<std::size_t>(recording.channels),
                          0);
    return recording;
}

void bakeLine(Context& ctx, Output& out, const Script& s, const toml::table& line) {
    const auto& src = s.src;
    const int at = TomlSource::lineOf(line);
    src.only(line, {"name", "speaker", "en", "jp", "kana", "window", "part", "fill"});
    const auto name = src.needString(line, "name");
    const auto& speaker = *s.speakers->get_as<toml::table>(src.needString(line, "speaker"));
    const auto window = src.number(line, "window");
    if (window && *window <= 0) src.fail(*line.get("window"), "'window' is seconds above 0");
    if (heardInBothLanguages(name) && (line.get("jp") || line.get("kana")))
        src.fail(line, fmt::format("{} is heard in both voice languages; it has English words "
                                   "only",
                                   name));
    const auto parts = src.tables(line, "part");
    const double fill = src.number(line, "fill").value_or(0);
    if (fill < 0 || fill > 1)
        src.fail(*line.get("fill"), "'fill' is a share of a part's span, 0 to 1");
    if (line.get("fill") && parts.empty())
        src.fail(*line.get("fill"), "'fill' is for a line of parts");
    if (!parts.empty()) {
        for (const char* key : {"en", "jp", "kana"})
            if (line.get(key))
                src.fail(*line.get(key),
                         fmt::format("a line of parts has its '{}' in each [[line.part]]", key));
        for (const auto* part : parts) src.only(*part, {"en", "jp", "kana", "from", "to"});
    }

    bool any = false;
    for (const std::string_view lang : languages) {
        const auto sound = recordingName(name, lang);
        std::optional<Samples> samples;
        if (parts.empty()) {
            if (const auto words = wordsOf(ctx, src, line, lang))
                samples = performWithin(ctx, *words, voicesOf(src, speaker, lang), window, src, at,
                                        sound);
        } else {
            samples = recordParts(ctx, src, parts, voicesOf(src, speaker, lang), lang, sound, fill);
            if (samples && window && samples->seconds() > *window + 1e-9)
                src.fail(line, fmt::format("the parts of {} last to {:.2f} s; its window is "
                                           "{:.2f} s",
                                           sound, samples->seconds(), *window));
        }
        if (!samples) continue;
        any = true;
        auto& listed = addVoice(ctx, out, s, std::move(*samples), sound, lang, at);
        if (window) listed.extras["window"] = fmt::format("{}", *window);
    }
    if (!any) src.fail(line, fmt::format("{} has no words in either language", name));
}

/// One take of a cry: spoken or synthesised, through its own chain.
Samples take(Context& ctx, const TomlSource& src, const toml::table& t, const toml::table& speaker,
             std::string_view lang, std::size_t index) {
    const int at = TomlSource::lineOf(t);
    src.only(t, {"say", "synth", "voice", "pitch", "speed", "sox", "at", "gain"});
    const auto say = src.string(t, "say");
    const auto synth = src.string(t, "synth");
    if (say.has_value() == synth.has_value()) src.fail(t, "a take has 'say' or 'synth', not both");
    const auto chain = src.string(t, "sox").value_or("");
    if (synth) {
        for (const char* key : {"voice", "pitch", "speed"})
            if (t.get(key))
                src.fail(*t.get(key), fmt::format("'{}' is for a take that says something", key));
        return synthesize(*synth, chain, ctx.temp() / fmt::format("take{}.wav", index), src.file(),
                          at);
    }
    if (say->find_first_not_of(" \t") == std::string::npos)
        src.fail(*t.get("say"), "'say' has no words to speak");
    Reading reading{&engines.front(), "", std::nullopt, std::nullopt, engines.front().speed};
    if (speaker.get(lang) || !t.get("voice")) reading = readingOf(src, speaker, lang);
    if (const auto voice = src.string(t, "voice")) reading.voice = *voice;
    if (const auto pitch = src.number(t, "pitch")) reading.pitch = pitch;
    reading.speed = src.number(t, "speed").value_or(reading.speed);
    return speak(ctx, *say, reading, reading.speed, chainWords(chain), src.file(), at);
}

void bakeCry(Context& ctx, Output& out, const Script& s, const toml::table& cry) {
    const auto& src = s.src;
    const int at = TomlSource::lineOf(cry);
    src.only(cry, {"name", "speaker", "en", "jp", "loop"});
    const auto name = src.needString(cry, "name");
    // A cry played round and round (a chant) has its end laid over its beginning.
    const bool loop = src.boolean(cry, "loop").value_or(false);
    const auto& speaker = *s.speakers->get_as<toml::table>(src.needString(cry, "speaker"));
    const auto chain = chainWords(src.string(speaker, "sox").value_or(""));
    for (const std::string_view lang : languages) {
        if (lang != "en" && heardInBothLanguages(name)) {
            if (cry.get(lang))
                src.fail(*cry.get(lang), fmt::format("{} is heard in both voice languages; it "
                                                     "has English takes only",
                                                     name));
            continue;
        }
        const auto takes = src.tables(cry, lang);
        if (takes.empty())
            src.fail(cry, fmt::format("a cry is performed in both languages; it has no "
                                      "[[cry.{}]] takes",
                                      lang));
        Samples mix;
        for (std::size_t i = 0; i < takes.size(); ++i) {
            const auto& t = *takes[i];
            const double when = src.number(t, "at").value_or(0);
            if (when < 0) src.fail(*t.get("at"), "'at' is seconds, 0 or more");
            mixIn(mix, take(ctx, src, t, speaker, lang, i), when,
                  src.number(t, "gain").value_or(0));
        }
        const auto peak = measure(mix).peak;
        if (peak <= 0) src.fail(cry, fmt::format("the {} takes of {} are silent", lang, name));
        for (auto& v : mix.data) v = static_cast<float>(static_cast<double>(v) * cryMixPeak / peak);

        const auto& dir = ctx.temp();
        writeSound(mix, dir / "takes.wav");
        auto cried = throughChain(dir / "takes.wav", dir / "cried.wav", chain, src.file(), at);
        if (loop) loopRound(cried, cryLoopOverlapSeconds);
        addVoice(ctx, out, s, std::move(cried), recordingName(name, lang), lang, at)
            .extras["loop"] = loop ? "1" : "0";
    }
}

} // namespace

std::vector<VoiceLinePlan> planVoiceLines(const Sources& sources, const fs::path& script) {
    auto s = readScript(sources, script);
    std::vector<VoiceLinePlan> plans;
    std::set<std::string> seen;
    for (const auto& [entry, cry] : s.entries) {
        VoiceLinePlan p;
        p.name = s.src.needString(*entry, "name");
        p.line = TomlSource::lineOf(*entry);
        if (!p.name.starts_with("vo_") && !heardInBothLanguages(p.name))
            s.src.fail(*entry, "a voice's name begins with vo_ (or sfx_, for one recording "
                               "heard in both voice languages)");
        if (!seen.insert(p.name).second)
            s.src.fail(*entry, fmt::format("{} is in the script twice", p.name));
        const auto speaker = s.src.needString(*entry, "speaker");
        const auto* who = s.speakers ? s.speakers->get_as<toml::table>(speaker) : nullptr;
        if (!who)
            s.src.fail(*entry->get("speaker"), fmt::format("there is no [speaker.{}]", speaker));
        s.src.only(*who, {"en", "jp", "sox", "under"});
        // The key is what this recording is made from: its own entry, its speaker's and the
        // group, so changing one line or one speaker bakes only what it touches.
        p.key = s.group + "\n" + (cry ? "cry\n" : "line\n") + writeText(*who) + "\n" +
                writeText(*entry);
        plans.push_back(std::move(p));
    }
    return plans;
}

void bakeVoiceLine(Context& ctx, Output& out, const fs::path& rel, std::size_t index) {
    // The script itself is not a dependency: the job's key holds the parts of it this line uses.
    const auto s = readScript(ctx.sources(), rel);
    const auto& [entry, cry] = s.entries.at(index);
    if (cry)
        bakeCry(ctx, out, s, *entry);
    else
        bakeLine(ctx, out, s, *entry);
}

std::string englishAsRead(std::string words) {
    std::replace(words.begin(), words.end(), '#', ' ');
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    std::size_t i = 0;
    while (i < words.size()) {
        std::size_t end = i;
        while (end < words.size() && (isUpper(words[end]) || isLower(words[end]))) ++end;
        const auto from = words.begin() + static_cast<std::ptrdiff_t>(i);
        if (end - i >= 2 &&
            std::none_of(from, from + static_cast<std::ptrdiff_t>(end - i), isLower))
            for (std::size_t k = i; k < end; ++k)
                words[k] = static_cast<char>(words[k] - 'A' + 'a');
        i = end == i ? i + 1 : end;
    }
    return words;
}

} // namespace bake
