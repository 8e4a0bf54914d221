// The neighbours' televisions: the house front comes close while John stands at the window and
// goes with whatever is on its screen the step he steps away; each morning has its programme,
// and on the third the set hops between snow and the wrong channels.

#include "chapter3_fixture.hpp"

#include "chapter3/house/tv.hpp"

#include "assets/chapter3/house.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

struct Televisions : Chapter3Test {
    CH3_W_TVtrig* window = nullptr;
    void SetUp() override {
        Chapter3Test::SetUp();
        enterWithJohn(rm_CH3_W_houseEXT, 300, 700);
        window = &world->create<CH3_W_TVtrig>(500, 300);
        window->xscale = 200;
        window->yscale = 20;
    }
    /// John stands at the window (or off it), and a step runs.
    void standAt(bool near) {
        john()->x = window->x + 100;
        john()->y = window->y + 20 + (near ? 10 : 60) + (john()->y - john()->bounds().top);
        step();
    }
    engine::Instance* screen() { return world->first<CH3_CL_TVchans>(); }
};

TEST_F(Televisions, EachMorningHasItsProgrammeAndTheHouseGoesWithItsScreen) {
    struct Case {
        int day;
        Type programme;
        int houseFrame;
    };
    const Case cases[] = {{1, Type::of<CH3_CL_JumpStreetChan>(), 0},
                          {2, Type::of<CH3_CL_WMIII>(), 0},
                          {3, Type::of<CH3_CL_TVstatic>(), 0},
                          {4, Type::of<CH3_CL_signalLost>(), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        ch3().DAY = c.day;
        standAt(false);
        ASSERT_FALSE(world->exists<CH3_CL_W_house>());
        standAt(true);
        auto* house = world->first<CH3_CL_W_house>();
        ASSERT_TRUE(house);
        EXPECT_EQ(house->x, world->roomWidth() / 2.0);
        EXPECT_EQ(static_cast<int>(house->frame), c.houseFrame);
        ASSERT_TRUE(screen());
        EXPECT_TRUE(screen()->is(c.programme));
        EXPECT_EQ(screen()->x, house->x - 128.25);
        EXPECT_EQ(screen()->y, house->y - 121.5);
        EXPECT_EQ(world->count<CH3_CL_TVchans>(), 1);
        standAt(false);
        EXPECT_FALSE(world->exists<CH3_CL_W_house>());
        EXPECT_FALSE(world->exists<CH3_CL_TVchans>()) << "the screen goes in the same step";
    }
}

TEST_F(Televisions, TheFirstMorningsShowNeverTurnsToSnow) {
    ch3().DAY = 1;
    standAt(true);
    for (int i = 0; i < 300; ++i) {
        standAt(true);
        ASSERT_TRUE(screen() && screen()->is<CH3_CL_JumpStreetChan>()) << "step " << i;
    }
}

TEST_F(Televisions, OnTheThirdTheSetHopsFromSnowToTheChannelItDrewAndBack) {
    ch3().DAY = 3;
    standAt(true);
    int hops = 0, snowSteps = 0;
    for (int i = 0; i < 3000 && hops < 12; ++i) {
        engine::Instance* on = screen();
        ASSERT_TRUE(on);
        if (auto* snow = on->as<CH3_CL_TVstatic>()) {
            const Type drawn = snow->next;
            const double x = snow->x;
            EXPECT_GE(snow->count, 1);
            EXPECT_LE(snow->count, 30);
            standAt(true);
            ++snowSteps;
            engine::Instance* now = screen();
            ASSERT_TRUE(now);
            EXPECT_EQ(now->x, x) << "in its place";
            if (!now->is<CH3_CL_TVstatic>()) {
                EXPECT_TRUE(now->is(drawn));
                EXPECT_GE(snowSteps, 8);
                EXPECT_LE(snowSteps, 30);
                snowSteps = 0;
                ++hops;
            }
            continue;
        }
        if (on->is<CH3_CL_JumpStreetChan>() || on->is<CH3_CL_WMIII>()) {
            // The first mornings' shows stay on once the set lands on them: look again.
            standAt(false);
            standAt(true);
            continue;
        }
        standAt(true);
    }
    EXPECT_GE(hops, 12) << "it keeps hopping while he stands there";
}

} // namespace
