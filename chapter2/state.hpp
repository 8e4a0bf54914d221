#pragma once
// What chapter 2 remembers of one play, its save file, and the scripts that reset, write and
// read it. The chapter has no save points of its own: chosen rooms write the save as the player
// enters them, and the hub's continue and the death room read it back.

#include "kit/save_file.hpp"

#include "engine/world.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chapter2 {

/// Chapter 2's save, line by line: each value once, with its start value and its range. The
/// starter sets the game mode and the speed factor; a new game sets every value after them back
/// to its start. Lines 70 to 96 are the 27 notes, one flag each, in the order of their types.
#define CH2_SAVE_LINES(X)                                                                          \
    X(value, CH2_GAMEMODE, 0, 0, 0) /* always 0 */                                                 \
    X(speed, CH2_TURBO)                                                                            \
    X(place)                                                                                       \
    X(empty)                                                                                       \
    X(value, CH2_AUDIOGROUP, 8, 4, 9) /* the area's sounds: 8 the chapter's own, 5 trail, 6        \
                                         church, 7 tunnels, 4 sanctum, 9 home */                   \
    X(flag, CH2_NOSE)                                                                              \
    X(flag, CH2_HASKEY)                                                                            \
    X(flag, CH2_HASLIGHT)                                                                          \
    X(flag, CH2_DEMOSTART)                                                                         \
    X(flag, CH2_MIKEESCAPE)                                                                        \
    X(flag, CH2_ONEOFFSCARE01)                                                                     \
    X(flag, CH2_JOHNSTART) /* kept in the save, though nothing in the chapter sets it */           \
    X(flag, CH2_JOHNSTARTPENTAGRAM)                                                                \
    X(flag, CH2_DEER)                                                                              \
    X(flag, CH2_ENTERTOMB)                                                                         \
    X(flag, CH2_MIRROR)                                                                            \
    X(value, CH2_CEMSCORE, 0, 0, 5) /* the cemetery's five tasks */                                \
    X(value, CH2_MAZEPATH, 0, 0, 3) /* right, top, left, top: crossings made in a row */           \
    X(flag, CH2_MAZEMASTER)                                                                        \
    X(flag, CH2_MAZEDEMON)                                                                         \
    X(flag, CH2_MISTDEMON)                                                                         \
    X(flag, CH2_C2GATETRIG)                                                                        \
    X(flag, CH2_C2GATESAVE)                                                                        \
    X(flag, CH2_C3SCARE)                                                                           \
    X(flag, CH2_C1DEMON)                                                                           \
    X(flag, CH2_STALKER)                                                                           \
    X(flag, CH2_LILGATE)                                                                           \
    X(flag, CH2_TREEMORPH)                                                                         \
    X(flag, CH2_CHURCHEXTCHILD)                                                                    \
    X(flag, CH2_SCARECROW)                                                                         \
    X(flag, CH2_ENTERCHURCH)                                                                       \
    X(flag, CH2_CONFESSION)                                                                        \
    X(flag, CH2_STAINEDGLASS)                                                                      \
    X(flag, CH2_PAINTING)                                                                          \
    X(flag, CH2_RELIC)                                                                             \
    X(flag, CH2_CHURCHDEMON)                                                                       \
    X(flag, CH2_CHILDSACRIFICE)                                                                    \
    X(flag, CH2_CONFESSIONDEMON)                                                                   \
    X(flag, CH2_ONEOFFSCARE02)                                                                     \
    X(flag, CH2_SECRETSTAIR) /* kept in the save, though nothing in the chapter sets it */         \
    X(flag, CH2_ENTERBASEMENT)                                                                     \
    X(flag, CH2_ONEOFFSCARE03)                                                                     \
    X(flag, CH2_STRANDED)                                                                          \
    X(flag, CH2_MURDER)                                                                            \
    X(flag, CH2_TRUCK)                                                                             \
    X(flag,                                                                                        \
      CH2_WRETCHMORTIS) /* the truck killed the wretch: the death room's picture and music */      \
    X(flag, CH2_CANDYTUNNEL)                                                                       \
    X(flag, CH2_B3)                                                                                \
    X(flag, CH2_TUNNTHRALL01)                                                                      \
    X(flag, CH2_TUNNTHRALL02)                                                                      \
    X(flag, CH2_PEEKABOO)                                                                          \
    X(flag, CH2_ISEEYOU)                                                                           \
    X(flag, CH2_PEEKABOOSAVE)                                                                      \
    X(flag, CH2_SECTION2SAVE)                                                                      \
    X(flag, CH2_TUNNDEMON)                                                                         \
    X(flag, CH2_TUNNTHRALL03)                                                                      \
    X(flag, CH2_TUNNTHRALL04)                                                                      \
    X(flag, CH2_ENTERSANCTUM) /* kept in the save, though nothing in the chapter sets it */        \
    X(flag, CH2_BAPHDOOR)                                                                          \
    X(flag, CH2_MIRIAMIMAGE)                                                                       \
    X(flag, CH2_MIRIAMENCOUNTER)                                                                   \
    X(value, CH2_GARCIAISALIVE, 1, 0, 1) /* Father Garcia lives */                                 \
    X(flag, CH2_HALLWAYDOORTRIG)                                                                   \
    X(flag, CH2_B1TRIG)                                                                            \
    X(value, CH2_ENDING, 0, 0, 3) /* chosen in John's house: 1, 2 or 3 */                          \
    X(flag, CH2_FINALDEMON)       /* kept in the save, though nothing in the chapter sets it */    \
    X(flag, CH2_SAVEBASEMENT)                                                                      \
    X(flag, CH2_LORE_TUTORIAL)                                                                     \
    X(flag, CH2_LORE_REMINDER)                                                                     \
    X(flag, CH2_LORE_TREEDEER)                                                                     \
    X(flag, CH2_LORE_B3)                                                                           \
    X(flag, CH2_LORE_B2)                                                                           \
    X(flag, CH2_LORE_MAZEDEMON)                                                                    \
    X(flag, CH2_LORE_MISTDEMON)                                                                    \
    X(flag, CH2_LORE_C3)                                                                           \
    X(flag, CH2_LORE_C1DEMON)                                                                      \
    X(flag, CH2_LORE_STALKER)                                                                      \
    X(flag, CH2_LORE_OUTSIDECHURCH)                                                                \
    X(flag, CH2_LORE_SCARECROW)                                                                    \
    X(flag, CH2_LORE_CHURCHINTB3)                                                                  \
    X(flag, CH2_LORE_CHURCHINTA3)                                                                  \
    X(flag, CH2_LORE_CHURCHINTA2)                                                                  \
    X(flag, CH2_LORE_CHURCHINTB1)                                                                  \
    X(flag, CH2_LORE_CONFESSION)                                                                   \
    X(flag, CH2_LORE_BASEMENT01)                                                                   \
    X(flag, CH2_LORE_BODIES)                                                                       \
    X(flag, CH2_LORE_TUNN_E)                                                                       \
    X(flag, CH2_LORE_TUNN_NW)                                                                      \
    X(flag, CH2_LORE_TUNN_SECRET)                                                                  \
    X(flag, CH2_LORE_TUNN_SECRET2)                                                                 \
    X(flag, CH2_LORE_SANCT_RITUALGATES)                                                            \
    X(flag, CH2_LORE_KAREN)                                                                        \
    X(flag, CH2_LORE_GARCIA)                                                                       \
    X(flag, CH2_LORE_JOHN)                                                                         \
    X(room, CH2_LASTROOM, "rm_CH2_gameStart") /* where a decoy returns, and the card's key */      \
    X(again, CH2_AUDIOGROUP)                  /* the later line is the one that stays */           \
    X(value, CH2_MIRIAMMORPH, 0, 0, 2)        /* the witch's morph stage */

