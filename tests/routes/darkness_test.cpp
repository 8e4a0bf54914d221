// The darkness of a carried light hides from the player what lies under its black, and only that.
#include "tools/route/darkness.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using namespace engine;

const SpriteId darkSprite{"spr_dark"}, spotSprite{"spr_spot"}, barSprite{"spr_bar"};
const FontId plainFont{"fnt_plain"};

// The darkness is 9 x 9 art pixels round its origin (4, 4), black but for its own pixel and a
// beam three pixels long and three wide to its right. Drawn seven times its size at (100, 100),
// the beam lights x 107 to 128, y 93 to 114; the field reaches 31.5 px each way. The spot is a
// 2 x 2 white square round its place; the bar 20 px long, its place at its right end.
PackContents pack() {
    PackContents c;
    c.palette.rgba = {0, 0xFF000000, 0xFFFFFFFF};
    SpriteData dark;
    dark.info.name = "spr_dark";
    dark.info.width = dark.info.height = 9;
    dark.info.originX = dark.info.originY = 4;
    dark.frames = {std::vector<std::uint8_t>(81, 1)};
    dark.frames[0][4 * 9 + 4] = 0;
    for (int v = 3; v <= 5; ++v)
        for (int u = 5; u <= 7; ++u) dark.frames[0][static_cast<std::size_t>(v * 9 + u)] = 0;
    const auto plain = [](const char* name, int width, int height, float originX) {
        SpriteData d;
        d.info.name = name;
        d.info.width = width;
        d.info.height = height;
        d.info.originX = originX;
        d.info.originY = 1;
        d.frames = {std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 2)};
        return d;
    };
    const SpriteData spot = plain("spr_spot", 2, 2, 1), bar = plain("spr_bar", 20, 2, 20);
    c.sprites = {dark, spot, bar};
    FontInfo font;
    font.name = "fnt_plain";
    font.lineHeight = 8;
    font.glyphs[U'a'] = {.advance = 8};
    c.fonts = {font};
    return c;
}

struct Case {
    std::string what;
    double x = 0, y = 0;
    bool seen = false;
    double angle = 0, darkAlpha = 1;
    SpriteId sprite = spotSprite;
    bool overTheDark = false;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

struct Darkness : ::testing::TestWithParam<Case> {};

TEST_P(Darkness, hidesOnlyWhatItsBlackCovers) {
    const Case& c = GetParam();
    const auto assets = AssetCatalog::fromContents(pack());
    route::Pictures pictures(*assets);
    DrawList list;
    const DrawSprite thing{.sprite = c.sprite, .x = c.x, .y = c.y};
    const DrawSprite dark{.sprite = darkSprite,
                          .x = 100,
                          .y = 100,
                          .xscale = 7,
                          .yscale = 7,
                          .angle = c.angle,
                          .alpha = c.darkAlpha};
    list.world = {c.overTheDark ? DrawCommand{dark} : DrawCommand{thing},
                  c.overTheDark ? DrawCommand{thing} : DrawCommand{dark}};
    const std::array darkness{darkSprite};
    const auto seen = route::seenPastDarkness(list, darkness, pictures);
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[c.overTheDark ? 1 : 0], c.seen);
    EXPECT_TRUE(seen[c.overTheDark ? 0 : 1]) << "the darkness itself is on the screen";
}

INSTANTIATE_TEST_SUITE_P(
    Route, Darkness,
    // What, where, seen; then the beam's turn, the darkness's opacity, the thing and whether it
    // is drawn over the darkness.
    ::testing::Values(Case{"in the beam", 118, 100, true}, Case{"at his feet", 100, 100, true},
                      Case{"beside the beam", 118, 122, false}, Case{"behind him", 82, 100, false},
                      Case{"its corner just in the beam", 128, 100, true},
                      Case{"just past the beam's end", 131, 100, false},
                      Case{"in the beam turned up", 118, 100, false, 90},
                      Case{"ahead when the beam is turned up", 100, 82, true, 90},
                      Case{"a long thing beside the beam", 131, 122, false, 0, 1, barSprite},
                      Case{"a long thing standing in the dark, reaching into the beam", 131, 100,
                           true, 0, 1, barSprite},
                      Case{"beyond the field's edge", 150, 150, true},
                      Case{"under a darkness let through", 118, 122, true, 0, 0.5},
                      Case{"drawn over the darkness", 118, 122, true, 0, 1, spotSprite, true}));

TEST(Darkness, textUnderItShowsOnlyInTheLight) {
    const auto assets = AssetCatalog::fromContents(pack());
    route::Pictures pictures(*assets);
    DrawList list;
    const DrawText lit{.font = plainFont, .utf8 = "aa", .x = 110, .y = 96};
    DrawText dim = lit;
    dim.y = 120;
    list.world = {lit, dim,
                  DrawSprite{.sprite = darkSprite, .x = 100, .y = 100, .xscale = 7, .yscale = 7}};
    const std::array darkness{darkSprite};
    const auto seen = route::seenPastDarkness(list, darkness, pictures);
    EXPECT_TRUE(seen[0]);
    EXPECT_FALSE(seen[1]);
}

} // namespace
