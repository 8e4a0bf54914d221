// Real pixels: a small pack drawn through the real renderer into its canvas, with no window.

#include "engine/headless.hpp"
#include "platform/renderer.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

using namespace engine;

struct NoLog : Log {
    void line(std::string_view) override {}
};

constexpr std::uint32_t red = 0xFF0000FF, green = 0xFF00FF00, blue = 0xFFFF0000,
                        whiteRgba = 0xFFFFFFFF;

// Palette: 1 red, 2 green, 3 blue, 4 white. spr_flag is 4 x 2 art pixels: a red first column,
// the rest blue. spr_block is plain white. The font has one letter, a 3 x 3 white square.
PackContents testPack() {
    PackContents c;
    c.palette.rgba = {0, red, green, blue, whiteRgba};
    SpriteData flag;
    flag.info.name = "spr_flag";
    flag.info.width = 4;
    flag.info.height = 2;
    flag.frames = {{1, 3, 3, 3, 1, 3, 3, 3}};
    SpriteData block;
    block.info.name = "spr_block";
    block.info.width = 2;
    block.info.height = 2;
    block.info.pixelSize = 6.75f;
    block.frames = {{4, 4, 4, 4}};
    SpriteData atlas;
    atlas.info.name = "spr_fontAtlas";
    atlas.info.width = 3;
    atlas.info.height = 3;
    atlas.frames = {std::vector<std::uint8_t>(9, 4)};
    SpriteData film = flag; // a cinematic's frames, read when shown and let go after
    film.info.name = "spr_film";
    film.info.streamed = true;
    SpriteData lines; // a scanline layer's tile: two red rows in every seven, the rest clear
    lines.info.name = "spr_lines";
    lines.info.width = 1;
    lines.info.height = 7;
    lines.frames = {{1, 1, 0, 0, 0, 0, 0}};
    SpriteData glow = lines; // the pale scanlines: one white row between the red ones
    glow.info.name = "spr_glow";
    glow.frames = {{0, 0, 0, 0, 4, 0, 0}};
    SpriteData ring; // a room's walls: a red edge one art pixel wide round a clear middle
    ring.info.name = "spr_ring";
    ring.info.width = ring.info.height = 32;
    ring.info.pixelSize = 6.75f;
    ring.frames = {std::vector<std::uint8_t>(32 * 32, 0)};
    for (int i = 0; i < 32; ++i)
        for (int at : {i, 31 * 32 + i, i * 32, i * 32 + 31})
            ring.frames[0][static_cast<std::size_t>(at)] = 1;
    c.sprites = {flag, block, atlas, film, lines, glow, ring};
    FontInfo font;
    font.name = "fnt_test";
    font.lineHeight = 40;
    font.atlas = "spr_fontAtlas";
    font.atlasPixel = 10;
    font.glyphs[U'A'] = Glyph{40, 0, 0, 3, 3, 5, 5};
    c.fonts = {font};
    // The screen filters by their names in the pack: the negative reads each pixel alone, and
    // the aberration its red from up to 8 pixels to the left and its blue from the right, as
    // far as its strength says.
    c.shaders.push_back({"shad_invertis", "the picture's negative"});
    c.shaders.push_back({"shad_chromAb", "the red slips aside"});
    return c;
}

class RealPixels : public ::testing::Test {
protected:
    static constexpr int largestWidth = 2560, largestHeight = 1440;
    static void SetUpTestSuite() {
        std::string error;
        assets = AssetCatalog::fromContents(testPack()).release();
        renderer = platform::Renderer::create(*assets, log, error).release();
        ASSERT_TRUE(renderer) << error;
    }
    // Each test starts from a window that shows the canvas one to one, whatever the last left.
    void SetUp() override {
        if (renderer) renderer->showIn(canvasWidth, canvasHeight);
    }
    static void TearDownTestSuite() {
        delete renderer;
        delete assets;
    }

    std::uint32_t at(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
        const auto i = (static_cast<std::size_t>(y) * width + x) * 4;
        return rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16 | 0xFF000000u;
    }
    std::uint32_t canvasAt(int x, int y) { return at(canvas, canvasWidth, x, y); }

    void show(const DrawList& list) {
        renderer->render(list);
        canvas = renderer->readCanvas();
    }

    static inline NoLog log;
    static inline AssetCatalog* assets = nullptr;
    static inline platform::Renderer* renderer = nullptr;
    std::vector<std::uint8_t> canvas;
};

DrawSprite sprite(std::string_view name, double x, double y, double xs, double ys) {
    DrawSprite s;
    s.sprite = SpriteId{name};
    s.x = x;
    s.y = y;
    s.xscale = xs;
    s.yscale = ys;
    return s;
}

TEST_F(RealPixels, ViewsMapTheirRegionOntoTheirPortAndClipToIt) {
    DrawList list;
    // The room's region (0,0)-(100,100) shown twice as large in the port at (100, 100).
    list.views[1] = {true, 0, 0, 100, 100, 100, 100, 200, 200};
    list.world.push_back(DrawRect{-1000, -1000, 5000, 5000, 0x00FF00}); // green everywhere
    list.world.push_back(sprite("spr_flag", 10, 10, 10, 10));           // 40 x 20 world pixels
    show(list);

    EXPECT_EQ(canvasAt(99, 150), 0xFF000000u) << "left of the port stays clear";
    EXPECT_EQ(canvasAt(301, 150), 0xFF000000u) << "right of the port stays clear";
    EXPECT_EQ(canvasAt(150, 301), 0xFF000000u) << "below the port stays clear";
    EXPECT_EQ(canvasAt(101, 101), green);
    // The flag's red column covers world x 10..20, canvas x 120..140, at canvas y 120..160.
    EXPECT_EQ(canvasAt(125, 125), red);
    EXPECT_EQ(canvasAt(150, 125), blue);
    EXPECT_EQ(canvasAt(125, 165), green) << "below the flag";
}

TEST_F(RealPixels, MirrorTintOpacityAndPixelSize) {
    DrawList list;
    // Mirrored: the flag reaches left from x 500 and its red column is now on the right.
    list.screen.push_back(sprite("spr_flag", 500, 100, -10, 10));
    auto tinted = sprite("spr_block", 600, 100, 1, 1); // pixel size 6.75: 13.5 canvas pixels
    tinted.colour = 0xFF0000;                          // blue: red is the low byte
    list.screen.push_back(tinted);
    auto hidden = sprite("spr_block", 700, 100, 1, 1);
    hidden.alpha = 0;
    list.screen.push_back(hidden);
    auto rotated = sprite("spr_flag", 800, 100, 10, 10);
    rotated.angle = 90; // counterclockwise: the flag now points up from its origin
    list.screen.push_back(rotated);
    show(list);

    EXPECT_EQ(canvasAt(495, 105), red);
    EXPECT_EQ(canvasAt(465, 105), blue);
    EXPECT_EQ(canvasAt(505, 105), 0xFF000000u);
    EXPECT_EQ(canvasAt(606, 106), blue);
    EXPECT_EQ(canvasAt(612, 112), blue);
    EXPECT_EQ(canvasAt(615, 115), 0xFF000000u) << "the block ends at 13.5 pixels";
    EXPECT_EQ(canvasAt(705, 105), 0xFF000000u) << "opacity 0 draws nothing";
    EXPECT_EQ(canvasAt(805, 95), red) << "rotated: the red column rises above the origin";
    EXPECT_EQ(canvasAt(805, 70), blue);
    EXPECT_EQ(canvasAt(805, 105), 0xFF000000u);
}

// A corner halfway between two sub-pixel steps, worked out in single precision, goes to the even
// step: a figure's edge on a pixel's centre keeps the row or column it has always had.
TEST_F(RealPixels, ACornerHalfwayBetweenTwoStepsTakesTheEvenOne) {
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        int inX, inY, outX, outY; // a pixel the box covers, and its neighbour it leaves clear
    };
    const Case cases[] = {
        {"a left edge on the tie itself", 851 + 257.0 / 512, 300, 900, 400, 851, 350, 850, 350},
        {"a right edge on the same tie", 800, 300, 851 + 257.0 / 512, 400, 850, 350, 851, 350},
        // 341 + 257/512 and a 128th of a step: placed with its last step rounded once, it stays
        // that 128th past the tie and goes to the next step, past row 341's centre.
        {"a top edge just past it", 800, 0x1.558082p+8, 900, 400, 850, 342, 850, 341},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.screen.push_back(DrawRect{c.x1, c.y1, c.x2, c.y2, 0x00FF00});
        show(list);
        EXPECT_EQ(canvasAt(c.inX, c.inY), green) << c.what;
        EXPECT_EQ(canvasAt(c.outX, c.outY), 0xFF000000u) << c.what;
    }
}

