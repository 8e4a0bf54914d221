#pragma once
// What stands in St. Ivar's rooms: its door, the crosses that fall in C1, the silver cross and
// the four windows that John may look at closely, the painting, the relic and the cutout that
// the cross cleanses, and the stair hidden under B2's floor.

#include "chapter2/cleansable.hpp"
#include "chapter2/words/looks.hpp"

#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter2 {

// clang-format off
struct CH2_CL_silverCross : engine::Object<CH2_CL_silverCross, CH2_closeLook> { engine::SpriteId picture() const override; };
struct CH2_CL_doveStainedGlass : engine::Object<CH2_CL_doveStainedGlass, CH2_closeLook> { engine::SpriteId picture() const override; };
struct CH2_CL_saintStainedGlass : engine::Object<CH2_CL_saintStainedGlass, CH2_closeLook> { engine::SpriteId picture() const override; };
struct CH2_CL_crossStainedGlass : engine::Object<CH2_CL_crossStainedGlass, CH2_closeLook> { engine::SpriteId picture() const override; };
struct CH2_CL_virginPainting : engine::Object<CH2_CL_virginPainting, CH2_closeLook> { engine::SpriteId picture() const override; };
struct CH2_CL_relic : engine::Object<CH2_CL_relic, CH2_closeLook> { engine::SpriteId picture() const override; };
// clang-format on

/// Shows a close look while `want` holds, and takes it away when not.
void showLook(engine::World& world, engine::Type look, bool want);

/// The church's door, from its grounds into B3 and back out.
struct CH2_churchEnterExit : engine::Object<CH2_churchEnterExit> {
    using touches = engine::Types<kit::Player>;
    static constexpr double outsideX = 672, outsideY = 810;
    void created() override;
    void touch(kit::Player& player);
};

/// C1's hanging cross, which lets go on John's first visit.
struct CH2_wallcross : engine::Object<CH2_wallcross> {
    static constexpr int dropAfter = 120;
    static constexpr double fallSpeed = 25, floorY = 366;
    int dropTimer = dropAfter;
    bool fallen = false;
    void created() override;
    void step() override;
};
/// Its twin, which falls a moment after John comes near the first.
struct CH2_wallCross02 : engine::Object<CH2_wallCross02> {
    int active = 0;
    int dropTimer = 1;
    bool fallen = false;
    void created() override;
    void step() override;
};

/// The silver cross on B3's wall, and the zone before it: both show the one picture, and it
/// stays while either of them holds.
struct CH2_silverCross : engine::Object<CH2_silverCross> {
    static constexpr double across = 30, below = 90;
    void created() override;
    void step() override;
    bool wants() const;
};
struct CH2_silverCrossTrig : engine::Object<CH2_silverCrossTrig> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void step() override;
    void touch(kit::Player&) { touched = true; }
    bool wants() const { return touchedLast; }

private:
    bool touched = false, touchedLast = false;
};

/// A window's zone: its picture while John stands before it and looks up or aside.
struct CH2_stainedGlassTrig : engine::Object<CH2_stainedGlassTrig> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void step() override;
    void touch(kit::Player& player);
    virtual engine::Type cl() const = 0;

private:
    bool touched = false;
    bool facingAway = false;
};
// clang-format off
struct CH2_doveStainedGlassTrig : engine::Object<CH2_doveStainedGlassTrig, CH2_stainedGlassTrig> { engine::Type cl() const override; };
struct CH2_saintStainedGlassTrig : engine::Object<CH2_saintStainedGlassTrig, CH2_stainedGlassTrig> { engine::Type cl() const override; };
struct CH2_secondDeathStainedGlassTrig : engine::Object<CH2_secondDeathStainedGlassTrig, CH2_stainedGlassTrig> { engine::Type cl() const override; };
struct CH2_crossStainedGlassTrig : engine::Object<CH2_crossStainedGlassTrig, CH2_stainedGlassTrig> { engine::Type cl() const override; };
// clang-format on

/// The church's cursed things. The painting and the relic have their close looks, but not
/// while the cross is at them.
struct CH2_churchCleansable : engine::Object<CH2_churchCleansable, CH2_cleansable> {
    void created() override;
    void step() override;

protected:
    virtual engine::SpriteId look() const = 0;
    virtual engine::Type closeLook() const { return {}; }
    virtual bool inLookZone(const kit::Player&) const { return false; }
};
struct CH2_ourLady : engine::Object<CH2_ourLady, CH2_churchCleansable> {
    static constexpr double within = 25;

protected:
    engine::SpriteId look() const override;
    engine::Type closeLook() const override;
    bool inLookZone(const kit::Player& john) const override;
};
struct CH2_relic : engine::Object<CH2_relic, CH2_churchCleansable> {
    static constexpr double centreDX = 57, across = 30, below = 60;

protected:
    engine::SpriteId look() const override;
    engine::Type closeLook() const override;
    bool inLookZone(const kit::Player& john) const override;
};
struct CH2_secondDeathCutout : engine::Object<CH2_secondDeathCutout, CH2_churchCleansable> {
protected:
    engine::SpriteId look() const override;
};

/// B2's floor stair: shut while the ghost lives, open once it is gone.
struct CH2_hiddenStaircase : engine::Object<CH2_hiddenStaircase> {
    using touches = engine::Types<kit::Player>;
    static constexpr int shut = 0, open = 3;
    static constexpr double downY = 350;
    int maxImage = shut;
    void created() override;
    void step() override;
    void touch(kit::Player& player);
};

/// C1's painted words on the wall, in the language of the text.
struct CH2_C1_BEAUT_crossRoom : engine::Object<CH2_C1_BEAUT_crossRoom> {
    void created() override;
};

} // namespace chapter2
