#include "platform/renderer.hpp"

#include "engine/text.hpp"
#include "platform/screen_filter.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC // ours alone: another part of the game may carry its own copy
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wshadow"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <optional>
#include <unordered_map>

namespace platform {

using engine::canvasHeight;
using engine::canvasWidth;

CanvasPlacement placeCanvas(int windowWidth, int windowHeight, engine::FitMode fit) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    if (fit == engine::FitMode::stretch) return {0, 0, windowWidth, windowHeight};
    const double scale = std::min(static_cast<double>(windowWidth) / canvasWidth,
                                  static_cast<double>(windowHeight) / canvasHeight);
    const int w = std::max(1, static_cast<int>(std::lround(canvasWidth * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(canvasHeight * scale)));
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

namespace {

// How a picture is laid down. Each quad covers the pixels whose point falls inside it, its
// corners first brought to a 256th of a pixel of the canvas it is drawn in; a point on its
// edge goes to the quad whose inside lies right of or below it, as the picture has always been
// drawn. Each pixel shows the texel at the floor of its texture coordinate there, a 64th of a
// texel on (so that a point on the edge between two art pixels takes the one right of or below
// it). Its colour is the texel's times the quad's, each channel a fraction of 255, its colour
// then times its opacity, rounded to 8 bits; and blended in 8 bits with what lies beneath.

/// Sub-pixel steps a pixel, to which the corners of a quad are brought.
constexpr int subPixel = 256;
/// A 64th of a texel on: see above.
constexpr double texelNudge = 1.0 / 64;

/// Pictures are kept once drawn. A long play sees far more of them than it needs at once, so
/// past this many bytes of them they are all let go and made again as they are drawn.
constexpr std::size_t keptBudget = std::size_t{32} << 20;
constexpr int maxTiles = 20000;
/// Canvas pixels added round what changed, beyond the rounding at a quad's edges.
constexpr int changedMargin = 2;
/// What changed is drawn again in at most this many boxes, each of which costs a pass over the
/// picture's draws; past this many changed quads, in one box round them all.
constexpr std::size_t mostChangedBoxes = 4, mostChangedQuads = 64;

/// A colour of the pack (red in the low byte) and an opacity, as a quad carries them.
std::uint32_t packColour(engine::Colour c, double alpha) {
    const auto a = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    return (c & 0xFFFFFFu) | (a << 24);
}

/// The canvas's word (blue in the low byte) of the pack's colour, opaque.
std::uint32_t canvasWord(engine::Colour c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

/// a * b / 255, rounded, as the blend works it out in 8 bits.
inline std::uint32_t times(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t x = a * b;
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

/// A texel's colour (red in the low byte) times a quad's, its colour times its opacity: the
/// source of the blend, blue in the low byte, 8 bits a channel.
std::uint32_t premultiplied(std::uint32_t texel, std::uint32_t tint) {
    const auto f = [](std::uint32_t c, int shift) {
        return static_cast<float>((c >> shift) & 0xFFu) / 255.0f;
    };
    const float a = f(texel, 24) * f(tint, 24);
    const auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    const std::uint32_t r = byte(f(texel, 0) * f(tint, 0) * a);
    const std::uint32_t g = byte(f(texel, 8) * f(tint, 8) * a);
    const std::uint32_t b = byte(f(texel, 16) * f(tint, 16) * a);
    return (byte(a) << 24) | (r << 16) | (g << 8) | b;
}

/// The source `s` (premultiplied) blended over the canvas's `d`, which stays opaque.
template <engine::Blend blend> inline std::uint32_t blended(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t sa = s >> 24;
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t sc = (s >> shift) & 0xFFu, dc = (d >> shift) & 0xFFu;
        std::uint32_t c = 0;
        if constexpr (blend == engine::Blend::normal)
            c = sc + times(dc, 255 - sa);
        else if constexpr (blend == engine::Blend::additive)
            c = sc + dc;
        else
            c = sc + times(dc, 255 - sc);
        out |= std::min(c, 255u) << shift;
    }
    return out;
}

/// A picture as the pack holds it: a byte of palette index a pixel (0, and any past the
/// palette, clear); or colours, red in the low byte, for the few made here (stripes laid
/// together). Each made has its own serial, so that one let go and made again is not taken for
/// the old.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> indices;
    std::vector<std::uint32_t> colours;
    bool repeats = false; ///< down its rows (a stripe column), else its edge rows go on
    std::uint64_t serial = 0;
    /// A kept or streamed frame is read where it has always lain: its first texel at sheetX,
    /// sheetY of a sheet sheetW by sheetH texels, its edge texels repeated once round it, and
    /// its texture coordinates measured across that sheet (see `sheetTexel`). 0 wide: it is
    /// read in its own pixels.
    int sheetX = 0, sheetY = 0, sheetW = 0, sheetH = 0;
    std::size_t bytes() const { return indices.size() + 4 * colours.size(); }
};

/// A picture and the part of it that is not wholly clear: clear pixels change nothing under
/// any blend, so drawing them is work spent for nothing.
struct TexRect {
    std::shared_ptr<const Pixels> pixels; ///< none: the solid white of the shapes
    int w = 0, h = 0;
    int seenLeft = 0, seenTop = 0, seenRight = 0, seenBottom = 0; ///< picture pixels, exclusive
    /// The seen part more closely, as rectangles of picture pixels that leave out the clear
    /// middle of a frame-shaped picture (a room's walls round its floor).
    std::vector<std::array<int, 4>> seen;
    bool opaque = false; ///< every pixel wholly solid

    bool empty() const { return seenRight <= seenLeft || seenBottom <= seenTop; }
    /// Narrows a rectangle of picture pixels to the part that is seen; false when none is.
    bool clip(double& u0, double& v0, double& u1, double& v1) const {
        u0 = std::max(u0, static_cast<double>(seenLeft));
        v0 = std::max(v0, static_cast<double>(seenTop));
        u1 = std::min(u1, static_cast<double>(seenRight));
        v1 = std::min(v1, static_cast<double>(seenBottom));
        return u1 > u0 && v1 > v0;
    }
};

struct Point {
    double x, y;
};

/// World to canvas for one view.
struct Xform {
    double sx = 1, sy = 1, ox = 0, oy = 0;
    Point apply(Point p) const { return {p.x * sx + ox, p.y * sy + oy}; }
};

struct Region {
    double left = 0, top = 0, right = canvasWidth, bottom = canvasHeight;
};

/// Art rows looked at together when the seen part of a picture is found, the narrowest clear
/// gap between two seen stretches of a band that is left out, and the most pieces a picture is
/// drawn in (past that, a scatter of dots is drawn as its box).
constexpr int seenBand = 8, seenGap = 8;
constexpr std::size_t mostSeenPieces = 48;

/// Finds the part of a picture that is not wholly clear: its box, and rectangles that leave out
/// the clear stretches of each band of rows.
void findSeen(TexRect& t, const std::vector<std::uint8_t>& indices,
              const std::array<std::uint32_t, 256>& colours, int w, int h) {
    const auto solid = [&](int x, int y) {
        return colours[indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                               static_cast<std::size_t>(x)]] >>
               24;
    };
    t.seen.clear();
    t.opaque = true;
    t.seenLeft = w;
    t.seenTop = h;
    t.seenRight = t.seenBottom = 0;
    std::vector<char> column(static_cast<std::size_t>(w));
    for (int bandTop = 0; bandTop < h; bandTop += seenBand) {
        const int bandBottom = std::min(h, bandTop + seenBand);
        std::fill(column.begin(), column.end(), 0);
        int top = bandBottom, bottom = bandTop;
        for (int y = bandTop; y < bandBottom; ++y)
            for (int x = 0; x < w; ++x) {
                const auto a = solid(x, y);
                if (a != 255) t.opaque = false;
                if (!a) continue;
                column[static_cast<std::size_t>(x)] = 1;
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        if (bottom <= top) continue;
        // Stretches of seen columns, joined across gaps too narrow to be worth a quad.
        for (int x = 0; x < w;) {
            if (!column[static_cast<std::size_t>(x)]) {
                ++x;
                continue;
            }
            int end = x + 1, clear = 0;
            for (int k = end; k < w && clear < seenGap; ++k) {
                if (column[static_cast<std::size_t>(k)]) {
                    end = k + 1;
                    clear = 0;
                } else {
                    ++clear;
                }
            }
            t.seen.push_back({x, top, end, bottom});
            t.seenLeft = std::min(t.seenLeft, x);
            t.seenRight = std::max(t.seenRight, end);
            x = end;
        }
        t.seenTop = std::min(t.seenTop, top);
        t.seenBottom = std::max(t.seenBottom, bottom);
    }
    // Bands that are seen across the same columns are one rectangle.
    std::vector<std::array<int, 4>> joined;
    for (const auto& r : t.seen) {
        auto above = std::find_if(joined.rbegin(), joined.rend(), [&](const auto& j) {
            return j[0] == r[0] && j[2] == r[2] && j[3] == r[1];
        });
        if (above != joined.rend())
            (*above)[3] = r[3];
        else
            joined.push_back(r);
    }
    t.seen = std::move(joined);
    if (t.seen.size() > mostSeenPieces)
        t.seen = {{t.seenLeft, t.seenTop, t.seenRight, t.seenBottom}};
}

/// Whole canvas pixels, right and bottom exclusive.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

double area(const Rect& r) {
    return r.empty() ? 0.0 : static_cast<double>(r.right - r.left) * (r.bottom - r.top);
}

Rect within(const Rect& r, const Rect& clip) {
    return {std::max(r.left, clip.left), std::max(r.top, clip.top), std::min(r.right, clip.right),
            std::min(r.bottom, clip.bottom)};
}

/// Whether `r`, not empty, lies wholly in `over`.
bool inside(const Rect& r, const Rect& over) {
    return r.left >= over.left && r.top >= over.top && r.right <= over.right &&
           r.bottom <= over.bottom;
}

bool meet(const Rect& a, const Rect& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

/// The box round two rectangles, either of which may be empty.
Rect joined(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

/// A clip's pixels, as x, y, width and height.
Rect clipOf(const std::array<int, 4>& s) { return {s[0], s[1], s[0] + s[2], s[1] + s[3]}; }

/// Every pixel whose centre may fall in the box (more than do).
Rect reachOf(double minX, double minY, double maxX, double maxY) {
    return {static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
            static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY))};
}

/// Whether four corners make a rectangle upright on the canvas, its first side across.
bool upright(const std::array<float, 4>& x, const std::array<float, 4>& y) {
    return y[0] == y[1] && x[1] == x[2] && y[2] == y[3] && x[3] == x[0];
}

/// The pixels that a port touches at all: the clip of what is drawn through it.
Rect scissorOf(double x, double y, double w, double h) {
    const auto at = [](double v, int most, bool up) {
        return std::clamp(static_cast<int>(up ? std::ceil(v) : std::floor(v)), 0, most);
    };
    return {at(x, canvasWidth, false), at(y, canvasHeight, false), at(x + w, canvasWidth, true),
            at(y + h, canvasHeight, true)};
}

/// The pixels the canvas is drawn in: its own 1920 x 1080, or fewer where the window shows it
/// smaller. Its picture is laid down in the canvas's own coordinates either way, and one point
/// of each drawn pixel is taken: drawn smaller, a pixel is what the canvas would hold at
/// (p + 0.5) * 1920 / width, a point within the very canvas pixel that the window showed there
/// when it was given the whole canvas.
struct CanvasSize {
    int width = canvasWidth, height = canvasHeight;
    bool whole() const { return width == canvasWidth && height == canvasHeight; }
    bool operator==(const CanvasSize&) const = default;
};

/// The canvas drawn for a window that shows it at `at`: a pixel for each the window shows
/// where it shows fewer than the canvas holds, else the canvas's own.
CanvasSize drawnFor(const CanvasPlacement& at) {
    if (at.width <= 0 || at.height <= 0) return {};
    return {std::min(at.width, canvasWidth), std::min(at.height, canvasHeight)};
}

/// The first of `drawn` pixels across the canvas's `whole` whose point lies at or past the
/// canvas's pixel edge `edge`: a clip cut there takes, drawn smaller, the very pixels whose
/// canvas pixels it took.
int drawnEdge(int edge, int drawn, int whole) {
    if (drawn == whole) return edge;
    // (p + 0.5) * whole / drawn >= edge
    const long long over = 2LL * edge * drawn - whole;
    if (over <= 0) return 0;
    return static_cast<int>(std::min<long long>((over + 2LL * whole - 1) / (2LL * whole), drawn));
}

/// A clip of the canvas as the pixels of a canvas drawn at `size`.
Rect drawnClip(const Rect& r, CanvasSize size) {
    return {drawnEdge(r.left, size.width, canvasWidth), drawnEdge(r.top, size.height, canvasHeight),
            drawnEdge(r.right, size.width, canvasWidth),
            drawnEdge(r.bottom, size.height, canvasHeight)};
}

/// How far inside a canvas pixel's edges a point of it may be drawn: at its centre in a canvas
/// of its own size, anywhere in it in a smaller one (by a little less than the corners'
/// rounding, at the closest; a quarter of a pixel at 1280 x 720).
double pointInset(bool smaller) { return smaller ? 1.0 / 64 : 0.5 - 1.0 / 16; }

/// Drawn smaller, the canvas pixels across `whole` from `from` to `to` that only drawn points
/// inside the span [from, to) fall in, by a margin that the rounding of the span's edges cannot
/// cross: a canvas pixel holds one drawn point at most, or none.
std::pair<int, int> drawnWithin(double from, double to, int drawn, int whole) {
    const double step = static_cast<double>(whole) / drawn; // canvas pixels a drawn one
    const double margin = step / 128;
    // The first and last drawn points inside, and the canvas pixels of the points beside them.
    const double first = std::ceil((from + margin) / step - 0.5);
    const double last = std::floor((to - margin) / step - 0.5);
    if (last < first) return {0, 0};
    const auto pixelOf = [&](double point) {
        return std::clamp(static_cast<int>(std::floor((point + 0.5) * step)), -1, whole);
    };
    return {std::clamp(pixelOf(first - 1) + 1, 0, whole), std::clamp(pixelOf(last + 1), 0, whole)};
}

/// The pixels that a view's opaque ground surely covers: those whose drawn points lie in its
/// port (their centres, or drawn smaller the one point of each that is drawn, if any). A point
/// that lies on an edge is left to the view beneath: rounding may put it either side.
Rect coveredBy(const engine::View& v, CanvasSize drawn) {
    if (!drawn.whole()) {
        const auto [left, right] =
            drawnWithin(v.portX, v.portX + v.portWidth, drawn.width, canvasWidth);
        const auto [top, bottom] =
            drawnWithin(v.portY, v.portY + v.portHeight, drawn.height, canvasHeight);
        return {left, top, right, bottom};
    }
    constexpr double margin = 1e-6;
    const auto at = [](double edge, int most) {
        return std::clamp(static_cast<int>(std::ceil(edge)), 0, most);
    };
    return {at(v.portX - 0.5 + margin, canvasWidth), at(v.portY - 0.5 + margin, canvasHeight),
            at(v.portX + v.portWidth - 0.5 - margin, canvasWidth),
            at(v.portY + v.portHeight - 0.5 - margin, canvasHeight)};
}

/// What is left of the rectangles once a hole is cut out of them.
std::vector<Rect> without(const std::vector<Rect>& rects, const Rect& hole) {
    std::vector<Rect> left;
    for (const Rect& r : rects) {
        const Rect cut{std::max(r.left, hole.left), std::max(r.top, hole.top),
                       std::min(r.right, hole.right), std::min(r.bottom, hole.bottom)};
        if (cut.empty()) {
            left.push_back(r);
            continue;
        }
        // Above and below the cut at full width, then beside it.
        for (const Rect& piece :
             {Rect{r.left, r.top, r.right, cut.top}, Rect{r.left, cut.bottom, r.right, r.bottom},
              Rect{r.left, cut.top, cut.left, cut.bottom},
              Rect{cut.right, cut.top, r.right, cut.bottom}})
            if (!piece.empty()) left.push_back(piece);
    }
    return left;
}

/// Whether an edge at `at` (canvas pixels) between art pixels of `size` canvas pixels keeps
/// clear of the pixels' centres by more than the corners' rounding and the nudge that settles
/// a centre on an edge, so that a quad may end there.
bool edgeClearOfCentres(double at, double size) {
    const double fraction = at - std::floor(at);
    return std::fabs(fraction - 0.5) > std::max(1.0 / 16, std::fabs(size) / 40);
}

/// Whether the edges at `first`, `first + step`, `first + 2 step`... (canvas pixels) all keep
/// clear of the pixels' centres, with room for the corners' rounding. A quad may then start or
/// end at any of them and still cover exactly the pixels it covered as part of a larger quad,
/// each showing the same art pixel.
bool clearOfCentres(double first, double step) {
    if (step == 0 || std::fabs(step - std::round(step)) > 1e-9) return false;
    const double fraction = first - std::floor(first);
    return std::fabs(fraction - 0.5) > 1.0 / 16;
}

/// Boxes round `rects`, at most `mostChangedBoxes` of them: those that meet are one, and then
/// the two whose box round both adds least, until few enough are left.
std::vector<Rect> fewBoxes(std::vector<Rect> rects) {
    if (rects.size() > mostChangedQuads) {
        Rect all;
        for (const Rect& r : rects) all = joined(all, r);
        return {all};
    }
    const auto joinAt = [&](std::size_t i, std::size_t j) {
        rects[i] = joined(rects[i], rects[j]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
    };
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < rects.size() && !again; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !again; ++j)
                if (!within(rects[i], rects[j]).empty() || inside(rects[i], rects[j]) ||
                    inside(rects[j], rects[i])) {
                    joinAt(i, j);
                    again = true;
                }
    }
    while (rects.size() > mostChangedBoxes) {
        std::size_t bestI = 0, bestJ = 1;
        double least = -1;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const double added =
                    area(joined(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (least < 0 || added < least) {
                    least = added;
                    bestI = i;
                    bestJ = j;
                }
            }
        joinAt(bestI, bestJ);
    }
    return rects;
}

/// One quad as it is laid down: its corners on the canvas, its texture coordinates there (the
/// picture's pixels; the canvas's own for a copy of it) and its colour, red in the low byte.
struct Quad {
    std::array<float, 4> x, y, u, v;
    std::uint32_t rgba;
};
static_assert(sizeof(Quad) == 17 * 4, "compared as bytes");

/// The canvas as one picture: its pixels, its size and the words from one row to the next.
struct Target {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    std::uint32_t& at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

} // namespace

struct Renderer::Impl {
    const engine::AssetCatalog& assets;
    engine::Log& log;

    /// The palette's colours by index, red in the low byte: 0, and past the palette, clear.
    std::array<std::uint32_t, 256> palette{};
    std::uint64_t serials = 0;
    std::shared_ptr<Pixels> made(int w, int h) {
        auto p = std::make_shared<Pixels>();
        p->width = w;
        p->height = h;
        p->serial = ++serials;
        return p;
    }

    /// The canvas, at the size it is drawn at, and the copy that a picture drawing the canvas
    /// back into itself reads.
    std::vector<std::uint32_t> canvas;
    CanvasSize drawnAt{0, 0};
    std::vector<std::uint32_t> copy;
    CanvasSize copySize{0, 0};
    /// The window's drawable size that the pictures are drawn for, once it is known.
    std::optional<std::pair<int, int>> windowSize;
    /// What the picture being laid down is drawn at.
    CanvasSize laidFor;

    engine::PostFilter filter; ///< of the last render
    /// The screen filters made, by the pack's shader; none held for a name the game has no
    /// filter of, which is shown plainly.
    std::unordered_map<std::uint64_t, std::unique_ptr<ScreenFilter>> filters;
    const ScreenFilter* filterNow = nullptr; ///< of the last render; none: shown plainly

    std::unordered_map<std::uint64_t, std::vector<TexRect>> frames; ///< by sprite, then frame
    /// Streamed frames, kept only while each render still draws them: a frame held for
    /// several pictures is read once, and a cinematic's frames go as it moves on.
    std::unordered_map<std::uint64_t, std::vector<TexRect>> streamed;
    std::unordered_map<const Pixels*, std::uint64_t> streamedDrawnIn; ///< the render
    std::uint64_t renders = 0;
    /// Stripe layers laid together, as one repeating column each: by the layers' pictures,
    /// frames and colours.
    std::map<std::vector<std::uint64_t>, std::shared_ptr<const Pixels>> stripes;
    TexRect white; ///< the solid shapes'

    /// One draw: a run of quads with the same picture, blend and clip; or, with no quads, the
    /// copy of the clip's pixels that a command drawing the canvas reads.
    struct Draw {
        std::shared_ptr<const Pixels> pixels; ///< none: solid, or the canvas's copy
        bool fromCanvas = false;
        engine::Blend blend = engine::Blend::normal;
        bool opaque = false; ///< drawn over what lies beneath without blending
        std::array<int, 4> scissor{};
        std::size_t first = 0, quads = 0;
        Rect box; ///< the canvas pixels its quads reach, within the clip
        double fill = 0;
        std::uint64_t serial() const { return pixels ? pixels->serial : fromCanvas ? ~0ull : 0; }

        /// Draws the same pixels as another, each from its own quads.
        bool same(const Draw& o) const {
            return serial() == o.serial() && blend == o.blend && opaque == o.opaque &&
                   scissor == o.scissor && quads == o.quads && first == o.first;
        }
    };
    std::vector<Quad> quads;        ///< the picture's, in drawing order
    std::vector<int> columnScratch; ///< a quad's texel columns, pixel by pixel
    /// The source colour of each palette index in the tint `tintedBy`, once `tinted`.
    std::array<std::uint32_t, 256> byIndex{};
    std::uint32_t tintedBy = 0;
    bool tinted = false;
    std::vector<Draw> draws;
    /// The last picture drawn into the canvas, as it was laid down: a picture laid down the
    /// same way again would leave every pixel of the canvas as it is, and is not drawn.
    std::vector<Draw> lastDraws;
    std::vector<Quad> lastQuads;
    std::optional<engine::Colour> lastBackground;
    bool canvasChanged = true; ///< since the window last showed it
    /// Where the canvas changed since the window last showed it, in boxes of canvas pixels;
    /// none held: anywhere.
    std::optional<std::vector<Rect>> changedSinceShown;
    bool canvasRedrawn = false; ///< by the last render
    /// What the filter makes of the canvas: the filter, and the values of it that it reads. A
    /// value it never reads changes nothing the player sees.
    struct FilterLook {
        const ScreenFilter* filter = nullptr;
        float strength = 0, time = 0;
        bool operator==(const FilterLook&) const = default;
    };
    FilterLook filterLook() const {
        return {filterNow, filterNow && filterNow->readsStrength() ? filter.strength : 0.0f,
                filterNow && filterNow->readsTime() ? filter.time : 0.0f};
    }
    std::optional<FilterLook> lastLook; ///< of the last render
    /// What the window was last given, as far as it decides what the window shows.
    struct Shown {
        int width = 0, height = 0;
        engine::FitMode fit = engine::FitMode::fit;
        FilterLook look;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> windowShows;
    /// The window's pixels, where the window does not hold them itself.
    std::vector<std::uint32_t> windowPixels;
    /// The pixels held elsewhere that the last present drew into.
    std::optional<Renderer::Into> outside;
    std::uint32_t* windowOut = nullptr; ///< the window's pixels, wherever they are
    Renderer::WindowPicture window;
    /// The canvas as the window last showed it, drawn at `shownAt`: where the canvas holds the
    /// same pixels again, however the picture was laid down, the window's are already right.
    std::vector<std::uint32_t> shownCanvas;
    CanvasSize shownAt{0, 0};
    enum class Tile : std::uint8_t { unseen, same, differs };
    std::vector<Tile> tilesSeen; ///< the canvas's tiles as the last present compared them
    /// Boxes of canvas pixels round the tiles of the canvas, within `where` (canvas pixels;
    /// none: anywhere), whose pixels differ from those the window shows; the shown canvas is
    /// brought up to them.
    std::vector<Rect> differingFromShown(const std::vector<Rect>* where);
    /// Brings the window's picture to the last one drawn, as `Renderer::present` says.
    const Renderer::WindowPicture* present(int drawableWidth, int drawableHeight);
    /// Brings the window's pixels to the last picture; over a window that shows the picture
    /// before it the same way (`sameWay`), only where the canvas's pixels differ from those it
    /// showed, looked for in `changed` (boxes of canvas pixels; none: anywhere). What is shown
    /// whole is kept to be looked at so the next time only with `keepShown`.
    void show(int drawableWidth, int drawableHeight, bool sameWay, const std::vector<Rect>* changed,
              bool keepShown);
    /// Writes the window's pixels in `box` (window pixels) from the canvas, filtered.
    void showBox(const CanvasPlacement& at, const Rect& box);
    /// Whether the canvas holds the last picture laid down, drawn whole at its size.
    bool canvasHoldsLast = false;

    std::shared_ptr<const Pixels> batchPixels;
    bool batchFromCanvas = false;
    engine::Blend batchBlend = engine::Blend::normal;
    bool batchOpaque = false;
    std::size_t batchFirst = 0; ///< the first quad of the run not yet closed into a draw
    Rect batchBox{canvasWidth, canvasHeight, 0, 0};
    double batchFill = 0;
    std::array<int, 4> scissor{0, 0, canvasWidth, canvasHeight};
    Xform xform;
    Region region; ///< the view's region of the world, for culling and tiles
    Region port;   ///< on the canvas
    Counts counts, lastCounts;
    Renderer::Tally tally;
    bool changeUnshown = false; ///< a changed picture is laid that no present has shown yet
    engine::FitMode fit = engine::FitMode::fit;
    /// The room whose pictures are held, as the last room change made them ready.
    const engine::RoomInfo* preparedRoom = nullptr;

    Impl(const engine::AssetCatalog& a, engine::Log& l) : assets(a), log(l) {
        const auto& rgba = assets.palette().rgba;
        for (std::size_t i = 1; i < std::min<std::size_t>(rgba.size(), palette.size()); ++i)
            palette[i] = rgba[i];
        white.w = white.h = white.seenRight = white.seenBottom = 1;
        white.seen = {{0, 0, 1, 1}};
        white.opaque = true;
    }

    /// Forgets every kept picture; each is made again when next drawn.
    void dropPictures() {
        frames.clear();
        stripes.clear();
        shelves = {};
    }
    /// Where the kept frames lie, in the order they are made since the last were let go: on
    /// sheets 2048 texels across, shelf by shelf, after the solid white's 6 texels.
    struct Shelves {
        int x = 6, y = 0, tall = 6, height = 128; ///< the shelf being filled, and its sheet's
    } shelves;
    void shelve(Pixels& p, bool kept);
    std::size_t keptBytes() const {
        std::size_t bytes = 0;
        for (const auto* table : {&frames, &streamed})
            for (const auto& [id, slots] : *table)
                for (const TexRect& t : slots)
                    if (t.pixels) bytes += t.pixels->bytes();
        for (const auto& [key, column] : stripes) bytes += column->bytes();
        return bytes;
    }
    void keepToBudget() {
        if (keptBytes() > keptBudget) dropPictures();
    }
    /// Lets go of the streamed frames that the last render did not draw.
    void dropUnshownFrames();
    const TexRect* frameTexture(engine::SpriteId id, const engine::SpriteInfo& info, int frame);

    // ---- the batch ----------------------------------------------------------------------
    /// Closes the run of quads laid down so far into one draw.
    void flush();
    /// Draws the picture laid down over the room's colour, or only where it changed.
    void submit(engine::Colour background);
    void endPicture();
    /// The canvas pixels that may differ between the last picture laid down and this one, each
    /// drawn whole over the same ground, as a few boxes: round the quads that are not in a run
    /// that both pictures begin or end with. None when a picture copies the canvas, whose pixels
    /// then hang on others.
    std::optional<std::vector<Rect>> changedSinceLast() const;
    /// Makes the canvas hold `size` pixels; what it held is gone.
    void resizeCanvas(CanvasSize size);
    /// Draws the last picture laid down again, whole, into a canvas of `size`.
    void redrawAt(CanvasSize size);
    /// Draws laid-down draws into the canvas, over the room's colour; with `within`, only its
    /// pixels (canvas pixels).
    void drawLaid(const std::vector<Draw>& laid, const std::vector<Quad>& at,
                  engine::Colour background, const Rect* within);
    void rasterise(const Draw& d, const Quad& q, const Rect& clip);
    template <engine::Blend blend>
    void rasteriseAs(const Draw& d, const Quad& q, const Rect& clip, bool opaque);
    void quad(const std::array<Point, 4>& canvasCorners, const TexRect& t, double u0, double v0,
              double u1, double v1, std::uint32_t rgba, engine::Blend blend,
              bool fromCanvas = false);
    // ---- what a picture hides -----------------------------------------------------------
    // A large opaque rectangle (a curtain over a reveal, a box over the room) takes away the
    // quads laid before it that it leaves no pixel of, and one in the room's own colour laid
    // over canvas that nothing has reached yet is not drawn at all: the canvas holds that
    // colour there as it is cleared. The picture's pixels are the same either way.
    engine::Colour roomColour = 0; ///< the colour the canvas is cleared to
    /// Takes away the quads laid so far that leave no pixel outside `over`.
    void hideBeneath(const Rect& over);
    /// Whether a quad laid so far may reach a pixel of `r`.
    bool anyReaches(const Rect& r) const;
    void worldQuad(const std::array<Point, 4>& worldCorners, const TexRect& t, double u0, double v0,
                   double u1, double v1, std::uint32_t rgba, engine::Blend blend);
    void solid(const std::array<Point, 4>& worldCorners, std::uint32_t rgba);

    // ---- commands -----------------------------------------------------------------------
    void draw(const engine::DrawCommand& command);
    /// Where a sprite's picture goes: its seen pieces and, for a layer, its repeats.
    struct SpriteLayout {
        const TexRect* tex = nullptr;
        bool drawn = false, tiled = false, exactX = false;
        double left = 0, top = 0, width = 0, height = 0; ///< the part drawn, art pixels
        double kx = 1, ky = 1, cs = 1, sn = 0, fromX = 0, fromY = 0, x = 0, y = 0;
        std::vector<std::array<double, 4>> pieces; ///< art-pixel rectangles to draw
        Region area;                               ///< where the repeats may lie
        double tw = 0, th = 0, x0 = 0, y0 = 0, startX = 0, startY = 0, endX = 0, endY = 0;

        /// Counterclockwise on a screen whose y grows downward.
        Point place(double ax, double ay, double dx, double dy) const {
            const double lx = (fromX + ax) * kx, ly = (fromY + ay) * ky;
            return Point{x + dx + lx * cs + ly * sn, y + dy - lx * sn + ly * cs};
        }
    };
    SpriteLayout layout(const engine::DrawSprite& s);
    /// Whether a command leaves nothing beneath it to be seen in the clip: solid and over all of
    /// it, a sheet at full opacity or an opaque picture or layer, upright and seamless.
    bool hidesClip(const engine::DrawCommand& command);
    void draw(const engine::DrawSprite& s);
    void draw(const engine::DrawRect& r);
    void draw(const engine::DrawLine& l);
    void draw(const engine::DrawText& t);
    void draw(const engine::DrawCanvas& c);
    /// Draws the commands from `first` on, in order.
    void drawAll(const std::vector<engine::DrawCommand>& commands, std::size_t first);
    /// Two or more stripe layers in a row from `at` (pictures one pixel wide, repeated upright
    /// over the whole view on the same rows, as the scanlines are): drawn as one quad over a
    /// repeating column that holds them all laid together, each row as the layers leave it.
    /// Returns how many commands it drew, 0 when they are not such a run.
    std::size_t drawStripes(const std::vector<engine::DrawCommand>& commands, std::size_t at);
    std::shared_ptr<const Pixels>
    stripeColumn(const std::vector<const engine::DrawSprite*>& layers);
    void setView(const Xform& x, const Region& worldRegion, const Region& portRect);
    /// The filter of the pack's shader, made when first asked for; none: shown plainly.
    const ScreenFilter* filterFor(engine::ShaderId id);
};

void Renderer::Impl::dropUnshownFrames() {
    for (auto table = streamed.begin(); table != streamed.end();) {
        bool anyLeft = false;
        for (TexRect& slot : table->second) {
            if (!slot.pixels) continue;
            const auto drawn = streamedDrawnIn.find(slot.pixels.get());
            if (drawn != streamedDrawnIn.end() && drawn->second == renders) {
                anyLeft = true;
                continue;
            }
            if (drawn != streamedDrawnIn.end()) streamedDrawnIn.erase(drawn);
            slot = {};
        }
        table = anyLeft ? std::next(table) : streamed.erase(table);
    }
}

void Renderer::Impl::shelve(Pixels& p, bool kept) {
    constexpr int across = 2048, fullHeight = 1024;
    const int w = p.width + 2, h = p.height + 2;
    p.sheetX = p.sheetY = 1;
    p.sheetW = w;
    p.sheetH = h;
    // A streamed frame, or one too big for a sheet, lies on its own.
    Shelves& s = shelves;
    if (!kept || w > across || h > across) return;
    if (s.x + w > across) {
        s.y += s.tall;
        s.x = s.tall = 0;
    }
    if (s.y + h > std::max(s.height, fullHeight)) s = {0, 0, 0, 128};
    while (s.height < s.y + h) s.height *= 2;
    p.sheetX = s.x + 1;
    p.sheetY = s.y + 1;
    // The sheet's height is a power of two, which rounds its coordinates alike at any height.
    p.sheetW = p.sheetH = across;
    s.x += w;
    s.tall = std::max(s.tall, h);
}

const TexRect* Renderer::Impl::frameTexture(engine::SpriteId id, const engine::SpriteInfo& info,
                                            int frame) {
    if (info.width <= 0 || info.height <= 0 || info.frames <= 0) return nullptr;
    frame = ((frame % info.frames) + info.frames) % info.frames;
    auto& table = (info.streamed ? streamed : frames)[id.hash];
    if (table.empty()) table.resize(static_cast<std::size_t>(info.frames));
    auto& slot = table[static_cast<std::size_t>(frame)];
    if (slot.pixels) {
        if (info.streamed) streamedDrawnIn[slot.pixels.get()] = renders;
        return &slot;
    }

    const auto count = static_cast<std::size_t>(info.width) * info.height;
    const auto make = [&](TexRect& into, const std::vector<std::uint8_t>& indices) {
        if (indices.size() != count) return false;
        auto p = made(info.width, info.height);
        p->indices = indices;
        shelve(*p, !info.streamed);
        into.w = info.width;
        into.h = info.height;
        findSeen(into, p->indices, palette, info.width, info.height);
        into.pixels = std::move(p);
        if (info.streamed) streamedDrawnIn[into.pixels.get()] = renders;
        return true;
    };
    if (info.streamed) return make(slot, assets.framePixels(id, frame)) ? &slot : nullptr;
    // A kept picture's frames are all made from one reading of its file, which nobody keeps.
    const auto all = assets.allFramePixels(id);
    for (std::size_t f = 0; f < all.size() && f < table.size(); ++f)
        if (!table[f].pixels) make(table[f], all[f]);
    return slot.pixels ? &slot : nullptr;
}

void Renderer::Impl::flush() {
    if (quads.size() <= batchFirst) return;
    draws.push_back({batchPixels, batchFromCanvas, batchBlend, batchOpaque, scissor, batchFirst,
                     quads.size() - batchFirst, batchBox, batchFill});
    batchFirst = quads.size();
    batchBox = {canvasWidth, canvasHeight, 0, 0};
    batchFill = 0;
}

namespace {
/// The quad's pixels; empty when it covers none.
Rect reachOfQuad(const Quad& q, const Rect& clip) {
    const auto [minX, maxX] = std::minmax({q.x[0], q.x[1], q.x[2], q.x[3]});
    const auto [minY, maxY] = std::minmax({q.y[0], q.y[1], q.y[2], q.y[3]});
    if (minX == maxX || minY == maxY) return {};
    return within(reachOf(minX, minY, maxX, maxY), clip);
}
} // namespace

void Renderer::Impl::hideBeneath(const Rect& over) {
    const auto hideIn = [&](std::size_t first, std::size_t end, const std::array<int, 4>& s,
                            double& fill) {
        const Rect clip = clipOf(s);
        for (std::size_t q = first; q < end; ++q) {
            const Rect r = reachOfQuad(quads[q], clip);
            if (r.empty() || !inside(r, over)) continue;
            fill = std::max(0.0, fill - area(r));
            for (std::size_t k = 1; k < 4; ++k) {
                quads[q].x[k] = quads[q].x[0];
                quads[q].y[k] = quads[q].y[0];
            }
        }
    };
    for (Draw& d : draws)
        if (d.quads > 0 && meet(d.box, over)) hideIn(d.first, d.first + d.quads, d.scissor, d.fill);
    if (meet(batchBox, over)) hideIn(batchFirst, quads.size(), scissor, batchFill);
}

bool Renderer::Impl::anyReaches(const Rect& r) const {
    const auto reachesIn = [&](std::size_t first, std::size_t end, const std::array<int, 4>& s) {
        const Rect clip = clipOf(s);
        for (std::size_t q = first; q < end; ++q)
            if (meet(reachOfQuad(quads[q], clip), r)) return true;
        return false;
    };
    for (const Draw& d : draws)
        if (d.quads > 0 && meet(d.box, r) && reachesIn(d.first, d.first + d.quads, d.scissor))
            return true;
    return meet(batchBox, r) && reachesIn(batchFirst, quads.size(), scissor);
}

void Renderer::Impl::submit(engine::Colour background) {
    flush();
    bool same = lastBackground == background && lastDraws.size() == draws.size() &&
                lastQuads.size() == quads.size() &&
                (quads.empty() ||
                 std::memcmp(lastQuads.data(), quads.data(), quads.size() * sizeof(Quad)) == 0);
    for (std::size_t d = 0; same && d < draws.size(); ++d) same = draws[d].same(lastDraws[d]);
    if (same) {
        endPicture();
        return;
    }
    // Over the canvas as the last picture left it, only what may have changed is drawn again.
    const std::optional<std::vector<Rect>> changed =
        canvasHoldsLast && laidFor == drawnAt && lastBackground == background ? changedSinceLast()
                                                                              : std::nullopt;
    lastBackground = background;
    lastDraws = draws;
    lastQuads = quads;
    canvasChanged = true;
    canvasRedrawn = true;
    // Whichever fills fewer pixels: the whole picture, or what changed with its ground.
    double wholeFill = 0, changedFill = 0;
    if (changed) {
        for (const Draw& d : draws) wholeFill += d.fill;
        for (const Rect& box : *changed) {
            changedFill += area(box);
            for (const Draw& d : draws) changedFill += std::min(d.fill, area(within(d.box, box)));
        }
    }
    if (changed && (changed->empty() || changedFill < wholeFill)) {
        if (changedSinceShown)
            changedSinceShown->insert(changedSinceShown->end(), changed->begin(), changed->end());
        // Each box is laid again from its ground up, so where two overlap it is drawn the
        // same twice. The ground counts as the draw that it is, unlike a clear.
        for (const Rect& box : *changed) {
            counts.drawCalls += 1;
            counts.quads += 1;
            counts.fill += area(box);
            for (const Draw& d : draws) {
                const Rect cut = within(d.box, box);
                if (cut.empty()) continue;
                counts.drawCalls += 1;
                counts.quads += static_cast<int>(d.quads);
                counts.fill += std::min(d.fill, area(cut));
            }
            drawLaid(draws, quads, background, &box);
        }
        endPicture();
        return;
    }
    changedSinceShown.reset();
    resizeCanvas(laidFor);
    for (const Draw& d : draws) {
        if (d.quads == 0) continue;
        counts.drawCalls += 1;
        counts.quads += static_cast<int>(d.quads);
        counts.fill += d.fill;
    }
    drawLaid(draws, quads, background, nullptr);
    canvasHoldsLast = true;
    endPicture();
}

std::optional<std::vector<Rect>> Renderer::Impl::changedSinceLast() const {
    struct Laid {
        const Draw* draw;
        const Quad* quad;
    };
    const auto quadsOf = [](const std::vector<Draw>& laid, const std::vector<Quad>& at,
                            std::vector<Laid>& out) {
        for (const Draw& d : laid) {
            if (d.quads == 0) return false;
            for (std::size_t q = 0; q < d.quads; ++q) out.push_back({&d, &at[d.first + q]});
        }
        return true;
    };
    std::vector<Laid> before, now;
    if (!quadsOf(lastDraws, lastQuads, before) || !quadsOf(draws, quads, now)) return std::nullopt;
    const auto same = [](const Laid& a, const Laid& b) {
        const Draw &x = *a.draw, &y = *b.draw;
        return x.serial() == y.serial() && x.blend == y.blend && x.opaque == y.opaque &&
               x.scissor == y.scissor && std::memcmp(a.quad, b.quad, sizeof(Quad)) == 0;
    };
    const std::size_t most = std::min(before.size(), now.size());
    std::size_t first = 0, last = 0;
    while (first < most && same(before[first], now[first])) ++first;
    while (last < most - first &&
           same(before[before.size() - 1 - last], now[now.size() - 1 - last]))
        ++last;
    // A pixel that no quad between the two runs reaches is drawn by the same quads in the same
    // order in both pictures: those of the runs.
    std::vector<Rect> changed;
    for (const auto* laid : {&before, &now})
        for (std::size_t q = first; q + last < laid->size(); ++q) {
            const Rect r = reachOfQuad(*(*laid)[q].quad, clipOf((*laid)[q].draw->scissor));
            // Room for the rounding at the quad's edges.
            if (!r.empty())
                changed.push_back(within({r.left - changedMargin, r.top - changedMargin,
                                          r.right + changedMargin, r.bottom + changedMargin},
                                         {0, 0, canvasWidth, canvasHeight}));
        }
    return fewBoxes(std::move(changed));
}

void Renderer::Impl::resizeCanvas(CanvasSize size) {
    if (size == drawnAt) return;
    canvas.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height),
                  0xFF000000u);
    canvas.shrink_to_fit();
    drawnAt = size;
    changedSinceShown.reset();
    canvasHoldsLast = false;
}

void Renderer::Impl::redrawAt(CanvasSize size) {
    if (!lastBackground) return;
    resizeCanvas(size);
    drawLaid(lastDraws, lastQuads, *lastBackground, nullptr);
    canvasHoldsLast = true;
    canvasChanged = true;
    changedSinceShown.reset();
}

void Renderer::Impl::endPicture() {
    quads.clear();
    draws.clear();
    batchFirst = 0;
    batchPixels.reset();
    batchFromCanvas = false;
}

void Renderer::Impl::drawLaid(const std::vector<Draw>& laid, const std::vector<Quad>& at,
                              engine::Colour background, const Rect* within) {
    const Target target{canvas.data(), drawnAt.width, drawnAt.height};
    const Rect whole{0, 0, canvasWidth, canvasHeight};
    const Rect ground = drawnClip(within ? *within : whole, drawnAt);
    const std::uint32_t groundWord = canvasWord(background);
    for (int y = ground.top; y < ground.bottom; ++y)
        std::fill_n(&target.at(ground.left, y), ground.right - ground.left, groundWord);
    for (const Draw& d : laid) {
        Rect cut = clipOf(d.scissor);
        if (within) {
            cut = platform::within(cut, *within);
            if (cut.empty() || !meet(d.box, *within)) continue;
        }
        const Rect clip = drawnClip(cut, drawnAt);
        if (clip.empty()) continue;
        if (d.quads == 0) {
            // The copy holds as many pixels as the canvas; outside the clip, what it held.
            if (copySize != drawnAt) {
                copy.assign(canvas.size(), 0xFF000000u);
                copySize = drawnAt;
            }
            for (int y = clip.top; y < clip.bottom; ++y) {
                const auto row =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(drawnAt.width);
                std::copy_n(canvas.begin() + static_cast<std::ptrdiff_t>(
                                                 row + static_cast<std::size_t>(clip.left)),
                            clip.right - clip.left,
                            copy.begin() + static_cast<std::ptrdiff_t>(
                                               row + static_cast<std::size_t>(clip.left)));
            }
            continue;
        }
        for (std::size_t q = d.first; q < d.first + d.quads; ++q) rasterise(d, at[q], clip);
    }
}

namespace {
/// The first whole number at or past a / b, b > 0.
inline std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}
/// A corner's place on a canvas `drawn` pixels across `whole`, worked out as the pictures have
/// always been placed: in single precision, the canvas point first taken to -1 to 1 across the
/// canvas, each step rounded as it goes, and the last step, back to the drawn canvas's pixels,
/// its product and sum rounded once. Both the pixels a quad covers (`snapped`, the place brought
/// to the nearest sub-pixel step, halfway between two going to the even one) and the texture
/// coordinates measured from its corners take this one place: a corner rounded twice on that
/// last step can show or hide an edge's row, or read the art pixel across an edge.
inline float placed(float at, int drawn, int whole) {
    const float half = static_cast<float>(whole) / 2, drawnHalf = static_cast<float>(drawn) / 2;
    return std::fma(at / half - 1.0f, drawnHalf, drawnHalf);
}
inline std::int64_t snapped(float at, int drawn, int whole) {
    return static_cast<std::int64_t>(
        std::nearbyint(placed(at, drawn, whole) * static_cast<float>(subPixel)));
}

/// A texture coordinate over a triangle as the pictures have always read it: a plane over the
/// drawn canvas's pixels, read at pixel x, y as its value at pixel 0, 0 plus x times its step
/// across, that plus y times its step down, each product rounded only with its sum.
struct TexPlane {
    float dx = 0, dy = 0, at0 = 0;
    float at(int x, int y) const {
        return std::fma(dy, static_cast<float>(y), std::fma(dx, static_cast<float>(x), at0));
    }
};
/// The planes of a triangle's coordinates u and v, its corners placed at x, y on the drawn
/// canvas, first the corner they are measured from; worked out in single precision, each step
/// rounded as it goes, in this order.
std::array<TexPlane, 2> texPlanes(const std::array<float, 3>& x, const std::array<float, 3>& y,
                                  const std::array<float, 3>& u, const std::array<float, 3>& v) {
    const float dx01 = x[0] - x[1], dy01 = y[0] - y[1], dx20 = x[2] - x[0], dy20 = y[2] - y[0];
    const float perArea = 1.0f / (dx01 * dy20 - dy01 * dx20);
    const float dx01a = dx01 * perArea, dy01a = dy01 * perArea;
    const float dx20a = dx20 * perArea, dy20a = dy20 * perArea;
    // Pixel 0, 0 has its centre half a pixel in.
    const float x0 = x[0] - 0.5f, y0 = y[0] - 0.5f;
    const auto plane = [&](const std::array<float, 3>& a) {
        const float da01 = a[0] - a[1], da20 = a[2] - a[0];
        const float dx = da01 * dy20a - da20 * dy01a, dy = da20 * dx01a - da01 * dx20a;
        return TexPlane{dx, dy, a[0] - (dx * x0 + dy * y0)};
    };
    return {plane(u), plane(v)};
}
/// The planes of the triangle of quad corners `at`, whose corners are placed px, py and brought
/// to sx, sy sub-pixel steps: a triangle whose corners turn one way is measured from its first
/// corner, one whose corners turn the other from its second, its first then second.
std::array<TexPlane, 2> texPlanes(const Quad& q, std::array<int, 3> at,
                                  const std::array<float, 4>& px, const std::array<float, 4>& py,
                                  const std::array<std::int64_t, 4>& sx,
                                  const std::array<std::int64_t, 4>& sy) {
    const auto i = [&](int k) { return static_cast<std::size_t>(at[static_cast<std::size_t>(k)]); };
    const std::int64_t twice = (sx[i(1)] - sx[i(0)]) * (sy[i(2)] - sy[i(0)]) -
                               (sy[i(1)] - sy[i(0)]) * (sx[i(2)] - sx[i(0)]);
    if (twice > 0) std::swap(at[0], at[1]);
    std::array<float, 3> x{}, y{}, u{}, v{};
    for (int k = 0; k < 3; ++k) {
        const auto o = static_cast<std::size_t>(k);
        x[o] = px[i(k)];
        y[o] = py[i(k)];
        u[o] = q.u[i(k)];
        v[o] = q.v[i(k)];
    }
    return texPlanes(x, y, u, v);
}
/// The texel of a picture on a sheet at coordinate `at` across the sheet's `size` texels, the
/// picture's first at `first`, `most` its last: the texel at the floor, the sheet's own edge
/// texels going on past its edges, and the picture's edge texels round it.
inline int sheetTexel(float at, int size, int first, int most) {
    const float t = std::clamp(at * static_cast<float>(size), 0.0f, static_cast<float>(size - 1));
    return std::clamp(static_cast<int>(t) - first, 0, most);
}
/// The pixels p from `from` to `to` (sub-pixel steps) whose point p + 0.5 lies in [from, to).
inline std::pair<int, int> covered(std::int64_t from, std::int64_t to) {
    return {static_cast<int>(ceilDiv(from - subPixel / 2, subPixel)),
            static_cast<int>(ceilDiv(to - subPixel / 2, subPixel))};
}
} // namespace

void Renderer::Impl::rasterise(const Draw& d, const Quad& q, const Rect& clip) {
    if (d.opaque) return rasteriseAs<engine::Blend::normal>(d, q, clip, true);
    switch (d.blend) {
    case engine::Blend::normal:
        return rasteriseAs<engine::Blend::normal>(d, q, clip, false);
    case engine::Blend::additive:
        return rasteriseAs<engine::Blend::additive>(d, q, clip, false);
    case engine::Blend::screen:
        return rasteriseAs<engine::Blend::screen>(d, q, clip, false);
    }
}

template <engine::Blend blend>
void Renderer::Impl::rasteriseAs(const Draw& d, const Quad& q, const Rect& clip, bool opaque) {
    const int dw = drawnAt.width, dh = drawnAt.height;
    const Target target{canvas.data(), dw, dh};
    const Pixels* pic = d.pixels.get();
    // The source colour of each texel: a palette index's, a held colour's, or the copy's.
    std::array<std::array<std::uint32_t, 256>, 3> byChannel{};
    std::uint32_t solidSource = 0;
    int texW = 1, texH = 1;
    double scaleU = 1, scaleV = 1;
    bool repeats = false;
    if (d.fromCanvas) {
        texW = dw;
        texH = dh;
        scaleU = static_cast<double>(dw) / canvasWidth;
        scaleV = static_cast<double>(dh) / canvasHeight;
        // The copy is opaque: each channel is the tint's share of it, times the tint's opacity.
        for (std::uint32_t t = 0; t < 256; ++t) {
            const std::uint32_t s = premultiplied(0xFF000000u | t | (t << 8) | (t << 16), q.rgba);
            byChannel[0][t] = s & 0x00FF0000u;
            byChannel[1][t] = s & 0x0000FF00u;
            byChannel[2][t] = (s & 0xFFu) | (s & 0xFF000000u);
        }
    } else if (!pic) {
        solidSource = premultiplied(0xFFFFFFFFu, q.rgba);
    } else {
        texW = pic->width;
        texH = pic->height;
        repeats = pic->repeats;
        // The palette's colours in the quad's tint, kept for the quads after it in the same.
        if (!pic->indices.empty() && (!tinted || tintedBy != q.rgba)) {
            for (std::size_t i = 0; i < 256; ++i) byIndex[i] = premultiplied(palette[i], q.rgba);
            tinted = true;
            tintedBy = q.rgba;
        }
    }
    const auto source = [&](int tx, int ty) -> std::uint32_t {
        if (d.fromCanvas) {
            const std::uint32_t c =
                copy[static_cast<std::size_t>(ty) * static_cast<std::size_t>(dw) +
                     static_cast<std::size_t>(tx)];
            return byChannel[0][(c >> 16) & 0xFFu] | byChannel[1][(c >> 8) & 0xFFu] |
                   byChannel[2][c & 0xFFu];
        }
        if (!pic) return solidSource;
        const auto at = static_cast<std::size_t>(ty) * static_cast<std::size_t>(texW) +
                        static_cast<std::size_t>(tx);
        return pic->indices.empty() ? premultiplied(pic->colours[at], q.rgba)
                                    : byIndex[pic->indices[at]];
    };
    const auto texelOf = [](double t, double scale, int size, bool wraps) {
        const auto i = static_cast<int>(std::floor((t + texelNudge) * scale));
        if (wraps) return ((i % size) + size) % size;
        return std::clamp(i, 0, size - 1);
    };
    const auto put = [&](std::uint32_t& to, std::uint32_t s) {
        if (opaque || (blend == engine::Blend::normal && (s >> 24) == 255))
            to = s | 0xFF000000u;
        else if (s != 0)
            to = blended<blend>(s, to);
    };
    const double stepX = static_cast<double>(canvasWidth) / dw;
    const double stepY = static_cast<double>(canvasHeight) / dh;

    // A picture on a sheet reads its texels by planes over each half of the quad.
    const Pixels* sheet = pic && pic->sheetW > 0 ? pic : nullptr;
    std::array<float, 4> placedX{}, placedY{};
    std::array<std::int64_t, 4> snapX{}, snapY{};
    for (std::size_t k = 0; k < 4; ++k) {
        placedX[k] = placed(q.x[k], dw, canvasWidth);
        placedY[k] = placed(q.y[k], dh, canvasHeight);
        snapX[k] = snapped(q.x[k], dw, canvasWidth);
        snapY[k] = snapped(q.y[k], dh, canvasHeight);
    }
    const auto sheetU = [&](float at) {
        return sheetTexel(at, sheet->sheetW, sheet->sheetX, texW - 1);
    };
    const auto sheetV = [&](float at) {
        return sheetTexel(at, sheet->sheetH, sheet->sheetY, texH - 1);
    };
    bool byColumns = upright(q.x, q.y);
    std::array<std::array<TexPlane, 2>, 2> halves{};
    if (sheet && byColumns) {
        halves = {texPlanes(q, {0, 1, 2}, placedX, placedY, snapX, snapY),
                  texPlanes(q, {2, 3, 0}, placedX, placedY, snapX, snapY)};
        byColumns = halves[0][0].dy == 0 && halves[1][0].dy == 0 && halves[0][1].dx == 0 &&
                    halves[1][1].dx == 0;
    }

    if (byColumns) {
        const std::int64_t x0 = snapped(q.x[0], dw, canvasWidth),
                           x1 = snapped(q.x[1], dw, canvasWidth);
        const std::int64_t y0 = snapped(q.y[0], dh, canvasHeight),
                           y1 = snapped(q.y[3], dh, canvasHeight);
        auto [left, right] = covered(std::min(x0, x1), std::max(x0, x1));
        auto [top, bottom] = covered(std::min(y0, y1), std::max(y0, y1));
        left = std::max(left, clip.left);
        right = std::min(right, clip.right);
        top = std::max(top, clip.top);
        bottom = std::min(bottom, clip.bottom);
        if (left >= right || top >= bottom) return;
        if (!pic && !d.fromCanvas) {
            if (solidSource == 0) return;
            for (int y = top; y < bottom; ++y) {
                std::uint32_t* row = &target.at(left, y);
                if (opaque || (blend == engine::Blend::normal && (solidSource >> 24) == 255))
                    std::fill_n(row, right - left, solidSource | 0xFF000000u);
                else
                    for (int x = 0; x < right - left; ++x)
                        row[x] = blended<blend>(solidSource, row[x]);
            }
            return;
        }
        const auto span = [&](std::uint32_t* row, int from, int to, const int* columns, int ty) {
            for (int x = from; x < to;) {
                const int tx = columns[x - left];
                int end = x + 1;
                while (end < to && columns[end - left] == tx) ++end;
                const std::uint32_t s = source(tx, ty);
                if (opaque || (blend == engine::Blend::normal && (s >> 24) == 255))
                    std::fill(row + x, row + end, s | 0xFF000000u);
                else if (s != 0)
                    for (int k = x; k < end; ++k) row[k] = blended<blend>(s, row[k]);
                x = end;
            }
        };
        if (sheet) {
            // Each half of the quad, either side of its diagonal from corner 0 to corner 2, reads
            // by its own planes: a texel column for each pixel across, and a texel row down.
            const auto n = static_cast<std::size_t>(right - left);
            std::vector<int>& columns = columnScratch;
            columns.resize(2 * n);
            for (int x = left; x < right; ++x)
                for (std::size_t h = 0; h < 2; ++h)
                    columns[h * n + static_cast<std::size_t>(x - left)] =
                        sheetU(halves[h][0].at(x, 0));
            // A pixel lies in the first half where the diagonal, as that half's edge, takes it
            // (see the triangles below): the pixels on one side of a point along each row.
            const std::int64_t twice = (snapX[1] - snapX[0]) * (snapY[2] - snapY[0]) -
                                       (snapY[1] - snapY[0]) * (snapX[2] - snapX[0]);
            const std::size_t e = twice > 0 ? 2 : 0, f = 2 - e;
            const std::int64_t ex = snapX[f] - snapX[e], ey = snapY[f] - snapY[e];
            const std::int64_t least = -ey > 0 || (ey == 0 && ex > 0) ? 0 : 1;
            const bool firstOnLeft = ey > 0;
            for (int y = top; y < bottom; ++y) {
                const std::int64_t cy = static_cast<std::int64_t>(y) * subPixel + subPixel / 2;
                const auto onLeftSide = [&](int x) {
                    const std::int64_t cx = static_cast<std::int64_t>(x) * subPixel + subPixel / 2;
                    return (ex * (cy - snapY[e]) - ey * (cx - snapX[e]) >= least) == firstOnLeft;
                };
                int split = left, past = right;
                while (split < past) {
                    const int mid = split + (past - split) / 2;
                    if (onLeftSide(mid))
                        split = mid + 1;
                    else
                        past = mid;
                }
                std::uint32_t* row = &target.at(0, y);
                const std::size_t first = firstOnLeft ? 0 : 1;
                span(row, left, split, columns.data() + first * n,
                     sheetV(halves[first][1].at(0, y)));
                span(row, split, right, columns.data() + (1 - first) * n,
                     sheetV(halves[1 - first][1].at(0, y)));
            }
            return;
        }
        // The texel column of each pixel across, and its texel row down: runs of pixels show
        // the same texel.
        const auto at = [](float f) { return static_cast<double>(f); };
        const double du = (at(q.u[1]) - at(q.u[0])) / (at(q.x[1]) - at(q.x[0]));
        const double dv = (at(q.v[3]) - at(q.v[0])) / (at(q.y[3]) - at(q.y[0]));
        std::vector<int>& columns = columnScratch;
        columns.resize(static_cast<std::size_t>(right - left));
        for (int x = left; x < right; ++x)
            columns[static_cast<std::size_t>(x - left)] =
                texelOf(at(q.u[0]) + ((x + 0.5) * stepX - at(q.x[0])) * du, scaleU, texW, false);
        for (int y = top; y < bottom; ++y) {
            const int ty =
                texelOf(at(q.v[0]) + ((y + 0.5) * stepY - at(q.y[0])) * dv, scaleV, texH, repeats);
            span(&target.at(0, y), left, right, columns.data(), ty);
        }
        return;
    }

    // Any other quad, as its two triangles.
    for (const auto& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{2, 3, 0}}) {
        std::array<std::int64_t, 3> sx{}, sy{};
        std::array<double, 3> cx{}, cy{}, cu{}, cv{};
        for (std::size_t k = 0; k < 3; ++k) {
            const auto i = static_cast<std::size_t>(tri[k]);
            sx[k] = snapped(q.x[i], dw, canvasWidth);
            sy[k] = snapped(q.y[i], dh, canvasHeight);
            cx[k] = q.x[i];
            cy[k] = q.y[i];
            cu[k] = q.u[i];
            cv[k] = q.v[i];
        }
        std::int64_t twice = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sy[1] - sy[0]) * (sx[2] - sx[0]);
        if (twice == 0) continue;
        if (twice < 0) {
            std::swap(sx[1], sx[2]);
            std::swap(sy[1], sy[2]);
            std::swap(cx[1], cx[2]);
            std::swap(cy[1], cy[2]);
            std::swap(cu[1], cu[2]);
            std::swap(cv[1], cv[2]);
        }
        // Texture coordinates as planes over the canvas.
        const double det = (cx[1] - cx[0]) * (cy[2] - cy[0]) - (cy[1] - cy[0]) * (cx[2] - cx[0]);
        if (det == 0) continue;
        const auto plane = [&](const std::array<double, 3>& a) {
            const double ax =
                ((a[1] - a[0]) * (cy[2] - cy[0]) - (a[2] - a[0]) * (cy[1] - cy[0])) / det;
            const double ay =
                ((a[2] - a[0]) * (cx[1] - cx[0]) - (a[1] - a[0]) * (cx[2] - cx[0])) / det;
            return std::array<double, 3>{ax, ay, a[0] - ax * cx[0] - ay * cy[0]};
        };
        const auto pu = plane(cu), pv = plane(cv);
        const auto planes = sheet ? texPlanes(q, tri, placedX, placedY, snapX, snapY) : halves[0];
        const auto [minX, maxX] = std::minmax({sx[0], sx[1], sx[2]});
        const auto [minY, maxY] = std::minmax({sy[0], sy[1], sy[2]});
        const int left =
            std::max(clip.left, static_cast<int>(std::floor(static_cast<double>(minX) / subPixel)));
        const int right = std::min(
            clip.right, static_cast<int>(std::ceil(static_cast<double>(maxX) / subPixel)) + 1);
        const int top =
            std::max(clip.top, static_cast<int>(std::floor(static_cast<double>(minY) / subPixel)));
        const int bottom = std::min(
            clip.bottom, static_cast<int>(std::ceil(static_cast<double>(maxY) / subPixel)) + 1);
        // A point on an edge belongs to the triangle right of it, or below it.
        std::array<std::int64_t, 3> least{};
        for (std::size_t e = 0; e < 3; ++e) {
            const std::size_t f = (e + 1) % 3;
            const std::int64_t nx = -(sy[f] - sy[e]), ny = sx[f] - sx[e];
            least[e] = nx > 0 || (nx == 0 && ny > 0) ? 0 : 1;
        }
        for (int y = top; y < bottom; ++y) {
            const std::int64_t py = static_cast<std::int64_t>(y) * subPixel + subPixel / 2;
            for (int x = left; x < right; ++x) {
                const std::int64_t px = static_cast<std::int64_t>(x) * subPixel + subPixel / 2;
                bool in = true;
                for (std::size_t e = 0; in && e < 3; ++e) {
                    const std::size_t f = (e + 1) % 3;
                    in =
                        (sx[f] - sx[e]) * (py - sy[e]) - (sy[f] - sy[e]) * (px - sx[e]) >= least[e];
                }
                if (!in) continue;
                if (sheet) {
                    put(target.at(x, y),
                        source(sheetU(planes[0].at(x, y)), sheetV(planes[1].at(x, y))));
                    continue;
                }
                const double X = (x + 0.5) * stepX, Y = (y + 0.5) * stepY;
                const int tx = texelOf(pu[0] * X + pu[1] * Y + pu[2], scaleU, texW, false);
                const int ty = texelOf(pv[0] * X + pv[1] * Y + pv[2], scaleV, texH, repeats);
                put(target.at(x, y), source(tx, ty));
            }
        }
    }
}

