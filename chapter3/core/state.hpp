#pragma once
// What chapter 3 remembers of one play, its save file, and the scripts that reset, write and
// read it. The rooms and objects of the chapter read these values as they are made, so that a
// room entered again, or built again from a save, shows what has already happened in it, and
// set them when it happens. The three run settings (the game mode, the needles and the speed)
// are the starter's: a new game keeps them as it found them.

#include "kit/audio_groups.hpp"
#include "kit/save_file.hpp"

#include "engine/asset_id.hpp"
#include "engine/world.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chapter3 {

// Three kinds of line beyond the shared ones: a room of any mode (where John was before the
// chapter began, a hub room or chapter 2's end screen), a position that may be fractional, and
// a counter that only grows.
#define VORSA_LINE_MEMBER_anyroom(name, start) std::string name = start;
#define VORSA_LINE_ROW_anyroom(name, start) {#name, &Lines::name},
#define VORSA_LINE_MEMBER_real(name) double name = 0;
#define VORSA_LINE_ROW_real(name) {#name, &Lines::name, 1, 0},
#define VORSA_LINE_MEMBER_count(name) int name = 0;
#define VORSA_LINE_ROW_count(name) {#name, &Lines::name, 0, 1e9},
// The number of one of the chapter's groups of sounds.
#define VORSA_LINE_MEMBER_group(name) int name = 2;
#define VORSA_LINE_ROW_group(name) {#name, &Lines::name, 1, 0, ::chapter3::audioGroupNumbers},

/// The numbers of the chapter's groups of sounds, one for each stretch of the chapter.
inline constexpr std::array<double, 10> audioGroupNumbers{1, 2, 3, 11, 12, 13, 14, 15, 16, 17};

