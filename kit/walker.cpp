/*
 * Turns the held inputs of one step into a player's motion, facing and walk frame. walk() reads
 * keys and pad through readWalkInput(), sets the speed and heading, then picks the sprite from
 * lastdir, which carries the facing over from step to step. stopAtWalls() works on the speed
 * walk() has just set, so it belongs after it: called earlier, its stops would be overwritten.
 */
#include "kit/walker.hpp"

#include "shell/pad.hpp"
#include "shell/state.hpp"

namespace kit {

using engine::Key;
using engine::PadAxis;
using engine::PadButton;

int Facings::poseFrame(engine::SpriteId facing) const {
    if (facing == up) return 1;
    if (facing == right) return 2;
    if (facing == left) return 3;
    return 0;
}

// Unlike poseFrame(), which falls back to the down frame for a sprite it does not know, this gives
// no answer, so callers must test the result.
std::optional<Way> Facings::wayOf(engine::SpriteId facing) const {
    if (facing == right) return Way{0, 1, 0};
    if (facing == up) return Way{90, 0, -1};
    if (facing == left) return Way{180, -1, 0};
    if (facing == down) return Way{270, 0, 1};
    return std::nullopt;
}

WalkInput readWalkInput(const engine::World& world) {
    const auto& in = world.input();
    const int pad = shell::globals(world).GPSLOT;
    const double sx = in.padAxis(pad, PadAxis::leftX);
    const double sy = in.padAxis(pad, PadAxis::leftY);
    // A plain joystick's d-pad up and down are not to be trusted, so only known pads use them.
    const bool padDpadVertical = pad < 4;
    WalkInput w;
    w.right = in.held(Key::right) || in.held(Key::d) || sx > 0 ||
              in.padHeld(pad, PadButton::padRight) || shell::ZQ_checkHatR(world);
    w.left = in.held(Key::left) || in.held(Key::a) || sx < 0 ||
             in.padHeld(pad, PadButton::padLeft) || shell::ZQ_checkHatL(world);
    w.up = in.held(Key::up) || in.held(Key::w) || sy < 0 || shell::ZQ_checkHatU(world) ||
           (padDpadVertical && in.padHeld(pad, PadButton::padUp));
    w.down = in.held(Key::down) || in.held(Key::s) || sy > 0 || shell::ZQ_checkHatD(world) ||
             (padDpadVertical && in.padHeld(pad, PadButton::padDown));
    w.cross = crossHeld(world);
    return w;
}

bool crossHeld(const engine::World& world) {
    const auto& g = shell::globals(world);
    return world.input().held(Key::space) || world.input().padHeld(g.GPSLOT, g.GP_cross);
}
bool crossPressed(const engine::World& world) {
    const auto& g = shell::globals(world);
    return world.input().pressed(Key::space) || world.input().padPressed(g.GPSLOT, g.GP_cross);
}
bool crossReleased(const engine::World& world) {
    const auto& g = shell::globals(world);
    return world.input().released(Key::space) || world.input().padReleased(g.GPSLOT, g.GP_cross);
}

namespace {

/// Two held directions turn a facing that no longer fits the pair; one that fits stays.
struct TurnRule {
    bool WalkInput::*a;
    bool WalkInput::*b;
    engine::SpriteId Facings::*fromA; ///< this facing turns to the pair's first direction
    engine::SpriteId Facings::*toA;
    engine::SpriteId Facings::*fromB; ///< and this one to its second
    engine::SpriteId Facings::*toB;
};
constexpr TurnRule turnRules[] = {
    {&WalkInput::up, &WalkInput::right, &Facings::down, &Facings::up, &Facings::left,
     &Facings::right},
    {&WalkInput::up, &WalkInput::left, &Facings::down, &Facings::up, &Facings::right,
     &Facings::left},
    {&WalkInput::down, &WalkInput::right, &Facings::up, &Facings::down, &Facings::left,
     &Facings::right},
    {&WalkInput::down, &WalkInput::left, &Facings::up, &Facings::down, &Facings::right,
     &Facings::left},
};

// Needs input that does not cancel out: with dx and dy both 0 it would still answer 270. Up and
// right held give dx 1 and dy 1, hence 45.
double headingOf(const WalkInput& in) {
    const int dx = in.right - in.left, dy = in.up - in.down;
    if (dx > 0) return dy > 0 ? 45 : dy < 0 ? 315 : 0;
    if (dx < 0) return dy > 0 ? 135 : dy < 0 ? 225 : 180;
    return dy > 0 ? 90 : 270;
}

} // namespace

void Walker::walk(engine::Instance& self, const Facings& f, bool posing) {
    // A player who may not move returns before any input is read, so his facing, sprite and Key_
    // fields stay as the last walking step left them.
    if (!canmove) {
        self.setSpeed(0);
        moving = 0;
        return;
    }
    const WalkInput in = readWalkInput(self.world());
    Key_Up = in.up, Key_Down = in.down, Key_Left = in.left, Key_Right = in.right;
    Key_Cross = in.cross;
    moving = in.count();

    // Any opposed pair stops him, even beside a third key: up, down and right together stand
    // still, though headingOf() would give 0.
    const bool opposed = (in.up && in.down) || (in.left && in.right);
    if (moving > 0 && !opposed)
        self.setMotion(walkspeed, headingOf(in));
    else
        self.setSpeed(0);

    // While the cross is held lastdir is left alone, so a player who does not pose can walk one
    // way and go on facing another.
    if (!in.cross) {
        if (moving <= 1) {
            if (in.up) lastdir = f.up;
            if (in.down) lastdir = f.down;
            if (in.left) lastdir = f.left;
            if (in.right) lastdir = f.right;
        } else {
            for (const TurnRule& r : turnRules) {
                if (!(in.*r.a && in.*r.b)) continue;
                if (lastdir == f.*r.fromA)
                    lastdir = f.*r.toA;
                else if (lastdir == f.*r.fromB)
                    lastdir = f.*r.toB;
                // Only the first pair held counts. With up, left and right held and the facing
                // left, the first rule turns it right; without the break the second would turn it
                // back to left.
                break;
            }
        }
        self.sprite = lastdir;
    } else if (posing) {
        self.sprite = f.cross;
        // Cancels the motion set above, which also keeps the walk counter below from advancing the
        // pose's frame.
        self.setSpeed(0);
        self.frame = f.poseFrame(lastdir);
    }

    // With cyclelim 4 the frame moves on in every fourth moving step; standing still keeps the
    // count reached so far.
    if (self.speed() > 0 && ++animCycle >= cyclelim) {
        self.frame += 1;
        animCycle = 0;
    }
}

void Walker::stopAtWalls(engine::Instance& self, engine::Type walls,
                         void (*blocked)(engine::Instance&)) {
    auto& w = self.world();
    // Each axis is tried from the unmoved position, so a wall to the side leaves the vertical
    // speed alone. In a corner both tests can hit, and `blocked` then runs twice.
    if (w.placeMeeting(self, self.x + self.hspeed(), self.y, walls)) {
        self.setHspeed(0);
        if (blocked) blocked(self);
    }
    if (w.placeMeeting(self, self.x, self.y + self.vspeed(), walls)) {
        self.setVspeed(0);
        if (blocked) blocked(self);
    }
}

} // namespace kit