// A pixel whose centre falls a hair from the edge between two art pixels reads the texel its
// coordinate comes to in single precision, measured across the texels the picture lies among
// from its corners' places: the next texel or not, by how that rounds.
TEST_F(RealPixels, APixelJustShortOfAnArtPixelsEdgeReadsTheTexelItAlwaysRead) {
    struct Case {
        double x, scale; // the film's left edge and its art pixels' width
        int column;      // a pixel a hair from the edge between its red and blue
        std::uint32_t shows;
    };
    const Case cases[] = {
        {1086.07036, 4.5, 1090, blue}, // a hundred-thousandth of an art pixel short
        {1507.8422, 2.7, 1510, blue},  // five millionths short
        {1316.25157, 3.3, 1319, red},  // two millionths short, and rounded once the other way
        {800.85565, 6.75, 807, red},   // three hundred-thousandths short
        // Two hundred-thousandths past, and six millionths short, read from the far corner's
        // place as it is rounded once: rounded twice, each takes the other art pixel.
        {1158.8553, 6.75, 1165, blue},
        {870.85551, 6.75, 877, red},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.screen.push_back(sprite("spr_film", c.x, 100, c.scale, 10));
        show(list);
        EXPECT_EQ(canvasAt(c.column, 100), c.shows) << c.x;
    }
}

TEST_F(RealPixels, PartsTilesLinesAdditiveAndStreamedFrames) {
    DrawList list;
    list.views[0] = {true, 0, 0, 400, 400, 0, 0, 400, 400};
    // A floor layer of 4 x 2 flags (40 x 20 world pixels each) from x 5: it covers the view.
    auto floor = sprite("spr_flag", 5, 0, 10, 10);
    floor.tileX = floor.tileY = true;
    list.world.push_back(floor);
    // Columns 1 to 3 of the flag, all blue, with the part's own top left at (1000, 100).
    auto part = sprite("spr_flag", 1000, 100, 10, 10);
    part.part = true;
    part.partLeft = 1;
    part.partWidth = 3;
    part.partHeight = 2;
    list.screen.push_back(part);
    list.screen.push_back(DrawLine{1100, 100, 1200, 200, 9, 0x00FF00});
    list.screen.push_back(DrawRect{1300, 100, 1340, 140, 0x0000FF}); // red
    auto glow = sprite("spr_block", 1300, 100, 1, 1);
    glow.colour = 0x00FF00;
    glow.blend = Blend::additive;
    list.screen.push_back(glow);
    list.screen.push_back(sprite("spr_film", 1500, 100, 10, 10));
    show(list);

    EXPECT_EQ(canvasAt(2, 2), blue) << "the tile to the left of x 5 was drawn too";
    EXPECT_EQ(canvasAt(7, 2), red);
    EXPECT_EQ(canvasAt(47, 22), red) << "the next tile across and down";
    EXPECT_EQ(canvasAt(395, 395), blue);
    EXPECT_EQ(canvasAt(405, 10), 0xFF000000u) << "tiles stop at the view's edge";
    EXPECT_EQ(canvasAt(1005, 105), blue) << "the part starts at its second column";
    EXPECT_EQ(canvasAt(1031, 105), 0xFF000000u) << "three columns wide";
    EXPECT_EQ(canvasAt(1150, 150), green) << "on the line";
    EXPECT_EQ(canvasAt(1150, 160), 0xFF000000u) << "beyond its 9 px width";
    EXPECT_EQ(canvasAt(1305, 105), 0xFF00FFFFu) << "green added over red makes yellow";
    EXPECT_EQ(canvasAt(1320, 120), red) << "beyond the added block";
    EXPECT_EQ(canvasAt(1505, 105), red);

    // The streamed frame is kept while pictures draw it, let go by one that does not, and read
    // again when drawn after that.
    renderer->render(list);
    canvas = renderer->readCanvas();
    EXPECT_EQ(canvasAt(1505, 105), red);
    DrawList without = list;
    without.screen.pop_back();
    show(without);
    EXPECT_EQ(canvasAt(1505, 105), 0xFF000000u);
    show(list);
    EXPECT_EQ(canvasAt(1505, 105), red) << "made again after it was let go";
    const auto png = renderer->picturePng();
    ASSERT_TRUE(png);
    EXPECT_EQ(png->substr(1, 3), "PNG");
}

// A layer of one-pixel tiles, laid over the whole canvas like the scanlines, reaches its far
// corner; the clear rows of its tile cost no fill.
TEST_F(RealPixels, ALayerOfTinyTilesCoversTheWholeView) {
    DrawList list;
    list.views[0] = {true, 0, 0, 1920, 1080, 0, 0, 1920, 1080};
    auto layer = sprite("spr_lines", 0, 0, 1, 1);
    layer.tileX = layer.tileY = true;
    list.world.push_back(layer);
    show(list);
    for (int y : {0, 1, 7, 540, 1071, 1079}) EXPECT_EQ(canvasAt(1919, y), red) << "row " << y;
    for (int y : {2, 6, 541, 1077}) EXPECT_EQ(canvasAt(1919, y), 0xFF000000u) << "row " << y;
    // The red rows, about two sevenths of the canvas, and no ground under them: the canvas is
    // cleared to the room's colour, and no view has drawn there before.
    const double whole = canvasWidth * canvasHeight;
    EXPECT_NEAR(renderer->lastCounts().fill / whole, 2.0 / 7, 0.01);
}

// Scanline layers one after the other are drawn as one quad, and every pixel is what the layers
// drawn one by one (kept apart by a command that draws nothing) make: in a view shown one to
// one, in one shown twice as large, and in a view far from the room with its rows off the
// canvas's.
TEST_F(RealPixels, ScanlineLayersInARowAreOneQuadAndTheSamePixels) {
    struct Case {
        View view;
        double y;
    } cases[] = {
        {{true, 0, 0, 1920, 1080, 0, 0, 1920, 1080}, 0},
        {{true, 0, 0, 960, 540, 0, 0, 1920, 1080}, 0},
        {{true, -10000, -10000, 1296, 1080, 312, 0, 1296, 1080}, -10003},
    };
    for (const auto& c : cases) {
        DrawList together;
        together.views[0] = c.view;
        auto dark = sprite("spr_lines", 0, c.y, 1, 1);
        dark.tileX = dark.tileY = true;
        dark.alpha = 0.25;
        auto pale = sprite("spr_glow", 0, c.y, 1, 1);
        pale.tileX = pale.tileY = true;
        pale.alpha = 0.5;
        together.world = {dark, pale};
        show(together);
        const auto merged = canvas;
        const int quads = renderer->lastCounts().quads;
        DrawList apart = together;
        apart.world = {dark, DrawRect{0, 0, 1, 1, 0, 0}, pale};
        show(apart);
        EXPECT_EQ(quads, 1) << "one quad for both, view " << c.view.width;
        EXPECT_GT(renderer->lastCounts().quads, 100);
        EXPECT_TRUE(merged == canvas) << "view " << c.view.width;
        EXPECT_NE(canvasAt(c.view.portX + 5, 540), 0xFF000000u) << "something was drawn";
    }
}

// The layers' opacities are the player's setting, and a play may see many of them: past the
// handful kept, the laid-together colours of the older ones are let go and their room used for
// the newer, while every picture still shows what the layers drawn one by one would.
TEST_F(RealPixels, ScanlinesKeepTheirColoursAsTheirOpacitiesComeAndGo) {
    for (int step = 0; step < 40; ++step) {
        DrawList together;
        auto dark = sprite("spr_lines", 0, 0, 1, 1);
        dark.tileX = dark.tileY = true;
        dark.alpha = 0.05 + 0.02 * step;
        auto pale = sprite("spr_glow", 0, 0, 1, 1);
        pale.tileX = pale.tileY = true;
        pale.alpha = 0.9 - 0.015 * step;
        // Each picture also draws the first pair, kept or made again.
        auto firstDark = dark, firstPale = pale;
        firstDark.alpha = 0.05;
        firstPale.alpha = 0.9;
        together.views[0] = {true, 0, 0, 1920, 1080, 0, 0, 1920, 1080};
        together.world = {firstDark, firstPale, DrawRect{0, 0, 1, 1, 0, 0}, dark, pale};
        show(together);
        const auto merged = canvas;
        EXPECT_EQ(renderer->lastCounts().quads, 2) << "a quad for each pair, step " << step;
        DrawList apart = together;
        apart.world = {firstDark, DrawRect{0, 0, 1, 1, 0, 0}, firstPale, DrawRect{0, 0, 1, 1, 0, 0},
                       dark,      DrawRect{0, 0, 1, 1, 0, 0}, pale};
        show(apart);
        ASSERT_TRUE(merged == canvas) << "opacities at step " << step;
    }
}

