// A locked door of every mode: walked up to without its key it makes the mode's locked line
// once a visit and holds the player while the line lasts; with the key it opens by the mode's
// rule, with its sound, and is gone. Only the floor at its foot counts as walking up to it.

#include "fixture_mode.hpp"

#include "kit/locked_door.hpp"

using namespace fixture;

namespace {

struct Pocket {
    int key = 0, opened = 0;
};

/// The fixture's locked line: it lasts until a test removes it.
struct FIX_locked : engine::Object<FIX_locked> {
    void draw() override {}
};

const kit::LockedDoorRow fixtureDoor{
    .line = engine::Type::of<FIX_locked>(),
    .lineDepth = -7500,
    .hasKey =
        [](const engine::World& w) {
            return const_cast<engine::World&>(w).state<Pocket>().key == 1;
        },
    .open =
        [](engine::World& w) {
            auto& p = w.state<Pocket>();
            p.key = 0;
            p.opened = 1;
        },
    .sound = sfx_CH1_itempickup};

struct FIX_door : engine::Object<FIX_door, kit::lockedDoor> {
    const kit::LockedDoorRow& row() const override { return fixtureDoor; }
    void created() override {
        lockedDoor::created();
        sprite = spr_CH1_key;
        xscale = yscale = 6.75;
    }
};

VORSA_OBJECT(FIX_locked);
VORSA_OBJECT(FIX_door);

struct LockedDoor : FixtureMode {
    /// The player with the top of his box `gap` px below the door's foot.
    FIX_player& below(const FIX_door& door, double gap) {
        auto& p = player(door.x, door.y);
        p.y += door.bounds().bottom + gap - p.bounds().top;
        return p;
    }
};

TEST_F(LockedDoor, WithoutTheKeyItSaysSoOnceAVisitAndHoldsThePlayerMeanwhile) {
    world->state<Pocket>() = {};
    auto& door = world->create<FIX_door>(300, 300);
    // He stands just below its foot: his box meets the door's only once that is moved down.
    auto& p = below(door, 4);
    ASSERT_FALSE(door.placeMeeting<kit::Player>(door.x, door.y));
    step();
    EXPECT_EQ(world->count<FIX_locked>(), 1);
    step();
    EXPECT_EQ(p.canmove, 0) << "held while the line lasts";
    EXPECT_EQ(world->count<FIX_locked>(), 1) << "once a visit";
    world->destroy<FIX_locked>();
    step();
    EXPECT_EQ(p.canmove, 1) << "free once it is over";
    EXPECT_EQ(world->count<FIX_locked>(), 0) << "still said only once";
    EXPECT_EQ(world->state<Pocket>().opened, 0);

    // A new visit makes a new door, which says it again.
    door.destroy();
    world->create<FIX_door>(300, 300);
    step();
    EXPECT_EQ(world->count<FIX_locked>(), 1);
}

TEST_F(LockedDoor, TheKeyOpensItForGood) {
    world->state<Pocket>() = {.key = 1};
    auto& door = world->create<FIX_door>(300, 300);
    auto& p = below(door, 4);
    p.canmove = 0; // another hold in the room: the door lets go of it too
    step();
    // The door is freed at the end of the step that opens it: count it, never read it again.
    EXPECT_EQ(world->count<FIX_door>(), 0);
    EXPECT_EQ(world->state<Pocket>().key, 0) << "used up";
    EXPECT_EQ(world->state<Pocket>().opened, 1);
    EXPECT_EQ(world->count<FIX_locked>(), 0);
    EXPECT_TRUE(world->sound().playing(sfx_CH1_itempickup));
    EXPECT_EQ(p.canmove, 1);
}

TEST_F(LockedDoor, FarFromItNothingHappens) {
    world->state<Pocket>() = {.key = 1};
    auto& door = world->create<FIX_door>(300, 300);
    below(door, 60);
    step();
    step();
    EXPECT_TRUE(door.alive());
    EXPECT_EQ(world->count<FIX_locked>(), 0);
    EXPECT_EQ(world->state<Pocket>().key, 1);
}

} // namespace
