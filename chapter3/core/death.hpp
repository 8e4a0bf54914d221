#pragma once
// Chapter 3's death road: the kill script the chapter's enemies, hazards and bosses call, the
// bodies that lie in John's place while the pad shakes (his own, the one the clinic's Jeffreys
// leave on the gurney, the one the street's traffic leaves), the thralls' knife, and the death
// room's continue, which counts the death and reloads the last save on a confirm.
//
// What a later area adds to the road (the darkness a body must lie in front of, what goes with
// John, what is left behind on the way to the death room, the hunters and sheets the death room
// clears) it adds from its own file with a DeathFill, so this file names none of its types.

#include "kit/knife.hpp"
#include "kit/death.hpp"

#include "engine/object.hpp"

#include <optional>

namespace chapter3 {

/// One area's part in the death road; every field may be left out.
struct DeathFill {
    /// Goes with John when he is killed (the burning John of the final battle).
    engine::Type goesWithJohn{};
    /// Goes when the body leaves for the death room (a wretch, a cop of the battle).
    engine::Type leftBehind{};
    /// Is cleared from the death room (the camera's darkness, a hunter that follows a save).
    engine::Type clearedFromDeathRoom{};
    /// The depth a body must take to lie in front of this area's darkness, while it is there.
    std::optional<double> (*bodyDepth)(const engine::World&) = nullptr;
};
/// Adds an area's part, from a static object of that area's file.
struct DeathFillIn {
    explicit DeathFillIn(DeathFill fill);
};

/// The chapter's way of dying by its kill script: every warp goes, every sound stops, the kill
/// sound plays and the body falls 14 px above where he stood; John, his light and the pause
/// menu go.
const kit::KillRoad& killRoad();

/// John dies where he stands, unless he is spared or already dead. The input is cleared first.
void killJohn(engine::World& world);

/// Lays one of the bodies that do not come by the kill script (the gurney's, the street's) in
/// John's place, 14 px above it: every sound stops, the kill sound plays, and John, his light
/// and the pause menu go. It spares no one: the caller tests what it must.
engine::Instance* layBody(engine::World& world, engine::Type body);

/// John where he fell.
struct johnkill : engine::Object<johnkill, kit::KillBody> {
    void created() override;
    /// What the areas leave behind goes as the body leaves for the death room.
    void ended() override;
    const kit::KillRules& ownRules() const override;
};

/// John on the clinic's gurney where the Jeffreys caught him, drawn at the rooms' scale.
struct johnGurneyKill : engine::Object<johnGurneyKill, kit::KillBody> {
    void created() override;
    const kit::KillRules& ownRules() const override;
};

/// What the traffic of the clinic's street leaves of John; the vehicle turns it the way it
/// drove.
struct splat : engine::Object<splat, kit::KillBody> {
    void created() override;
    const kit::KillRules& ownRules() const override;
};

/// The thralls' knife, over the whole screen: six blows, a stab of the pad with each, then the
/// kill script. A thrall that catches John freezes him, lowers his light and makes one.
struct thrallAttack : engine::Object<thrallAttack, kit::knifeAttack> {
    const kit::KnifeRow& row() const override;
};

/// The chapter's death as the kit's row: its death room, the save it reloads, the chapter's
/// page for a save that will not serve, what is heard and what goes with John.
const kit::DeathRoad& death();

/// The death room's continue: it counts the death and waits for a confirm that reloads.
struct mortemroom : kit::DeathRoomContinue<mortemroom, &death> {};

} // namespace chapter3
