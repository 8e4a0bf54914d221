/*
 * Describes chapter 1 to the shell as one table of values and hooks: how a game is set up and
 * loaded, which types serve as player, cross and pause menu, and where the notes, voices and scary
 * moments are found. The hooks keep no data of their own; they work on the world's CH1State or on
 * the instance they are given.
 */
#include "chapter1/mode.hpp"

#include "chapter1/john.hpp"
#include "chapter1/lines.hpp"
#include "chapter1/moments.hpp"
#include "chapter1/notes.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/pause.hpp"
#include "chapter1/state.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/voices.hpp"

namespace chapter1 {

namespace {

/// The chapter's recordings, by their slots in its voice table: the spoken lines 0 to 14, 23 and
/// 24 (slot 14 is the epilogue, one recording under lines 14 to 22), Mike's cries 25 to 34, 56
/// and 57, the girl's 35 to 54 and the mirror demon's 55. In English the boss says line 11 in the
/// words of line 2, and plays that recording; in Japanese the two are said differently.
constexpr shell::VoiceLine voices[] = {
    {0, vo_CH1_00, vo_JP_CH1_00},  {1, vo_CH1_01, vo_JP_CH1_01},  {2, vo_CH1_02, vo_JP_CH1_02},
    {3, vo_CH1_03, vo_JP_CH1_03},  {4, vo_CH1_04, vo_JP_CH1_04},  {5, vo_CH1_05, vo_JP_CH1_05},
    {6, vo_CH1_06, vo_JP_CH1_06},  {7, vo_CH1_07, vo_JP_CH1_07},  {8, vo_CH1_08, vo_JP_CH1_08},
    {9, vo_CH1_09, vo_JP_CH1_09},  {10, vo_CH1_10, vo_JP_CH1_10}, {11, vo_CH1_02, vo_JP_CH1_11},
    {12, vo_CH1_12, vo_JP_CH1_12}, {13, vo_CH1_13, vo_JP_CH1_13}, {14, vo_CH1_14, vo_JP_CH1_14},
    {23, vo_CH1_23, vo_JP_CH1_23}, {24, vo_CH1_24, vo_JP_CH1_24}, {25, vo_CH1_25, vo_JP_CH1_25},
    {26, vo_CH1_26, vo_JP_CH1_26}, {27, vo_CH1_27, vo_JP_CH1_27}, {28, vo_CH1_28, vo_JP_CH1_28},
    {29, vo_CH1_29, vo_JP_CH1_29}, {30, vo_CH1_30, vo_JP_CH1_30}, {31, vo_CH1_31, vo_JP_CH1_31},
    {32, vo_CH1_32, vo_JP_CH1_32}, {33, vo_CH1_33, vo_JP_CH1_33}, {34, vo_CH1_34, vo_JP_CH1_34},
    {35, vo_CH1_35, vo_JP_CH1_35}, {36, vo_CH1_36, vo_JP_CH1_36}, {37, vo_CH1_37, vo_JP_CH1_37},
    {38, vo_CH1_38, vo_JP_CH1_38}, {39, vo_CH1_39, vo_JP_CH1_39}, {40, vo_CH1_40, vo_JP_CH1_40},
    {41, vo_CH1_41, vo_JP_CH1_41}, {42, vo_CH1_42, vo_JP_CH1_42}, {43, vo_CH1_43, vo_JP_CH1_43},
    {44, vo_CH1_44, vo_JP_CH1_44}, {45, vo_CH1_45, vo_JP_CH1_45}, {46, vo_CH1_46, vo_JP_CH1_46},
    {47, vo_CH1_47, vo_JP_CH1_47}, {48, vo_CH1_48, vo_JP_CH1_48}, {49, vo_CH1_49, vo_JP_CH1_49},
    {50, vo_CH1_50, vo_JP_CH1_50}, {51, vo_CH1_51, vo_JP_CH1_51}, {52, vo_CH1_52, vo_JP_CH1_52},
    {53, vo_CH1_53, vo_JP_CH1_53}, {54, vo_CH1_54, vo_JP_CH1_54}, {55, vo_CH1_55, vo_JP_CH1_55},
    {56, vo_CH1_56, vo_JP_CH1_56}, {57, vo_CH1_57, vo_JP_CH1_57},
};

} // namespace

// Built on the first call and the same object ever after, so the reference may be kept. Building
// it inside the function also lets it call `notes()`, which builds its own table on demand,
// whatever the order in which the files' globals are set up.
const shell::Mode& chapter1Mode() {
    static const shell::Mode mode{
        .name = "chapter 1",
        .prefix = "CH1",
        .initGlobals = &CH1_initGlobals,
        .entryRoom = rm_CH1_STARTINTRO,
        .loadSave = &CH1_loadSave,
        .saveFile = saveFile,
        .chooseOptions =
            [](engine::World& w, const shell::NewGameOptions& o) {
                ch1(w).CH1_GAMEMODE = o.gameMode;
                ch1(w).CH1_TURBO = o.turbo;
            },
        .speedFactor = [](const engine::World& w) -> std::optional<double> {
            // The cast is only there to reach the state from a const world; nothing is written.
            // The turbo stored by `chooseOptions` is handed on unchanged as the factor.
            return const_cast<engine::World&>(w).state<CH1State>().CH1_TURBO;
        },
        .player = engine::Type::of<CH1_john>(),
        .cross = engine::Type::of<CH1_holy>(),
        .holdPlayer =
            [](engine::Instance& p, bool frozen) {
                // An instance that is not a CH1_john is left alone. Letting go writes 1 whatever
                // the flag was before, so anything else that holds John must keep writing its 0,
                // as the mirror's hand does in each step it carries him.
                if (auto* john = p.as<CH1_john>()) john->canmove = frozen ? 0 : 1;
            },
        .pauseMenu = engine::Type::of<CH1_pauseHANDLER>(),
        .backdrop = engine::Type::of<CH1_plainBlack>(),
        .textChapter = 0,
        .notes = notes().byFlag(),
        .notePageOrder = notes().pageOrder(),
        .voiceTable = &voiceTable,
        .voices = voices,
        .audioGroup = audioGroup,
        .moments = &scaryMoment,
        .playerlessMoments = &scaryWithoutJohn,
    };
    return mode;
}

} // namespace chapter1
