// The kit's player, cross and kill road on a mode of the tests' own, and chapter 1's chaser bound
// to that mode's player: what the kit gives a mode comes from the mode's rows, not from chapter 1.

#include "kit/fixture_mode.hpp"

#include "chapter1/house/girl.hpp"
#include "chapter1/lines.hpp"
#include "chapter1/notes.hpp"
#include "chapter1/state.hpp"
#include "chapter1/woods/chaser.hpp"

#include "kit/warp.hpp"

#include <cmath>

using namespace fixture;

namespace {

TEST_F(FixtureMode, TheLightGoesUpOnAPressWhileHeCanMoveAndDownOnARelease) {
    auto& p = player(600, 600);
    auto& c = cross();
    step(Frame{}.press(Key::space));
    EXPECT_EQ(c.lit, 1);
    EXPECT_EQ(kit::lightOf(*world), 1);
    step(holding({Key::space}));
    EXPECT_EQ(c.lit, 1);
    step(Frame{}.release(Key::space));
    EXPECT_EQ(c.lit, 0);

    p.canmove = 0;
    step(Frame{}.press(Key::space));
    EXPECT_EQ(c.lit, 0) << "a frozen player lights nothing";
    p.canmove = 1;
    step(holding({Key::space}));
    EXPECT_EQ(c.lit, 0) << "the button held since then wants a fresh press";

    // A release missed while the world stood frozen still lowers it.
    step(Frame{}.release(Key::space));
    step(Frame{}.press(Key::space));
    ASSERT_EQ(c.lit, 1);
    world->deactivateAll();
    step(Frame{}.release(Key::space));
    world->activate(p);
    world->activate(c);
    step();
    EXPECT_EQ(c.lit, 0);

    c.lit = 1;
    kit::lowerCross(*world);
    EXPECT_EQ(c.lit, 0);
    world->destroy<FIX_cross>();
    EXPECT_EQ(kit::cross(*world), nullptr);
    EXPECT_EQ(kit::lightOf(*world), 0) << "with no cross the flag reads down";
}

TEST_F(FixtureMode, EachModeHasItsOwnLightRule) {
    auto& c = cross();
    const struct {
        int lit;
        bool shines;
    } cases[] = {{0, false}, {1, true}, {2, false}, {3, true}};
    for (const auto& k : cases) {
        c.lit = k.lit;
        const kit::Cross& asKit = c;
        EXPECT_EQ(asKit.shines(), k.shines) << k.lit;
    }
}

TEST_F(FixtureMode, TheCrossFollowsItsBearerTurnedToHisFacing) {
    auto& p = player(600, 600);
    auto& c = cross();
    const struct {
        Key key;
        SpriteId facing;
        double angle;
    } cases[] = {{Key::right, spr_CH1_johnRIGHT, 90},
                 {Key::up, spr_CH1_johnUP, 180},
                 {Key::left, spr_CH1_johnLEFT, 270},
                 {Key::down, spr_CH1_johnDOWN, 360}};
    for (const auto& k : cases) {
        step(holding({k.key}));
        EXPECT_EQ(p.lastdir, k.facing);
        EXPECT_DOUBLE_EQ(c.angle, k.angle);
        // The cross stands where he stood when it stepped: he moves in the motion pass after.
        EXPECT_DOUBLE_EQ(c.x, p.xprevious);
        EXPECT_DOUBLE_EQ(c.y, p.yprevious);
        EXPECT_DOUBLE_EQ(c.depth, -p.yprevious + 1) << "just behind him";
    }
    ASSERT_EQ(p.way()->angle, 270);
    EXPECT_EQ(p.way()->dy, 1) << "down the screen";
}

TEST_F(FixtureMode, AHeldCrossStrikesThePoseUnlessTheModeSaysHeWalksOn) {
    auto& p = player(600, 600);
    cross();
    step(holding({Key::left}));
    const double x = p.x;
    step(holding({Key::space, Key::up}));
    EXPECT_EQ(p.sprite, spr_CH1_johnCROSS);
    EXPECT_EQ(p.frame, 3) << "the pose keeps the facing he had: left";
    EXPECT_EQ(p.lastdir, spr_CH1_johnLEFT);
    EXPECT_DOUBLE_EQ(p.x, x);

    p.posing = false; // carrying something in place of the cross
    step(holding({Key::left}));
    const double y = p.y;
    step(holding({Key::space, Key::up}));
    EXPECT_EQ(p.sprite, spr_CH1_johnLEFT) << "a held cross turns nobody";
    EXPECT_EQ(p.lastdir, spr_CH1_johnLEFT);
    EXPECT_LT(p.y, y) << "he walks on";
}

TEST_F(FixtureMode, TheModesWallsStopHimAndRunItsScript) {
    auto& p = player(600, 600);
    const auto b = p.bounds();
    auto& wall = world->create<FIX_wall>(b.right + 1, b.top - 100);
    wall.setBox(0, 0, 40, 400);
    step(holding({Key::right, Key::down}));
    EXPECT_DOUBLE_EQ(p.x, 600);
    EXPECT_GT(p.y, 600) << "he slides along it";
    EXPECT_EQ(blockedRuns, 1);
}

TEST_F(FixtureMode, HandedBackInsideAWallHeStandsAtTheNearestClearPlace) {
    auto& p = player(600, 600);
    const auto b = p.bounds();
    // A wall whose left edge stands 3 px inside his box's right edge.
    auto& wall = world->create<FIX_wall>(b.right - 3, b.top - 100);
    wall.setBox(0, 0, 40, 400);
    const struct {
        double x, y;
        double wantX, wantY;
    } cases[] = {
        {600, 600, 597, 600}, // 3 px in: the nearest clear place is 3 px back
        {590, 600, 590, 600}, // clear: where he is handed back
        {620, 600, 620, 600}, // deeper than the reach: left where the body stood
    };
    for (const auto& c : cases) {
        kit::placeClear(p, c.x, c.y);
        EXPECT_DOUBLE_EQ(p.x, c.wantX) << c.x;
        EXPECT_DOUBLE_EQ(p.y, c.wantY) << c.x;
    }
}

TEST_F(FixtureMode, TheKillRoadRunsByItsRow) {
    const struct {
        bool clearsInput, removesWarps;
    } rows[] = {{true, true}, {false, false}, {true, false}, {false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.clearsInput) + std::to_string(row.removesWarps));
        freshRoom();
        const kit::KillRoad road = fixtureRoad(row.clearsInput, row.removesWarps);
        auto& p = player(600.4, 600.6, &road);
        cross();
        world->create<FIX_pause>(0, 0);
        world->create<FIX_warp>(0, 0);
        world->sound().play(tunes_CH1_moonlight);

        p.kill();
        EXPECT_FALSE(world->exists<FIX_player>());
        EXPECT_FALSE(world->exists<FIX_cross>());
        EXPECT_FALSE(world->exists<FIX_pause>());
        EXPECT_EQ(world->exists<FIX_warp>(), !row.removesWarps);
        EXPECT_FALSE(world->sound().playing(tunes_CH1_moonlight));
        EXPECT_TRUE(world->sound().playing(sfx_CH1_killed));
        const FIX_body* body = world->first<FIX_body>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->x, 600);
        EXPECT_EQ(body->y, 587) << "14 px above him, to the whole pixel";
        EXPECT_EQ(body->road, &road);

