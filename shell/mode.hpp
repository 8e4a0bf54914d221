#pragma once
// A mode of the compilation (a chapter, the prologue, survival, the calm walk, the hub) as the
// shell sees it. Each mode fills in one record and the game lists them; the shell asks the list
// and never names a mode's own types.
//
// The list's order matters where several players could be present at once: the step rate and
// the aberration filter follow the first mode in the list whose player exists (chapter 1, the
// prologue, chapter 2, chapter 3, survival).

#include "engine/asset_id.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace shell {

/// Slots `first` to `last` of a voice table.
struct SlotRange {
    int first = 0, last = 0;
};

/// A voice table as the mode that owns it declares it: its name, its number of slots, the
/// slots whose line is shown while the voice of an earlier slot runs on under it, and the
/// positions that no line ever took.
struct VoiceTableShape {
    std::string_view name;
    int slots = 0;
    std::span<const SlotRange> runOn{};
    std::span<const SlotRange> neverFilled{};
};

/// One recording of a voice table: a line's slot and its sound in each voice language.
struct VoiceLine {
    int slot = 0;
    engine::SoundId english, japanese;
};

/// Which of the shared fades hold the mode's player still while they run.
enum class FadeHold : std::uint8_t {
    none,
    fastFadeAndCover, ///< the quick fade from black and the black cover of a warp
    everyFade,        ///< both fades from black and the black cover
};

/// What a new game is started with, as chosen on the hub's option screen of the mode.
struct NewGameOptions {
    int gameMode = 0; ///< chapter 1: 0 normal, 1 flashlight, 2 lantern
    int turbo = 1;    ///< the speed factor, 1, 2 or 4
    int needles = 1;  ///< chapter 3's needles, on or off
};

struct Mode {
    std::string_view name;
    /// The prefix of its globals, objects and store ids ("CH1", "CH2P", "SURV").
    std::string_view prefix;

    /// Sets every story value of the mode to its start value.
    void (*initGlobals)(engine::World&) = nullptr;
    engine::RoomId entryRoom;
    /// Reads the mode's save and goes to the saved room. False when the save cannot be read:
    /// then nothing has changed, the file is as it was, and the reason is in the log.
    bool (*loadSave)(engine::World&) = nullptr;
    /// The file its save reader reads; the hub offers to continue only while it exists.
    std::string_view saveFile;
    /// Keeps the options of a new game in the mode's own values (its game mode, speed factor
    /// and whatever else it offers).
    void (*chooseOptions)(engine::World&, const NewGameOptions&) = nullptr;
    /// The speed factor the player chose (1, 2 or 4), once the mode has set one.
    std::optional<double> (*speedFactor)(const engine::World&) = nullptr;
    /// The mode keeps the step rate itself while its player exists.
    bool setsOwnStepRate = false;

    engine::Type player;
    engine::Type cross;
    /// Freezes (canmove 0) or frees (canmove 1) the mode's player, for the shared fades.
    void (*holdPlayer)(engine::Instance& player, bool frozen) = nullptr;
    FadeHold fadeHold = FadeHold::none;

    /// The pause menu that opens the settings screen, and the black backdrop it lays behind it.
    engine::Type pauseMenu;
    engine::Type backdrop;

    /// The chapter index of its dialogue and notes text files; -1 when it has none.
    int textChapter = -1;
    /// Its note objects, in the order of their flags in the notes file, for the notes pages.
    std::span<const engine::Type> notes;
    /// Its viewers' page order, which the hub's viewer reads too: for each page, the place of
    /// its note in `notes`. Empty, the pages follow the flags.
    std::span<const int> notePageOrder;
    /// The voice table it plays from, and its recordings in it.
    const VoiceTableShape* voiceTable = nullptr;
    std::span<const VoiceLine> voices;
    /// The audio group it loads when it starts.
    std::string_view audioGroup;
    /// The audio group that its save needs before it is read, when the save names one (the
    /// group that was loaded where it was written); it is kept in the mode's own value. The
    /// whole save is judged first, as its reader judges it, and nothing comes back when it is
    /// no good save: the reasons are logged and a damaged file is kept beside itself. Null for
    /// a mode whose save always wants `audioGroup`.
    std::optional<std::string> (*savedAudioGroup)(engine::World&) = nullptr;

    /// A scary moment of this mode holds now, while its player exists: the aberration filter
    /// jitters. A mode without a list is passed over when the filter looks for the player.
    bool (*moments)(const engine::World&) = nullptr;
    /// A scary moment of this mode holds in a room where no player of any mode exists.
    bool (*playerlessMoments)(const engine::World&) = nullptr;
};

/// The modes of the game, in the order described above.
std::span<const Mode> modes();
/// The game lists its modes once, before the first step.
void setModes(std::span<const Mode> list);

/// The first mode, in list order, whose player exists now; null when none does.
const Mode* playingMode(const engine::World& world);

/// The mode of a prefix ("CH3"), when the game lists it; null while it does not.
const Mode* listedMode(std::string_view prefix);

} // namespace shell
