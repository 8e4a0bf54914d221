#include "chapter2/prologue/pause.hpp"

#include "chapter2/prologue/notes.hpp"
#include "chapter2/prologue/state.hpp"

#include "shell/menu.hpp"
#include "shell/text.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/sprites.hpp"

#include <string>

namespace chapter2::prologue {

namespace {

/// The prologue never refuses a pause; its notes open over its own black.
constexpr kit::PauseHooks hooks{.openNotes = &openNotesViewer};

constexpr double textX = 644;
constexpr int crossText = 20, flashlightText = 31;

} // namespace

void CH2P_pauseHANDLER::step() {
    // A knife's scream left playing is silenced by resuming.
    kit::setScareMusic(tunes_mikescreen);
    stepMenu(*this, hooks);
}

void CH2P_pauseHANDLER::draw() {
    if (pausestate != 1) return;
    auto& w = world();
    drawRect(0, 0, w.roomWidth(), w.roomHeight(), engine::Colour{0});
    drawRows(*this, spr_CH2_crosscursor);

    drawSprite(spr_CH2_crosscursor, 0, 544, 752);
    shell::drawMenuText(*this, shell::LOC_gimmeUIText(w, crossText), textX, 752,
                        engine::HAlign::left, shell::menuWhite);
    if (ch2p(w).CH2P_HASLIGHT == 1) {
        drawSprite(spr_CH2_flashlight, 1, 559, 832);
        shell::drawMenuText(*this, shell::LOC_gimmeUIText(w, flashlightText), textX, 812,
                            engine::HAlign::left, shell::menuWhite);
    }
    const std::string score = std::to_string(ch2p(w).CH2P_CURRENTSCORE) + "/666";
    shell::drawMenuText(*this, score, scoreX, scoreY, engine::HAlign::left, shell::menuWhite);
    drawHint(*this);
}

void addPauseMenu(engine::World& world) { world.create<CH2P_pauseHANDLER>(0, 0, 0); }

VORSA_OBJECT(CH2P_pauseHANDLER);

} // namespace chapter2::prologue