        // A key held through the death counts as up after a road that clears input.
        for (int i = 0; i < 44; ++i) step(holding({Key::left}));
        EXPECT_EQ(world->room(), rm_CH1_roadEAST);
        step(holding({Key::left}));
        EXPECT_EQ(world->room(), rm_CH1_training00) << "45 steps after the death";
        EXPECT_EQ(world->input().held(Key::left), !row.clearsInput);
    }
}

TEST_F(FixtureMode, ASparedPlayerOrAModeWithoutARoadIsNotKilled) {
    const kit::KillRoad road = fixtureRoad(true, true);
    const struct {
        const char* who;
        int debugInvincible, invincible;
        bool hasRoad;
    } cases[] = {{"debug", 1, 0, true}, {"invincible", 0, 1, true}, {"no road", 0, 0, false}};
    for (const auto& k : cases) {
        auto& p = player(600, 600, k.hasRoad ? &road : nullptr);
        cross();
        p.debugInvincible = k.debugInvincible;
        p.invincible = k.invincible;
        EXPECT_TRUE(p.spared() || !k.hasRoad) << k.who;
        p.kill();
        if (k.hasRoad) {
            EXPECT_EQ(kit::runKillRoad(*world, road), nullptr) << k.who;
        }
        EXPECT_TRUE(world->exists<FIX_player>()) << k.who;
        EXPECT_TRUE(world->exists<FIX_cross>()) << k.who;
        EXPECT_FALSE(world->exists<FIX_body>()) << k.who;
        EXPECT_FALSE(world->sound().playing(sfx_CH1_killed)) << k.who;
        world->destroy<FIX_player>();
        world->destroy<FIX_cross>();
    }
    EXPECT_EQ(kit::runKillRoad(*world, road), nullptr) << "with no player nothing happens";
    EXPECT_FALSE(world->exists<FIX_body>());
}

