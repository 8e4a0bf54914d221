#include "chapter1/pause.hpp"

#include "chapter1/notes_viewer.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/state.hpp"

#include "shell/menu.hpp"
#include "shell/pad.hpp"
#include "shell/text.hpp"

#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"
#include "assets/shell/sprites.hpp"

namespace chapter1 {

namespace {

constinit shell::Hook<PauseRefusal> refusal{"what shows instead of chapter 1's pause"};
const shell::Needed refusalNeeded{refusal};

bool refusedByAnArea(engine::Instance& menu) { return refusal->refuse && refusal->refuse(menu); }

constexpr kit::PauseHooks hooks{.refuse = &refusedByAnArea, .openNotes = &openNotesViewer};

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

shell::Hook<PauseRefusal>& pauseRefusal() { return refusal; }

const kit::PauseRow& CH1_pauseHANDLER::row() const {
    static constexpr kit::PauseRow pauseRow{
        .hooks = hooks,
        .scareMusic = tunes_mikescreen,
        .cursor = spr_crosscursor,
        .strip = &kit::carriedStrip<CH1State, stripLayout, strip>,
        // The map of the woods lies under the rows.
        .under = [](engine::Instance& menu) { menu.drawSprite(spr_CH1_miniMap, 0, 0, -60); }};
    return pauseRow;
}

void addPauseMenu(engine::World& world) { world.create<CH1_pauseHANDLER>(0, 0, 0); }

VORSA_OBJECT(CH1_pauseHANDLER);

} // namespace chapter1
