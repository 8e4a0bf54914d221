#pragma once
// The things of the apartment building: the nose on the floor, the cross that comes off the
// wall, the bible on the dresser, the door and the closet that stand until Mike has gone, the
// polaroids on the wall, the cellar's pillar and the hallway's window.

#include "chapter2/john.hpp"

#include "kit/close_look.hpp"
#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter2 {

/// A red foam nose from a party bag, dropped on the floor.
struct CH2_nasus : engine::Object<CH2_nasus> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void touch(kit::Player&);
};

/// The crucifix over the bedroom door. Once Garcia carries the nose past it, it drops.
struct CH2_tutWallCross : engine::Object<CH2_tutWallCross> {
    static constexpr double fallPace = 25, floorY = 395, passX = 1070;
    int falling = 0;
    void created() override;
    void step() override;
};

/// The bible on the dresser of the first room, a little in front of the room's picture.
struct CH2_biblia : engine::Object<CH2_biblia> {
    static constexpr double overArt = 5;
    void created() override;
};

/// The first room's picture: walls, dresser and the mirror's frame, with the glass left open so
/// that the reflection shows through it.
struct CH2_BEAUT_tutStart : engine::Object<CH2_BEAUT_tutStart> {
    static constexpr double ownDepth = 4;
    void created() override;
};

/// The apartment's picture: the living room as the family left it, and as it is once Mike has
/// gone through it.
struct CH2_BEAUT_apt : engine::Object<CH2_BEAUT_apt> {
    void created() override;
};

/// The cellar's picture: lit by the bare bulb, and the bulb gone out when he is loose.
struct CH2_BEAUT_aptBasement : engine::Object<CH2_BEAUT_aptBasement> {
    void created() override;
};

/// The cellar's pillar, which stands between the bed and the stairs.
struct CH2_basementPillar : engine::Object<CH2_basementPillar> {
    void created() override;
};

/// The apartment's front door, chained until Mike has broken out through it.
struct CH2_aptDoor : engine::Object<CH2_aptDoor, CH2_COLL> {
    void created() override;
    void draw() override { drawSelf(); }
};

/// The closet door, shut until Mike has been through the flat.
struct CH2_closetDoorR : engine::Object<CH2_closetDoorR, CH2_COLL> {
    void created() override;
    void draw() override { drawSelf(); }
};

/// The hallway's window at the far end: whole, then broken.
struct CH2_aptHallwayWindow : engine::Object<CH2_aptHallwayWindow> {
    void created() override;
};

/// The close look at Mike's polaroids: one picture with three photos, English or Japanese by
/// the text language, the frame set by the polaroid the player stands at.
struct CH2_CL_mikeyPolaroids : engine::Object<CH2_CL_mikeyPolaroids, kit::closeLook> {
    static constexpr double lookDepth = -7500;
    void created() override;
};

/// A polaroid pinned to the wall: the close look shows its photo while the player stands at it,
/// and goes when he steps away.
struct CH2_polaroid : engine::Object<CH2_polaroid> {
    static constexpr double reach = 20;
    virtual int lookFrame() const = 0;
    /// Within 20 px of its outline.
    virtual bool near(const kit::Player& p) const;
    void created() override;
    void step() override;
    bool showing = false;
};
struct CH2_polaroid01 : engine::Object<CH2_polaroid01, CH2_polaroid> {
    int lookFrame() const override { return 0; }
};
struct CH2_polaroid02 : engine::Object<CH2_polaroid02, CH2_polaroid> {
    static constexpr double reachX = 50, reachY = 60;
    int lookFrame() const override { return 1; }
    bool near(const kit::Player& p) const override;
};
struct CH2_polaroid03 : engine::Object<CH2_polaroid03, CH2_polaroid> {
    int lookFrame() const override { return 2; }
    void created() override;
};

} // namespace chapter2
