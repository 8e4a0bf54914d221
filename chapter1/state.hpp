#pragma once
// What chapter 1 remembers of one play, its save file, and the scripts that reset, write and
// read it. The chapter saves by itself at fixed moments; the hub's continue and the death room
// read the save back.

#include "engine/world.hpp"

#include <string>
#include <string_view>

namespace chapter1 {

struct CH1State {
    int CH1_GAMEMODE = 0; ///< 0 normal, 1 flashlight, 2 lantern
    int CH1_TURBO = 1;    ///< speed factor: 1, 2 or 4
    int CH1_HASKEY = 0, CH1_HASNOSE = 0, CH1_HASGUN = 0;
    int CH1_FOUNDCLOWN = 0, CH1_FOUNDFOX = 0;
    int CH1_TRUCK = 0;
    int CH1_GIRLSPAWN = 0, CH1_HOUSE = 0, CH1_MANNEQUINS = 0;
    int CH1_GIRLUP = 0, CH1_GIRLSCORE = 0, CH1_GIRLBOSS = 0, CH1_BOSSWIN = 0;
    int CH1_ENDDEMO = 0;
    int CH1_MIKESCORE = 0;
    int CH1_MIKESPEED = 18; ///< px a step; John walks at 10
    int CH1_MIRRORSTATE = 0, CH1_MIRRORTRICK = 0, CH1_MIRRORDEMON = 0;
    int CH1_SPAWNBOYS = 0;
    int CH1_ATTIC = 0; ///< kept in the save, though nothing in the chapter sets or reads it
    int CH1_ENDENTRANCE = 0;
    int CH1_ENDING = 0; ///< 1 girl, 2 clown, 3 fox, 4 deer, 5 Mike
    int CH1_AUDIOOVERRIDE = 0;
    int CH1_LORE_SHED = 0, CH1_LORE_HOUSEENTRANCE = 0, CH1_LORE_RITUALROOM = 0,
        CH1_LORE_GIRLSROOM = 0, CH1_LORE_ATTIC = 0, CH1_LORE_MIKE = 0, CH1_LORE_TREE = 0,
        CH1_LORE_PUDDLES = 0, CH1_LORE_RUINS = 0, CH1_LORE_GRAVE = 0, CH1_LORE_BONES = 0,
        CH1_LORE_WELL = 0, CH1_LORE_PORTRAIT = 0, CH1_LORE_DRAWING = 0, CH1_LORE_CRIB = 0,
        CH1_LORE_DUCKY = 0, CH1_LORE_DOLL = 0, CH1_LORE_SECRET = 0, CH1_LORE_MIRROR = 0,
        CH1_LORE_LOST = 0;
    int CH1_AUDIOGROUP = 10;
    int CH1_SHEISMINE = 0;

    // Not saved.
    int CH1_DEADDIR = 270;  ///< the facing of the body after Mike's catch
    int CH1_HASTREAT = 0;   ///< treats of the hub's training room
    int CH1_SHADOWKILL = 0; ///< set by the attic's shadows
};

/// One save as it stands in the file: the chapter's values, and where it was made.
struct CH1Save : CH1State {
    std::string room;
    double playerX = -100, playerY = -100; ///< -100 when no player existed
    std::string line6, line7;              ///< two lines the file keeps empty
};

inline constexpr std::string_view saveFile = "sav_CH1.csv";
inline constexpr std::string_view marathonFile = "sav_MM.csv";
inline constexpr int saveLines = 53;
inline constexpr std::string_view audioGroup = "CH1";

inline CH1State& ch1(engine::World& world) { return world.state<CH1State>(); }

/// The file of this play: the marathon's while one runs.
std::string_view currentSaveFile(const engine::World& world);

void CH1_initGlobals(engine::World& world);
void CH1_writeSave(engine::World& world, bool drawIcon);
/// Reads the whole save before changing anything. A save that is missing, short, or holds a
/// wrong value leaves the play and the file as they were, is logged, and gives false; the
/// caller decides where the player goes then.
bool CH1_loadSave(engine::World& world);

/// The text of a save, and what a text holds; for the reader, the writer and the tests.
std::string saveText(const CH1Save& save);
/// Nothing when the text is no good save; the reasons go to `problems`.
std::optional<CH1Save> parseSave(const engine::World& world, std::string_view text,
                                 std::vector<std::string>& problems);

} // namespace chapter1
