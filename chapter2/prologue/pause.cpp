#include "chapter2/prologue/pause.hpp"

#include "chapter2/prologue/notes.hpp"
#include "chapter2/prologue/state.hpp"

#include "shell/menu.hpp"
#include "shell/text.hpp"

#include "assets/chapter2/prologue.hpp"
#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/sprites.hpp"

#include <string>

namespace chapter2::prologue {

namespace {

/// The prologue never refuses a pause; its notes open over its own black.
constexpr kit::PauseHooks hooks{.openNotes = &openNotesViewer};

/// What John carries: the cross always, and the flashlight once it is taken.
constexpr kit::StripLayout stripLayout{};
constexpr kit::Carried<CH2PState> strip[] = {
    {.picture = spr_CH2P_crosscursor, .text = 20, .row = 0},
    {.has = &CH2PState::CH2P_HASLIGHT,
     .picture = spr_CH2P_flashlight,
     .frame = 1,
     .dx = 15,
     .dy = 20,
     .text = 31,
     .row = 1},
};

} // namespace

const kit::PauseRow& CH2P_pauseHANDLER::row() const {
    // A knife's scream left playing is silenced by resuming.
    static constexpr kit::PauseRow pauseRow{
        .hooks = hooks,
        .scareMusic = tunes_mikescreen,
        .cursor = spr_CH2P_crosscursor,
        .strip = &kit::carriedStrip<CH2PState, stripLayout, strip>,
        .over = [](engine::Instance& menu) {
            shell::drawMenuText(menu, scoreLine(menu.world()), scoreX, scoreY, engine::HAlign::left,
                                shell::menuWhite);
        }};
    return pauseRow;
}

std::string scoreLine(const engine::World& world) {
    constexpr int scoreLabel = 206;
    return shell::LOC_gimmeUIText(world, scoreLabel) + " " +
           std::to_string(const_cast<engine::World&>(world).state<CH2PState>().CH2P_CURRENTSCORE) +
           "/666";
}

void addPauseMenu(engine::World& world) { world.create<CH2P_pauseHANDLER>(0, 0, 0); }

VORSA_OBJECT(CH2P_pauseHANDLER);

} // namespace chapter2::prologue
