#pragma once
// The third cellar under St. Ivar's: its floor of numbered stones. Walked in order from the
// first to the ninth they let John by the dead hand at the far door; a wrong stone wakes the
// eye in the wall and gives him five seconds to run back to the start.

#include "chapter2/words/looks.hpp"

#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter2 {

struct CH2_B3HANDLER : engine::Object<CH2_B3HANDLER> {
    /// The state of the floor.
    enum Clear { failed = -1, inProgress = 0, solved = 1 };
    /// The steps of the countdown, and the marks of it the horror reads.
    static constexpr int deathAt = 75, lateFrom = 50, midFrom = 25;
    static constexpr double wayBackX = 144, wayBackY = 612;

    int clear = inProgress;
    int lastTrig = 0;
    int deathTimer = 0;

    void created() override;
    void roomStart() override;
    void step() override;
    void draw() override {}

    /// A wrong stone: the countdown starts, unless it runs already.
    void fail();
    /// Back on the first stone in time.
    void cancel();
};

/// A stone of the floor. The room places the start, the nine of the path and the wrong ones.
struct CH2_B3trig : engine::Object<CH2_B3trig> {
    using touches = engine::Types<kit::Player>;
    static constexpr int start = 0, goal = 9, wrong = 10;
    void created() override;
    void touch(kit::Player& player);
    /// Its number: 0 the start, 1 to 9 the path, 10 a wrong stone.
    virtual int number() const = 0;
};
// clang-format off
struct CH2_B3trig00 : engine::Object<CH2_B3trig00, CH2_B3trig> { int number() const override { return 0; } };
struct CH2_B3trig01 : engine::Object<CH2_B3trig01, CH2_B3trig> { int number() const override { return 1; } };
struct CH2_B3trig02 : engine::Object<CH2_B3trig02, CH2_B3trig> { int number() const override { return 2; } };
struct CH2_B3trig03 : engine::Object<CH2_B3trig03, CH2_B3trig> { int number() const override { return 3; } };
struct CH2_B3trig04 : engine::Object<CH2_B3trig04, CH2_B3trig> { int number() const override { return 4; } };
struct CH2_B3trig05 : engine::Object<CH2_B3trig05, CH2_B3trig> { int number() const override { return 5; } };
struct CH2_B3trig06 : engine::Object<CH2_B3trig06, CH2_B3trig> { int number() const override { return 6; } };
struct CH2_B3trig07 : engine::Object<CH2_B3trig07, CH2_B3trig> { int number() const override { return 7; } };
struct CH2_B3trig08 : engine::Object<CH2_B3trig08, CH2_B3trig> { int number() const override { return 8; } };
struct CH2_B3trig09 : engine::Object<CH2_B3trig09, CH2_B3trig> { int number() const override { return 9; } };
struct CH2_B3trig10 : engine::Object<CH2_B3trig10, CH2_B3trig> { int number() const override { return 10; } };
// clang-format on

/// The cellar's own picture, taken away while the countdown runs.
struct CH2_BEAUT_basement03 : engine::Object<CH2_BEAUT_basement03> {
    void created() override;
};

/// The eye in the wall, open only while the countdown runs.
struct CH2_eyeTrig : engine::Object<CH2_eyeTrig> {
    void created() override;
    void step() override;
};

/// What John glimpses as he makes it back: the later he came, the longer it stays.
struct CH2_basementHorror : engine::Object<CH2_basementHorror> {
    static constexpr int gone = 3;
    void created() override;
    void step() override;
};

/// The clock of the occult on the fourth cellar's wall, and its close look.
struct CH2_occultClock : engine::Object<CH2_occultClock> {
    static constexpr double within = 25;
    void created() override;
    void step() override;
};
struct CH2_CL_occultClock : engine::Object<CH2_CL_occultClock, CH2_closeLook> {
    engine::SpriteId picture() const override;
};

} // namespace chapter2