void Renderer::Impl::quad(const std::array<Point, 4>& c, const TexRect& t, double u0, double v0,
                          double u1, double v1, std::uint32_t rgba, engine::Blend blend,
                          bool fromCanvas) {
    // Nothing of it falls in the view's port: it costs nothing.
    const auto [minX, maxX] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
    const auto [minY, maxY] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
    if (maxX <= port.left || minX >= port.right || maxY <= port.top || minY >= port.bottom) return;
    // Solid over all it covers: a wholly opaque picture at full opacity, laid on as it is.
    const bool opaque =
        !fromCanvas && t.opaque && blend == engine::Blend::normal && (rgba >> 24) == 0xFF;
    if (opaque && c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x) {
        /// An opaque rectangle covering less than this many canvas pixels takes nothing away:
        /// looking beneath costs more than the little it could save.
        constexpr double hidingArea = 1920.0 * 1080.0 / 64;
        const Rect clip = clipOf(scissor);
        // Only pixels whose centre falls well inside it.
        const Rect covered =
            within({static_cast<int>(std::ceil(minX)), static_cast<int>(std::ceil(minY)),
                    static_cast<int>(std::floor(maxX)), static_cast<int>(std::floor(maxY))},
                   clip);
        if (area(covered) >= hidingArea) {
            hideBeneath(covered);
            if (&t == &white && rgba == packColour(roomColour, 1) &&
                !anyReaches(within(reachOf(minX, minY, maxX, maxY), clip)))
                return;
        }
    }
    if (t.pixels != batchPixels || fromCanvas != batchFromCanvas || blend != batchBlend ||
        opaque != batchOpaque) {
        flush();
        batchPixels = t.pixels;
        batchFromCanvas = fromCanvas;
        batchBlend = blend;
        batchOpaque = opaque;
    }
    {
        const double w = std::min(maxX, static_cast<double>(scissor[0] + scissor[2])) -
                         std::max(minX, static_cast<double>(scissor[0]));
        const double h = std::min(maxY, static_cast<double>(scissor[1] + scissor[3])) -
                         std::max(minY, static_cast<double>(scissor[1]));
        if (w > 0 && h > 0) {
            batchFill += w * h;
            batchBox.left =
                std::min(batchBox.left, std::max(static_cast<int>(std::floor(minX)), scissor[0]));
            batchBox.top =
                std::min(batchBox.top, std::max(static_cast<int>(std::floor(minY)), scissor[1]));
            batchBox.right = std::max(batchBox.right, std::min(static_cast<int>(std::ceil(maxX)),
                                                               scissor[0] + scissor[2]));
            batchBox.bottom = std::max(batchBox.bottom, std::min(static_cast<int>(std::ceil(maxY)),
                                                                 scissor[1] + scissor[3]));
        }
    }
    const std::array<std::pair<double, double>, 4> uv{{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}};
    // A picture on a sheet is given its coordinates across the sheet, a 64th of a texel on.
    const Pixels* sheet = t.pixels && t.pixels->sheetW > 0 ? t.pixels.get() : nullptr;
    const auto across = [](double at, int first, int size) {
        const float step = 1.0f / static_cast<float>(size);
        return static_cast<float>((first + at) * static_cast<double>(step)) + step / 64;
    };
    Quad q{};
    for (std::size_t k = 0; k < 4; ++k) {
        q.x[k] = static_cast<float>(c[k].x);
        q.y[k] = static_cast<float>(c[k].y);
        q.u[k] = sheet ? across(uv[k].first, sheet->sheetX, sheet->sheetW)
                       : static_cast<float>(uv[k].first);
        q.v[k] = sheet ? across(uv[k].second, sheet->sheetY, sheet->sheetH)
                       : static_cast<float>(uv[k].second);
    }
    q.rgba = rgba;
    quads.push_back(q);
}

