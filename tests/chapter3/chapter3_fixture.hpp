#pragma once
// A chapter-3 play over the game's pack: the chapter and the calm walk in the list of modes,
// John put down in a room of the chapter with his light.

#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/mode.hpp"

#include "shell/mode.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

#include "shell/shell_fixture.hpp"

#include <array>

namespace fixture {

struct Chapter3Test : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        static const std::array modes{chapter3::chapter3Mode(), chapter3::walkMode()};
        shell::setModes(modes);
        shell::LOC_initLanguage(*world, shell::english, shell::english);
    }
    void TearDown() override { shell::setModes({}); }

    chapter3::CH3State& ch3() { return chapter3::ch3(*world); }
    using ShellTest::stepsUntil;
    /// Steps until the predicate holds, at most `limit` steps; the steps taken.
    template <class Pred> int stepsUntil(Pred holds, int limit) {
        int n = 0;
        while (!holds() && n < limit) {
            step();
            ++n;
        }
        return n;
    }
    chapter3::john* john() { return world->first<chapter3::john>(); }
    chapter3::holy* light() { return world->first<chapter3::holy>(); }

    /// Enters a room with John standing at (x, y) and his light on him.
    chapter3::john& enterWithJohn(RoomId room, double x, double y) {
        world->enter(room);
        auto* j = john();
        if (!j) j = &world->create<chapter3::john>(x, y);
        j->x = x;
        j->y = y;
        if (!light()) world->create<chapter3::holy>(x, y);
        return *j;
    }
    /// Enters a room of a scene with John held there out of sight, as the scene before left him.
    chapter3::john& enterWithJohnHidden(RoomId room) {
        auto& j = enterWithJohn(room, 648, 540);
        j.canmove = 0;
        j.alpha = 0;
        return j;
    }
};

} // namespace fixture
