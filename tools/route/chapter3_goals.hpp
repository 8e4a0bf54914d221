#pragma once
// The routes of chapter 3, played from power-on as a person plays them.

#include "tools/route/route.hpp"

#include "chapter3/core/state.hpp"

#include <vector>

namespace route {

/// Chapter 3's routes; `fromPowerOn` is the way from power-on to the main menu.
std::vector<Route> chapter3Routes(const std::vector<Goal>& fromPowerOn);
/// The routes of John's house, from the save of the first morning's card.
std::vector<Route> houseRoutes(const std::vector<Goal>& fromPowerOn);
/// The night of the rite, from the save written as John comes into the cleared room, to his
/// bedroom on October 29.
std::vector<Route> ritualNightRoutes(const std::vector<Goal>& fromPowerOn);
/// The first morning from the waking in John's bed: the card, his bedroom with the cross, the
/// way out to the car, "Leave?" No and then Yes, the drive and the clinic's street.
std::vector<Goal> morningFromTheWaking();
/// A chapter-3 save with the first flashback behind John, at the chapter's first speed; the
/// route says where it was made.
chapter3::CH3Save afterTheFirstFlashback();
/// The drive was taken once and the clinic's sounds are the day's.
std::string droveToTheClinic(const Judge& judge);

} // namespace route