void Renderer::Impl::worldQuad(const std::array<Point, 4>& w, const TexRect& t, double u0,
                               double v0, double u1, double v1, std::uint32_t rgba,
                               engine::Blend blend) {
    quad({xform.apply(w[0]), xform.apply(w[1]), xform.apply(w[2]), xform.apply(w[3])}, t, u0, v0,
         u1, v1, rgba, blend);
}

void Renderer::Impl::solid(const std::array<Point, 4>& w, std::uint32_t rgba) {
    worldQuad(w, white, 0, 0, 1, 1, rgba, engine::Blend::normal);
}

void Renderer::Impl::setView(const Xform& x, const Region& worldRegion, const Region& portRect) {
    flush();
    xform = x;
    region = worldRegion;
    port = portRect;
    const int left = std::clamp(static_cast<int>(std::floor(portRect.left)), 0, canvasWidth);
    const int top = std::clamp(static_cast<int>(std::floor(portRect.top)), 0, canvasHeight);
    const int right = std::clamp(static_cast<int>(std::ceil(portRect.right)), 0, canvasWidth);
    const int bottom = std::clamp(static_cast<int>(std::ceil(portRect.bottom)), 0, canvasHeight);
    scissor = {left, top, right - left, bottom - top};
}

void Renderer::Impl::draw(const engine::DrawCommand& command) {
    std::visit([this](const auto& c) { draw(c); }, command);
}

