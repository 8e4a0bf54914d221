#include "chapter2/state.hpp"
#include "engine/assets.hpp"

#include "chapter2/john.hpp"
#include "chapter2/overlays.hpp"

#include "kit/player.hpp"

#include "shell/state.hpp"
#include "shell/user_files.hpp"

#include <array>

namespace chapter2 {

namespace {

constexpr auto saveLayout = VORSA_LINE_TABLE(CH2Save, CH2_SAVE_LINES);
static_assert(saveLayout.size() == saveLines);

const kit::SaveFile<CH2Save> save{saveLayout, "rm_CH2_"};

/// The chapter's sounds by the numbers its save and the hub's loading room know them by.
struct AudioGroupRow {
    int number;
    std::string_view name;
};
constexpr std::array audioGroups{
    AudioGroupRow{8, "CH2"},         AudioGroupRow{5, "CH2_cemetery"},
    AudioGroupRow{6, "CH2_church"},  AudioGroupRow{7, "CH2_tunnels"},
    AudioGroupRow{4, "CH2_sanctum"}, AudioGroupRow{9, "CH2_home"},
};

} // namespace

std::string_view currentSaveFile(const engine::World& world) {
    return shell::globals(world).endings.SP_MARATHON == 1 ? marathonFile : saveFile;
}

std::string_view audioGroupNamed(int number) {
    for (const auto& row : audioGroups)
        if (row.number == number) return row.name;
    return {};
}

void CH2_initGlobals(engine::World& world) {
    CH2State& s = ch2(world);
    CH2State fresh;
    // The starter sets the mode and the speed.
    fresh.CH2_GAMEMODE = s.CH2_GAMEMODE;
    fresh.CH2_TURBO = s.CH2_TURBO;
    s = fresh;
}

std::string saveText(const CH2Save& s) { return save.text(s); }

std::optional<CH2Save> parseSave(const engine::World& world, std::string_view text,
                                 std::vector<std::string>& problems) {
    return save.parse(world, text, problems);
}

void CH2_writeSave(engine::World& world, bool drawIcon) {
    const bool kept =
        save.write(world, currentSaveFile(world), ch2(world), world.first<CH2_john>());
    // The icon says that the save is on disk.
    if (kept && drawIcon) world.create<CH2_saving>(84, 996);
}

bool CH2_loadSave(engine::World& world) {
    world.sound().stopAll();
    const auto read = save.read(world, currentSaveFile(world));
    if (!read) {
        world.log("The chapter 2 save cannot be read; it is left as it is.");
        return false;
    }
    ch2(world) = *read;

    world.goTo(engine::RoomId(world.assets().roomNamed(read->room)->name));
    CH2_john* john = world.first<CH2_john>();
    if (!john) john = &world.create<CH2_john>(-100, -100, 0);
    if (!world.exists<CH2_holy>()) world.create<CH2_holy>(0, 0, 0);
    john->x = read->playerX;
    john->y = read->playerY;
    // Loading leaves the cross unlit, though making the aura set it fresh.
    kit::lowerCross(world);
    return true;
}

} // namespace chapter2
