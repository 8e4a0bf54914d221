// Two pictures of one moment: every differing pixel is counted, by its largest channel, inside
// the box round them all, and the side-by-side picture keeps what differs at its own colours.

#include "tools/devtool/compare.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using devtool::Image;

/// A small picture of one grey, opaque.
Image grey(int width, int height, std::uint8_t level = 100) {
    // The picture starts without bytes and the loop appends four for each pixel, so rgba ends at
    // width * height * 4 long, the length that the index in set counts on.
    Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.rgba.insert(image.rgba.end(), {level, level, level, 255});
    return image;
}

// Overwrites one pixel in place. Pixels lie row after row, so in a picture 8 wide the pixel (3, 2)
// starts at byte (2 * 8 + 3) * 4 = 76. x and y must lie inside the picture.
void set(Image& image, int x, int y, std::array<std::uint8_t, 4> rgba) {
    std::copy(rgba.begin(), rgba.end(),
              &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4]);
}

TEST(ComparePictures, CountsBoxesAndMeasuresEveryDifference) {
    const struct Changed {
        int x, y;
        std::array<std::uint8_t, 4> rgba;
    } one[] = {{3, 2, {101, 100, 100, 255}}}, alpha[] = {{0, 0, {100, 100, 100, 0}}},
      apart[] = {{1, 4, {100, 160, 100, 255}}, {6, 1, {90, 100, 100, 255}}};
    const struct {
        const char* what;
        std::vector<Changed> changed;
        long pixels;
        // The box includes its right and bottom pixels: one change at (3, 2) gives 3, 2, 3, 2, and
        // no change gives a right and bottom of -1, before the left and top. For the two far
        // apart, most is the larger of 60 in green and 10 in red, and the box runs from (1, 1) to
        // (6, 4), though neither of its corners there changed.
        int most, left, top, right, bottom;
    } cases[] = {
        {"the same", {}, 0, 0, 0, 0, -1, -1},
        {"one pixel a step redder", {std::begin(one), std::end(one)}, 1, 1, 3, 2, 3, 2},
        {"a corner gone transparent", {std::begin(alpha), std::end(alpha)}, 1, 255, 0, 0, 0, 0},
        {"two far apart", {std::begin(apart), std::end(apart)}, 2, 60, 1, 1, 6, 4},
    };
    const Image before = grey(8, 5);
    for (const auto& c : cases) {
        // A fresh copy for each case, so that one case's changes don't carry over into the next.
        Image after = before;
        for (const auto& p : c.changed) set(after, p.x, p.y, p.rgba);
        const auto d = devtool::compare(before, after);
        EXPECT_TRUE(d.sameSize) << c.what;
        EXPECT_EQ(d.pixels, c.pixels) << c.what;
        EXPECT_EQ(d.most, c.most) << c.what;
        EXPECT_EQ((std::array{d.left, d.top, d.right, d.bottom}),
                  (std::array{c.left, c.top, c.right, c.bottom}))
            << c.what;
    }
    // Both pictures hold 40 pixels, so only their shape can tell them apart.
    EXPECT_FALSE(devtool::compare(grey(8, 5), grey(5, 8)).sameSize);
}

TEST(ComparePictures, SideBySideShowsBothAndOutlinesTheBox) {
    const Image before = grey(8, 6);
    Image after = before;
    set(after, 3, 2, {200, 10, 20, 255});
    set(after, 4, 3, {0, 0, 0, 255});
    // The changes at (3, 2) and (4, 3) make a box two pixels square, with room on every side for
    // an outline one pixel outside it.
    const auto d = devtool::compare(before, after);
    const Image both = devtool::sideBySide(before, after, d);
    ASSERT_EQ(both.width, 16);
    ASSERT_EQ(both.height, 6);
    // Reads from the joined picture, 16 wide: the right picture's pixels are found 8 further
    // along.
    const auto at = [&](int x, int y) {
        const auto* p = &both.rgba[(static_cast<std::size_t>(y) * both.width + x) * 4];
        return std::array<std::uint8_t, 4>{p[0], p[1], p[2], p[3]};
    };
    using Px = std::array<std::uint8_t, 4>;
    EXPECT_EQ(at(3, 2), (Px{100, 100, 100, 255})) << "the left's own differing pixel";
    EXPECT_EQ(at(8 + 3, 2), (Px{200, 10, 20, 255})) << "the right's";
    EXPECT_EQ(at(8 + 4, 3), (Px{0, 0, 0, 255}));
    // Dimmed to a quarter, 100 to 25, with the alpha left at 255.
    EXPECT_EQ(at(7, 5), (Px{25, 25, 25, 255})) << "a shared pixel, dimmed";
    for (const int side : {0, 8}) {
        EXPECT_EQ(at(side + 2, 1), (Px{255, 0, 255, 255})) << "the box's corner, outside it";
        EXPECT_EQ(at(side + 5, 4), (Px{255, 0, 255, 255}));
        EXPECT_EQ(at(side + 4, 2), (Px{25, 25, 25, 255}))
            << "inside the box and the same: dimmed, not outlined";
    }
}

TEST(ComparePictures, APictureWrittenReadsBackTheSame) {
    Image image = grey(5, 3);
    set(image, 1, 1, {10, 20, 30, 255});
    set(image, 4, 2, {250, 0, 5, 128});
    const auto path = std::filesystem::temp_directory_path() / "compare_test_round.png";
    ASSERT_TRUE(devtool::writePng(image, path.string()));
    std::string error;
    const auto back = devtool::readPng(path.string(), error);
    // Removed before the assertion, so that a failed read leaves no file behind, and so that the
    // second read below finds nothing and has to name the file in its error.
    std::filesystem::remove(path);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(devtool::compare(image, *back).pixels, 0);
    EXPECT_FALSE(devtool::readPng(path.string(), error));
    EXPECT_NE(error.find("compare_test_round.png"), std::string::npos);
}

} // namespace
