/*
 * Turns chapter 1's live state into save text and back. One line table, built from CH1_SAVE_LINES,
 * serves writing, reading and parsing, so the three agree on the order of lines. SP_MARATHON picks
 * the file at each call. Loading reads into a copy first, then replaces the live state, then
 * restores the place.
 */
#include "chapter1/state.hpp"
#include "engine/assets.hpp"

#include "chapter1/john.hpp"
#include "chapter1/overlays.hpp"

#include "kit/player.hpp"

#include "shell/progress.hpp"
#include "shell/state.hpp"
#include "shell/user_files.hpp"

namespace chapter1 {

namespace {

constexpr auto saveLayout = VORSA_LINE_TABLE(CH1Save, CH1_SAVE_LINES);
// A line added to or dropped from CH1_SAVE_LINES stops the build here until saveLines is changed
// to match.
static_assert(saveLayout.size() == saveLines);

const kit::SaveFile<CH1Save> save{saveLayout, "rm_CH1_"};

} // namespace

std::string_view currentSaveFile(const engine::World& world) {
    return shell::globals(world).endings.SP_MARATHON == 1 ? marathonFile : saveFile;
}

void CH1_initGlobals(engine::World& world) {
    // The starter sets the mode and the speed; the light and the poses of death are not story.
    kit::startAfresh(ch1(world), &CH1State::CH1_GAMEMODE, &CH1State::CH1_TURBO,
                     &CH1State::CH1_DEADDIR, &CH1State::CH1_SHADOWKILL);
}

std::string saveText(const CH1Save& s) { return save.text(s); }

std::optional<CH1Save> parseSave(const engine::World& world, std::string_view text,
                                 std::vector<std::string>& problems) {
    return save.parse(world, text, problems);
}

void CH1_writeSave(engine::World& world, bool drawIcon) {
    const bool kept =
        save.write(world, currentSaveFile(world), ch1(world), world.first<CH1_john>());
    // The icon says that the save is on disk.
    if (kept && drawIcon) world.create<CH1_saving>(84, 996, -9000);
}

bool CH1_loadSave(engine::World& world) {
    world.sound().stopAll();
    const auto read = save.read(world, currentSaveFile(world));
    if (!read) {
        world.log("The chapter 1 save cannot be read; it is left as it is.");
        return false;
    }

    // This refers to the live state and is no copy, so the three unsaved fields must be taken from
    // it before the assignment below overwrites them with the file's defaults.
    const CH1State& kept = ch1(world);
    CH1State restored = *read;
    restored.CH1_HASTREAT = kept.CH1_HASTREAT;
    restored.CH1_DEADDIR = kept.CH1_DEADDIR;
    restored.CH1_SHADOWKILL = kept.CH1_SHADOWKILL;
    ch1(world) = restored;
    return kit::restorePlace(world, *read, engine::Type::of<CH1_john>(),
                             engine::Type::of<CH1_holy>());
}

} // namespace chapter1
