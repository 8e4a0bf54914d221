#pragma once
// The title cards that open the chapter's areas: a full screen of the area's name for 45 steps,
// between the room John leaves and the first room of the next area. The general card room picks
// its card by the room he left (`CH2_LASTROOM`) and swaps the chapter's sounds for the area's
// while it shows; the darkness card stands before the church's basement.

#include "kit/title_card.hpp"

#include "engine/object.hpp"

#include <optional>
#include <span>

namespace chapter2 {

/// One card: the room it is reached from, its picture (with a Japanese frame, or one picture
/// for both languages), where it leads and the area's sounds (0: the sounds stay).
struct CardRow {
    engine::RoomId from{};
    engine::SpriteId art{};
    bool japaneseFrame = true;
    engine::RoomId to{};
    int audioGroup = 0;
};
std::span<const CardRow> cardRows();
/// The row of the card reached from `room`; null for a room no card is reached from.
const CardRow* cardFrom(engine::RoomId room);

/// The card shows this many full steps; the room changes in the handler's next one.
inline constexpr int cardSteps = 45;

/// Swaps the chapter's loaded sounds for the group with the save's number `number`.
void swapAudioGroup(engine::World& world, int number);

/// Runs the general card room.
struct CH2_MMHANDLER : engine::Object<CH2_MMHANDLER, kit::titleCard> {
    engine::RoomId destination{};
    int nextAG = 0;

    void created() override;
    void turned() override;

private:
    void leave();
};

/// Runs the darkness card before the church's basement.
struct CH2_darknessSurroundsTheeHANDLER : engine::Object<CH2_darknessSurroundsTheeHANDLER> {
    int mmTimer = cardSteps;

    void step() override;
    void draw() override;
};

} // namespace chapter2
