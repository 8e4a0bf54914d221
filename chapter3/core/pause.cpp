#include "chapter3/core/pause.hpp"

#include "chapter3/core/notes.hpp"
#include "chapter3/core/state.hpp"

#include "shell/menu.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/shell/sprites.hpp"

namespace chapter3 {

namespace {

/// Quitting to the title puts the chapter's sounds away and ends any survival run.
void putAway(engine::World& w) {
    const auto group = audioGroupNamed(ch3(w).CH3_AUDIOGROUP);
    if (!group.empty()) w.sound().unloadGroup(group);
    shell::globals(w).SURVIVAL = 0;
}

/// The notes row opens the chapter's book; in a survival run there is none to open, and the
/// menu comes straight back.
void openNotes(engine::Instance& menu) {
    if (shell::globals(menu.world()).SURVIVAL == 1) {
        menu.activate();
        return;
    }
    openNotesViewer(menu);
}

constexpr kit::PauseHooks hooks{.openNotes = &openNotes, .cleanUp = &putAway};

/// One thing John may carry, as the strip shows it: the flag that says he has it, the flag
/// he must not hold with it (the two keys share a place and hide each other), its picture,
/// scale and place, and its words and their height.
struct Carried {
    int CH3State::*has;
    int CH3State::*notWith;
    engine::SpriteId picture;
    double scale;
    double pictureX, pictureY;
    int text;
    double textY;
};
constexpr double textX = 644;
constexpr double roomScale = 6.75;

/// Three places below the cross: the keys, the camera, the third key of Moloch, the crowbar
/// and the house key share the first; the first key of Moloch and the lantern the second; the
/// second key of Moloch has the third. Later rows are drawn over earlier ones.
const Carried strip[] = {
    {&CH3State::HASCROSS, nullptr, spr_crosscursor, 1, 544, 752, 20, 752},
    {&CH3State::HASKEY, &CH3State::MAINTKEY, spr_key, 1, 559, 837, 22, 812},
    {&CH3State::MAINTKEY, &CH3State::HASKEY, spr_maintKey, roomScale, 559, 837, 23, 812},
    {&CH3State::HASCAM, nullptr, spr_camera, roomScale, 556, 837, 24, 812},
    {&CH3State::HASMOLOCHKEY3, nullptr, spr_molochKey3, roomScale, 556, 837, 25, 812},
    {&CH3State::HASMOLOCHKEY1, nullptr, spr_molochKey1, roomScale, 556, 897, 26, 872},
    {&CH3State::HASMOLOCHKEY2, nullptr, spr_molochKey2, roomScale, 560, 957, 27, 932},
    {&CH3State::HASCROWBAR, nullptr, spr_crowbar, roomScale, 559, 837, 28, 812},
    {&CH3State::HASLANTERN, nullptr, spr_lantern, roomScale, 552, 919, 29, 872},
    {&CH3State::HASCH3E3KEY, nullptr, spr_key, 1, 559, 837, 30, 812},
};

/// The notes row's words and its hint go grey in a survival run.
constexpr engine::Colour notesGrey = 4210752;
constexpr int survivalNotesHint = 6;

} // namespace

void pauseHANDLER::step() {
    // A knife's scream left playing is silenced by resuming.
    kit::setScareMusic(tunes_mikescreen);
    stepMenu(*this, hooks);
    if (pausestate == 1 && menuPos == notesRow && shell::globals(world()).SURVIVAL == 1)
        hint = shell::LOC_gimmeUIText(world(), survivalNotesHint);
}

void pauseHANDLER::draw() {
    if (pausestate != 1) return;
    auto& w = world();
    drawRect(0, 0, w.roomWidth(), w.roomHeight(), engine::Colour{0});
    drawRows(*this, spr_crosscursor);
    if (shell::globals(w).SURVIVAL == 1)
        shell::drawMenuText(*this, labels[notesRow + 1], rowX, firstRowY + rowPitch,
                            engine::HAlign::left, notesGrey);
    const CH3State& s = ch3(w);
    for (const Carried& item : strip) {
        if (s.*item.has != 1 || (item.notWith && s.*item.notWith == 1)) continue;
        auto& icon = drawSprite(item.picture, 0, item.pictureX, item.pictureY);
        icon.xscale = icon.yscale = item.scale;
        shell::drawMenuText(*this, shell::LOC_gimmeUIText(w, item.text), textX, item.textY,
                            engine::HAlign::left, shell::menuWhite);
    }
    drawHint(*this);
}

void addPauseMenu(engine::World& world) {
    if (!world.exists<pauseHANDLER>()) world.create<pauseHANDLER>(0, 0, 0);
}

VORSA_OBJECT(pauseHANDLER);

} // namespace chapter3
