#pragma once
// Which rooms of the house she haunts, by how often she has been driven off. A spawner stands in
// each room she may come to; a room whose turn it is not takes its spawner away on entry.

#include "engine/object.hpp"

namespace chapter1 {

/// Where she waits in a room, once the nightmare has let her loose.
struct CH1_girlHANDLER : engine::Object<CH1_girlHANDLER> {
    void created() override { visible = false; }
    void roomStart() override;
};

/// The start code's part: removes the room's spawner when the score keeps her out of it.
void applyGirlRule(engine::World& world);

} // namespace chapter1