Renderer::Impl::SpriteLayout Renderer::Impl::layout(const engine::DrawSprite& s) {
    SpriteLayout l;
    if (!(s.alpha > 0)) return l;
    const auto* info = assets.find(s.sprite);
    if (!info) return l;
    l.tex = frameTexture(s.sprite, *info, s.frame);
    if (!l.tex || l.tex->empty()) return l;

    // The picture's rectangle in art pixels, and where its top left sits from the position.
    l.left = 0, l.top = 0, l.width = info->width, l.height = info->height;
    double fromX = -info->originX, fromY = -info->originY;
    if (s.part) {
        l.left = std::clamp(s.partLeft, 0, info->width);
        l.top = std::clamp(s.partTop, 0, info->height);
        l.width = std::clamp(s.partWidth, 0, info->width - static_cast<int>(l.left));
        l.height = std::clamp(s.partHeight, 0, info->height - static_cast<int>(l.top));
        fromX = 0; // a part is drawn with its own top left at the position
        fromY = 0;
    }
    if (l.width <= 0 || l.height <= 0) return l;
    double u0 = l.left, v0 = l.top, u1 = l.left + l.width, v1 = l.top + l.height;
    if (!l.tex->clip(u0, v0, u1, v1)) return l; // nothing of it is seen
    const double pixel = info->pixelSize;
    l.kx = pixel * s.xscale;
    l.ky = pixel * s.yscale;
    const double rad = s.angle * std::numbers::pi / 180.0;
    l.cs = std::cos(rad);
    l.sn = std::sin(rad);
    l.fromX = fromX;
    l.fromY = fromY;
    l.x = s.x;
    l.y = s.y;
    // The clear stretches are left out where that leaves every pixel as it was: upright, and
    // each piece's edges clear of the pixels' centres (or the picture's own edges), so that
    // the pixels it covers are those the whole picture covered there, showing the same art
    // pixels. A repeat must then land each piece on the same fractions of a pixel.
    const Point origin = xform.apply(l.place(0, 0, 0, 0));
    const double kcx = l.kx * xform.sx, kcy = l.ky * xform.sy;
    const auto whole = [](double v) { return std::fabs(v - std::round(v)) < 1e-9; };
    const bool repeats = s.tileX || s.tileY;
    l.exactX = s.angle == 0 && clearOfCentres(origin.x, kcx);
    bool trim = s.angle == 0 && (!repeats || (whole(l.width * kcx) && whole(l.height * kcy)));
    const auto edge = [&](double& p, double start, double k, double from, double to, int out) {
        const auto fits = [&](double q) {
            return q == from || q == to || edgeClearOfCentres(start + (q - from) * k, k);
        };
        if (fits(p)) return true;
        p += out; // one art pixel further out lands clear of the centres at any size above 1
        return p >= from && p <= to && fits(p);
    };
    if (trim) {
        const double right = l.left + l.width, bottom = l.top + l.height;
        for (const auto& r : l.tex->seen) {
            double p0 = std::max(l.left, static_cast<double>(r[0]));
            double q0 = std::max(l.top, static_cast<double>(r[1]));
            double p1 = std::min(right, static_cast<double>(r[2]));
            double q1 = std::min(bottom, static_cast<double>(r[3]));
            if (p1 <= p0 || q1 <= q0) continue;
            trim = edge(p0, origin.x, kcx, l.left, right, -1) &&
                   edge(p1, origin.x, kcx, l.left, right, 1) &&
                   edge(q0, origin.y, kcy, l.top, bottom, -1) &&
                   edge(q1, origin.y, kcy, l.top, bottom, 1);
            if (!trim) break;
            l.pieces.push_back({p0, q0, p1, q1});
        }
        // Pieces moved out may meet: then the picture is drawn whole.
        for (std::size_t i = 0; trim && i < l.pieces.size(); ++i)
            for (std::size_t j = i + 1; trim && j < l.pieces.size(); ++j) {
                const auto &a = l.pieces[i], &b = l.pieces[j];
                trim = a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];
            }
        if (trim && l.pieces.empty()) return l;
    }
    if (!trim) l.pieces = {{l.left, l.top, l.left + l.width, l.top + l.height}};
    l.drawn = true;
    if (!s.tileX && !s.tileY) return l;

    // A background layer repeats across the region the view looks at, kept to its own area.
    l.tw = std::fabs(l.width * l.kx);
    l.th = std::fabs(l.height * l.ky);
    l.drawn = false;
    if (l.tw < 0.5 || l.th < 0.5) return l;
    Region area = region;
    if (s.tileRight > s.tileLeft && s.tileBottom > s.tileTop) {
        area.left = std::max(area.left, s.tileLeft);
        area.top = std::max(area.top, s.tileTop);
        area.right = std::min(area.right, s.tileRight);
        area.bottom = std::min(area.bottom, s.tileBottom);
        if (area.right <= area.left || area.bottom <= area.top) return l;
    }
    l.area = area;
    const Point a = l.place(0, 0, 0, 0), b = l.place(l.width, l.height, 0, 0);
    l.x0 = std::min(a.x, b.x);
    l.y0 = std::min(a.y, b.y);
    l.startX = s.tileX ? l.x0 - std::ceil((l.x0 - area.left) / l.tw) * l.tw : l.x0;
    l.startY = s.tileY ? l.y0 - std::ceil((l.y0 - area.top) / l.th) * l.th : l.y0;
    l.endX = s.tileX ? area.right : l.x0 + 1;
    l.endY = s.tileY ? area.bottom : l.y0 + 1;
    l.tiled = true;
    l.drawn = true;
    return l;
}

