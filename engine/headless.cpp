/*
 * Gives the engine files, stats and a display kept in plain memory, with a log on stderr, so it
 * can run without a window. The Services built at the end only point at the pack and at the
 * members of Outside, so both must outlive their use.
 */
#include "engine/headless.hpp"

#include <algorithm>
#include <cstdio>

namespace engine::headless {

std::optional<std::string> MemoryFiles::read(std::string_view path) {
    if (unreadable.contains(path)) return std::nullopt;
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

bool MemoryFiles::write(std::string_view path, std::string_view bytes) {
    if (failWrites || unreadable.contains(path)) return false;
    files[std::string(path)] = std::string(bytes);
    return true;
}

bool MemoryFiles::exists(std::string_view path) { return files.contains(path); }

// Unlike exists, this also counts a path listed only in unreadable, one that read and write both
// refuse.
bool MemoryFiles::occupied(std::string_view path) {
    return files.contains(path) || unreadable.contains(path);
}

bool MemoryFiles::remove(std::string_view path) {
    const auto it = files.find(path);
    if (it == files.end()) return false;
    files.erase(it);
    return true;
}

std::string MemoryFiles::where(std::string_view path) { return "memory:" + std::string(path); }

std::int64_t MemoryStorefront::stat(std::string_view id) {
    const auto it = stats.find(id);
    // An id that was never set reads as 0, and asking does not add it.
    return it == stats.end() ? 0 : it->second;
}

void MemoryStorefront::setStat(std::string_view id, std::int64_t value) {
    stats[std::string(id)] = value;
}

void HeadlessDisplay::setWindowSize(int w, int h) {
    // Full screen ignores the request, so the earlier size is kept.
    if (full) return;
    width = w;
    height = h;
}

void HeadlessDisplay::rumble(int slot, double strength) {
    motors[slot] = std::clamp(strength, 0.0, 1.0);
}

void StderrLog::line(std::string_view text) {
    // The length is passed along because a string_view need not end in a zero byte.
    if (!quiet) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

Services Outside::services(ReadFiles& pack, std::uint64_t seed) {
    Services s;
    s.pack = &pack;
    s.user = &user;
    s.clock = &clock;
    s.store = &store;
    s.log = &log;
    s.display = &display;
    s.seed = seed;
    return s;
}

} // namespace engine::headless
