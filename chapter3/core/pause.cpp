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

constinit shell::HookList<EscapeTest> escapeScreens{"chapter 3's screens that take Escape"};

bool escapeTakenByAScreen(const engine::World& w) { return shell::anyHolds(escapeScreens, w); }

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

constexpr kit::PauseHooks hooks{
    .openNotes = &openNotes, .cleanUp = &putAway, .escapeTaken = &escapeTakenByAScreen};

/// Three places below the cross: the keys, the camera, the third key of Moloch, the crowbar
/// and the house key share the first; the first key of Moloch and the lantern the second; the
/// second key of Moloch has the third. Later rows are drawn over earlier ones, and the two keys
/// of the apartments hide each other.
constexpr double roomScale = 6.75;
constexpr kit::StripLayout stripLayout{};
constexpr kit::Carried<CH3State> strip[] = {
    {.has = &CH3State::HASCROSS, .picture = spr_crosscursor, .text = 20, .row = 0},
    {.has = &CH3State::HASKEY,
     .notWith = &CH3State::MAINTKEY,
     .picture = spr_key,
     .dx = 15,
     .dy = 25,
     .text = 22,
     .row = 1},
    {.has = &CH3State::MAINTKEY,
     .notWith = &CH3State::HASKEY,
     .picture = spr_maintKey,
     .scale = roomScale,
     .dx = 15,
     .dy = 25,
     .text = 23,
     .row = 1},
    {.has = &CH3State::HASCAM,
     .picture = spr_camera,
     .scale = roomScale,
     .dx = 12,
     .dy = 25,
     .text = 24,
     .row = 1},
    {.has = &CH3State::HASMOLOCHKEY3,
     .picture = spr_molochKey3,
     .scale = roomScale,
     .dx = 12,
     .dy = 25,
     .text = 25,
     .row = 1},
    {.has = &CH3State::HASMOLOCHKEY1,
     .picture = spr_molochKey1,
     .scale = roomScale,
     .dx = 12,
     .dy = 25,
     .text = 26,
     .row = 2},
    {.has = &CH3State::HASMOLOCHKEY2,
     .picture = spr_molochKey2,
     .scale = roomScale,
     .dx = 16,
     .dy = 25,
     .text = 27,
     .row = 3},
    {.has = &CH3State::HASCROWBAR,
     .picture = spr_crowbar,
     .scale = roomScale,
     .dx = 15,
     .dy = 25,
     .text = 28,
     .row = 1},
    {.has = &CH3State::HASLANTERN,
     .picture = spr_lantern,
     .scale = roomScale,
     .dx = 8,
     .dy = 47,
     .text = 29,
     .row = 2},
    {.has = &CH3State::HASCH3E3KEY, .picture = spr_key, .dx = 15, .dy = 25, .text = 30, .row = 1},
};

/// The notes row's words and its hint go grey in a survival run.
constexpr engine::Colour notesGrey = 4210752;
constexpr int survivalNotesHint = 6;

bool survivalRun(const engine::World& w) { return shell::globals(w).SURVIVAL == 1; }

} // namespace

const kit::PauseRow& pauseHANDLER::row() const {
    // A knife's scream left playing is silenced by resuming.
    static constexpr kit::PauseRow pauseRow{
        .hooks = hooks,
        .scareMusic = tunes_mikescreen,
        .cursor = spr_crosscursor,
        .strip = &kit::carriedStrip<CH3State, stripLayout, strip>,
        .over = [](engine::Instance& menu) {
            if (!survivalRun(menu.world())) return;
            const auto& m = static_cast<const pauseHANDLER&>(menu);
            shell::drawMenuText(menu, m.labels[notesRow + 1], rowX, firstRowY + rowPitch,
                                engine::HAlign::left, notesGrey);
        }};
    return pauseRow;
}

void pauseHANDLER::step() {
    kit::pauseHandler::step();
    if (pausestate == 1 && menuPos == notesRow && survivalRun(world()))
        hint = shell::LOC_gimmeUIText(world(), survivalNotesHint);
}

shell::HookList<EscapeTest>& screensTakingEscape() { return escapeScreens; }

void addPauseMenu(engine::World& world) {
    if (!world.exists<pauseHANDLER>()) world.create<pauseHANDLER>(0, 0, 0);
}

VORSA_OBJECT(pauseHANDLER);

} // namespace chapter3