// A palette need not hold white: the renderer finds room for the white that shapes are drawn
// with, and an index past the palette's colours stays clear rather than showing that white.
TEST_F(RealPixels, APaletteWithoutWhiteStillDrawsShapesAndLeavesStrayIndicesClear) {
    PackContents c;
    c.palette.rgba = {0, red};
    SpriteData stray;
    stray.info.name = "spr_stray";
    stray.info.width = 2;
    stray.info.height = 1;
    stray.frames = {{1, 2}};
    c.sprites = {stray};
    const auto pack = AssetCatalog::fromContents(std::move(c));
    std::string error;
    auto own = platform::Renderer::create(*pack, log, error);
    ASSERT_TRUE(own) << error;
    DrawList list;
    list.background = 0x204060;
    list.screen = {DrawRect{0, 0, 100, 100, 0xFFFFFF}, sprite("spr_stray", 200, 200, 50, 50)};
    own->render(list);
    canvas = own->readCanvas();
    EXPECT_EQ(canvasAt(50, 50), whiteRgba);
    EXPECT_EQ(canvasAt(225, 225), red);
    EXPECT_EQ(canvasAt(275, 225), 0xFF204060u) << "the room's colour shows through";
}

// A frame-shaped picture is drawn as its seen stretches only, every pixel as it was.
TEST_F(RealPixels, AFrameShapedPictureCostsOnlyItsEdges) {
    DrawList list;
    list.screen.push_back(sprite("spr_ring", 100, 100, 1, 1)); // 216 x 216 canvas pixels
    show(list);
    for (auto [x, y] : {std::pair{100, 100}, {106, 200}, {310, 200}, {315, 315}, {200, 310}})
        EXPECT_EQ(canvasAt(x, y), red) << x << ", " << y;
    for (auto [x, y] : {std::pair{107, 200}, {308, 200}, {200, 107}, {200, 308}, {99, 99}})
        EXPECT_EQ(canvasAt(x, y), 0xFF000000u) << x << ", " << y;
    // The top and bottom bands whole (32 x 8 art pixels each), the sides between them (1 x 16).
    const double artPixel = 6.75 * 6.75;
    EXPECT_NEAR(renderer->lastCounts().fill, (2 * 32 * 8 + 2 * 16) * artPixel, 1);
}

namespace {
/// A room in a border view, as the game shows one: a red border round a green room with a blue
/// box in its corner.
DrawList borderedRoom() {
    DrawList list;
    list.background = 0x00FF00;
    list.views[0] = {true, -10000, -10000, 1920, 1080, 0, 0, 1920, 1080}; // a border view
    list.views[1] = {true, 0, 0, 1296, 1080, 312, 0, 1296, 1080};
    list.world.push_back(DrawRect{-10000, -10000, -8080, -8920, 0x0000FF}); // border: red
    list.world.push_back(DrawRect{0, 0, 100, 100, 0xFF0000});               // room: blue
    return list;
}
} // namespace

// A view drawn over another hides what the one beneath would draw under its port: only the
// uncovered part of the lower view is drawn, and the picture is the same.
TEST_F(RealPixels, AViewBeneathAnotherDrawsOnlyWhatStaysUncovered) {
    DrawList list = borderedRoom();
    show(list);
    EXPECT_EQ(canvasAt(311, 10), red);
    EXPECT_EQ(canvasAt(312, 10), blue);
    EXPECT_EQ(canvasAt(500, 10), green) << "the room's ground, not the border's red";
    EXPECT_EQ(canvasAt(1608, 10), red);
    // Border: the red sheet over its two side strips only, and no ground beneath it, which it
    // hides. Room: the blue box, and no ground either, as the border drew none of its pixels.
    const double strips = 2 * 312 * 1080, room = 1296 * 1080;
    EXPECT_NEAR(renderer->lastCounts().fill, strips + 100 * 100, 1);

    // A port that starts halfway across a pixel leaves that column to both views: the room's
    // ground is laid there over the border's red.
    list.views[1].portX = 312.5;
    show(list);
    EXPECT_EQ(canvasAt(311, 10), red);
    EXPECT_EQ(canvasAt(313, 10), blue);
    EXPECT_EQ(canvasAt(500, 10), green);
    EXPECT_EQ(canvasAt(1609, 10), red);
    EXPECT_GT(renderer->lastCounts().fill, room - 1080) << "the room's ground";
}

// A view's part drawn by the very same draws as in the last picture keeps its pixels and is not
// drawn again: only round what changed is; a new room colour has the picture drawn afresh.
TEST_F(RealPixels, APartDrawnAsInTheLastPictureIsKeptAsItWas) {
    DrawList list = borderedRoom();
    DrawList marked = list; // white over the left strip, drawn in screen space
    marked.screen.push_back(DrawRect{10, 10, 20, 20, 0xFFFFFF});
    const double strip = 312 * 1080, box = 100 * 100;
    // Where the white was, and two pixels round it: the ground laid again, and the strip.
    const double round = 14 * 14;
    // The list changed by one edit.
    const auto with = [&](auto edit) {
        DrawList l = list;
        edit(l);
        return l;
    };
    const auto boxMoved = [](DrawList& l) {
        std::get<DrawRect>(l.world[1]).y1 = 200;
        std::get<DrawRect>(l.world[1]).y2 = 300;
    };
    const auto roomColour = [](DrawList& l) { l.background = 0xFF00FF; };
    using Pixels = std::vector<std::pair<std::pair<int, int>, std::uint32_t>>;
    struct Step {
        const char* what;
        DrawList list;
        double fill;   ///< the most that is drawn
        Pixels pixels; ///< what is seen
    } steps[] = {
        {"first", marked, 2 * strip + box + 100, Pixels{{{15, 15}, whiteRgba}, {{1700, 15}, red}}},
        {"the white gone: the left strip again round it", list, 2 * round,
         Pixels{{{15, 15}, red}, {{400, 15}, blue}}},
        {"all kept", list, 0, Pixels{{{15, 15}, red}, {{1700, 15}, red}, {{400, 15}, blue}}},
        {"the box moved: round where it was and is", with(boxMoved), 4 * 104 * 104,
         Pixels{{{400, 15}, green}, {{400, 215}, blue}, {{15, 15}, red}}},
        {"white over a kept strip", with([&](DrawList& l) {
             boxMoved(l);
             l.screen = marked.screen;
         }),
         3 * round, Pixels{{{15, 15}, whiteRgba}, {{25, 25}, red}, {{400, 215}, blue}}},
        {"another room colour", with(roomColour), 2 * strip + box,
         Pixels{{{15, 15}, red}, {{500, 500}, 0xFFFF00FFu}, {{400, 15}, blue}}},
        {"the border changed", with([&](DrawList& l) {
             roomColour(l);
             std::get<DrawRect>(l.world[0]).colour = 0x00FF00;
         }),
         2 * strip + box, Pixels{{{15, 15}, green}, {{1700, 15}, green}, {{400, 15}, blue}}},
    };
    for (const auto& step : steps) {
        show(step.list);
        EXPECT_LE(renderer->lastCounts().fill, step.fill + 1) << step.what;
        for (const auto& [at, colour] : step.pixels)
            EXPECT_EQ(canvasAt(at.first, at.second), colour)
                << step.what << " at " << at.first << ", " << at.second;
    }
}

