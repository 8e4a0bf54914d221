#pragma once
// The small things of the house: water coming through the ceilings, the stopped clock, the
// ritual candles, the doll under the kitchen, the attic door, the crosses on the walls that turn,
// and the pictures laid over whole rooms.

#include "chapter1/john.hpp"

#include "engine/object.hpp"

namespace chapter1 {

/// Where the drops of a dripper land and vanish; a bare zone.
struct CH1_driptrig : engine::Object<CH1_driptrig> {
    void created() override;
    void draw() override {}
};

/// A wet stain in the ceiling that lets a drop go at its own slow beat.
struct CH1_dripper : engine::Object<CH1_dripper> {
    void created() override;
    void step() override;
    int period = 0;
    int untilDrop = 0;
};

struct CH1_drip : engine::Object<CH1_drip> {
    using touches = engine::Types<CH1_driptrig>;
    static constexpr double fall = 10;
    void created() override;
    void step() override { depth = -2000; }
    void touch(CH1_driptrig&) { destroy(); }
};

/// The hall clock, sorted with the figures by its foot and drawn just behind that place.
struct CH1_clock : engine::Object<CH1_clock> {
    /// Its hands have stopped, but the pendulum still swings, slow, a frame every fourth step.
    static constexpr double pendulum = 0.25;
    void created() override;
    void step() override;
};

struct CH1_candle : engine::Object<CH1_candle> {
    void created() override;
    void step() override;
};

struct CH1_underKitchenDoll : engine::Object<CH1_underKitchenDoll> {
    void created() override;
};

/// The door at the foot of the attic stairs. It bars the way as a wall does, until the girl
/// has been driven off six times; it creaks open whenever it goes.
struct CH1_atticdoor : engine::Object<CH1_atticdoor, CH1_COLL> {
    void created() override;
    void step() override { depth = -y; }
    void draw() override { drawSelf(); }
    void destroyed() override;
};

/// A cross on the wall. Before the attic is won, the first time in a visit that John comes up
/// into the top of the room, it starts to turn, and does not stop while he stays.
struct CH1_wallcross : engine::Object<CH1_wallcross> {
    static constexpr double spin = 30;
    static constexpr double upperPart = 485;
    void created() override;
    void step() override;
    bool spinning = false;
};

/// Pictures laid over whole rooms.
struct CH1_atticentrance : engine::Object<CH1_atticentrance> {
    void created() override;
};
struct CH1_BEAUT_1F_entrance : engine::Object<CH1_BEAUT_1F_entrance> {
    void created() override;
};
/// The attic as she left it; after the fight, as it is once she is gone.
struct CH1_BEAUT_ATTIC_boss : engine::Object<CH1_BEAUT_ATTIC_boss> {
    void created() override;
    void step() override;
};
/// The hell zone's walls, drawn over everyone in it.
struct CH1_WALLS_hellzone : engine::Object<CH1_WALLS_hellzone> {
    void created() override;
};

} // namespace chapter1
