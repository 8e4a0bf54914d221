// What a step's draw events leave in the draw list, the frame index, and text measuring.

#include "engine/text.hpp"
#include "world_fixture.hpp"

#include <cmath>
#include <random>

using namespace fixture;

namespace {

struct DrFigure : Object<DrFigure> {
    void created() override { sprite = spr_walk; }
};
struct DrOverlay : Object<DrOverlay> {
    void draw() override {}
    void drawScreen() override { drawRect(0, 0, 1920, 1080, 0, false).alpha = 0.5; }
};
VORSA_OBJECT(DrFigure);
VORSA_OBJECT(DrOverlay);

using Drawing = WorldTest;

std::vector<double> spriteYs(const std::vector<DrawCommand>& list) {
    std::vector<double> ys;
    for (const auto& c : list)
        if (auto* s = std::get_if<DrawSprite>(&c)) ys.push_back(s->y);
    return ys;
}

TEST_F(Drawing, DepthOrdersInstancesStampsAndLayersAndTheScreenPassComesAfter) {
    PackContents pack = samplePack();
    RoomInfo& room = roomIn(pack, "rm_first");
    room.layers.push_back({"ground", spr_block, true, true, true, 0, 1, 0, 0, 1, 1000});
    room.layers.push_back({"hidden", spr_block, false, false, false, 0, 2, 0, 0, 1, 500});
    room.stamps.push_back({spr_block, 0, 0, 3, 1, 1, -5});
    build(pack);
    world->enter(rm_first);
    auto& front = world->create<DrFigure>(0, 4);
    front.depth = -10;
    auto& back = world->create<DrFigure>(0, 5);
    back.depth = 10;
    auto& hidden = world->create<DrFigure>(0, 6);
    hidden.visible = false;
    auto& faded = world->create<DrFigure>(0, 7);
    faded.alpha = 0; // draws nothing, and keeps its value
    world->create<DrOverlay>();
    world->layer("ground")->hspeed = 2;
    step();

    const DrawList& list = world->drawList();
    EXPECT_EQ(spriteYs(list.world), (std::vector<double>{1, 5, 3, 4}))
        << "ground, the figure at 10, the stamp at -5, the figure at -10";
    EXPECT_EQ(std::get<DrawSprite>(list.world[0]).x, 2) << "the layer scrolled";
    EXPECT_TRUE(std::get<DrawSprite>(list.world[0]).tileX);
    ASSERT_EQ(list.screen.size(), 1u);
    EXPECT_EQ(std::get<DrawRect>(list.screen[0]).alpha, 0.5);
    EXPECT_EQ(faded.alpha, 0);
    EXPECT_TRUE(list.views[0].visible);
    EXPECT_TRUE(world->pictureReady());
}

TEST_F(Drawing, ACrowdIsDrawnDeepestFirstAndEqualsKeepLayersStampsThenTheOldest) {
    // Depths that tie often, 0 beside -0, a hair apart, far out and past every number.
    const double depths[] = {-INFINITY, -1e300, -3.5,  -0.0,
                             0.0,       1e-310, 2,     std::nextafter(2.0, 3.0),
                             5,         1000,   1e300, INFINITY};
    std::mt19937 rng(3);
    PackContents pack = samplePack();
    RoomInfo& room = roomIn(pack, "rm_first");
    struct Drawn {
        double depth;
        int kind;
        double y;
    };
    std::vector<Drawn> expected;
    for (int k = 0; k < 6; ++k) {
        const int depth = k % 2 ? 5 : 0;
        room.layers.push_back({"l" + std::to_string(k), spr_block, true, false, false, 0,
                               double(-1 - k), 0, 0, 1, depth});
        room.stamps.push_back({spr_block, 0, 0, double(-100 - k), 1, 1, depth});
    }
    for (int k = 0; k < 6; ++k) expected.push_back({k % 2 ? 5.0 : 0.0, 0, double(-1 - k)});
    for (int k = 0; k < 6; ++k) expected.push_back({k % 2 ? 5.0 : 0.0, 1, double(-100 - k)});
    build(pack);
    world->enter(rm_first);
    for (int k = 0; k < 600; ++k) { // enough to be counted into place rather than sorted
        auto& figure = world->create<DrFigure>(0, k);
        figure.depth = depths[rng() % std::size(depths)];
        expected.push_back({figure.depth, 2, double(k)});
    }
    step();
    std::stable_sort(expected.begin(), expected.end(), [](const Drawn& a, const Drawn& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.kind < b.kind;
    });
    std::vector<double> ys;
    for (const Drawn& d : expected) ys.push_back(d.y);
    EXPECT_EQ(spriteYs(world->drawList().world), ys);
}

TEST_F(Drawing, TheFrameIndexWrapsRunsBackwardsAndAlwaysShowsTheLastFrame) {
    struct Case {
        double start, speed;
        std::vector<double> frames; ///< after each step, for a sprite of 4 frames
    };
    const std::vector<Case> cases = {
        {0, 1, {1, 2, 3, 0}}, {0, 1.5, {1.5, 3, 0.5}},
        {1.5, 2, {3.5, 1.5}}, {1.5, 3, {3, 2}}, // 4.5 would skip the last frame: it is shown first
        {1, -1, {0, 3, 2}},                     // backwards
        {2.5, -3, {0, 1}},                      // and the first frame is shown before wrapping back
        {5, 1, {2, 3}},                         // kept from a longer sprite, it wraps into this one
    };
    world->enter(rm_first);
    for (const auto& c : cases) {
        auto& f = world->create<DrFigure>();
        f.frame = c.start;
        f.frameSpeed = c.speed;
        for (double expected : c.frames) {
            step();
            EXPECT_DOUBLE_EQ(f.frame, expected) << "from " << c.start << " at " << c.speed;
        }
        f.destroy();
    }
}

TEST(Text, LinesWrapAtSpacesAndBetweenJapaneseLetters) {
    FontInfo font;
    font.lineHeight = 10;
    for (char32_t c : {U'a', U'b', U' ', U'の', U'ま'}) font.glyphs[c].advance = 10;
    EXPECT_EQ(lineWidth(font, "ab a"), 40);
    EXPECT_EQ(wrapLines(font, "ab ab ab", 50), (std::vector<std::string>{"ab ab", "ab"}));
    EXPECT_EQ(wrapLines(font, "ab\nab"), (std::vector<std::string>{"ab", "ab"}));
    EXPECT_EQ(wrapLines(font, "ままのまま", 30), (std::vector<std::string>{"ままの", "まま"}));
    EXPECT_EQ(wrapLines(font, "abababab", 30), (std::vector<std::string>{"aba", "bab", "ab"}))
        << "a word wider than the line breaks between letters";
    const TextSize size = measureText(font, "ab ab ab", 50, 45);
    EXPECT_EQ(size.width, 50);
    EXPECT_EQ(size.height, 90);
}

// A text's ink reaches down to its last line's lowest letter, whose picture is in atlas pixels
// of the font's size below its offset in world pixels.
TEST(Text, InkReachesTheLowestLetterOfTheLastLine) {
    FontInfo font;
    font.lineHeight = 54;
    font.atlasPixel = 6;
    font.glyphs[U'a'] = Glyph{36, 0, 0, 5, 7, 0, 0};  // ink 7 atlas pixels high: 42
    font.glyphs[U'g'] = Glyph{36, 0, 0, 5, 8, 0, 12}; // from 12 down 8 atlas pixels: 60
    font.glyphs[U' '] = Glyph{36, 0, 0, 0, 0, 0, 0};
    const struct {
        const char* text;
        double width, height;
    } cases[] = {
        {"aa", 72, 42},
        {"a g", 108, 60},
        {"g\naa", 72, 54 + 42},
        {" ", 36, 0},
    };
    for (const auto& c : cases) {
        const TextSize size = inkSize(font, c.text);
        EXPECT_EQ(size.width, c.width) << c.text;
        EXPECT_EQ(size.height, c.height) << c.text;
    }
}

} // namespace