TEST_F(FixtureMode, AKillerLaysTheBodyWhereItSays) {
    kit::KillRoad road = fixtureRoad(true, true);
    road.rounded = false;
    player(600, 600, &road);
    engine::Instance* body = kit::runKillRoad(*world, road, kit::DeathPlace{100.5, 200, 5.0});
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->x, 100.5);
    EXPECT_EQ(body->y, 186);
    EXPECT_EQ(body->depth, 5);
}

/// Chapter 1's chaser, handed this mode's border and no catch screen of chapter 1's.
const chapter1::ChaserBinding fixtureChaser{
    .caught = nullptr,
    .borderFaced = [](const kit::Cross&) { return engine::Type::of<FIX_warp>(); },
    .counters =
        [](chapter1::CH1_abe& m) {
            return chapter1::ChaserCounters{m.repels, m.pace};
        }};

TEST_F(FixtureMode, ChapterOnesChaserHuntsThisModesPlayerAndKillsByItsRoad) {
    const kit::KillRoad road = fixtureRoad(true, true);
    auto& p = player(600, 600, &road);
    cross();
    auto& mike = world->create<chapter1::CH1_abe>(300, 600);
    mike.binding = &fixtureChaser;
    for (int i = 0; i < 40 && world->exists<FIX_player>(); ++i) step();
    EXPECT_FALSE(world->exists<FIX_player>()) << "he runs at the mode's player and catches him";
    const FIX_body* body = world->first<FIX_body>();
    ASSERT_NE(body, nullptr) << "the mode's own road ran";
    EXPECT_EQ(body->road, &road);
    (void)p;
}

TEST_F(FixtureMode, ChapterOnesChaserFleesThisModesLitCrossToItsBorder) {
    const kit::KillRoad road = fixtureRoad(true, true);
    auto& p = player(600, 600, &road);
    auto& c = cross();
    p.invincible = 1; // so that the chaser's touch cannot end the test first
    auto& warp = world->create<FIX_warp>(1200, 600);
    auto& mike = world->create<chapter1::CH1_abe>(600, 640);
    mike.binding = &fixtureChaser;
    step(Frame{}.press(Key::space));
    step(holding({Key::space}));
    EXPECT_EQ(mike.target, engine::Type::of<FIX_warp>()) << "the border this mode gave";
    EXPECT_EQ(mike.repel, 1);
    EXPECT_EQ(c.lit, 0) << "a repel lowers the cross";
    step();
    EXPECT_GT(mike.x, 600) << "running for the warp";
    EXPECT_TRUE(world->exists<FIX_player>());
    (void)p;
    (void)warp;
}

TEST_F(FixtureMode, ChapterOnesGirlKillsThisModesPlayerByItsRoad) {
    const kit::KillRoad road = fixtureRoad(true, true);
    player(600, 600, &road);
    cross();
    auto& girl = world->create<chapter1::CH1_girlNME>(600, 600);
    girl.phase = chapter1::CH1_girlNME::Phase::lunge;
    step();
    EXPECT_FALSE(world->exists<FIX_player>());
    const FIX_body* body = world->first<FIX_body>();
    ASSERT_NE(body, nullptr) << "the mode's own road ran, not chapter 1's kill picture";
    EXPECT_FALSE(world->exists<chapter1::CH1_girlKILL>());
}

/// A border of this mode's own, as every mode's edge warps are: it takes nobody anywhere.
struct FIX_border : engine::Object<FIX_border, kit::screenEdgeWarp> {
    void crossed(kit::Player&) override {}
};

/// What a mode whose chasers and girls count for themselves catches of them.
struct Caught {
    int repels = 0, speed = 18;
    int lastRepels = 0, clears = 0, flights = 0;
};
Caught caught;

/// Chapter 1's chaser with counters of the mode's own, its room clear and no page of Mike's.
const chapter1::ChaserBinding countingChaser{
    .caught = nullptr,
    .borderFaced = [](const kit::Cross&) { return engine::Type::of<FIX_border>(); },
    .counters =
        [](chapter1::CH1_abe&) {
            return chapter1::ChaserCounters{caught.repels, caught.speed};
        },
    .lastRepel = [](chapter1::CH1_abe&) { ++caught.lastRepels; },
    .cleared = [](chapter1::CH1_abe&) { ++caught.clears; }};

/// The mode's own chaser and girl: chapter 1's, handed the mode's bindings before they begin.
struct FIX_mikey : engine::Object<FIX_mikey, chapter1::CH1_abe> {
    void created() override {
        binding = &countingChaser;
        CH1_abe::created();
    }
};

