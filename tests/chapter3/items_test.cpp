// Chapter 3's crowbar: gone from its room while John carries it; taken only by John, it puts his
// light out, plays the pickup sound and holds him for the line its area gives, or lets him walk
// on where there is none.

#include "chapter3_fixture.hpp"

#include "chapter3/core/items.hpp"

#include "assets/chapter3/rooms.hpp"
#include "assets/hub/sfx.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

int linesSaid = 0;

using Items3 = Chapter3Test;

TEST_F(Items3, TheCrowbarIsGoneWhileCarried) {
    enterWithJohn(rm_mortem, 100, 100);
    ch3().HASCROWBAR = 1;
    // No step runs between this and the check, so a carried crowbar has to be gone as soon as it
    // is created.
    world->create<crowbar>(600, 600);
    EXPECT_FALSE(world->exists<crowbar>());
    ch3().HASCROWBAR = 0;
    const auto& bar = world->create<crowbar>(600, 600);
    EXPECT_EQ(bar.depth, 0) << "it lies on the floor";
}

TEST_F(Items3, TheKeysAreGoneWhileCarriedAndOnceTheirDoorIsOpen) {
    const struct {
        const char* what;
        // Points to the state field that the row sets to 1; null leaves the fresh state as it is.
        int CH3State::*flag;
        bool keyLies, maintKeyLies;
    } cases[] = {
        {"neither found", nullptr, true, true},
        {"the key carried", &CH3State::HASKEY, false, true},
        {"door 5A opened, the key used up", &CH3State::LISAAPTDOOR, false, true},
        {"the maintenance key carried", &CH3State::MAINTKEY, true, false},
        {"the maintenance door opened", &CH3State::MAINTDOOR, true, false},
    };
    enterWithJohn(rm_mortem, 100, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each row from a fresh state, so a flag set by the row before cannot hide a key
        // here.
        ch3() = CH3State{};
        if (c.flag) ch3().*c.flag = 1;
        EXPECT_EQ(world->create<key>(600, 600).alive(), c.keyLies);
        EXPECT_EQ(world->create<maintKey>(600, 700).alive(), c.maintKeyLies);
        world->destroy<key>();
        world->destroy<maintKey>();
    }
}

TEST_F(Items3, JohnWalksOnWithTheKey) {
    auto& j = enterWithJohn(rm_mortem, 600, 600);
    // Laid at John's own position, so a single step is enough for the pickup.
    world->create<key>(600, 600);
    step();
    EXPECT_EQ(ch3().HASKEY, 1);
    EXPECT_EQ(j.canmove, 1);
    EXPECT_TRUE(world->sound().playing(sfx_itempickup));
    EXPECT_FALSE(world->exists<key>());
}

TEST_F(Items3, TakingTheCrowbarHoldsJohnForHisLine) {
    for (const bool withLine : {true, false}) {
        SCOPED_TRACE(withLine ? "with the area's line" : "without a line");
        ch3() = CH3State{};
        linesSaid = 0;
        // Keeps the line that was installed, to be put back at the end of the pass. The empty
        // ItemLine plays an area that gives none.
        const auto clinics = crowbarLine.standIn(
            withLine ? ItemLine{[](engine::World&) { ++linesSaid; }} : ItemLine{});
        auto& j = enterWithJohn(rm_mortem, 600, 600);
        light()->lit = 1;
        world->create<crowbar>(600, 600);
        step();
        EXPECT_EQ(ch3().HASCROWBAR, 1);
        EXPECT_EQ(HOLYON(*world), 0);
        EXPECT_TRUE(world->sound().playing(sfx_itempickup));
        EXPECT_FALSE(world->exists<crowbar>());
        EXPECT_EQ(linesSaid, withLine ? 1 : 0);
        EXPECT_EQ(j.canmove, withLine ? 0 : 1);
        crowbarLine.standIn(clinics);
        world->destroy<chapter3::john>();
    }
}

} // namespace
