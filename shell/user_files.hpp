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
/// Why a file that stands there reads as nothing, for the log: a file the player may not read,
/// or a folder (or anything else that is no file) in its place. Either is left as it is.
std::string whyUnread(engine::World& world, std::string_view file);
/// Logs what was wrong with a file, one line each.
void logProblems(engine::World& world, std::string_view file, const ReadReport& report);
/// The most of a damaged file that its copy keeps: more than any file the game writes holds (a
/// chapter's save is a few kilobytes), so the copy never costs more than the file it keeps, and
/// a file swollen past all reason does not cost the folder its size a second time.
inline constexpr std::size_t damagedCopyLimit = 64 * 1024;
/// Keeps a damaged file beside itself ("ZQSP.csv.damaged") before anything overwrites it: the
/// whole file, or its first `damagedCopyLimit` bytes when it is longer.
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
        world.log(std::string(file) + ": " + whyUnread(world, file));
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