// Drawn smaller for a window, the border's strips meet the room's view on no drawn pixel, and
// are kept as they are at the canvas's size: a picture that changes only in the room draws only
// round what changed there, and the window shows what the whole canvas would. A port halfway across
// a pixel shares that column with the strips. With the strips kept, the room's view is not cleared
// beneath a floor that covers it whole; where a box in the room's colour is left to the clear
// instead (a sheet over the view, over canvas that nothing else reaches), the view is cleared.
// Whatever is kept, each picture is the one a canvas drawn afresh at the window's size shows.
TEST_F(RealPixels, KeptStripsAndCoveredViewsShowWhatAFreshCanvasShows) {
    std::string error;
    auto wholeWay = platform::Renderer::create(*assets, log, error);
    auto afresh = platform::Renderer::create(*assets, log, error);
    ASSERT_TRUE(wholeWay && afresh) << error;
    struct Room {
        double portX = 312, boxY = 0;
        bool floor = false, sheet = false;
    };
    const auto room = [](Room r) {
        DrawList l = borderedRoom();
        l.views[1].portX = r.portX;
        std::get<DrawRect>(l.world[1]).y1 = r.boxY;
        std::get<DrawRect>(l.world[1]).y2 = r.boxY + 100;
        if (r.floor) l.world.insert(l.world.begin() + 1, DrawRect{-5, -5, 1400, 1100, 0x808080});
        if (r.sheet) l.world.push_back(DrawRect{-5, -5, 1400, 1100, l.background});
        return l;
    };
    const struct {
        const char* what;
        DrawList list;
        bool onGrid, onlyTheBox; ///< only the box is drawn, the rest kept
    } steps[] = {{"first", room({}), true, false},
                 {"the box moved", room({.boxY = 200}), true, true},
                 {"back", room({}), true, true},
                 {"a port off the grid", room({.portX = 312.5, .boxY = 200}), false, false},
                 {"the box moved off the grid", room({.portX = 312.5}), false, false},
                 {"a floor", room({.floor = true}), true, false},
                 {"the box moved on it", room({.boxY = 200, .floor = true}), true, false},
                 {"a sheet of the room's colour over it",
                  room({.boxY = 200, .floor = true, .sheet = true}), true, false},
                 {"the sheet gone", room({.boxY = 400, .floor = true}), true, false},
                 {"no floor", room({.boxY = 400}), true, false}};
    const auto windowOf = [&](platform::Renderer& r, const DrawList& list, int w, int h,
                              bool whole) {
        r.showIn(whole ? canvasWidth : w, whole ? canvasHeight : h);
        r.render(DrawList{});
        r.render(list);
        r.present(w, h);
        return r.readWindow(w, h);
    };
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1600, 900}, std::pair{960, 540},
                               std::pair{1366, 768}, std::pair{canvasWidth, canvasHeight}}) {
        renderer->showIn(w, h);
        renderer->render(DrawList{});
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(step.what) + " in " + std::to_string(w) + " x " +
                         std::to_string(h));
            renderer->render(step.list);
            if (step.onlyTheBox) {
                EXPECT_LT(renderer->lastCounts().fill, 4 * 104 * 104);
            }
            renderer->present(w, h);
            const auto shown = renderer->readWindow(w, h);
            EXPECT_TRUE(shown == windowOf(*afresh, step.list, w, h, false));
            if (step.onGrid) {
                EXPECT_TRUE(shown == windowOf(*wholeWay, step.list, w, h, true));
            }
        }
    }
}

// A large opaque box takes away the quads it hides whole, and one in the room's own colour over
// canvas that nothing else reaches is not drawn at all: the picture is the same, for less.
TEST_F(RealPixels, AnOpaqueBoxTakesAwayWhatItHidesWhole) {
    const DrawCommand hidden = sprite("spr_flag", 100, 400, 100, 100);   // 400 x 200, beneath
    const DrawCommand peeking = sprite("spr_flag", 1000, 200, 100, 100); // its top half above
    const auto curtain = [](Colour colour, double alpha) {
        return DrawRect{0, 300, 1920, 1080, colour, alpha};
    };
    const double flag = 400 * 200, cover = 1920 * 780;
    constexpr std::uint32_t black = 0xFF000000u;
    using Pixels = std::vector<std::pair<std::pair<int, int>, std::uint32_t>>;
    struct Case {
        const char* what;
        std::vector<DrawCommand> world;
        double fill;
        Pixels pixels;
    } cases[] = {
        {"the room's colour over a flag",
         {hidden, curtain(0, 1)},
         0,
         Pixels{{{150, 450}, black}, {{300, 500}, black}}},
        {"the room's colour over a flag and one peeking out",
         {hidden, peeking, curtain(0, 1)},
         flag + cover,
         Pixels{
             {{1050, 250}, red}, {{1200, 250}, blue}, {{1050, 350}, black}, {{150, 450}, black}}},
        {"another colour",
         {hidden, curtain(0xFF0000, 1)},
         cover,
         Pixels{{{150, 450}, blue}, {{300, 500}, blue}, {{300, 250}, black}}},
    };
    for (const auto& c : cases) {
        DrawList list;
        list.world = c.world;
        show(list);
        EXPECT_NEAR(renderer->lastCounts().fill, c.fill, 1) << c.what;
        for (const auto& [at, colour] : c.pixels)
            EXPECT_EQ(canvasAt(at.first, at.second), colour)
                << c.what << " at " << at.first << ", " << at.second;
    }

    // Seen through, it hides nothing.
    DrawList list;
    list.world = {hidden, curtain(0xFF0000, 0.5)};
    show(list);
    EXPECT_NEAR(renderer->lastCounts().fill, flag + cover, 1);
    EXPECT_NE(canvasAt(150, 450), blue);
    EXPECT_NE(canvasAt(150, 450), red);
}

TEST_F(RealPixels, TextSitsWhereItsAlignmentSaysWithItsKeyline) {
    DrawList list;
    DrawText t;
    t.font = FontId{"fnt_test"};
    t.utf8 = "A\nA";
    t.x = 1000;
    t.y = 500;
    t.halign = HAlign::right;
    t.colour = 0x0000FF; // red
    t.keyline = 0x00FF00;
    t.hasKeyline = true;
    list.screen.push_back(t);
    show(list);

    // Right aligned: the 40 px advance ends at x 1000, so the letter's 30 px square starts at 965.
    EXPECT_EQ(canvasAt(980, 520), red);
    EXPECT_EQ(canvasAt(958, 520), green) << "keyline, one letter pixel outside";
    EXPECT_EQ(canvasAt(980, 560), red) << "the second line is one line height lower";
    EXPECT_EQ(canvasAt(1020, 520), 0xFF000000u);
}

TEST_F(RealPixels, TheFilterRunsOverTheCanvasAndAScreenBlendBrightens) {
    DrawList list;
    list.background = 0x000080; // dark red
    list.filter.shader = ShaderId{"shad_invertis"};
    show(list);
    EXPECT_EQ(canvasAt(10, 10), 0xFFFFFF7Fu);

    DrawList plain;
    plain.background = 0x000080;
    plain.screen.push_back(DrawCanvas{1, Blend::screen});
    show(plain);
    // screen(a, a) = 1 - (1 - a)^2: 128 becomes 192.
    EXPECT_NEAR(static_cast<int>(canvasAt(10, 10) & 0xFF), 192, 1);

    DrawList missing;
    missing.background = 0x000080;
    missing.filter.shader = ShaderId{"shd_nowhere"};
    show(missing);
    EXPECT_EQ(canvasAt(10, 10), 0xFF000080u) << "an unknown filter shows the canvas plainly";
}

TEST_F(RealPixels, TintedCopiesOfTheCanvasPullItsRedAsideByTheirShift) {
    // A grey bar laid again as its red alone six pixels along, then its green and blue screened
    // back from the same picture: the red comes apart from the rest and nothing brightens.
    DrawList list;
    list.screen.push_back(DrawRect{100, 0, 110, 20, 0x808080});
    list.screen.push_back(DrawCanvas{.blend = Blend::normal, .colour = 0x0000FF, .x = 6});
    list.screen.push_back(DrawCanvas{.colour = 0x00FF00, .again = true});
    list.screen.push_back(DrawCanvas{.colour = 0xFF0000, .again = true});
    show(list);
    const auto redAt = [&](int x) { return static_cast<int>(canvasAt(x, 10) & 0xFF); };
    const auto greenAt = [&](int x) { return static_cast<int>(canvasAt(x, 10) >> 8 & 0xFF); };
    EXPECT_NEAR(redAt(113), 128, 2) << "its red moved there";
    EXPECT_EQ(greenAt(113), 0) << "but not its green";
    EXPECT_EQ(redAt(102), 0) << "the bar's own place has no red";
    EXPECT_NEAR(greenAt(102), 128, 2) << "and its green as it was, from the picture before";
    EXPECT_NEAR(redAt(108), 128, 2);
    EXPECT_NEAR(greenAt(108), 128, 2);

    // Without `again` each copy reads what the one before left, the green already gone.
    DrawList twice;
    twice.screen.push_back(DrawRect{100, 0, 110, 20, 0x808080});
    twice.screen.push_back(DrawCanvas{.blend = Blend::normal, .colour = 0x0000FF});
    twice.screen.push_back(DrawCanvas{.colour = 0x00FF00});
    show(twice);
    EXPECT_EQ(greenAt(105), 0) << "the green was gone from the picture it copied";
}

