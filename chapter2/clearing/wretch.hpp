#pragma once
// The wretch: the shape the witch keeps for the men who give in, worn by John through the
// drainage ditch. It is drawn where he is, lopes at two and a half times his pace, and keeps its
// footing on the banks that carry a man down to the water. Its music and the pad's tremble come
// only while it moves. It ends at the overpass's marks, or under the truck.

#include "kit/stand_in.hpp"
#include "kit/zone.hpp"

#include "engine/object.hpp"

namespace chapter2 {

struct CH2_truck;
struct CH2_wretchOverpassTrig;

struct CH2_wretch : engine::Object<CH2_wretch, kit::johnStandIn> {
    using touches = engine::Types<CH2_truck, CH2_wretchOverpassTrig>;
    static constexpr bool persistentByDefault = true;
    static constexpr double lope = 25; ///< px a step; John walks at 10
    /// The climb out of the ditch's foot by the bank, at x 415 or less, leads up onto the
    /// overpass; the rest go on up the ditch under it.
    static constexpr double overpassLane = 415;
    /// How hard the pad trembles while it moves, before the rumble setting.
    static constexpr double tremble = 0.125;

    enum class State {
        loping,   ///< moving: its music up and the pad trembling
        crouched, ///< standing still: silent
        dead,     ///< run over: the smear on the road until the death road takes it
    };
    State state = State::crouched;
    int overpass =
        0; ///< 1: it came up by the overpass lane (the edge of the ditch's foot writes it)
    int dead = 0;

    double pace() const override { return lope; }
    bool keepsFooting() const override { return true; }

    void created() override;
    void endStep() override;
    void destroyed() override;
    void touch(CH2_truck&);
    void touch(CH2_wretchOverpassTrig&);

private:
    void follow();
    void face(engine::SpriteId johnFacing);
    void lie();
};

/// The marks at the overpass where the wretch's shape falls from John. Placed by the ditch; the
/// way over the overpass takes them away.
struct CH2_wretchOverpassTrig : engine::Object<CH2_wretchOverpassTrig> {
    void created() override { kit::takeZoneShape(*this); }
    void draw() override {}
};

/// The wretch moving, for the screen filter.
bool wretchScare(const engine::World& world);

} // namespace chapter2
