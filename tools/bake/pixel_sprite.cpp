// Pixel sprites: frames drawn as grids of palette letters.

#include "tools/bake/recipes.hpp"
#include "tools/bake/sprite_shape.hpp"
#include "tools/bake/toml_source.hpp"

#include <fmt/format.h>

namespace bake {

// The stem drops only the last extension: "a/owl.toml" gives "owl", and "a/owl.big.toml" gives
// "owl.big".
std::string assetName(const fs::path& rel) { return rel.stem().string(); }

// Checks the source and fills one SpriteData, which moves into out at the end. Frames are read
// before the shape because shapeFromPixels is handed the sprite with its pixels in place.
void bakePixelSprite(Context& ctx, Output& out, const fs::path& rel) {
    const auto& file = ctx.depend(rel);
    const auto& pal = ctx.palette();
    TomlSource src(ctx.sources().full(rel), file.text);
    const auto& root = src.root();
    src.only(root, {"origin", "pixel", "shape", "frames"});

    engine::SpriteData sprite;
    auto& info = sprite.info;
    info.name = assetName(rel);

    const auto* frames = src.array(root, "frames");
    if (!frames || frames->empty()) src.fail(1, "'frames' is missing: a sprite needs one frame");
    for (const auto& node : *frames) {
        const auto [rows, first] = src.grid(node);
        if (rows.empty()) src.fail(first, "a frame has no rows");
        const int width = static_cast<int>(rows[0].size());
        const int height = static_cast<int>(rows.size());
        // The first frame sets the sprite's size, and later frames must match it.
        if (sprite.frames.empty()) {
            info.width = width;
            info.height = height;
        } else if (width != info.width || height != info.height) {
            src.fail(first, fmt::format("this frame is {} x {}; the first one is {} x {}", width,
                                        height, info.width, info.height));
        }
        auto& pixels = sprite.frames.emplace_back();
        // Pixels lie row by row with no padding: in a frame 3 wide, column 1 of row 2 is entry 2 *
        // 3 + 1 = 7.
        pixels.reserve(static_cast<std::size_t>(width * height));
        for (int y = 0; y < height; ++y) {
            const auto& row = rows[static_cast<std::size_t>(y)];
            // The width came from row 0, so this check must come before the loop over x, which
            // indexes the row up to that width.
            if (static_cast<int>(row.size()) != width)
                src.fail(first + y, fmt::format("this row is {} wide; the frame's first row is {}",
                                                row.size(), width));
            for (int x = 0; x < width; ++x) {
                auto it = pal.index.find(row[static_cast<std::size_t>(x)]);
                if (it == pal.index.end())
                    src.fail(first + y, fmt::format("'{}' (column {}) is not a palette letter",
                                                    row[static_cast<std::size_t>(x)], x + 1));
                // The palette index is stored, not the letter.
                pixels.push_back(it->second);
            }
        }
    }
    info.frames = static_cast<int>(sprite.frames.size());

    if (const auto* origin = root.get("origin")) {
        const auto o = src.numbers(*origin, 2, "'origin'");
        info.originX = static_cast<float>(o[0]);
        info.originY = static_cast<float>(o[1]);
    }
    info.pixelSize = static_cast<float>(src.number(root, "pixel").value_or(1));
    // A missing key gave 1 and passed, so when this test fails the key is there and the
    // dereference holds.
    if (info.pixelSize <= 0) src.fail(*root.get("pixel"), "'pixel' must be above 0");

    const auto* shape = root.get("shape");
    // Leaving 'shape' out means the same as "box".
    if (!shape || (shape->is_string() && shape->as_string()->get() == "box")) {
        shapeFromPixels(sprite, engine::ShapeKind::box);
    } else if (shape->is_string() && shape->as_string()->get() == "mask") {
        shapeFromPixels(sprite, engine::ShapeKind::mask);
    } else if (shape->is_array()) {
        const auto b = src.numbers(*shape, 4, "'shape'");
        info.shape = engine::ShapeKind::box;
        // The casts cut fractions off before the edges are compared: 7.9 becomes 7. Equal edges
        // pass.
        info.box = {static_cast<int>(b[0]), static_cast<int>(b[1]), static_cast<int>(b[2]),
                    static_cast<int>(b[3])};
        if (info.box.right < info.box.left || info.box.bottom < info.box.top)
            src.fail(*shape, "the shape's right and bottom must not be before its left and top");
    } else {
        src.fail(*shape, R"('shape' is "box", "mask" or [left, top, right, bottom])");
    }
    out.add(std::move(sprite));
}

} // namespace bake
