#include "platform/screen_filter.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

using platform::makeScreenFilter;

constexpr int canvasW = 1920, canvasH = 1080;

constexpr std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return 0xff000000u | r << 16 | g << 8 | b;
}

/// A picture of one colour, a pixel here and there set otherwise.
struct Picture {
    int width = canvasW, height = canvasH;
    std::vector<std::uint32_t> pixels;

    explicit Picture(std::uint32_t colour = rgb(0, 0, 0), int w = canvasW, int h = canvasH)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, colour) {}
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    platform::PixelView view() const {
        return {pixels.data(), width, height, static_cast<std::size_t>(width)};
    }
};

/// Colours of every kind, the same at every run.
Picture noise(int w = canvasW, int h = canvasH) {
    Picture p(0, w, h);
    std::uint32_t state = 12345;
    for (auto& px : p.pixels) {
        state = state * 1664525u + 1013904223u;
        px = 0xff000000u | state >> 8;
    }
    return p;
}

struct Shown {
    int width = canvasW, height = canvasH;
    int x0 = 0, y0 = 0, x1 = canvasW, y1 = canvasH; ///< the pixels filtered
};

/// The window's pixels that a filter makes of `drawn`, shown at the size `shown` gives; the
/// pixels it was not asked for are left 0.
Picture filtered(const std::string& name, const Picture& drawn, const Shown& shown = {},
                 float strength = 0, float time = 0) {
    Picture out(0, shown.width, shown.height);
    const auto filter = makeScreenFilter(name);
    filter->run(drawn.view(), {shown.width, shown.height}, shown.x0, shown.y0, shown.x1, shown.y1,
                time, strength,
                {out.pixels.data(), out.width, out.height, static_cast<std::size_t>(out.width)});
    return out;
}

const std::vector<std::string> names = {"shad_chromAb",   "shad_grayscale", "shad_greyscale",
                                        "shad_invertis",  "shad_manzanaII", "shad_toiletColors",
                                        "shad_virtualboi"};

TEST(ScreenFilter, EachOfThePacksNamesIsAFilterAndNoOtherNameIs) {
    for (const auto& name : names) EXPECT_NE(makeScreenFilter(name), nullptr) << name;
    EXPECT_EQ(makeScreenFilter("shad_sepia"), nullptr);
    EXPECT_EQ(makeScreenFilter(""), nullptr);
}

