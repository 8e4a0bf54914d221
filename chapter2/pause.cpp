#include "chapter2/pause.hpp"

#include "chapter2/notes/viewer.hpp"
#include "chapter2/state.hpp"

#include "shell/menu.hpp"
#include "shell/text.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/sprites.hpp"

namespace chapter2 {

namespace {

/// Chapter 2 never refuses a pause; its notes open over the chapter's own black.
constexpr kit::PauseHooks hooks{.openNotes = &openNotesViewer};

/// One thing John may carry, as the strip shows it: the flag that says he has it (none for
/// the cross, which he always has), its picture and where, and its words and where.
struct Carried {
    int CH2State::*has;
    engine::SpriteId picture;
    int frame;
    double pictureX, pictureY;
    int text;
    double textY;
};
constexpr double textX = 644;

} // namespace

void CH2_pauseHANDLER::step() {
    // The bodies' newspaper leaves its scream playing; resuming silences it.
    kit::setScareMusic(tunes_mikescreen);
    stepMenu(*this, hooks);
}

void CH2_pauseHANDLER::draw() {
    if (pausestate != 1) return;
    auto& w = world();
    drawRect(0, 0, w.roomWidth(), w.roomHeight(), engine::Colour{0});
    drawRows(*this, spr_CH2_crosscursor);

    // The nose is given up at John's door, before any key is found, so the two share a row.
    const Carried strip[] = {
        {nullptr, spr_CH2_crosscursor, 0, 544, 752, 20, 752},
        {&CH2State::CH2_HASKEY, spr_CH2_key, 0, 559, 837, 21, 812},
        {&CH2State::CH2_HASLIGHT, spr_CH2_flashlight, 1, 559, 897, 31, 872},
        {&CH2State::CH2_NOSE, spr_CH2_nasus, 0, 554, 832, 32, 812},
    };
    const CH2State& s = ch2(w);
    for (const Carried& item : strip) {
        if (item.has && s.*item.has != 1) continue;
        drawSprite(item.picture, item.frame, item.pictureX, item.pictureY);
        shell::drawMenuText(*this, shell::LOC_gimmeUIText(w, item.text), textX, item.textY,
                            engine::HAlign::left, shell::menuWhite);
    }
    drawHint(*this);
}

void addPauseMenu(engine::World& world) { world.create<CH2_pauseHANDLER>(0, 0, 0); }

VORSA_OBJECT(CH2_pauseHANDLER);

} // namespace chapter2
