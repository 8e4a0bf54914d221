// Instances in a room: their exact shapes in every query and in the touch pass, the paths they
// walk in the step's path pass, and steering round walls.

#include "engine/assets.hpp"
#include "world_fixture.hpp"

#include <cmath>

using namespace fixture;
using ::testing::ElementsAre;

namespace {

constexpr SpriteId spr_bar{"spr_bar"}; // a mask 4 x 2 art pixels of 10 px; see wiredPack
constexpr PathId path_ell{"path_ell"};
constexpr PathId path_dot{"path_dot"};
constexpr RoomId rm_sofa{"rm_sofa"};

struct GeoWall : Object<GeoWall> {};

struct GeoThing : Object<GeoThing> {
    using touches = Types<GeoThing>;
    std::string tag;
    void touch(GeoThing& other) { note(tag + " touches " + other.tag); }
};

/// Walks and says when its path ends; records where it stood in its end step.
struct GeoWalker : Object<GeoWalker> {
    int ends = 0;
    double endStepX = 0, endStepY = 0;
    void pathEnd() override {
        ++ends;
        note("path end at " + std::to_string(pathPosition()));
    }
    void endStep() override {
        endStepX = x;
        endStepY = y;
    }
};

/// A companion 24 px wide who follows a point round the room's walls.
struct GeoFollower : Object<GeoFollower> {
    double goalX = 0, goalY = 0;
    SteerSettings settings;
    bool arrived = false;
    bool steppedIntoAWall = false;

