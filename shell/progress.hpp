#pragma once
// What the player has achieved across plays: the unlocks file, the endings file with the rules
// by which endings grant unlocks, and the notes file. Whoever changes a value calls its file's
// writer at once.

#include "shell/line_file.hpp"
#include "shell/state.hpp"

#include "engine/world.hpp"

#include <span>

namespace shell {

inline constexpr std::string_view unlocksFile = "ZQunlocks.csv";
inline constexpr std::string_view endingsFile = "ZQSP.csv";
inline constexpr std::string_view notesFile = "ZQnotes.csv";

std::span<const Field<Unlocks>> unlockFields();
std::span<const Field<Endings>> endingFields();
std::span<const Field<NotesSeen>> noteFields();

// A file that cannot be made or read does not stop the game: its values live in memory for the
// rest of the run, the player is told once that his progress will not be kept, and a file that
// is there but cannot be read is never written over. The writers give whether the file was
// written.

void ZQ_initUnlocks(engine::World& world);
bool ZQ_writeUnlocks(engine::World& world);
/// Reads the unlocks, creating the file with zeros when it is missing. Always 1: a damaged
/// file keeps what reads, is logged and kept beside itself.
int ZQ_loadUnlocks(engine::World& world);

void ZQ_initSP(engine::World& world);
/// Writes the endings file, then applies the rules by which endings, marathons and the truck
/// grant unlocks and achievements.
bool ZQ_writeSP(engine::World& world);
int ZQ_loadSP(engine::World& world);

void ZQ_initNotes(engine::World& world);
/// Writes the notes file and, while the storefront is up, reports how many notes were seen.
bool ZQ_writeNotes(engine::World& world);
int ZQ_loadNotes(engine::World& world);

/// Until `makeHeldProgress`, a missing progress file is read as its start values and not yet
/// made, so that a first start's writes and disk syncs come after its first picture.
void holdFreshProgress(engine::World& world);
/// Makes and reads back the files held since `holdFreshProgress`, from the values in memory; a
/// file the disk will not take is told to the player as at any write.
void makeHeldProgress(engine::World& world);

/// The sums of the four unlock categories, in the order of their stored totals.
struct UnlockSums {
    int backgrounds = 0, filters = 0, modes = 0, options = 0;
};
UnlockSums unlockSums(const Unlocks& u);
/// Something is unlocked that the announcement has not shown yet.
bool ZQ_checkNewUnlocks(const engine::World& world);
/// A chapter hands back to the hub: through the unlock announcement when something is waiting,
/// else after the caller's own clean-up by a whole-game restart.
void ZQ_returnToHub(engine::World& world, void (*cleanUp)(engine::World&) = nullptr);

} // namespace shell
