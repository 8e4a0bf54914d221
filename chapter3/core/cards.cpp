/*
 * Runs the card room that stands between the place John leaves and the area he enters.
 * sendToCard() stores the name of the room he leaves, MMHANDLER::created() turns that name into a
 * row and the area's rooms, and turned() carries him on and applies the row's effects. The rows
 * kept here and the rooms given by the areas meet through CardArea. LASTROOM has to be written
 * before the card room starts, since the handler reads it as it is created.
 */
#include "chapter3/core/cards.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"

#include "engine/assets.hpp"

#include "assets/chapter3/pictures.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/chapter3/town.hpp"

#include <array>
#include <string>

namespace chapter3 {

namespace {

constexpr int apartmentsGroup = 1, underworldGroup = 16, crucibleGroup = 17;

// clang-format off
constexpr std::array cards{
    CardRow{.area = CardArea::clinic, .art = spr_MM_clinic, .x = 259, .y = 574,
            .holdsJohn = true, .enteringTown = true, .saves = true},
    CardRow{.area = CardArea::apartments, .art = spr_MM_apartments,
            .audioGroup = apartmentsGroup, .y = 769},
    CardRow{.area = CardArea::daycare, .art = spr_MM_daycare, .x = 279, .y = 842},
    CardRow{.area = CardArea::underworld, .art = spr_MM_underworld,
            .audioGroup = underworldGroup, .x = 651, .y = 889, .opensTheStair = true},
    CardRow{.area = CardArea::belowPassage, .art = spr_MM_below, .silences = true,
            .x = 618, .y = 539, .holdsJohn = true, .delayed = true},
    CardRow{.area = CardArea::crucibleRoad, .art = spr_MM_crucible,
            .audioGroup = crucibleGroup, .x = 516, .y = 798},
};
// clang-format on

constinit std::array<shell::Hook<CardRooms>, cards.size()> roomsOfCards{
    shell::Hook<CardRooms>{"the clinic's card rooms"},
    shell::Hook<CardRooms>{"the Harrow Building's card rooms"},
    shell::Hook<CardRooms>{"the daycare's card rooms"},
    shell::Hook<CardRooms>{"the card rooms of the way under the daycare"},
    shell::Hook<CardRooms>{"the card rooms of the passage below the halls"},
    shell::Hook<CardRooms>{"the card rooms of the road into the crucible"},
};

/// A wipe that falls off the next room.
void wipeInto(engine::World& w) { w.create<shell::blackScrn>(0, 0).persistent = true; }

} // namespace

// The enum value is the index, so roomsOfCards has to keep the order of CardArea: daycare is 2 and
// gets the third hook.
shell::Hook<CardRooms>& cardRoomsOf(CardArea area) {
    return roomsOfCards[static_cast<std::size_t>(area)];
}

std::span<const CardRow> cardRows() { return cards; }

const CardRow* cardFrom(engine::RoomId room) {
    // An area that has given no rooms has an invalid `from` and is skipped. If two areas gave the
    // same room, the earlier row would win.
    for (const CardRow& row : cards)
        if (cardRoomsOf(row.area)->from.valid() && cardRoomsOf(row.area)->from == room) return &row;
    return nullptr;
}

void sendToCard(engine::World& world) {
    ch3(world).LASTROOM = std::string(world.room().name);
    world.goTo(rm_MM);
}

void MMHANDLER::created() {
    auto& w = world();
    if (john* j = w.first<john>()) {
        j->alpha = 0;
        j->canmove = 0;
    }
    turnsAt = cardSteps + 1;
    // A stored name that matches no room gives null here, and a room without a card gives a null
    // row. Either way destination stays invalid and turned() returns at once.
    const auto* left = w.assets().roomNamed(ch3(w).LASTROOM);
    row_ = left ? cardFrom(engine::RoomId(left->name)) : nullptr;
    if (!row_) {
        w.log("location card: no card is reached from " + ch3(w).LASTROOM);
        return;
    }
    rooms_ = *cardRoomsOf(row_->area);
    art = row_->art;
    destination = rooms_.to;
    if (row_->audioGroup != 0) {
        ch3(w).CH3_AUDIOGROUP = row_->audioGroup;
        loadAudioGroup(w, row_->audioGroup);
    }
    if (row_->silences) w.sound().stopAll();
}

void MMHANDLER::turned() {
    if (!row_ || !destination.valid()) return;
    auto& w = world();
    john* j = w.first<john>();
    // Undoes the hiding done in created(). Every John is freed first, and the rows that hold him
    // take his freedom back further down.
    if (j) {
        j->canmove = 1;
        j->alpha = 1;
    }
    wipeInto(w);
    // The change waits for the step's end: the width is the card room's, and a save written
    // now names the card room, so a game continued from it shows the card again.
    const double width = w.roomWidth();
    w.goTo(destination);
    if (j) {
        // The clinic's row puts him at x 259. The apartments row has no x, so a card room 640 wide
        // would put him at 320.
        j->x = row_->x.value_or(width / 2);
        j->y = row_->y;
    }
    if (row_->holdsJohn && j) j->canmove = 0;
    if (row_->holdsJohn) w.input().clear();
    if (row_->enteringTown) {
        wipeInto(w);
        // The overworld's tune stops before arriving() runs, so it does not play over a tune the
        // area starts there.
        if (w.sound().playing(bgm_CHIII_overworld)) w.sound().stop(bgm_CHIII_overworld);
    }
    if (row_->delayed) {
        w.create<shell::blackDelay>(0, 0).persistent = true;
        if (j) j->sprite = j->lastdir = spr_johnDOWN;
    }
    if (row_->opensTheStair) ch3(w).DCEXITTOGL = 1;
    if (rooms_.arriving) rooms_.arriving(w);
    // Saving comes last, after the row and arriving() have made their changes to the chapter's
    // state.
    if (row_->saves) {
        CH3_writeSave(w, true);
        // An icon showing now belongs to the card room; being persistent lets it outlast the
        // change to the next one.
        w.each<shell::saving>([](engine::Instance& icon) { icon.persistent = true; });
    }
}

namespace {

/// The card room has no pause menu: a card cannot be paused.
void cardRoom(engine::World& w) {
    shell::views(w);
    screenLayers(w);
    w.input().clear();
    w.create<MMHANDLER>(0, 0);
    w.create<shell::blackScrn>(0, 0);
}
const engine::RoomStart card{rm_MM, &cardRoom};

} // namespace

VORSA_OBJECT(MMHANDLER);

} // namespace chapter3
