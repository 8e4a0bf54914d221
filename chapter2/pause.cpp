#include "chapter2/pause.hpp"

#include "chapter2/notes_viewer.hpp"
#include "chapter2/state.hpp"

#include "shell/menu.hpp"
#include "shell/text.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/sprites.hpp"

namespace chapter2 {

namespace {

/// Chapter 2 never refuses a pause; its notes open over the chapter's own black.
constexpr kit::PauseHooks hooks{.openNotes = &openNotesViewer};

/// What John may carry, as the strip shows it; the cross he always has. The nose is given up
/// at John's door, before any key is found, so the two share a row.
constexpr kit::StripLayout stripLayout{};
constexpr kit::Carried<CH2State> strip[] = {
    {.picture = spr_CH2_crosscursor, .text = 20, .row = 0},
    {.has = &CH2State::CH2_HASKEY,
     .picture = spr_CH2_key,
     .dx = 15,
     .dy = 25,
     .text = 21,
     .row = 1},
    {.has = &CH2State::CH2_HASLIGHT,
     .picture = spr_CH2_flashlight,
     .frame = 1,
     .dx = 15,
     .dy = 25,
     .text = 31,
     .row = 2},
    {.has = &CH2State::CH2_NOSE,
     .picture = spr_CH2_nasus,
     .dx = 10,
     .dy = 20,
     .text = 32,
     .row = 1},
};

} // namespace

const kit::PauseRow& CH2_pauseHANDLER::row() const {
    // The bodies' newspaper leaves its scream playing; resuming silences it.
    static constexpr kit::PauseRow pauseRow{.hooks = hooks,
                                            .scareMusic = tunes_mikescreen,
                                            .cursor = spr_CH2_crosscursor,
                                            .strip =
                                                &kit::carriedStrip<CH2State, stripLayout, strip>};
    return pauseRow;
}

void addPauseMenu(engine::World& world) { world.create<CH2_pauseHANDLER>(0, 0, 0); }

VORSA_OBJECT(CH2_pauseHANDLER);

} // namespace chapter2
