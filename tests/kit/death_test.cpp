// The death room's count: both death statistics rise by one, and a count already at the most a
// statistic holds stays there instead of turning over. And a mode's death made from one row: its
// road lays the row's body, its three bodies end by their rules, and its death room's continue
// reloads the row's save or hands back to the row's page of the hub.

#include "kit/death.hpp"
#include "kit/fixture_mode.hpp"

#include "shell/shell_fixture.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

using fixture::ShellTest;

struct DeathCount : ShellTest {};

// One call covers both cases: the player's count starts at the largest 64-bit value and must stay
// there, while the global count goes from 99 to 100. Adding one to the full count would overflow a
// signed integer, which C++ leaves undefined.
TEST_F(DeathCount, EachDeathCountsOnceAndAFullCountStays) {
    constexpr auto most = std::numeric_limits<std::int64_t>::max();
    store.up = store.ready = true;
    step();
    store.stats["STAT_GLOB_playerMortis"] = most;
    store.stats["STAT_GLOB_globalMortis"] = 99;
    kit::countDeath(*world);
    EXPECT_EQ(store.stats["STAT_GLOB_playerMortis"], most);
    EXPECT_EQ(store.stats["STAT_GLOB_globalMortis"], 100);
    EXPECT_TRUE(store.achievements.contains("CHEEV_GLOB_hundredDeaths"));
}

using namespace fixture;

// The row's loader is a plain function with no test object to reach, so what it answers and how
// often it ran are kept out here. Both outlive a world, and a test that uses them sets them anew
// for each pass.
bool saveServes = true;
int loads = 0;
bool loadFixtureSave(engine::World&) {
    ++loads;
    return saveServes;
}

// Declared ahead because each body takes this function's address as a template argument, while its
// definition in turn needs FIX_fallen's type.
const kit::DeathRoad& fixtureDeath();
struct FIX_fallen : kit::Body<FIX_fallen, &fixtureDeath, kit::BodyKind::fallen> {};
struct FIX_laid : kit::Body<FIX_laid, &fixtureDeath, kit::BodyKind::laid> {};
struct FIX_splat : kit::Body<FIX_splat, &fixtureDeath, kit::BodyKind::splat> {};
struct FIX_continue : kit::DeathRoomContinue<FIX_continue, &fixtureDeath> {};

/// The fixture mode's death: its body 14 px above him, the splat under everything on the road.
const kit::DeathRoad& fixtureDeath() {
    // Built on the first call and kept for the whole run, so the road a player points to stays
    // valid. The last argument is the body type that a kill lays; the other two kinds are made
    // only by hand.
    static const kit::DeathRoad death{{.deathRoom = rm_CH1_training00,
                                       .loadSave = &loadFixtureSave,
                                       .unreadable = rm_ZQ_CH2,
                                       .killed = sfx_CH1_killed,
                                       .removed = {engine::Type::of<FIX_pause>()},
                                       .body = spr_CH1_deadjohn,
                                       .splat = spr_CH1_splat,
                                       .below = -14,
                                       .splatDepth = 5},
                                      engine::Type::of<FIX_fallen>()};
    return death;
}

TEST_F(FixtureMode, TheRowsRoadLaysItsBodyAtItsFeetAndGoesToItsDeathRoom) {
    // The fractions show the rounding: 600.4 becomes 600, and 600.6 - 14 = 586.6 becomes 587. The
    // depth follows the rounded place, so it is exactly -587.
    auto& p = player(600.4, 600.6, &fixtureDeath().road());
    cross();
    world->create<FIX_pause>(0, 0);
    world->sound().play(tunes_CH1_moonlight);
    // From here on the player is looked up in the world by type and p is not read again, since the
    // kill removes him.
    p.kill();
    EXPECT_FALSE(world->exists<FIX_player>());
    EXPECT_FALSE(world->exists<FIX_cross>());
    EXPECT_FALSE(world->exists<FIX_pause>());
    EXPECT_FALSE(world->sound().playing(tunes_CH1_moonlight)) << "every sound stops";
    EXPECT_TRUE(world->sound().playing(sfx_CH1_killed));
    const FIX_fallen* body = world->first<FIX_fallen>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->x, 600);
    EXPECT_EQ(body->y, 587) << "14 px above him, to the whole pixel";
    EXPECT_EQ(body->sprite, spr_CH1_deadjohn);
    EXPECT_EQ(body->depth, -587);
    steps(44);
    EXPECT_EQ(world->room(), rm_CH1_roadEAST);
    step();
    EXPECT_EQ(world->room(), rm_CH1_training00) << "45 steps after the death";
}

TEST_F(FixtureMode, EachBodyOfTheRowEndsByItsKindsRule) {
    const struct {
        const char* kind;
        engine::Type type;
        engine::SpriteId picture;
        double depth;
        bool keepsInput;
    } bodies[] = {
        {"fallen", engine::Type::of<FIX_fallen>(), spr_CH1_deadjohn, -300, false},
        {"laid", engine::Type::of<FIX_laid>(), spr_CH1_deadjohn, -300, false},
        {"splat", engine::Type::of<FIX_splat>(), spr_CH1_splat, 5, true},
    };
    // Each body is made directly, without a kill, so only its own kind's rule is at work. The
    // fresh room is needed because the pass before ended in the death room.
    for (const auto& b : bodies) {
        SCOPED_TRACE(b.kind);
        freshRoom();
        engine::Instance* body = world->create(b.type, 200, 300);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->sprite, b.picture);
        EXPECT_EQ(body->depth, b.depth);
        // Left is held through all 45 steps, the last of which changes the room. Whether it still
        // reads as held afterwards tells a body that clears input from the splat, which keeps it.
        for (int i = 0; i < 45; ++i) step(holding({Key::left}));
        EXPECT_EQ(world->room(), rm_CH1_training00);
        EXPECT_EQ(world->input().held(Key::left), b.keepsInput);
    }
}

TEST_F(FixtureMode, TheDeathRoomReloadsTheRowsSaveOrHandsBackToItsPage) {
    for (const bool serves : {true, false}) {
        SCOPED_TRACE(serves ? "a save that serves" : "one that will not");
        freshRoom();
        saveServes = serves;
        loads = 0;
        world->create<FIX_continue>(0, 0);
        steps(3);
        EXPECT_EQ(loads, 0) << "nothing until a confirm";
        step(Frame().press(Key::enter));
        step();
        EXPECT_EQ(loads, 1);
        // The hub's page must be reached exactly when the save fails. The fixture's loader enters
        // no room itself, so after a good load the test only asks that the hub was not entered.
        EXPECT_EQ(world->room() == rm_ZQ_CH2, !serves);
    }
}

VORSA_OBJECT(FIX_fallen);
VORSA_OBJECT(FIX_laid);
VORSA_OBJECT(FIX_splat);
VORSA_OBJECT(FIX_continue);

} // namespace