bool Renderer::Impl::hidesClip(const engine::DrawCommand& command) {
    // The clip's pixels, each of whose drawn points must lie inside by more than the rounding.
    const double inset = pointInset(!laidFor.whole());
    const double left = scissor[0] + inset, top = scissor[1] + inset;
    const double right = scissor[0] + scissor[2] - inset;
    const double bottom = scissor[1] + scissor[3] - inset;
    const auto over = [&](Point a, Point b) {
        return std::min(a.x, b.x) < left && std::max(a.x, b.x) > right &&
               std::min(a.y, b.y) < top && std::max(a.y, b.y) > bottom;
    };
    if (const auto* r = std::get_if<engine::DrawRect>(&command))
        return !r->outline && r->alpha >= 1 &&
               over(xform.apply({r->x1, r->y1}), xform.apply({r->x2, r->y2}));
    const auto* s = std::get_if<engine::DrawSprite>(&command);
    if (!s || s->alpha < 1 || s->blend != engine::Blend::normal || s->angle != 0) return false;
    const SpriteLayout l = layout(*s);
    if (!l.drawn || !l.tex->opaque || l.pieces.size() != 1) return false;
    if (!l.tiled)
        return over(xform.apply(l.place(0, 0, 0, 0)),
                    xform.apply(l.place(l.width, l.height, 0, 0)));
    // Repeats both ways over the whole clip, no more of them than are drawn, and their seams
    // clear of the pixels' centres so that no pixel falls between two.
    if (!s->tileX || !s->tileY) return false;
    const double across = std::ceil((l.endX - l.startX) / l.tw);
    const double down = std::ceil((l.endY - l.startY) / l.th);
    if (across * down > maxTiles) return false;
    const Point origin = xform.apply({l.startX, l.startY});
    return clearOfCentres(origin.x, l.tw * xform.sx) && clearOfCentres(origin.y, l.th * xform.sy) &&
           over(xform.apply({l.area.left, l.area.top}), xform.apply({l.area.right, l.area.bottom}));
}

