#include "shell/progress.hpp"

#include "shell/controller.hpp"
#include "shell/notice.hpp"
#include "shell/road.hpp"
#include "shell/store.hpp"
#include "shell/user_files.hpp"

#include <array>
#include <set>
#include <string>
#include <utility>

namespace shell {

namespace {

#define VORSA_FLAG(S, name)                                                                        \
    Field<S> { #name, &S::name, 0, 1 }
#define VORSA_COUNT(S, name, most)                                                                 \
    Field<S> { #name, &S::name, 0, most }

constexpr Field<Unlocks> unlockTable[] = {
    VORSA_FLAG(Unlocks, UNLOCK_CBG1),
    VORSA_FLAG(Unlocks, UNLOCK_CBG2),
    VORSA_FLAG(Unlocks, UNLOCK_CBG3),
    VORSA_FLAG(Unlocks, UNLOCK_CBG4),
    VORSA_FLAG(Unlocks, UNLOCK_CBG5),
    VORSA_FLAG(Unlocks, UNLOCK_CBG6),
    VORSA_FLAG(Unlocks, UNLOCK_CBG7),
    VORSA_FLAG(Unlocks, UNLOCK_CBG8),
    VORSA_FLAG(Unlocks, UNLOCK_CBG9),
    VORSA_FLAG(Unlocks, UNLOCK_SHADER1),
    VORSA_FLAG(Unlocks, UNLOCK_SHADER2),
    VORSA_FLAG(Unlocks, UNLOCK_SHADER3),
    VORSA_FLAG(Unlocks, UNLOCK_SHADER4),
    VORSA_FLAG(Unlocks, UNLOCK_CH1MODES),
    VORSA_FLAG(Unlocks, UNLOCK_CH1TURBO),
    VORSA_FLAG(Unlocks, UNLOCK_CH2P),
    VORSA_FLAG(Unlocks, UNLOCK_CH2TURBO),
    VORSA_FLAG(Unlocks, UNLOCK_CH3TURBO),
    VORSA_FLAG(Unlocks, UNLOCK_SURVIVAL),
    VORSA_FLAG(Unlocks, UNLOCK_DEMONSOPTIONAL),
    // The totals count what the announcement has shown, at most a whole category.
    VORSA_COUNT(Unlocks, UNLOCK_CBG_TOTAL, 9),
    VORSA_COUNT(Unlocks, UNLOCK_SHADERS_TOTAL, 4),
    VORSA_COUNT(Unlocks, UNLOCK_MODES_TOTAL, 6),
    VORSA_COUNT(Unlocks, UNLOCK_OPTIONS_TOTAL, 1),
};

constexpr double noLimit = 1e9;

constexpr Field<Endings> endingTable[] = {
    VORSA_FLAG(Endings, SP_MARATHON), VORSA_FLAG(Endings, SP_CH1E1),
    VORSA_FLAG(Endings, SP_CH1E2),    VORSA_FLAG(Endings, SP_CH1E3),
    VORSA_FLAG(Endings, SP_CH1E4),    VORSA_FLAG(Endings, SP_CH1E5),
    VORSA_FLAG(Endings, SP_CH2E1),    VORSA_FLAG(Endings, SP_CH2E2),
    VORSA_FLAG(Endings, SP_CH2E3),    VORSA_FLAG(Endings, SP_CH2P),
    VORSA_FLAG(Endings, SP_CH3E1),    VORSA_FLAG(Endings, SP_CH3E2),
    VORSA_FLAG(Endings, SP_CH3E3),    VORSA_COUNT(Endings, SP_GCB, noLimit),
    VORSA_FLAG(Endings, SP_PENDEJO1), VORSA_FLAG(Endings, SP_PENDEJO2),
    VORSA_FLAG(Endings, SP_PENDEJO3), VORSA_COUNT(Endings, SP_MARATHONKOS, noLimit),
};

#undef VORSA_FLAG
#undef VORSA_COUNT

template <std::size_t I> int& noteFlag(NotesSeen& n) { return n.flags[I]; }

constexpr std::string_view noteNames[] = {
#define VORSA_NOTE_NAME(name) #name,
    VORSA_NOTES(VORSA_NOTE_NAME)
#undef VORSA_NOTE_NAME
};

template <std::size_t... I> constexpr auto makeNoteTable(std::index_sequence<I...>) {
    return std::array<Field<NotesSeen>, sizeof...(I)>{
        Field<NotesSeen>{noteNames[I], &noteFlag<I>, 0, 1}...};
}
constexpr auto noteTable = makeNoteTable(std::make_index_sequence<noteCount>{});

/// On a first start, the progress files that wait for its first picture to be made.
struct HeldProgress {
    bool holding = false;
    std::set<std::string, std::less<>> waiting;
};
HeldProgress& held(engine::World& world) { return world.state<HeldProgress>(); }

/// A progress file that cannot be kept on disk: its values live in memory for the rest of the
/// run, and the player is told once that his progress will not outlast it.
void keepInMemory(engine::World& world, std::string_view file) {
    auto& kept = globals(world).progressInMemory;
    if (kept.find(file) == kept.end()) {
        kept.emplace(file);
        world.log(std::string(file) + " cannot be kept on disk; its values live in memory only");
    }
    tellUnsaved(world, Unsaved::progress);
}

/// Writes a progress file. One that cannot be written lives in memory from then on; one that
/// lived there is on the disk again once a write lands.
template <class S>
bool writeProgress(engine::World& world, std::string_view file, std::span<const Field<S>> fields,
                   const S& values) {
    // A file written now no longer waits for the first picture, whatever the disk says.
    auto& waiting = held(world).waiting;
    if (const auto it = waiting.find(file); it != waiting.end()) waiting.erase(it);
    if (!writeLineFile(world, file, fields, values)) {
        keepInMemory(world, file);
        return false;
    }
    auto& kept = globals(world).progressInMemory;
    if (const auto it = kept.find(file); it != kept.end()) kept.erase(it);
    return true;
}

/// A fresh file of start values, once written, is read back. Reading back never makes the file
/// again, so a disk that refuses the write (its values then live in memory) cannot send the two
/// round for ever.
template <class S>
void readBackProgress(engine::World& world, std::string_view file, std::span<const Field<S>> fields,
                      S& into, bool written) {
    if (!written) return;
    const auto loaded = loadLineFile(world, file, fields, into);
    if (loaded == Loaded::missing || loaded == Loaded::unreadable) keepInMemory(world, file);
}

/// Reads a progress file; a missing one is made with zeros and read back, or while fresh files
/// are held, takes zeros and waits to be made. One that stands there but cannot be read is
/// never replaced: the values in memory stay, as they do for a file that is already kept in
/// memory and still cannot be written.
template <class S>
int loadProgress(engine::World& world, std::string_view file, std::span<const Field<S>> fields,
                 S& into, void (*init)(engine::World&)) {
    const auto& kept = globals(world).progressInMemory;
    auto& fresh = held(world);
    switch (loadLineFile(world, file, fields, into)) {
    case Loaded::missing:
        if (fresh.waiting.contains(file)) break; // its values are the ones in memory
        if (kept.find(file) != kept.end()) {
            writeProgress(world, file, fields, into);
        } else if (fresh.holding) {
            into = S{};
            fresh.waiting.emplace(file);
        } else {
            init(world);
        }
        break;
    case Loaded::unreadable:
        keepInMemory(world, file);
        break;
    case Loaded::whole:
    case Loaded::damaged:
        break;
    }
    return 1;
}

} // namespace

std::span<const Field<Unlocks>> unlockFields() { return unlockTable; }
std::span<const Field<Endings>> endingFields() { return endingTable; }
std::span<const Field<NotesSeen>> noteFields() { return noteTable; }

// ---- Unlocks --------------------------------------------------------------------------------

void ZQ_initUnlocks(engine::World& world) {
    auto& unlocks = globals(world).unlocks;
    unlocks = Unlocks{};
    readBackProgress(world, unlocksFile, unlockFields(), unlocks, ZQ_writeUnlocks(world));
}

bool ZQ_writeUnlocks(engine::World& world) {
    return writeProgress(world, unlocksFile, unlockFields(), globals(world).unlocks);
}

int ZQ_loadUnlocks(engine::World& world) {
    return loadProgress(world, unlocksFile, unlockFields(), globals(world).unlocks,
                        &ZQ_initUnlocks);
}

// ---- Endings --------------------------------------------------------------------------------

namespace {
struct UnlockRule {
    bool (*holds)(const Endings&);
    int Unlocks::*flag;
    std::string_view cheev; ///< empty: the rule grants no achievement
};

constexpr UnlockRule unlockRules[] = {
    {[](const Endings& e) {
         return e.SP_CH1E1 + e.SP_CH1E2 + e.SP_CH1E3 + e.SP_CH1E4 + e.SP_CH1E5 >= 5;
     },
     &Unlocks::UNLOCK_CH1TURBO,
     {}},
    {[](const Endings& e) { return e.SP_CH2E1 + e.SP_CH2E2 + e.SP_CH2E3 >= 3; },
     &Unlocks::UNLOCK_CH2TURBO,
     {}},
    {[](const Endings& e) { return e.SP_CH3E1 + e.SP_CH3E2 + e.SP_CH3E3 >= 3; },
     &Unlocks::UNLOCK_CH3TURBO,
     {}},
    // The good ending of every chapter and the prologue.
    {[](const Endings& e) { return e.SP_CH1E5 + e.SP_CH2E1 + e.SP_CH3E2 + e.SP_CH2P == 4; },
     &Unlocks::UNLOCK_SURVIVAL, "CHEEV_ZQ_SURVIVAL"},
    // Three good endings in one marathon without a death.
    {[](const Endings& e) { return e.SP_GCB >= 3; }, &Unlocks::UNLOCK_DEMONSOPTIONAL,
     "CHEEV_GLOB_marathonNoKOs"},
    // The truck got him in all three chapters.
    {[](const Endings& e) { return e.SP_PENDEJO1 + e.SP_PENDEJO2 + e.SP_PENDEJO3 >= 3; },
     &Unlocks::UNLOCK_CBG8, "CHEEV_GLOB_pendejo"},
};
} // namespace

void ZQ_initSP(engine::World& world) {
    auto& endings = globals(world).endings;
    endings = Endings{};
    readBackProgress(world, endingsFile, endingFields(), endings, ZQ_writeSP(world));
}

bool ZQ_writeSP(engine::World& world) {
    auto& g = globals(world);
    const bool written = writeProgress(world, endingsFile, endingFields(), g.endings);
    for (const auto& rule : unlockRules) {
        if (!rule.holds(g.endings)) continue;
        g.unlocks.*rule.flag = 1;
        ZQ_writeUnlocks(world);
        if (!rule.cheev.empty()) ZQ_gimmeCheev(world, rule.cheev);
    }
    return written;
}

int ZQ_loadSP(engine::World& world) {
    return loadProgress(world, endingsFile, endingFields(), globals(world).endings, &ZQ_initSP);
}

// ---- Notes ----------------------------------------------------------------------------------

void ZQ_initNotes(engine::World& world) {
    auto& notes = globals(world).notes;
    notes = NotesSeen{};
    readBackProgress(world, notesFile, noteFields(), notes, ZQ_writeNotes(world));
}

bool ZQ_writeNotes(engine::World& world) {
    auto& g = globals(world);
    const bool written = writeProgress(world, notesFile, noteFields(), g.notes);
    if (!g.STEAM_API) return written;
    int seen = 0;
    for (int flag : g.notes.flags) seen += flag;
    ZQ_setStat(world, "STAT_GLOB_notes", seen);
    if (ZQ_getStat(world, "STAT_GLOB_notes") >= noteCount) ZQ_gimmeCheev(world, "CHEEV_GLOB_lore");
    return written;
}

int ZQ_loadNotes(engine::World& world) {
    return loadProgress(world, notesFile, noteFields(), globals(world).notes, &ZQ_initNotes);
}

// ---- A first start's files, after its first picture --------------------------------------

void holdFreshProgress(engine::World& world) { held(world).holding = true; }

void makeHeldProgress(engine::World& world) {
    auto& fresh = held(world);
    fresh.holding = false;
    if (fresh.waiting.empty()) return;
    auto& g = globals(world);
    // Each is written from memory, as its first reading would have made it, and read back.
    const auto waits = [&](std::string_view file) { return fresh.waiting.contains(file); };
    if (waits(notesFile))
        readBackProgress(world, notesFile, noteFields(), g.notes, ZQ_writeNotes(world));
    if (waits(unlocksFile))
        readBackProgress(world, unlocksFile, unlockFields(), g.unlocks, ZQ_writeUnlocks(world));
    if (waits(endingsFile))
        readBackProgress(world, endingsFile, endingFields(), g.endings, ZQ_writeSP(world));
    fresh.waiting.clear();
}

// ---- Announcing and handing back ------------------------------------------------------------

UnlockSums unlockSums(const Unlocks& u) {
    return {
        .backgrounds = u.UNLOCK_CBG1 + u.UNLOCK_CBG2 + u.UNLOCK_CBG3 + u.UNLOCK_CBG4 +
                       u.UNLOCK_CBG5 + u.UNLOCK_CBG6 + u.UNLOCK_CBG7 + u.UNLOCK_CBG8 +
                       u.UNLOCK_CBG9,
        .filters = u.UNLOCK_SHADER1 + u.UNLOCK_SHADER2 + u.UNLOCK_SHADER3 + u.UNLOCK_SHADER4,
        .modes = u.UNLOCK_CH1MODES + u.UNLOCK_CH1TURBO + u.UNLOCK_CH2P + u.UNLOCK_CH2TURBO +
                 u.UNLOCK_CH3TURBO + u.UNLOCK_SURVIVAL,
        .options = u.UNLOCK_DEMONSOPTIONAL,
    };
}

bool ZQ_checkNewUnlocks(const engine::World& world) {
    const auto& u = globals(world).unlocks;
    const auto sums = unlockSums(u);
    return sums.backgrounds > u.UNLOCK_CBG_TOTAL || sums.filters > u.UNLOCK_SHADERS_TOTAL ||
           sums.modes > u.UNLOCK_MODES_TOTAL || sums.options > u.UNLOCK_OPTIONS_TOTAL;
}

void ZQ_returnToHub(engine::World& world, void (*cleanUp)(engine::World&)) {
    if (ZQ_checkNewUnlocks(world) && road::goOn(world, {road::rm_ZQ_newUnlocks2})) return;
    if (cleanUp) cleanUp(world);
    ZQ_restartGame(world);
}

} // namespace shell
