// The pieces of the bake whose rules are easy to get subtly wrong.

#include "tools/bake/audio.hpp"
#include "tools/bake/dither.hpp"
#include "tools/bake/recipes.hpp"
#include "tools/bake/smil.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Keyframes, ValuesAreInterpolatedNumberByNumber) {
    struct Case {
        const char *a, *b;
        double t;
        std::optional<std::string> expected;
    };
    // Numbers are paired by position and the text around them has to match. A minus sign starts a
    // new number, so -4 to 4 at a half gives 0. Colours go channel by channel: 0 to 255 at a half
    // is 127.5, rounded to 0x80. Equal strings come back as they are.
    const Case cases[] = {
        {"10", "20", 0.25, "12.5"},
        {"M0 0L10-4", "M10 10L20 4", 0.5, "M5 5L15 0"},
        {"rotate(0 5 5)", "rotate(90 5 5)", 0.5, "rotate(45 5 5)"},
        {"#000000", "#ffffff", 0.5, "#808080"},
        {"#f00", "#00f", 1.0, "#0000ff"},
        {"url(#a)", "url(#a)", 0.5, "url(#a)"},
        {"1e1", ".5", 0.0, "10"},
        {"M0 0L1 1", "M0 0Q1 1 2 2", 0.5, std::nullopt},
        {"url(#a)", "url(#b)", 0.5, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bake::interpolateValues(c.a, c.b, c.t), c.expected) << c.a << " .. " << c.b;
}

TEST(Audio, AFadeInRisesFromSilenceOverItsSpanAndLeavesTheRestAlone) {
    bake::Samples s;
    s.rate = 1000;
    s.channels = 2;
    for (int f = 0; f < 20; ++f) s.data.insert(s.data.end(), {0.5f, -0.25f});
    bake::fadeIn(s, 0.01); // ten frames
    EXPECT_EQ(s.data[0], 0.0f);
    EXPECT_EQ(s.data[1], 0.0f);
    // The samples are interleaved, so f * 2 + 1 is the second channel. It is negative, and its
    // rise from silence is a fall in value.
    for (std::size_t f = 1; f < 10; ++f) {
        EXPECT_GT(s.data[f * 2], s.data[(f - 1) * 2]) << f;
        EXPECT_LT(s.data[f * 2 + 1], s.data[(f - 1) * 2 + 1]) << f;
    }
    for (std::size_t f = 10; f < 20; ++f) EXPECT_EQ(s.data[f * 2], 0.5f) << f;

    bake::Samples brief;
    brief.data = {0.5f, 0.5f};
    // The ramp shrinks to the sound: over two frames the second gets a gain of 1/2, and 0.5
    // becomes 0.25.
    bake::fadeIn(brief, 1); // longer than the sound itself
    EXPECT_EQ(brief.data[0], 0.0f);
    EXPECT_NEAR(brief.data[1], 0.25f, 1e-6);
}

TEST(Voices, WordsShoutedInCapitalsAreReadAsWordsAndTheRestAsWritten) {
    const struct {
        const char *line, *read;
    } cases[] = {
        {"I AM THE DAUGHTER OF THE#UNSPEAKABLE, AND SHE IS HUNGRY.",
         "I am the daughter of the unspeakable, and she is hungry."},
        {"FIGHT IT!", "fight it!"},
        {"Hello? Is anyone home?#Bob? Cindy?", "Hello? Is anyone home? Bob? Cindy?"},
        {"I said NO, Father.", "I said no, Father."},
        {"A", "A"},
    };
    for (const auto& c : cases) EXPECT_EQ(bake::englishAsRead(c.line), c.read) << c.line;
}

TEST(Keyframes, ClockValues) {
    EXPECT_EQ(bake::clockValue("2s"), 2.0);
    EXPECT_EQ(bake::clockValue("250ms"), 0.25);
    EXPECT_EQ(bake::clockValue("1.5"), 1.5);
    EXPECT_EQ(bake::clockValue("0:02"), 2.0);
    EXPECT_EQ(bake::clockValue("soon"), std::nullopt);
}

TEST(Dither, GreysStayGreyAndTheEdgesStayClear) {
    // Red sits in the low byte, so 0xff105ac0 is red 0xc0, green 0x5a, blue 0x10. Entry 0 is what
    // a barely covered pixel gets.
    engine::Palette pal;
    // black, dark grey, grey, and a warm colour that lies near the greys' line
    pal.rgba = {0, 0xff000000, 0xff404040, 0xff808080, 0xff105ac0};
    constexpr int w = 8, h = 8;
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) {
        const bool clear = i < w; // the first row is barely covered
        rgba.insert(rgba.end(), {96, 96, 96, static_cast<std::uint8_t>(clear ? 100 : 255)});
    }
    const auto out = bake::ditherToPalette(rgba, w, h, pal);
    std::set<std::uint8_t> used(out.begin() + w, out.end());
    EXPECT_EQ(used, (std::set<std::uint8_t>{2, 3}))
        << "a grey halfway between two greys mixes those two";
    // 96 is midway between 0x40 (64) and 0x80 (128), so the 56 covered pixels have to split into
    // 28 and 28 to keep the mean.
    EXPECT_EQ(std::count(out.begin() + w, out.end(), 3), (w * h - w) / 2);
    for (int i = 0; i < w; ++i) EXPECT_EQ(out[static_cast<std::size_t>(i)], 0);

    std::vector<std::uint8_t> exact = {0x80, 0x80, 0x80, 255};
    EXPECT_EQ(bake::ditherToPalette(exact, 1, 1, pal)[0], 3);
}

} // namespace
