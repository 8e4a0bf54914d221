#pragma once
// The goals of chapter 2's storm tunnels: the way down to the watcher's pipe and the watcher met
// twice, once by a player who moves and once by one who stands still.

#include "tools/route/route.hpp"

#include <string>
#include <vector>

namespace route {

/// The save made at the drain's mouth on the first way in.
std::string chapter2TunnelSave();
/// From wherever he is between the drain's mouth and the watcher's pipe, on to the pipe.
Goal downToTheWatcher(const std::string& name);
/// He walks on while the watcher looks, dies for it, and continues from the save.
Goal moveBeforeTheWatcher();
/// He stands without a key or the cross from the watcher's first look until it has gone.
Goal keepStillForTheWatcher();
/// Up into the pipe with the fallen roof, where the game saves.
Goal climbToTheOpenPipe();
/// Out of it and back, to see that it saves no more.
Goal backToTheOpenPipe();
/// On the first way down, the four warnings on the wall read one after another.
Goal readTheWarnings();
/// From the fallen roof up the three pipes into the second section.
Goal climbToTheSecondSection();
/// Down the dark pipes with no light, to the thrall's knife, and on from the save.
Goal intoTheDarkWithoutTheTorch();
/// Down to the cistern, the torch taken, and the tunnel demon fought in the dark to its end.
Goal beatTheTunnelDemon();
/// Back up and on by the lit pipes to the sanctum's first room.
Goal upToTheSanctum();
/// The torch held, the demon down, the fifth pipe's thrall run off, one death: empty when so.
std::string tunnelsCrossed(const Judge& judge);

/// The watcher passed after one death to it, and the fallen roof saved once: empty when so.
std::string watcherPassedOnce(const Judge& judge);

} // namespace route
