#pragma once
// The seal of Alu on the door behind Lisa's flat, and what breaks it. The seal is drawn in two
// halves; the lit cross held on the right half wakes it, and then the clue on the wall comes to
// light and two things elsewhere in the building answer the cross: the mask that hangs in the
// basement's last room and the knife on the kitchen table of 2A. Cleansing each breaks one half,
// shown at the door itself before John is put back where he stood; with both broken, and the
// cross in his hand, the door is gone. Lisa's own front door, which the key from 3B opens, is
// here too.

#include "chapter3/core/cleansable.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"

#include "kit/cleansable.hpp"
#include "kit/close_look.hpp"
#include "kit/locked_door.hpp"
#include "kit/proximity_text.hpp"
#include "kit/spoken_line.hpp"

#include "engine/object.hpp"

namespace chapter3 {

// ---- The seal on the door -----------------------------------------------------------------

/// John's words at the seal, once a visit; he stands still while he says them.
struct john_seal : engine::Object<john_seal, kit::spokenLine> {
    const kit::LineRules& rules() const override;
};

/// What both halves share: John held while he speaks of them, his words once a visit.
struct sealHalf : engine::Object<sealHalf> {
    using touches = engine::Types<kit::Player>;
    int itslocked = 0;
    void step() override;
    void touch(kit::Player& player);
    /// Whether the half may have John speak now.
    virtual bool speaks() const = 0;
};

/// The left half, broken by the mask; it moves as the right one does.
struct sealOfALU_a : engine::Object<sealOfALU_a, sealHalf> {
    void created() override;
    void endStep() override;
    bool speaks() const override;
};

/// The right half: 22 lit steps on it, the 23rd wakes the seal.
struct sealOfALU_b : engine::Object<sealOfALU_b, sealHalf>, kit::Cleansable {
    using touches = engine::Types<kit::Player, kit::Cross>;
    using sealHalf::touch;
    void created() override;
    void step() override;
    void endStep() override;
    void touch(kit::Cross& cross);
    bool speaks() const override;
};

/// The words scratched into the plaster beside the door: they come to light as the seal wakes.
struct sealClue : engine::Object<sealClue> {
    static constexpr int halfLit = 10;
    int i = 0;
    void created() override;
    void step() override;
};

/// The clue read close: what breaks each half.
struct CL_sealBreakers : engine::Object<CL_sealBreakers, kit::closeLook> {
    void created() override;
};
struct CLsealBreakersTrig : engine::Object<CLsealBreakersTrig, kit::inspectable> {
    engine::Type picture() const override { return engine::Type::of<CL_sealBreakers>(); }
    double band() const override { return 40; }
    bool facingAway() const override { return true; }
    void step() override;
};

/// With the maintenance key in his pocket and the seal still asleep, John wonders at it while
/// he stands at the door; the spot is gone once either no longer holds.
struct john_5AweirdSeal : engine::Object<john_5AweirdSeal, kit::proximityLine> {
    const kit::LineRules& rules() const override;
};
struct obj_5AweirdSealTrig : engine::Object<obj_5AweirdSealTrig, kit::proximityText> {
    engine::Type text() const override { return engine::Type::of<john_5AweirdSeal>(); }
    void created() override;
    void step() override;

private:
    bool stands();
};

// ---- What breaks it ---------------------------------------------------------------------------

/// The things that break the seal answer the cross only once it is awake: before that they
/// shiver under the light and hold. Cleansed, each marks its half broken and lets its spirit go,
/// which leads on to the door.
///
/// The wooden mask on the wall of the basement's last room.
struct ritualMask : engine::Object<ritualMask, cleansable> {};
/// The carving knife on the table of 2A: clean until the seal wakes, and bloody from then on.
struct knife : engine::Object<knife, cleansable> {
    void created() override;
};

/// Their close looks, which stand aside while the cross works on the thing itself.
struct CL_mask : engine::Object<CL_mask, kit::closeLook> {
    void created() override;
    void step() override;
};
struct CL_knife : engine::Object<CL_knife, kit::closeLook> {
    void created() override;
    void step() override;
};
struct CLmaskTrig : engine::Object<CLmaskTrig, kit::inspectable> {
    engine::Type picture() const override { return engine::Type::of<CL_mask>(); }
    double band() const override { return 40; }
};
struct CLknifeTrig : engine::Object<CLknifeTrig, kit::inspectable> {
    engine::Type picture() const override { return engine::Type::of<CL_knife>(); }
    double band() const override { return 40; }
    bool facingAway() const override { return true; }
};

// ---- The door scene ---------------------------------------------------------------------------

/// The door of Alu's room seen close as a half breaks: 120 steps, then John is back where he
/// stood when the spirit rose.
struct cine_AluDoor : engine::Object<cine_AluDoor> {
    static constexpr int lasts = 120;
    int i = 0;
    void created() override;
    void step() override;
    void draw() override {}
};

/// A half in the scene: shown still while it stands; the one just broken blinks once the fade
/// is over and goes with a crash; one broken before is not there.
struct cineSeal : engine::Object<cineSeal> {
    static constexpr int blinks = 30;
    int i = 0;
    void created() override;
    void step() override;
    virtual int& half() = 0;
    virtual engine::SpriteId picture() const = 0;
};
struct cine_SealA : engine::Object<cine_SealA, cineSeal> {
    int& half() override;
    engine::SpriteId picture() const override;
};
struct cine_SealB : engine::Object<cine_SealB, cineSeal> {
    int& half() override;
    engine::SpriteId picture() const override;
};

/// The door itself, behind Lisa's living room: it stands while either half does, and while John
/// is without his cross, so that he never comes before the boss with nothing in his hand.
struct INT5Aa_bossDoor : engine::Object<INT5Aa_bossDoor, COLL> {
    void created() override;
    void draw() override { drawSelf(); }
};

// ---- Lisa's front door --------------------------------------------------------------------------

/// Door 5A: shut on the hall with a barrier over its way in until John comes to it with the key.
struct obj_5Adoor : engine::Object<obj_5Adoor, kit::lockedDoor> {
    const kit::LockedDoorRow& row() const override;
    void created() override;
    void step() override;
};

} // namespace chapter3
