#include "platform/screen_filter.hpp"

#include "engine/draw_list.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include <cstring>

// The seven filters of the pack, each giving the very picture its fragment program gave on the
// software rasteriser: the same point of the canvas for each pixel, the same texel read there,
// the same single-precision sums in the same order, and each channel kept to 8 bits as the
// window keeps a colour. The sums are written out one operation at a time, and the file is
// built with no product and sum fused into one operation, so that a product is rounded before
// it is added, as the program's was.
//
// Speed is won without changing a byte: where a pixel's colour hangs on a few bytes only, it is
// looked up in a table made once; what a column or a row of the window reads is worked out once
// for each; and a colour met again is not worked out again.

// The lanes' functions below are always built into their callers, with the callers' registers:
// no lane is passed in a call, whatever registers it would be passed in.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace platform {
namespace {

constexpr int canvasW = engine::canvasWidth, canvasH = engine::canvasHeight;

// The point of the canvas a pass meets at the centre of each canvas pixel: a sum, then a
// product by the step, both rounded to single precision. Across, the centre lies 1/8192 of a
// pixel short of the middle, so a shift of some pixels and a half lands in the pixel on the
// near side of the edge it would split.
constexpr float firstAcross = static_cast<float>(0.5 - 1.0 / 8192), firstDown = 0.5f;
constexpr float stepAcross = 1.0f / static_cast<float>(canvasW);
constexpr float stepDown = 1.0f / static_cast<float>(canvasH);

/// The canvas pixel a window that shows `whole` pixels in `shown` shows at its pixel `p`: the
/// one its centre falls in, or where the centre lies on the edge between two, the one after,
/// as the window shows the canvas with no filter.
int canvasPixelAt(int p, int shown, int whole) {
    if (shown == whole) return p;
    return static_cast<int>((2LL * p + 1) * whole / (2LL * shown));
}

/// The texel of a picture `size` texels across that a read at `u` (0..1 across it) takes:
/// the nearest, and the edge's own past either edge.
int texelAt(float u, int size) {
    const float t = std::floor(u * static_cast<float>(size));
    if (!(t > 0.0f)) return 0;
    if (t >= static_cast<float>(size - 1)) return size - 1;
    return static_cast<int>(t);
}

/// A channel as read: 0 to 1, by a product with the step rather than a quotient, as the
/// texture unit reads a byte (the quotient is a last bit away for some).
constexpr float perStep = 1.0f / 255.0f;
float channel(std::uint32_t pixel, int shift) {
    return static_cast<float>((pixel >> shift) & 0xffu) * perStep;
}
float red(std::uint32_t p) { return channel(p, 16); }
float green(std::uint32_t p) { return channel(p, 8); }
float blue(std::uint32_t p) { return channel(p, 0); }

/// A channel as the window keeps it: clamped, and to the nearest of 256 steps, a tie to the
/// even one.
std::uint32_t byteOf(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<std::uint32_t>(std::lrint(v * 255.0f));
}
std::uint32_t opaque(float r, float g, float b) {
    return 0xff000000u | byteOf(r) << 16 | byteOf(g) << 8 | byteOf(b);
}

/// The bits of the least float from 0 up to 1 for which `reached` holds, where it holds of
/// every float above one for which it does (or of 1 itself, where it holds of none below).
template <class Reached> std::uint32_t firstFloat(Reached reached) {
    std::uint32_t low = 0, high = std::bit_cast<std::uint32_t>(1.0f);
    while (low < high) {
        const std::uint32_t mid = low + (high - low) / 2;
        if (reached(std::bit_cast<float>(mid)))
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

struct Rgb {
    float r, g, b;
};
/// The program's dot product adds the last two products first.
float dot(const Rgb& c, const Rgb& w) { return c.r * w.r + (c.g * w.g + c.b * w.b); }
/// The program's mix of two colours read from the canvas, by a fixed share: the sum of the two
/// shares.
float mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }
/// Its mix between two fixed colours: the first and a share of the step to the second.
float between(float a, float b, float t) { return a + (b - a) * t; }
Rgb between(const Rgb& a, const Rgb& b, float t) {
    return {between(a.r, b.r, t), between(a.g, b.g, t), between(a.b, b.b, t)};
}
Rgb rgbOf(std::uint32_t p) { return {red(p), green(p), blue(p)}; }

/// A brightness weighed from the three channels, each channel's products laid out once for
/// every byte: the same products, and the same sum, as the program's dot product.
class Weighed {
public:
    explicit Weighed(const Rgb& w) {
        for (std::uint32_t b = 0; b < 256; ++b) {
            const float v = static_cast<float>(b) * perStep;
            r_[b] = v * w.r;
            g_[b] = v * w.g;
            b_[b] = v * w.b;
        }
    }
    float operator()(std::uint32_t p) const {
        return r_[p >> 16 & 0xffu] + (g_[p >> 8 & 0xffu] + b_[p & 0xffu]);
    }

private:
    std::array<float, 256> r_{}, g_{}, b_{};
};

/// Where the window's pixels fall on the canvas along one side: for each shown pixel of the
/// run, the canvas's point at its centre, and the texels of the drawn picture read at offsets
/// from it.
struct Axis {
    std::vector<int> canvas; ///< the canvas pixel shown
    std::vector<float> at;   ///< the point of the canvas there, 0..1

    Axis(int from, int to, int shown, int whole, float first, float step) {
        canvas.reserve(static_cast<std::size_t>(to - from));
        at.reserve(static_cast<std::size_t>(to - from));
        for (int p = from; p < to; ++p) {
            const int c = canvasPixelAt(p, shown, whole);
            canvas.push_back(c);
            at.push_back((static_cast<float>(c) + first) * step);
        }
    }
    /// The drawn picture's texels read at the points moved by `by`.
    std::vector<int> texels(int size, float by = 0.0f) const {
        std::vector<int> t;
        t.reserve(at.size());
        for (float u : at) t.push_back(texelAt(u + by, size));
        return t;
    }
};

/// The run's pixels, by where they are on the canvas.
struct Run {
    const PixelView& drawn;
    const PixelSpan& out;
    int x0, y0, x1, y1;
    Axis across, down;

    Run(const PixelView& d, const FilterPlacement& at, int left, int top, int right, int bottom,
        const PixelSpan& o)
        : drawn(d), out(o), x0(left), y0(top), x1(right), y1(bottom),
          across(left, right, at.shownWidth, canvasW, firstAcross, stepAcross),
          down(top, bottom, at.shownHeight, canvasH, firstDown, stepDown) {}

    const std::uint32_t* drawnRow(int texelRow) const {
        return drawn.pixels + static_cast<std::size_t>(texelRow) * drawn.stride;
    }
    std::uint32_t* outRow(int y) const {
        return out.pixels + static_cast<std::size_t>(y) * out.stride;
    }
};

/// The colours met in one run and what a filter made of them: pixel art holds few colours,
/// and each is worked out once.
template <class Make> class Remembered {
public:
    explicit Remembered(Make make) : make_(make) { keys_.fill(empty); }
    std::uint32_t operator()(std::uint32_t key) {
        const std::size_t slot = (key ^ key >> 12 ^ key >> 21) & (size - 1);
        if (keys_[slot] != key) {
            keys_[slot] = key;
            values_[slot] = make_(key);
        }
        return values_[slot];
    }

private:
    static constexpr std::size_t size = 4096;
    static constexpr std::uint32_t empty = 0xffffffffu; // no key: colours keep their top bits 0
    Make make_;
    std::array<std::uint32_t, size> keys_{}, values_{};
};

/// A filter that makes each pixel from the canvas's own pixel under it alone, as `make` does
/// from its colour.
template <class Make> void eachOwnPixel(const Run& run, Make make) {
    Remembered remembered(make);
    const auto columns = run.across.texels(run.drawn.width);
    const auto rows = run.down.texels(run.drawn.height);
    for (int y = run.y0; y < run.y1; ++y) {
        const std::uint32_t* in = run.drawnRow(rows[static_cast<std::size_t>(y - run.y0)]);
        std::uint32_t* out = run.outRow(y);
        // The art lies in runs of one colour along a row.
        std::uint32_t last = in[columns[0]] & 0xffffffu, made = remembered(last);
        for (int x = run.x0; x < run.x1; ++x) {
            const std::uint32_t colour =
                in[columns[static_cast<std::size_t>(x - run.x0)]] & 0xffffffu;
            if (colour != last) {
                last = colour;
                made = remembered(colour);
            }
            out[x] = made;
        }
    }
}

class Filter : public ScreenFilter {
public:
    Filter(std::array<int, 2> reach, bool strength = false) : reach_(reach), strength_(strength) {}
    std::array<int, 2> reach() const override { return reach_; }
    // No filter of the pack runs with the clock.
    bool readsTime() const override { return false; }
    bool readsStrength() const override { return strength_; }
    void run(const PixelView& drawn, const FilterPlacement& at, int x0, int y0, int x1, int y1,
             float, float strength, const PixelSpan& out) const final {
        if (x0 >= x1 || y0 >= y1 || drawn.width <= 0 || drawn.height <= 0 || at.shownWidth <= 0 ||
            at.shownHeight <= 0)
            return;
        paint(Run(drawn, at, x0, y0, x1, y1, out), strength);
    }

protected:
    /// Writes the run's pixels.
    virtual void paint(const Run& run, float strength) const = 0;

private:
    std::array<int, 2> reach_;
    bool strength_;
};

/// Lanes of words, whole numbers and floats, as many of each (the compiler's vector types: a
/// type built from a template's number of lanes it cannot convert between).
template <class WordsT, class IntsT, class FloatsT> struct Lanes {
    using Words = WordsT;
    using Ints = IntsT;
    using Floats = FloatsT;
    static constexpr std::size_t count = sizeof(Words) / sizeof(std::uint32_t);

    [[gnu::always_inline]] static Words load(const std::uint32_t* at) {
        Words w;
        std::memcpy(&w, at, sizeof w);
        return w;
    }
    /// The word at `near` or the one after, as `far` says, in each lane.
    [[gnu::always_inline]] static Words pick(const std::uint32_t* near, Words far) {
        return (load(near) & ~far) | (load(near + 1) & far);
    }
    /// The blue, 0 to 1.
    [[gnu::always_inline]] static Floats blue(Words bytes) {
        return __builtin_convertvector(std::bit_cast<Ints>(bytes & 0xffu), Floats) * perStep;
    }
    /// Each lane to the nearest whole number, a tie to the even one, as a word: past 2^23 a
    /// float holds whole numbers only, and a sum there is rounded to one.
    [[gnu::always_inline]] static Words rounded(Floats v) {
        constexpr float wholeOnly = 12582912.0f; // 1.5 * 2^23
        return std::bit_cast<Words>(__builtin_convertvector((v + wholeOnly) - wholeOnly, Ints));
    }
};
using Words4 [[gnu::vector_size(16)]] = std::uint32_t;
using Ints4 [[gnu::vector_size(16)]] = std::int32_t;
using Floats4 [[gnu::vector_size(16)]] = float;
using Words8 [[gnu::vector_size(32)]] = std::uint32_t;
using Ints8 [[gnu::vector_size(32)]] = std::int32_t;
using Floats8 [[gnu::vector_size(32)]] = float;

/// A stretch of the aberration's columns, as many at a time as `L` has lanes (`Aberration::paint`
/// says how a stretch is read): each of the two reads is taken from both texels, and the column's
/// mask picks one. The blue's mix is worked out as the table's was, in the same single-precision
/// steps, and rounded to the nearest as the table's was, a tie to the even. The columns done,
/// a multiple of that.
template <class L>
[[gnu::always_inline]] inline std::size_t
aberrationColumns(const std::uint32_t* here, std::ptrdiff_t redAt, std::ptrdiff_t blueAt,
                  const std::uint32_t* redFar, const std::uint32_t* blueFar, std::size_t n,
                  float ownShare, float otherShare, std::uint32_t* put) {
    std::size_t i = 0;
    for (; i + L::count <= n; i += L::count) {
        const auto h = L::load(here + i);
        const auto red = L::pick(here + i + redAt, L::load(redFar + i));
        const auto blue = L::pick(here + i + blueAt, L::load(blueFar + i));
        const auto mixed = L::blue(h) * ownShare + L::blue(blue) * otherShare;
        const auto made =
            0xff000000u | (red & 0xff0000u) | (h & 0xff00u) | L::rounded(mixed * 255.0f);
        std::memcpy(put + i, &made, sizeof made);
    }
    return i;
}

std::size_t aberrationNarrow(const std::uint32_t* here, std::ptrdiff_t redAt, std::ptrdiff_t blueAt,
                             const std::uint32_t* redFar, const std::uint32_t* blueFar,
                             std::size_t n, float ownShare, float otherShare, std::uint32_t* put) {
    return aberrationColumns<Lanes<Words4, Ints4, Floats4>>(here, redAt, blueAt, redFar, blueFar, n,
                                                            ownShare, otherShare, put);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
/// Eight columns at a time, on a processor with the wide registers.
__attribute__((target("avx2"))) std::size_t
aberrationWide(const std::uint32_t* here, std::ptrdiff_t redAt, std::ptrdiff_t blueAt,
               const std::uint32_t* redFar, const std::uint32_t* blueFar, std::size_t n,
               float ownShare, float otherShare, std::uint32_t* put) {
    return aberrationColumns<Lanes<Words8, Ints8, Floats8>>(here, redAt, blueAt, redFar, blueFar, n,
                                                            ownShare, otherShare, put);
}
#endif

/// The widest way this processor has of reading a stretch.
auto* const aberrationStretch = [] {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (__builtin_cpu_supports("avx2")) return &aberrationWide;
#endif
    return &aberrationNarrow;
}();

// "Aberration": the red read `texels` canvas pixels to the left, the blue mixed with that of
// half as far to the right.
class Aberration final : public Filter {
    /// The share of the blue taken from aside.
    static constexpr float blueShare = 0.35f;

public:
    Aberration() : Filter({8, 0}, true) {
        // The blue is a mix of two bytes, the same at any strength.
        blues_.resize(256 * 256);
        for (std::uint32_t here = 0; here < 256; ++here)
            for (std::uint32_t there = 0; there < 256; ++there)
                blues_[here << 8 | there] = static_cast<std::uint8_t>(
                    byteOf(mix(static_cast<float>(here) * perStep,
                               static_cast<float>(there) * perStep, blueShare)));
    }
    void paint(const Run& r, float strength) const override {
        const float texels = 2.0f + 6.0f * std::clamp(strength, 0.0f, 1.0f);
        const float shift = texels / static_cast<float>(canvasW);
        const auto own = r.across.texels(r.drawn.width);
        const auto reds = r.across.texels(r.drawn.width, -shift);
        const auto blues = r.across.texels(r.drawn.width, shift * 0.5f);
        const auto rows = r.down.texels(r.drawn.height);
        // Where the canvas is drawn at the size shown, columns side by side read texels side
        // by side, and the red and the blue each read a few texels aside: a shift of some
        // pixels and a fraction, so that from column to column it is one of two, a texel apart.
        // A row is read in stretches of such columns, from each texel and the two beside it
        // that the red and the blue may read, a mask for each column saying which. Columns that
        // read otherwise, as in a window that shows the canvas larger or at its edges, where
        // a read is held to the picture, are read by their tables.
        struct Stretch {
            std::size_t from, to;
            bool straight;
            int red, blue; ///< the nearer of the red's two offsets from the own texel; the blue's
        };
        constexpr std::size_t shortest = 16;
        const auto count = own.size();
        const int lastTexel = r.drawn.width - 1;
        std::vector<Stretch> stretches;
        // Which of its two texels each column's red and blue read: all ones for the farther.
        std::vector<std::uint32_t> redFar(count), blueFar(count);
        const auto offset = [&](const std::vector<int>& t, std::size_t i) { return t[i] - own[i]; };
        // A column of a stretch reads both texels its red may, and both its blue may: those a
        // texel either side of the two it reads are within the picture.
        const auto inside = [&](std::size_t i) {
            const int red = offset(reds, i), blue = offset(blues, i);
            return own[i] + std::min(red, blue) - 1 >= 0 &&
                   own[i] + std::max(red, blue) + 1 <= lastTexel;
        };
        for (std::size_t i = 0; i < count;) {
            int redLow = offset(reds, i), redHigh = redLow;
            int blueLow = offset(blues, i), blueHigh = blueLow;
            std::size_t end = i + 1;
            for (; inside(i) && end < count && own[end] == own[end - 1] + 1 && inside(end); ++end) {
                const int red = offset(reds, end), blue = offset(blues, end);
                if (std::max(redHigh, red) - std::min(redLow, red) > 1 ||
                    std::max(blueHigh, blue) - std::min(blueLow, blue) > 1)
                    break;
                redLow = std::min(redLow, red), redHigh = std::max(redHigh, red);
                blueLow = std::min(blueLow, blue), blueHigh = std::max(blueHigh, blue);
            }
            const bool straight = end - i >= shortest;
            if (straight)
                for (std::size_t k = i; k < end; ++k) {
                    redFar[k] = offset(reds, k) != redLow ? ~0u : 0u;
                    blueFar[k] = offset(blues, k) != blueLow ? ~0u : 0u;
                }
            if (!straight && !stretches.empty() && !stretches.back().straight)
                stretches.back().to = end;
            else
                stretches.push_back({i, end, straight, redLow, blueLow});
            i = end;
        }
        const std::uint8_t* blueOf = blues_.data();
        for (int y = r.y0; y < r.y1; ++y) {
            const std::uint32_t* in = r.drawnRow(rows[static_cast<std::size_t>(y - r.y0)]);
            std::uint32_t* o = r.outRow(y) + r.x0;
            for (const auto& [from, to, straight, redAt, blueAt] : stretches) {
                if (!straight) {
                    for (std::size_t i = from; i < to; ++i) {
                        const std::uint32_t h = in[own[i]];
                        o[i] = 0xff000000u | (in[reds[i]] & 0xff0000u) | (h & 0xff00u) |
                               blueOf[(h & 0xffu) << 8 | (in[blues[i]] & 0xffu)];
                    }
                    continue;
                }
                const std::uint32_t* here = in + own[from];
                std::uint32_t* put = o + from;
                const std::uint32_t* far[2] = {redFar.data() + from, blueFar.data() + from};
                const std::size_t n = to - from;
                // A column's colour from the red and the blue it reads.
                const auto made = [&](std::size_t i) {
                    const auto at = static_cast<std::ptrdiff_t>(i);
                    const std::uint32_t h = here[i];
                    const std::uint32_t red = here[at + redAt + (far[0][i] & 1)];
                    const std::uint32_t blue = here[at + blueAt + (far[1][i] & 1)];
                    return 0xff000000u | (red & 0xff0000u) | (h & 0xff00u) |
                           blueOf[(h & 0xffu) << 8 | (blue & 0xffu)];
                };
                std::size_t i = aberrationStretch(here, redAt, blueAt, far[0], far[1], n,
                                                  1.0f - blueShare, blueShare, put);
                for (; i < n; ++i) put[i] = made(i);
            }
        }
    }

private:
    std::vector<std::uint8_t> blues_;
};

// "Grayscale": three levels of grey ink laid down in a fixed dot pattern of cells three
// canvas pixels square.
class Print final : public Filter {
public:
    Print() : Filter({0, 0}), lum_({0.299f, 0.587f, 0.114f}) {
        for (int q = 0; q <= 3; ++q) {
            const float level = static_cast<float>(q) / 3.0f;
            const Rgb paper = between(Rgb{0.05f, 0.05f, 0.055f}, Rgb{0.86f, 0.85f, 0.82f},
                                      std::clamp(level, 0.0f, 1.0f));
            inks_[static_cast<std::size_t>(q)] = opaque(paper.r, paper.g, paper.b);
        }
        // Each dot of the pattern lays down a darker or lighter ink as the brightness passes
        // three steps of its own: the least brightness of each ink, among the floats from 0.
        static constexpr int order[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
        for (std::size_t dot = 0; dot < 16; ++dot) {
            const float dither = (static_cast<float>(order[dot]) + 0.5f) / 16.0f;
            for (int ink = 1; ink <= 3; ++ink)
                steps_[dot][static_cast<std::size_t>(ink - 1)] = std::bit_cast<float>(
                    firstFloat([&](float lum) { return std::floor(lum * 3.0f + dither) >= ink; }));
        }
    }
    void paint(const Run& r, float) const override {
        const auto columns = r.across.texels(r.drawn.width);
        const auto rows = r.down.texels(r.drawn.height);
        // Where the pixel lies in the pattern of dots, itself laid in cells of 3 x 3.
        const auto cells = [](const Axis& a, float size) {
            std::vector<std::size_t> c;
            for (float u : a.at)
                c.push_back(static_cast<std::size_t>(std::floor(u * size / 3.0f)) % 4);
            return c;
        };
        const auto cellX = cells(r.across, canvasW), cellY = cells(r.down, canvasH);
        for (int y = r.y0; y < r.y1; ++y) {
            const auto j = static_cast<std::size_t>(y - r.y0);
            const std::uint32_t* in = r.drawnRow(rows[j]);
            std::uint32_t* o = r.outRow(y);
            const auto* rowSteps = steps_.data() + cellY[j] * 4;
            for (int x = r.x0; x < r.x1; ++x) {
                const auto i = static_cast<std::size_t>(x - r.x0);
                const float lum = lum_(in[columns[i]]);
                const auto& step = rowSteps[cellX[i]];
                o[x] = inks_[static_cast<std::size_t>(lum >= step[0]) +
                             static_cast<std::size_t>(lum >= step[1]) +
                             static_cast<std::size_t>(lum >= step[2])];
            }
        }
    }

private:
    Weighed lum_;
    std::array<std::uint32_t, 4> inks_{};
    std::array<std::array<float, 3>, 16> steps_{}; ///< by dot of the pattern, row by row
};

// "Greyscale": moonlight, the darks sunk and the silver cold.
class Moonlight final : public Filter {
public:
    Moonlight() : Filter({0, 0}) {}
    void paint(const Run& r, float) const override {
        eachOwnPixel(r, [](std::uint32_t c) {
            const float y = std::pow(dot(rgbOf(c), Rgb{0.2126f, 0.7152f, 0.0722f}), 1.15f);
            return opaque(y * 0.93f, y * 0.97f, y * 1.04f);
        });
    }
};

// "Invertis": each channel's negative, 1 less the channel, which comes to the byte's own
// complement for every byte.
class Negative final : public Filter {
public:
    Negative() : Filter({0, 0}) {}
    void paint(const Run& r, float) const override {
        const auto columns = r.across.texels(r.drawn.width);
        const auto rows = r.down.texels(r.drawn.height);
        for (int y = r.y0; y < r.y1; ++y) {
            const std::uint32_t* in = r.drawnRow(rows[static_cast<std::size_t>(y - r.y0)]);
            std::uint32_t* o = r.outRow(y) + r.x0;
            for (std::size_t i = 0; i < columns.size(); ++i) o[i] = 0xff000000u | ~in[columns[i]];
        }
    }
};

// "Manzana II": six inks, one dot for each cell of four by two canvas pixels, read at the
// cell's middle; the coloured inks keep to alternate dot columns.
class SixInks final : public Filter {
public:
    SixInks() : Filter({4, 2}) {
        for (int b = 0; b < 256; ++b)
            lifted_[static_cast<std::size_t>(b)] = std::pow(static_cast<float>(b) * perStep, 0.55f);
    }
    void paint(const Run& r, float) const override {
        // Each shown pixel's cell, and the texel at the cell's middle.
        struct Cells {
            std::vector<int> cell, texel;
        };
        const auto cellsOf = [](const Axis& a, float size, float span, int texels) {
            Cells c;
            for (float u : a.at) {
                const float cell = std::floor(u * size / span);
                c.cell.push_back(static_cast<int>(cell));
                c.texel.push_back(texelAt((cell + 0.5f) * span / size, texels));
            }
            return c;
        };
        const Cells across = cellsOf(r.across, canvasW, 4.0f, r.drawn.width);
        const Cells down = cellsOf(r.down, canvasH, 2.0f, r.drawn.height);
        // A dot's ink hangs on its colour, its place in the checker and its column's parity.
        Remembered dot([this](std::uint32_t key) { return ink(key); });
        for (int y = r.y0; y < r.y1; ++y) {
            const auto j = static_cast<std::size_t>(y - r.y0);
            const std::uint32_t* in = r.drawnRow(down.texel[j]);
            std::uint32_t* o = r.outRow(y);
            const int cellY = down.cell[j];
            for (int x = r.x0; x < r.x1; ++x) {
                const auto i = static_cast<std::size_t>(x - r.x0);
                const int cellX = across.cell[i];
                const std::uint32_t lit = static_cast<std::uint32_t>((cellX + cellY) & 1);
                const std::uint32_t odd = static_cast<std::uint32_t>(cellX & 1);
                o[x] = dot((in[across.texel[i]] & 0xffffffu) | lit << 24 | odd << 25);
            }
        }
    }

private:
    std::uint32_t ink(std::uint32_t key) const {
        static constexpr std::array<Rgb, 6> inks{{{0.0f, 0.0f, 0.0f},
                                                  {1.0f, 1.0f, 1.0f},
                                                  {0.08f, 0.80f, 0.0f},
                                                  {0.80f, 0.22f, 0.96f},
                                                  {0.96f, 0.45f, 0.05f},
                                                  {0.10f, 0.55f, 1.0f}}};
        const float checker = (key >> 24 & 1u) != 0 ? 0.12f : -0.12f;
        const bool odd = (key >> 25 & 1u) != 0;
        const Rgb c{lifted_[key >> 16 & 0xffu] + checker, lifted_[key >> 8 & 0xffu] + checker,
                    lifted_[key & 0xffu] + checker};
        Rgb best = inks[0];
        float bestD = 1e9f;
        for (std::size_t i = 0; i < inks.size(); ++i) {
            const bool allowed = i < 2 || (odd ? i >= 4 : i < 4);
            const Rgb d{c.r - inks[i].r, c.g - inks[i].g, c.b - inks[i].b};
            const float dist = dot(d, d);
            if (allowed && dist < bestD) {
                bestD = dist;
                best = inks[i];
            }
        }
        return opaque(best.r, best.g, best.b);
    }

    std::array<float, 256> lifted_{}; ///< each byte lifted out of the night
};

// "Toilet Colors": brightness, nudged by the art's own hue, run through five bathroom tiles.
class Bathroom final : public Filter {
public:
    Bathroom() : Filter({0, 0}) {}
    void paint(const Run& r, float) const override {
        eachOwnPixel(r, [](std::uint32_t c) {
            const Rgb v = rgbOf(c);
            const float y = dot(v, Rgb{0.299f, 0.587f, 0.114f});
            const float hueNudge = (v.r - v.b) * 0.12f;
            const Rgb tile = suite(std::clamp(y + hueNudge, 0.0f, 1.0f));
            return opaque(tile.r, tile.g, tile.b);
        });
    }

private:
    static Rgb suite(float t) {
        constexpr Rgb grout{0.10f, 0.12f, 0.07f}, avocado{0.38f, 0.45f, 0.18f},
            gold{0.84f, 0.62f, 0.20f}, salmon{0.93f, 0.55f, 0.50f}, enamel{0.98f, 0.94f, 0.84f};
        if (t < 0.25f) return between(grout, avocado, t / 0.25f);
        if (t < 0.5f) return between(avocado, gold, (t - 0.25f) / 0.25f);
        if (t < 0.75f) return between(gold, salmon, (t - 0.5f) / 0.25f);
        return between(salmon, enamel, (t - 0.75f) / 0.25f);
    }
};

// "Virtual Lad": four shades of red on black, a ghost three canvas pixels to the right, and
// every third canvas row dimmed.
class RedLight final : public Filter {
public:
    RedLight() : Filter({3, 0}), lum_({0.3f, 0.59f, 0.11f}) {
        for (int level = 0; level < 4; ++level)
            for (int dim = 0; dim < 2; ++dim) {
                const float v = static_cast<float>(level) / 3.0f;
                shades_[static_cast<std::size_t>(level * 2 + dim)] =
                    opaque(v * (dim != 0 ? 0.72f : 1.0f), 0.0f, 0.0f);
            }
        // The shade rises with the brightness, so where it steps up decides it: the least
        // brightness of each shade, found among the floats between 0 and 1.
        for (int level = 1; level < 4; ++level)
            steps_[static_cast<std::size_t>(level - 1)] =
                std::bit_cast<float>(firstFloat([&](float v) { return levelOf(v) >= level; }));
    }
    void paint(const Run& r, float) const override {
        const auto own = r.across.texels(r.drawn.width);
        const auto ghosts = r.across.texels(r.drawn.width, 3.0f / static_cast<float>(canvasW));
        const auto rows = r.down.texels(r.drawn.height);
        for (int y = r.y0; y < r.y1; ++y) {
            const auto j = static_cast<std::size_t>(y - r.y0);
            const std::uint32_t* in = r.drawnRow(rows[j]);
            std::uint32_t* o = r.outRow(y);
            const float line = std::floor(r.down.at[j] * static_cast<float>(canvasH));
            const std::uint32_t* shades = shades_.data() + (std::fmod(line, 3.0f) < 1.0f ? 1 : 0);
            for (int x = r.x0; x < r.x1; ++x) {
                const auto i = static_cast<std::size_t>(x - r.x0);
                const float lum = lum_(in[own[i]]);
                const float ghost = lum_(in[ghosts[i]]);
                const float v = std::max(lum, ghost * 0.22f);
                const std::size_t level = static_cast<std::size_t>(v >= steps_[0]) +
                                          static_cast<std::size_t>(v >= steps_[1]) +
                                          static_cast<std::size_t>(v >= steps_[2]);
                o[x] = shades[level * 2];
            }
        }
    }

private:
    static int levelOf(float v) {
        return static_cast<int>(std::floor(std::pow(v, 0.7f) * 3.0f + 0.5f));
    }

    Weighed lum_;
    std::array<std::uint32_t, 8> shades_{}; ///< by shade, then bright or dimmed row
    std::array<float, 3> steps_{};          ///< the least brightness of shades 1, 2 and 3
};

} // namespace

std::unique_ptr<ScreenFilter> makeScreenFilter(std::string_view name) {
    if (name == "shad_chromAb") return std::make_unique<Aberration>();
    if (name == "shad_grayscale") return std::make_unique<Print>();
    if (name == "shad_greyscale") return std::make_unique<Moonlight>();
    if (name == "shad_invertis") return std::make_unique<Negative>();
    if (name == "shad_manzanaII") return std::make_unique<SixInks>();
    if (name == "shad_toiletColors") return std::make_unique<Bathroom>();
    if (name == "shad_virtualboi") return std::make_unique<RedLight>();
    return nullptr;
}

} // namespace platform