struct CH2State {
    VORSA_LINE_MEMBERS(CH2_SAVE_LINES)
};

/// One save as it stands in the file: the chapter's values, and where it was made.
using CH2Save = kit::Saved<CH2State>;

inline constexpr std::string_view saveFile = "sav_CH2.csv";
inline constexpr std::string_view marathonFile = "sav_MM.csv";
inline constexpr int saveLines = 99;

inline CH2State& ch2(engine::World& world) { return world.state<CH2State>(); }

/// The file of this play: the marathon's while one runs.
std::string_view currentSaveFile(const engine::World& world);

/// The sounds of an area by the number the save and the hub know it by (4 to 9); empty for a
/// number that names none.
std::string_view audioGroupNamed(int number);

void CH2_initGlobals(engine::World& world);
/// Writes the save as made in the current room, with the player where he stands (or nowhere);
/// the saving icon shows only for a save that is on disk.
void CH2_writeSave(engine::World& world, bool drawIcon);
/// Reads the whole save before changing anything. A save that is missing, short, or holds a
/// wrong value leaves the play and the file as they were, is logged, and gives false.
bool CH2_loadSave(engine::World& world);
/// The sounds of the area the save of this play was made in (line 7 names them by number),
/// which a continue loads before the reader runs. The whole file is judged first, as the reader
/// judges it: a damaged save gives nothing, with its reasons logged and a copy kept beside it.
std::optional<std::string> savedAudioGroup(engine::World& world);

/// The text of a save, and what a text holds; for the reader, the writer and the tests.
std::string saveText(const CH2Save& save);
std::optional<CH2Save> parseSave(const engine::World& world, std::string_view text,
                                 std::vector<std::string>& problems);

} // namespace chapter2
