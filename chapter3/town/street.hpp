#pragma once
// The street in front of the clinic, where John's first day out ends up: his car pulling in, a
// busy road between the car and the clinic's doors with a truck or a car along it every few
// seconds, the way along it to either side, and the stretch of nowhere beyond both ends that
// goes on and on unless he turns back. The road is the first thing in the chapter that can kill
// him.

#include "chapter3/core/john.hpp"

#include "kit/warp.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// Something that holds the traffic off while it is there: a vehicle made then goes at once.
/// The street holds it while John is asked "Leave?" at his car; an area that brings another
/// such rule adds it from its own file.
struct TrafficHoldFill {
    explicit TrafficHoldFill(bool (*holds)(const engine::World&));
};

/// Where the clinic's doors at the bottom of the street in front of it lead (`through`, an
/// empty room for a door that stays shut), and what going in does once John stands at the
/// street's arrival (`inside`): the area inside adds them from its own file. Without them the
/// doors lead nowhere.
struct ClinicDoorsFill {
    ClinicDoorsFill(engine::RoomId (*through)(kit::Crossing&), void (*inside)(kit::Crossing&));
};

/// John's car, pulling in to the kerb outside the clinic.
struct clinicStartCar : engine::Object<clinicStartCar> {
    static constexpr double pace = 16;
    /// The car has as good as stopped once this far along its way.
    static constexpr double pulledIn = 0.99;
    /// Steps from then until John is in the street.
    static constexpr int getOut = 21;
    int parked = 0;
    void created() override;
    void step() override;
};

/// Sends one vehicle at a time down the road, from the right, after a pause.
struct trafficHANDLER : engine::Object<trafficHANDLER> {
    enum class Phase { waiting, passing };
    Phase phase = Phase::waiting;
    int delay = 0;
    void created() override;
    void step() override;

private:
    void drawDelay();
};

/// A vehicle on the clinic's road. It runs John over.
struct clinicVehicle : engine::Object<clinicVehicle> {
    static constexpr double pace = 80;
    /// Gone once this far past either side of the room.
    static constexpr double beyond = 900;
    using touches = engine::Types<john>;
    int way = -1; ///< 1 right, -1 left
    void created() override;
    void step() override;
    void touch(john& j);
    /// Its horn or its engine, played once as it comes.
    virtual engine::SoundId sound() const = 0;
    /// Takes its picture for the way it drives.
    virtual void face() = 0;
    /// The truck's death is counted toward the reward for all three of them.
    virtual void ranOver() {}
};

/// The delivery truck.
struct clinicKolvestTruck : engine::Object<clinicKolvestTruck, clinicVehicle> {
    engine::SoundId sound() const override;
    void face() override;
    void ranOver() override;
};

/// A boxy old four-by-four, too fast.
struct clinicBronco : engine::Object<clinicBronco, clinicVehicle> {
    engine::SoundId sound() const override;
    void face() override;
};

/// A shop's name on the board over its front, in the player's language. It stands at the foot of
/// the front it letters, just before it, so that whatever the front hides it hides too.
struct shopSign : engine::Object<shopSign> {
    void created() override;
    virtual engine::SpriteId picture() const = 0;
};
struct laundromatSign : engine::Object<laundromatSign, shopSign> {
    engine::SpriteId picture() const override;
};
struct dinerSign : engine::Object<dinerSign, shopSign> {
    engine::SpriteId picture() const override;
};
struct pharmacySign : engine::Object<pharmacySign, shopSign> {
    engine::SpriteId picture() const override;
};

/// A rat in the gutter, scurrying off and stopping.
struct ratis : engine::Object<ratis> {
    static constexpr double pace = 6;
    enum class Phase { idle, running };
    Phase phase = Phase::idle;
    int wait = 0;
    int coin = 0;
    double wobble = 0;
    double targX = 0, targY = 0;
    void created() override;
    void step() override;

private:
    void drawWait();
};

} // namespace chapter3
