#include "chapter2/prologue/mode.hpp"

#include "chapter2/prologue/cinematics.hpp"
#include "chapter2/prologue/enemies.hpp"
#include "chapter2/prologue/figures.hpp"
#include "chapter2/prologue/final_demon.hpp"
#include "chapter2/prologue/john.hpp"
#include "chapter2/prologue/names.hpp"
#include "chapter2/prologue/notes.hpp"
#include "chapter2/prologue/overlays.hpp"
#include "chapter2/prologue/pause.hpp"
#include "chapter2/prologue/state.hpp"
#include "chapter2/prologue/thralls.hpp"

#include "chapter2/lines.hpp"
#include "chapter2/state.hpp"

namespace chapter2::prologue {

namespace {

/// The moments the screen filter shudders at: an ambusher of the church loose, the knife going
/// in, the corn demon hunting in sight, the chalice's demon about, the final demon close, John on
/// fire or walking as the wretch, and the witch of the second ending.
bool scaryMoment(const engine::World& w) {
    bool scary = w.exists<CH2P_thrallAttack>();
    const bool ambush = w.room() == rm_CH2P_thouRoom || w.room() == rm_CH2P_shaltRoom;
    w.each<CH2P_thrall>([&](const CH2P_thrall& t) {
        scary = scary || (ambush && t.phase != CH2P_thrall::Phase::caught);
    });
    w.each<CH2P_cornDemon>(
        [&](const CH2P_cornDemon& d) { scary = scary || d.phase == CH2P_cornDemon::Phase::seen; });
    w.each<CH2P_loreDemon>([&](const CH2P_loreDemon& d) {
        scary = scary || d.phase != CH2P_loreDemon::Phase::vanishing;
    });
    w.each<CH2P_basementDemon>([&](const CH2P_basementDemon& d) { scary = scary || d.close == 1; });
    if (w.exists<CH2P_johnFlames>()) scary = true;
    if (const auto* j = w.first<CH2P_john>(); j && j->moving > 0 && w.exists<CH2P_wretch>())
        scary = true;
    w.each<CH2P_cineDemoEnding02>([&](const CH2P_cineDemoEnding02& c) {
        scary = scary || c.shownFrame() >= CH2P_cineDemoEnding02::scaryFrom;
    });
    return scary;
}

} // namespace

const shell::Mode& prologueMode() {
    static const shell::Mode mode{
        .name = "prologue",
        .prefix = "CH2P",
        .initGlobals = &CH2P_initGlobals,
        .entryRoom = rm_CH2P_gameStart,
        .loadSave = &CH2P_loadSave,
        .saveFile = saveFile,
        .chooseOptions =
            [](engine::World& w, const shell::NewGameOptions& o) {
                // The prologue plays at chapter 2's speed, and hands it on.
                ch2p(w).CH2_GAMEMODE = ch2(w).CH2_GAMEMODE = 0;
                ch2p(w).CH2_TURBO = ch2(w).CH2_TURBO = o.turbo;
            },
        .speedFactor = [](const engine::World& w) -> std::optional<double> {
            return const_cast<engine::World&>(w).state<CH2PState>().CH2_TURBO;
        },
        .player = engine::Type::of<CH2P_john>(),
        .cross = engine::Type::of<CH2P_holy>(),
        .holdPlayer =
            [](engine::Instance& p, bool frozen) {
                if (auto* john = p.as<CH2P_john>()) john->canmove = frozen ? 0 : 1;
            },
        .pauseMenu = engine::Type::of<CH2P_pauseHANDLER>(),
        .backdrop = engine::Type::of<CH2P_plainBlack>(),
        .textChapter = shell::textPrologue,
        .notes = notes().byFlag(),
        .notePageOrder = notes().pageOrder(),
        .voiceTable = &voiceTable,
        .voices = recordings(),
        .audioGroup = audioGroup,
        .moments = &scaryMoment,
    };
    return mode;
}

} // namespace chapter2::prologue