// What each filter makes of a few pixels, worked out from its program by hand and seen so on
// the graphics driver the game drew with before.
TEST(ScreenFilter, KnownPixels) {
    struct Set {
        int x, y;
        std::uint32_t colour;
    };
    struct Seen {
        int x, y;
        std::uint32_t colour;
    };
    struct Case {
        const char* what;
        std::string filter;
        std::uint32_t ground;
        std::vector<Set> set;
        float strength;
        std::vector<Seen> seen;
    };
    const std::vector<Case> cases = {
        {"the red is 2 canvas pixels over at rest",
         "shad_chromAb",
         rgb(0, 0, 0),
         {{100, 5, rgb(200, 0, 0)}},
         0,
         {{100, 5, rgb(0, 0, 0)}, {101, 5, rgb(0, 0, 0)}, {102, 5, rgb(200, 0, 0)}}},
        {"and 8 at full strength, or more than full",
         "shad_chromAb",
         rgb(0, 0, 0),
         {{100, 5, rgb(200, 0, 0)}},
         1.5f,
         {{102, 5, rgb(0, 0, 0)}, {108, 5, rgb(200, 0, 0)}, {108, 4, rgb(0, 0, 0)}}},
        {"a shift of three and a half reads the pixel on the near side of the edge",
         "shad_chromAb",
         rgb(0, 0, 0),
         {{100, 5, rgb(200, 0, 0)}, {300, 5, rgb(0, 0, 200)}},
         0.25f,
         {{103, 5, rgb(0, 0, 0)}, {104, 5, rgb(200, 0, 0)}, {298, 5, rgb(0, 0, 70)}}},
        {"a third of the blue comes from 1 canvas pixel the other way at rest",
         "shad_chromAb",
         rgb(0, 40, 0),
         {{300, 5, rgb(0, 40, 200)}},
         0,
         {{299, 5, rgb(0, 40, 70)}, {300, 5, rgb(0, 40, 130)}, {301, 5, rgb(0, 40, 0)}}},
        {"and from 4 at full strength",
         "shad_chromAb",
         rgb(0, 0, 0),
         {{300, 5, rgb(0, 0, 200)}},
         1,
         {{296, 5, rgb(0, 0, 70)}, {299, 5, rgb(0, 0, 0)}}},
        {"the print's darkest and lightest inks",
         "shad_grayscale",
         rgb(0, 0, 0),
         {{7, 7, rgb(255, 255, 255)}},
         0,
         {{0, 0, rgb(13, 13, 14)}, {7, 7, rgb(219, 217, 209)}}},
        {"a middle grey is dotted in cells of three",
         "shad_grayscale",
         rgb(128, 128, 128),
         {},
         0,
         {{0, 0, rgb(82, 81, 79)},
          {2, 2, rgb(82, 81, 79)},
          {3, 0, rgb(150, 149, 144)},
          {5, 2, rgb(150, 149, 144)},
          {0, 3, rgb(150, 149, 144)}}},
        {"moonlight",
         "shad_greyscale",
         rgb(128, 128, 128),
         {{1, 0, rgb(255, 255, 255)}, {2, 0, rgb(0, 0, 0)}},
         0,
         {{0, 0, rgb(107, 112, 120)}, {1, 0, rgb(237, 247, 255)}, {2, 0, rgb(0, 0, 0)}}},
        {"the negative",
         "shad_invertis",
         rgb(10, 200, 255),
         {},
         0,
         {{0, 0, rgb(245, 55, 0)}, {1919, 1079, rgb(245, 55, 0)}}},
        {"white stays white and black black",
         "shad_manzanaII",
         rgb(255, 255, 255),
         {{6, 1, rgb(0, 0, 0)}},
         0,
         {{0, 0, rgb(255, 255, 255)}, {4, 0, rgb(0, 0, 0)}, {7, 1, rgb(0, 0, 0)}}},
        {"green in an even column of dots, blue in an odd one",
         "shad_manzanaII",
         rgb(0, 204, 0),
         {},
         0,
         {{0, 0, rgb(20, 204, 0)}, {4, 0, rgb(26, 140, 255)}}},
        {"a dot takes the colour at its cell's middle",
         "shad_manzanaII",
         rgb(0, 0, 0),
         {{2, 1, rgb(255, 255, 255)}},
         0,
         {{0, 0, rgb(255, 255, 255)}, {3, 1, rgb(255, 255, 255)}, {4, 1, rgb(0, 0, 0)}}},
        {"grout, enamel and the red's tile between avocado and gold",
         "shad_toiletColors",
         rgb(0, 0, 0),
         {{1, 0, rgb(255, 255, 255)}, {2, 0, rgb(255, 0, 0)}},
         0,
         {{0, 0, rgb(26, 31, 18)}, {1, 0, rgb(250, 240, 214)}, {2, 0, rgb(176, 144, 49)}}},
        {"white is the brightest red, dimmed on every third canvas row",
         "shad_virtualboi",
         rgb(255, 255, 255),
         {},
         0,
         {{0, 0, rgb(184, 0, 0)},
          {0, 1, rgb(255, 0, 0)},
          {0, 2, rgb(255, 0, 0)},
          {0, 3, rgb(184, 0, 0)}}},
        {"a faint ghost 3 canvas pixels to the left of the light",
         "shad_virtualboi",
         rgb(0, 0, 0),
         {{100, 1, rgb(255, 255, 255)}},
         0,
         {{97, 1, rgb(85, 0, 0)}, {98, 1, rgb(0, 0, 0)}, {100, 1, rgb(255, 0, 0)}}},
    };
    for (const Case& c : cases) {
        Picture canvas(c.ground);
        for (const Set& s : c.set) canvas.at(s.x, s.y) = s.colour;
        const Picture out = filtered(c.filter, canvas, {}, c.strength);
        for (const Seen& s : c.seen)
            EXPECT_EQ(out.at(s.x, s.y), s.colour)
                << c.filter << ": " << c.what << ", at " << s.x << ", " << s.y;
    }
}

