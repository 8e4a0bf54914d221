#include "chapter1/mode.hpp"

#include "chapter1/john.hpp"
#include "chapter1/moments.hpp"
#include "chapter1/notes/notes.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/pause.hpp"
#include "chapter1/state.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/voices.hpp"

namespace chapter1 {

namespace {

using shell::VoiceTable;
/// The chapter's recordings, by their slots in its voice table: the spoken lines 0 to 14, 23 and
/// 24 (slot 14 is the epilogue, one recording under lines 14 to 22), Mike's cries 25 to 34, 56
/// and 57, the girl's 35 to 54 and the mirror demon's 55. In English the boss says line 11 in the
/// words of line 2, and plays that recording; in Japanese the two are said differently.
constexpr shell::VoiceLine voices[] = {
    {VoiceTable::CH1, 0, vo_CH1_00, vo_JP_CH1_00},  {VoiceTable::CH1, 1, vo_CH1_01, vo_JP_CH1_01},
    {VoiceTable::CH1, 2, vo_CH1_02, vo_JP_CH1_02},  {VoiceTable::CH1, 3, vo_CH1_03, vo_JP_CH1_03},
    {VoiceTable::CH1, 4, vo_CH1_04, vo_JP_CH1_04},  {VoiceTable::CH1, 5, vo_CH1_05, vo_JP_CH1_05},
    {VoiceTable::CH1, 6, vo_CH1_06, vo_JP_CH1_06},  {VoiceTable::CH1, 7, vo_CH1_07, vo_JP_CH1_07},
    {VoiceTable::CH1, 8, vo_CH1_08, vo_JP_CH1_08},  {VoiceTable::CH1, 9, vo_CH1_09, vo_JP_CH1_09},
    {VoiceTable::CH1, 10, vo_CH1_10, vo_JP_CH1_10}, {VoiceTable::CH1, 11, vo_CH1_02, vo_JP_CH1_11},
    {VoiceTable::CH1, 12, vo_CH1_12, vo_JP_CH1_12}, {VoiceTable::CH1, 13, vo_CH1_13, vo_JP_CH1_13},
    {VoiceTable::CH1, 14, vo_CH1_14, vo_JP_CH1_14}, {VoiceTable::CH1, 23, vo_CH1_23, vo_JP_CH1_23},
    {VoiceTable::CH1, 24, vo_CH1_24, vo_JP_CH1_24}, {VoiceTable::CH1, 25, vo_CH1_25, vo_JP_CH1_25},
    {VoiceTable::CH1, 26, vo_CH1_26, vo_JP_CH1_26}, {VoiceTable::CH1, 27, vo_CH1_27, vo_JP_CH1_27},
    {VoiceTable::CH1, 28, vo_CH1_28, vo_JP_CH1_28}, {VoiceTable::CH1, 29, vo_CH1_29, vo_JP_CH1_29},
    {VoiceTable::CH1, 30, vo_CH1_30, vo_JP_CH1_30}, {VoiceTable::CH1, 31, vo_CH1_31, vo_JP_CH1_31},
    {VoiceTable::CH1, 32, vo_CH1_32, vo_JP_CH1_32}, {VoiceTable::CH1, 33, vo_CH1_33, vo_JP_CH1_33},
    {VoiceTable::CH1, 34, vo_CH1_34, vo_JP_CH1_34}, {VoiceTable::CH1, 35, vo_CH1_35, vo_JP_CH1_35},
    {VoiceTable::CH1, 36, vo_CH1_36, vo_JP_CH1_36}, {VoiceTable::CH1, 37, vo_CH1_37, vo_JP_CH1_37},
    {VoiceTable::CH1, 38, vo_CH1_38, vo_JP_CH1_38}, {VoiceTable::CH1, 39, vo_CH1_39, vo_JP_CH1_39},
    {VoiceTable::CH1, 40, vo_CH1_40, vo_JP_CH1_40}, {VoiceTable::CH1, 41, vo_CH1_41, vo_JP_CH1_41},
    {VoiceTable::CH1, 42, vo_CH1_42, vo_JP_CH1_42}, {VoiceTable::CH1, 43, vo_CH1_43, vo_JP_CH1_43},
    {VoiceTable::CH1, 44, vo_CH1_44, vo_JP_CH1_44}, {VoiceTable::CH1, 45, vo_CH1_45, vo_JP_CH1_45},
    {VoiceTable::CH1, 46, vo_CH1_46, vo_JP_CH1_46}, {VoiceTable::CH1, 47, vo_CH1_47, vo_JP_CH1_47},
    {VoiceTable::CH1, 48, vo_CH1_48, vo_JP_CH1_48}, {VoiceTable::CH1, 49, vo_CH1_49, vo_JP_CH1_49},
    {VoiceTable::CH1, 50, vo_CH1_50, vo_JP_CH1_50}, {VoiceTable::CH1, 51, vo_CH1_51, vo_JP_CH1_51},
    {VoiceTable::CH1, 52, vo_CH1_52, vo_JP_CH1_52}, {VoiceTable::CH1, 53, vo_CH1_53, vo_JP_CH1_53},
    {VoiceTable::CH1, 54, vo_CH1_54, vo_JP_CH1_54}, {VoiceTable::CH1, 55, vo_CH1_55, vo_JP_CH1_55},
    {VoiceTable::CH1, 56, vo_CH1_56, vo_JP_CH1_56}, {VoiceTable::CH1, 57, vo_CH1_57, vo_JP_CH1_57},
};

} // namespace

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
            return const_cast<engine::World&>(w).state<CH1State>().CH1_TURBO;
        },
        .player = engine::Type::of<CH1_john>(),
        .cross = engine::Type::of<CH1_holy>(),
        .holdPlayer =
            [](engine::Instance& p, bool frozen) {
                if (auto* john = p.as<CH1_john>()) john->canmove = frozen ? 0 : 1;
            },
        .pauseMenu = engine::Type::of<CH1_pauseHANDLER>(),
        .backdrop = engine::Type::of<CH1_plainBlack>(),
        .textChapter = 0,
        .notes = notesByFlag(),
        .voices = voices,
        .audioGroup = audioGroup,
        .moments = &scaryMoment,
        .playerlessMoments = &scaryWithoutJohn,
    };
    return mode;
}

} // namespace chapter1
