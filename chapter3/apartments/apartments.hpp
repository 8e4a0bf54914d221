#pragma once
// The Harrow Building on John's second day: what the building's rooms share, for every file of
// the area. Ten floors, each a hall with the lift at its top (rm_1F ... rm_10F), its A corridor
// to the left (rm_1A ...) and its B corridor to the right (rm_1B ...); the left stairwell
// beyond the A corridors, the right stairwell beyond the B corridors; the stairs down from rm_1A
// to the basement's three rooms (rm_B1a, rm_B1b, rm_B1c, left to right); the street before the
// front door (rm_APText) and the two dark rooms the first way in passes (rm_start,
// rm_initSave).
//
// Every common room is one screen, 1296 x 1080. The places where one room meets the next are
// fixed here, so that a room of the flats or of the lift lines up with the corridors:
//
// - A flat's front door is a recess in its corridor's top wall, x 540 to 756, whose way in lies
//   at its back (y 135 to 171). John comes out of a flat at y 216 in the recess, with his x
//   kept: a flat's way out must lie within x 581 to 715, so that he stands inside the recess
//   whatever part of it he walked through. He goes in at y 864 of the flat (the room's height
//   less 216) with his x kept, anywhere from 554 to 729.
// - rm_10A's maintenance door is such a recess at x 675 to 891.
// - A hall's lift door is a recess at x 540 to 756 at the top; out of the cabin John stands
//   at (648, 350).
// - Halls and corridors meet along the whole floor, y 270 to 1012.
// - A corridor meets its stairwell through one of two openings: the upper landing's (y 378
//   to 594) or the lower landing's (y 661 to 931); the stairwells' landings lie either side of
//   y 623 and take him to the floor of the landing he leaves by.
//
// What the building does as its rooms start is one
// table of this area; a room of the flats or the lift whose start code is its own calls
// `buildingRoomRules` first.

#include "shell/hooks.hpp"

#include "engine/asset_id.hpp"
#include "engine/world.hpp"

namespace kit {
struct Crossing;
}

namespace chapter3 {

// ---- Where the rooms meet ----------------------------------------------------------------

/// A flat's front door: the recess in the corridor's top wall.
inline constexpr double flatDoorLeft = 540, flatDoorRight = 756;
/// Where John stands in the corridor as he comes out of a flat.
inline constexpr double outOfAFlatY = 216;
/// The maintenance door's recess in rm_10A.
inline constexpr double maintDoorLeft = 675, maintDoorRight = 891;
/// The lift's door at the top of every hall, and where John stands as he comes out of it.
inline constexpr double liftDoorLeft = 540, liftDoorRight = 756;
inline constexpr double outOfTheLiftX = 648, outOfTheLiftY = 350;
/// The floor of the halls and corridors, from the foot of the top wall to the bottom wall.
inline constexpr double floorTop = 270, floorBottom = 1012.5;
/// The two landings of a stairwell: the upper floor's above the split, the lower floor's
/// below it.
inline constexpr double upperLandingTop = 378, upperLandingBottom = 594;
inline constexpr double lowerLandingTop = 661.5, lowerLandingBottom = 931.5;
inline constexpr double landingSplit = 623;

// ---- The music ---------------------------------------------------------------------------

/// The building's four stems start together and stay in step; stem a is always heard, b
/// opens with the key saved in 3B, c with the seal, d with the maintenance door.
/// Plain: each stem that is not playing starts, looped.
void stemsPlain(engine::World& world);
/// As plain, but a stem still locked is silenced before it starts; an open one keeps its gain.
void stemsSilencingLocked(engine::World& world);
/// As silencing, but an open stem fades up to full over five seconds.
void stemsFadingIn(engine::World& world);
/// Every stem stops (stepping into the lift, whose own tune plays).
void stemsStop(engine::World& world);
/// The chapter's sad theme plays: while it does, no room starts the stems.
bool sadThemePlays(const engine::World& world);

// ---- The rooms as they start --------------------------------------------------------------

/// The building's rule for the room being entered: the screen laid out, the pause menu made
/// (not in the two dark entry rooms), and the room's music, saves and barriers. A room with no
/// row of its own is only laid out and given its pause menu.
void buildingRoomRules(engine::World& world);

/// The building's lamps as its lights are: while they are out, the room's picture shows its
/// "dark" frame, where it has one, with every lamp in it dead. As the room starts and as the
/// lights go and come back.
void lampsAsTheLightsAre(engine::World& world);

/// What the dark brings to the building's rooms and ways; the dark fills it. Left empty, the
/// building has no darkness of the camera, no death in the basement's dark and no crawler.
struct BuildingDarkness {
    /// The camera's darkness made ready for a shot as John comes in with the camera and
    /// without the cross in the dark (its count set so that the next shot works at once).
    void (*cameraReady)(engine::World& world) = nullptr;
    /// The camera's darkness lies over the room.
    bool (*cameraDarkness)(const engine::World& world) = nullptr;
    /// rm_B1a's darkness that kills John when he lingers there without the camera.
    void (*deathInTheDark)(engine::World& world) = nullptr;
    /// The countdown of that darkness stopped as John leaves rm_B1a or rm_stairsR.
    void (*leavingTheDark)(engine::World& world) = nullptr;
    /// The basement's crawler come in behind John, at (x, y).
    void (*crawlerBehind)(engine::World& world, double x, double y) = nullptr;
    /// rm_B1b's crawler is there and on its attack.
    bool (*crawlerChasing)(const engine::World& world) = nullptr;
};
shell::Hook<BuildingDarkness>& buildingDarkness();

/// The lift, as its doors at the top of every hall open onto it; the lift fills it. Left
/// empty, the lift's doors stay shut.
struct LiftDoors {
    /// The cabin.
    engine::RoomId cabin{};
    /// What stepping in from a hall does, besides the way there.
    void (*in)(kit::Crossing& crossing) = nullptr;
    /// The lift's tune set back to its own pitch as the building's music first starts.
    void (*atRest)(engine::World& world) = nullptr;
};
shell::Hook<LiftDoors>& liftDoors();

} // namespace chapter3
