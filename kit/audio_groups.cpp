/*
 * Finds a sound group's name, the first row with the number winning, and picks the save file by
 * the marathon flag.
 */
#include "kit/audio_groups.hpp"

#include "shell/state.hpp"

namespace kit {

std::string_view groupNamed(std::span<const AudioGroupRow> groups, int number) {
    for (const auto& row : groups)
        if (row.number == number) return row.name;
    return {};
}

std::string_view saveFileNow(const engine::World& world, std::string_view own) {
    return shell::globals(world).endings.SP_MARATHON == 1 ? marathonSave : own;
}

} // namespace kit
