#pragma once
// The Other World: the Harrow Building as it stands on the far side of the elevator game. Its
// hall opens off the lift's doors after the seventh ride; two corridors run round from it into
// each other, one with the Mercers' door leading up to their hall and the girl's room, one with
// a door onto a bedroom washed of everything. Tiffany waits in her room. Once she is beaten the
// ring closes on itself and the lift's doors open on a cabin that is not the lift, whose floor
// gives way three times before John lands in the real car, bound for the seventh floor. Three
// more rooms stand shut on this side, reached by nothing.

#include "kit/player.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace chapter3 {

/// With one chance in five, the friend with the seventh floor's boy on its back comes in on
/// the side of the room away from John and walks off the far edge. Only the rooms of this side
/// that it crosses have a place for it; it never comes without John.
void spawnElevatorFriendWithTimmy(engine::World& world);

/// The friend carrying the boy, passing through the Other World until the boy is freed or it
/// has shown itself at the lift's panel.
struct elevatorFriendWithTimmy : engine::Object<elevatorFriendWithTimmy> {
    static constexpr double pace = 6;
    /// It is gone this far past either side of the room.
    static constexpr double goneBeyond = 200;
    void created() override;
    void step() override;
};

} // namespace chapter3
