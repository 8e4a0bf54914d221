/*
 * Checks velocities, angles, distances, boxes and collision shapes by comparing them with values
 * worked out by hand. World y grows downwards while angles run counter-clockwise, so 90 degrees is
 * up and has a negative vspeed. Shapes are built from a sprite or a box plus a placement, then
 * asked for their bounds, the points they contain, their overlaps and the lines that cross them.
 * The mask tests write their art as rows of text, and the mirroring and rotation cases read the
 * placed shape back in the same form.
 */
#include "engine/geometry.hpp"
#include "engine/assets.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace engine;

// ---- Motion -------------------------------------------------------------------------------

TEST(Velocity, SpeedWithDirectionAndComponentsAreOneVelocity) {
    struct Case {
        double speed, direction, hspeed, vspeed;
    };
    // The 360 case must keep 360 rather than wrap to 0, and the -5 case must keep its sign instead
    // of turning into speed 5 at 180.
    for (auto c : {Case{10, 0, 10, 0}, Case{10, 90, 0, -10}, Case{10, 180, -10, 0},
                   Case{10, 270, 0, 10}, Case{10, 360, 10, 0}, Case{-5, 0, -5, 0}}) {
        Velocity v(c.speed, c.direction);
        // Exact, not near: a walk straight up must not drift sideways over a long chase.
        EXPECT_EQ(v.hspeed(), c.hspeed) << c.direction;
        EXPECT_EQ(v.vspeed(), c.vspeed) << c.direction;
        EXPECT_EQ(v.direction(), c.direction) << "stored angles stay as written";
    }

    Velocity v(10, 90);
    // The vspeed of -10 is kept, so 10 across and 10 up give a speed of sqrt(200) at 45 degrees.
    v.setHspeed(10);
    EXPECT_DOUBLE_EQ(v.speed(), std::sqrt(200.0));
    EXPECT_DOUBLE_EQ(v.direction(), 45);
    v.setComponents(-3, 4);
    EXPECT_DOUBLE_EQ(v.speed(), 5);
    EXPECT_NEAR(v.hspeed(), -3, 1e-12);
    EXPECT_NEAR(v.vspeed(), 4, 1e-12);
}

TEST(Velocity, DirectionOutlivesAStop) {
    Velocity v(8, 135);
    v.setSpeed(0);
    EXPECT_EQ(v.direction(), 135);
    // Zero components have no angle of their own, so the last heading has to be kept; otherwise
    // setSpeed(8) below would set off in another direction.
    v.setComponents(0, 0);
    EXPECT_EQ(v.direction(), 135);
    v.setSpeed(8);
    EXPECT_DOUBLE_EQ(v.hspeed(), -8 / std::sqrt(2.0));
}

TEST(Velocity, TowardWalksOnPastTheTargetAndANegativeSpeedFlees) {
    Velocity v;
    double x = 0, y = 0;
    // The heading is taken once, at the call. Five steps of 4 cover 20 and so pass the target at
    // 10 without stopping there.
    v.toward(x, y, 10, 0, 4);
    for (int step = 0; step < 5; ++step) x += v.hspeed(), y += v.vspeed();
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 0);

    v.toward(20, 0, 20, 0, 3); // already there: the heading stays
    EXPECT_EQ(v.direction(), 0);
    EXPECT_EQ(v.speed(), 3);

    // The heading is still the one toward the target, 90; the negative speed turns the motion
    // round, so vspeed is 6 and not -6.
    v.toward(0, 0, 0, -10, -6); // toward a point above, at a negative speed: down and away
    EXPECT_EQ(v.direction(), 90);
    EXPECT_EQ(v.vspeed(), 6);
}

TEST(Angles, DirectionsAreCounterClockwiseWithYDown) {
    EXPECT_EQ(pointDirection(0, 0, 5, 0), 0);
    EXPECT_EQ(pointDirection(0, 0, 0, -5), 90);
    EXPECT_EQ(pointDirection(0, 0, -5, 0), 180);
    EXPECT_EQ(pointDirection(0, 0, 0, 5), 270);
    EXPECT_DOUBLE_EQ(pointDirection(0, 0, 5, 5), 315);
    // First angle minus second, brought to the shorter way round: 10 - 350 = -340, and a full turn
    // more is 20.
    EXPECT_EQ(angleDifference(10, 350), 20);
    EXPECT_EQ(angleDifference(350, 10), -20);
    EXPECT_EQ(angleDifference(720, 0), 0);
}

// ---- Distances and boxes -------------------------------------------------------------------

