/*
 * Gathers into one record what the shell needs to run chapter 2: its rooms, saving, player, notes,
 * voices and scares. The shell reaches the chapter's state through the small functions in it.
 */
#include "chapter2/mode.hpp"

#include "chapter2/john.hpp"
#include "chapter2/lines.hpp"
#include "chapter2/notes.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/pause.hpp"
#include "chapter2/state.hpp"
#include "chapter2/moments.hpp"

#include "assets/chapter2/rooms.hpp"

namespace chapter2 {

const shell::Mode& chapter2Mode() {
    // Built on the first call and shared by all later ones, so the reference stays valid.
    static const shell::Mode mode{
        .name = "chapter 2",
        .prefix = "CH2",
        .initGlobals = &CH2_initGlobals,
        .entryRoom = rm_CH2_gameStart,
        .loadSave = &CH2_loadSave,
        .saveFile = saveFile,
        .chooseOptions =
            [](engine::World& w, const shell::NewGameOptions& o) {
                ch2(w).CH2_GAMEMODE = 0;
                ch2(w).CH2_TURBO = o.turbo;
            },
        .speedFactor = [](const engine::World& w) -> std::optional<double> {
            // The cast is there to reach the state through a const world; the value is only read.
            // The optional always holds a value, even when CH2_TURBO is 0.
            return const_cast<engine::World&>(w).state<CH2State>().CH2_TURBO;
        },
        .player = engine::Type::of<CH2_john>(),
        .cross = engine::Type::of<CH2_holy>(),
        .holdPlayer =
            [](engine::Instance& p, bool frozen) {
                // A player of another type gives null here and is left alone.
                if (auto* john = p.as<CH2_john>()) john->canmove = frozen ? 0 : 1;
            },
        .fadeHold = shell::FadeHold::everyFade,
        .pauseMenu = engine::Type::of<CH2_pauseHANDLER>(),
        .backdrop = engine::Type::of<CH2_plainBlack>(),
        .textChapter = 1,
        .notes = notes().byFlag(),
        .notePageOrder = notes().pageOrder(),
        .voiceTable = &voiceTable,
        .voices = recordings(),
        .audioGroup = "CH2",
        .savedAudioGroup = &savedAudioGroup,
        .moments = &scaryMoment,
        .playerlessMoments = &playerlessMoment,
    };
    return mode;
}

} // namespace chapter2