void Renderer::Impl::draw(const engine::DrawSprite& s) {
    const SpriteLayout l = layout(s);
    if (!l.drawn) return;
    const std::uint32_t rgba = packColour(s.colour, s.alpha);
    // Each seen piece where it sat in the whole picture, moved by (dx, dy) for a repeat.
    const auto piece = [&](const std::array<double, 4>& p, double dx, double dy) {
        const double a0 = p[0] - l.left, b0 = p[1] - l.top, a1 = p[2] - l.left, b1 = p[3] - l.top;
        worldQuad({l.place(a0, b0, dx, dy), l.place(a1, b0, dx, dy), l.place(a1, b1, dx, dy),
                   l.place(a0, b1, dx, dy)},
                  *l.tex, p[0], p[1], p[2], p[3], rgba, s.blend);
    };
    if (!l.tiled) {
        for (const auto& p : l.pieces) piece(p, 0, 0);
        return;
    }
    // A picture one pixel wide, upright and unmirrored (the scanlines), repeats along a row as
    // the same column: one quad stretched over the row draws the very same pixels.
    const bool oneColumn = s.tileX && l.width == 1 && l.exactX && l.kx > 0 && l.ky > 0;
    int tiles = 0;
    for (double ty = l.startY; ty < l.endY && tiles < maxTiles; ty += l.th) {
        const double dy = ty - l.y0;
        if (oneColumn) {
            double last = l.startX;
            for (double tx = l.startX + l.tw; tx < l.endX; tx += l.tw) last = tx;
            for (const auto& p : l.pieces) {
                const double b0 = p[1] - l.top, b1 = p[3] - l.top;
                const double first = l.startX - l.x0, end = last - l.x0;
                worldQuad({l.place(0, b0, first, dy), l.place(1, b0, end, dy),
                           l.place(1, b1, end, dy), l.place(0, b1, first, dy)},
                          *l.tex, p[0], p[1], p[2], p[3], rgba, s.blend);
            }
            ++tiles;
            continue;
        }
        for (double tx = l.startX; tx < l.endX && tiles < maxTiles; tx += l.tw, ++tiles)
            for (const auto& p : l.pieces) piece(p, tx - l.x0, dy);
    }
}

void Renderer::Impl::drawAll(const std::vector<engine::DrawCommand>& commands, std::size_t first) {
    for (std::size_t c = first; c < commands.size();) {
        if (const std::size_t drawn = drawStripes(commands, c)) {
            c += drawn;
            continue;
        }
        draw(commands[c++]);
    }
}

std::size_t Renderer::Impl::drawStripes(const std::vector<engine::DrawCommand>& commands,
                                        std::size_t at) {
    const auto whole = [](double v) { return v >= 1 && std::fabs(v - std::round(v)) < 1e-9; };
    struct Stripe {
        const engine::DrawSprite* sprite;
        SpriteLayout layout;
        int height;
    };
    // A layer whose rows land on whole rows of the canvas, each row the same all across.
    const auto stripe = [&](const engine::DrawCommand& command) -> std::optional<Stripe> {
        const auto* s = std::get_if<engine::DrawSprite>(&command);
        if (!s || !s->tileX || !s->tileY || s->part || s->angle != 0 || !(s->xscale > 0) ||
            !(s->yscale > 0) || s->blend != engine::Blend::normal ||
            (s->tileRight > s->tileLeft && s->tileBottom > s->tileTop))
            return std::nullopt;
        const auto* info = assets.find(s->sprite);
        if (!info || info->width != 1) return std::nullopt;
        Stripe st{s, layout(*s), info->height};
        const SpriteLayout& l = st.layout;
        if (!l.drawn || !l.tiled || !l.exactX || !whole(l.ky * xform.sy) ||
            !whole(l.th * xform.sy) ||
            !clearOfCentres(xform.apply({0, l.startY}).y, l.ky * xform.sy))
            return std::nullopt;
        return st;
    };
    std::vector<Stripe> run;
    for (std::size_t c = at; c < commands.size(); ++c) {
        auto st = stripe(commands[c]);
        if (!st) break;
        if (!run.empty() && (st->height != run[0].height || st->layout.ky != run[0].layout.ky ||
                             st->layout.startY != run[0].layout.startY))
            break;
        run.push_back(std::move(*st));
    }
    if (run.size() < 2) return 0;
    std::vector<const engine::DrawSprite*> layers;
    for (const Stripe& st : run) layers.push_back(st.sprite);
    TexRect column;
    column.pixels = stripeColumn(layers);
    if (!column.pixels) return 0;
    column.w = 1;
    column.h = column.seenRight = column.seenBottom = run[0].height;
    // Over the whole region the view looks at; the column repeats down it from the layers'
    // first row, as their rows did.
    const SpriteLayout& l = run[0].layout;
    const double v0 = (region.top - l.startY) / l.ky, v1 = (region.bottom - l.startY) / l.ky;
    worldQuad({Point{region.left, region.top}, Point{region.right, region.top},
               Point{region.right, region.bottom}, Point{region.left, region.bottom}},
              column, 0, v0, 1, v1, 0xFFFFFFFFu, engine::Blend::normal);
    return run.size();
}

