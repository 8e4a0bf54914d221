#pragma once
// A companion who walks with the player from room to room: when the player crosses a side of a
// room, the crossing puts him down in the next room a few steps behind the player, on the way
// the player came, or right at his heels. Chapter 2's child who follows John through the fields
// and the church, and Father Garcia in the sanctum, are followers.

#include "kit/warp.hpp"

#include "engine/object.hpp"

namespace kit {

struct Follower : engine::Object<Follower> {
    static constexpr bool persistentByDefault = true;
    /// px behind the player, along the way he crossed, where a crossing puts this one down;
    /// 0 puts him on the player's own arrival point.
    virtual double trailing() const = 0;
};

/// Puts the follower where a crossing of `side` leaves him: `trailing()` px behind the player's
/// arrival point (already written), on the axis the player travelled.
void followAcross(Follower& follower, Side side, const Player& player);

} // namespace kit
