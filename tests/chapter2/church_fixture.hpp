#pragma once
// A play in St. Ivar's: John brought into a church room as a crossing or the door brings him,
// so that the room's start code meets him there, and his aura lit or not by the test.

#include "chapter2/chapter2_fixture.hpp"

#include "chapter2/warps.hpp"

namespace fixture {

struct ChurchTest : Chapter2Test {
    void SetUp() override {
        Chapter2Test::SetUp();
        ch2() = chapter2::CH2State{};
    }
    /// John at (x, y) as `room` starts: he is there before its start code runs.
    chapter2::CH2_john& arrive(RoomId room, double x, double y) {
        if (!john()) {
            world->enter(rm_CH2_MM);
            world->create<chapter2::CH2_john>(x, y);
            world->create<chapter2::CH2_holy>(x, y);
        }
        john()->x = x;
        john()->y = y;
        world->goTo(room);
        step();
        john()->x = x;
        john()->y = y;
        return *john();
    }
    /// John crosses a side of the room he is in, the way its edge zone would have him.
    void cross(chapter2::Side side) {
        chapter2::crossSide(*world, side, *john());
        step();
    }
    chapter2::CH2_holy& lit() {
        aura()->lit = 1;
        return *aura();
    }
};

} // namespace fixture
