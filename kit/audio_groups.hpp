#pragma once
// A mode's sounds in groups that its save and the hub's loading room know by number, and the
// file a mode's save goes to: the marathon's while one runs.

#include "engine/world.hpp"

#include <span>
#include <string_view>

namespace kit {

/// One group of a mode's sounds, by the number its save holds.
struct AudioGroupRow {
    int number;
    std::string_view name;
};
/// The name of a number's group; empty for a number that names none.
std::string_view groupNamed(std::span<const AudioGroupRow> groups, int number);

/// The marathon keeps one file for every chapter it passes through.
inline constexpr std::string_view marathonSave = "sav_MM.csv";
/// The file of the play: the marathon's while one runs, else the mode's own.
std::string_view saveFileNow(const engine::World& world, std::string_view own);

} // namespace kit