std::shared_ptr<const Pixels>
Renderer::Impl::stripeColumn(const std::vector<const engine::DrawSprite*>& layers) {
    std::vector<std::uint64_t> key;
    for (const auto* s : layers)
        key.insert(key.end(), {s->sprite.hash, static_cast<std::uint64_t>(s->frame),
                               packColour(s->colour, s->alpha)});
    if (const auto found = stripes.find(key); found != stripes.end()) return found->second;
    // Each row as the layers leave it, drawn one over the other onto nothing: premultiplied, as
    // the batch draws them.
    const int height = assets.find(layers[0]->sprite)->height;
    std::vector<std::array<double, 4>> rows(static_cast<std::size_t>(height), {0, 0, 0, 0});
    for (const auto* s : layers) {
        const auto* info = assets.find(s->sprite);
        const int count = std::max(info->frames, 1);
        const int frame = ((s->frame % count) + count) % count;
        const auto pixels =
            info->streamed ? assets.framePixels(s->sprite, frame)
                           : assets.allFramePixels(s->sprite).at(static_cast<std::size_t>(frame));
        if (pixels.size() != static_cast<std::size_t>(height)) return nullptr;
        const std::uint32_t tint = packColour(s->colour, s->alpha);
        for (int y = 0; y < height; ++y) {
            const auto index = pixels[static_cast<std::size_t>(y)];
            const std::uint32_t texel = palette[index];
            const auto channel = [](std::uint32_t c, int shift) {
                return static_cast<double>((c >> shift) & 0xFF) / 255.0;
            };
            const double a = channel(texel, 24) * channel(tint, 24);
            auto& row = rows[static_cast<std::size_t>(y)];
            for (int k = 0; k < 3; ++k)
                row[k] = channel(texel, 8 * k) * channel(tint, 8 * k) * a + (1 - a) * row[k];
            row[3] = a + (1 - a) * row[3];
        }
    }
    // Back to the straight colours a picture holds.
    std::vector<std::uint32_t> column(static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        const auto& row = rows[static_cast<std::size_t>(y)];
        if (row[3] <= 0) continue;
        std::uint32_t packed = static_cast<std::uint32_t>(std::lround(row[3] * 255)) << 24;
        for (int k = 0; k < 3; ++k)
            packed |=
                static_cast<std::uint32_t>(std::lround(std::clamp(row[k] / row[3], 0.0, 1.0) * 255))
                << (8 * k);
        column[static_cast<std::size_t>(y)] = packed;
    }
    // Setting alphas come and go; a handful of them is all a play sees.
    if (stripes.size() >= 16) stripes.clear();
    auto made = this->made(1, height);
    made->colours = std::move(column);
    made->repeats = true;
    return stripes.emplace(std::move(key), std::move(made)).first->second;
}

void Renderer::Impl::draw(const engine::DrawRect& r) {
    if (!(r.alpha > 0)) return;
    const double x1 = std::min(r.x1, r.x2), x2 = std::max(r.x1, r.x2);
    const double y1 = std::min(r.y1, r.y2), y2 = std::max(r.y1, r.y2);
    const std::uint32_t rgba = packColour(r.colour, r.alpha);
    const auto box = [&](double l, double t, double rr, double b) {
        solid({Point{l, t}, Point{rr, t}, Point{rr, b}, Point{l, b}}, rgba);
    };
    if (!r.outline) {
        box(x1, y1, x2, y2);
        return;
    }
    // A one-pixel frame inside the rectangle's bounds.
    const double t = std::min({1.0, x2 - x1, y2 - y1});
    box(x1, y1, x2, y1 + t);
    box(x1, y2 - t, x2, y2);
    box(x1, y1 + t, x1 + t, y2 - t);
    box(x2 - t, y1 + t, x2, y2 - t);
}

void Renderer::Impl::draw(const engine::DrawLine& l) {
    if (!(l.alpha > 0)) return;
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double length = std::hypot(dx, dy);
    if (length <= 0) return;
    const double half = std::max(l.width, 1.0) / 2;
    const double nx = -dy / length * half, ny = dx / length * half;
    solid({Point{l.x1 + nx, l.y1 + ny}, Point{l.x2 + nx, l.y2 + ny}, Point{l.x2 - nx, l.y2 - ny},
           Point{l.x1 - nx, l.y1 - ny}},
          packColour(l.colour, l.alpha));
}

void Renderer::Impl::draw(const engine::DrawText& t) {
    if (!(t.alpha > 0) || t.utf8.empty()) return;
    const auto* font = assets.find(t.font);
    if (!font) return;
    const auto* atlas = assets.spriteNamed(font->atlas);
    if (!atlas) return;
    const auto* tex = frameTexture(engine::SpriteId{atlas->name}, *atlas, 0);
    if (!tex || tex->empty()) return;

    // Laid out by the same rules the engine measures with, so boxes and centring agree.
    const auto lines = engine::wrapLines(*font, t.utf8, t.wrapWidth);
    const double pitch = t.lineSpacing > 0 ? t.lineSpacing : font->lineHeight;
    const double block = pitch * static_cast<double>(lines.size());
    const double top = t.valign == engine::VAlign::top      ? 0
                       : t.valign == engine::VAlign::middle ? -block / 2
                                                            : -block;
    const double px = font->atlasPixel;

    const auto letters = [&](double offX, double offY, std::uint32_t rgba) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& line = lines[i];
            const double width = engine::lineWidth(*font, line);
            double pen = t.halign == engine::HAlign::left     ? 0
                         : t.halign == engine::HAlign::centre ? -width / 2
                                                              : -width;
            const double y = top + pitch * static_cast<double>(i) + offY;
            for (std::size_t pos = 0; pos < line.size();) {
                const auto found = font->glyphs.find(engine::nextCodePoint(line, pos));
                if (found == font->glyphs.end()) continue; // takes no room, as when measured
                const auto& g = found->second;
                const double gx = pen + g.offsetX + offX, gy = y + g.offsetY;
                pen += g.advance;
                if (g.width <= 0 || g.height <= 0) continue;
                const double x1 = t.x + gx * t.xscale, y1 = t.y + gy * t.yscale;
                const double x2 = x1 + g.width * px * t.xscale, y2 = y1 + g.height * px * t.yscale;
                worldQuad({Point{x1, y1}, Point{x2, y1}, Point{x2, y2}, Point{x1, y2}}, *tex,
                          g.atlasX, g.atlasY, g.atlasX + g.width, g.atlasY + g.height, rgba,
                          engine::Blend::normal);
            }
        }
    };
    if (t.hasKeyline) {
        // One letter pixel of pale outline all round, under every letter.
        const auto ring = packColour(t.keyline, t.alpha);
        for (int oy = -1; oy <= 1; ++oy)
            for (int ox = -1; ox <= 1; ++ox)
                if (ox || oy) letters(ox * px, oy * px, ring);
    }
    letters(0, 0, packColour(t.colour, t.alpha));
}

void Renderer::Impl::draw(const engine::DrawCanvas& c) {
    if (!(c.alpha > 0)) return;
    flush();
    // Only what the view's clip lets through is drawn back, so only that is copied, when the
    // picture is drawn and has come this far; a command that asks for the copy before it
    // draws that again, when it was of the same clip.
    const bool copied = !draws.empty() && [&] {
        for (auto d = draws.rbegin(); d != draws.rend(); ++d)
            if (d->quads == 0) return d->scissor == scissor;
        return false;
    }();
    if (!c.again || !copied)
        draws.push_back({nullptr, true, c.blend, false, scissor, quads.size(), 0, {}, 0});
    TexRect whole;
    whole.w = canvasWidth;
    whole.h = canvasHeight;
    // The picture lies over the canvas as it is (or moved along), whatever view is being drawn.
    const double left = c.x, right = left + canvasWidth;
    quad({Point{left, 0}, Point{right, 0}, Point{right, canvasHeight}, Point{left, canvasHeight}},
         whole, 0, 0, canvasWidth, canvasHeight, packColour(c.colour, c.alpha), c.blend, true);
    flush();
}

const ScreenFilter* Renderer::Impl::filterFor(engine::ShaderId id) {
    if (!id.valid()) return nullptr;
    auto it = filters.find(id.hash);
    if (it == filters.end()) {
        std::unique_ptr<ScreenFilter> made;
        if (const auto* info = assets.find(id)) {
            made = makeScreenFilter(info->name);
            if (!made) log.line("Filter " + info->name + " is not one the game has; shown plainly");
        } else {
            log.line("Filter " + std::string(id.name) + " is not in the pack; shown plainly");
        }
        it = filters.emplace(id.hash, std::move(made)).first;
    }
    return it->second.get();
}

Renderer::Renderer(const engine::AssetCatalog& assets, engine::Log& log)
    : impl_(std::make_unique<Impl>(assets, log)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::create(const engine::AssetCatalog& assets, engine::Log& log,
                                           std::string&) {
    return std::unique_ptr<Renderer>(new Renderer(assets, log));
}

void Renderer::render(const engine::DrawList& list) {
    auto& m = *impl_;
    m.counts = {};
    ++m.renders;
    ++m.tally.laid;
    m.keepToBudget();
    m.roomColour = list.background;
    // Drawn for the window it is to be shown in, once that is known.
    m.laidFor = {};
    if (m.windowSize)
        m.laidFor = drawnFor(placeCanvas(m.windowSize->first, m.windowSize->second, list.fit));

    const Region wholeCanvas{};
    const auto shown = [](const engine::View& v) {
        return v.visible && v.width > 0 && v.height > 0 && v.portWidth > 0 && v.portHeight > 0;
    };
    bool anyView = false;
    std::vector<Rect> drawnParts; ///< the clips of the views' parts drawn so far
    for (std::size_t i = 0; i < list.views.size(); ++i) {
        const auto& v = list.views[i];
        if (!shown(v)) continue;
        anyView = true;
        // A later view lays the room's colour over its whole port first, so what this one
        // would draw there is never seen (the border view around the game view): only the
        // parts of its port left uncovered are drawn.
        std::vector<Rect> parts{scissorOf(v.portX, v.portY, v.portWidth, v.portHeight)};
        for (std::size_t j = i + 1; j < list.views.size(); ++j)
            if (shown(list.views[j])) parts = without(parts, coveredBy(list.views[j], m.laidFor));
        const double sx = v.portWidth / v.width, sy = v.portHeight / v.height;
        for (const Rect& part : parts) {
            m.setView({sx, sy, v.portX - v.x * sx, v.portY - v.y * sy},
                      {v.x, v.y, v.x + v.width, v.y + v.height},
                      {std::max(v.portX, static_cast<double>(part.left)),
                       std::max(v.portY, static_cast<double>(part.top)),
                       std::min(v.portX + v.portWidth, static_cast<double>(part.right)),
                       std::min(v.portY + v.portHeight, static_cast<double>(part.bottom))});
            // Each view starts from the room's own colour, so nothing of a view beneath shows
            // through where the room draws nothing; but what lies under a floor or a picture
            // that hides the whole part is never seen, so drawing starts there.
            std::size_t first = list.world.size();
            while (first > 0 && !m.hidesClip(list.world[first - 1])) --first;
            // Where no view has drawn yet, the canvas holds the room's colour as it was
            // cleared, and laying it on again would change no pixel.
            const bool fresh = std::none_of(drawnParts.begin(), drawnParts.end(),
                                            [&](const Rect& r) { return meet(r, part); });
            drawnParts.push_back(part);
            if (first > 0) {
                --first;
            } else if (!fresh) {
                engine::DrawRect ground;
                ground.x1 = v.x;
                ground.y1 = v.y;
                ground.x2 = v.x + v.width;
                ground.y2 = v.y + v.height;
                ground.colour = list.background;
                m.draw(ground);
            }
            m.drawAll(list.world, first);
            m.flush();
        }
    }
    if (!anyView) {
        // No view: the room is drawn as it is, one world pixel to one canvas pixel.
        m.setView({}, wholeCanvas, wholeCanvas);
        m.drawAll(list.world, 0);
    }
    m.setView({}, wholeCanvas, wholeCanvas);
    m.drawAll(list.screen, 0);
    m.submit(list.background);

    m.filter = list.filter;
    m.filterNow = m.filterFor(list.filter.shader);
    // A picture has changed when its canvas has, or when the filter makes another picture of
    // the same canvas (stronger, or as its clock runs): the player sees either as a new one.
    if (m.canvasRedrawn || m.lastLook != m.filterLook()) {
        ++m.tally.changed;
        if (m.changeUnshown) ++m.tally.dropped;
        m.changeUnshown = true;
    }
    m.canvasRedrawn = false;
    m.lastLook = m.filterLook();
    m.dropUnshownFrames();
    m.lastCounts = m.counts;
    m.fit = list.fit;
}

const Renderer::WindowPicture* Renderer::present(const Into& into) {
    auto& m = *impl_;
    if (!into.pixels || into.width <= 0 || into.height <= 0 ||
        into.stride < static_cast<std::size_t>(into.width))
        return nullptr;
    if (m.outside != into) {
        m.windowShows.reset();
        m.outside = into;
        m.windowPixels = {};
    }
    return m.present(into.width, into.height);
}

const Renderer::WindowPicture* Renderer::present(int drawableWidth, int drawableHeight) {
    auto& m = *impl_;
    // The pixels held elsewhere may be gone by now: the renderer's own are drawn whole.
    if (m.outside) {
        m.outside.reset();
        m.windowShows.reset();
    }
    return m.present(drawableWidth, drawableHeight);
}

const Renderer::WindowPicture* Renderer::Impl::present(int drawableWidth, int drawableHeight) {
    auto& m = *this;
    if (drawableWidth <= 0 || drawableHeight <= 0) return nullptr;
    windowSize = std::pair{drawableWidth, drawableHeight};
    // A filter that reads the clock changes the picture as time goes, still canvas or not.
    const Impl::Shown now{drawableWidth, drawableHeight, m.fit, m.filterLook()};
    if (!m.canvasChanged && m.windowShows == now) return nullptr;
    // The whole canvas shows in any window; one drawn smaller only in a window of its size.
    const auto wanted = drawnFor(placeCanvas(drawableWidth, drawableHeight, m.fit));
    if (m.drawnAt != wanted && !(m.drawnAt.whole() && m.canvasHoldsLast)) m.redrawAt(wanted);
    // A window that shows the picture before this one, the same way, needs only what changed.
    m.show(drawableWidth, drawableHeight, m.windowShows == now,
           m.changedSinceShown ? &*m.changedSinceShown : nullptr,
           !m.windowShows || m.windowShows->look == now.look);
    ++m.tally.shown;
    m.changeUnshown = false;
    m.canvasChanged = false;
    m.changedSinceShown.emplace();
    m.windowShows = now;
    return &m.window;
}

void Renderer::forgetWindow() { impl_->windowShows.reset(); }

void Renderer::showIn(int drawableWidth, int drawableHeight) {
    if (drawableWidth > 0 && drawableHeight > 0)
        impl_->windowSize = std::pair{drawableWidth, drawableHeight};
}

namespace {
/// The window's pixels whose filtered colour may hang on the canvas pixels of `boxes`, for a
/// filter that reads `reach` canvas pixels round each, a rectangle round each box. Room is left
/// for a canvas drawn smaller, whose pixels each stand for more than one, and for the window's
/// scaling; a pixel filtered again that did not change is written as it was.
std::vector<Rect> windowRound(const std::vector<Rect>& boxes, std::array<int, 2> reach,
                              const CanvasPlacement& at, CanvasSize drawn) {
    const int acrossBy = reach[0] + (canvasWidth + drawn.width - 1) / drawn.width + 2;
    const int downBy = reach[1] + (canvasHeight + drawn.height - 1) / drawn.height + 2;
    const auto scaled = [](int v, int size, int whole, bool up) {
        const double x = static_cast<double>(v) * size / whole;
        return static_cast<int>(up ? std::ceil(x) : std::floor(x)) + (up ? 1 : -1);
    };
    std::vector<Rect> round;
    for (const Rect& b : boxes) {
        const Rect r = within({at.x + scaled(b.left - acrossBy, at.width, canvasWidth, false),
                               at.y + scaled(b.top - downBy, at.height, canvasHeight, false),
                               at.x + scaled(b.right + acrossBy, at.width, canvasWidth, true),
                               at.y + scaled(b.bottom + downBy, at.height, canvasHeight, true)},
                              {at.x, at.y, at.x + at.width, at.y + at.height});
        if (!r.empty()) round.push_back(r);
    }
    return round;
}

/// The canvas is compared with what the window shows in tiles of this many drawn pixels: a
/// row of a tile is a few cache lines.
constexpr int tileWidth = 64, tileHeight = 8;
/// Past this many boxes of changed tiles, the changed tiles of a band are one box from the
/// first to the last: each box costs the filter and the window a pass of their own.
constexpr std::size_t mostTileBoxes = 96;
} // namespace

std::vector<Rect> Renderer::Impl::differingFromShown(const std::vector<Rect>* where) {
    const int w = drawnAt.width, h = drawnAt.height;
    const int across = (w + tileWidth - 1) / tileWidth, down = (h + tileHeight - 1) / tileHeight;
    tilesSeen.assign(static_cast<std::size_t>(across) * static_cast<std::size_t>(down),
                     Tile::unseen);
    const auto rowAt = [w](std::uint32_t* pixels, int x, int y) {
        return pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
               static_cast<std::size_t>(x);
    };
    // Each tile within reach of `r` (drawn pixels) is compared whole, once, and copied to the
    // shown canvas where it differs.
    const auto look = [&](const Rect& r) {
        for (int ty = r.top / tileHeight; ty <= (r.bottom - 1) / tileHeight; ++ty)
            for (int tx = r.left / tileWidth; tx <= (r.right - 1) / tileWidth; ++tx) {
                Tile& tile = tilesSeen[static_cast<std::size_t>(ty * across + tx)];
                if (tile != Tile::unseen) continue;
                tile = Tile::same;
                const int x0 = tx * tileWidth, y0 = ty * tileHeight;
                const int x1 = std::min(x0 + tileWidth, w), y1 = std::min(y0 + tileHeight, h);
                const auto bytes = static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t);
                for (int y = y0; y < y1 && tile == Tile::same; ++y)
                    if (std::memcmp(rowAt(canvas.data(), x0, y), rowAt(shownCanvas.data(), x0, y),
                                    bytes) != 0)
                        tile = Tile::differs;
                if (tile == Tile::differs)
                    for (int y = y0; y < y1; ++y)
                        std::memcpy(rowAt(shownCanvas.data(), x0, y), rowAt(canvas.data(), x0, y),
                                    bytes);
            }
    };
    if (!where)
        look({0, 0, w, h});
    else
        for (const Rect& r : *where)
            if (const Rect d = drawnClip(r, drawnAt); !d.empty()) look(d);
    // The runs of changed tiles along each band, each carried on down over the bands below
    // that change over the same span.
    const auto boxesOf = [&](bool bandWhole) {
        std::vector<Rect> boxes;
        std::vector<std::size_t> above, here;
        for (int ty = 0; ty < down; ++ty) {
            here.clear();
            const auto differs = [&](int tx) {
                return tilesSeen[static_cast<std::size_t>(ty * across + tx)] == Tile::differs;
            };
            for (int tx = 0; tx < across;) {
                if (!differs(tx)) {
                    ++tx;
                    continue;
                }
                int end = tx + 1;
                if (bandWhole) {
                    for (int k = end; k < across; ++k)
                        if (differs(k)) end = k + 1;
                } else {
                    while (end < across && differs(end)) ++end;
                }
                const Rect run{tx * tileWidth, ty * tileHeight, std::min(end * tileWidth, w),
                               std::min((ty + 1) * tileHeight, h)};
                const auto on = std::find_if(above.begin(), above.end(), [&](std::size_t b) {
                    return boxes[b].left == run.left && boxes[b].right == run.right;
                });
                if (on != above.end()) {
                    boxes[*on].bottom = run.bottom;
                    here.push_back(*on);
                } else {
                    here.push_back(boxes.size());
                    boxes.push_back(run);
                }
                tx = end;
            }
            std::swap(above, here);
        }
        return boxes;
    };
    std::vector<Rect> boxes = boxesOf(false);
    if (boxes.size() > mostTileBoxes) boxes = boxesOf(true);
    // Back to the canvas's own pixels: all those the drawn pixels stand for.
    for (Rect& b : boxes)
        b = {b.left * canvasWidth / w, b.top * canvasHeight / h,
             (b.right * canvasWidth + w - 1) / w, (b.bottom * canvasHeight + h - 1) / h};
    return boxes;
}

