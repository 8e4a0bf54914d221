// Fonts: our own bitmap fonts drawn as grids, and TrueType fonts rasterised at one size with only
// the letters the game's text needs. Either way the letters' pictures go into one atlas sprite.

#include "tools/bake/recipes.hpp"
#include "tools/bake/sprite_shape.hpp"
#include "tools/bake/toml_source.hpp"

#include <fmt/format.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

namespace bake {

namespace {

/// Width of a font's atlas; letters are laid on shelves across it.
constexpr int atlasWidth = 1024;
/// Pixels of a rasterised letter at least this covered are ink; the rest is not. No smoothing.
constexpr int inkCover = 128;

/// A letter's picture before it goes into the atlas.
struct Letter {
    char32_t code = 0;
    int width = 0, height = 0;
    std::vector<std::uint8_t> ink; ///< 1 where the letter is drawn
    engine::Glyph glyph;           ///< advance and offsets; the atlas box is filled in later
};

// The palette's brightest colour: letters are drawn white and tinted by the code that draws them.
std::uint8_t inkIndex(const PaletteMap& pal) {
    std::uint8_t best = 1;
    int bestSum = -1;
    for (std::size_t i = 1; i < pal.palette.rgba.size(); ++i) {
        const auto c = pal.palette.rgba[i];
        const int sum = static_cast<int>((c & 0xff) + ((c >> 8) & 0xff) + ((c >> 16) & 0xff));
        if (sum > bestSum) best = static_cast<std::uint8_t>(i), bestSum = sum;
    }
    return best;
}

/// Leaves out the blank rows below a letter's ink and the blank columns right of it. Its
/// picture keeps its top left corner, so it is drawn where it was, over fewer pixels; a letter
/// with no ink at all (a space) keeps no picture.
void trimBlank(Letter& l) {
    int right = 0, bottom = 0;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x)
            if (l.ink[static_cast<std::size_t>(y * l.width + x)]) {
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    std::vector<std::uint8_t> ink;
    ink.reserve(static_cast<std::size_t>(right * bottom));
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < right; ++x)
            ink.push_back(l.ink[static_cast<std::size_t>(y * l.width + x)]);
    l.width = right;
    l.height = bottom;
    l.ink = std::move(ink);
}

// Shelves, tallest letters first, one pixel apart so no letter bleeds into the next.
engine::SpriteData packAtlas(std::vector<Letter>& letters, std::string name, float pixel,
                             std::uint8_t ink) {
    std::vector<Letter*> order;
    for (auto& l : letters) order.push_back(&l);
    std::stable_sort(order.begin(), order.end(),
                     [](auto* a, auto* b) { return a->height > b->height; });
    int x = 0, y = 0, shelf = 0, width = 1;
    for (auto* l : order) {
        if (x + l->width > atlasWidth) x = 0, y += shelf + 1, shelf = 0;
        l->glyph.atlasX = x;
        l->glyph.atlasY = y;
        l->glyph.width = l->width;
        l->glyph.height = l->height;
        x += l->width + 1;
        shelf = std::max(shelf, l->height);
        width = std::max(width, x);
    }
    engine::SpriteData atlas;
    atlas.info.name = std::move(name);
    atlas.info.width = std::min(width, atlasWidth);
    atlas.info.height = std::max(1, y + shelf);
    atlas.info.pixelSize = pixel;
    auto& px = atlas.frames.emplace_back(
        static_cast<std::size_t>(atlas.info.width * atlas.info.height), 0);
    for (const auto& l : letters)
        for (int j = 0; j < l.height; ++j)
            for (int i = 0; i < l.width; ++i)
                if (l.ink[static_cast<std::size_t>(j * l.width + i)])
                    px[static_cast<std::size_t>((l.glyph.atlasY + j) * atlas.info.width +
                                                l.glyph.atlasX + i)] = ink;
    shapeFromPixels(atlas, engine::ShapeKind::box);
    return atlas;
}

std::vector<Letter> bitmapLetters(const TomlSource& src, const toml::table& root, float pixel) {
    const auto* cellNode = root.get("cell");
    if (!cellNode) src.fail(1, "a bitmap font needs 'cell' = [width, height] in font pixels");
    const auto cell = src.numbers(*cellNode, 2, "'cell'");
    const int cw = static_cast<int>(cell[0]), ch = static_cast<int>(cell[1]);
    const double advance = src.number(root, "advance").value_or(cw);
    const auto* glyphs = src.table(root, "glyphs");
    if (!glyphs || glyphs->empty()) src.fail(1, "a bitmap font needs [glyphs]");
    std::vector<Letter> letters;
    for (const auto& [key, value] : *glyphs) {
        const auto code = decodeUtf8(key.str());
        if (code.size() != 1) src.fail(value, fmt::format("'{}' must be one letter", key.str()));
        const auto [rows, first] = src.grid(value);
        if (static_cast<int>(rows.size()) != ch)
            src.fail(first,
                     fmt::format("'{}' has {} rows; a cell has {}", key.str(), rows.size(), ch));
        Letter l;
        l.code = code[0];
        l.width = cw;
        l.height = ch;
        for (int y = 0; y < ch; ++y) {
            const auto& row = rows[static_cast<std::size_t>(y)];
            if (static_cast<int>(row.size()) != cw)
                src.fail(first + y,
                         fmt::format("this row is {} wide; a cell is {}", row.size(), cw));
            for (char c : row) l.ink.push_back(c == '.' || c == ' ' ? 0 : 1);
        }
        l.glyph.advance = static_cast<int>(std::lround(advance * static_cast<double>(pixel)));
        letters.push_back(std::move(l));
    }
    return letters;
}

/// Thickens a letter's strokes: each inked pixel also inks the `by` pixels to its right and
/// the one below, as a bold face's strokes are wider than they are tall.
void embolden(Letter& l, int by) {
    if (by <= 0 || l.width == 0 || l.height == 0) return;
    const int w = l.width + by, h = l.height + 1;
    std::vector<std::uint8_t> ink(static_cast<std::size_t>(w * h), 0);
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            if (!l.ink[static_cast<std::size_t>(y * l.width + x)]) continue;
            for (int dy = 0; dy <= 1; ++dy)
                for (int dx = 0; dx <= by; ++dx)
                    ink[static_cast<std::size_t>((y + dy) * w + x + dx)] = 1;
        }
    l.width = w;
    l.height = h;
    l.ink = std::move(ink);
}

