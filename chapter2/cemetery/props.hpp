#pragma once
// The cemetery's props: its three gates, the lock and the key, the statues, and the small
// scares on the way (the tree that wakes, the deer that runs, the footprints). Its cursed graves
// and the marker by C2's gate are rows of the chapter's cleansable props.

#include "kit/locked_door.hpp"
#include "kit/player.hpp"

#include "chapter2/john.hpp"
#include "chapter2/state.hpp"

#include "engine/object.hpp"

#include <string_view>

namespace chapter2 {

/// An iron gate. In the gates room it swings open as John comes near and shuts behind him; in
/// C2 it stays shut until the cursed marker beside it is cleansed (`CH2_C2GATETRIG`). Shut, it bars
/// the way; open, only its posts stand.
struct CH2_cemeteryGateClosed : engine::Object<CH2_cemeteryGateClosed, CH2_COLL> {
    static constexpr double lookRight = 84; ///< the point measured, right of John
    static constexpr double opensWithin = 250, shutsBeyond = 350;
    int open = 0;
    void created() override;
    void step() override;
    void draw() override { drawSelf(); }
    void show(bool isOpen);
};

/// The little gate between B2 and the real B1, and its picture.
struct CH2_lilGateClosed : engine::Object<CH2_lilGateClosed, CH2_COLL> {
    void created() override;
    void draw() override { drawSelf(); }
    void show(bool isOpen);
};

/// A length of the railing run across B2's east walk, thorns grown through it: until the tomb's
/// mirror has freed the thralls' spirits the east plots cannot be reached. No behaviour of its
/// own; B2's start code takes every length away once the mirror has been touched.
struct CH2_v_fenceBarrier : engine::Object<CH2_v_fenceBarrier, CH2_COLL> {
    void created() override;
    void draw() override { drawSelf(); }
};

/// The little gate's lock: without the key John says so and stands still while he does; the key
/// opens the gate, and the way through it leads into the real B1.
struct CH2_lilGateLock : engine::Object<CH2_lilGateLock, kit::lockedDoor> {
    static constexpr double triggerY = 400;
    void created() override;
    const kit::LockedDoorRow& row() const override;
};

/// Past the little gate: the bleeding stops and the real B1 opens.
struct CH2_realB1trig : engine::Object<CH2_realB1trig> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void draw() override {}
    void touch(kit::Player& player);
};

/// The little gate's key, left by the mirror.
struct CH2_key : engine::Object<CH2_key> {
    using touches = engine::Types<kit::Player>;
    static constexpr double inTomb = 644; ///< its y in the tomb
    void created() override;
    void touch(kit::Player& player);
};

/// The angel of B2: she lifts her face once the three guardians are dead.
struct CH2_B2statue : engine::Object<CH2_B2statue> {
    void created() override;
};
/// The statue on the maze's path: its hands fall once the mist demon is dead.
struct CH2_mazePathStat_01 : engine::Object<CH2_mazePathStat_01> {
    void created() override;
};
/// The statue that moves when the C2 gate opens, and once leaves prints in the grass.
struct CH2_miscStatue02 : engine::Object<CH2_miscStatue02> {
    int printSpawn = 0;
    void created() override;
    void step() override;
};
struct CH2_footPrints : engine::Object<CH2_footPrints> {
    void created() override;
    void animationEnd() override;
};

/// The dead tree of the trees' room: it wakes, splits into something with antlers and goes up.
struct CH2_treeMorph : engine::Object<CH2_treeMorph> {
    static constexpr double startsBelow = 850; ///< it wakes when John's y is less
    static constexpr double rise = 25;
    int itsMorphinTime = 0;
    int flip = 0;
    void created() override;
    void step() override;
};

/// A bare tree; in the endings' drives it runs past the car.
struct CH2_tree00 : engine::Object<CH2_tree00> {
    static constexpr double drive = 40;
    void created() override;
    void step() override;
};

/// The deer on the trail that bolts as John comes on.
struct CH2_deer : engine::Object<CH2_deer> {
    int go = 0;
    double runSpeed = 35;
    void created() override;
    void step() override;
};

struct CH2_candle : engine::Object<CH2_candle> {
    int flicker = 2;
    void created() override;
    void step() override;
};

/// A corn stalk at the field's edge; trampled where a corn demon has been.
struct CH2_randoCorn : engine::Object<CH2_randoCorn> {
    static constexpr int trampled = 2;
    void created() override;
};

} // namespace chapter2
