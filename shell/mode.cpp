/*
 * Keeps the game's list of modes and searches it in order; the span owns nothing, so the array
 * passed to setModes must outlive every lookup.
 */
#include "shell/mode.hpp"

namespace shell {

namespace {
std::span<const Mode> listed;
} // namespace

std::span<const Mode> modes() { return listed; }
void setModes(std::span<const Mode> list) { listed = list; }

const Mode* playingMode(const engine::World& world) {
    for (const Mode& m : listed)
        if (m.player.valid() && world.exists(m.player)) return &m;
    return nullptr;
}

const Mode* listedMode(std::string_view prefix) {
    for (const Mode& m : listed)
        if (m.prefix == prefix) return &m;
    return nullptr;
}

} // namespace shell
