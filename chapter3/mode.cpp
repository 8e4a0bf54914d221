/*
 * Describes two ways of playing to the shell, the chapter itself and the calm walk, each as a
 * table of rooms, player, texts and callbacks. Both tables are built on the first call and the
 * same object is handed out after that. The chapter's screen filter also asks a list of scares
 * that other code adds to through areaScares. The walk's player, hold and voices come from the
 * part given to WalkModeFill, which must be there before walkMode is first called, since they are
 * read just once.
 */
#include "chapter3/mode.hpp"

#include "chapter3/core/death.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"
#include "chapter3/core/notes.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/state.hpp"

#include "shell/hooks.hpp"
#include "shell/overlays.hpp"
#include "shell/text.hpp"

#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/walk.hpp"

namespace chapter3 {

namespace {

// Constant initialisation makes the hook and the list below ready before static objects elsewhere
// run their constructors and fill them.
constinit shell::Hook<WalkMode> walk{"the calm walk's player and voices"};

constinit shell::HookList<Scare> scares{"chapter 3's areas' scares"};

/// The moments the screen filter shudders at: the knife, the chapter's own, and the areas'.
bool scaryMoment(const engine::World& w) {
    // The areas' list is asked only when no knife attack exists.
    return w.exists<thrallAttack>() || shell::anyHolds(scares, w);
}

} // namespace

shell::HookList<Scare>& areaScares() { return scares; }

WalkModeFill::WalkModeFill(const WalkMode& part) { walk.fill(part); }

const shell::Mode& chapter3Mode() {
    static const shell::Mode mode{
        .name = "chapter 3",
        .prefix = "CH3",
        .initGlobals = [](engine::World& w) { CH3_initGlobals(w); },
        .entryRoom = rm_CH3_init,
        .loadSave = &CH3_loadSave,
        .saveFile = saveFile,
        .chooseOptions =
            [](engine::World& w, const shell::NewGameOptions& o) {
                ch3(w).CH3_GAMEMODE = 0;
                ch3(w).CH3_TURBO = o.turbo;
                ch3(w).CH3_NEEDLES = o.needles;
            },
        .speedFactor = [](const engine::World& w) -> std::optional<double> {
            // The stored turbo value is itself the factor, read from the world at each call.
            return ch3(w).CH3_TURBO;
        },
        .player = engine::Type::of<john>(),
        .cross = engine::Type::of<holy>(),
        .holdPlayer =
            [](engine::Instance& p, bool frozen) {
                // An instance that is not a john is left alone.
                if (auto* j = p.as<john>()) j->canmove = frozen ? 0 : 1;
            },
        .fadeHold = shell::FadeHold::everyFade,
        .pauseMenu = engine::Type::of<pauseHANDLER>(),
        .backdrop = engine::Type::of<shell::plainBlack>(),
        .textChapter = shell::textChapter3,
        .notes = notes().byFlag(),
        .notePageOrder = notes().pageOrder(),
        .voiceTable = &voiceTable,
        .voices = recordings(), // each area brings its own lines' voices
        .audioGroup = audioGroupNamed(2),
        .savedAudioGroup = &savedAudioGroup,
        .moments = &scaryMoment,
    };
    return mode;
}

const shell::Mode& walkMode() {
    // No saves, no notes, no pause of its own: the walk restarts the game when it is left.
    static const shell::Mode mode{
        .name = "calm walk",
        .prefix = "NDW",
        .entryRoom = rm_NDW_intro,
        .saveFile = {},
        .player = walk->player,
        .cross = {},
        .holdPlayer = walk->holdPlayer,
        .pauseMenu = {},
        .backdrop = {},
        .textChapter = shell::textChapter3,
        .notes = {},
        .notePageOrder = {},
        .voiceTable = &voiceTable,
        .voices = walk->voices,
        .audioGroup = "NDW",
    };
    return mode;
}

} // namespace chapter3
