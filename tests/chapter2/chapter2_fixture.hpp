#pragma once
// A chapter-2 play over the game's pack: the chapter in the list of modes, a room entered
// directly, John and his aura in it, and keys held by name.

#include "chapter2/john.hpp"
#include "chapter2/mode.hpp"
#include "chapter2/state.hpp"

#include "kit/stand_in.hpp"

#include "shell/mode.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

#include "shell/shell_fixture.hpp"

#include "assets/chapter2/rooms.hpp"

#include <array>

namespace fixture {

/// A double of John for the tests, at a pace of its own; one of them keeps its footing on the
/// ditch's banks.
struct CH2T_slowDouble : engine::Object<CH2T_slowDouble, kit::johnStandIn> {
    double pace() const override { return 8; }
};
struct CH2T_fastDouble : engine::Object<CH2T_fastDouble, kit::johnStandIn> {
    double pace() const override { return 25; }
    bool keepsFooting() const override { return true; }
};

struct Chapter2Test : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        static const std::array modes{chapter2::chapter2Mode()};
        shell::setModes(modes);
        shell::LOC_initLanguage(*world, shell::english, shell::english);
    }
    /// A new run of the program, in English.
    void freshPlay() {
        startProgram();
        shell::LOC_initLanguage(*world, shell::english, shell::english);
    }
    /// Enters a room with John standing at (x, y) and his aura with him.
    chapter2::CH2_john& enterWithJohn(RoomId room, double x, double y) {
        world->enter(room);
        auto& john = world->create<chapter2::CH2_john>(x, y);
        world->create<chapter2::CH2_holy>(0, 0);
        return john;
    }
    chapter2::CH2State& ch2() { return chapter2::ch2(*world); }
    chapter2::CH2_john* john() { return world->first<chapter2::CH2_john>(); }
    chapter2::CH2_holy* aura() { return world->first<chapter2::CH2_holy>(); }
};

inline Frame holding(std::initializer_list<Key> keys) {
    Frame f;
    for (Key k : keys) f.hold(k);
    return f;
}

} // namespace fixture
