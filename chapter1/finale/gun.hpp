#pragma once
// The final act's gun: the writing on the hall wall, the gun lying under it, John's word as he
// takes it, the gun itself with its one bullet, the bullet in flight, and the stoppers that end a
// shot where the woods close in.

#include "kit/player.hpp"
#include "kit/spoken_line.hpp"

#include "engine/object.hpp"

namespace chapter1 {

struct CH1_john;
struct CH1_deer;

/// Guns and bullets are held at John's hand, this far over the ground he stands on.
inline constexpr double handHeight = 40.5;
/// Draws a held gun or its bullet at hand height, turned as it is.
void drawAtHand(engine::Instance& self);

/// The writing on the wall of the hall: the English picture, or the Japanese one.
struct CH1_KILLHER : engine::Object<CH1_KILLHER> {
    void created() override;
};

/// The gun, lying in the hall after the attic.
struct CH1_gunPickUp : engine::Object<CH1_gunPickUp> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void touch(kit::Player&);
};

/// What John says as he picks the gun up; he stands still for it.
struct CH1_aGun : engine::Object<CH1_aGun>, kit::SpokenLine {
    void created() override;
    void step() override;
    void draw() override;
    void destroyed() override;
};

/// The gun in John's hand. It holds one shot; he places and aims it each step, and its aim is
/// its direction: 0 right, 90 up, 180 left, 270 down.
struct CH1_gun : engine::Object<CH1_gun> {
    static constexpr bool persistentByDefault = true;
    static constexpr double muzzle = 87; ///< px ahead of John where the bullet starts
    void created() override;
    void step() override;
    void draw() override { drawAtHand(*this); }
    void destroyed() override;
    int shots = 1;
    /// The pad's fire button went down in a step the gun saw, and has stayed down. A press that
    /// closed a reader or a menu happened while the gun stood frozen, so it never fires.
    bool padHoldSeen = false;

private:
    bool fireHeld();
    void lookTheWayJohnAims(const CH1_john& john);
};

/// The one bullet. It flies the way the gun aimed while John stands still; whatever ends it, the
/// flight leaves the room or the room is left, John walks again and the gun is gone.
struct CH1_bullet : engine::Object<CH1_bullet> {
    using touches = engine::Types<CH1_deer>;
    static constexpr double pace = 30;
    void created() override;
    void step() override;
    void draw() override { drawAtHand(*this); }
    void destroyed() override;
    void roomEnd() override;
    /// Any deer, the final act's among them: it falls, and the deer's ending is chosen.
    void touch(CH1_deer& deer);

private:
    void giveJohnBack();
    bool givenBack = false;
};

/// Where a shot ends: trees too thick for it, the edge of the road.
struct CH1_stopBulletTrig : engine::Object<CH1_stopBulletTrig> {
    using touches = engine::Types<CH1_bullet>;
    void created() override;
    void draw() override {}
    void touch(CH1_bullet& bullet);
};

} // namespace chapter1
