/*
 * Drives the steering and path search functions over plain boxes, with no world or instances. A
 * Room turns its furniture into the blocked test that those functions ask about each place. The
 * steering tests feed the returned position back into the next call, together with the SteerState
 * that remembers the direction between steps; the path test does the same with a PathWalk. Places
 * on the way are checked against the same furniture, so a walk that arrives by cutting through
 * something still fails.
 */
#include "engine/steering.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace engine;

// The two ways Garcia steers: after the player round the sanctum's furniture, and closing on
// the witch in the last battle.
const SteerSettings companion{.maxTurn = 180, .turnStep = 5, .lookAhead = 5, .turnOnSpot = true};
const SteerSettings closingIn{.maxTurn = 45, .turnStep = 20, .lookAhead = 2, .turnOnSpot = false};
constexpr double walk = 8;

/// A room of furniture; the walker is a 24 px box about its origin.
struct Room {
    std::vector<Box> furniture;
    Box area{0, 0, 1296, 1080};

    // The comparisons with the area are strict, so a walker may stand with its edge on the border:
    // its origin may range over x 12..1284 and y 12..1068. The border blocks just as furniture
    // does.
    bool blocked(double x, double y) const {
        Box me{x - 12, y - 12, x + 12, y + 12};
        if (me.left < area.left || me.top < area.top || me.right > area.right ||
            me.bottom > area.bottom)
            return true;
        for (const Box& b : furniture)
            if (overlaps(me, b)) return true;
        return false;
    }
    // The returned test keeps a pointer to this room, so the room must outlive it and stay where
    // it is. Furniture added later is seen by a test already handed out.
    Blocked test() const {
        return [this](double x, double y) { return blocked(x, y); };
    }
};

/// An L-shaped sofa: a back at x 600..660 and an arm along its foot reaching toward x 400,
/// so a walker coming from the left runs into the pocket between them.
Room sofaRoom(bool armOnTop = false) {
    Room room;
    room.furniture.push_back({600, 400, 660, 700});
    // The arm fills y 400..460 or y 640..700, at one end or the other of the back, so the pocket
    // opens to the left either way.
    room.furniture.push_back(armOnTop ? Box{400, 400, 660, 460} : Box{400, 640, 660, 700});
    return room;
}

/// Steps until the walker stands on the goal, or -1; it must never stand inside anything.
int stepsToArrive(const Room& room, double x, double y, double goalX, double goalY,
                  const SteerSettings& settings, int limit) {
    // One state serves the whole walk. A fresh one for each step would forget which way the walker
    // was heading.
    SteerState state;
    Blocked blocked = room.test();
    for (int step = 1; step <= limit; ++step) {
        SteerStep s = steerToward(state, x, y, goalX, goalY, walk, settings, blocked);
        EXPECT_FALSE(room.blocked(s.x, s.y)) << "stepped into furniture at " << s.x << "," << s.y;
        // The check is repeated because ASSERT_FALSE returns without a value and can't be used in
        // a function that returns int.
        if (room.blocked(s.x, s.y)) return -1;
        x = s.x, y = s.y;
        if (s.arrived) return step;
    }
    return -1;
}

TEST(Steering, AClearWayIsWalkedStraightAndEndsOnTheGoal) {
    const Room empty;
    for (const auto& settings : {companion, closingIn}) {
        // The goal lies 40 px right and 30 px down, about 37 degrees off direction 0. That is
        // within closingIn's maxTurn of 45, so both settings can set off straight: six steps cover
        // 48 px and the seventh the last 2.
        SteerState state{.direction = 0};
        double x = 100, y = 100;
        int steps = 0;
        SteerStep s;
        do {
            s = steerToward(state, x, y, 140, 130, walk, settings, empty.test());
            x = s.x, y = s.y;
            ++steps;
        } while (!s.arrived && steps < 100);
        EXPECT_EQ(steps, 7) << "50 px at 8 a step, the last step short";
        EXPECT_EQ(x, 140);
        EXPECT_EQ(y, 130);
    }
}

TEST(Steering, GetsRoundAnLShapedSofaAndArrives) {
    struct Case {
        const char* name;
        bool armOnTop;
        double x, y, goalX, goalY;
    };
    const Case cases[] = {
        {"into the pocket", false, 300, 550, 900, 550},
        {"into the pocket, low", false, 300, 620, 900, 620},
        {"into the pocket, arm on top", true, 300, 560, 900, 520},
        {"out of the pocket", false, 560, 560, 900, 560},
        {"round the arm's end", false, 500, 900, 500, 550},
        {"from behind the back", false, 900, 550, 300, 550},
    };
    for (const auto& c : cases) {
        const Room room = sofaRoom(c.armOnTop);
        for (const auto* settings : {&companion, &closingIn}) {
            int steps = stepsToArrive(room, c.x, c.y, c.goalX, c.goalY, *settings, 600);
            EXPECT_GT(steps, 0) << c.name << (settings == &companion ? ", companion" : ", battle");
            // The walk may take up to 600 steps but should need no more than 300, so a slow way
            // round fails here and a walker that is stuck fails above with -1.
            EXPECT_LE(steps, 300) << c.name;
        }
    }
}