// Where the window is filtered again only round what changed, a pixel farther from a change
// than the reach a filter declares must come out as it did; and a filter that says it does
// not read the clock or the strength must give the same picture whatever they are.
TEST(ScreenFilter, APixelHangsOnNothingBeyondTheReachAndTheValuesDeclared) {
    const Picture canvas = noise();
    constexpr int cx = 962, cy = 541; // the middle of a cell of the six inks
    Picture changed = canvas;
    changed.at(cx, cy) ^= 0xffffffu;
    const Shown round{canvasW, canvasH, cx - 20, cy - 10, cx + 20, cy + 10};
    for (const auto& name : names) {
        const auto filter = makeScreenFilter(name);
        const auto [across, down] = filter->reach();
        const Picture before = filtered(name, canvas, round, 1);
        const Picture after = filtered(name, changed, round, 1);
        int within = 0;
        for (int y = round.y0; y < round.y1; ++y)
            for (int x = round.x0; x < round.x1; ++x) {
                if (before.at(x, y) == after.at(x, y)) continue;
                const bool near = std::abs(x - cx) <= across && std::abs(y - cy) <= down;
                EXPECT_TRUE(near) << name << " changed at " << x << ", " << y;
                within += near;
            }
        EXPECT_GT(within, 0) << name << " shows the change nowhere";

        EXPECT_EQ(filtered(name, canvas, round, 1, 100).pixels, before.pixels)
            << name << " changes with the clock";
        EXPECT_FALSE(filter->readsTime()) << name;
        const bool byStrength = filtered(name, canvas, round, 0).pixels != before.pixels;
        EXPECT_EQ(filter->readsStrength(), byStrength) << name;
    }
}

// A window of another size shows at each pixel the filtered colour of the canvas pixel it
// shows there: the one its centre falls in.
TEST(ScreenFilter, AScaledWindowShowsTheFilteredCanvasPixelUnderEachOfItsPixels) {
    const Picture canvas = noise();
    const auto under = [](int p, int shown, int whole) {
        return static_cast<int>((2LL * p + 1) * whole / (2LL * shown));
    };
    for (const auto& name : names) {
        const Picture whole = filtered(name, canvas, {}, 0.5f);
        // The canvas drawn whole, or drawn at the window's size, a pixel for each it shows: a
        // filter that reads round a pixel finds other neighbours in the smaller one.
        const bool ownPixelOnly = makeScreenFilter(name)->reach() == std::array<int, 2>{0, 0};
        for (const auto& [w, h, drawnSmaller] :
             {std::tuple{1280, 720, false}, std::tuple{2560, 1440, false},
              std::tuple{1366, 768, false}, std::tuple{1280, 720, true},
              std::tuple{1366, 768, true}}) {
            if (drawnSmaller && !ownPixelOnly) continue;
            Picture drawn = canvas;
            if (drawnSmaller) {
                drawn = Picture(0, w, h);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        drawn.at(x, y) = canvas.at(under(x, w, canvasW), under(y, h, canvasH));
            }
            const Picture out = filtered(name, drawn, {w, h, 0, 0, w, h}, 0.5f);
            int wrong = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    wrong += out.at(x, y) != whole.at(under(x, w, canvasW), under(y, h, canvasH));
            EXPECT_EQ(wrong, 0) << name << " in " << w << " x " << h
                                << (drawnSmaller ? " drawn at that size" : "");
        }
    }
}

// The aberration reads whole rows in stretches of columns whose red and blue reads lie a texel
// apart at most: it gives, at every strength the game sets and in a window drawn at its own
// size, what the columns filtered one at a time give.
TEST(ScreenFilter, TheAberrationsStretchesReadWhatItsColumnsOneByOneRead) {
    for (const auto& [w, h] :
         {std::pair{1280, 720}, std::pair{1366, 768}, std::pair{1920, 1080}, std::pair{960, 540}}) {
        // Colours of every kind, and the same with one blue throughout, whose mix with its
        // neighbour's is never looked up.
        std::array<Picture, 2> pictures{noise(w, h), noise(w, h)};
        for (auto& px : pictures[1].pixels) px = (px & ~0xffu) | 0x40u;
        for (int sixth = 0; sixth < 14; ++sixth) {
            const Picture& drawn = pictures[static_cast<std::size_t>(sixth / 7)];
            const float strength = static_cast<float>(sixth % 7) / 6.0f;
            const Picture whole = filtered("shad_chromAb", drawn, {w, h, 0, 0, w, h}, strength);
            Picture columns(0, w, h);
            const auto filter = makeScreenFilter("shad_chromAb");
            for (int x = 0; x < w; ++x)
                filter->run(drawn.view(), {w, h}, x, 0, x + 1, h, 0, strength,
                            {columns.pixels.data(), w, h, static_cast<std::size_t>(w)});
            int wrong = 0;
            for (std::size_t i = 0; i < whole.pixels.size(); ++i)
                wrong += whole.pixels[i] != columns.pixels[i];
            EXPECT_EQ(wrong, 0) << w << " x " << h << " at strength " << strength;
        }
    }
}

} // namespace