TEST(Distance, TheThreeRules) {
    const Box b{0, 0, 10, 10};
    struct PointCase {
        double x, y, expected;
    };
    // Outside a corner the two gaps combine: (13, 14) is 3 right of and 4 below the corner at (10,
    // 10), so 5 away. Beside an edge only one gap counts.
    for (auto c : {PointCase{5, 5, 0}, PointCase{10, 5, 0}, PointCase{0, 0, 0},
                   PointCase{13, 14, 5}, PointCase{-4, 5, 4}, PointCase{5, -3, 3}})
        EXPECT_DOUBLE_EQ(distance(b, c.x, c.y), c.expected) << c.x << "," << c.y;

    struct BoxCase {
        Box other;
        double expected;
    };
    // Boxes that touch or overlap, or where one holds the other, are at distance 0; otherwise the
    // gaps on the two axes combine as for a point, 3 and 4 giving 5.
    for (auto c :
         {BoxCase{{10, 0, 20, 10}, 0}, BoxCase{{10, 10, 20, 20}, 0}, BoxCase{{2, 2, 4, 4}, 0},
          BoxCase{{5, 5, 15, 15}, 0}, BoxCase{{13, 14, 20, 20}, 5}, BoxCase{{-20, 0, -7, 10}, 7}}) {
        EXPECT_DOUBLE_EQ(distance(b, c.other), c.expected);
        EXPECT_DOUBLE_EQ(distance(c.other, b), c.expected) << "symmetric";
    }
    EXPECT_DOUBLE_EQ(distance(1, 2, 4, 6), 5);
}

TEST(Box, TouchingIsNotOverlapping) {
    const Box b{0, 0, 10, 10};
    EXPECT_FALSE(overlaps(b, Box{10, 0, 20, 10}));
    EXPECT_FALSE(overlaps(b, Box{0, 10, 10, 20}));
    EXPECT_TRUE(overlaps(b, Box{9.5, 9.5, 20, 20}));
    EXPECT_TRUE(overlaps(b, Box{2, 2, 3, 3}));
    EXPECT_FALSE(overlaps(b, Box{2, 2, 2, 3})) << "an empty box meets nothing";
    // The left and top edges belong to the box, the right and bottom ones do not, so a point on
    // the border of two adjoining boxes is in just one of them.
    EXPECT_TRUE(contains(b, 0, 0));
    EXPECT_FALSE(contains(b, 10, 5));
}

// ---- Shapes --------------------------------------------------------------------------------

SpriteInfo maskSprite(std::vector<std::string> rows, float pixelSize = 1) {
    // Builds a one-frame mask sprite from rows in which '#' is solid. The width comes from the
    // first row, so there must be at least one row and all must be equally long. The origin keeps
    // its default.
    SpriteInfo s;
    s.shape = ShapeKind::mask;
    s.width = static_cast<int>(rows[0].size());
    s.height = static_cast<int>(rows.size());
    s.pixelSize = pixelSize;
    std::vector<std::uint8_t> mask;
    for (const auto& row : rows)
        for (char ch : row) mask.push_back(ch == '#');
    s.masks.push_back(mask);
    return s;
}

