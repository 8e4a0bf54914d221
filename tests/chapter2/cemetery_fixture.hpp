#pragma once
// A cemetery room over the game's pack with a player who can die and a raised cross: the
// creatures meet them as they meet any mode's.

#include "chapter2/john.hpp"
#include "chapter2/state.hpp"

#include "kit/death.hpp"

#include "shell/shell_fixture.hpp"

#include "assets/chapter2/rooms.hpp"

namespace fixture {

/// The body a killed test player leaves.
struct cemBody : engine::Object<cemBody, kit::KillBody> {
    const kit::KillRules& ownRules() const override;
};

/// A player with a kill road of his own, so a test sees a kill as the player gone and a body
/// in his place.
struct cemWalker : engine::Object<cemWalker, kit::Player> {
    static constexpr bool persistentByDefault = true;
    const kit::PlayerRules& rules() const override;
    void created() override;
    void draw() override {}
};

struct CemeteryTest : ShellTest {
    void SetUp() override { ShellTest::SetUp(); }
    chapter2::CH2State& ch2() { return chapter2::ch2(*world); }

    /// Enters a room with the player at (x, y), spared or not, and his cross raised.
    cemWalker& enterWith(engine::RoomId room, double x, double y, bool spared = false) {
        world->enter(room);
        auto& p = world->create<cemWalker>(x, y);
        p.debugInvincible = spared ? 1 : 0;
        auto& c = world->create<chapter2::CH2_holy>(x, y);
        c.myJohn = engine::Type::of<cemWalker>();
        return p;
    }
    chapter2::CH2_holy& cross() { return *world->first<chapter2::CH2_holy>(); }
    /// The cross lit for one step of contact.
    chapter2::CH2_holy& lit() {
        cross().lit = 1;
        return cross();
    }
    void steps(int n, const InputFrame& f = {}) {
        for (int i = 0; i < n; ++i) world->step(f);
    }
    bool playerAlive() { return world->exists<cemWalker>(); }
};

} // namespace fixture
