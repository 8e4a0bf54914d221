#pragma once
// The tomb under cemetery B2: its way in, the backdrop that shows how far the cemetery's tasks
// have come, three seated thralls for the three guardians, the mirror, the blood that follows
// the wounded John, and the six rocks on which his blood may close a star.

#include "chapter2/demons/family.hpp"
#include "chapter2/words/looks.hpp"

#include "engine/object.hpp"

#include <array>

namespace chapter2 {

/// What the tomb's start code sets out as the room is entered: the reflection above the glass
/// and, once the mirror has wounded John and while the little gate is shut, the key (unless he
/// holds it) and the bleeding (unless he bleeds).
void setOutTomb(engine::World& world);

/// The tomb's walls show the cemetery's score as it stands.
void showTombScore(engine::World& world);

/// The stair down into the tomb, in B2. The first time in, the area's card comes first.
struct CH2_tombWarp : engine::Object<CH2_tombWarp> {
    using touches = engine::Types<kit::Player>;
    static constexpr double arriveAbove = 216; ///< px above the bottom of the room left
    void created() override;
    void draw() override {}
    void touch(kit::Player& player);
};

/// The tomb's walls, lit further with each task done: its frame is the cemetery's score.
struct CH2_BEAUT_TOMB : engine::Object<CH2_BEAUT_TOMB> {
    static constexpr int wounded = 5;
    void created() override;
};

/// The tomb itself, standing in B2.
struct CH2_cemTomb : engine::Object<CH2_cemTomb> {
    void created() override;
};

struct CH2_tombBench : engine::Object<CH2_tombBench> {
    void created() override;
    void step() override;
};

/// A close look at a seated thrall, shown while John stands beside it.
struct CH2_CL_seatedThrall : engine::Object<CH2_CL_seatedThrall, CH2_closeLook> {};
struct CH2_CL_seatedThrall01 : engine::Object<CH2_CL_seatedThrall01, CH2_CL_seatedThrall> {
    engine::SpriteId picture() const override;
};
struct CH2_CL_seatedThrall02 : engine::Object<CH2_CL_seatedThrall02, CH2_CL_seatedThrall> {
    engine::SpriteId picture() const override;
};
struct CH2_CL_seatedThrall03 : engine::Object<CH2_CL_seatedThrall03, CH2_CL_seatedThrall> {
    engine::SpriteId picture() const override;
};

/// A figure sat against the tomb's wall, one for each guardian; gone once its guardian is.
struct CH2_seatedThrall : engine::Object<CH2_seatedThrall> {
    static constexpr double lookWithin = 30;
    void created() override;
    void step() override;

protected:
    virtual int CH2State::*guardian() const = 0;
    virtual engine::Type closeLook() const = 0;
    virtual engine::SpriteId look() const = 0;
};
/// The mist demon's thrall.
struct CH2_sideSeatedThrall : engine::Object<CH2_sideSeatedThrall, CH2_seatedThrall> {
    int CH2State::*guardian() const override { return &CH2State::CH2_MISTDEMON; }
    engine::Type closeLook() const override;
    engine::SpriteId look() const override;
};
/// The C1 demon's thrall.
struct CH2_sideSeatedThrall2 : engine::Object<CH2_sideSeatedThrall2, CH2_seatedThrall> {
    int CH2State::*guardian() const override { return &CH2State::CH2_C1DEMON; }
    engine::Type closeLook() const override;
    engine::SpriteId look() const override;
};
/// The maze demon's thrall.
struct CH2_sideSeatedThrall3 : engine::Object<CH2_sideSeatedThrall3, CH2_seatedThrall> {
    int CH2State::*guardian() const override { return &CH2State::CH2_MAZEDEMON; }
    engine::Type closeLook() const override;
    engine::SpriteId look() const override;
};

/// The tomb's mirror: the first touch shows John what sits in it, and once the three guardians
/// are dead the next one wounds him.
struct CH2_tombMirror : engine::Object<CH2_tombMirror> {
    using touches = engine::Types<kit::Player>;
    static constexpr int guardiansDead = 4;
    void created() override;
    void touch(kit::Player& player);
};

/// The wound of the mirror: drops of blood fall behind John wherever he walks.
struct CH2_bloodEmitter : engine::Object<CH2_bloodEmitter> {
    static constexpr bool persistentByDefault = true;
    static constexpr double belowFeet = 60;
    static constexpr int spread = 7;
    int bleedTimer = 0;
    /// The rock it stands on has been counted.
    int hitDetect = 0;
    void created() override;
    void step() override;
    void draw() override {}
};

/// The star's order, kept while John's blood visits the rocks.
struct CH2_pentaRockHANDLER : engine::Object<CH2_pentaRockHANDLER> {
    enum class State { idle, tracing, completed };
    std::array<int, 6> rock{}; ///< rock01 to rock06, by number less one
    State activeState = State::idle;
    void step() override;
    void draw() override {}
    /// A wrong visit: every rock unvisited again.
    void clear();
    static constexpr double glyphX = 684, glyphY = 627;
};

/// The rocks of the star; the blood emitter's visit is what they answer.
struct CH2_PENTAROX : engine::Object<CH2_PENTAROX> {
    using touches = engine::Types<CH2_bloodEmitter>;
    void created() override;
    void touch(CH2_bloodEmitter& blood);

protected:
    /// Rock 1 to 6.
    virtual int number() const = 0;
};
struct CH2_pentaRock01 : engine::Object<CH2_pentaRock01, CH2_PENTAROX> {
    int number() const override { return 1; }
};
struct CH2_pentaRock02 : engine::Object<CH2_pentaRock02, CH2_PENTAROX> {
    int number() const override { return 2; }
};
struct CH2_pentaRock03 : engine::Object<CH2_pentaRock03, CH2_PENTAROX> {
    int number() const override { return 3; }
};
struct CH2_pentaRock04 : engine::Object<CH2_pentaRock04, CH2_PENTAROX> {
    int number() const override { return 4; }
};
struct CH2_pentaRock05 : engine::Object<CH2_pentaRock05, CH2_PENTAROX> {
    int number() const override { return 5; }
};
/// Takes the start rock's place once rock 5 is reached: the star closes on it.
struct CH2_pentaRock06 : engine::Object<CH2_pentaRock06, CH2_PENTAROX> {
    int number() const override { return 6; }
};

/// The star burnt into the ground where it was closed.
struct CH2_johnStartPentagram : engine::Object<CH2_johnStartPentagram> {
    void created() override;
    void step() override;
};

} // namespace chapter2
