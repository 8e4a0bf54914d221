// The death room's count: both death statistics rise by one, and a count already at the most a
// statistic holds stays there instead of turning over.

#include "kit/death.hpp"

#include "shell/shell_fixture.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

using fixture::ShellTest;

struct DeathCount : ShellTest {};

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

} // namespace
