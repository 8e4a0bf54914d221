#pragma once
// The mirror of the master bedroom: John's reflection, and behind it, before the nightmare,
// the girl; the gun in the reflection's hand; the frame and its glass, which the final act's
// bullet cracks; and, once it is shattered, the hand that reaches out for him.

#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter1 {

struct CH1_bullet;

/// John as the mirror shows him: the mirror line is y 280, so he stands there upside down in
/// y, his face to the room.
struct CH1_mirrorjohn : engine::Object<CH1_mirrorjohn> {
    static constexpr double mirrorLine = 280;
    static constexpr double ownDepth = 500; ///< behind the room's scenery
    void created() override;
    void step() override;
};

/// Who stands behind John in the mirror, and in the room does not.
struct CH1_mirrorGirl : engine::Object<CH1_mirrorGirl> {
    static constexpr double behind = 30;
    void created() override;
    void step() override;
};

/// The gun in the reflection's hand, turned the mirrored way.
struct CH1_mirrorGun : engine::Object<CH1_mirrorGun> {
    void created() override;
    void step() override;
    void draw() override;
};

/// The gilt frame; the glass stands in it.
struct CH1_mirror : engine::Object<CH1_mirror> {
    void created() override;
};

/// The glass. Its frame is its count of cracks; the third shot shatters it.
struct CH1_brokenMirror : engine::Object<CH1_brokenMirror> {
    using touches = engine::Types<CH1_bullet>;
    static constexpr double shattered = 3;
    /// John within this far of the glass's middle brings the hand.
    static constexpr double reach = 30;
    void created() override;
    void step() override;
    void touch(CH1_bullet& bullet);
    int broken = 0;
};

/// The hand out of the shattered glass: down to John, and back up with him.
struct CH1_mirrorHand : engine::Object<CH1_mirrorHand> {
    using touches = engine::Types<kit::Player>;
    static constexpr double pace = 15;
    static constexpr double lowest = 882, gone = 20;
    /// Where it leaves John in the pit: across at half the room's width.
    static constexpr double pitY = 735;
    void created() override;
    void step() override;
    void touch(kit::Player& john);
    int grabJohn = 0;

private:
    void turnBack();
};

/// The top of the broken glass, over the hand.
struct CH1_mirrorHandCover : engine::Object<CH1_mirrorHandCover> {
    void created() override;
};

} // namespace chapter1
