#pragma once
// What the player knows how to do, whatever the goal: work a menu, walk somewhere over the real
// walls, turn, and raise the cross.

#include "tools/route/route.hpp"

#include "kit/walker.hpp"
#include "kit/warp.hpp"

#include "engine/object.hpp"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace route {

/// An open note reader: read it to the end a line at a time, then confirm to close it. True
/// when a reader was open and took the step.
bool readOpenNote(Run& run);

/// Moves a menu's cursor one row at a time toward `target` and confirms there. Rows that need
/// a second confirm get it, since the confirm is pressed again in a later step.
void chooseRow(Run& run, int cursor, int target);

enum class Facing { down, up, right, left };

/// The body the player steers, as the picture shows it: his walking sprite (or his pose with the
/// cross, whose frame tells the way he faces), where it stands, its box, how fast he has seen it
/// walk, and whether it answered when he last pressed to walk.
struct Body {
    bool seen = false;
    double x = 0, y = 0;
    Facing facing = Facing::down;
    engine::Instance::Bounds box{-8, -8, 8, 8}; ///< round (x, y)
    double pace = 10;
    bool canMove = false;
    explicit operator bool() const { return seen; }
};
/// Reads his body off the last picture, by the sprites of his facings; `walls` are those he walks
/// against, which tell a press into a wall from a body held still.
Body body(Run& run, const kit::Facings& facings, engine::Type walls);

/// The body of a thing as its picture shows it, as a box round its position.
engine::Instance::Bounds bodyOf(const Run& run, engine::SpriteId sprite);
/// His own body, as a box round his position.
inline engine::Instance::Bounds bodyOf(const Body& who) { return who.box; }

/// The things the picture shows drawn with `sprite`, each as a zone of its body round where it
/// stands, with the frame it shows: what he walks to when he means that thing.
std::vector<Map::Zone> drawn(const Run& run, engine::SpriteId sprite);

/// Holds the way toward a point: one or two direction controls.
void holdToward(Run& run, double dx, double dy, double slack = 5);

/// A body's box at (x, y) meets what he keeps clear of while walking: the ways out he does not
/// mean to take (`Run::avoid`, as the map shows them) and the floor of `Run::keepOff`.
bool keptClear(Run& run, const engine::Instance::Bounds& body, double x, double y);

/// Walks toward a point over the walls of type `walls`, searching a way round them; true once
/// he stands within `near` px of it.
bool walkTo(Run& run, const Body& who, engine::Type walls, double x, double y, double near = 8);

/// Walks into one of the things the picture shows drawn as `thing`, its picture's box where it
/// stands: to the nearest point of it where he can stand. False while it is still on the way (or
/// none is there). In the dark, with none in sight, he goes to where he last saw one, or
/// searches the room for one.
bool walkInto(Run& run, const Body& who, engine::Type walls, engine::SpriteId thing);
/// Walks into one of `targets` as the other does, with no memory of them.
bool walkInto(Run& run, const Body& who, engine::Type walls, const std::vector<Map::Zone>& targets);

/// Walks off the picture over a side of the room, where the floor runs out to its edge: the
/// way out there, found as a player finds it, by trying each stretch of open floor along it.
bool walkOff(Run& run, const Body& who, engine::Type walls, kit::Side side);

/// A way on out of a room as its picture shows it (a doorway, a flight of stairs, a porch):
/// the spot on the floor before it, and the way he walks on through it from there.
struct DrawnWay {
    double x = 0, y = 0;
    kit::Side side = kit::Side::up;
    double halfWidth = 120; ///< how far it reaches each way of the spot: a doorway's, or a door's
};

/// Walks to the spot before a way the picture shows and on through it, kept in line with it.
void walkThrough(Run& run, const Body& who, engine::Type walls, DrawnWay way);

/// The floor beyond the spot before a drawn way: he keeps clear of it (in `Run::keepOff`)
/// while he does not mean to take that way.
engine::Instance::Bounds pastTheWay(DrawnWay way);

/// Looks for one of `things` in the dark as a player with a light does: from each of `spots` in
/// turn he turns the light through the four ways, a while each, until the picture shows it.
/// Answers it as last seen (kept in `memory.look`); none while he has not seen it yet.
std::optional<Sight::Sprite> lookFor(Run& run, const Body& who, engine::Type walls,
                                     std::span<const engine::SpriteId> things,
                                     std::span<const std::pair<double, double>> spots);

/// Walks a dark room round, its middle and then its quarters, turning his light about at each
/// (kept in `memory.look`): how a player finds what the dark hides from him.
void searchTheDark(Run& run, const Body& who, engine::Type walls);

/// Turns his light about where he stands, a while each way: up, right, down, left (kept in
/// `memory.look`). True on the step it has come all the way round.
bool turnTheLight(Run& run, const Body& who);

/// The way his body faces on the picture.
inline Facing facingOf(const Body& who, const kit::Facings&) { return who.facing; }
/// The facing that looks from (x, y) at (tx, ty).
Facing facingToward(double x, double y, double tx, double ty);

/// The facing to meet something at (tx, ty) with: the one he has while it looks that way well
/// enough, so that a thing on the diagonal does not make him turn, step and turn again.
Facing facingAt(const Body& who, const kit::Facings& facings, double tx, double ty);

/// The control that walks, and so turns, him toward a facing.
Control controlOf(Facing f);
/// The control that walks him over a side of the room.
Control sideControl(kit::Side side);

/// The way to face her post in a girl's ring: 1 above him, 2 right, 3 below, 4 left.
Facing postFacing(int pos);

/// Turns to a facing (with the cross down, since a raised cross holds the pose), then raises
/// the cross and keeps it up; lowers and raises it again when the game has put its light out.
void crossToward(Run& run, const Body& who, const kit::Facings& facings, Facing want, bool lightOn);

} // namespace route