    void created() override { setBox(-12, -12, 12, 12); }
    void step() override {
        if (!arrived) arrived = stepToward(goalX, goalY, 8, settings, Type::of<GeoWall>());
        if (placeMeeting<GeoWall>(x, y)) steppedIntoAWall = true;
    }
};

VORSA_OBJECT(GeoWall);
VORSA_OBJECT(GeoThing);
VORSA_OBJECT(GeoWalker);
VORSA_OBJECT(GeoFollower);

/// The sample pack with a two-frame mask sprite, two paths, and a room with an L-shaped sofa
/// of walls: its back at x 600..660, its arm along the foot reaching left to x 400.
PackContents wiredPack() {
    PackContents pack = samplePack();
    SpriteData bar;
    bar.info.name = "spr_bar";
    bar.info.width = 4;
    bar.info.height = 2;
    bar.info.frames = 3;
    bar.info.pixelSize = 10;
    bar.info.shape = ShapeKind::mask;
    bar.info.box = {0, 0, 3, 1};
    // Frame 0: the left column solid; frame 1: the right column; frame 2: both.
    bar.info.masks = {{1, 0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 1}, {1, 0, 0, 1, 1, 0, 0, 1}};
    pack.sprites.push_back(bar);

    pack.paths.push_back({"path_ell", {{100, 100, 100}, {200, 100, 100}, {200, 200, 100}}});
    pack.paths.push_back({"path_dot", {{500, 500, 100}}});

    RoomInfo sofa;
    sofa.name = "rm_sofa";
    sofa.order = static_cast<int>(pack.rooms.size());
    sofa.solids = {{"GeoWall", 600, 400, 660, 700}, {"GeoWall", 400, 640, 660, 700}};
    pack.rooms.push_back(sofa);
    return pack;
}

struct Wired : WorldTest {
    void SetUp() override {
        journal().clear();
        build(wiredPack());
        world->enter(rm_first);
    }
};

// ---- Shapes -----------------------------------------------------------------------------------

TEST_F(Wired, AShapeFollowsSpriteMaskFrameScaleMirrorAndTurn) {
    struct Case {
        const char* name;
        SpriteId sprite, mask;
        double frame, xscale, angle;
        bool box; ///< setBox(0, 0, 50, 5)
        double inX, inY, outX, outY;
    };
    // The instance stands at (100, 100). Turning is counter-clockwise about its origin, so a
    // quarter turn lays what lay to the right of it above it.
    const Case cases[] = {
        {"a box sprite", spr_block, {}, 0, 1, 0, false, 105, 105, 95, 105},
        {"a box sprite, doubled and mirrored", spr_block, {}, 0, -2, 0, false, 85, 105, 105, 105},
        {"mask, frame 0", spr_bar, {}, 0, 1, 0, false, 105, 115, 135, 105},
        {"mask, frame 1", spr_bar, {}, 1, 1, 0, false, 135, 105, 105, 105},
        {"mask, frame wraps", spr_bar, {}, 4, 1, 0, false, 135, 105, 105, 105},
        {"mask, mirrored", spr_bar, {}, 1, -1, 0, false, 65, 105, 135, 105},
        {"mask, doubled", spr_bar, {}, 1, 2, 0, false, 175, 105, 145, 105},
        {"mask, quarter turn", spr_bar, {}, 0, 1, 90, false, 115, 95, 105, 105},
        {"mask sprite over the drawn one", spr_bar, spr_block, 1, 1, 0, false, 105, 105, 135, 105},
        {"run-time box, mirrored", spr_bar, {}, 0, -1, 0, true, 60, 102, 102, 102},
        {"run-time box, turned", spr_bar, {}, 0, 1, 90, true, 102, 60, 120, 98},
    };
    for (const Case& c : cases) {
        auto& thing = world->create<GeoThing>(100, 100);
        thing.sprite = c.sprite;
        thing.mask = c.mask;
        thing.frame = c.frame;
        thing.xscale = c.xscale;
        thing.angle = c.angle;
        if (c.box) thing.setBox(0, 0, 50, 5);
        EXPECT_EQ(world->collisionPoint(c.inX, c.inY, Type::of<GeoThing>()), &thing) << c.name;
        EXPECT_EQ(world->collisionPoint(c.outX, c.outY, Type::of<GeoThing>()), nullptr) << c.name;
        thing.destroy();
    }
}

TEST_F(Wired, QueriesMeetTheMaskNotItsBoxAndHiddenInstancesStillCollide) {
    auto& bar = world->create<GeoThing>(100, 100);
    bar.sprite = spr_bar;
    bar.frame = 2; // solid at x 100..110 and 130..140, open between
    bar.visible = false;
    bar.alpha = 0;
    const Type thing = Type::of<GeoThing>();

    auto& block = world->create<GeoThing>(0, 0);
    block.sprite = spr_block;
    EXPECT_EQ(block.placeMeeting<GeoThing>(115, 105), nullptr) << "in the mask's gap";
    EXPECT_EQ(block.placeMeeting<GeoThing>(105, 105), &bar) << "hidden, it collides";
    EXPECT_EQ(block.placeMeeting<GeoThing>(110, 105), nullptr) << "edge to edge is no overlap";
    EXPECT_EQ(world->collisionBox(112, 90, 128, 130, thing), nullptr);
    EXPECT_EQ(world->collisionBox(105, 90, 128, 130, thing), &bar);

    EXPECT_EQ(world->collisionLine(120, 0, 120, 300, thing), nullptr) << "down the gap";
    EXPECT_EQ(world->collisionLine(90, 90, 150, 130, thing), &bar) << "across the solid column";
    EXPECT_EQ(world->collisionLine(110, 0, 110, 300, thing), nullptr) << "along its edge";
    EXPECT_EQ(world->collisionLine(0, 5, 300, 5, thing), &block);
    EXPECT_EQ(world->collisionLine(0, 5, 300, 5, thing, &block), nullptr);
}

TEST_F(Wired, TheTouchPassUsesExactShapes) {
    auto& bar = world->create<GeoThing>(100, 100);
    bar.sprite = spr_bar;
    bar.frame = 2;
    bar.frameSpeed = 0;
    bar.tag = "bar";
    auto& block = world->create<GeoThing>(115, 105); // in the gap between the bar's two ends
    block.sprite = spr_block;
    block.tag = "block";
    step();
    EXPECT_TRUE(journal().empty()) << "inside the shape's bounds, but clear of its pixels";
    block.x = 125;
    step();
    EXPECT_THAT(journal(), ElementsAre("bar touches block", "block touches bar"));
}

// A player who tests walls one axis at a time slides along them: flush against a wall, the
// step along it is clear and the step into it is not.
TEST_F(Wired, FlushAgainstAWallOnlyTheStepIntoItIsBlocked) {
    auto& wall = world->create<GeoWall>(200, 0);
    wall.setBox(0, 0, 40, 400);
    auto& player = world->create<GeoThing>(190, 100);
    player.sprite = spr_block;
    EXPECT_TRUE(player.placeMeeting<GeoWall>(player.x + 7, player.y));
    EXPECT_FALSE(player.placeMeeting<GeoWall>(player.x, player.y + 7));
    EXPECT_FALSE(player.placeMeeting<GeoWall>(player.x - 7, player.y - 7));
}

// ---- Paths ------------------------------------------------------------------------------------

TEST_F(Wired, AWalkMovesAfterMotionPointsItsDirectionAndEndsOnce) {
    auto& walker = world->create<GeoWalker>(0, 0);
    walker.setHspeed(3); // motion comes first and the path then puts it where the walk is
    walker.pathStart(path_ell, 25, PathEnd::stop, true);
    step();
    EXPECT_EQ(walker.x, 125);
    EXPECT_EQ(walker.y, 100);
    EXPECT_EQ(walker.endStepX, 125) << "in place by the end step";
    EXPECT_DOUBLE_EQ(walker.pathPosition(), 0.125);
    steps(4);
    EXPECT_EQ(walker.x, 200);
    EXPECT_EQ(walker.y, 125);
    EXPECT_EQ(walker.direction(), 270) << "heading down the second leg";
    steps(3);
    EXPECT_EQ(walker.ends, 1);
    EXPECT_EQ(walker.y, 200);
    EXPECT_FALSE(walker.onPath());
    steps(3);
    EXPECT_EQ(walker.ends, 1) << "a stopped walk ends once";

    // A relative walk lays the path's start under the walker; written, the position moves it.
    walker.x = walker.y = 0;
    walker.setSpeed(0);
    walker.pathStart(path_ell, 25, PathEnd::reverse, false);
    walker.setPathPosition(0.5);
    step();
    EXPECT_EQ(walker.x, 100);
    EXPECT_EQ(walker.y, 25);
    steps(3);
    EXPECT_EQ(walker.ends, 2);
    EXPECT_LT(walker.pathSpeed(), 0) << "it turned round at the end";
    EXPECT_TRUE(walker.onPath());
}

TEST_F(Wired, BackwardZeroLengthEmptyAndFrozenWalks) {
    auto& walker = world->create<GeoWalker>(0, 0);
    walker.pathStart(path_ell, -50, PathEnd::stop, false);
    EXPECT_EQ(walker.pathPosition(), 1) << "walking backward starts at the end";
    step();
    EXPECT_EQ(walker.x, 0) << "the end was laid under it: it walks back up the last leg";
    EXPECT_EQ(walker.y, -50);

    walker.pathStart(path_dot, 8, PathEnd::restart, true);
    EXPECT_EQ(walker.pathPosition(), 1) << "a path of length 0 is at its end at once";
    journal().clear();
    step();
    EXPECT_THAT(journal(), ElementsAre("path end at 1.000000"));
    EXPECT_EQ(walker.x, 500);
    EXPECT_FALSE(walker.onPath()) << "whatever its end action";

    walker.pathStart(Path(), 8, PathEnd::stop, false);
    step();
    EXPECT_EQ(walker.x, 500) << "an empty path leaves it standing";
    EXPECT_EQ(walker.ends, 2);

    walker.pathStart(path_ell, 10, PathEnd::stop, true);
    walker.deactivate();
    steps(3);
    EXPECT_EQ(walker.pathPosition(), 0) << "an inactive walk stands still";

    walker.pathStart(PathId("path_none"), 10, PathEnd::stop, true);
    EXPECT_EQ(log.lines.back(), "no path named path_none");
}

// ---- Steering ---------------------------------------------------------------------------------

TEST_F(Wired, AFollowerGetsRoundAnLShapedSofaOfWallsAndArrives) {
    const SteerSettings companion{.maxTurn = 180, .turnStep = 5, .lookAhead = 5};
    const SteerSettings closingIn{
        .maxTurn = 45, .turnStep = 20, .lookAhead = 2, .turnOnSpot = false};
    world->enter(rm_sofa);
    for (const SteerSettings& settings : {companion, closingIn}) {
        // From the left, straight into the pocket between the back and the arm.
        auto& follower = world->create<GeoFollower>(300, 600);
        follower.goalX = 900;
        follower.goalY = 560;
        follower.settings = settings;
        int stepsTaken = 0;
        while (!follower.arrived && stepsTaken < 400) step(), ++stepsTaken;
        EXPECT_TRUE(follower.arrived) << "turn " << settings.maxTurn;
        EXPECT_FALSE(follower.steppedIntoAWall);
        EXPECT_EQ(follower.x, 900);
        EXPECT_EQ(follower.y, 560);
        follower.destroy();
    }

    // A negative speed steps away from the point.
    auto& fleeing = world->create<GeoFollower>(300, 300);
    fleeing.arrived = true;
    for (int n = 0; n < 10; ++n) fleeing.stepToward(200, 300, -8, companion, Type::of<GeoWall>());
    EXPECT_EQ(fleeing.x, 380);
}

TEST_F(Wired, APathSearchWalksRoundTheSofaOrReportsNoWay) {
    world->enter(rm_sofa);
    auto& walker = world->create<GeoWalker>(300, 600);
    walker.setBox(-12, -12, 12, 12);
    EXPECT_FALSE(walker.pathToward(630, 550, 8, Type::of<GeoWall>(), 16)) << "inside the sofa";
    EXPECT_FALSE(walker.pathToward(2000, 550, 8, Type::of<GeoWall>(), 16)) << "outside the room";
    EXPECT_FALSE(walker.onPath());

    ASSERT_TRUE(walker.pathToward(900, 560, 8, Type::of<GeoWall>(), 16));
    for (int n = 0; n < 300 && walker.ends == 0; ++n) {
        step();
        ASSERT_FALSE(walker.placeMeeting<GeoWall>(walker.x, walker.y))
            << walker.x << "," << walker.y;
    }
    EXPECT_EQ(walker.ends, 1);
    EXPECT_EQ(walker.x, 900);
    EXPECT_EQ(walker.y, 560);
}

} // namespace
