#pragma once
// The death road of every mode: a kill object stands in for the player while the pad shakes,
// then the death room counts the death and waits for a confirm that reloads the last save.
// A mode's kill objects are rows of KillRules; its death room's continue object calls
// countDeath once and continueFromDeath every step.

#include "engine/object.hpp"
#include "engine/world.hpp"

#include <cmath>

namespace kit {

/// How a kill object ends. Every one waits `steps` and shakes the pad along cos(0.15 t) for
/// its first 15 steps.
struct KillRules {
    engine::RoomId deathRoom;
    int steps = 45;
    bool clearsInput = true;
    /// After the curve, the pad is told 0 every step (else nothing until the end).
    bool quietsEveryStep = true;
};

/// The rumble curve of a kill object's step t (0 to 14).
inline double killRumble(int t) { return std::cos(0.15 * t); }
inline constexpr int killRumbleSteps = 15;

/// The counter of a kill object: call start() at its creation and step() every step; step()
/// answers true in the step in which it goes to the death room.
struct KillClock {
    int t = 0;
    int age = 0;
    void start(engine::World& world);
    bool step(engine::World& world, const KillRules& rules);
};

/// The death is counted in the profile's statistics and achievements.
void countDeath(engine::World& world);
/// In a marathon a death ends the streak and adds a knock-out; the endings file is written.
void marathonDeath(engine::World& world);
/// A confirm in the death room (Space, Enter, Start or the pad's confirm): stops all sound,
/// clears input and reloads; a save that cannot be read hands back to the hub. True when the
/// confirm came.
bool continueFromDeath(engine::World& world, bool (*loadSave)(engine::World&));

} // namespace kit