TEST_F(RealPixels, TheCanvasFitsTheWindowWithBarsOrStretches) {
    const int w = 640, h = 480;
    DrawList list;
    list.background = 0xFFFFFF;
    for (auto fit : {FitMode::fit, FitMode::stretch}) {
        list.fit = fit;
        renderer->render(list);
        renderer->present(w, h);
        const auto shown = renderer->readWindow(w, h);
        // 640 x 480 holds a 640 x 360 canvas with 60 px bars above and below.
        const auto bar = fit == FitMode::fit ? 0xFF000000u : whiteRgba;
        EXPECT_EQ(at(shown, w, 320, 30), bar);
        EXPECT_EQ(at(shown, w, 320, 470), bar);
        EXPECT_EQ(at(shown, w, 320, 240), whiteRgba);
        EXPECT_EQ(at(shown, w, 0, 61), whiteRgba);
    }
}

// A picture laid down as the last one would leave every pixel as it is: it is not drawn, and the
// window is not given it again unless the window lost it or is to show it otherwise. The tally
// counts each as it goes: a picture changes when its canvas does or when its filter makes another
// picture of it (a value it reads has moved), and a changed picture laid over before the window
// showed it is dropped.
TEST_F(RealPixels, APictureTheWindowAlreadyShowsIsNotDrawnAgain) {
    const int w = canvasWidth, h = canvasHeight;
    DrawList list;
    list.background = 0x000080;
    list.screen.push_back(sprite("spr_flag", 0, 0, 10, 10));
    list.filter.shader = ShaderId{"shad_invertis"};
    renderer->render(list);
    renderer->forgetWindow(); // whatever an earlier test left in it
    ASSERT_TRUE(renderer->present(w, h));
    const auto window0 = renderer->readWindow(w, h);
    const auto canvas0 = renderer->readCanvas();

    const auto with = [&](auto edit) {
        DrawList l = list;
        edit(l);
        return l;
    };
    struct Step {
        const char* what;
        DrawList list;
        int width, height;
        bool forget;  ///< the window lost its picture first
        bool drawn;   ///< into the canvas
        bool changed; ///< the picture the player sees, filter included
        bool shown;   ///< into the window
    } steps[] = {
        {"the same again", list, w, h, false, false, false, false},
        {"the filter's clock ran, unread", with([](DrawList& l) { l.filter.time = 3.5f; }), w, h,
         false, false, false, false},
        {"stronger, unread", with([](DrawList& l) { l.filter.strength = 0.5f; }), w, h, false,
         false, false, false},
        {"the window lost it", list, w, h, true, false, false, true},
        {"one pixel more", with([](DrawList& l) {
             l.screen.push_back(DrawRect{900, 900, 901, 901});
         }),
         w, h, false, true, true, true},
        {"as it was", list, w, h, false, true, true, true},
        {"another window size", list, w / 2, h / 2, false, false, false, true},
        {"the first size again", list, w, h, false, false, false, true},
        {"stretched", with([](DrawList& l) { l.fit = FitMode::stretch; }), w, h, false, false,
         false, true},
        {"fitted", list, w, h, false, false, false, true},
        {"another filter", with([](DrawList& l) { l.filter.shader = ShaderId{"shad_chromAb"}; }), w,
         h, false, false, true, true},
        {"its clock ran, unread", with([](DrawList& l) {
             l.filter.shader = ShaderId{"shad_chromAb"};
             l.filter.time = 0.5f;
         }),
         w, h, false, false, false, false},
        {"stronger, read", with([](DrawList& l) {
             l.filter.shader = ShaderId{"shad_chromAb"};
             l.filter.time = 0.5f;
             l.filter.strength = 0.5f;
         }),
         w, h, false, false, true, true},
        {"the first filter", list, w, h, false, false, true, true},
        {"the same once more", list, w, h, false, false, false, false},
    };
    for (const auto& step : steps) {
        if (step.forget) renderer->forgetWindow();
        const auto before = renderer->tally();
        renderer->render(step.list);
        EXPECT_EQ(renderer->lastCounts().drawCalls > 0, step.drawn) << step.what;
        EXPECT_EQ(renderer->present(step.width, step.height) != nullptr, step.shown) << step.what;
        const auto after = renderer->tally();
        EXPECT_EQ(after.laid - before.laid, 1u) << step.what;
        EXPECT_EQ(after.changed - before.changed, step.changed ? 1u : 0u) << step.what;
        EXPECT_EQ(after.shown - before.shown, step.shown ? 1u : 0u) << step.what;
        EXPECT_EQ(after.dropped, before.dropped) << step.what;
    }
    EXPECT_EQ(renderer->readCanvas(), canvas0) << "the canvas holds the picture undrawn";
    EXPECT_EQ(renderer->readWindow(w, h), window0) << "and so does the window";

    const auto before = renderer->tally();
    renderer->render(steps[4].list); // one pixel more, never shown
    renderer->render(list);
    EXPECT_TRUE(renderer->present(w, h));
    const auto after = renderer->tally();
    EXPECT_EQ(after.changed - before.changed, 2u);
    EXPECT_EQ(after.shown - before.shown, 1u);
    EXPECT_EQ(after.dropped - before.dropped, 1u) << "the picture laid over unseen";
}

// A window that shows the canvas one to one gets the filter written straight into it: the very
// picture that a screenshot of the canvas holds, the right way up.
TEST_F(RealPixels, AOneToOneWindowShowsTheFilteredCanvasExactly) {
    const int w = canvasWidth, h = canvasHeight;
    DrawList list;
    list.background = 0x000080;
    list.screen.push_back(sprite("spr_flag", 0, 0, 10, 10)); // top left: red, then blue
    list.filter.shader = ShaderId{"shad_invertis"};
    renderer->render(list);
    renderer->present(w, h);
    const auto shown = renderer->readWindow(w, h);
    canvas = renderer->readCanvas();
    EXPECT_EQ(canvasAt(5, 5), 0xFFFFFF00u) << "red inverted";
    EXPECT_EQ(canvasAt(15, 5), 0xFF00FFFFu) << "blue inverted";
    EXPECT_EQ(canvasAt(500, 500), 0xFFFFFF7Fu);
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x += 5)
            ASSERT_EQ(at(shown, w, x, y), canvasAt(x, y)) << x << ", " << y;
}

// A smaller or a larger window shows each canvas pixel as the filtered canvas holds it. Drawn at
// a smaller window's size, the canvas holds only the pixels the window shows: what a filter reads
// across (the aberration's red and blue) is the drawn pixel there, which may be another canvas
// pixel than the one it read.
TEST_F(RealPixels, AScaledWindowShowsTheFilteredCanvasPixelForPixel) {
    DrawList list;
    list.background = 0x000080;
    auto columns = sprite("spr_flag", 0, 0, 1, 1); // one red column in four, the rest blue
    columns.tileX = columns.tileY = true;
    list.screen.push_back(columns);
    for (int y = 0; y < canvasHeight; y += 5)
        list.screen.push_back(DrawRect{0, 1.0 * y, 1920, y + 1.0, 0x00FF00});
    // With no filter, the canvas drawn at the window's size is shown as it stands.
    for (const char* filter : {"shad_chromAb", "shad_invertis", ""}) {
        list.filter.shader = *filter ? ShaderId{filter} : ShaderId{};
        for (const auto& [w, h] :
             {std::pair{1280, 720}, std::pair{640, 360}, std::pair{largestWidth, largestHeight}}) {
            renderer->showIn(w, h);
            renderer->render(DrawList{}); // so that the list is drawn anew, at this size
            renderer->render(list);
            renderer->present(w, h);
            const auto shown = renderer->readWindow(w, h);
            canvas = renderer->readCanvas();
            const bool across = w < canvasWidth && std::string_view(filter) == "shad_chromAb";
            int differ = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // The canvas pixel under the window pixel's centre: 1.5, 3 or 0.75 canvas
                    // pixels to a window pixel, never on an edge.
                    const int cx = (2 * x + 1) * canvasWidth / (2 * w);
                    const int cy = (2 * y + 1) * canvasHeight / (2 * h);
                    const auto got = at(shown, w, x, y);
                    if (!across) {
                        differ += got != canvasAt(cx, cy);
                        continue;
                    }
                    // The pixel's own green, exactly.
                    differ += (got & 0x00FF00u) != (canvasAt(cx, cy) & 0x00FF00u);
                }
            EXPECT_EQ(differ, 0) << (*filter ? filter : "no filter") << " in " << w << " x " << h;
        }
    }
}

// The window's picture drawn two ways: from the whole canvas (a renderer that draws for a window
// one to one, then shown smaller), and from a canvas drawn at the window's own size.
struct BothWays {
    std::vector<std::uint8_t> whole, smaller;
    int width = 0, height = 0;
    /// Window pixels that differ, and those of them whose colour the whole canvas's window
    /// holds nowhere within a pixel of them (a thing moved, gone or of another colour).
    int differ = 0, unexplained = 0;
};

