// The small sources that are read almost as they stand: paths, screen filters and text files.

#include "tools/bake/recipes.hpp"
#include "tools/bake/toml_source.hpp"

namespace bake {

// Reads a path's settings and its points, of which there must be at least one.
void bakePath(Context& ctx, Output& out, const fs::path& rel) {
    TomlSource src(ctx.sources().full(rel), ctx.depend(rel).text);
    const auto& root = src.root();
    src.only(root, {"smooth", "closed", "precision", "points"});
    engine::PathInfo path;
    path.name = assetName(rel);
    path.smooth = src.boolean(root, "smooth").value_or(false);
    path.closed = src.boolean(root, "closed").value_or(false);
    path.precision = static_cast<int>(src.number(root, "precision").value_or(4));
    const auto* points = src.array(root, "points");
    if (!points || points->empty()) src.fail(1, "'points' is missing: [[x, y, speed], ...]");
    for (const auto& p : *points) {
        const auto* a = p.as_array();
        // Two numbers are asked for only when the point is an array of exactly two. Anything else
        // is held to three, so a point of four numbers or a bare number fails. [10, 20] is stored
        // with speed 100.
        const auto v =
            src.numbers(p, a && a->size() == 2 ? 2 : 3, "each point ([x, y] or [x, y, speed])");
        path.points.push_back({v[0], v[1], v.size() > 2 ? v[2] : 100});
    }
    out.add(std::move(path));
}

void bakeShader(Context& ctx, Output& out, const fs::path& rel) {
    // The filter itself is the renderer's, known by this name; the file says what it does.
    const auto& f = ctx.depend(rel);
    // Catches an empty file as well as one with nothing but spaces and line ends.
    if (f.text.find_first_not_of(" \t\r\n") == std::string::npos)
        fail(ctx.sources().full(rel), 0, "a screen filter's file says in words what it does");
    out.add(engine::ShaderInfo{assetName(rel), f.text});
}

// The asset keeps its full file name, extension included, where paths and filters use the stem.
void bakeText(Context& ctx, Output& out, const fs::path& rel) {
    const auto& f = ctx.depend(rel);
    const auto lines = splitLines(f.text);
    // U+FFFD is taken as the sign of bytes that did not decode, so a file that really contains
    // that character is refused too. Lines are counted from 1 in the message.
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (char32_t c : decodeUtf8(lines[i]))
            if (c == 0xFFFD)
                fail(ctx.sources().full(rel), static_cast<int>(i) + 1, "this line is not UTF-8");
    out.add(engine::TextFileInfo{rel.filename().string(), lines});
}

} // namespace bake
