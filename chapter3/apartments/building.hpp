#pragma once
// The Harrow Building's own things: John's car pulling in at the kerb and the question at its
// door that ends the day, the building's front that John walks in behind, the candles, the
// locked maintenance door on the top floor, and the barrier that shuts the lobby's street door
// while the lights-out chain runs.

#include "chapter3/core/car.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"
#include "chapter3/core/warps.hpp"

#include "kit/depth_swap_decor.hpp"
#include "kit/locked_door.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// John's car in the street: it drives in along the kerb and parks, John getting out once it
/// has settled on its springs; on any later visit it stands parked.
struct aptEXTjohnCar : engine::Object<aptEXTjohnCar, COLL> {
    /// Where it stands parked, and where John stands beside its door.
    static constexpr double parkedX = 387, parkedY = 699, johnX = 420, johnY = 745;
    static constexpr double pace = 20;
    CarArrival arrival;
    void created() override;
    void step() override;
    /// The car, and while it drives in the light its lamps throw along the kerb ahead of it.
    void draw() override;

private:
    void standParked();
};

/// The car's door: walking up to it asks whether John leaves. He gets out beside it, so it
/// asks only once he has stepped away and come back.
struct aptCarTrig : engine::Object<aptCarTrig, carTrig> {
    void created() override;
    engine::RoomId room() const override;
    engine::Type prompt() const override;
};

/// "Leave?" in the street: yes ends the day and drives home.
struct aptLeavePrompt : engine::Object<aptLeavePrompt, leavePrompt> {
    void drive() override;
};

/// The building's front: John walking into the doorway goes behind it.
struct APText : engine::Object<APText> {
    /// Above this y he is in the doorway.
    static constexpr double doorwayBelow = 341;
    void created() override;
    void step() override;
};

/// A candle of the building: its flame flickers at its own pace, and in the dark it stands
/// unlit. Each kind is kept only from a moment of the day on.
struct candle : engine::Object<candle> {
    int flicker = 0;
    void created() override;
    void step() override;
    /// The candle belongs in the room now.
    virtual bool kept() const { return true; }
    /// It stands unlit.
    virtual bool dark() const;

private:
    void showLight();
};
/// Lit on the seal's activation: out in the dark and while the camera's darkness lies over the
/// room.
struct candle_preLightsOut : engine::Object<candle_preLightsOut, candle> {
    bool kept() const override;
    bool dark() const override;
};
struct candle_sacrifice : engine::Object<candle_sacrifice, candle_preLightsOut> {
    bool kept() const override;
};
struct candle_sealB : engine::Object<candle_sealB, candle_preLightsOut> {
    bool kept() const override;
};
struct candle_lightsOn : engine::Object<candle_lightsOn, candle_preLightsOut> {
    bool kept() const override;
};

/// The maintenance room's door on the top floor, locked until John has its key: a barrier
/// shuts its doorway, and trying it without the key he says it is locked, once a visit.
struct mainDoor : engine::Object<mainDoor, kit::lockedDoor> {
    /// Where the barrier across the doorway lies and how large it is.
    static constexpr double barrierX = 672, barrierY = 250, barrierWidth = 222, barrierHeight = 24;
    void created() override;
    const kit::LockedDoorRow& row() const override;
};

/// The growth that seals the lobby's street door from the sacrifice until the lights come back:
/// no way out to the car while the dark lasts.
struct CHIIIdemoPotaBarrier : engine::Object<CHIIIdemoPotaBarrier, COLL> {
    void created() override;
    void draw() override { drawSelf(); }
};
/// It stands now.
bool potaBarrierStands(const engine::World& world);

/// What stands in the lobby's street door with its web grown across the glass behind it, from
/// the sacrifice until the lights come back. Where it is not there, its web is not either.
struct potaThingy : engine::Object<potaThingy> {
    /// Its slow breath.
    static constexpr double breath = 0.06;
    void created() override;
    void draw() override { drawSelf(); }
};

/// The halls whose lift John walks into under something hung in front of its doors.
inline constexpr double underTheLiftAbove = 270;
inline constexpr double overJohnDepth = -1900;

/// The ceiling tile come down in front of the fourth floor's lift.
struct BEAUT_4F : engine::Object<BEAUT_4F, kit::depthSwapDecor> {
    engine::SpriteId picture() const override;
    double line() const override { return underTheLiftAbove; }
    double nearDepth() const override { return overJohnDepth; }
};
/// The lobby's lamp before the lift. The thing in the street door is kept over it while John is
/// in under the lamp.
struct BEAUT_DEMO1F : engine::Object<BEAUT_DEMO1F, kit::depthSwapDecor> {
    static constexpr double thingOverTheLamp = -1950;
    engine::SpriteId picture() const override;
    void step() override;
    double line() const override { return underTheLiftAbove; }
    double nearDepth() const override { return overJohnDepth; }
};

/// The fourth floor's B corridor: as it was until the cross went down the shaft, then with the
/// words daubed beside Ruth Halloran's door, in the text's language.
struct BEAUT_4B : engine::Object<BEAUT_4B> {
    static constexpr double roomDepth = 1000;
    void created() override;
    /// Its frame for the day as it stands: the words once the cross has gone, in the text's
    /// language, and the lamps dead while the lights are out.
    void showTheDay();
    void draw() override { drawSelf(); }
};

/// A room's own picture, laid as an instance so that what happens in the room can hide it.
struct roomArt : engine::Object<roomArt> {
    static constexpr double roomDepth = 1000;
    virtual engine::SpriteId picture() const = 0;
    void created() override;
    void draw() override { drawSelf(); }
};
} // namespace chapter3