/// The chapter's save, line by line, in the order of the file: each value once, with its start
/// value and its range. Lines 143 to 186 are the notes found in this play.
#define CH3_SAVE_LINES(X)                                                                          \
    X(value, CH3_GAMEMODE, 0, 0, 0) /* always 0 */                                                 \
    X(value, CH3_NEEDLES, 1, 0, 1)  /* the new game's needles option */                            \
    X(speed, CH3_TURBO)                                                                            \
    X(value, DAY, 0, 0, 4) /* 1 October 28 to 4 October 31 */                                      \
    X(place)                                                                                       \
    X(empty)                                                                                       \
    X(group, CH3_AUDIOGROUP) /* the sounds of the stretch the save was made in */                  \
    X(flag, HASCROSS)                                                                              \
    X(flag, HASKEY)                                                                                \
    X(flag, MAINTKEY)                                                                              \
    X(flag, HASCAM)                                                                                \
    X(flag, HASCROWBAR)                                                                            \
    X(flag, HASMOLOCHKEY1)                                                                         \
    X(flag, HASMOLOCHKEY2)                                                                         \
    X(flag, HASMOLOCHKEY3)                                                                         \
    X(flag, HASLANTERN)                                                                            \
    X(flag, HASCH3E3KEY)                                                                           \
    X(anyroom, LASTROOM, "rm_CH3_init")                                                            \
    X(anyroom, DESTINATION, "rm_CH3_init")                                                         \
    X(real, LASTX)                                                                                 \
    X(real, LASTY)                                                                                 \
    X(flag, INITSAVE) /* this line and others marked "kept" hold their place in the file only */   \
    X(flag, FB1)                                                                                   \
    X(flag, FB1_1FENTRANCE)                                                                        \
    X(flag, FB1_1FKITCHEN)                                                                         \
    X(flag, FB1_B1ENTRANCE)                                                                        \
    X(flag, FB1_B1RITUALROOM)                                                                      \
    X(flag, FB1_WARPTOATTIC)                                                                       \
    X(flag, ENTERCLINIC)                                                                           \
    X(flag, BIRD)                                                                                  \
    X(flag, JEFFREY)                                                                               \
    X(flag, GURNEY)                                                                                \
    X(flag, HIDENSEEK1)                                                                            \
    X(flag, HIDENSEEK2)                                                                            \
    X(flag, RESCUED)                                                                               \
    X(flag, JEFFREYGLIMPSE)                                                                        \
    X(flag, JEFFREYGLIMPSE2)                                                                       \
    X(flag, JEFFREYBATTLE)                                                                         \
    X(flag, JEFFREYKILLED)                                                                         \
    X(flag, REMOVEBOARDS)                                                                          \
    X(flag, COPRIOT)                                                                               \
    X(flag, CLINICSECRET)                                                                          \
    X(flag, SECRETSTAIR)                                                                           \
    X(flag, GURNEYCRASH)                                                                           \
    X(flag, CLINICSECRETBOSS)                                                                      \
    X(flag, MOMMY)                                                                                 \
    X(flag, FB2_A)                                                                                 \
    X(flag, FB2_B)                                                                                 \
    X(flag, FB2_C)                                                                                 \
    X(flag, PARKOUTSIDEAPTS)                                                                       \
    X(flag, ENTERAPTS)                                                                             \
    X(flag, KEYSAVE)                                                                               \
    X(flag, LISAAPTSAVE)                                                                           \
    X(flag, MAINTSAVE)                                                                             \
    X(flag, THREEBLIGHTSOUTSAVE)                                                                   \
    X(flag, TWOALIGHTSOUTSAVE)                                                                     \
    X(flag, LIGHTSONSAVE)                                                                          \
    X(flag, FINAL1FSAVE)                                                                           \
    X(value, BOSSROOMSAVE, 0, 0, 2)                                                                \
    X(flag, LISAAPTDOOR)                                                                           \
    X(flag, MAINTDOOR)                                                                             \
    X(flag, SACRIFICE)                                                                             \
    X(flag, SEALACTIVATED)                                                                         \
    X(value, SEAL_a, 0, 0, 3)                                                                      \
    X(value, SEAL_b, 0, 0, 3)                                                                      \
    X(flag, INT3BTV)                                                                               \
    X(flag, FOURTHFLOOR)                                                                           \
    X(flag, LIGHTSOUT)                                                                             \
    X(value, INT2AaPEEKABOO, 0, 0, 3)                                                              \
    X(flag, INT2BPEEKABOO)                                                                         \
    X(flag, CAM_MALPHAS)                                                                           \
    X(flag, CAM_RITUALROOM)                                                                        \
    X(flag, LIGHTSON)                                                                              \
    X(flag, B1bPEEKABOO)                                                                           \
    X(flag, NOTSOFAST)                                                                             \
    X(flag, FIRSTPOSSESSION)                                                                       \
    X(flag, ALU)                                                                                   \
    X(flag, LISADEAD)                                                                              \
    X(flag, LISAAFTERMATH)                                                                         \
    X(flag, DARKNESS)                                                                              \
    X(flag, ELEVATORFRIEND)                                                                        \
    X(value, ELEVATORFRIENDSCORE, 0, 0, 7)                                                         \
    X(flag, TIMMY)                                                                                 \
    X(flag, ELEVATORGAME0)                                                                         \
    X(flag, ELEVATORGAME1)                                                                         \
    X(flag, ELEVATORGAME2)                                                                         \
    X(flag, ELEVATORGAME3)                                                                         \
    X(flag, ELEVATORGAME4)                                                                         \
    X(flag, ELEVATORGAME5)                                                                         \
    X(flag, ELEVATORGAME6)                                                                         \
    X(flag, STRANGEWOMAN)                                                                          \
    X(flag, ELEVATORGAME)                                                                          \
    X(flag, TIFFANYACTIVE)                                                                         \
    X(flag, TIFFANYDEFEATED)                                                                       \
    X(flag, TIFFANYFINAL)                                                                          \
    X(value, DEMOENDING, 0, 0, 2)                                                                  \
    X(flag, CINDYINBASEMENT)                                                                       \
    X(count, THUNDERTIMER)                                                                         \
    X(flag, JOHNLINE1)                                                                             \
    X(flag, JOHNLINE2)                                                                             \
    X(flag, JOHNLINE3)                                                                             \
    X(flag, JOHNLINE4)                                                                             \
    X(flag, FB3_OUTSIDECINE)                                                                       \
    X(flag, DCPARK)                                                                                \
    X(flag, DCMM)                                                                                  \
    X(flag, DCEXITTOGL)                                                                            \
    X(flag, DC_OPENFIRE)                                                                           \
    X(flag, GL1gateClosed)                                                                         \
    X(flag, GL2walkingCultists)                                                                    \
    X(flag, MOTHERPORTRAIT)                                                                        \
    X(flag, MOMPORTRAITDISAPPEAR)                                                                  \
    X(flag, BAEL)                                                                                  \
    X(flag, ORDOG)                                                                                 \
    X(flag, ANDRAS)                                                                                \
    X(count, AMBUSHCOUNT)                                                                          \
    X(flag, THETRIP)                                                                               \
    X(flag, GL_MASSACRECULTIST)                                                                    \
    X(value, PORTRAIT2_R, -1, -1, 2)                                                               \
    X(value, PORTRAIT2_L, -1, -1, 2)                                                               \
    X(flag, UGLYDEMONSPAWN)                                                                        \
    X(flag, BIGDEMONHEAD)                                                                          \
    X(count, ASYLUMDEMON)                                                                          \
    X(flag, DEFEATEDBIGDEMONHEAD)                                                                  \
    X(flag, PREKEY3)                                                                               \
    X(flag, MIRRORROOMDEMON)                                                                       \
    X(flag, BIRDATTACK1)                                                                           \
    X(flag, BIRDATTACK2)                                                                           \
    X(flag, MALPHASACOLYTE)                                                                        \
    X(flag, NOWHERESEALTRIG1)                                                                      \
    X(flag, NOWHERESEALTRIG2)                                                                      \
    X(flag, NOWHERESEALTRIG3)                                                                      \
    X(count, NOWHERESEAL)                                                                          \
    X(flag, UMBRELHORROR)                                                                          \
    X(value, CHANCE, 0, 0, 11)                                                                     \
    X(flag, MIRIAMHALFHP)                                                                          \
    X(flag, CH3E2CHOICE)                                                                           \
    X(flag, CH3E3_HALLSHADOW)                                                                      \
    X(flag, CH3E3_THRALLSAGGRO)                                                                    \
    X(flag, CH3E3_PEEPHOLE)                                                                        \
    X(flag, DEBUGMODE)                                                                             \
    X(value, LORE_KAREN, 1, 0,                                                                     \
      1) /* the 44 notes found in this play; Karen's is found from the start */                    \
    X(flag, LORE_GARCIALETTER1)                                                                    \
    X(flag, LORE_GARCIALETTER2)                                                                    \
    X(flag, LORE_GARCIALETTER3)                                                                    \
    X(flag, LORE_GARCIALETTER4)                                                                    \
    X(flag, LORE_SHOWFLYER)                                                                        \
    X(flag, LORE_CLINIC01)                                                                         \
    X(flag, LORE_CLINIC02)                                                                         \
    X(flag, LORE_CLINICSECRET)                                                                     \
    X(flag, LORE_REMINDER)                                                                         \
    X(flag, LORE_LISA01)                                                                           \
    X(flag, LORE_LISA02)                                                                           \
    X(flag, LORE_LISA03)                                                                           \
    X(flag, LORE_INT5A_b)                                                                          \
    X(flag, LORE_TIFFANY01)                                                                        \
    X(flag, LORE_TIFFANY02)                                                                        \
    X(flag, LORE_4F)                                                                               \
    X(flag, LORE_RESETELEVATORGAME)                                                                \
    X(flag, LORE_GARY01)                                                                           \
    X(flag, LORE_ALTAR)                                                                            \
    X(flag, LORE_MAINT)                                                                            \
    X(flag, LORE_EYE)                                                                              \
    X(flag, LORE_ESPEJO)                                                                           \
    X(flag, LORE_PUNK)                                                                             \
    X(flag, LORE_ELEVATORFRIEND)                                                                   \
    X(flag, LORE_FORBIDDENDOORS)                                                                   \
    X(flag, LORE_ELEVATORFRIEND2)                                                                  \
    X(flag, LORE_APTSECRET)                                                                        \
    X(flag, LORE_7A)                                                                               \
    X(flag, LORE_DC1)                                                                              \
    X(flag, LORE_DC2)                                                                              \
    X(flag, LORE_GL2)                                                                              \
    X(flag, LORE_GL3)                                                                              \
    X(flag, LORE_GL_PIETA)                                                                         \
    X(flag, LORE_GL_TIER2)                                                                         \
    X(flag, LORE_GL_TIER3)                                                                         \
    X(flag, LORE_RLGL)                                                                             \
    X(flag, LORE_GL_TIER4)                                                                         \
    X(flag, LORE_JAKOB)                                                                            \
    X(flag, LORE_BIGDEMONHEAD)                                                                     \
    X(flag, LORE_TH1)                                                                              \
    X(flag, LORE_TH2)                                                                              \
    X(flag, LORE_CH3E3_FORBIDDENROOM1)                                                             \
    X(flag, LORE_CH3E3_MRSVUVUDU)                                                                  \
    X(flag, WRETCHMORTIS)                                                                          \
    X(flag, CH3_MOLOCH1)                                                                           \
    X(flag, CH3_MOLOCH2)                                                                           \
    X(flag, CH3_MOLOCH3)                                                                           \
    X(flag, CH3_GARCIACRUCIBLE)

