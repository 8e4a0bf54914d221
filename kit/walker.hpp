#pragma once
// How the player of every mode walks: eight directions at a walking speed, four facings held as
// the walk sprite of each, a cross pose while the cross is held, walk frames counted by hand, and
// walls met one axis at a time so that a diagonal walk slides along them. A mode's player is a
// kit::Player (kit/player.hpp), which is a Walker, and supplies its sprites and its wall type.

#include "engine/object.hpp"
#include "engine/world.hpp"

#include <optional>

namespace kit {

/// The way a facing looks: its heading in degrees (right 0, up 90, left 180, down 270) and one
/// step along it on the screen, where y grows downward.
struct Way {
    double angle;
    int dx, dy;
};

/// The four walk sprites of a player and the pose he strikes with the cross raised.
struct Facings {
    engine::SpriteId down, up, right, left, cross;
    /// The pose's frame for a facing: down 0, up 1, right 2, left 3.
    int poseFrame(engine::SpriteId facing) const;
    /// The way a walk sprite faces; none for a sprite that is no facing (the pose, say).
    std::optional<Way> wayOf(engine::SpriteId facing) const;
};

/// The held inputs of one step: keys and the active pad, any stick deflection past the dead zone.
struct WalkInput {
    bool up = false, down = false, left = false, right = false, cross = false;
    int count() const { return up + down + left + right; }
};
WalkInput readWalkInput(const engine::World& world);

/// Whether the cross button (Space, or the pad's confirm) went down or up in this step.
bool crossPressed(const engine::World& world);
bool crossReleased(const engine::World& world);
bool crossHeld(const engine::World& world);

/// The fields every player shares, under the names the rest of the game uses for them.
struct Walker {
    int canmove = 1;
    double walkspeed = 10;
    engine::SpriteId lastdir;
    int moving = 0;
    bool Key_Up = false, Key_Down = false, Key_Left = false, Key_Right = false, Key_Cross = false;
    int animCycle = 0;
    int cyclelim = 4;
    int debugInvincible = 0;

    /// One step of input and motion. `posing` is whether a held cross strikes the pose (a
    /// player with a gun, or without his cross, walks on with it held).
    void walk(engine::Instance& self, const Facings& facings, bool posing);
    /// Stops each blocked component of the motion against the walls; `blocked` runs after each
    /// stop (the modes' collision-direction scripts).
    void stopAtWalls(engine::Instance& self, engine::Type walls,
                     void (*blocked)(engine::Instance&) = nullptr);
};

} // namespace kit
