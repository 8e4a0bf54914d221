#pragma once
// What the prologue remembers of one play, its save file, and the scripts that reset, write and
// read it. Chosen rooms write the save as the player enters them; the hub's continue and the
// death room read it back. The prologue shares three values with chapter 2: the game mode and
// the speed factor, which its file holds first and hands to chapter 2's state, and the audio
// group, which the prologue always sets to its own.

#include "kit/save_file.hpp"

#include "engine/world.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chapter2::prologue {

/// The prologue's save, line by line: each value once, with its start value and its range.
/// Lines 31 to 38 are the eight notes found in this play, the score comes last.
#define CH2P_SAVE_LINES(X)                                                                         \
    X(value, CH2_GAMEMODE, 0, 0, 0) /* always 0 */                                                 \
    X(speed, CH2_TURBO)                                                                            \
    X(place)                                                                                       \
    X(empty)                                                                                       \
    X(empty)                                                                                       \
    X(flag, CH2P_HASLIGHT)                                                                         \
    X(flag, CH2P_DEMOSTART)                                                                        \
    X(flag, CH2P_CARONFIRE)                                                                        \
    X(value, CH2P_CORNDEMONSCORE, 0, 0, 4) /* drive-offs of the corn demon; 4 once the final       \
                                              demon is beaten */                                   \
    X(flag, CH2P_CORNTHRALL)                                                                       \
    X(flag, CH2P_THRALLWRECK)                                                                      \
    X(flag, CH2P_THRALLRUN)                                                                        \
    X(flag, CH2P_ENTERCHURCH)                                                                      \
    X(flag, CH2P_LOREDEMON)                                                                        \
    X(flag, CH2P_THOU)                                                                             \
    X(value, CH2P_THRALLATTACK, 0, 0, 2) /* ambush thralls driven off */                           \
    X(flag, CH2P_SHALT)                                                                            \
    X(flag, CH2P_NOT)                                                                              \
    X(value, CH2P_KILL, 0, 0, 0) /* reset with the three steps; nothing ever sets it */            \
    X(flag, CH2P_SECRETSTAIR)                                                                      \
    X(flag, CH2P_ENTERBASEMENT)                                                                    \
    X(flag, CH2P_FINALDEMON)                                                                       \
    X(flag, CH2P_CHILDRUN)                                                                         \
    X(flag, CH2P_EFFIGY)                                                                           \
    X(flag, CH2P_ENDING02)                                                                         \
    X(flag, CH2P_SAVESCARECROW)                                                                    \
    X(flag, CH2P_SAVEBASEMENT)                                                                     \
    X(flag, CH2P_SAVEENDGAME)                                                                      \
    X(flag, CH2P_LORE_ROTT)                                                                        \
    X(flag, CH2P_LORE_TOMB)                                                                        \
    X(flag, CH2P_LORE_CHURCHENTRANCE)                                                              \
    X(flag, CH2P_LORE_CHALICE)                                                                     \
    X(flag, CH2P_LORE_KILLROOM01)                                                                  \
    X(flag, CH2P_LORE_KILLROOM02)                                                                  \
    X(flag, CH2P_LORE_KILLROOM03)                                                                  \
    X(flag, CH2P_LORE_BASEMENT)                                                                    \
    X(value, CH2P_CURRENTSCORE, 0, 0, 666)

struct CH2PState {
    VORSA_LINE_MEMBERS(CH2P_SAVE_LINES)
};

/// One save as it stands in the file: the prologue's values, and where it was made.
using CH2PSave = kit::Saved<CH2PState>;

inline constexpr std::string_view saveFile = "sav_CH2P.csv";
inline constexpr int saveLines = 39;
/// The score that every source together gives.
inline constexpr int topScore = 666;
/// The audio group the prologue plays from, by the number the hub knows it by.
inline constexpr int audioGroupNumber = 19;
inline constexpr std::string_view audioGroup = "CH2P";

inline CH2PState& ch2p(engine::World& world) { return world.state<CH2PState>(); }

/// Adds a source's points to the score.
void addScore(engine::World& world, int points);

void CH2P_initGlobals(engine::World& world);
/// Writes the save as made in the current room, with the player where he stands (or nowhere);
/// the saving icon shows only for a save that is on disk.
void CH2P_writeSave(engine::World& world, bool drawIcon);
/// Reads the whole save before changing anything. A save that is missing, short, or holds a
/// wrong value leaves the play and the file as they were, is logged, and gives false.
bool CH2P_loadSave(engine::World& world);

/// The text of a save, and what a text holds; for the reader, the writer and the tests.
std::string saveText(const CH2PSave& save);
std::optional<CH2PSave> parseSave(const engine::World& world, std::string_view text,
                                  std::vector<std::string>& problems);

} // namespace chapter2::prologue
