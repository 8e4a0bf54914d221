#pragma once
// The settings, progress and save files of the user's folder, read and written through the
// lineFile tables. Every write goes through the platform's safe replace: a temporary file,
// flushed, then renamed over the old one.

#include "shell/line_file.hpp"

#include "engine/world.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace shell {

std::optional<std::string> readUserFile(engine::World& world, std::string_view file);
bool writeUserFile(engine::World& world, std::string_view file, std::string_view text);
bool userFileExists(engine::World& world, std::string_view file);
/// Something stands at the path, readable or not: a file the player may not read, or a folder.
bool userFileOccupied(engine::World& world, std::string_view file);
/// Logs what was wrong with a file, one line each.
void logProblems(engine::World& world, std::string_view file, const ReadReport& report);
/// Keeps a damaged file beside itself ("ZQSP.csv.damaged") before anything overwrites it.
void keepDamagedCopy(engine::World& world, std::string_view file, std::string_view text);

enum class Loaded { whole, missing, damaged, unreadable };

/// Reads a file into a fresh struct of start values and commits it. A missing file, or one that
/// stands there but cannot be read (logged), leaves `into` alone. A damaged one keeps every
/// value that reads, gives the rest their start values, is logged, and is kept beside the file.
template <class S>
Loaded loadLineFile(engine::World& world, std::string_view file, std::span<const Field<S>> fields,
                    S& into) {
    const auto text = readUserFile(world, file);
    if (!text && userFileOccupied(world, file)) {
        world.log(std::string(file) + " is there but cannot be read; it is left as it is");
        return Loaded::unreadable;
    }
    if (!text) return Loaded::missing;
    S fresh{};
    const auto report = readLines(*text, fields, fresh);
    into = fresh;
    if (!report.damaged()) return Loaded::whole;
    logProblems(world, file, report);
    keepDamagedCopy(world, file, *text);
    return Loaded::damaged;
}

template <class S>
bool writeLineFile(engine::World& world, std::string_view file, std::span<const Field<S>> fields,
                   const S& values) {
    return writeUserFile(world, file, writeLines(values, fields));
}

} // namespace shell