/// The world pixels a shape covers, row by row over its bounds.
std::vector<std::string> picture(const Shape& shape) {
    Box b = shape.bounds();
    std::vector<std::string> rows;
    for (double y = b.top; y < b.bottom; ++y) {
        std::string row;
        // Sampled at pixel centres, half a pixel in, so that no sample lies on an edge between two
        // pixels.
        for (double x = b.left; x < b.right; ++x)
            row += shape.contains(x + 0.5, y + 0.5) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(Shape, MasksFollowMirroringAndRotation) {
    // The hook differs from each of its mirrored and turned forms, so a wrong axis or a wrong
    // sense of rotation shows in the picture.
    const SpriteInfo hook = maskSprite({"###", "#.."});
    struct Case {
        const char* name;
        Placement at;
        double left, top;
        std::vector<std::string> expected;
    };
    // The placement is x, y, x scale, y scale and angle, about the art's top left corner. Turning
    // left by 90 sends the 3 px width upwards, so the shape spans y 7 to 10 and x 10 to 12.
    const Case cases[] = {
        {"as drawn", {10, 10, 1, 1, 0}, 10, 10, {"###", "#.."}},
        {"mirrored", {10, 10, -1, 1, 0}, 7, 10, {"###", "..#"}},
        {"flipped", {10, 10, 1, -1, 0}, 10, 8, {"#..", "###"}},
        {"turned left", {10, 10, 1, 1, 90}, 10, 7, {"#.", "#.", "##"}},
        {"upside down", {10, 10, 1, 1, 180}, 7, 8, {"..#", "###"}},
        {"mirrored, turned", {10, 10, -1, 1, 90}, 10, 10, {"##", "#.", "#."}},
        {"turned full round", {10, 10, 1, 1, 360}, 10, 10, {"###", "#.."}},
    };
    for (const auto& c : cases) {
        Shape s = Shape::sprite(hook, 0, c.at);
        EXPECT_EQ(picture(s), c.expected) << c.name;
        EXPECT_EQ(s.bounds().left, c.left) << c.name;
        EXPECT_EQ(s.bounds().top, c.top) << c.name;
    }

    // Scale and the sprite's own pixel size multiply: a 2 px art pixel at scale 3 is 6 px.
    SpriteInfo big = maskSprite({"#.", ".#"}, 2);
    big.originX = big.originY = 1; // the centre
    Shape s = Shape::sprite(big, 0, {100, 100, 3, 3, 0});
    // The origin is one art pixel in, 6 px here: 100 - 6 = 94, and two art pixels of 6 px reach
    // 106.
    EXPECT_EQ(s.bounds(), (Box{94, 94, 106, 106}));
    EXPECT_TRUE(s.contains(94, 94));
    // x = 100 is where the second art pixel begins, and in the top row that one is empty.
    EXPECT_FALSE(s.contains(100, 94));
    EXPECT_TRUE(s.contains(105.9, 105.9));
}

TEST(Shape, BoxSpritesArePlacedByOriginPixelSizeScaleAndRotation) {
    SpriteInfo john; // 4 x 6 art, feet at the origin
    john.width = 4;
    john.height = 6;
    john.originX = 1;
    john.originY = 5;
    john.pixelSize = 6.75f;
    john.box = {1, 2, 2, 5}; // inclusive art pixels
    struct Case {
        Placement at;
        Box expected;
    };
    // Both ends of the art box count, so its right edge is at 2 + 1 = 3: (3 - 1) * 6.75 = 13.5
    // gives 113.5. The top is (2 - 5) * 6.75 = -20.25, which gives 179.75. Scales and the quarter
    // turn then act about the origin.
    for (auto c : {Case{{100, 200, 1, 1, 0}, {100, 179.75, 113.5, 206.75}},
                   Case{{100, 200, -1, 1, 0}, {86.5, 179.75, 100, 206.75}},
                   Case{{100, 200, 1, 2, 0}, {100, 159.5, 113.5, 213.5}},
                   Case{{100, 200, 1, 1, 90}, {79.75, 186.5, 106.75, 200}}}) {
        Shape s = Shape::sprite(john, 0, c.at);
        EXPECT_TRUE(s.isBox()) << "square to the axes stays the fast box";
        EXPECT_EQ(s.bounds(), c.expected);
    }
    EXPECT_TRUE(Shape::sprite(john, 0, {0, 0, 0, 1, 0}).empty()) << "scale 0 has no shape";
    john.box = {3, 0, 2, 0};
    EXPECT_TRUE(Shape::sprite(john, 0, {}).empty()) << "no solid pixel, no shape";
}

TEST(Shape, MaskFramesWrap) {
    SpriteInfo blink = maskSprite({"#."});
    blink.masks.push_back({0, 1});
    // With two frames the fraction is dropped and the rest wraps: 1.7 shows frame 1, and so do 3
    // and -1.
    for (double frame : {1.0, 1.7, 3.0, -1.0})
        EXPECT_TRUE(Shape::sprite(blink, frame, {}).contains(1.5, 0.5)) << frame;
    EXPECT_TRUE(Shape::sprite(blink, 2, {}).contains(0.5, 0.5));
}

TEST(Shape, AnOverrideBoxTurnsWithItsInstance) {
    // A box turned 45 degrees is a diamond: its middle and tips are in, its bounds' corners not.
    Shape diamond = Shape::localBox({-10, -10, 10, 10}, {50, 50, 1, 1, 45});
    EXPECT_FALSE(diamond.isBox());
    // The tips lie about 14.14 from the middle, yet the bounds are whole pixels: the centre at
    // 36.5 is still inside the diamond, the one at 35.5 is not.
    EXPECT_EQ(diamond.bounds(), (Box{36, 36, 64, 64}));
    EXPECT_TRUE(diamond.contains(50, 50));
    EXPECT_TRUE(diamond.contains(63, 50));
    EXPECT_FALSE(diamond.contains(37, 37));
    EXPECT_FALSE(overlaps(diamond, Shape::box({35, 35, 40, 40})));
    EXPECT_TRUE(overlaps(diamond, Shape::box({35, 48, 40, 52})));

    // Mirroring turns the box over about the instance's x, so 0 to 8 becomes 12 to 20.
    Shape mirrored = Shape::localBox({0, -2, 8, 0}, {20, 20, -1, 1, 0});
    EXPECT_EQ(mirrored.bounds(), (Box{12, 18, 20, 20}));
}

TEST(Shape, MaskOverlapIsExactToTheWorldPixel) {
    const SpriteInfo falling = maskSprite({"#.", ".#"}), rising = maskSprite({".#", "#."});
    Shape a = Shape::sprite(falling, 0, {});
    Shape b = Shape::sprite(rising, 0, {});
    EXPECT_TRUE(overlaps(a.bounds(), b.bounds()));
    EXPECT_FALSE(overlaps(a, b)) << "the bounds meet, the pixels do not";
    // One pixel to the right, the lower solid pixel of the rising mask lands on that of the
    // falling one.
    EXPECT_TRUE(overlaps(a, b.offset(1, 0)));
    EXPECT_FALSE(overlaps(a, b.offset(0.4, 0))) << "still between pixel centres";
    // That same pixel now spans 0.6 to 1.6 and holds the centre at 1.5; moved by 0.4 it spanned
    // 0.4 to 1.4 and still held only 0.5.
    EXPECT_TRUE(overlaps(a, b.offset(0.6, 0)));

    EXPECT_TRUE(overlaps(a, Shape::box({1.5, 1.5, 1.7, 1.7}))) << "a box inside a solid pixel";
    EXPECT_FALSE(overlaps(a, Shape::box({0.2, 1.2, 0.8, 1.8}))) << "a box inside an empty one";
    EXPECT_FALSE(overlaps(a, Shape::box({2, 0, 5, 5}))) << "touching the mask's edge";
    EXPECT_FALSE(overlaps(a, Shape{}));
}

TEST(Shape, LinesThatOnlyGrazeDoNotCross) {
    const Shape box = Shape::box({0, 0, 10, 10});
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        bool crosses;
    };
    // Only a line that enters the interior crosses. The hair's-breadth case follows y = x - 9.999
    // and so passes just inside the corner (10, 0), which the case before it merely touches.
    const Case boxCases[] = {
        {"through the middle", -5, 5, 15, 5, true},
        {"along the top edge", -5, 0, 15, 0, false},
        {"touching a corner", 5, -5, 15, 5, false},
        {"cutting a corner by a hair", 5, -4.999, 15, 5.001, true},
        {"stopping short", -5, 5, -0.001, 5, false},
        {"stopping on the edge", -5, 5, 0, 5, false},
        {"ending inside", -5, 5, 0.5, 5, true},
        {"wholly inside", 4, 4, 6, 3, true},
        {"a point inside", 5, 5, 5, 5, true},
    };
    for (const auto& c : boxCases) {
        EXPECT_EQ(box.crossedBy(c.x1, c.y1, c.x2, c.y2), c.crosses) << c.name;
        // The answer must not depend on which end the line is drawn from.
        EXPECT_EQ(box.crossedBy(c.x2, c.y2, c.x1, c.y1), c.crosses) << c.name << ", reversed";
    }

    // Two solid pixels that meet at one corner: a line through that corner slips between them.
    const SpriteInfo checkerSprite = maskSprite({"#.", ".#"});
    const Shape checker = Shape::sprite(checkerSprite, 0, {});
    // The solid pixels are the top left and bottom right ones. Running along a grid line at 1
    // stays on their edges, while 1.5 goes through the middle of a row or column.
    const Case maskCases[] = {
        {"between the two, corner to corner", 0, 2, 2, 0, false},
        {"along them", 0, 0, 2, 2, true},
        {"along a row's edge", -1, 1, 3, 1, false},
        {"through the lower row", -1, 1.5, 3, 1.5, true},
        {"down a column's edge", 1, -1, 1, 3, false},
        {"down the right column", 1.5, -1, 1.5, 3, true},
        {"over the empty pixel", 1.2, 0.2, 1.8, 0.8, false},
    };
    for (const auto& c : maskCases) {
        EXPECT_EQ(checker.crossedBy(c.x1, c.y1, c.x2, c.y2), c.crosses) << c.name;
        EXPECT_EQ(checker.crossedBy(c.x2, c.y2, c.x1, c.y1), c.crosses) << c.name << ", reversed";
    }
}

} // namespace
