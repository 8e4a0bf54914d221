/*
 * Reaches the user's files through the platform's service, and treats a missing service like a
 * missing file: reads give nothing, writes and questions give false. loadLineFile in the header
 * joins these steps: it reads, uses userFileOccupied to tell absent from unreadable, and logs and
 * copies a damaged file.
 */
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

// Meant for after a failed read of an occupied path: it does not check that anything stands there.
std::string whyUnread(engine::World& world, std::string_view file) {
    if (userFileExists(world, file)) return "it is there but cannot be read; it is left as it is";
    return "something that is no file stands in its place (a folder?); it is left as it is";
}

void logProblems(engine::World& world, std::string_view file, const ReadReport& report) {
    for (const auto& p : report.problems) world.log(std::string(file) + ": " + p);
}

void keepDamagedCopy(engine::World& world, std::string_view file, std::string_view text) {
    const std::string copy = std::string(file) + ".damaged";
    // A file of exactly 65536 bytes is kept whole and not reported as cut.
    const bool cut = text.size() > damagedCopyLimit;
    // Logged after a successful write, so the log does not promise a copy that was not made.
    if (writeUserFile(world, copy, text.substr(0, damagedCopyLimit)))
        world.log(std::string(file) + " was damaged; the old file is kept as " + copy +
                  (cut ? " (its first " + std::to_string(damagedCopyLimit) + " of " +
                             std::to_string(text.size()) + " bytes)"
                       : std::string()));
}

} // namespace shell
