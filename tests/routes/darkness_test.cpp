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

// What the player sees of a picture: an opaque cover drawn over a thing hides it whole, one that
// leaves part of it out or lets light through does not, and what the darkness leaves in the
// black past its light stays hidden with no cover at all.
namespace {

struct Covered {
    std::string what;
    bool seen = false;
    DrawRect cover{};
    bool onScreen = false; ///< the cover is drawn in the screen pass, over the views
    bool overTheCover = false;
    bool inTheDark = false; ///< the darkness lies over the spot, its beam elsewhere
};

void PrintTo(const Covered& c, std::ostream* os) { *os << c.what; }

struct Sight : ::testing::TestWithParam<Covered> {};

// The spot stands at (100, 100), 2 x 2; the view shows the room's top left 400 x 300 on a canvas
// twice its size.
TEST_P(Sight, leavesOutWhatACoverOrTheDarkHides) {
    const Covered& c = GetParam();
    const auto assets = AssetCatalog::fromContents(pack());
    route::Pictures pictures(*assets);
    DrawList list;
    list.views[0] = {
        .visible = true, .width = 400, .height = 300, .portWidth = 800, .portHeight = 600};
    const DrawSprite spot{.sprite = spotSprite, .x = 100, .y = 100};
    std::vector<DrawCommand> world{spot};
    if (c.inTheDark)
        world.push_back(DrawSprite{
            .sprite = darkSprite, .x = 100, .y = 120, .xscale = 7, .yscale = 7, .angle = 180});
    if (c.onScreen)
        list.screen = {c.cover};
    else if (c.overTheCover)
        world.insert(world.begin(), c.cover);
    else
        world.push_back(c.cover);
    list.world = world;
    const std::array darkness{darkSprite};
    const auto seen = route::seenOnScreen(list, darkness, pictures);
    const std::size_t at = c.overTheCover ? 1 : 0;
    ASSERT_EQ(seen.world.size(), list.world.size());
    EXPECT_EQ(seen.world[at], c.seen);
}

constexpr DrawRect black{.x1 = 0, .y1 = 0, .x2 = 400, .y2 = 300, .colour = 0};

INSTANTIATE_TEST_SUITE_P(
    Route, Sight,
    ::testing::Values(
        Covered{"under a black cover", false, black},
        Covered{"drawn over the cover", true, black, false, true},
        Covered{"half out from under a cover", true, {.x1 = 0, .y1 = 0, .x2 = 100, .y2 = 300}},
        Covered{"under a fade not yet black", true, {.x2 = 400, .y2 = 300, .alpha = 0.6}},
        Covered{"under an outline", true, {.x2 = 400, .y2 = 300, .outline = true}},
        Covered{"under a cover on the screen over the view",
                false,
                {.x1 = 0, .y1 = 0, .x2 = 800, .y2 = 600},
                true},
        Covered{"under a cover on the screen over another part of it",
                true,
                {.x1 = 400, .y1 = 0, .x2 = 800, .y2 = 600},
                true},
        Covered{"in the dark past the light", false, {.alpha = 0}, false, false, true}));

TEST(Sight, aCoverOnTheScreenHidesTheScreensTextUnderItNotOverIt) {
    const auto assets = AssetCatalog::fromContents(pack());
    route::Pictures pictures(*assets);
    DrawList list;
    const DrawText line{.font = plainFont, .utf8 = "aa", .x = 10, .y = 10};
    list.screen = {line, DrawRect{.x2 = 1920, .y2 = 1080, .colour = 0}, line};
    const auto seen = route::seenOnScreen(list, {}, pictures);
    EXPECT_FALSE(seen.screen[0]);
    EXPECT_TRUE(seen.screen[2]);
}

} // namespace