// A room as the game draws one: a border view and a game view off the pixel grid (a pixel and a
// half), a floor of 6.75-pixel art repeated, a figure at x 282, a box, a line at a slant, text
// with its keyline, the scanlines, and the picture drawn back over itself.
DrawList roomLike() {
    DrawList list;
    list.background = 0x102030;
    list.views[0] = {true, 0, 0, 1920, 1080, 0, 0, 1920, 1080};
    list.views[1] = {true, 0, 0, 640, 360, 1.5, 1.5, 1917, 1078.5};
    auto floor = sprite("spr_ring", 3.5, 2.25, 1, 1);
    floor.tileX = floor.tileY = true;
    list.world.push_back(DrawRect{-10, -10, 700, 400, 0x204000});
    list.world.push_back(floor);
    list.world.push_back(sprite("spr_flag", 282, 100, 3.3, 7));
    list.world.push_back(sprite("spr_block", 94.25, 200.5, 1, 1));
    list.world.push_back(DrawLine{10, 300, 400, 250, 2.5, 0x00FFFF});
    DrawText t;
    t.font = FontId{"fnt_test"};
    t.utf8 = "AAA\nAA";
    t.x = 900.5;
    t.y = 800.25;
    t.hasKeyline = true;
    t.keyline = 0xC0C0C0;
    t.colour = 0x0000FF;
    list.screen.push_back(t);
    auto lines = sprite("spr_lines", 0, 0, 1, 1);
    lines.tileX = lines.tileY = true;
    lines.alpha = 0.5;
    auto glow = sprite("spr_glow", 0, 0, 1, 1);
    glow.tileX = glow.tileY = true;
    glow.alpha = 0.25;
    list.screen.push_back(lines);
    list.screen.push_back(glow);
    list.screen.push_back(DrawCanvas{0.4, Blend::screen});
    list.filter.shader = ShaderId{"shad_invertis"};
    return list;
}

// The window's pixels: an opaque black bar where the canvas is not.
constexpr std::uint32_t bar = 0xFF000000u;

TEST_F(RealPixels, ACanvasDrawnAtTheWindowsSizeShowsWhatTheWholeOneShowed) {
    std::string error;
    auto wholeWay = platform::Renderer::create(*assets, log, error);
    ASSERT_TRUE(wholeWay) << error;
    const auto bothWays = [&](const DrawList& list, int w, int h) {
        BothWays b{{}, {}, w, h, 0, 0};
        wholeWay->showIn(canvasWidth, canvasHeight);
        wholeWay->render(DrawList{});
        wholeWay->render(list);
        wholeWay->present(w, h);
        b.whole = wholeWay->readWindow(w, h);
        renderer->showIn(w, h);
        renderer->render(DrawList{});
        renderer->render(list);
        renderer->present(w, h);
        b.smaller = renderer->readWindow(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto got = at(b.smaller, w, x, y);
                if (got == at(b.whole, w, x, y)) continue;
                ++b.differ;
                bool near = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = std::clamp(x + dx, 0, w - 1),
                                  ny = std::clamp(y + dy, 0, h - 1);
                        near = near || at(b.whole, w, nx, ny) == got;
                    }
                b.unexplained += !near;
            }
        return b;
    };

    // Every edge on the canvas's own pixels: the very same window, at any size.
    DrawList grid;
    grid.background = 0x000080;
    for (int y = 0; y < canvasHeight; y += 40)
        for (int x = (y / 40) % 2 * 20; x < canvasWidth; x += 40)
            grid.screen.push_back(DrawRect{1.0 * x, 1.0 * y, x + 21.0, y + 13.0, 0x00C0FF});
    grid.screen.push_back(sprite("spr_flag", 301, 77, 1, 3)); // one canvas pixel of red
    auto text = DrawText{};
    text.font = FontId{"fnt_test"};
    text.utf8 = "A";
    text.x = 1200;
    text.y = 600;
    grid.screen.push_back(text);
    grid.filter.shader = ShaderId{"shad_invertis"};
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1280, 900}, std::pair{640, 480}}) {
        const auto b = bothWays(grid, w, h);
        EXPECT_EQ(b.differ, 0) << w << " x " << h;
    }

    // Off the grid, an edge that cuts a canvas pixel between its centre and the point the
    // smaller canvas takes of it falls in the next window pixel: the same colours, no pixel
    // away. The scanlines and the picture laid back over itself lie over such an edge as they
    // did, so that with them no other pixel differs (the colour where a line's edge now meets
    // a scanline's row may be new to its neighbours).
    DrawList bare = roomLike();
    bare.screen.resize(1); // the text alone
    const auto room = bothWays(bare, 1280, 720);
    EXPECT_GT(room.differ, 0) << "the fixture has edges off the grid";
    EXPECT_LT(room.differ, 1280 * 720 / 100);
    EXPECT_EQ(room.unexplained, 0);
    const auto overlaid = bothWays(roomLike(), 1280, 720);
    int beyond = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x)
            beyond += at(overlaid.smaller, 1280, x, y) != at(overlaid.whole, 1280, x, y) &&
                      at(room.smaller, 1280, x, y) == at(room.whole, 1280, x, y);
    EXPECT_EQ(beyond, 0);

    // A screenshot of a picture drawn smaller holds the whole canvas, as it would have.
    canvas = renderer->readCanvas();
    wholeWay->render(roomLike());
    EXPECT_TRUE(canvas == wholeWay->readCanvas());
}

// A picture that changes over a little of the canvas (a figure walking, a box gone, a line of
// text changed) is drawn only round what changed, over the canvas as the last left it: each
// window shows what a renderer drawing it afresh shows, at the canvas's size and drawn smaller,
// and a picture whose pixels hang on others (the canvas drawn back over itself) or that
// changes most of the canvas is drawn whole.
TEST_F(RealPixels, APictureDrawnOnlyWhereItChangedIsTheOneDrawnAfresh) {
    const auto room = [](double figureX, auto edit) {
        DrawList l = roomLike();
        l.screen.pop_back(); // no copy of the canvas
        std::get<DrawSprite>(l.world[2]).x = figureX;
        edit(l);
        return l;
    };
    const auto as = [](DrawList&) {};
    const auto withCopy = [](DrawList& l) { l.screen.push_back(DrawCanvas{0.4, Blend::screen}); };
    const struct {
        const char* what;
        DrawList list;
        bool inPlace; ///< drawn only round what changed
    } steps[] = {
        {"first", room(282, as), false},
        {"the figure a step on", room(290.5, as), true},
        {"another step, a fraction of a pixel", room(290.8, as), true},
        {"the box gone", room(290.8, [](DrawList& l) { l.world.erase(l.world.begin() + 3); }),
         true},
        {"the words changed",
         room(290.8,
              [](DrawList& l) {
                  l.world.erase(l.world.begin() + 3);
                  std::get<DrawText>(l.screen[0]).utf8 = "AA\nAAA";
              }),
         true},
        // Two changes with the line and its many quads between them: all of them are counted
        // as changed, in one box round them, most of the canvas.
        {"the box back and the words as they were", room(290.8, as), false},
        // The figure, the box and the line drawn in another order: each in a box of its own.
        {"the figure in front of the line",
         room(290.8, [](DrawList& l) { std::swap(l.world[2], l.world[4]); }), true},
        {"back behind it, a step on", room(300, as), true},
        {"a step on", room(310, as), true},
        {"the canvas drawn back over itself", room(315, withCopy), false},
        {"and the figure on under it", room(320, withCopy), false},
        {"a sheet over the whole room",
         room(320,
              [](DrawList& l) {
                  l.world.push_back(DrawRect{0, 0, 640, 360, 0x808080, 0.5});
              }),
         false},
        {"the sheet gone", room(320, as), false},
        {"as it was", room(282, as), true},
        {"no floor under the ring", room(282, [](DrawList& l) { l.world.erase(l.world.begin()); }),
         false},
        {"the figure a step on over the room's colour",
         room(290, [](DrawList& l) { l.world.erase(l.world.begin()); }), true},
        {"the figure and the box apart, each a step on",
         room(300,
              [](DrawList& l) {
                  std::get<DrawSprite>(l.world[3]).y += 20;
                  l.world.erase(l.world.begin());
              }),
         true},
    };
    std::string error;
    for (const int w : {1280, canvasWidth}) {
        const int h = w * 9 / 16;
        renderer->showIn(w, h);
        for (const auto& step : steps) {
            SCOPED_TRACE(::testing::Message() << step.what << " in a window " << w << " wide");
            renderer->render(step.list);
            const double fill = renderer->lastCounts().fill;
            renderer->forgetWindow();
            renderer->present(w, h);
            const auto shown = renderer->readWindow(w, h);
            auto afresh = platform::Renderer::create(*assets, log, error);
            ASSERT_TRUE(afresh) << error;
            afresh->showIn(w, h);
            afresh->render(step.list);
            // In place, at most half of what the picture costs drawn afresh.
            if (step.inPlace) {
                EXPECT_LT(fill, afresh->lastCounts().fill / 2);
            }
            afresh->present(w, h);
            EXPECT_TRUE(shown == afresh->readWindow(w, h));
            if (w == canvasWidth) {
                EXPECT_TRUE(renderer->readCanvas() == afresh->readCanvas());
            }
        }
    }
}