std::vector<Letter> trueTypeLetters(Context& ctx, const TomlSource& src, const toml::table& root,
                                    int lineHeight) {
    const auto where = src.needString(root, "ttf");
    const int line = TomlSource::lineOf(*root.get("ttf"));
    // A system font by its full path, or one of ours beside the font's source.
    std::string bytes;
    if (fs::path(where).is_absolute()) {
        bytes = ctx.external(where, src.file(), line);
    } else {
        const auto rel = (fs::relative(src.file(), ctx.sources().root()).parent_path() / where)
                             .lexically_normal();
        bytes = ctx.depend(rel, src.file(), line).text;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    stbtt_fontinfo font;
    if (stbtt_GetFontOffsetForIndex(data, 0) < 0 ||
        !stbtt_InitFont(&font, data, stbtt_GetFontOffsetForIndex(data, 0)))
        src.fail(line, fmt::format("{} is not a TrueType font", where));
    const double size = src.needNumber(root, "size");
    if (size <= 0) src.fail(*root.get("size"), "'size' is pixels above 0");
    const auto chars = src.needString(root, "chars");
    if (chars != "text")
        src.fail(*root.get("chars"),
                 R"('chars' is "text": the letters of every text file and ASCII)");

    const auto bold = static_cast<int>(src.number(root, "bold").value_or(0));
    if (bold < 0 || bold > 8) src.fail(*root.get("bold"), "'bold' is 0 to 8 pixels");
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, static_cast<float>(size));
    int ascent = 0, descent = 0, gapUnused = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gapUnused);
    // The letters sit in the middle of the line.
    const double fontHeight = (ascent - descent) * static_cast<double>(scale);
    const int baseline = static_cast<int>(
        std::lround((lineHeight - fontHeight) / 2 + ascent * static_cast<double>(scale)));

    std::vector<Letter> letters;
    for (char32_t c : ctx.characters()) {
        const int glyph = stbtt_FindGlyphIndex(&font, static_cast<int>(c));
        // A letter the font lacks is left out; the data check names the lines that need it.
        if (glyph == 0 && c != U' ') continue;
        Letter l;
        l.code = c;
        int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphHMetrics(&font, glyph, &advance, &bearing);
        stbtt_GetGlyphBitmapBox(&font, glyph, scale, scale, &x0, &y0, &x1, &y1);
        l.width = std::max(0, x1 - x0);
        l.height = std::max(0, y1 - y0);
        std::vector<unsigned char> cover(static_cast<std::size_t>(l.width * l.height));
        if (!cover.empty())
            stbtt_MakeGlyphBitmap(&font, cover.data(), l.width, l.height, l.width, scale, scale,
                                  glyph);
        for (auto v : cover) l.ink.push_back(v >= inkCover ? 1 : 0);
        embolden(l, bold);
        l.glyph.advance = static_cast<int>(std::lround(advance * static_cast<double>(scale)));
        l.glyph.offsetX = x0;
        l.glyph.offsetY = baseline + y0;
        letters.push_back(std::move(l));
    }
    return letters;
}

} // namespace

void bakeFont(Context& ctx, Output& out, const fs::path& rel) {
    TomlSource src(ctx.sources().full(rel), ctx.depend(rel).text);
    const auto& root = src.root();
    const bool trueType = root.contains("ttf");
    if (trueType)
        src.only(root, {"ttf", "size", "line", "chars", "language", "bold"});
    else
        src.only(root, {"cell", "pixel", "advance", "line", "glyphs", "language"});

    const float pixel = trueType ? 1.0f : static_cast<float>(src.number(root, "pixel").value_or(1));
    if (pixel <= 0) src.fail(*root.get("pixel"), "'pixel' must be above 0");
    const double line = src.needNumber(root, "line");
    const int lineHeight = static_cast<int>(std::lround(line * static_cast<double>(pixel)));
    auto letters =
        trueType ? trueTypeLetters(ctx, src, root, lineHeight) : bitmapLetters(src, root, pixel);
    // Every font can leave a space between words.
    if (std::none_of(letters.begin(), letters.end(),
                     [](const Letter& l) { return l.code == U' '; })) {
        Letter space;
        space.code = U' ';
        space.glyph.advance = letters.empty() ? lineHeight / 2 : letters.front().glyph.advance;
        letters.push_back(std::move(space));
    }

    for (auto& l : letters) trimBlank(l);

    engine::FontInfo font;
    font.name = assetName(rel);
    font.lineHeight = lineHeight;
    font.atlas = "spr_" + font.name;
    font.atlasPixel = pixel;
    auto atlas = packAtlas(letters, font.atlas, pixel, inkIndex(ctx.palette()));
    for (const auto& l : letters) font.glyphs[l.code] = l.glyph;
    out.add(std::move(atlas), false).extras["atlasOf"] = font.name;
    auto& listed = out.add(std::move(font));
    if (auto lang = src.string(root, "language")) {
        if (*lang != "en" && *lang != "jp")
            src.fail(*root.get("language"), R"('language' is "en" or "jp")");
        listed.extras["language"] = *lang;
    }
}

} // namespace bake
