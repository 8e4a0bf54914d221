// What each prologue room does as it is entered: its views and pause menu, its music, what the
// story puts in it or takes out, and in chosen rooms the save.

#include "chapter2/prologue/enemies.hpp"
#include "chapter2/prologue/figures.hpp"
#include "chapter2/prologue/final_demon.hpp"
#include "chapter2/prologue/john.hpp"
#include "chapter2/prologue/names.hpp"
#include "chapter2/prologue/notes.hpp"
#include "chapter2/prologue/overlays.hpp"
#include "chapter2/prologue/pause.hpp"
#include "chapter2/prologue/props.hpp"
#include "chapter2/prologue/state.hpp"
#include "chapter2/prologue/warps.hpp"

#include "shell/controller.hpp"
#include "shell/pad.hpp"
#include "shell/settings.hpp"

#include "assets/chapter2/tunes.hpp"

#include <array>

namespace chapter2::prologue {

namespace {

constexpr int musicPriority = 2;
constexpr double churchGain = 0.75;

/// What every playable room does first: its views and its pause menu. (Where the room list
/// marks a reseed, the engine's one generator does nothing: a run replays from its seed.)
void opening(engine::World& w) {
    shell::views(w);
    addPauseMenu(w);
}

/// The corn's two layers, always started together; the second waits silent on the road.
void startCorn(engine::World& w, bool secondSilent) {
    auto& sound = w.sound();
    sound.play(tunes_CH2_cornfieldA, true, musicPriority);
    sound.play(tunes_CH2_cornfieldB, true, musicPriority);
    if (secondSilent) sound.setGain(tunes_CH2_cornfieldB, 0);
}

void churchMusic(engine::World& w) {
    auto& sound = w.sound();
    if (!sound.playing(tunes_church)) sound.play(tunes_church, true, musicPriority);
    sound.setGain(tunes_church, churchGain);
}

void demoStart(engine::World& w) {
    opening(w);
    auto& s = ch2p(w);
    if (s.CH2P_DEMOSTART == 0) {
        w.create<CH2P_blackScrn>(0, 0);
        startCorn(w, true);
    }
    s.CH2P_DEMOSTART = 1;
    if (!w.sound().playing(tunes_CH2_cornfieldA)) startCorn(w, true);
    if (!w.exists<CH2P_john>()) {
        constexpr double startX = 588, startY = 652;
        w.create<CH2P_john>(startX, startY);
        if (!w.exists<CH2P_holy>()) w.create<CH2P_holy>(startX, startY);
    }
    if (s.CH2P_CARONFIRE == 0) CH2P_writeSave(w, true);
}

void thrallWreck(engine::World& w) {
    opening(w);
    auto& s = ch2p(w);
    if (s.CH2P_THRALLWRECK != 1) return;
    constexpr double trailX = 918, trailY = 102;
    w.create<CH2P_bloodTrail>(trailX, trailY);
    s.CH2P_CORNTHRALL = 1;
}

void cornField(engine::World& w) {
    opening(w);
    constexpr double swellMs = 1000;
    if (w.sound().gain(tunes_CH2_cornfieldB) < 1)
        w.sound().setGain(tunes_CH2_cornfieldB, 1, swellMs);
}

void scarecrowRoom(engine::World& w) {
    opening(w);
    auto& sound = w.sound();
    for (const auto layer : {tunes_CH2_cornfieldA, tunes_CH2_cornfieldB})
        if (!sound.playing(layer)) sound.play(layer, true, musicPriority);
    auto& s = ch2p(w);
    // A burning man takes no save: he would come back to it burning.
    if (!w.exists<CH2P_johnFlames>() && s.CH2P_SAVESCARECROW == 0) {
        s.CH2P_SAVESCARECROW = 1;
        CH2P_writeSave(w, true);
    }
}

/// The corn demon comes from a corner away from John: any of the three not in his quarter.
void demonCornField(engine::World& w) {
    opening(w);
    const double width = w.roomWidth(), height = w.roomHeight();
    constexpr double outside = 70;
    const std::array<std::array<double, 2>, 4> corners{{
        {-outside, height + outside},        // 1 bottom-left
        {-outside, -outside},                // 2 top-left
        {width + outside, -outside},         // 3 top-right
        {width + outside, height + outside}, // 4 bottom-right
    }};
    std::size_t his = 0;
    if (const auto* j = w.first<CH2P_john>()) {
        const bool left = j->x <= width / 2, bottom = j->y > height / 2;
        his = left ? (bottom ? 0 : 1) : (bottom ? 3 : 2);
    }
    auto pick = static_cast<std::size_t>(w.random().range(0, 2));
    if (pick >= his) ++pick;
    w.create<CH2P_cornDemon>(corners[pick][0], corners[pick][1]);
}

void oldChurchOutside(engine::World& w) {
    opening(w);
    w.sound().stop(tunes_church);
}

void churchEntrance(engine::World& w) {
    opening(w);
    auto& s = ch2p(w);
    if (s.CH2P_ENTERCHURCH != 1) {
        CH2P_writeSave(w, true);
        s.CH2P_ENTERCHURCH = 1;
    }
    churchMusic(w);
}

void notRoom(engine::World& w) {
    opening(w);
    constexpr double pairX = 647, pairY = 526;
    if (ch2p(w).CH2P_CHILDRUN == 1) w.create<CH2P_scarePair>(pairX, pairY);
}

/// The hub of the commandment: the page of the step at hand, the puzzle solved on coming back
/// with the third step done, and a save only while no step is done.
void killRoom(engine::World& w) {
    opening(w);
    auto& s = ch2p(w);
    constexpr double noteX = 628, noteY = 682;
    if (s.CH2P_THOU == 0) {
        if (s.CH2P_LORE_KILLROOM01 == 0) w.create<CH2P_lore_killRoom01>(noteX, noteY);
    } else if (s.CH2P_SHALT == 0) {
        if (s.CH2P_LORE_KILLROOM02 == 0 && !w.exists<CH2P_lore_killRoom01>())
            w.create<CH2P_lore_killRoom02>(noteX, noteY);
    } else if (s.CH2P_NOT == 0) {
        if (s.CH2P_LORE_KILLROOM03 == 0 && !w.exists<CH2P_lore_killRoom02>())
            w.create<CH2P_lore_killRoom03>(noteX, noteY);
    }
    if (s.CH2P_NOT == 1 && s.CH2P_SECRETSTAIR != 1) {
        s.CH2P_SECRETSTAIR = 1;
        constexpr int solved = 60;
        addScore(w, solved);
    }
    churchMusic(w);
    if (s.CH2P_FINALDEMON == 1 && s.CH2P_CHILDRUN == 0) {
        constexpr double childX = 823, childY = 700;
        w.create<CH2P_runningChild>(childX, childY);
    }
    if (s.CH2P_THOU == 0 && s.CH2P_SHALT == 0 && s.CH2P_NOT == 0) CH2P_writeSave(w, false);
    shell::ZQ_rumble(w, 0);
}

void basement(engine::World& w) {
    opening(w);
    w.sound().stop(tunes_church);
    auto& s = ch2p(w);
    if (s.CH2P_HASLIGHT == 1) {
        w.create<CH2P_BEAUT_basement>(0, 0, 0);
        w.create<CH2P_WALLS_basement>(0, 0, 0);
        w.create<CH2P_COLL_basement>(0, -69, 0);
        w.destroy<CH2P_barrierRIGHT>();
        w.destroy<CH2P_barrierLEFT>();
        w.destroy<CH2P_barrierDOWN>();
        // A reload with the flashlight carried lights it again.
        addFlashlightCone(w);
    }
    if (s.CH2P_SAVEBASEMENT == 0) {
        s.CH2P_SAVEBASEMENT = 1;
        CH2P_writeSave(w, true);
    }
    constexpr double upFromBelow = 540;
    const auto* j = w.first<CH2P_john>();
    if (j && j->y > upFromBelow && s.CH2P_FINALDEMON == 1) CH2P_writeSave(w, false);
}

void finalDemonRoom(engine::World& w) {
    opening(w);
    addFlashlightCone(w);
}

/// The hell rooms are walked as the wretch.
void hell(engine::World& w) {
    opening(w);
    if (w.exists<CH2P_john>() && !w.exists<CH2P_wretch>()) {
        const auto* j = w.first<CH2P_john>();
        w.create<CH2P_wretch>(j->x, j->y);
    }
}

const std::array starts{
    engine::RoomStart{rm_CH2P_gameStart,
                      [](engine::World& w) {
                          if (!w.exists<shell::debugBoi>()) w.create<shell::debugBoi>(0, 0);
                          w.goTo(rm_CH2P_demoSTART);
                      }},
    engine::RoomStart{rm_CH2P_demoSTART, &demoStart},
    engine::RoomStart{rm_CH2P_thrallWreck, &thrallWreck},
    engine::RoomStart{rm_CH2P_L_emptyRoad, &opening},
    engine::RoomStart{rm_CH2P_R_emptyRoad, &opening},
    engine::RoomStart{rm_CH2P_cornField01, &cornField},
    engine::RoomStart{rm_CH2P_scarecrow, &scarecrowRoom},
    engine::RoomStart{rm_CH2P_demonCornField, &demonCornField},
    engine::RoomStart{rm_CH2P_cornDetour01, &opening},
    engine::RoomStart{rm_CH2P_cornDetour02, &opening},
    engine::RoomStart{rm_CH2P_E_churchGrounds, &opening},
    engine::RoomStart{rm_CH2P_W_churchGrounds, &opening},
    engine::RoomStart{rm_CH2P_oldChurchEXT, &oldChurchOutside},
    engine::RoomStart{rm_CH2P_churchEntrance, &churchEntrance},
    engine::RoomStart{rm_CH2P_loreDemonRoom, &opening},
    engine::RoomStart{rm_CH2P_crossRoom, &opening},
    engine::RoomStart{rm_CH2P_killRoom, &killRoom},
    engine::RoomStart{rm_CH2P_thouRoom, &opening},
    engine::RoomStart{rm_CH2P_shaltRoom, &opening},
    engine::RoomStart{rm_CH2P_notRoom, &notRoom},
    engine::RoomStart{rm_CH2P_basement, &basement},
    engine::RoomStart{rm_CH2P_finalDemon, &finalDemonRoom},
    engine::RoomStart{rm_CH2P_hell01, &hell},
    engine::RoomStart{rm_CH2P_hell02, &hell},
    engine::RoomStart{rm_CH2P_hell03, &hell},
    engine::RoomStart{rm_CH2P_demoFinal, &hell},
};

} // namespace

} // namespace chapter2::prologue
