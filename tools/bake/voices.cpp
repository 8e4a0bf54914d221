// Voices: each line of the voice script read by espeak-ng in its speaker's voice, then through
// the speaker's own sox chain. English words come from the dialogue files; Japanese is read from
// the line's kana. A line that code gives a fixed window is made to fit it, or the bake fails.

#include "tools/bake/audio.hpp"
#include "tools/bake/plan.hpp"
#include "tools/bake/recipes.hpp"
#include "tools/bake/toml_source.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace bake {

namespace {

constexpr int voicePriority = 2;
/// A line too long for its window is read faster, up to this much faster than the speaker
/// usually speaks.
constexpr double fastestReading = 1.5;
constexpr int fitAttempts = 4;

struct Reading {
    std::string voice;
    double pitch = 50, speed = 160;
};

Reading readingOf(const TomlSource& src, const toml::table& speaker, std::string_view lang) {
    const auto* t = src.table(speaker, lang);
    if (!t) src.fail(speaker, fmt::format("the speaker has no '{}' voice", lang));
    src.only(*t, {"voice", "pitch", "speed"});
    return {src.needString(*t, "voice"), src.number(*t, "pitch").value_or(50),
            src.number(*t, "speed").value_or(160)};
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

struct Script {
    TomlSource src;
    std::string group;
    const toml::table* speakers = nullptr;
    std::vector<const toml::table*> lines;
};

Script readScript(const Sources& sources, const fs::path& rel) {
    const auto* f = sources.find(rel);
    Script s{TomlSource(sources.full(rel), f ? f->text : std::string()), {}, nullptr, {}};
    const auto& root = s.src.root();
    s.src.only(root, {"group", "speaker", "line"});
    s.group = s.src.string(root, "group").value_or("");
    s.speakers = s.src.table(root, "speaker");
    s.lines = s.src.tables(root, "line");
    return s;
}

std::string writeText(const toml::table& t) {
    std::ostringstream out;
    out << toml::toml_formatter(t);
    return std::move(out).str();
}

Samples speak(Context& ctx, const std::string& text, const Reading& reading, double speed,
              const std::vector<std::string>& chain, const fs::path& file, int line) {
    const auto& dir = ctx.temp();
    {
        std::ofstream words(dir / "words.txt", std::ios::binary);
        words << text;
    }
    runTool({"espeak-ng", "-v", reading.voice, "-p", fmt::format("{}", std::lround(reading.pitch)),
             "-s", fmt::format("{}", std::lround(speed)), "-w", (dir / "spoken.wav").string(), "-f",
             (dir / "words.txt").string()},
            dir, file, line);
    std::vector<std::string> sox = {"sox",
                                    (dir / "spoken.wav").string(),
                                    "-r",
                                    "44100",
                                    "-c",
                                    "1",
                                    "-e",
                                    "floating-point",
                                    "-b",
                                    "32",
                                    (dir / "voiced.wav").string()};
    sox.insert(sox.end(), chain.begin(), chain.end());
    runTool(sox, dir, file, line);
    return readSound(dir / "voiced.wav", file, line);
}

} // namespace

std::vector<VoiceLinePlan> planVoiceLines(const Sources& sources, const fs::path& script) {
    auto s = readScript(sources, script);
    std::vector<VoiceLinePlan> plans;
    std::set<std::string> seen;
    for (const auto* line : s.lines) {
        VoiceLinePlan p;
        p.name = s.src.needString(*line, "name");
        p.line = TomlSource::lineOf(*line);
        if (!seen.insert(p.name).second)
            s.src.fail(*line, fmt::format("{} is in the script twice", p.name));
        const auto speaker = s.src.needString(*line, "speaker");
        const auto* who = s.speakers ? s.speakers->get_as<toml::table>(speaker) : nullptr;
        if (!who)
            s.src.fail(*line->get("speaker"), fmt::format("there is no [speaker.{}]", speaker));
        // The key is what this line is made from: its own entry, its speaker's and the group,
        // so changing one line or one speaker bakes only what it touches.
        p.key = s.group + "\n" + writeText(*who) + "\n" + writeText(*line);
        plans.push_back(std::move(p));
    }
    return plans;
}

void bakeVoiceLine(Context& ctx, Output& out, const fs::path& rel, std::size_t index) {
    // The script itself is not a dependency: the job's key holds the parts of it this line uses.
    auto s = readScript(ctx.sources(), rel);
    const auto& src = s.src;
    const auto& line = *s.lines.at(index);
    const int at = TomlSource::lineOf(line);
    src.only(line, {"name", "speaker", "en", "jp", "kana", "window"});
    const auto name = src.needString(line, "name");
    if (!name.starts_with("vo_")) src.fail(line, "a voice line's name begins with vo_");
    const auto& speaker = *s.speakers->get_as<toml::table>(src.needString(line, "speaker"));
    src.only(speaker, {"en", "jp", "sox"});
    const auto chain = chainWords(src.string(speaker, "sox").value_or(""));
    const auto window = src.number(line, "window");
    if (window && *window <= 0) src.fail(*line.get("window"), "'window' is seconds above 0");

    auto record = [&](const std::string& soundName, const std::string& words,
                      const Reading& reading, std::string_view lang) {
        if (words.find_first_not_of(" \t") == std::string::npos)
            src.fail(line, fmt::format("the {} line has no words to speak", lang));
        double speed = reading.speed;
        Samples samples = speak(ctx, words, reading, speed, chain, src.file(), at);
        for (int attempt = 1; window && samples.seconds() > *window && attempt < fitAttempts;
             ++attempt) {
            speed = std::min(reading.speed * fastestReading,
                             speed * samples.seconds() / *window * 1.05);
            samples = speak(ctx, words, reading, speed, chain, src.file(), at);
        }
        if (window && samples.seconds() > *window)
            src.fail(line, fmt::format("{} lasts {:.2f} s even read fast; its window is {:.2f} s",
                                       soundName, samples.seconds(), *window));
        setLevel(samples, engine::SoundKind::voice, src.file(), at);
        engine::SoundData sound;
        sound.info = {
            soundName, engine::SoundKind::voice, samples.seconds(), s.group, voicePriority, 1};
        sound.encoded = encodeOgg(samples, ctx.temp());
        auto& listed = out.add(std::move(sound));
        listed.extras["lang"] = std::string(lang);
        if (window) listed.extras["window"] = fmt::format("{}", *window);
    };

    const auto [enFile, enLine] = lineRef(src, line, "en");
    auto words = ctx.textLine(enFile, enLine, src.file(), TomlSource::lineOf(*line.get("en")));
    std::replace(words.begin(), words.end(), '#', ' ');
    record(name, words, readingOf(src, speaker, "en"), "en");

    if (line.get("jp")) {
        const auto [jpFile, jpLine] = lineRef(src, line, "jp");
        ctx.textLine(jpFile, jpLine, src.file(), TomlSource::lineOf(*line.get("jp")));
        // espeak-ng drops kanji it has no word for, so Japanese is read from its kana.
        const auto kana = src.string(line, "kana");
        if (!kana) src.fail(line, "a Japanese line needs 'kana', the reading espeak-ng speaks");
        record("vo_JP_" + name.substr(3), *kana, readingOf(src, speaker, "jp"), "jp");
    }
}

} // namespace bake