// The window's picture is filtered again only round what changed, as far round it as the filter
// reads, and shows what a window filtered whole shows, pixel for pixel; the boxes the present
// gives back hold every pixel that changed. Another filter, a filter grown stronger and a window
// that lost its picture are filtered whole; a picture laid over unshown is shown with the
// changes of both. A picture drawn afresh whole is shown again only where its pixels changed.
TEST_F(RealPixels, AWindowThatKeepsItsPixelsIsFilteredAgainOnlyRoundWhatChanged) {
    const auto room = [](double figureX, const char* filter, float strength = 0,
                         std::uint32_t background = 0x102030) {
        DrawList l = roomLike();
        l.screen.pop_back();       // no copy of the canvas
        l.background = background; // seen only along the game view's edges
        std::get<DrawSprite>(l.world[2]).x = figureX;
        l.filter.shader = ShaderId{filter};
        l.filter.strength = strength;
        return l;
    };
    struct Step {
        const char* what;
        std::vector<DrawList> laid; ///< before the window is shown them
        bool forget;
        bool inPart;
        bool narrow = false; ///< what is shown again is less than a tenth of the window
    };
    const std::vector<Step> steps = {
        {"first", {room(282, "shad_chromAb")}, false, false},
        {"the figure a step on", {room(290.5, "shad_chromAb")}, false, true},
        {"a fraction of a pixel", {room(290.8, "shad_chromAb")}, false, true},
        {"two steps, the first unshown",
         {room(300, "shad_chromAb"), room(340, "shad_chromAb")},
         false,
         true},
        {"stronger", {room(340, "shad_chromAb", 1)}, false, false},
        {"a step on, as strong", {room(350, "shad_chromAb", 1)}, false, true},
        {"the window lost it", {room(360, "shad_chromAb", 1)}, true, false},
        {"another filter", {room(360, "shad_invertis")}, false, false},
        {"and a step on", {room(370, "shad_invertis")}, false, true},
        {"the first filter again", {room(370, "shad_chromAb")}, false, false},
        {"back where it began", {room(282, "shad_chromAb")}, false, true},
        {"a new room colour", {room(282, "shad_chromAb", 0, 0x302010)}, false, true, true},
        {"there and back, unshown",
         {room(900, "shad_chromAb", 0, 0x302010), room(282, "shad_chromAb", 0, 0x302010)},
         false,
         true,
         true},
    };
    std::string error;
    auto afresh = platform::Renderer::create(*assets, log, error);
    ASSERT_TRUE(afresh) << error;
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{canvasWidth, canvasHeight},
                               std::pair{largestWidth, largestHeight}, std::pair{1000, 700}}) {
        // Each picture as a window filtered whole shows it.
        std::vector<std::vector<std::uint8_t>> whole;
        afresh->showIn(w, h);
        for (const Step& step : steps) {
            for (const DrawList& l : step.laid) afresh->render(l);
            afresh->forgetWindow();
            afresh->present(w, h);
            whole.push_back(afresh->readWindow(w, h));
        }
        renderer->showIn(w, h);
        renderer->forgetWindow();
        std::vector<std::uint8_t> last;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            SCOPED_TRACE(::testing::Message() << step.what << " in " << w << " x " << h);
            if (step.forget) renderer->forgetWindow();
            const auto before = renderer->tally();
            for (const DrawList& l : step.laid) renderer->render(l);
            const auto* shown = renderer->present(w, h);
            ASSERT_TRUE(shown);
            EXPECT_EQ(renderer->tally().shownInPart > before.shownInPart, step.inPart);
            const auto now = renderer->readWindow(w, h);
            EXPECT_TRUE(now == whole[i]);
            if (step.inPart) {
                // Outside the boxes given back, the window is as it was.
                int outside = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        if (at(now, w, x, y) == at(last, w, x, y)) continue;
                        outside += std::none_of(shown->changed.begin(), shown->changed.end(),
                                                [&](const auto& b) {
                                                    return x >= b.x && x < b.x + b.width &&
                                                           y >= b.y && y < b.y + b.height;
                                                });
                    }
                EXPECT_EQ(outside, 0);
                double covered = 0;
                for (const auto& b : shown->changed) covered += b.width * b.height;
                if (step.narrow)
                    EXPECT_LT(covered, 0.1 * w * h);
                else
                    EXPECT_FALSE(shown->changed.empty());
            } else {
                ASSERT_EQ(shown->changed.size(), 1u);
                EXPECT_EQ(shown->changed[0].width * shown->changed[0].height, w * h);
            }
            last = now;
        }
    }
}

// Drawn straight into pixels the window holds, the picture is the one the renderer's own pixels
// show, and only what changed is drawn again there; pixels given anew, of another place or
// size, are drawn whole, and so are the renderer's own when it is asked for them again.
TEST_F(RealPixels, APictureDrawnIntoTheWindowsOwnPixelsIsTheSame) {
    const auto room = [](double figureX) {
        DrawList l = roomLike();
        std::get<DrawSprite>(l.world[2]).x = figureX;
        l.filter.shader = ShaderId{"shad_chromAb"};
        return l;
    };
    constexpr int w = 1280, h = 720, stride = 1300;
    std::vector<std::uint32_t> first(stride * h, 0), second(stride * h, 0);
    const auto held = [&](const std::vector<std::uint32_t>& pixels) {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t c = pixels[static_cast<std::size_t>(y * stride + x)];
                rgba.insert(rgba.end(),
                            {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                             static_cast<std::uint8_t>(c), 255});
            }
        return rgba;
    };
    std::string error;
    auto own = platform::Renderer::create(*assets, log, error);
    ASSERT_TRUE(own) << error;
    own->showIn(w, h);
    renderer->showIn(w, h); // as the game's loop says before it draws
    struct Step {
        const char* what;
        double figureX;
        std::vector<std::uint32_t>* pixels; ///< none: the renderer's own
        bool inPart;
    };
    const std::vector<Step> steps = {
        {"first", 282, &first, false},
        {"a step on", 300, &first, true},
        {"other pixels", 310, &second, false},
        {"its own again", 320, nullptr, false},
        {"the first pixels again", 330, &first, false},
        {"and a step on", 340, &first, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        own->render(room(step.figureX));
        own->forgetWindow();
        own->present(w, h);
        const auto before = renderer->tally();
        renderer->render(room(step.figureX));
        const auto* shown =
            step.pixels
                ? renderer->present(platform::Renderer::Into{step.pixels->data(), w, h, stride})
                : renderer->present(w, h);
        ASSERT_TRUE(shown);
        EXPECT_EQ(renderer->tally().shownInPart > before.shownInPart, step.inPart);
        if (step.pixels) {
            EXPECT_EQ(shown->pixels, step.pixels->data());
            EXPECT_TRUE(held(*step.pixels) == own->readWindow(w, h));
        }
        EXPECT_TRUE(renderer->readWindow(w, h) == own->readWindow(w, h));
    }
}

