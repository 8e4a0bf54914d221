#pragma once
// A companion who walks with the player from room to room: when the player crosses a side of a
// room, the crossing puts him down in the next room a few steps behind the player, on the way
// the player came, or right at his heels. Chapter 2's child who follows John through the fields
// and the church, and Father Garcia in the sanctum, are followers.

#include "kit/warp.hpp"

#include "engine/object.hpp"
#include "engine/steer_state.hpp"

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

/// The three pictures of a companion who walks on his own feet: the side one faces right and
/// is turned for the left.
struct FollowerLooks {
    engine::SpriteId up, side, down;
};

/// A companion who walks after the player round the furniture, on his own feet (Father Allred
/// through the Vuvudu house, the clinic's cop): within 100 px of the player he stops, past 150
/// he walks again, and between the two he goes on as he was, so he neither treads on the
/// player's heels nor dithers at the edge. A scene may give him a point of his own instead.
/// He does nothing in a step in which there is no player.
struct followerNPC : engine::Object<followerNPC> {
    static constexpr double stopsWithin = 100, walksPast = 150;
    /// After the player he may turn right round in one step, and looks well ahead.
    static constexpr engine::SteerSettings following{
        .maxTurn = 180, .turnStep = 5, .lookAhead = 5, .turnOnSpot = true};
    static constexpr double walkFrames = 0.25;

    /// His walking pace, px a step.
    double walkingSpeed = 6;
    /// His pace now: 0 while he stands.
    double moveSpeed = 0;
    double targX = 0, targY = 0;
    /// 1 while he goes after the player.
    int follow = 0;

    virtual const FollowerLooks& looks() const = 0;
    /// What he steps round: the mode's walls.
    virtual engine::Type obstacle() const = 0;
    void step() override;
    /// Turns him to a heading in degrees, counterclockwise from the right; exactly 0 keeps
    /// the picture he had.
    void face(double heading);
};

} // namespace kit
