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

/// What John carries, under the map: the cross always, then the key, the gun and its one
/// bullet, and the deer's nose, each in a row of its own.
constexpr kit::StripLayout stripLayout{.top = 772};
constexpr kit::Carried<CH1State> strip[] = {
    {.picture = spr_crosscursor, .text = 20, .row = 0},
    {.has = &CH1State::CH1_HASKEY, .picture = spr_CH1_key, .text = 21, .row = 1},
    {.has = &CH1State::CH1_HASGUN,
     .picture = spr_CH1_gun,
     .dx = -24,
     .dy = 30,
     .words = "x1",
     .row = 2},
    {.has = &CH1State::CH1_HASNOSE,
     .picture = spr_CH1_nose,
     .dx = 10,
     .dy = 20,
     .text = 32,
     .row = 3},
};

} // namespace

const kit::PauseRow& CH1_pauseHANDLER::row() const {
    static constexpr kit::PauseRow pauseRow{
        .hooks = hooks,
        .scareMusic = tunes_mikescreen,
        .cursor = spr_crosscursor,
        .strip =
            [](engine::Instance& menu) {
                kit::drawCarriedStrip<CH1State>(menu, stripLayout, strip, ch1(menu.world()));
            },
        // The map of the woods lies under the rows.
        .under = [](engine::Instance& menu) { menu.drawSprite(spr_CH1_miniMap, 0, 0, -60); }};
    return pauseRow;
}

void addPauseMenu(engine::World& world) { world.create<CH1_pauseHANDLER>(0, 0, 0); }

VORSA_OBJECT(CH1_pauseHANDLER);

} // namespace chapter1