TEST_F(FixtureMode, ABoundChaserCountsByTheModesCountersAndClearsTheRoomAfterHisLastRepel) {
    caught = {.repels = 8};
    const kit::KillRoad road = fixtureRoad(true, true);
    auto& p = player(600, 600, &road);
    auto& c = cross();
    p.invincible = 1;
    auto& border = world->create<FIX_border>(1200, 0);
    border.yscale = 1200;
    const int chapterCount = chapter1::ch1(*world).CH1_MIKESCORE;
    // The ninth repel: counted and run off, the hunt not over; the tenth: over, and the room clear.
    for (const int repel : {9, 10}) {
        SCOPED_TRACE(repel);
        auto& mike = world->create<FIX_mikey>(600, 640);
        step(Frame{}.press(Key::space));
        step(holding({Key::space}));
        ASSERT_EQ(mike.repel, 1);
        EXPECT_EQ(caught.repels, repel);
        EXPECT_EQ(caught.speed, 18 + 2 * (repel - 8));
        EXPECT_EQ(caught.lastRepels, repel == 10 ? 1 : 0);
        step(Frame{}.release(Key::space));
        for (int i = 0; i < 60 && world->exists<chapter1::CH1_abe>(); ++i) step();
        EXPECT_FALSE(world->exists<chapter1::CH1_abe>()) << "gone by the mode's border";
        EXPECT_EQ(caught.clears, repel == 10 ? 1 : 0);
    }
    EXPECT_EQ(chapter1::ch1(*world).CH1_MIKESCORE, chapterCount) << "chapter 1's count untouched";
    EXPECT_FALSE(world->exists<chapter1::CH1_lore_mike>()) << "no page of Mike's in this mode";
    (void)c;
}

TEST_F(FixtureMode, ABoundChaserWhoseHuntIsOverLeavesAtOnceAndClearsNothing) {
    caught = {.repels = 10};
    player(600, 600);
    world->create<FIX_mikey>(300, 600);
    EXPECT_FALSE(world->exists<chapter1::CH1_abe>()) << "the hunt is over: he goes at once";
    EXPECT_EQ(caught.clears, 0);
}

/// Chapter 1's girl with the mode's own count, its own end of a flight and its room clear,
/// and no last flight to chapter 1's attic.
const chapter1::GirlBinding countingGirl{
    .kills = nullptr,
    .repels = [](chapter1::CH1_girlNME&) -> int& { return caught.repels; },
    .lastFlight = false,
    .fled = [](chapter1::CH1_girlNME&) { ++caught.flights; },
    .cleared = [](chapter1::CH1_girlNME&) { ++caught.clears; }};

struct FIX_girl : engine::Object<FIX_girl, chapter1::CH1_girlNME> {
    void created() override {
        binding = &countingGirl;
        CH1_girlNME::created();
    }
};

TEST_F(FixtureMode, ABoundGirlCountsByTheModesCounterAndEndsHerFlightAsTheModeSays) {
    caught = {.repels = 5};
    auto& p = player(600, 600);
    auto& c = cross();
    c.lit = 1;
    auto& girl = world->create<FIX_girl>(600, 750);
    girl.phase = chapter1::CH1_girlNME::Phase::surround;
    girl.touch(c);
    EXPECT_EQ(caught.repels, 6) << "the repel that ends the haunting, counted by the mode";
    EXPECT_EQ(chapter1::ch1(*world).CH1_GIRLSCORE, 0);
    EXPECT_FALSE(girl.lastRepel) << "no last flight to an attic door";
    for (int i = 0; i < 40 && world->exists<chapter1::CH1_girlNME>(); ++i) {
        step();
        EXPECT_EQ(p.canmove, 1) << "the player is never held";
    }
    EXPECT_FALSE(world->exists<chapter1::CH1_girlNME>()) << "flown off the top";
    EXPECT_EQ(caught.flights, 1);
    EXPECT_EQ(caught.clears, 1);
    EXPECT_FALSE(world->exists<chapter1::CH1_dooropens>());

    // A girl made once the haunting is over goes at once: a room clear, and no flight.
    world->create<FIX_girl>(600, 750);
    EXPECT_FALSE(world->exists<chapter1::CH1_girlNME>());
    EXPECT_EQ(caught.clears, 2);
    EXPECT_EQ(caught.flights, 1);
}

} // namespace

VORSA_OBJECT(FIX_border);
VORSA_OBJECT(FIX_mikey);
VORSA_OBJECT(FIX_girl);
VORSA_OBJECT(FIX_wall);
VORSA_OBJECT(FIX_warp);
VORSA_OBJECT(FIX_pause);
VORSA_OBJECT(FIX_body);
VORSA_OBJECT(FIX_player);
VORSA_OBJECT(FIX_cross);
