// An item of a mode, made from its row: gone as it is made while the player carries it or once
// it is used up; taken by his touch, which sets its flag, gives up what it costs, puts the light
// out, plays its sound, stops him where the row says and leaves nothing to take twice.

#include "fixture_mode.hpp"

#include "kit/item_pickup.hpp"

using namespace fixture;

namespace {

struct Satchel {
    int lamp = 0, lampBroken = 0, candle = 0;
};
constexpr kit::ItemRow<Satchel> lampRow{.awayWhile = {&Satchel::lamp, &Satchel::lampBroken},
                                        .carried = &Satchel::lamp,
                                        .givesUp = {&Satchel::candle},
                                        .lowersCross = true,
                                        .sound = sfx_CH1_itempickup,
                                        .stops = true,
                                        .picture = spr_CH1_key};
struct FIX_lamp : kit::Item<FIX_lamp, kit::itemPickup, Satchel, &lampRow> {};
VORSA_OBJECT(FIX_lamp);

TEST_F(FixtureMode, AnItemIsGoneAsItIsMadeWhileCarriedOrUsedUp) {
    const struct {
        const char* what;
        Satchel s;
        bool lies;
    } cases[] = {
        {"not yet found", {}, true},
        {"carried", {.lamp = 1}, false},
        {"used up", {.lampBroken = 1}, false},
        {"what it costs is no matter", {.candle = 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->state<Satchel>() = c.s;
        auto& lamp = world->create<FIX_lamp>(300, 400);
        EXPECT_EQ(lamp.alive(), c.lies);
        if (c.lies) {
            EXPECT_EQ(lamp.depth, -400) << "it lies by its feet";
            EXPECT_EQ(lamp.sprite, spr_CH1_key);
        }
        world->destroy<FIX_lamp>();
    }
}

TEST_F(FixtureMode, TakingAnItemSetsItsFlagAndIsDoneOnce) {
    world->state<Satchel>() = {.candle = 1};
    auto& p = player(300, 400);
    auto& c = cross();
    c.lit = 1;
    world->create<FIX_lamp>(300, 400);
    step();
    const Satchel& s = world->state<Satchel>();
    EXPECT_EQ(s.lamp, 1);
    EXPECT_EQ(s.candle, 0) << "given up for it";
    EXPECT_EQ(c.lit, 0) << "the light went out";
    EXPECT_TRUE(world->sound().playing(sfx_CH1_itempickup));
    EXPECT_EQ(p.canmove, 0);
    EXPECT_FALSE(world->exists<FIX_lamp>());
    // Made again in the room, it is not there to take.
    world->create<FIX_lamp>(300, 400);
    EXPECT_FALSE(world->exists<FIX_lamp>());
}

} // namespace
