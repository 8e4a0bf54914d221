#include "shell/user_files.hpp"

namespace shell {

std::optional<std::string> readUserFile(engine::World& world, std::string_view file) {
    auto* user = world.services().user;
    if (!user || !user->exists(file)) return std::nullopt;
    return user->read(file);
}

bool writeUserFile(engine::World& world, std::string_view file, std::string_view text) {
    auto* user = world.services().user;
    return user && user->write(file, text);
}

bool userFileExists(engine::World& world, std::string_view file) {
    auto* user = world.services().user;
    return user && user->exists(file);
}

bool userFileOccupied(engine::World& world, std::string_view file) {
    auto* user = world.services().user;
    return user && user->occupied(file);
}

void logProblems(engine::World& world, std::string_view file, const ReadReport& report) {
    for (const auto& p : report.problems) world.log(std::string(file) + ": " + p);
}

void keepDamagedCopy(engine::World& world, std::string_view file, std::string_view text) {
    const std::string copy = std::string(file) + ".damaged";
    if (writeUserFile(world, copy, text))
        world.log(std::string(file) + " was damaged; the old file is kept as " + copy);
}

} // namespace shell
