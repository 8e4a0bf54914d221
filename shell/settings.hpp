#pragma once
// The eleven user settings, their file, and the display layout that every room sets up: the
// border view and the game view, by view mode, and the window size.

#include "shell/line_file.hpp"
#include "shell/state.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"

#include <span>
#include <string_view>

namespace shell {

inline constexpr std::string_view settingsFile = "ZQconfigs.csv";
std::span<const Field<Settings>> settingsFields();

/// Reads the settings (the defaults for a missing file or a value that does not read or lies
/// out of range) and puts them into effect.
void ZQ_loadConfigs(engine::World& world);
void ZQ_writeConfigs(engine::World& world);
void ZQ_setDefaultConfigs(engine::World& world);
/// Puts the settings into effect: volume, scanlines, filter, views, border, window, dead zone.
void ZQ_setConfigs(engine::World& world);
/// Lays out the border view and the game view of the current view mode.
void views(engine::World& world);
/// Sizes the window from the window scale, in the game's near-16:9 shape.
void scaleWindow(engine::World& world);

/// An entry of the filter list, as the settings file indexes it.
struct FilterEntry {
    engine::Type type;
    int nameLine = 0; ///< the interface text line of its name
    int Unlocks::*unlock = nullptr;
};
inline constexpr int filterCount = 8;
inline constexpr int noFilter = 7;
/// The filter list, 0 to 7; entry 7 is `nobody`.
std::span<const FilterEntry> filterList();
bool filterAvailable(const engine::World& world, int index);
/// Removes the active filter and shows the one at `index` (none for 7), without choosing it.
void showFilter(engine::World& world, int index);

/// An entry of the border list: the border object's frame of the same number.
struct BorderEntry {
    int nameLine = 0; ///< the interface text line of its name
    int Unlocks::*unlock = nullptr;
};
inline constexpr int borderCount = 14;
std::span<const BorderEntry> borderList();
bool borderAvailable(const engine::World& world, int index);

} // namespace shell
