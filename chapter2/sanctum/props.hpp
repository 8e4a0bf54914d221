#pragma once
// The sanctum's fixtures: the torches on its walls, the goat door at the foot of her stair with
// the entrance hall's stone round it, her image in the blind ones' hall, and the three gates of
// the ritual room, each shut on a deed that John has not done.

#include "chapter2/cleansable.hpp"
#include "chapter2/john.hpp"
#include "chapter2/state.hpp"

#include "kit/player.hpp"

#include "engine/object.hpp"

#include <span>

namespace chapter2 {

/// Whether the dark that the flashlight cuts lies over the room now: the overlay stands and is
/// opaque.
bool darknessOver(const engine::World& world);

/// A torch in an iron ring on the sanctum's wall. Under the flashlight's dark it stands cold
/// (the dark is the torches' own); elsewhere it burns, its flame leaning one way, then the
/// other, at uneven beats.
struct CH2_sanctTorch : engine::Object<CH2_sanctTorch> {
    static constexpr int soonest = 2, latest = 15; ///< steps between two leanings of the flame
    int flicker = soonest;
    void created() override;
    void step() override;
};

/// The entrance hall's stone, in one shape: frame 0 with the goat door's doorway shut, frame 1
/// with it open. It has always stood 68 px above the room's top.
struct CH2_COLL_sanct_entrance : engine::Object<CH2_COLL_sanct_entrance, CH2_COLL> {
    enum Doorway : int { shut = 0, open = 1 };
    static constexpr double standsAt = -68;
    void created() override;
    void openDoorway() { frame = open; }
};

/// The goat door: black iron with a horned head on it, at the head of the entrance hall. It
/// will not move for John without a key, and says so once a visit; with a key in his hand it
/// grinds up into the lintel, and once open it stays open for the rest of the night.
struct CH2_baphDoor : engine::Object<CH2_baphDoor> {
    using touches = engine::Types<kit::Player>;
    static constexpr double openingPace = 0.25; ///< frames a step
    int itslocked = 0;
    void created() override;
    void step() override;
    void touch(kit::Player&);

private:
    bool opening() const { return frameSpeed > 0; }
};

/// Her image, painted on the blind ones' wall: the long cleansing (61 lit steps) takes down the
/// dead hand and the seal on the far door.
struct CH2_MiriamImage : engine::Object<CH2_MiriamImage, CH2_cleansable> {
    void created() override;
};
/// What cleansing her image opens: the hand and the seal go.
void miriamImageCleansed(engine::World& world);

/// One gate of the ritual room, shut on a deed until the deed is done; a gate whose deed is done
/// is gone when the room is entered.
struct RitualGateRow {
    engine::Type type;
    int CH2State::*deed;
    engine::SpriteId picture;
};
std::span<const RitualGateRow> ritualGateRows();

struct CH2_ritualGate : engine::Object<CH2_ritualGate, CH2_COLL> {
    void created() override;
    void draw() override { drawSelf(); }
};
// clang-format off
/// The horned gate: the stalker in the corn, cleansed.
struct CH2_ritualGate01 : engine::Object<CH2_ritualGate01, CH2_ritualGate> {};
/// The gate of the grille: the demon of the confessional, cleansed. Its name has never carried
/// the chapter's mark.
struct ritualGate02 : engine::Object<ritualGate02, CH2_ritualGate> {};
/// The gate of the wheel: the couple on the overpass, murdered.
struct CH2_ritualGate03 : engine::Object<CH2_ritualGate03, CH2_ritualGate> {};
// clang-format on

} // namespace chapter2