// Drawn at one window's size and shown in a window of another, the picture is drawn again for
// it; the canvas is fitted and barred as it was at every size, the bars black and the picture's
// edge rows in the window's.
TEST_F(RealPixels, TheFitAndTheBarsStayAsTheyWereAtEverySize) {
    DrawList list;
    list.background = 0x00FF00;
    list.screen.push_back(DrawRect{0, 0, 1920, 3, 0x0000FF});       // red along the top
    list.screen.push_back(DrawRect{1917, 0, 1920, 1080, 0xFF0000}); // blue down the right
    list.filter.shader = ShaderId{"shad_invertis"};
    std::string error;
    auto wholeWay = platform::Renderer::create(*assets, log, error);
    ASSERT_TRUE(wholeWay) << error;
    const struct {
        int w, h;
        platform::CanvasPlacement at;
    } sizes[] = {
        {1280, 720, {0, 0, 1280, 720}},    {1280, 900, {0, 90, 1280, 720}},
        {1920, 1080, {0, 0, 1920, 1080}},  {1800, 1080, {0, 33, 1800, 1013}},
        {2560, 1440, {0, 0, 2560, 1440}},  {2400, 1440, {0, 45, 2400, 1350}},
        {1200, 1080, {0, 202, 1200, 675}},
    };
    for (const bool filtered : {true, false})
        for (const auto& s : sizes) {
            SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h) +
                         (filtered ? "" : ", no filter"));
            list.filter.shader = filtered ? ShaderId{"shad_invertis"} : ShaderId{};
            const auto inverted = [&](std::uint32_t rgb) {
                return filtered ? 0xFF000000u | (~rgb & 0xFFFFFFu) : rgb;
            };
            const auto at = platform::placeCanvas(s.w, s.h, FitMode::fit);
            EXPECT_EQ(at.x, s.at.x);
            EXPECT_EQ(at.y, s.at.y);
            EXPECT_EQ(at.width, s.at.width);
            EXPECT_EQ(at.height, s.at.height);
            // The whole window filled first, stretched, so that the bars are drawn black anew.
            DrawList stretched = list;
            stretched.fit = FitMode::stretch;
            renderer->render(stretched);
            renderer->present(s.w, s.h);
            // Laid down for the window before, at 1280 x 720, and shown in this one.
            renderer->showIn(1280, 720);
            renderer->render(DrawList{});
            renderer->render(list);
            renderer->present(s.w, s.h);
            const auto shown = renderer->readWindow(s.w, s.h);
            wholeWay->showIn(canvasWidth, canvasHeight);
            wholeWay->render(DrawList{});
            wholeWay->render(list);
            wholeWay->present(s.w, s.h);
            EXPECT_TRUE(shown == wholeWay->readWindow(s.w, s.h)) << "as the whole canvas shows it";
            const int midX = at.x + at.width / 2, midY = at.y + at.height / 2;
            EXPECT_EQ(RealPixels::at(shown, s.w, midX, at.y), inverted(0xFF0000FFu));
            EXPECT_EQ(RealPixels::at(shown, s.w, at.x + at.width - 1, midY), inverted(0xFFFF0000u));
            EXPECT_EQ(RealPixels::at(shown, s.w, midX, midY), inverted(0xFF00FF00u));
            if (at.y > 0) {
                EXPECT_EQ(RealPixels::at(shown, s.w, midX, at.y - 1), bar);
                EXPECT_EQ(RealPixels::at(shown, s.w, midX, at.y + at.height), bar);
            }
        }
}

// A picture of more quads than the vertex storage first holds, in more draws than one: the
// storage grows, and each draw reads its own quads.
TEST_F(RealPixels, APictureOfManyQuadsDrawsEveryOne) {
    DrawList list;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) {
            list.screen.push_back(DrawRect{x * 4.0, y * 4.0, x * 4 + 2.0, y * 4 + 2.0, 0x00FF00});
            // Another picture between each two: a draw of its own each time.
            if ((x + y) % 97 == 0)
                list.screen.push_back(sprite("spr_flag", x * 4.0, y * 4.0, 1, 1));
        }
    show(list);
    EXPECT_GT(renderer->lastCounts().quads, 16384 * 3 / 2);
    int wrong = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x)
            wrong += canvasAt(x * 4 + 1, y * 4 + 1) != ((x + y) % 97 == 0 ? blue : green) ||
                     canvasAt(x * 4 + 3, y * 4 + 3) != 0xFF000000u;
    EXPECT_EQ(wrong, 0);
}

/// The test pack and `count` plain pictures named `stem` and their number, red, green and blue
/// in turn.
std::unique_ptr<AssetCatalog> packWith(const std::string& stem, int count, int width, int height) {
    PackContents c = testPack();
    for (int i = 0; i < count; ++i) {
        SpriteData plain;
        plain.info.name = stem + std::to_string(i);
        plain.info.width = width;
        plain.info.height = height;
        plain.frames = {std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height,
                                                  static_cast<std::uint8_t>(1 + i % 3))};
        c.sprites.push_back(std::move(plain));
    }
    return AssetCatalog::fromContents(std::move(c));
}

// Kept pictures are let go past a budget; what is drawn afterwards must still be right.
TEST_F(RealPixels, PicturesLetGoPastTheBudgetAreMadeAgain) {
    auto many = packWith("spr_big", 10, 2000, 2000); // past the budget together
    std::string error;
    auto own = platform::Renderer::create(*many, log, error);
    ASSERT_TRUE(own) << error;

    DrawList list;
    for (int i = 0; i < 10; ++i)
        list.screen.push_back(sprite("spr_big" + std::to_string(i), 0, 0, 0.1, 0.1));
    list.screen.push_back(sprite("spr_flag", 500, 500, 10, 10));
    list.screen.push_back(DrawRect{600, 600, 700, 700, 0x00FF00});
    for (int round = 0; round < 2; ++round) {
        own->render(list);
        canvas = own->readCanvas();
        EXPECT_EQ(canvasAt(5, 5), red) << "the last big one (index 1), round " << round;
        EXPECT_EQ(canvasAt(505, 505), red) << round;
        EXPECT_EQ(canvasAt(650, 650), green) << round;
    }
}

// What a room's pictures were decoded into goes with the room: the next room holds only what it
// shows, and a picture of the room left is made again, whole, when it is drawn again.
TEST_F(RealPixels, ARoomsPicturesGoWithTheRoom) {
    PackContents c = testPack();
    SpriteData hall; // a page of its own, all green
    hall.info.name = "spr_hall";
    hall.info.width = hall.info.height = 1000;
    hall.frames = {std::vector<std::uint8_t>(1000 * 1000, 2)};
    c.sprites.push_back(hall);
    for (const auto& [name, stamp] : {std::pair{"rm_hall", "spr_hall"}, {"rm_cell", "spr_flag"}}) {
        RoomInfo r;
        r.name = name;
        r.order = static_cast<int>(c.rooms.size());
        r.stamps.push_back({SpriteId{stamp}, 0, 0, 0, 1, 1, 0});
        c.rooms.push_back(r);
    }
    const auto pack = AssetCatalog::fromContents(std::move(c));
    std::string error;
    auto own = platform::Renderer::create(*pack, log, error);
    ASSERT_TRUE(own) << error;
    Services services;
    services.log = &log;
    World world(services, *pack);
    const auto enter = [&](std::string_view room) {
        world.goTo(RoomId{room});
        world.step({});
        own->prepare(world);
    };

    world.enter(RoomId{"rm_hall"});
    own->prepare(world);
    const std::size_t inHall = own->keptBytes();
    EXPECT_GE(inHall, std::size_t{1000 * 1000});
    enter("rm_cell");
    EXPECT_LT(own->keptBytes(), inHall / 4) << "the hall's picture went with the hall";
    enter("rm_cell");
    EXPECT_LT(own->keptBytes(), inHall / 4) << "the same room again keeps its own";

    DrawList list;
    list.screen.push_back(sprite("spr_hall", 0, 0, 0.1, 0.1));
    list.screen.push_back(sprite("spr_flag", 200, 0, 10, 10));
    own->render(list);
    canvas = own->readCanvas();
    EXPECT_EQ(canvasAt(50, 50), green) << "made again as it is drawn";
    EXPECT_EQ(canvasAt(205, 5), red);
    EXPECT_EQ(canvasAt(235, 15), blue);
    enter("rm_hall");
    EXPECT_GE(own->keptBytes(), std::size_t{1000 * 1000}) << "and made ready on the way back";
}

TEST(CanvasPlacement, FitsAnyWindowCentredAndStretchFillsIt) {
    struct Case {
        int w, h;
        FitMode fit;
        platform::CanvasPlacement want;
    } cases[] = {
        {1920, 1080, FitMode::fit, {0, 0, 1920, 1080}},
        {640, 480, FitMode::fit, {0, 60, 640, 360}},
        {3000, 1080, FitMode::fit, {540, 0, 1920, 1080}},
        {800, 600, FitMode::stretch, {0, 0, 800, 600}}, // the window's size, not the display's
        {0, 600, FitMode::fit, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const auto got = platform::placeCanvas(c.w, c.h, c.fit);
        EXPECT_EQ(got.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(got.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(got.width, c.want.width) << c.w << "x" << c.h;
        EXPECT_EQ(got.height, c.want.height) << c.w << "x" << c.h;
    }
}

} // namespace
