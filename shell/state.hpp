/*
 * Defines the shell's shared data as plain structs gathered in ShellState, which globals() fetches
 * from the world by type, so its callers work on one and the same object. VORSA_NOTES is expanded
 * into the Note enum, whose values index the flags in NotesSeen, which ties the order of that list
 * to the stored data. Beside the stored groups stand live values such as VIEWMODE and WINSCALE,
 * which the settings screen changes at once and copies into the settings only on saving. Nothing
 * here writes a file or applies a change; code that alters a value must do both itself.
 */
#pragma once
// What the shell remembers for the whole run: the settings, the languages, what the player has
// unlocked, seen and read across plays, and the pad, display and storefront globals. One plain
// struct in a world state slot; it survives room changes and whole-game restarts.

#include "engine/object.hpp"
#include "engine/world.hpp"

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace shell {

/// "ZQconfigs.csv": the eleven user settings, with their defaults.
struct Settings {
    // A gain from 0 to 1. The settings screen edits it in percent, so the default of 1 appears
    // there as 100.
    double ZQ_CONFIG_MASTERVOL = 1;
    // The alpha of the dark scanlines, from 0 to 1 on the settings screen; 0.25 is its 25%.
    double ZQ_CONFIG_SCANSOPACITY1 = 0.25;
    // The alpha of the pale scanlines, which the settings screen keeps within 0 to 0.05. It counts
    // in steps of 1/2000, so 0.02 is step 40 and reads as 40%.
    double ZQ_CONFIG_SCANSOPACITY2 = 0.02;
    // An index into filterList(), 0 to 7, where 7 stands for no filter. Reordering that list would
    // change what a saved file means.
    int ZQ_CONFIG_SHADER = 0;
    // The stored counterpart of ShellState::VIEWMODE, copied from it on saving. The settings
    // screen uses 0 for the bordered view and 2 for the stretched one.
    int ZQ_CONFIG_DISPMODE = 0;
    // The border object's frame number, which is also the index into borderList(), so it runs from
    // 0 to 13.
    int ZQ_CONFIG_BG = 0;
    // Only 1 counts as full screen where the settings screen reads it. On saving it is taken from
    // the display's actual state, if there is a display.
    int ZQ_CONFIG_FULLSCRN = 1;
    // The window size as a fraction. The settings screen moves it in tenths from 0.1 to 1, and
    // keeps the value in use in ShellState::WINSCALE until saving.
    double ZQ_CONFIG_WINSCALE = 1;
    // 1 is on. The settings screen flips this field directly instead of a copy, so an unsaved
    // change lives here until the file is read again.
    int ZQ_CONFIG_RUMBLE = 1;
    // The pad's dead zone as a fraction. The settings screen counts it in hundredths from 1 to 75,
    // so 0.4 is step 40 and the reachable range is 0.01 to 0.75.
    double ZQ_CONFIG_DEADZONE = 0.4;
    // 1 is on. The settings screen lets it change only in the hub and once UNLOCK_DEMONSOPTIONAL
    // is 1, and stores the choice only on saving.
    int ZQ_CONFIG_DEMONS = 1;
};

/// "ZQ_LOC.csv": whether the language was ever chosen, and the two languages (0 English,
/// 1 Japanese).
struct Languages {
    // Needed beside the languages themselves, because their default of 0 is also a real choice,
    // English, and cannot tell whether anyone chose it.
    int ZQ_FIRSTSETLOC = 0;
    // Decides the font and the text files named in ShellState, independently of the voice
    // language.
    int ZQ_TEXTLANGUAGE = 0;
    // The language of the recordings in ShellState::voices, so those tables depend on this field
    // and not on the text language.
    int ZQ_VOICELANGUAGE = 0;
};

/// "ZQunlocks.csv": borders, filters, modes and the one option, then the totals already
/// announced.
struct Unlocks {
    // The border and filter lists refer to flags by pointer to member, `int Unlocks::*`. The flags
    // they name must therefore stay separate int members; turning them into bools or an array
    // would break those lists.
    int UNLOCK_CBG1 = 0, UNLOCK_CBG2 = 0, UNLOCK_CBG3 = 0, UNLOCK_CBG4 = 0, UNLOCK_CBG5 = 0,
        UNLOCK_CBG6 = 0, UNLOCK_CBG7 = 0, UNLOCK_CBG8 = 0, UNLOCK_CBG9 = 0;
    // Reached through FilterEntry::unlock in the same way as the border flags through
    // BorderEntry::unlock.
    int UNLOCK_SHADER1 = 0, UNLOCK_SHADER2 = 0, UNLOCK_SHADER3 = 0, UNLOCK_SHADER4 = 0;
    int UNLOCK_CH1MODES = 0, UNLOCK_CH1TURBO = 0, UNLOCK_CH2P = 0, UNLOCK_CH2TURBO = 0,
        UNLOCK_CH3TURBO = 0, UNLOCK_SURVIVAL = 0;
    // The settings screen tests for exactly 1, so any other value leaves the demons row locked and
    // grey.
    int UNLOCK_DEMONSOPTIONAL = 0;
    // Counts and not flags: a 3 here means three unlocks of that kind have been announced,
    // whichever they were.
    int UNLOCK_CBG_TOTAL = 0, UNLOCK_SHADERS_TOTAL = 0, UNLOCK_MODES_TOTAL = 0,
        UNLOCK_OPTIONS_TOTAL = 0;
};

/// "ZQSP.csv": endings seen, the marathon under way, and the truck in each chapter.
struct Endings {
    // This and the fields below start at 0, so a fresh record has no marathon under way and no
    // ending seen.
    int SP_MARATHON = 0;
    int SP_CH1E1 = 0, SP_CH1E2 = 0, SP_CH1E3 = 0, SP_CH1E4 = 0, SP_CH1E5 = 0;
    int SP_CH2E1 = 0, SP_CH2E2 = 0, SP_CH2E3 = 0;
    int SP_CH2P = 0;
    int SP_CH3E1 = 0, SP_CH3E2 = 0, SP_CH3E3 = 0;
    int SP_GCB = 0;
    int SP_PENDEJO1 = 0, SP_PENDEJO2 = 0, SP_PENDEJO3 = 0;
    int SP_MARATHONKOS = 0;
};

/// The 99 notes of the compilation, in the order of "ZQnotes.csv": 20 of chapter 1, 27 of
/// chapter 2, 8 of its prologue and 44 of chapter 3. Listed once, for the enum and the file.
#define VORSA_NOTES(X)                                                                             \
    X(UNLOCK_CH1_LORE_SHED)                                                                        \
    X(UNLOCK_CH1_LORE_HOUSEENTRANCE)                                                               \
    X(UNLOCK_CH1_LORE_RITUALROOM)                                                                  \
    X(UNLOCK_CH1_LORE_GIRLSROOM)                                                                   \
    X(UNLOCK_CH1_LORE_ATTIC)                                                                       \
    X(UNLOCK_CH1_LORE_MIKE)                                                                        \
    X(UNLOCK_CH1_LORE_TREE)                                                                        \
    X(UNLOCK_CH1_LORE_PUDDLES)                                                                     \
    X(UNLOCK_CH1_LORE_RUINS)                                                                       \
    X(UNLOCK_CH1_LORE_GRAVE)                                                                       \
    X(UNLOCK_CH1_LORE_BONES)                                                                       \
    X(UNLOCK_CH1_LORE_WELL)                                                                        \
    X(UNLOCK_CH1_LORE_PORTRAIT)                                                                    \
    X(UNLOCK_CH1_LORE_DRAWING)                                                                     \
    X(UNLOCK_CH1_LORE_CRIB)                                                                        \
    X(UNLOCK_CH1_LORE_DUCKY)                                                                       \
    X(UNLOCK_CH1_LORE_DOLL)                                                                        \
    X(UNLOCK_CH1_LORE_SECRET)                                                                      \
    X(UNLOCK_CH1_LORE_MIRROR)                                                                      \
    X(UNLOCK_CH1_LORE_LOST)                                                                        \
    X(UNLOCK_CH2_LORE_TUTORIAL)                                                                    \
    X(UNLOCK_CH2_LORE_REMINDER)                                                                    \
    X(UNLOCK_CH2_LORE_TREEDEER)                                                                    \
    X(UNLOCK_CH2_LORE_B3)                                                                          \
    X(UNLOCK_CH2_LORE_B2)                                                                          \
    X(UNLOCK_CH2_LORE_MAZEDEMON)                                                                   \
    X(UNLOCK_CH2_LORE_MISTDEMON)                                                                   \
    X(UNLOCK_CH2_LORE_C3)                                                                          \
    X(UNLOCK_CH2_LORE_C1DEMON)                                                                     \
    X(UNLOCK_CH2_LORE_STALKER)                                                                     \
    X(UNLOCK_CH2_LORE_OUTSIDECHURCH)                                                               \
    X(UNLOCK_CH2_LORE_SCARECROW)                                                                   \
    X(UNLOCK_CH2_LORE_CHURCHINTB3)                                                                 \
    X(UNLOCK_CH2_LORE_CHURCHINTA3)                                                                 \
    X(UNLOCK_CH2_LORE_CHURCHINTA2)                                                                 \
    X(UNLOCK_CH2_LORE_CHURCHINTB1)                                                                 \
    X(UNLOCK_CH2_LORE_CONFESSION)                                                                  \
    X(UNLOCK_CH2_LORE_BASEMENT01)                                                                  \
    X(UNLOCK_CH2_LORE_BODIES)                                                                      \
    X(UNLOCK_CH2_LORE_TUNN_E)                                                                      \
    X(UNLOCK_CH2_LORE_TUNN_NW)                                                                     \
    X(UNLOCK_CH2_LORE_TUNN_SECRET)                                                                 \
    X(UNLOCK_CH2_LORE_TUNN_SECRET2)                                                                \
    X(UNLOCK_CH2_LORE_SANCT_RITUALGATES)                                                           \
    X(UNLOCK_CH2_LORE_KAREN)                                                                       \
    X(UNLOCK_CH2_LORE_GARCIA)                                                                      \
    X(UNLOCK_CH2_LORE_JOHN)                                                                        \
    X(UNLOCK_CH2P_LORE_ROTT)                                                                       \
    X(UNLOCK_CH2P_LORE_TOMB)                                                                       \
    X(UNLOCK_CH2P_LORE_CHURCHENTRANCE)                                                             \
    X(UNLOCK_CH2P_LORE_CHALICE)                                                                    \
    X(UNLOCK_CH2P_LORE_KILLROOM01)                                                                 \
    X(UNLOCK_CH2P_LORE_KILLROOM02)                                                                 \
    X(UNLOCK_CH2P_LORE_KILLROOM03)                                                                 \
    X(UNLOCK_CH2P_LORE_BASEMENT)                                                                   \
    X(UNLOCK_LORE_KAREN)                                                                           \
    X(UNLOCK_LORE_GARCIALETTER1)                                                                   \
    X(UNLOCK_LORE_GARCIALETTER2)                                                                   \
    X(UNLOCK_LORE_GARCIALETTER3)                                                                   \
    X(UNLOCK_LORE_GARCIALETTER4)                                                                   \
    X(UNLOCK_LORE_SHOWFLYER)                                                                       \
    X(UNLOCK_LORE_CLINIC01)                                                                        \
    X(UNLOCK_LORE_CLINIC02)                                                                        \
    X(UNLOCK_LORE_CLINICSECRET)                                                                    \
    X(UNLOCK_LORE_REMINDER)                                                                        \
    X(UNLOCK_LORE_LISA01)                                                                          \
    X(UNLOCK_LORE_LISA02)                                                                          \
    X(UNLOCK_LORE_LISA03)                                                                          \
    X(UNLOCK_LORE_INT5A_b)                                                                         \
    X(UNLOCK_LORE_TIFFANY01)                                                                       \
    X(UNLOCK_LORE_TIFFANY02)                                                                       \
    X(UNLOCK_LORE_4F)                                                                              \
    X(UNLOCK_LORE_RESETELEVATORGAME)                                                               \
    X(UNLOCK_LORE_GARY01)                                                                          \
    X(UNLOCK_LORE_ALTAR)                                                                           \
    X(UNLOCK_LORE_MAINT)                                                                           \
    X(UNLOCK_LORE_EYE)                                                                             \
    X(UNLOCK_LORE_ESPEJO)                                                                          \
    X(UNLOCK_LORE_PUNK)                                                                            \
    X(UNLOCK_LORE_ELEVATORFRIEND)                                                                  \
    X(UNLOCK_LORE_FORBIDDENDOORS)                                                                  \
    X(UNLOCK_LORE_ELEVATORFRIEND2)                                                                 \
    X(UNLOCK_LORE_APTSECRET)                                                                       \
    X(UNLOCK_LORE_7A)                                                                              \
    X(UNLOCK_LORE_DC1)                                                                             \
    X(UNLOCK_LORE_DC2)                                                                             \
    X(UNLOCK_LORE_GL2)                                                                             \
    X(UNLOCK_LORE_GL3)                                                                             \
    X(UNLOCK_LORE_GL_PIETA)                                                                        \
    X(UNLOCK_LORE_GL_TIER2)                                                                        \
    X(UNLOCK_LORE_GL_TIER3)                                                                        \
    X(UNLOCK_LORE_RLGL)                                                                            \
    X(UNLOCK_LORE_GL_TIER4)                                                                        \
    X(UNLOCK_LORE_JAKOB)                                                                           \
    X(UNLOCK_LORE_BIGDEMONHEAD)                                                                    \
    X(UNLOCK_LORE_TH1)                                                                             \
    X(UNLOCK_LORE_TH2)                                                                             \
    X(UNLOCK_LORE_CH3E3_FORBIDDENROOM1)                                                            \
    X(UNLOCK_LORE_CH3E3_MRSVUVUDU)

// Numbers the notes by their place in the list: the first of chapter 1 is 0, the first of chapter
// 2 is 20, the first of the prologue is 47 and the first of chapter 3 is 55. Inserting or moving a
// name shifts the numbers after it, and with them the meaning of the flags in the file, which
// follows the same order.
enum class Note : int {
// Turns one list entry into one enumerator with its comma. It is undefined again right after use,
// so the helper does not leak into the files that include this header.
#define VORSA_NOTE_ENUM(name) name,
    VORSA_NOTES(VORSA_NOTE_ENUM)
#undef VORSA_NOTE_ENUM
        count
};
// `count` follows the last note and so equals the number of notes, 99. It grows by itself when a
// name is added to the list.
constexpr int noteCount = static_cast<int>(Note::count);

/// The flags of "ZQnotes.csv", read and set by name: `notes[Note::UNLOCK_CH1_LORE_SHED] = 1`.
struct NotesSeen {
    // The empty braces set the whole array to 0, so a new record has no note seen.
    std::array<int, noteCount> flags{};
    // Returns a reference, so that a flag can be set through it. The index is not checked: `n`
    // must be a listed note, as Note::count is one past the end.
    int& operator[](Note n) { return flags[static_cast<std::size_t>(n)]; }
    // Returns a copy, which lets a const record be read but not changed; the same limit on `n`
    // holds.
    int operator[](Note n) const { return flags[static_cast<std::size_t>(n)]; }
};

/// The voice tables: for each slot, the recording of its line in the voice language. An empty
/// id is the placeholder of a slot without a voice of its own, or a position never filled.
/// Each is found by its name ("LOC_CH1_LINES"), one for each table that a listed mode owns.
using VoiceTables = std::map<std::string, std::vector<engine::SoundId>, std::less<>>;

// Its members have initialisers or default to a usable start, so world.state<ShellState>() can
// name the type without passing any values.
struct ShellState {
    // The settings as last read or saved, apart from changes made in place, such as the rumble
    // toggle. Most previews of the settings screen are held in its own fields, so a value here may
    // differ from what is on show while that screen is open.
    Settings settings;
    Languages languages;
    Unlocks unlocks;
    Endings endings;
    NotesSeen notes;
    // The map's std::less<> comparator allows a lookup by string_view or literal without building
    // a std::string for the key.
    VoiceTables voices;

    // The storefront, the pads and the restart (set by the controller's creation).
    bool STEAM_API = false;
    // -1 means no pad. Otherwise it is the slot handed to the input calls, so test it first, as
    // the settings screen does before it touches rumble or the dead zone.
    int GPSLOT = -1;
    int GP_cross = -1, GP_back = -1;
    int RESTARTING = 0;
    /// A survival run is under way; the boot clears it.
    int SURVIVAL = 0;

    // The display.
    int VIEWMODE = 0;
    // The scale in use now. The settings screen sets it from the stored value on opening and
    // changes it with each step of its window row, before it calls scaleWindow.
    double WINSCALE = 1;
    /// The type of the active screen filter; `nobody` for none.
    engine::Type CURRENTSHADER;

    // What the text language names: the font and the text files.
    int ZQ_FONT = 0;
    std::string ZQ_UITEXTFILE;
    // This array and the next have four places, so a valid index runs from 0 to 3.
    std::array<std::string, 4> ZQ_DIALOGUETEXTFILE;
    std::array<std::string, 4> ZQ_NOTESTEXTFILE;

    // The user's folder, for the whole run.
    /// Progress files that live in memory only: they could not be made or cannot be read.
    std::set<std::string, std::less<>> progressInMemory;
};

// Hands out a reference to the stored object, not a copy, so a change made through it is seen by
// the next caller. Bind it with `auto&`; plain `auto` would copy the whole state, and changes to
// that copy would be lost.
inline ShellState& globals(engine::World& world) { return world.state<ShellState>(); }
// The cast is there to call state() on a world that the caller holds as const. The result is const
// again, so const code such as the settings screen's draw() can read the state but not alter it
// through this path.
inline const ShellState& globals(const engine::World& world) {
    return const_cast<engine::World&>(world).state<ShellState>();
}

} // namespace shell
