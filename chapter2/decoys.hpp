#pragma once
// The detours of chapter 2's fields. Off the trail and the cemetery the corn goes on for ever:
// a side that leads off the way goes into one of four rooms of more of the same (the lost
// rooms), whose every side leads back where John left the way, on the side he walks out of;
// a few lead deeper in. And the cemetery's north-west corner, A1, is a maze in one room: its
// right, top and left sides lead back into it, and only right, top, left, top, in a row, lets
// the demon of the maze loose there.

#include "kit/warp.hpp"

#include "engine/world.hpp"

namespace chapter2 {

using Side = kit::Side;

/// Into a lost room: remembers the room being left (`CH2_LASTROOM`); the first one, lost_a,
/// also stops the pad shaking unless it is entered by a top side; the child comes along into
/// lost_b and lost_corn.
void intoDecoy(kit::Crossing& c);
/// Out of a lost room: back where the detour began.
engine::RoomId backFromDecoy(kit::Crossing& c);

/// lost_a's exceptions: its top side leads deeper in when the detour began in the cemetery's
/// false B1, its bottom side when it began at the gates; its sides keep John off the gates'
/// wall (y at least 150) and out of B1's bottom strip (y at most 975).
engine::RoomId lostAUp(kit::Crossing& c);
engine::RoomId lostADown(kit::Crossing& c);
void lostASides(kit::Crossing& c);
/// lost_b's: its top side leads deeper in from the church's grounds, and its sides keep John
/// above y 954 (a y past 975 becomes 954); the child comes along every way.
engine::RoomId lostBUp(kit::Crossing& c);
void lostBSides(kit::Crossing& c);

/// How far a side return keeps John from the edges of the room he returns to.
inline constexpr double gatesWallFoot = 150, falseB1Floor = 975, churchGroundsLimit = 975,
                        churchGroundsFloor = 954;

/// The order that solves the maze, and what one crossing of A1 makes of the count: a crossing
/// in the order moves it on, any other starts it over; the last one solves the maze.
inline constexpr Side mazeOrder[] = {Side::right, Side::up, Side::left, Side::up};
struct MazeStep {
    int path = 0;
    bool solved = false;
};
MazeStep mazeAfter(int path, Side side);
/// A1's right, top and left sides: the count moves on while the maze stands unsolved.
void mazeCrossing(kit::Crossing& c);
/// A1's bottom side, down to A2: every attempt starts over.
void mazeLeft(kit::Crossing& c);

} // namespace chapter2
