/*
 * Checks a path's geometry and the walk that moves along it, with no world or instances involved.
 * A path is sampled by a position from 0 to 1, measured along its length, and gives a point and a
 * speed in percent. The walk keeps its own position, speed and end action, and advance() moves it
 * by one step over the path passed in. The tests write the walk's fields directly between calls,
 * so the order of those writes and steps decides each result.
 */
#include "engine/path.hpp"

#include "engine/assets.hpp"
#include "engine/geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace engine;

// Two legs of 100 px, right and then down, since y grows downward. The corner lies at half the
// length, position 0.5, where the speed dips to 50 percent.
Path corner(bool smooth = false, bool closed = false) {
    PathInfo info;
    info.points = {{0, 0, 100}, {100, 0, 50}, {100, 100, 100}};
    info.smooth = smooth;
    info.closed = closed;
    return Path(info);
}

TEST(Path, StraightPathsRunPointToPointWithTheirSpeedsEased) {
    Path p = corner();
    EXPECT_DOUBLE_EQ(p.length(), 200);
    struct Case {
        double position, x, y, speed;
    };
    // Position 0.25 is 50 px into the 200, halfway along the first leg, so the speed is halfway
    // from 100 to 50, which is 75. Positions outside 0 to 1 are held at the nearer end.
    for (auto c :
         {Case{0, 0, 0, 100}, Case{0.25, 50, 0, 75}, Case{0.5, 100, 0, 50}, Case{0.75, 100, 50, 75},
          Case{1, 100, 100, 100}, Case{1.5, 100, 100, 100}, Case{-1, 0, 0, 100}}) {
        PathSample s = p.at(c.position);
        EXPECT_DOUBLE_EQ(s.x, c.x) << c.position;
        EXPECT_DOUBLE_EQ(s.y, c.y) << c.position;
        EXPECT_DOUBLE_EQ(s.speed, c.speed) << c.position;
    }

    Path closed = corner(false, true);
    // Closing adds the diagonal from (100, 100) back to (0, 0), which is 100 times the root of 2.
    EXPECT_NEAR(closed.length(), 200 + 100 * std::sqrt(2.0), 1e-9);
    EXPECT_DOUBLE_EQ(closed.at(1).x, 0) << "a closed path ends where it began";
}

TEST(Path, SmoothPathsBendThroughEveryPoint) {
    Path p = corner(true);
    // The authored corner lies on the curve, rounded off on either side of it.
    double nearest = 1e9;
    for (int i = 0; i <= 1000; ++i) {
        PathSample s = p.at(i / 1000.0);
        nearest = std::min(nearest, distance(s.x, s.y, 100, 0));
        EXPECT_LE(s.x, 112) << "no wide swing past the corner";
        EXPECT_GE(s.y, -12);
    }
    EXPECT_LT(nearest, 0.5);
    EXPECT_DOUBLE_EQ(p.at(0).x, 0);
    EXPECT_DOUBLE_EQ(p.at(1).y, 100);
    // A straight cut between the two ends would be at (50, 50) here; these bounds rule that out.
    EXPECT_GT(p.at(0.5).x, 60) << "halfway is near the corner, not cut across";
    EXPECT_LT(p.at(0.5).y, 40);

    Path loop = corner(true, true);
    EXPECT_NEAR(loop.at(1).x, 0, 1e-9);
    EXPECT_NEAR(loop.at(1).y, 0, 1e-9);
    EXPECT_GT(loop.length(), 200);
}

TEST(Path, PointsCanBeEditedWhileTheGameRuns) {
    Path p;
    EXPECT_EQ(p.length(), 0);
    EXPECT_EQ(p.at(0.5).x, 0);
    p.add(10, 10);
    p.add(20, 10);
    EXPECT_DOUBLE_EQ(p.length(), 10);
    p.insert(1, 10, 20);
    // The points are now (10, 10), (10, 20) and (20, 10): 10 px down, then a diagonal of 10 by 10,
    // whose length is the root of 200.
    EXPECT_DOUBLE_EQ(p.length(), 10 + std::sqrt(200.0));
    p.change(2, 10, 30, 100);
    EXPECT_DOUBLE_EQ(p.at(1).y, 30);
    // Dropping the middle point joins (10, 10) straight to the changed last point (10, 30), hence
    // the length of 20 below.
    p.remove(1);
    p.remove(7); // past the end: nothing
    EXPECT_DOUBLE_EQ(p.length(), 20);
    p.clear();
    EXPECT_EQ(p.size(), 0u);
}

TEST(PathWalk, IsLaidRelativeRotatedAndScaledAboutItsFirstPoint) {
    const Path p = corner();
    // Relative, turned a quarter left, doubled: the walk starts under the walker and the
    // first leg, drawn to the right, now runs up.
    PathWalk walk = PathWalk::begin(p, 10, PathEnd::stop, true, 500, 500);
    walk.angle = 90;
    walk.scale = 2;
    walk.position = 0.5;
    // Halfway is the corner, 100 px right of the first point. Doubled, that is (200, 0); a quarter
    // turn counter-clockwise makes it (0, -200), and laid at (500, 500) it gives (500, 300).
    PathSample s = walk.where(p);
    EXPECT_DOUBLE_EQ(s.x, 500);
    EXPECT_DOUBLE_EQ(s.y, 300);

    PathWalk absolute = PathWalk::begin(p, 10, PathEnd::stop, false, 500, 500);
    absolute.position = 0.5;
    EXPECT_DOUBLE_EQ(absolute.where(p).x, 100);
    EXPECT_DOUBLE_EQ(absolute.where(p).y, 0);
}

