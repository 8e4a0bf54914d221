/*
 * Checks that ids can be made at compile time, and that equal names give equal ids.
 */
#include "engine/asset_id.hpp"

#include <gtest/gtest.h>

TEST(AssetId, NamesHashTheSameInEveryBuild) {
    constexpr engine::SpriteId john{"spr_CH1_johnDOWN"};
    static_assert(john.valid());
    EXPECT_EQ(john, engine::SpriteId{"spr_CH1_johnDOWN"});
    EXPECT_NE(john.hash, engine::SpriteId{"spr_CH1_johnUP"}.hash);
    EXPECT_EQ(engine::nameHash(""), 14695981039346656037ull);
}