struct CH3State {
    VORSA_LINE_MEMBERS(CH3_SAVE_LINES)
};

/// One save as it stands in the file: the chapter's values, and where it was made.
using CH3Save = kit::Saved<CH3State>;

inline constexpr std::string_view saveFile = "sav_CH3.csv";
inline constexpr std::string_view marathonFile = kit::marathonSave;
inline constexpr int saveLines = 191;
/// The line that names the audio group, which the hub reads before the rest.
inline constexpr std::size_t audioGroupLine = 9;

inline CH3State& ch3(engine::World& world) { return world.state<CH3State>(); }
inline const CH3State& ch3(const engine::World& world) {
    return const_cast<engine::World&>(world).state<CH3State>();
}

/// The file of the play: the marathon's while one runs.
std::string_view currentSaveFile(const engine::World& world);

/// The chapter's sounds by the number its save and the hub's loading room know them by; empty
/// for a number that names none.
std::string_view audioGroupNamed(int number);
/// Loads the group of that number unless it is loaded.
void loadAudioGroup(engine::World& world, int number);
/// The stretch of the chapter that begins takes its sounds: the group of that number becomes
/// the one the save keeps, and is loaded unless it is.
void takeAudioGroup(engine::World& world, int number);

/// Every story value to its start; the run settings stay as the starter set them. The rooms to
/// come back to become the room it runs in, the place the caller's.
void CH3_initGlobals(engine::World& world, const engine::Instance* caller = nullptr);
/// Writes the save as made in the current room, with John where he stands (or nowhere); the
/// saving icon shows only for a save that is on disk.
void CH3_writeSave(engine::World& world, bool drawIcon);
/// The group of sounds the save names, read from the whole save as its reader judges it;
/// nothing for no good save (logged, a damaged file kept), an empty name for a group that holds
/// no sound. The number is kept in the state.
std::optional<std::string> savedAudioGroup(engine::World& world);
/// Reads the whole save before changing anything. A save that is missing, short, or holds a
/// line out of its form leaves the play and the file as they were (a damaged file is kept
/// beside itself), is logged, and gives false.
bool CH3_loadSave(engine::World& world);

/// The text of a save, and what a text holds; for the reader, the writer and the tests.
std::string saveText(const CH3Save& save);
std::optional<CH3Save> parseSave(const engine::World& world, std::string_view text,
                                 std::vector<std::string>& problems);

/// The room belongs to chapter 3 (it was baked from the chapter's data).
bool chapterRoom(engine::RoomId room);

} // namespace chapter3
