#include "chapter1/pause.hpp"

#include "chapter1/notes/viewer.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/state.hpp"
#include "chapter1/woods/chaser.hpp"

#include "shell/menu.hpp"
#include "shell/pad.hpp"
#include "shell/text.hpp"

#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"
#include "assets/shell/sprites.hpp"

namespace chapter1 {

namespace {

/// While Mike hunts, there is no pausing: the world freezes under his scare screen.
bool refuseWhileHunted(engine::Instance& menu) {
    auto& w = menu.world();
    bool hunted = false;
    w.each<CH1_abe>([&](CH1_abe& mike) { hunted = hunted || mike.repel == 0; });
    if (!hunted) return false;
    w.sound().pauseAll();
    shell::freezeWorld(w, menu);
    menu.deactivate();
    w.create<CH1_mikeScrn>(0, 0);
    return true;
}

constexpr kit::PauseHooks hooks{.refuse = &refuseWhileHunted, .openNotes = &openNotesViewer};

} // namespace

void CH1_pauseHANDLER::step() {
    kit::setScareMusic(tunes_mikescreen);
    stepMenu(*this, hooks);
}

void CH1_pauseHANDLER::draw() {
    if (pausestate != 1) return;
    auto& w = world();
    drawRect(0, 0, w.roomWidth(), w.roomHeight(), engine::Colour{0});
    drawSprite(spr_CH1_miniMap, 0, 0, -60);
    drawRows(*this, spr_crosscursor);

    const CH1State& s = ch1(w);
    constexpr double textX = 644;
    drawSprite(spr_crosscursor, 0, 544, 772);
    shell::drawMenuText(*this, shell::LOC_gimmeUIText(w, 20), textX, 772, engine::HAlign::left,
                        shell::menuWhite);
    if (s.CH1_HASKEY == 1) {
        drawSprite(spr_CH1_key, 0, 544, 832);
        shell::drawMenuText(*this, shell::LOC_gimmeUIText(w, 21), textX, 832, engine::HAlign::left,
                            shell::menuWhite);
    }
    if (s.CH1_HASGUN == 1) {
        drawSprite(spr_CH1_gun, 0, 520, 922);
        shell::drawMenuText(*this, "x1", textX, 892, engine::HAlign::left, shell::menuWhite);
    }
    if (s.CH1_HASNOSE == 1) {
        drawSprite(spr_CH1_nose, 0, 554, 972);
        shell::drawMenuText(*this, shell::LOC_gimmeUIText(w, 32), textX, 952, engine::HAlign::left,
                            shell::menuWhite);
    }
    drawHint(*this);
}

void addPauseMenu(engine::World& world) { world.create<CH1_pauseHANDLER>(0, 0, 0); }

VORSA_OBJECT(CH1_pauseHANDLER);

} // namespace chapter1
