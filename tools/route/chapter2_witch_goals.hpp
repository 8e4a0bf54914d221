#pragma once
// The goals of the witch's fight in chapter 2: her three battles from the save made at her
// chamber's door, and a death by her hand with the continue from that save.

#include "tools/route/route.hpp"

#include <string>
#include <vector>

namespace route {

/// The save made as John comes into her chamber, Garcia alive or dead.
std::string savedBeforeTheWitch(bool garciaLives);
/// From her chamber, once continued there: her waking, the three battles, her end, home.
std::vector<Goal> witchBattles();
/// The save made at the foot of her hall, before she has shown herself.
std::string savedInHerHall();
/// Up her hall: her greeting, Garcia's first words, the coop and his second, her arch.
std::vector<Goal> throughHerHall();
/// Waking her and walking into her; then the continue brings him back to her door.
std::vector<Goal> deathByTheWitch();

} // namespace route
