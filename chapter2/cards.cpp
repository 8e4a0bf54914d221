/*
 * Carries John from the room he left, through a title card, into the next area. The room starts
 * below build each card room and its handler. The general handler looks up CH2_LASTROOM in the
 * table when it is created, keeps that row's picture, destination and sound group, and leaves when
 * turned() comes. The darkness handler has a fixed destination and counts its own steps. Both end
 * by showing John again, starting a wipe that outlives the card room and calling goTo().
 */
#include "chapter2/cards.hpp"

#include "chapter2/john.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/state.hpp"

#include "engine/assets.hpp"

#include "shell/pad.hpp"
#include "shell/progress.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"
#include "shell/store.hpp"

#include "assets/chapter2/cards.hpp"
#include "assets/chapter2/rooms.hpp"

#include <array>
#include <string>

namespace chapter2 {

namespace {

// clang-format off
constexpr std::array cards{
    CardRow{.from = rm_CH2_aptHallway, .art = spr_CH2_card_trail, .to = rm_CH2_johnStart, .audioGroup = 5},
    CardRow{.from = rm_CH2_cemB2, .art = spr_CH2_card_tomb, .to = rm_CH2_tomb},
    CardRow{.from = rm_CH2_churchEXT2, .art = spr_CH2_card_church, .to = rm_CH2_B3_entrance, .audioGroup = 6},
    CardRow{.from = rm_CH2_candyTunnel, .art = spr_CH2_card_tunnels, .to = rm_CH2_tunn_entrance, .audioGroup = 7},
    // One picture for both languages: the sanctum's name is cut in the old families' letters.
    CardRow{.from = rm_CH2_tunn_pipe06, .art = spr_CH2_card_sanctum, .japaneseFrame = false, .to = rm_CH2_sanct_entrance, .audioGroup = 4},
    CardRow{.from = rm_CH2_witchDefeated, .art = spr_CH2_card_home, .to = rm_CH2_johnRoom, .audioGroup = 9},
};
// clang-format on

/// How far above the bottom of the card room John is put in the area's first room.
constexpr double inFromBottom = 216;
/// John's own bedside at home, and where he stands to start up the trail.
constexpr double trailX = 696, trailY = 606, homeX = 789, homeY = 419;
// Given to John on the way to the trail; the other destinations leave his walkspeed as it was.
constexpr double ownPace = 10;

bool japanese(const engine::World& w) { return shell::globals(w).languages.ZQ_TEXTLANGUAGE == 1; }

kit::Player* john(engine::World& w) { return w.first<CH2_john>(); }

// Undoes the hiding and holding done in CH2_MMHANDLER::created(); with no John in the world it
// does nothing.
void showAndFree(engine::World& w) {
    if (kit::Player* p = john(w)) {
        p->alpha = 1;
        p->canmove = 1;
    }
}

/// A wipe that falls off the next room.
void wipeInto(engine::World& w) { w.create<CH2_blackScrn>(0, 0).persistent = true; }

} // namespace

std::span<const CardRow> cardRows() { return cards; }

// The first match wins, so a room should stand in the table once as `from`. The pointer stays good
// because the table has static storage.
const CardRow* cardFrom(engine::RoomId room) {
    for (const CardRow& row : cards)
        if (row.from == room) return &row;
    return nullptr;
}

// An unnamed number returns before anything is unloaded, so the old group and the saved number
// stay matched. The old name must be read before CH2_AUDIOGROUP is overwritten, or the wrong group
// would be unloaded.
void swapAudioGroup(engine::World& world, int number) {
    CH2State& s = ch2(world);
    const std::string_view now = audioGroupNamed(s.CH2_AUDIOGROUP);
    const std::string_view next = audioGroupNamed(number);
    if (next.empty()) return;
    if (!now.empty()) world.sound().unloadGroup(now);
    s.CH2_AUDIOGROUP = number;
    world.sound().loadGroup(next);
}

void CH2_MMHANDLER::created() {
    auto& w = world();
    shell::ZQ_rumble(w, 0);
    if (kit::Player* p = john(w)) {
        p->alpha = 0;
        p->canmove = 0;
    }
    // The room changes in the step after the card's last full one.
    turnsAt = cardSteps + 1;
    nextAG = 0;
    const auto* room = w.assets().roomNamed(ch2(w).CH2_LASTROOM);
    const CardRow* row = room ? cardFrom(engine::RoomId(room->name)) : nullptr;
    // Without a row the destination keeps its default, which is the case the check in turned() is
    // there for. With one, leaving rm_CH2_candyTunnel gives spr_CH2_card_tunnels,
    // rm_CH2_tunn_entrance and group 7.
    if (!row) {
        w.log("title card: no card is reached from " + ch2(w).CH2_LASTROOM);
        return;
    }
    art = row->art;
    japaneseFrame = row->japaneseFrame;
    destination = row->to;
    nextAG = row->audioGroup;
    if (nextAG != 0) swapAudioGroup(w, nextAG);
}

void CH2_MMHANDLER::turned() {
    if (destination.valid()) leave();
}

void CH2_MMHANDLER::leave() {
    auto& w = world();
    showAndFree(w);
    wipeInto(w);
    w.goTo(destination);
    // John is looked up afresh and may be null: the placements are skipped then, while the
    // achievements and unlocks below still go through.
    kit::Player* p = john(w);
    const double midX = w.roomWidth() / 2.0, nearBottom = w.roomHeight() - inFromBottom;
    if (destination == rm_CH2_johnStart) {
        if (p) {
            p->x = trailX;
            p->y = trailY;
            p->walkspeed = ownPace;
        }
    } else if (destination == rm_CH2_tomb || destination == rm_CH2_B3_entrance) {
        if (p) {
            p->x = midX;
            p->y = nearBottom;
        }
    } else if (destination == rm_CH2_tunn_entrance) {
        if (p) {
            p->x = midX;
            p->y = nearBottom;
        }
        shell::ZQ_gimmeCheev(w, "CHEEV_CH2_candyTunnel");
        auto& unlocks = shell::globals(w).unlocks;
        // Raised only from 0, so any other stored value is kept; the write follows so that it
        // includes the change.
        if (unlocks.UNLOCK_SHADER2 == 0) unlocks.UNLOCK_SHADER2 = 1;
        shell::ZQ_writeUnlocks(w);
    } else if (destination == rm_CH2_sanct_entrance) {
        // He comes down into the sanctum where he climbed out of the last pipe.
        if (p) p->y = nearBottom;
        shell::ZQ_gimmeCheev(w, "CHEEV_CH2_sanctum");
    } else if (destination == rm_CH2_johnRoom) {
        if (p) {
            p->x = homeX;
            p->y = homeY;
        }
    }
}

void CH2_darknessSurroundsTheeHANDLER::step() {
    auto& w = world();
    // Tested before the countdown: 45 steps bring the timer from 45 to 0 and the 46th leaves. It
    // then goes negative, so the exit cannot run twice.
    if (mmTimer == 0) {
        shell::ZQ_gimmeCheev(w, "CHEEV_CH2_churchBasement");
        shell::globals(w).unlocks.UNLOCK_CBG3 = 1;
        shell::ZQ_writeUnlocks(w);
        showAndFree(w);
        w.goTo(rm_CH2_basement);
        wipeInto(w);
    }
    mmTimer -= 1;
}

void CH2_darknessSurroundsTheeHANDLER::draw() {
    drawSprite(spr_CH2_darknessSurroundsThee, 0, 0, 0);
    // Drawn second, so the Japanese picture lies over the common one.
    if (japanese(world())) drawSprite(bg_CH2JP_darknessSurroundsThee, 0, 0, 0);
}

namespace {

// Sounds are stopped before the handler is made, because its created() may unload the group they
// come from.
void cardRoom(engine::World& w) {
    shell::views(w);
    w.input().clear();
    w.sound().stopAll();
    w.create<CH2_MMHANDLER>(0, 0);
    w.create<CH2_blackScrn>(0, 0);
}
const engine::RoomStart generalCard{rm_CH2_MM, &cardRoom};

// Unlike the general card room, this one does not call stopAll().
void darknessRoom(engine::World& w) {
    shell::views(w);
    w.input().clear();
    w.create<CH2_blackScrn>(0, 0);
    w.create<CH2_darknessSurroundsTheeHANDLER>(0, 0);
    if (japanese(w))
        if (auto* jp = w.layer("LYR_BG_JP")) jp->visible = true;
}
const engine::RoomStart darknessCard{rm_CH2_darknessSurroundsThee, &darknessRoom};

} // namespace

VORSA_OBJECT(CH2_MMHANDLER);
VORSA_OBJECT(CH2_darknessSurroundsTheeHANDLER);

} // namespace chapter2
