// A standing prop's wall lies under its drawn foot: the check finds a wall that stands beside the
// picture or ends above or below its foot, and passes one that matches.

#include "tools/devtool/feet.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using devtool::Footprint;

/// A tree five art pixels wide and six tall: a crown over a one-pixel trunk in column 2, with
/// its origin at the trunk's foot.
struct Tree {
    engine::SpriteInfo sprite;
    std::vector<std::uint8_t> pixels;
    Tree() {
        sprite.width = 5;
        sprite.height = 6;
        sprite.originX = 2;
        sprite.originY = 6;
        sprite.pixelSize = 6.75f;
        const char* rows[] = {"..x..", ".xxx.", "xxxxx", ".xxx.", "..x..", "..x.."};
        for (const char* r : rows)
            for (int c = 0; c < 5; ++c) pixels.push_back(r[c] == 'x' ? 3 : 0);
    }
};

TEST(PropFeet, AWallMustStandOnTheDrawnFoot) {
    const Tree tree;
    const struct {
        const char* what;
        std::vector<Footprint> walls;
        bool fault;
    } cases[] = {
        {"the trunk's own square", {{0, -2, 1, 0}}, false},
        {"a little wider than the trunk", {{-1, -2, 2, 0}}, false},
        {"ending a pixel short of the foot", {{0, -2, 1, -1}}, false},
        {"three pixels to the left, beside the picture", {{-4, -2, -2, 0}}, true},
        {"three pixels to the right", {{3, -2, 4, 0}}, true},
        {"ending three pixels above the foot", {{0, -5, 1, -3}}, true},
        {"reaching two pixels below the foot", {{0, -1, 1, 2}}, true},
        {"the lower of two walls is the one that counts", {{-2, -4, 3, -3}, {0, -1, 1, 0}}, false},
        {"no wall at all", {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!devtool::footFault(tree.sprite, tree.pixels, c.walls).empty(), c.fault)
            << c.what;
}

TEST(PropFeet, APictureDrawnAtItsOwnSizeIsMeasuredInTheRoomsPixels) {
    // Drawn one world pixel to its pixel, the tree's 6 rows are less than one art pixel of the
    // room: a wall of the trunk's square, at the foot, still stands on it.
    Tree tree;
    tree.sprite.pixelSize = 1;
    tree.sprite.originX = 2.5f;
    EXPECT_TRUE(devtool::footFault(tree.sprite, tree.pixels, {{0, -1, 0.1, 0}}).empty());
    EXPECT_FALSE(devtool::footFault(tree.sprite, tree.pixels, {{2, -1, 3, 0}}).empty());
}

TEST(PropFeet, AnEmptyPictureIsAFault) {
    Tree tree;
    tree.pixels.assign(tree.pixels.size(), 0);
    EXPECT_EQ(devtool::footFault(tree.sprite, tree.pixels, {{0, -2, 1, 0}}),
              "its picture is empty");
}

} // namespace