TEST(Steering, TurnsOnTheSpotOnlyWhenAllowed) {
    const Room empty;
    SteerSettings slow{.maxTurn = 30, .turnStep = 10, .lookAhead = 1, .turnOnSpot = true};
    SteerState state{.direction = 0};
    // The goal is straight behind, 180 degrees away, and one step may turn 30, so the walker stays
    // put and its direction goes from 0 to 30.
    SteerStep s = steerToward(state, 500, 500, 300, 500, walk, slow, empty.test());
    EXPECT_FALSE(s.moved);
    EXPECT_EQ(state.direction, 30);

    slow.turnOnSpot = false;
    // The first call left the direction at 30; without this reset the second would end on another
    // angle.
    state = {.direction = 0};
    s = steerToward(state, 500, 500, 300, 500, walk, slow, empty.test());
    EXPECT_TRUE(s.moved) << "without it, it turns as it walks";
    EXPECT_EQ(state.direction, 30);
}

TEST(Steering, FleesAndSlidesAlongWhatStandsBehind) {
    Room room;
    room.furniture.push_back({560, 0, 600, 1080}); // a wall across the way out
    SteerState state;
    double x = 500, y = 500, gap = distance(x, y, 400, 480);
    for (int step = 0; step < 40; ++step) {
        SteerStep s = steerAway(state, x, y, 400, 480, walk, companion, room.test());
        ASSERT_FALSE(room.blocked(s.x, s.y));
        x = s.x, y = s.y;
    }
    // The walker's half width stops it at about x 548, 148 px to the right of what it flees. The
    // gap starts near 102, so passing 252 on that side takes some 204 px of distance along y as
    // well: backing up to the wall is not enough.
    EXPECT_GT(distance(x, y, 400, 480), gap + 150) << "it kept getting away along the wall";
}

TEST(PathSearch, FindsAWayRoundTheSofaThatAWalkerFollowsToTheGoal) {
    const Room room = sofaRoom();
    auto path = findPath(300, 550, 900, 550, 16, room.area, room.test());
    ASSERT_TRUE(path);
    const auto& points = path->points();
    EXPECT_EQ(points.front().x, 300);
    EXPECT_EQ(points.back().x, 900);
    EXPECT_EQ(points.back().y, 550);
    EXPECT_LT(points.size(), 12u) << "only the turns are kept";
    EXPECT_LT(path->length(), 1000);

    PathWalk walker = PathWalk::begin(*path, walk, PathEnd::stop, false, 300, 550);
    int steps = 0;
    PathStep s;
    do {
        s = advance(walker, *path, 0);
        // The path keeps few points, so the straight stretches between them are checked here for
        // corners cut through the sofa.
        ASSERT_FALSE(room.blocked(s.x, s.y)) << s.x << "," << s.y;
        ++steps;
    } while (!s.reachedEnd && steps < 500);
    EXPECT_EQ(s.x, 900);
    EXPECT_EQ(s.y, 550);
    // The walker covers 8 px of path a step and the last step may be short, hence the rounding up.
    EXPECT_EQ(steps, static_cast<int>(std::ceil(path->length() / walk)));
}

TEST(PathSearch, NoWayWhereThereIsNone) {
    Room room = sofaRoom();
    EXPECT_FALSE(findPath(300, 550, 630, 550, 16, room.area, room.test())) << "goal in the sofa";
    EXPECT_FALSE(findPath(300, 550, 2000, 550, 16, room.area, room.test())) << "outside the room";
    // These four boxes close a ring round the goal. Its inside, x 820..980 and y 470..630, has
    // room for the walker, so the search fails because it can't get in and not because the goal is
    // blocked.
    room.furniture.push_back({800, 450, 1000, 470});
    room.furniture.push_back({800, 630, 1000, 650});
    room.furniture.push_back({800, 450, 820, 650});
    room.furniture.push_back({980, 450, 1000, 650});
    EXPECT_FALSE(findPath(300, 550, 900, 550, 16, room.area, room.test())) << "goal walled in";

    // Start and goal are less than 5 px apart, and the path must still end on the goal itself and
    // not on the start.
    auto here = findPath(300, 550, 304, 552, 16, room.area, room.test());
    ASSERT_TRUE(here);
    EXPECT_EQ(here->points().back().x, 304);
}

} // namespace
