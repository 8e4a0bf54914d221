// What a death leaves in the profile: the truck counts once a profile and kills every time, and a
// death in a marathon is in the endings file before the death room takes a confirm.
#include "chapter1/death.hpp"
#include "chapter1/woods/props.hpp"

#include "chapter1/chapter1_fixture.hpp"

#include "shell/progress.hpp"

#include "assets/chapter1/rooms.hpp"

#include <gtest/gtest.h>

namespace {

using namespace chapter1;
using engine::Key;
using fixture::Chapter1Test;
using fixture::Frame;

struct Profile : Chapter1Test {
    /// The endings file's line `n`, counted from 1.
    std::string endingsLine(std::size_t n) { return user.lines(shell::endingsFile).at(n - 1); }
};

TEST_F(Profile, TheTrucksFirstHitIsCountedOnceAProfileAndEveryHitKills) {
    store.up = store.ready = true; // the count goes to the store whether or not it is running
    store.stats["STAT_GLOB_pendejo"] = 4;
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit));
        enterWithJohn(rm_CH1_roadEAST, 600, 804);
        world->create<CH1_truck>(200, 804); // it comes on at 80 px a step
        for (int i = 0; i < 10 && world->exists<CH1_john>(); ++i) step();
        EXPECT_FALSE(world->exists<CH1_john>());
        EXPECT_FALSE(world->exists<CH1_holy>());
        EXPECT_TRUE(world->exists<CH1_splat>());
        EXPECT_EQ(store.stats["STAT_GLOB_pendejo"], 5);
        EXPECT_EQ(g().endings.SP_PENDEJO1, 1);
        EXPECT_EQ(endingsLine(15), "1");
        EXPECT_EQ(stepsUntil(rm_CH1_mortem, 100), 45);
    }
    // A profile that has the truck on record counts it no more.
    g().endings.SP_PENDEJO1 = 0;
    shell::ZQ_loadSP(*world);
    EXPECT_EQ(g().endings.SP_PENDEJO1, 1);
}

TEST_F(Profile, AMarathonDeathIsCountedAndEndsTheStreakBeforeTheDeathRoomTakesAConfirm) {
    for (const bool marathon : {true, false}) {
        SCOPED_TRACE(marathon ? "in a marathon" : "in a plain play");
        SetUp();
        store.up = store.ready = true;
        store.stats = {{"STAT_GLOB_playerMortis", 7}};
        g().STEAM_API = 1;
        auto& e = g().endings;
        e.SP_MARATHON = marathon ? 1 : 0;
        e.SP_MARATHONKOS = 2;
        e.SP_GCB = 1;
        shell::ZQ_writeSP(*world);
        enterWithJohn(rm_CH1_roadEAST, 600, 600);
        CH1_writeSave(*world, false);
        CH1_killJohn(*world);
        ASSERT_EQ(stepsUntil(rm_CH1_mortem, 100), 45);
        step(); // the death room's first step
        EXPECT_EQ(world->room(), rm_CH1_mortem);
        EXPECT_EQ(e.SP_MARATHONKOS, marathon ? 3 : 2);
        EXPECT_EQ(e.SP_GCB, marathon ? 0 : 1);
        EXPECT_EQ(endingsLine(18), marathon ? "3" : "2");
        EXPECT_EQ(endingsLine(14), marathon ? "0" : "1");
        EXPECT_EQ(store.stats["STAT_GLOB_playerMortis"], 8);
        EXPECT_EQ(store.stats["STAT_GLOB_globalMortis"], 1);
        EXPECT_TRUE(store.achievements.contains("CHEEV_GLOB_mortis"));

        // The confirm takes him back to the save of this play, and counts nothing more.
        step(Frame().press(Key::space));
        EXPECT_EQ(world->room(), rm_CH1_roadEAST);
        EXPECT_EQ(e.SP_MARATHONKOS, marathon ? 3 : 2);
    }
}

} // namespace
