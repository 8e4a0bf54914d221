/*
 * Turns the list of source files into the list of bake jobs. Each file's kind comes from the
 * folder it lies in, and the kind decides the extension it must have, its cost and the recipe its
 * job calls. Props and parts get no job; props, like rooms, are entered in a name index that the
 * room recipe reads later. That index is published before the jobs are returned, so the plan has
 * to be made before a room job runs. Jobs leave sorted by falling cost.
 */
#include "tools/bake/plan.hpp"

#include "tools/bake/recipes.hpp"

#include <fmt/format.h>

#include <array>
#include <iterator>
#include <regex>

namespace bake {

namespace {

constexpr std::array kindFolders = {"sprites", "pictures", "parts", "props",  "rooms", "paths",
                                    "fonts",   "shaders",  "text",  "voices", "tunes", "sfx"};

// The nearest folder above the file that says what kind of source it is.
std::string kindOf(const fs::path& rel) {
    // The walk goes upwards, so the innermost match wins: "chapter1/props/sprites/owl.toml" is a
    // sprite. rel must be relative, because the parent of a root is the root itself and the loop
    // would not end.
    for (auto dir = rel.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        const auto name = dir.filename().string();
        for (const char* k : kindFolders)
            if (name == k) return name;
    }
    return {};
}

// Two plus the frame count: data-frames="12" costs 14. The search covers the first 4096 bytes, so
// an attribute further in leaves the cost at 2. The cost affects the order of jobs, not their
// result.
double pictureCost(std::string_view svg) {
    static const std::regex frames(R"re(data-frames\s*=\s*"(\d+)")re");
    std::cmatch m;
    if (std::regex_search(svg.data(), svg.data() + std::min<std::size_t>(svg.size(), 4096), m,
                          frames))
        return 2 + std::stod(m[1].str());
    return 2;
}

/// The part of the game and its subfolder that hold the file ("chapter1/woods"): the header
/// that names what the file makes.
std::string headerFolder(const fs::path& rel) {
    auto it = rel.begin();
    // Needs a path that is not empty. The second part is added only if something follows it, which
    // keeps the file name out: "chapter1/owl.toml" gives "chapter1".
    fs::path folder = *it++;
    if (it != rel.end() && std::next(it) != rel.end()) folder /= *it;
    return folder.generic_string();
}

} // namespace

std::vector<Job> planJobs(const Sources& sources) {
    std::vector<Job> jobs;
    NameIndex names;
    // Builds the job for a source that is baked whole. extraKey carries whatever else the result
    // depends on besides the file's own hash, and 0 stands for nothing more.
    auto add = [&](const SourceFile& f, std::string kind, double cost, std::uint64_t extraKey,
                   std::function<void(Context&, Output&)> run) {
        Job j;
        j.slot = kind + ":" + f.rel.generic_string();
        // The path is not part of the key, only of the slot: a renamed file of the same kind keeps
        // its key but gets a new slot.
        j.key =
            hashCombine(hashCombine(recipeVersion, hashBytes(kind)), hashCombine(f.hash, extraKey));
        j.file = sources.full(f.rel);
        j.folder = headerFolder(f.rel);
        j.cost = cost;
        j.run = std::move(run);
        jobs.push_back(std::move(j));
    };
    for (const auto& f : sources.files()) {
        const auto& rel = f.rel;
        const auto ext = rel.extension().string();
        const auto file = sources.full(rel);
        if (rel.parent_path().empty()) {
            // These two are valid sources but make no job of their own.
            if (rel == "palette.toml" || rel == "room-order.txt") continue;
            fail(file, 0,
                 "is not a source the bake knows: data/ holds palette.toml, "
                 "room-order.txt and one folder per part of the game");
        }
        const auto kind = kindOf(rel);
        auto expect = [&](std::string_view wanted) {
            if (ext != wanted)
                fail(file, 0, fmt::format("a file in {}/ must end in {}", kind, wanted));
        };
        if (kind.empty())
            fail(file, 0,
                 "is in no folder of a known kind (sprites, pictures, parts, props, rooms, "
                 "paths, fonts, shaders, text, voices, tunes, sfx)");
        if (kind == "sprites") {
            expect(".toml");
            // rel is captured by value, so the job holds its own copy of the path and can run
            // after this loop has ended.
            add(f, kind, 1, 0, [rel](Context& c, Output& o) { bakePixelSprite(c, o, rel); });
        } else if (kind == "pictures") {
            expect(".svg");
            add(f, kind, pictureCost(f.text), 0,
                [rel](Context& c, Output& o) { bakePicture(c, o, rel); });
        } else if (kind == "parts") {
            expect(".svg");
        } else if (kind == "props") {
            expect(".toml");
            const auto name = assetName(rel);
            if (auto it = names.props.find(name); it != names.props.end())
                fail(file, 0,
                     fmt::format("prop names are unique across data/; {} has it too",
                                 displayPath(sources.full(it->second))));
            // Rooms stamp props by bare name, without a folder, which is why a second prop of the
            // same name is refused above.
            names.props[name] = rel;
        } else if (kind == "rooms") {
            expect(".toml");
            names.rooms[assetName(rel)] = rel;
            add(f, kind, 1, 0, [rel](Context& c, Output& o) { bakeRoom(c, o, rel); });
        } else if (kind == "paths") {
            expect(".toml");
            add(f, kind, 1, 0, [rel](Context& c, Output& o) { bakePath(c, o, rel); });
        } else if (kind == "fonts") {
            expect(".toml");
            add(f, kind, 4, 0, [rel](Context& c, Output& o) { bakeFont(c, o, rel); });
        } else if (kind == "shaders") {
            expect(".txt");
            add(f, kind, 1, 0, [rel](Context& c, Output& o) { bakeShader(c, o, rel); });
        } else if (kind == "text") {
            expect(".csv");
            add(f, kind, 1, 0, [rel](Context& c, Output& o) { bakeText(c, o, rel); });
        } else if (kind == "voices") {
            if (rel.filename() != "voices.toml")
                fail(file, 0, "a voices/ folder holds one voice script, voices.toml");
            // One job per line, each keyed by that line's settings and not by the whole script's
            // hash, so editing one line leaves the keys of the others alone.
            const auto lines = planVoiceLines(sources, rel);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const auto& line = lines[i];
                Job j;
                j.slot = "voice:" + rel.generic_string() + ":" + line.name;
                j.key = hashCombine(hashCombine(recipeVersion, hashBytes("voice")),
                                    hashCombine(voiceRecipeVersion, hashBytes(line.key)));
                j.file = file;
                j.folder = headerFolder(rel);
                j.cost = 20;
                // The line is handed on by position, so bakeVoiceLine must count lines in the
                // order planVoiceLines returns them.
                j.run = [rel, i](Context& c, Output& o) { bakeVoiceLine(c, o, rel, i); };
                jobs.push_back(std::move(j));
            }
        } else if (kind == "tunes") {
            if (ext == ".toml") {
                // A tune is a pair of files and its job is made at the .abc, so the .toml is only
                // checked for its partner.
                if (!sources.find(fs::path(rel).replace_extension(".abc")))
                    fail(file, 0, "has no score beside it (a tune is NAME.abc with NAME.toml)");
                continue;
            }
            expect(".abc");
            const auto* how = sources.find(fs::path(rel).replace_extension(".toml"));
            if (!how) fail(file, 0, "has no NAME.toml beside it to say how it is played");
            // The .toml's hash goes into the key, so changing how the tune is played changes the
            // key even when the score stays as it was.
            add(f, kind, 40, hashCombine(how->hash, tuneRecipeVersion),
                [rel](Context& c, Output& o) { bakeTune(c, o, rel); });
        } else if (kind == "sfx") {
            expect(".toml");
            add(f, kind, 10, effectRecipeVersion,
                [rel](Context& c, Output& o) { bakeEffect(c, o, rel); });
        }
    }
    setNameIndex(std::move(names));
    // Costly jobs go first: a tune at 40 comes before a voice line at 20. The sort is stable, so
    // jobs of equal cost keep the order of the sources.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const Job& a, const Job& b) { return a.cost > b.cost; });
    return jobs;
}

} // namespace bake
