// Effects: layers of sox synth recipes, mixed and set to the effects' level.

#include "tools/bake/audio.hpp"
#include "tools/bake/recipes.hpp"
#include "tools/bake/toml_source.hpp"

namespace bake {

namespace {
constexpr int effectPriority = 1;
/// How much of a looping effect's end is laid over its beginning, so that it comes round
/// without a seam.
constexpr double loopOverlapSeconds = 0.25;
} // namespace

void bakeEffect(Context& ctx, Output& out, const fs::path& rel) {
    TomlSource src(ctx.sources().full(rel), ctx.depend(rel).text);
    const auto& root = src.root();
    src.only(root, {"group", "layer", "loop"});
    const bool loop = src.boolean(root, "loop").value_or(false);
    const auto layers = src.tables(root, "layer");
    if (layers.empty()) src.fail(1, "an effect needs at least one [[layer]]");
    const auto& dir = ctx.temp();
    Samples mix;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const auto& layer = *layers[i];
        src.only(layer, {"synth", "effects"});
        const int line = TomlSource::lineOf(layer);
        const auto samples =
            synthesize(src.needString(layer, "synth"), src.string(layer, "effects").value_or(""),
                       dir / ("layer" + std::to_string(i) + ".wav"), src.file(), line);
        mixIn(mix, samples, 0);
    }
    if (loop) loopRound(mix, loopOverlapSeconds);
    setLevel(mix, engine::SoundKind::effect, src.file(), 1);
    engine::SoundData sound;
    sound.info = {assetName(rel), engine::SoundKind::effect,
                  mix.seconds(),  src.string(root, "group").value_or(""),
                  effectPriority, 1};
    sound.encoded = encodeOgg(mix, dir);
    out.add(std::move(sound)).extras["loop"] = std::to_string(loop ? 1 : 0);
}

} // namespace bake