TEST(PathWalk, StepsAtItsSpeedTimesThePointsSpeed) {
    PathInfo info;
    info.points = {{0, 0, 100}, {100, 0, 100}, {200, 0, 50}};
    const Path p(info);
    PathWalk walk = PathWalk::begin(p, 10, PathEnd::stop, false, 0, 0);
    PathStep step = advance(walk, p, 0);
    EXPECT_DOUBLE_EQ(step.x, 10);
    EXPECT_TRUE(step.moved);
    walk.position = 0.75; // written from outside: the walk goes on from there at 75 percent
    // The speed is read where the step begins: x 150 lies midway between 100 and 50 percent, so
    // the step is 75 percent of 10, and 150 + 7.5 = 157.5.
    step = advance(walk, p, 0);
    EXPECT_DOUBLE_EQ(step.x, 157.5);
    EXPECT_EQ(step.direction, 0);
}

TEST(PathWalk, EndActions) {
    // A 100 px line walked at 30 a step: the fourth step runs 20 px over the end.
    PathInfo info;
    info.points = {{0, 0, 100}, {100, 0, 100}};
    const Path p(info);
    struct Case {
        PathEnd end;
        double x, position, speed;
        bool walking;
    };
    // Three steps reach 90 and the fourth aims at 120. Stop holds at 100; restart carries the
    // extra 20 px over to the start; continueOn does the same but shifts the path by its own
    // extent, so x goes on to 120 while the position is 0.2; reverse folds the 20 px back to 80
    // and flips the sign of the speed.
    for (auto c :
         {Case{PathEnd::stop, 100, 1, 30, false}, Case{PathEnd::restart, 20, 0.2, 30, true},
          Case{PathEnd::continueOn, 120, 0.2, 30, true},
          Case{PathEnd::reverse, 80, 0.8, -30, true}}) {
        PathWalk walk = PathWalk::begin(p, 30, c.end, false, 0, 0);
        PathStep step;
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(advance(walk, p, 0).reachedEnd);
        step = advance(walk, p, 0);
        EXPECT_TRUE(step.reachedEnd);
        EXPECT_NEAR(step.x, c.x, 1e-9);
        EXPECT_NEAR(walk.position, c.position, 1e-9);
        EXPECT_EQ(walk.speed, c.speed);
        EXPECT_EQ(walk.walking, c.walking);
    }
}

TEST(PathWalk, ReverseTurnsAtBothEndsAndBackwardWalksEndAtTheStart) {
    PathInfo info;
    info.points = {{0, 0, 100}, {100, 0, 100}};
    const Path p(info);
    PathWalk walk = PathWalk::begin(p, 40, PathEnd::reverse, false, 0, 0);
    std::vector<double> xs;
    int ends = 0;
    for (int i = 0; i < 6; ++i) {
        PathStep step = advance(walk, p, 0);
        // Rounding to six decimals takes out floating-point residue, so the list can be compared
        // exactly.
        xs.push_back(std::round(step.x * 1e6) / 1e6);
        ends += step.reachedEnd;
    }
    // The third step aims at 120 and folds back to 80. The fifth lands exactly on the start, and
    // the sixth heads forward again.
    EXPECT_EQ(xs, (std::vector<double>{40, 80, 80, 40, 0, 40}));
    EXPECT_EQ(ends, 2);

    PathWalk back = PathWalk::begin(p, -60, PathEnd::stop, false, 0, 0);
    back.position = 1;
    EXPECT_DOUBLE_EQ(advance(back, p, 0).x, 40);
    EXPECT_EQ(back.speed, -60);
    // From 40 a step of -60 would reach -20, so it is held at 0. The speed stays negative after
    // that first step, as the sign is what makes the walk run backward.
    PathStep last = advance(back, p, 0);
    EXPECT_TRUE(last.reachedEnd);
    EXPECT_EQ(last.x, 0);
    EXPECT_EQ(last.direction, 180);
    EXPECT_FALSE(back.walking);
}

TEST(PathWalk, APathOfLengthZeroIsAtItsEndAtOnce) {
    PathInfo info;
    info.points = {{50, 50, 100}, {50, 50, 100}};
    const Path still(info);
    for (PathEnd end : {PathEnd::stop, PathEnd::restart, PathEnd::continueOn, PathEnd::reverse}) {
        PathWalk walk = PathWalk::begin(still, 8, end, true, 10, 20);
        // With no length there is no heading to work out, so the direction passed in, 123, comes
        // back unchanged. Even restart and reverse stop walking here, and the end is reported by
        // this first call alone.
        PathStep step = advance(walk, still, 123);
        EXPECT_TRUE(step.reachedEnd);
        EXPECT_FALSE(step.moved);
        EXPECT_EQ(step.direction, 123);
        EXPECT_EQ(step.x, 10);
        EXPECT_EQ(step.y, 20);
        EXPECT_EQ(walk.position, 1);
        EXPECT_FALSE(walk.walking);
        EXPECT_FALSE(advance(walk, still, 0).reachedEnd) << "it ends once";
    }
}

} // namespace