void Renderer::Impl::showBox(const CanvasPlacement& at, const Rect& box) {
    const auto stride = window.stride;
    std::uint32_t* origin =
        windowOut + static_cast<std::size_t>(at.y) * stride + static_cast<std::size_t>(at.x);
    if (filterNow) {
        const PixelView drawn{canvas.data(), drawnAt.width, drawnAt.height,
                              static_cast<std::size_t>(drawnAt.width)};
        const PixelSpan out{origin, at.width, at.height, stride};
        filterNow->run(drawn, {at.width, at.height}, box.left - at.x, box.top - at.y,
                       box.right - at.x, box.bottom - at.y, filter.time, filter.strength, out);
        return;
    }
    // Each window pixel shows the canvas pixel at its point.
    const auto pick = [](int p, int drawn, int shown) {
        return static_cast<int>((2LL * p + 1) * drawn / (2LL * shown));
    };
    for (int y = box.top; y < box.bottom; ++y) {
        const int cy = pick(y - at.y, drawnAt.height, at.height);
        const std::uint32_t* from =
            canvas.data() + static_cast<std::size_t>(cy) * static_cast<std::size_t>(drawnAt.width);
        std::uint32_t* row = windowOut + static_cast<std::size_t>(y) * stride;
        if (at.width == drawnAt.width) {
            std::copy(from + (box.left - at.x), from + (box.right - at.x), row + box.left);
            continue;
        }
        for (int x = box.left; x < box.right; ++x)
            row[x] = from[pick(x - at.x, drawnAt.width, at.width)] | 0xFF000000u;
    }
}

void Renderer::Impl::show(int drawableWidth, int drawableHeight, bool sameWay,
                          const std::vector<Rect>* changed, bool keepShown) {
    const auto at = placeCanvas(drawableWidth, drawableHeight, fit);
    window.changed.clear();
    if (outside) {
        windowOut = outside->pixels;
        window.stride = outside->stride;
    } else if (window.width != drawableWidth || window.height != drawableHeight ||
               windowPixels.empty()) {
        windowPixels.assign(static_cast<std::size_t>(drawableWidth) *
                                static_cast<std::size_t>(drawableHeight),
                            0xFF000000u);
        windowPixels.shrink_to_fit();
        windowOut = windowPixels.data();
        window.stride = static_cast<std::size_t>(drawableWidth);
        sameWay = false;
    }
    window.width = drawableWidth;
    window.height = drawableHeight;
    window.pixels = windowOut;
    // Over a window that holds the last picture, shown the same way, only round the pixels
    // that changed is shown again: the bars and the rest are as they were.
    bool kept = false; // the shown canvas brought up to the canvas
    if (sameWay && drawnAt.width > 0 && (shownAt == drawnAt || changed)) {
        // Where the canvas as shown was not kept, the boxes where it may have changed since.
        std::vector<Rect> differ;
        if (shownAt == drawnAt) {
            differ = differingFromShown(changed);
        } else {
            differ = fewBoxes(*changed);
            shownCanvas = canvas;
            shownAt = drawnAt;
        }
        kept = true;
        const std::array<int, 2> reach = filterNow ? filterNow->reach() : std::array<int, 2>{0, 0};
        const auto round = windowRound(differ, reach, at, drawnAt);
        double covered = 0;
        for (const Rect& r : round) covered += area(r);
        if (covered < static_cast<double>(at.width) * at.height) {
            for (const Rect& r : round) {
                showBox(at, r);
                window.changed.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
            }
            ++tally.shownInPart;
            return;
        }
    }
    // The bars, and the picture between them.
    for (const Rect& r : without({{0, 0, drawableWidth, drawableHeight}},
                                 {at.x, at.y, at.x + at.width, at.y + at.height}))
        for (int y = r.top; y < r.bottom; ++y)
            std::fill_n(windowOut + static_cast<std::size_t>(y) * window.stride +
                            static_cast<std::size_t>(r.left),
                        r.right - r.left, 0xFF000000u);
    if (at.width > 0 && at.height > 0 && drawnAt.width > 0)
        showBox(at, {at.x, at.y, at.x + at.width, at.y + at.height});
    window.changed.push_back({0, 0, drawableWidth, drawableHeight});
    // A filter that changes from picture to picture (a scare that shakes the colours) has every
    // picture filtered whole: the canvas is kept as shown only for one that stays.
    if (kept) return;
    if (keepShown) {
        shownCanvas = canvas;
        shownAt = drawnAt;
    } else {
        shownAt = {0, 0};
    }
}

std::vector<std::uint8_t> Renderer::readCanvas() const {
    auto& m = *impl_;
    // Drawn smaller for the window, the picture is drawn again whole.
    if (!m.drawnAt.whole()) m.redrawAt({});
    std::vector<std::uint32_t> shown;
    const std::vector<std::uint32_t>* from = &m.canvas;
    if (m.filterNow && !m.canvas.empty()) {
        shown.assign(m.canvas.size(), 0);
        m.filterNow->run({m.canvas.data(), canvasWidth, canvasHeight, canvasWidth}, {}, 0, 0,
                         canvasWidth, canvasHeight, m.filter.time, m.filter.strength,
                         {shown.data(), canvasWidth, canvasHeight, canvasWidth});
        from = &shown;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(canvasWidth) * canvasHeight * 4, 0);
    for (std::size_t i = 0; i < from->size() && i * 4 < pixels.size(); ++i) {
        const std::uint32_t c = (*from)[i];
        pixels[4 * i] = static_cast<std::uint8_t>(c >> 16);
        pixels[4 * i + 1] = static_cast<std::uint8_t>(c >> 8);
        pixels[4 * i + 2] = static_cast<std::uint8_t>(c);
        pixels[4 * i + 3] = 255;
    }
    return pixels;
}

std::vector<std::uint8_t> Renderer::readWindow(int w, int h) const {
    const auto& m = *impl_;
    if (w <= 0 || h <= 0) return {};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4,
                                     0);
    for (int y = 0; y < std::min(h, m.window.height); ++y)
        for (int x = 0; x < std::min(w, m.window.width); ++x) {
            const std::uint32_t c = m.window.pixels[static_cast<std::size_t>(y) * m.window.stride +
                                                    static_cast<std::size_t>(x)];
            const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(x)) *
                           4;
            pixels[i] = static_cast<std::uint8_t>(c >> 16);
            pixels[i + 1] = static_cast<std::uint8_t>(c >> 8);
            pixels[i + 2] = static_cast<std::uint8_t>(c);
            pixels[i + 3] = 255;
        }
    return pixels;
}

std::optional<std::string> Renderer::picturePng() const {
    const auto pixels = readCanvas();
    std::string png;
    const auto sink = [](void* user, void* data, int size) {
        static_cast<std::string*>(user)->append(static_cast<const char*>(data),
                                                static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(sink, &png, canvasWidth, canvasHeight, 4, pixels.data(),
                                canvasWidth * 4))
        return std::nullopt;
    return png;
}

void Renderer::prepare(const engine::World& world) {
    auto& m = *impl_;
    // The room that goes takes its pictures with it: what the new one shows is made again, and
    // only that is held. Going to the same room again keeps them.
    const engine::RoomInfo* room = world.roomInfo();
    if (room != m.preparedRoom) {
        m.dropPictures();
        m.preparedRoom = room;
    }
    m.keepToBudget();
    // Making one frame of a kept picture makes them all. Cinematics are read a frame at a time
    // as they play, never ahead.
    const auto make = [&](engine::SpriteId id, int frame) {
        const auto* info = m.assets.find(id);
        if (info && !info->streamed) m.frameTexture(id, *info, frame);
    };
    if (room) {
        for (const auto& layer : room->layers) make(layer.sprite, 0);
        for (const auto& stamp : room->stamps) make(stamp.sprite, stamp.frame);
    }
    for (const auto* i : world.all())
        if (i->visible) make(i->sprite, 0);
}

Renderer::Counts Renderer::lastCounts() const { return impl_->lastCounts; }

Renderer::Tally Renderer::tally() const { return impl_->tally; }

std::size_t Renderer::keptBytes() const { return impl_->keptBytes(); }

} // namespace platform
