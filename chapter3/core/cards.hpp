#pragma once
// The cards that open chapter 3's areas: the first pass into the clinic, the Harrow Building and
// the daycare, the way down under the daycare, every climb out of the halls into the passage
// below them, and the road into the crucible. Whatever sends John to the card room (`rm_MM`)
// first keeps the room he leaves in `LASTROOM` (`sendToCard`); by it the card shows the area's
// name for 45 steps and then brings him to the area's first room.
//
// The card's picture, John's arrival and what the card does to the sounds and the story are
// the core's rows; the two rooms of each card and what the area plays as he arrives are the
// area's, given from its own file. The clinic gives its card so:
//
//     const shell::Fill clinicCard{chapter3::cardRoomsOf(chapter3::CardArea::clinic),
//                                  chapter3::CardRooms{.from = rm_clinicEXT01,
//                                                      .to = rm_clinic01,
//                                                      .arriving = &playTheClinicsTheme}};
//
// and its door sends him with `sendToCard(world)` while he stands in the street.

#include "kit/title_card.hpp"

#include "shell/hooks.hpp"

#include "engine/object.hpp"

#include <optional>
#include <span>

namespace chapter3 {

/// The six areas that open with a card.
enum class CardArea : std::uint8_t {
    clinic,
    apartments,
    daycare,
    underworld,
    belowPassage,
    crucibleRoad,
};

/// An area's rooms for its card: the room its sender leaves, the area's first room, and what
/// the area does as John goes there (its tune).
struct CardRooms {
    engine::RoomId from{};
    engine::RoomId to{};
    void (*arriving)(engine::World& world) = nullptr;
};
shell::Hook<CardRooms>& cardRoomsOf(CardArea area);

/// One card of the core's table.
struct CardRow {
    CardArea area{};
    /// The area's name, its second frame in Japanese.
    engine::SpriteId art{};
    /// The group of sounds the area loads as the card shows; 0 for none.
    int audioGroup = 0;
    /// The card silences everything as it shows.
    bool silences = false;
    /// John's arrival: his x (none: half the card room's width) and y.
    std::optional<double> x{};
    double y = 0;
    /// On the way: he stays still (his input cleared) until the area lets him go.
    bool holdsJohn = false;
    /// On the way: a second wipe over the first, and the overworld's tune stopped.
    bool enteringTown = false;
    /// On the way: the game is saved in the card room, with the saving icon.
    bool saves = false;
    /// On the way: he faces down and is held for a moment behind a black cover.
    bool delayed = false;
    /// On the way: the way under the daycare stands open from then on.
    bool opensTheStair = false;
};
std::span<const CardRow> cardRows();
/// The row of the card that a sender leaving `room` gets; null for a room no area gave.
const CardRow* cardFrom(engine::RoomId room);

/// The card shows this many steps; John goes on in the next one.
inline constexpr int cardSteps = 45;

/// The sender's part: the room John leaves is kept for the card, and the card room is next.
void sendToCard(engine::World& world);

/// Runs the card room: the card of the room John left, then the area's first room.
struct MMHANDLER : engine::Object<MMHANDLER, kit::titleCard> {
    engine::RoomId destination{};
    void created() override;
    void turned() override;

private:
    const CardRow* row_ = nullptr;
    CardRooms rooms_{};
};

} // namespace chapter3
