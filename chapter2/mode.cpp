#include "chapter2/mode.hpp"

#include "chapter2/house/endings.hpp"
#include "chapter2/john.hpp"
#include "chapter2/lines.hpp"
#include "chapter2/notes/notes.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/pause.hpp"
#include "chapter2/state.hpp"
#include "chapter2/moments.hpp"

#include "shell/line_file.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter2/rooms.hpp"

namespace chapter2 {

namespace {

/// The sounds of the area the save was made in: line 7 of the save names them by number.
std::optional<std::string> savedAudioGroup(engine::World& w) {
    const auto text = shell::readUserFile(w, currentSaveFile(w));
    if (!text) return std::nullopt;
    const auto lines = shell::splitLines(*text);
    constexpr std::size_t audioGroupLine = 7;
    if (lines.size() < audioGroupLine) return std::nullopt;
    const auto number = shell::readNumber(lines[audioGroupLine - 1]);
    if (!number) return std::nullopt;
    const auto name = audioGroupNamed(static_cast<int>(*number));
    if (name.empty()) return std::nullopt;
    return std::string(name);
}

} // namespace

const shell::Mode& chapter2Mode() {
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
            return const_cast<engine::World&>(w).state<CH2State>().CH2_TURBO;
        },
        .player = engine::Type::of<CH2_john>(),
        .cross = engine::Type::of<CH2_holy>(),
        .holdPlayer =
            [](engine::Instance& p, bool frozen) {
                if (auto* john = p.as<CH2_john>()) john->canmove = frozen ? 0 : 1;
            },
        .fadeHold = shell::FadeHold::everyFade,
        .pauseMenu = engine::Type::of<CH2_pauseHANDLER>(),
        .backdrop = engine::Type::of<CH2_plainBlack>(),
        .textChapter = 1,
        .notes = notesByFlag(),
        .notePageOrder = notePageOrder(),
        .voiceTable = &voiceTable,
        .voices = recordings(),
        .audioGroup = "CH2",
        .savedAudioGroup = &savedAudioGroup,
        .moments = &scaryMoment,
        .playerlessMoments = &endingScare,
    };
    return mode;
}

} // namespace chapter2
