#pragma once
// What stands between the house and the road in the final act, and what the one bullet leaves
// of it: the girl who will not let John by, the clown who bolts, the fox that sits and watches.
// The deer of the glade is a woods deer (woods/deer.hpp); the bullet fells it.

#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter1 {

struct CH1_bullet;

/// The girl on the path. She does not move; John walking into her is pushed back the way he
/// came.
struct CH1_endGirl : engine::Object<CH1_endGirl> {
    using touches = engine::Types<kit::Player, CH1_bullet>;
    static constexpr double push = 100;
    void created() override;
    void step() override;
    void touch(kit::Player& john);
    void touch(CH1_bullet& bullet);
};

/// The clown, standing until John comes at him from one side; then he runs the other way.
struct CH1_endClown : engine::Object<CH1_endClown> {
    using touches = engine::Types<CH1_bullet>;
    static constexpr double runPace = 20;
    static constexpr int stepsAFrame = 4;
    void created() override;
    void step() override;
    void touch(CH1_bullet& bullet);
    /// 0 standing; 1 to 4 running, by the quarter John came from (see CH1_endClownTrig).
    int approach = 0;
    int runframe = 0;
};

/// The ring round the clown: touched, it sends him off by where John stands against it.
struct CH1_endClownTrig : engine::Object<CH1_endClownTrig> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void draw() override {}
    void touch(kit::Player& john);
};

/// The fox at the foot of the slope.
struct CH1_endFox : engine::Object<CH1_endFox> {
    using touches = engine::Types<CH1_bullet>;
    static constexpr double alive = 0, dead = 1;
    void created() override;
    void touch(CH1_bullet& bullet);
};

/// What the bullet leaves of the girl and of the clown.
struct CH1_deadGirl : engine::Object<CH1_deadGirl> {
    void created() override;
};
struct CH1_deadClown : engine::Object<CH1_deadClown> {
    void created() override;
};

/// A target's part in a hit: the shot's sound, the bullet gone, the ending chosen.
void takeTheShot(engine::World& world, CH1_bullet& bullet, int ending);

} // namespace chapter1
