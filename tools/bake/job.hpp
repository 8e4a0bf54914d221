#pragma once
// One unit of baking: a source (or one line of the voice script) and the recipe that turns it
// into assets. A job knows its own key; what else it reads it records while it runs, so the
// cache can tell later whether any of it changed.

#include "tools/bake/sources.hpp"

#include "engine/assets.hpp"

#include <functional>
#include <map>

namespace bake {

/// The recipes' version. Raise it when a recipe changes what it makes, so every cached result
/// is baked again.
inline constexpr std::uint64_t recipeVersion = 8;
/// The tunes' recipe alone: raised when only it changes, so that the rest stays as baked.
inline constexpr std::uint64_t tuneRecipeVersion = 3;
/// The effects' recipe alone, likewise.
inline constexpr std::uint64_t effectRecipeVersion = 1;
/// The voices' recipe alone, likewise.
inline constexpr std::uint64_t voiceRecipeVersion = 1;

/// How an asset is listed beside the pack and in its folder's header.
struct Listed {
    std::string kind;  ///< sprite, sound, room, font, path, shader, text
    std::string name;  ///< registered name
    bool named = true; ///< gets a constant in the header (a font's atlas does not)
    std::map<std::string, std::string> extras; ///< for the data checks: a font's language...
};

/// An asset that a source names and another source must supply, checked once all are baked.
struct Reference {
    std::string kind;
    std::string name;
    int line = 0;
};

/// What one job makes.
struct Output {
    engine::PackContents contents;
    std::vector<Listed> listed;
    std::vector<Reference> refs;

    Listed& add(engine::SpriteData s, bool named = true);
    Listed& add(engine::SoundData s);
    Listed& add(engine::RoomInfo r);
    Listed& add(engine::FontInfo f);
    Listed& add(engine::PathInfo p);
    Listed& add(engine::ShaderInfo s);
    Listed& add(engine::TextFileInfo t);
};

/// What a running job may read. Every read is recorded as a dependency.
class Context {
public:
    Context(const Sources& sources, fs::path tempRoot);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    const Sources& sources() const { return sources_; }
    const PaletteMap& palette();

    /// A data file's text; fails at `from`:`line` when there is none.
    const SourceFile& depend(const fs::path& rel, const fs::path& from = {}, int line = 0);
    /// One text line ("EN_CH1_DIALOGUETEXT.csv", 12).
    const std::string& textLine(std::string_view file, std::size_t n, const fs::path& from,
                                int line);
    const std::u32string& characters();
    /// A file outside data/ (a system font); its content is part of the key.
    std::string external(const fs::path& path, const fs::path& from, int line);

    /// A folder of this job's own for the tools it runs, removed when the job ends.
    const fs::path& temp();

    std::vector<std::pair<std::string, std::uint64_t>> takeDeps() { return std::move(deps_); }

private:
    void record(std::string dep);
    const Sources& sources_;
    fs::path tempRoot_, temp_;
    std::vector<std::pair<std::string, std::uint64_t>> deps_;
};

struct Job {
    std::string slot;   ///< what the cache knows it by: kind and source
    std::uint64_t key;  ///< the recipe version and the source's own content
    fs::path file;      ///< for messages
    std::string folder; ///< the part and its subfolder ("chapter1/woods"), whose header names it
    double cost = 1;    ///< rough; the dearest start first
    std::function<void(Context&, Output&)> run;
};

} // namespace bake
