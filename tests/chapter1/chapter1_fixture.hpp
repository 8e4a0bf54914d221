#pragma once
// A chapter-1 play over the game's pack: a room entered directly, John and his cross in it, and
// keys held by name.

#include "chapter1/john.hpp"
#include "chapter1/mode.hpp"
#include "chapter1/state.hpp"

#include "shell/voices.hpp"

#include "shell/shell_fixture.hpp"

namespace fixture {

struct Chapter1Test : ShellTest {
    /// The chapter is in the list of modes, and its recordings are in the voice table.
    void SetUp() override {
        ShellTest::SetUp();
        static const std::array modes{chapter1::chapter1Mode()};
        shell::setModes(modes);
        shell::LOC_initDub(*world, 0);
    }
    /// Enters a room with John standing at (x, y) and his cross with him.
    chapter1::CH1_john& enterWithJohn(RoomId room, double x, double y) {
        world->enter(room);
        auto& john = world->create<chapter1::CH1_john>(x, y);
        world->create<chapter1::CH1_holy>(x, y);
        return john;
    }
    chapter1::CH1State& ch1() { return chapter1::ch1(*world); }
    chapter1::CH1_john* john() { return world->first<chapter1::CH1_john>(); }
};

inline Frame holding(std::initializer_list<Key> keys) {
    Frame f;
    for (Key k : keys) f.hold(k);
    return f;
}

} // namespace fixture
