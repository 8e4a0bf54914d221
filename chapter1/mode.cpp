#include "chapter1/mode.hpp"

#include "chapter1/john.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/pause.hpp"
#include "chapter1/state.hpp"

#include "assets/chapter1.hpp"

namespace chapter1 {

namespace {

using shell::VoiceTable;
/// The chapter's recordings, by their slots in its voice table: John's four lines on the drive
/// north, which the hub's title intro plays.
constexpr shell::VoiceLine voices[] = {
    {VoiceTable::CH1, 0, vo_CH1_00, vo_JP_CH1_00},
    {VoiceTable::CH1, 1, vo_CH1_01, vo_JP_CH1_01},
    {VoiceTable::CH1, 2, vo_CH1_02, vo_JP_CH1_02},
    {VoiceTable::CH1, 3, vo_CH1_03, vo_JP_CH1_03},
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
        .notes = {},
        .voices = voices,
        .audioGroup = audioGroup,
    };
    return mode;
}

} // namespace chapter1
