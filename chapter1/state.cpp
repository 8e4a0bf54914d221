#include "chapter1/state.hpp"

#include "chapter1/john.hpp"
#include "chapter1/overlays.hpp"

#include "kit/player.hpp"

#include "shell/line_file.hpp"
#include "shell/progress.hpp"
#include "shell/state.hpp"
#include "shell/user_files.hpp"

#include <array>

namespace chapter1 {

namespace {

using F = shell::Field<CH1Save>;
constexpr double any = 1, none = 0; // lo > hi: any number

/// The save, line by line. The game mode and the speed factor are checked; the rest must be
/// numbers, and line 3 a room of this chapter.
constexpr F saveFields[] = {
    {"CH1_GAMEMODE", &CH1Save::CH1_GAMEMODE, 0, 2},
    {"CH1_TURBO", &CH1Save::CH1_TURBO, 1, 4},
    {"room", &CH1Save::room},
    {"player x", &CH1Save::playerX, any, none},
    {"player y", &CH1Save::playerY, any, none},
    {"empty", &CH1Save::line6},
    {"empty", &CH1Save::line7},
    {"CH1_HASKEY", &CH1Save::CH1_HASKEY, any, none},
    {"CH1_HASNOSE", &CH1Save::CH1_HASNOSE, any, none},
    {"CH1_HASGUN", &CH1Save::CH1_HASGUN, any, none},
    {"CH1_FOUNDCLOWN", &CH1Save::CH1_FOUNDCLOWN, any, none},
    {"CH1_FOUNDFOX", &CH1Save::CH1_FOUNDFOX, any, none},
    {"CH1_TRUCK", &CH1Save::CH1_TRUCK, any, none},
    {"CH1_GIRLSPAWN", &CH1Save::CH1_GIRLSPAWN, any, none},
    {"CH1_HOUSE", &CH1Save::CH1_HOUSE, any, none},
    {"CH1_MANNEQUINS", &CH1Save::CH1_MANNEQUINS, any, none},
    {"CH1_GIRLUP", &CH1Save::CH1_GIRLUP, any, none},
    {"CH1_GIRLSCORE", &CH1Save::CH1_GIRLSCORE, any, none},
    {"CH1_GIRLBOSS", &CH1Save::CH1_GIRLBOSS, any, none},
    {"CH1_BOSSWIN", &CH1Save::CH1_BOSSWIN, any, none},
    {"CH1_ENDDEMO", &CH1Save::CH1_ENDDEMO, any, none},
    {"CH1_MIKESCORE", &CH1Save::CH1_MIKESCORE, any, none},
    {"CH1_MIKESPEED", &CH1Save::CH1_MIKESPEED, any, none},
    {"CH1_MIRRORSTATE", &CH1Save::CH1_MIRRORSTATE, any, none},
    {"CH1_MIRRORTRICK", &CH1Save::CH1_MIRRORTRICK, any, none},
    {"CH1_MIRRORDEMON", &CH1Save::CH1_MIRRORDEMON, any, none},
    {"CH1_SPAWNBOYS", &CH1Save::CH1_SPAWNBOYS, any, none},
    {"CH1_ATTIC", &CH1Save::CH1_ATTIC, any, none},
    {"CH1_ENDENTRANCE", &CH1Save::CH1_ENDENTRANCE, any, none},
    {"CH1_ENDING", &CH1Save::CH1_ENDING, any, none},
    {"CH1_AUDIOOVERRIDE", &CH1Save::CH1_AUDIOOVERRIDE, any, none},
    {"CH1_LORE_SHED", &CH1Save::CH1_LORE_SHED, any, none},
    {"CH1_LORE_HOUSEENTRANCE", &CH1Save::CH1_LORE_HOUSEENTRANCE, any, none},
    {"CH1_LORE_RITUALROOM", &CH1Save::CH1_LORE_RITUALROOM, any, none},
    {"CH1_LORE_GIRLSROOM", &CH1Save::CH1_LORE_GIRLSROOM, any, none},
    {"CH1_LORE_ATTIC", &CH1Save::CH1_LORE_ATTIC, any, none},
    {"CH1_LORE_MIKE", &CH1Save::CH1_LORE_MIKE, any, none},
    {"CH1_LORE_TREE", &CH1Save::CH1_LORE_TREE, any, none},
    {"CH1_LORE_PUDDLES", &CH1Save::CH1_LORE_PUDDLES, any, none},
    {"CH1_LORE_RUINS", &CH1Save::CH1_LORE_RUINS, any, none},
    {"CH1_LORE_GRAVE", &CH1Save::CH1_LORE_GRAVE, any, none},
    {"CH1_LORE_BONES", &CH1Save::CH1_LORE_BONES, any, none},
    {"CH1_LORE_WELL", &CH1Save::CH1_LORE_WELL, any, none},
    {"CH1_LORE_PORTRAIT", &CH1Save::CH1_LORE_PORTRAIT, any, none},
    {"CH1_LORE_DRAWING", &CH1Save::CH1_LORE_DRAWING, any, none},
    {"CH1_LORE_CRIB", &CH1Save::CH1_LORE_CRIB, any, none},
    {"CH1_LORE_DUCKY", &CH1Save::CH1_LORE_DUCKY, any, none},
    {"CH1_LORE_DOLL", &CH1Save::CH1_LORE_DOLL, any, none},
    {"CH1_LORE_SECRET", &CH1Save::CH1_LORE_SECRET, any, none},
    {"CH1_LORE_MIRROR", &CH1Save::CH1_LORE_MIRROR, any, none},
    {"CH1_LORE_LOST", &CH1Save::CH1_LORE_LOST, any, none},
    {"CH1_AUDIOGROUP", &CH1Save::CH1_AUDIOGROUP, any, none},
    {"CH1_SHEISMINE", &CH1Save::CH1_SHEISMINE, any, none},
};
static_assert(std::size(saveFields) == saveLines);

constexpr std::string_view chapterRoomPrefix = "rm_CH1_";

} // namespace

std::string_view currentSaveFile(const engine::World& world) {
    return shell::globals(world).endings.SP_MARATHON == 1 ? marathonFile : saveFile;
}

void CH1_initGlobals(engine::World& world) {
    CH1State& s = ch1(world);
    CH1State fresh;
    // The starter sets the mode and the speed; the light and the poses of death are not story.
    fresh.CH1_GAMEMODE = s.CH1_GAMEMODE;
    fresh.CH1_TURBO = s.CH1_TURBO;
    fresh.CH1_DEADDIR = s.CH1_DEADDIR;
    fresh.CH1_SHADOWKILL = s.CH1_SHADOWKILL;
    s = fresh;
}

std::string saveText(const CH1Save& save) { return shell::writeLines<CH1Save>(save, saveFields); }

std::optional<CH1Save> parseSave(const engine::World& world, std::string_view text,
                                 std::vector<std::string>& problems) {
    CH1Save save;
    const auto report = shell::readLines<CH1Save>(text, saveFields, save);
    problems = report.problems;
    if (save.CH1_TURBO != 1 && save.CH1_TURBO != 2 && save.CH1_TURBO != 4)
        problems.push_back("line 2 (CH1_TURBO) is no speed factor");
    if (!save.line6.empty() || !save.line7.empty())
        problems.push_back("lines 6 and 7 are not empty");
    const auto* room = world.assets().roomNamed(save.room);
    if (!save.room.starts_with(chapterRoomPrefix) || !room)
        problems.push_back("line 3 names no room of chapter 1: \"" + save.room + "\"");
    if (!problems.empty()) return std::nullopt;
    return save;
}

void CH1_writeSave(engine::World& world, bool drawIcon) {
    CH1Save save;
    static_cast<CH1State&>(save) = ch1(world);
    save.room = std::string(world.roomName());
    if (const auto* john = world.first<CH1_john>()) {
        save.playerX = john->x;
        save.playerY = john->y;
    }
    shell::writeUserFile(world, currentSaveFile(world), saveText(save));
    if (drawIcon) world.create<CH1_saving>(84, 996, -9000);
}

bool CH1_loadSave(engine::World& world) {
    world.sound().stopAll();
    const std::string_view file = currentSaveFile(world);
    std::vector<std::string> problems;
    std::optional<CH1Save> save;
    if (const auto text = shell::readUserFile(world, file))
        save = parseSave(world, *text, problems);
    else
        problems.push_back("it is missing");
    if (!save) {
        shell::logProblems(world, file, shell::ReadReport{problems});
        world.log("The chapter 1 save cannot be read; it is left as it is.");
        return false;
    }

    const CH1State& kept = ch1(world);
    CH1State restored = *save;
    restored.CH1_HASTREAT = kept.CH1_HASTREAT;
    restored.CH1_DEADDIR = kept.CH1_DEADDIR;
    restored.CH1_SHADOWKILL = kept.CH1_SHADOWKILL;
    ch1(world) = restored;
    kit::lowerCross(world);

    world.goTo(engine::RoomId(world.assets().roomNamed(save->room)->name));
    CH1_john* john = world.first<CH1_john>();
    if (!john) john = &world.create<CH1_john>(-100, -100, 0);
    if (!world.exists<CH1_holy>()) world.create<CH1_holy>(0, 0, 0);
    john->x = save->playerX;
    john->y = save->playerY;
    return true;
}

} // namespace chapter1
