// Effects: layers of sox synth recipes, mixed and set to the effects' level.

#include "tools/bake/audio.hpp"
#include "tools/bake/recipes.hpp"
#include "tools/bake/toml_source.hpp"

namespace bake {

namespace {
constexpr int effectPriority = 1;
}

void bakeEffect(Context& ctx, Output& out, const fs::path& rel) {
    TomlSource src(ctx.sources().full(rel), ctx.depend(rel).text);
    const auto& root = src.root();
    src.only(root, {"group", "layer"});
    const auto layers = src.tables(root, "layer");
    if (layers.empty()) src.fail(1, "an effect needs at least one [[layer]]");
    const auto& dir = ctx.temp();
    Samples mix;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const auto& layer = *layers[i];
        src.only(layer, {"synth", "effects"});
        const int line = TomlSource::lineOf(layer);
        const auto wav = (dir / ("layer" + std::to_string(i) + ".wav")).string();
        // -R: the same noise every time, so a bake is repeatable.
        std::vector<std::string> sox = {
            "sox", "-R", "-n", "-r",   "44100", "-c", "1", "-e", "floating-point",
            "-b",  "32", wav,  "synth"};
        for (auto& w : chainWords(src.needString(layer, "synth"))) sox.push_back(std::move(w));
        for (auto& w : chainWords(src.string(layer, "effects").value_or("")))
            sox.push_back(std::move(w));
        runTool(sox, dir, src.file(), line);
        const auto samples = readSound(wav, src.file(), line);
        if (mix.data.size() < samples.data.size()) mix.data.resize(samples.data.size(), 0);
        for (std::size_t k = 0; k < samples.data.size(); ++k) mix.data[k] += samples.data[k];
    }
    setLevel(mix, engine::SoundKind::effect, src.file(), 1);
    engine::SoundData sound;
    sound.info = {assetName(rel), engine::SoundKind::effect,
                  mix.seconds(),  src.string(root, "group").value_or(""),
                  effectPriority, 1};
    sound.encoded = encodeOgg(mix, dir);
    out.add(std::move(sound));
}

} // namespace bake
