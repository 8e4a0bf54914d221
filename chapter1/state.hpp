#pragma once
// What chapter 1 remembers of one play, its save file, and the scripts that reset, write and
// read it. The chapter saves by itself at fixed moments; the hub's continue and the death room
// read the save back.

#include "kit/save_file.hpp"

#include "engine/world.hpp"

#include <string>
#include <string_view>

namespace chapter1 {

/// Chapter 1's save, line by line: each value once, with its start value and its range. The
/// starter sets the game mode (0 normal, 1 flashlight, 2 lantern) and the speed factor; a new
/// game sets every value after them back to its start.
#define CH1_SAVE_LINES(X)                                                                          \
    X(value, CH1_GAMEMODE, 0, 0, 2)                                                                \
    X(speed, CH1_TURBO)                                                                            \
    X(place)                                                                                       \
    X(empty)                                                                                       \
    X(empty)                                                                                       \
    X(flag, CH1_HASKEY)                                                                            \
    X(flag, CH1_HASNOSE)                                                                           \
    X(flag, CH1_HASGUN)                                                                            \
    X(flag, CH1_FOUNDCLOWN)                                                                        \
    X(flag, CH1_FOUNDFOX)                                                                          \
    X(flag, CH1_TRUCK)                                                                             \
    X(flag, CH1_GIRLSPAWN)                                                                         \
    X(flag, CH1_HOUSE)                                                                             \
    X(flag, CH1_MANNEQUINS)                                                                        \
    X(flag, CH1_GIRLUP)                                                                            \
    X(value, CH1_GIRLSCORE, 0, 0, 6) /* six repels end the haunting */                             \
    X(value, CH1_GIRLBOSS, 0, 0, 3)  /* not begun, begun, stage 1, stage 2 */                      \
    X(flag, CH1_BOSSWIN)                                                                           \
    X(flag, CH1_ENDDEMO)                                                                           \
    X(value, CH1_MIKESCORE, 0, 0, 10)   /* ten repels send Mike off for good */                    \
    X(value, CH1_MIKESPEED, 18, 18, 38) /* px a step, 2 more for each repel; John walks at 10 */   \
    X(value, CH1_MIRRORSTATE, 0, 0, 3)  /* the mirror's cracks */                                  \
    X(flag, CH1_MIRRORTRICK)                                                                       \
    X(flag, CH1_MIRRORDEMON)                                                                       \
    X(flag, CH1_SPAWNBOYS)                                                                         \
    X(flag, CH1_ATTIC) /* kept in the save, though nothing in the chapter sets or reads it */      \
    X(flag, CH1_ENDENTRANCE)                                                                       \
    X(value, CH1_ENDING, 0, 0, 5) /* 1 girl, 2 clown, 3 fox, 4 deer, 5 Mike */                     \
    X(flag, CH1_AUDIOOVERRIDE)                                                                     \
    X(flag, CH1_LORE_SHED)                                                                         \
    X(flag, CH1_LORE_HOUSEENTRANCE)                                                                \
    X(flag, CH1_LORE_RITUALROOM)                                                                   \
    X(flag, CH1_LORE_GIRLSROOM)                                                                    \
    X(flag, CH1_LORE_ATTIC)                                                                        \
    X(flag, CH1_LORE_MIKE)                                                                         \
    X(flag, CH1_LORE_TREE)                                                                         \
    X(flag, CH1_LORE_PUDDLES)                                                                      \
    X(flag, CH1_LORE_RUINS)                                                                        \
    X(flag, CH1_LORE_GRAVE)                                                                        \
    X(flag, CH1_LORE_BONES)                                                                        \
    X(flag, CH1_LORE_WELL)                                                                         \
    X(flag, CH1_LORE_PORTRAIT)                                                                     \
    X(flag, CH1_LORE_DRAWING)                                                                      \
    X(flag, CH1_LORE_CRIB)                                                                         \
    X(flag, CH1_LORE_DUCKY)                                                                        \
    X(flag, CH1_LORE_DOLL)                                                                         \
    X(flag, CH1_LORE_SECRET)                                                                       \
    X(flag, CH1_LORE_MIRROR)                                                                       \
    X(flag, CH1_LORE_LOST)                                                                         \
    X(value, CH1_AUDIOGROUP, 10, 10, 10) /* the chapter's one audio group */                       \
    X(flag, CH1_SHEISMINE)

struct CH1State {
    VORSA_LINE_MEMBERS(CH1_SAVE_LINES)

    // Not saved.
    int CH1_DEADDIR = 270;  ///< the facing of the body after Mike's catch
    int CH1_HASTREAT = 0;   ///< treats of the hub's training room
    int CH1_SHADOWKILL = 0; ///< set by the attic's shadows
};

/// One save as it stands in the file: the chapter's values, and where it was made.
using CH1Save = kit::Saved<CH1State>;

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
